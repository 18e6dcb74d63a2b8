// SendCommand and the wait for each block: what goes out, when nothing goes out, and how the
// wait paces itself.

#include "core/printing/printer_protocol.h"

#include "core/printing/job_fixture.h"

#include <gtest/gtest.h>

namespace lumtrax::test {
namespace {

// A sink that keeps the blocks without completing them; the waiter delivers the completion
// after a number of dispatches.
struct PendingTransfer : BlockSink, TransferWaiter
{
    explicit PendingTransfer(PrintJobState& state)
        : state(state)
    { }

    bool PostBlock(const char* data, size_t length) override
    {
        // A refused block is not recorded, so `blocks` holds only what the sink accepted.
        if (refuse)
            return false;
        blocks.emplace_back(data, length);
        return true;
    }
    void DispatchNextEvent() override
    {
        // The test is for equality, so one report is delivered in the object's life: with the
        // default of 3, dispatches 1 and 2 do nothing, the third reports, and later ones do
        // nothing again. A test that needs a second completion has to set `dispatches` back first.
        if (++dispatches == completeAfter)
            ApplyPortReport(state, { reportKind, 0 });
    }
    void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
    // A fixed time other than zero lets a test tell a stamped `lastSendTime` from an untouched
    // one.
    int64_t NowSeconds() override { return 1234; }

