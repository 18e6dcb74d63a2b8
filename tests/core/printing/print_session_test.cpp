// A print job from start to end: the job of each print mode, and a port job's waits, bytes and
// closing, or its message when the port cannot be opened (and none when the user cancels it).

#include "core/printing/print_session.h"

#include "core/drawing/fake_surface.h"
#include "core/printing/graphic_job.h"
#include "core/printing/job_fixture.h"
#include "core/printing/port_report_queue.h"
#include "core/printing/print_progress_rules.h"
#include "core/printing/printer_raster.h"
#include "core/printing/text_job.h"
#include "support/fifo_printer.h"
#include "support/loopback_printer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

namespace lumtrax::test {
namespace {

const std::string kEsc = "\x1b";

TEST(PrintSession, EachModeRunsItsJobOnTheSink)
{
    for (const PrintMode mode : { PrintMode::Text, PrintMode::Graphic }) {
        JobFixture expected;
        expected.settings.printMode = mode;
        expected.Add(expected.Page("A1"));
        FakeSurface expectedSurface(kPrinterSurfaceWidth, PrinterSurfaceHeight(96, 96));
        if (mode == PrintMode::Text)
            ASSERT_EQ(RunTextJob(expected.context), JobResult::Done);
        else
            ASSERT_EQ(RunGraphicJob(expected.context, expectedSurface), JobResult::Done);

        JobFixture f;
        f.settings.printMode = mode;
        f.Add(f.Page("A1"));
        f.protocol.SetSink(nullptr);
        std::optional<FakeSurface> surface;
        std::vector<std::pair<int, int>> asked;
        auto source = [&](int width, int height) -> Surface& {
            asked.emplace_back(width, height);
            return surface.emplace(width, height);
        };
        EXPECT_EQ(RunJobOfMode(f.context, f.sink, source), JobResult::Done);
        EXPECT_EQ(f.Stream(), expected.Stream());
        EXPECT_EQ(f.protocol.sink(), nullptr); // the sink is the job's only
        if (mode == PrintMode::Graphic)
            EXPECT_EQ(asked,
                (std::vector<std::pair<int, int>> {
                    { kPrinterSurfaceWidth, PrinterSurfaceHeight(96, 96) } }));
        else
            EXPECT_TRUE(asked.empty());
    }
}

// Waits on the writer's reports as the command line does, and records every pause instead of
// sleeping it, with whether a frame had been sent by then.
class RecordingWaiter : public TransferWaiter
{
public:
    RecordingWaiter(PortReportQueue& queue, PrintJobState& state)
        : state_(state)
        , queued_(queue, state)
    { }
    void DispatchNextEvent() override { queued_.DispatchNextEvent(); }
    void Pause(int milliseconds) override
    {
        pauses.push_back({ milliseconds, state_.lastSendTime != 0 });
        if (onPause)
            onPause();
    }
    std::function<void()> onPause;
    int64_t NowSeconds() override { return 1; }
    // The opening of the port, with the user cancelling it at once when asked to.
    void RunBlocking(
        const std::function<void()>& work, const std::function<void()>& cancel) override
    {
        ++blockingCalls;
        if (cancelWhileBlocking)
            cancel();
        work();
        if (cancelAfterBlocking)
            state_.cancelRequested = true; // the user's Yes came after the opening had ended
    }
    int blockingCalls = 0;
    bool cancelWhileBlocking = false;
    bool cancelAfterBlocking = false;

    struct Wait
    {
        int milliseconds;
        bool afterASend;
        bool operator==(const Wait&) const = default;
    };
    std::vector<Wait> pauses;

private:
    PrintJobState& state_;
    QueuedTransferWaiter queued_;
};

struct PortSessionFixture : JobFixture
{
    PortReportQueue queue;
    RecordingWaiter recording { queue, state };
    PrinterProtocol portProtocol { state, recording, settings.printMode };
    PrintJobContext portContext { pages, settings, portProtocol, prompts, progress, fontPrompt };
    PortTimings timings { .settleMs = 7, .stopGraceMs = 0 };