    // This has to be the state the protocol under test was built with, as the completion reaches
    // the waiting send only through it.
    PrintJobState& state;
    bool refuse = false;
    int completeAfter = 3;
    PortReportKind reportKind = PortReportKind::WriteCompleted;
    int dispatches = 0;
    std::vector<int> pauses;
    std::vector<std::string> blocks;
};

TEST(SendCommand, BuildsTheFrames)
{
    JobFixture f;
    EXPECT_EQ(f.protocol.SendCommand(Command::EndOfPage), JobResult::Done);
    EXPECT_EQ(f.protocol.SendCommand(Command::Repeat, "001"), JobResult::Done);
    EXPECT_EQ(f.protocol.SendCommand(FrameCode::RawText, "AB"), JobResult::Done);
    // The length is given because the data starts with a zero byte, at which a plain literal would
    // end and leave an empty string.
    EXPECT_EQ(
        f.protocol.SendCommand(FrameCode::RawData, std::string("\0\x01", 2)), JobResult::Done);
    EXPECT_EQ(ToHex(f.frames),
        (std::vector<std::string> { "1B 45", "1B 52 30 30 31", "41 42", "00 01" }));
}

// The counts a progress display reads: every block handed over, its bytes, and the image
// commands among them; nothing for a frame that was not handed over.
TEST(SendCommand, CountsWhatWasHandedOver)
{
    JobFixture f;
    ASSERT_EQ(f.protocol.SendCommand(Command::Image,
                  "0503"
                  "00384"),
        JobResult::Done);
    ASSERT_EQ(f.protocol.SendCommand(FrameCode::RawData, std::string(128, 'B')), JobResult::Done);
    ASSERT_EQ(f.protocol.SendCommand(Command::EndOfPage), JobResult::Done);
    // An empty raw frame is done without being handed over, so the count below stays at 3 after
    // four calls.
    ASSERT_EQ(f.protocol.SendCommand(FrameCode::RawText, ""), JobResult::Done);
    EXPECT_EQ(f.state.blocksSent, 3);
    // The image command is ESC, its letter and nine digits, 11 bytes; the raw data adds 128 and
    // the end of page, ESC and a letter, 2.
    EXPECT_EQ(f.state.bytesSent, 11 + 128 + 2);
    EXPECT_EQ(f.state.imagesSent, 1);

    PrintJobState state;
    PendingTransfer transfer(state);
    transfer.refuse = true;
    PrinterProtocol protocol(state, transfer, PrintMode::Graphic);
    protocol.SetSink(&transfer);
    EXPECT_EQ(protocol.SendCommand(Command::Image,
                  "0503"
                  "00384"),
        JobResult::Stopped);
    EXPECT_EQ(state.blocksSent, 0);
    EXPECT_EQ(state.imagesSent, 0);
}

TEST(SendCommand, SendsNothingForAnEmptyRawFrame)
{
    JobFixture f;
    f.protocol.SetSink(nullptr); // not even asked for
    EXPECT_EQ(f.protocol.SendCommand(0, nullptr, 0), JobResult::Done);
    EXPECT_EQ(f.protocol.SendCommand(FrameCode::RawData, ""), JobResult::Done);
    EXPECT_FALSE(f.state.transferBusy);
}

TEST(SendCommand, FailsWithoutSendingWhenCancelledOrWithoutWriter)
{
    JobFixture f;
    f.state.cancelRequested = true;
    EXPECT_EQ(f.protocol.SendCommand(Command::EndOfPage), JobResult::Stopped);
    // Cleared again so that the missing sink alone can stop the second send.
    f.state.cancelRequested = false;
    f.protocol.SetSink(nullptr);
    EXPECT_EQ(f.protocol.SendCommand(Command::EndOfPage), JobResult::Stopped);
    EXPECT_TRUE(f.frames.empty());
    EXPECT_FALSE(f.state.transferBusy);
}

TEST(SendCommand, RefusesAFrameLongerThanTheBuffer)
{
    JobFixture f;
    // The limit is inclusive: a raw frame of exactly the buffer's size still goes out.
    EXPECT_EQ(f.protocol.SendCommand(FrameCode::RawData, std::string(kFrameBufferSize, 'x')),
        JobResult::Done);
    EXPECT_EQ(f.protocol.SendCommand(FrameCode::RawData, std::string(kFrameBufferSize + 1, 'x')),
        JobResult::Stopped);
    // ESC and the command letter count too: kFrameBufferSize - 1 digits make a frame of
    // kFrameBufferSize + 1 bytes, one too many.
    EXPECT_EQ(f.protocol.SendCommand(Command::Image, std::string(kFrameBufferSize - 1, '0')),
        JobResult::Stopped);
    EXPECT_EQ(f.frames.size(), 1u);
}

TEST(SendCommand, FailedHandOffLeavesTheTransferBusy)
{
    PrintJobState state;
    PendingTransfer transfer(state);
    transfer.refuse = true;
    PrinterProtocol protocol(state, transfer, PrintMode::Text);
    protocol.SetSink(&transfer);
    EXPECT_EQ(protocol.SendCommand(Command::Clear), JobResult::Stopped);
    // Unlike a send stopped by a cancel or a missing sink, one that reaches PostBlock has marked
    // the transfer busy and stamped the time, even when the sink refuses it. No wait follows,
    // hence no dispatches.
    EXPECT_TRUE(state.transferBusy);
    EXPECT_EQ(state.lastSendTime, 1234);
    EXPECT_EQ(transfer.dispatches, 0);
}

TEST(WaitForTransfer, DispatchesAndPausesUntilTheWriteCompletes)
{
    const struct
    {
        PrintMode printMode;
        int pause;
    } cases[] = { { PrintMode::Text, 50 }, { PrintMode::Graphic, 120 } };
    for (const auto& c : cases) {
        PrintJobState state;
        // Only graphic mode takes its pause from `sleepTime`; text mode keeps to 50 whatever is
        // set here.
        state.sleepTime = 120;
        PendingTransfer transfer(state);
        PrinterProtocol protocol(state, transfer, c.printMode);
        protocol.SetSink(&transfer);
        EXPECT_EQ(protocol.SendCommand(Command::Clear), JobResult::Done);
        // The literal is split because D is a hex digit and would otherwise be read as part of the
        // \x escape.
        EXPECT_EQ(transfer.blocks,
            (std::vector<std::string> { "\x1b"
                                        "D" }));
        EXPECT_EQ(transfer.dispatches, 3);
        // There is one pause to each dispatch, the completing one included: three dispatches,
        // three pauses.
        EXPECT_EQ(transfer.pauses, std::vector<int>(3, c.pause)) << c.pause;
        EXPECT_FALSE(state.transferBusy);
        EXPECT_EQ(state.lastSendTime, 1234);
    }
}

TEST(WaitForTransfer, WriteErrorWhileWaitingFailsTheSendAndEveryLaterOne)
{
    PrintJobState state;
    PendingTransfer transfer(state);
    transfer.reportKind = PortReportKind::Error;
    PrinterProtocol protocol(state, transfer, PrintMode::Text);
    protocol.SetSink(&transfer);
    EXPECT_EQ(protocol.SendCommand(Command::Clear), JobResult::Stopped);
    // The error report turns into a cancel request, which is what stops the second send before its
    // block reaches the sink; `blocks` therefore stays at one.
    EXPECT_TRUE(state.cancelRequested);
    EXPECT_EQ(protocol.SendCommand(Command::Clear), JobResult::Stopped);
    EXPECT_EQ(transfer.blocks.size(), 1u);
}

TEST(ClearSequence, ThreeClearsAndTheFirstFailureEndsIt)
{
    JobFixture f;
    EXPECT_EQ(f.protocol.SendClearSequence(), JobResult::Done);
    EXPECT_EQ(ToHex(f.Stream()), "1B 44 1B 44 1B 44");

    JobFixture failing;
    // The second clear fails and the third is never tried, so the fixture counts two blocks.
    failing.failAtBlock = 2;
    EXPECT_EQ(failing.protocol.SendClearSequence(), JobResult::Stopped);
    EXPECT_EQ(failing.blocks, 2);
}

TEST(Parameters, DigitsAreHeldToTheirWidth)
{
    // The last value takes two digits and is held to 1 to 10: 1 gives 01, 0 is raised to 01 and 12
    // is lowered to 10.
    EXPECT_EQ(PrintParameters(0, 5, 1), "0501");
    EXPECT_EQ(PrintParameters(6, 4, 0), "6401");
    EXPECT_EQ(PrintParameters(2, 2, 12), "2210");
    EXPECT_EQ(FixedDigits(30, 3), "030");
    EXPECT_EQ(FixedDigits(5760, 5), "05760");
    // Out-of-range values keep the frame's layout.
    EXPECT_EQ(FixedDigits(1500, 3), "999");
    // A negative value becomes zero, so no minus sign can get into a field of digits.
    EXPECT_EQ(FixedDigits(-4, 2), "00");
    EXPECT_EQ(DigitByte(12), '9');
}

} // namespace
} // namespace lumtrax::test