    PortJobOutcome Run(const std::string& device)
    {
        return RunPortJob(
            device, queue.Callback(), portContext,
            [](int, int) -> Surface& { throw std::logic_error("no surface in text mode"); },
            timings);
    }
};

TEST(PrintSession, PortJobWaitsItsTimingsFirstThenSendsTheJobAndClosesThePort)
{
    TempDir dir;
    FifoPrinter printer(dir.File("printer"));
    PortSessionFixture f;
    f.settings.clearPrinter = false;
    f.Add(f.Page("AB"));

    const PortJobOutcome outcome = f.Run(printer.path());

    EXPECT_EQ(outcome.opened, PortOpenResult::Opened);
    EXPECT_EQ(outcome.result, JobResult::Done);
    EXPECT_FALSE(outcome.writerDetached);
    EXPECT_TRUE(printer.PortReleased());
    EXPECT_EQ(printer.Finish(),
        kEsc + "F0" + kEsc + "K0" + kEsc + "S3" + kEsc + "G1" + kEsc + "P0" + kEsc + "Y" + kEsc
            + "R000" + kEsc + "R001AB" + kEsc + "E" + kEsc + "I0501");
    // What is left of the settle time when the first frame is ready comes before it, and is
    // the only wait besides the pauses of text mode after each frame.
    ASSERT_GE(f.recording.pauses.size(), 2u);
    EXPECT_FALSE(f.recording.pauses[0].afterASend);
    EXPECT_GT(f.recording.pauses[0].milliseconds, 0);
    EXPECT_LE(f.recording.pauses[0].milliseconds, 7);
    for (size_t i = 1; i < f.recording.pauses.size(); ++i)
        EXPECT_EQ(f.recording.pauses[i], (RecordingWaiter::Wait { kTextModePause, true })) << i;
    EXPECT_TRUE(f.prompts.log.empty());
}

TEST(PrintSession, CancelDuringTheSettleTimeSendsNothing)
{
    TempDir dir;
    FifoPrinter printer(dir.File("printer"));
    PortSessionFixture f;
    f.Add(f.Page("AB"));
    f.recording.onPause = [&f] { f.state.cancelRequested = true; };

    const PortJobOutcome outcome = f.Run(printer.path());

    EXPECT_EQ(outcome.result, JobResult::Stopped);
    ASSERT_EQ(f.recording.pauses.size(), 1u);
    EXPECT_FALSE(f.recording.pauses[0].afterASend);
    EXPECT_TRUE(printer.PortReleased());
    EXPECT_EQ(printer.Finish(), "");
}

TEST(PrintSession, PortThatCannotBeOpenedSendsNothingAndSaysSo)
{
    TempDir dir;
    PortSessionFixture f;
    f.Add(f.Page("AB"));

    const PortJobOutcome outcome = f.Run(dir.File("lp9"));

    EXPECT_EQ(outcome.opened, PortOpenResult::CannotOpenPort);
    EXPECT_EQ(outcome.openError, ENOENT);
    EXPECT_EQ(outcome.openFailure.kind, PortOpenFailure::Kind::Device);
    EXPECT_FALSE(outcome.result.has_value());
    EXPECT_TRUE(f.recording.pauses.empty());
    EXPECT_EQ(f.recording.blockingCalls, 1); // the opening may take long: the waiter runs it
    // The message, then on a second line why.
    EXPECT_EQ(f.prompts.Texts(),
        std::vector<std::string> { std::string(kPortOpenFailedMessage) + "\n"
            + DescribePortOpenFailure(outcome.openFailure) });
}

TEST(PrintSession, ACancelledConnectSendsNothingAndIsNoFault)
{
    LoopbackPrinter silent(LoopbackPrinter::Mode::Silent);
    {
        PortSessionFixture f;
        f.Add(f.Page("AB"));
        f.recording.cancelWhileBlocking = true;
        const PortJobOutcome outcome = f.Run(silent.address());
        EXPECT_EQ(outcome.opened, PortOpenResult::CannotOpenPort);
        EXPECT_EQ(outcome.openFailure.kind, PortOpenFailure::Kind::Cancelled);
        EXPECT_FALSE(outcome.result.has_value());
        EXPECT_TRUE(f.prompts.log.empty());
    }
    {
        // The connect gave up by itself while the user was still answering the question.
        PortSessionFixture f;
        f.Add(f.Page("AB"));
        f.timings.connectTimeoutMs = 200;
        f.recording.cancelAfterBlocking = true;
        const PortJobOutcome outcome = f.Run(silent.address());
        EXPECT_EQ(outcome.openFailure.kind, PortOpenFailure::Kind::TimedOut);
        EXPECT_FALSE(outcome.result.has_value());
        EXPECT_TRUE(f.prompts.log.empty());
    }
}

} // namespace
} // namespace lumtrax::test
