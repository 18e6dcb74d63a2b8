#pragma once

// The printer's byte stream: frames, commands and their parameter encodings, and
// SendCommand, the one path by which a frame reaches the printer. The printer never answers;
// the only feedback is the port writer reporting that a block has been written.
//
// A job runs on the UI thread and waits for every frame before it builds the next. How it
// waits is up to the front end: the editor keeps its event loop running (so the print dialog
// stays responsive and can cancel), the command line waits on the writer's reports, and a
// file output completes every block at once.

#include "core/model/interface_text.h"
#include "core/model/print_settings.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

// Frame codes passed to SendCommand besides the command letters.
enum class FrameCode : int {
    RawText = 0, // text runs of the text-mode job
    RawData = 1, // image bytes of the graphic-mode job
};

// Command letters; a command frame is ESC, the letter, then its parameter bytes.
enum class Command : char {
    DecimalCounter = 'A', // fill selector, first value 2 digits, last value 2 digits
    Image = 'B', // material, diameter, count 2 digits, byte count 5 digits
    SecondLine = 'C',
    Clear = 'D',
    EndOfPage = 'E',
    Direction = 'F', // 1 digit
    Lines = 'G', // "1" or "2"
    HexCounter = 'H', // fill selector, first value 2 hex digits, last value 2 hex digits
    Print = 'I', // material, diameter, copies 2 digits
    Border = 'K', // 1 digit
    LeftAlignedLength = 'L', // length 3 digits, "00", margin 1 digit
    CentredLength = 'N', // length 3 digits, "00"
    Spacing = 'P', // 1 digit
    Repeat = 'R', // 3 digits
    Font = 'S', // fixed-font number, 1 digit
    Symbol = 'V', // 4 digits
    LetterCounter = 'W', // 2 letters
    AutomaticLength = 'Y',
};

inline constexpr char kEsc = 0x1B;

// The result of a send and of every step of a job: a step that is Stopped ends the job, and
// nothing more is sent.
enum class JobResult : int { Done = 0, Stopped = 1 };
inline constexpr bool Stopped(JobResult result)
{
    return result == JobResult::Stopped;
}

// Every frame is built in a buffer of this size; a longer one is refused.
inline constexpr size_t kFrameBufferSize = 1024;
// Longest text run sent as one raw frame.
inline constexpr size_t kMaxTextRun = 1023;

// The bytes of a command frame: ESC, the letter, the parameters.
std::string CommandFrame(Command command, std::string_view parameters = {});

// Parameter encodings.
// One ASCII digit; a value outside 0..9 is held to that range so the frame keeps its layout.
char DigitByte(int value);
// Decimal with leading zeros to `width`; the value is held to 0 .. 10^width - 1.
std::string FixedDigits(int value, int width);
// The four parameter bytes of the print command: material digit, diameter digit, copies
// "01".."10" (a value below 1 is sent as "01", above 10 as "10").
std::string PrintParameters(int material, int diameterIndex, int copies);

// Where frames go: the port writer, a file, a test. PostBlock copies the bytes; it returns
// false when the block could not be handed over.
class BlockSink
{
public:
    virtual ~BlockSink() = default;
    virtual bool PostBlock(const char* data, size_t length) = 0;
};

// How the UI thread spends the time while a block is on its way.
class TransferWaiter
{
public:
    virtual ~TransferWaiter() = default;
    // Handles the next event of the UI thread (the writer's reports among them), blocking
    // until one arrives or about a second has passed.
    virtual void DispatchNextEvent() = 0;
    // The pause after each dispatch. A front end with a window keeps handling events.
    virtual void Pause(int milliseconds) = 0;
    // The current time in whole seconds (lastSendTime and the stall indicator use it).
    virtual int64_t NowSeconds();
    // Runs `work`, which may take seconds (reaching a print server), so that the front end
    // keeps working meanwhile: a window runs it on a helper thread and handles its events.
    // `cancel` (safe on any thread) makes `work` end soon; the waiter calls it when the job is
    // cancelled while `work` runs. By default `work` simply runs here.
    virtual void RunBlocking(
        const std::function<void()>& work, const std::function<void()>& cancel);
};

// The job fields that SendCommand and the writer's reports share. Touched on the UI thread
// only.
struct PrintJobState
{
    bool cancelRequested = false; // stop the job at the next send
    bool transferBusy = false; // a block was handed over and its end not yet reported
    int64_t lastSendTime = 0; // seconds, time of the last hand-off
    int sleepTime = 200; // ms, pause while waiting in graphic mode (50..300)
    // What has been handed to the sink so far, for a display of the job's progress.
    long long blocksSent = 0;
    long long bytesSent = 0;
    long long imagesSent = 0; // image commands
};

// Pause while waiting in text mode.
inline constexpr int kTextModePause = 50;

// A report of the port writer: a write starts, a write has completed, or a write failed.
enum class PortReportKind : int { WriteStarting = 0, WriteCompleted = 1, Error = 2 };

struct PortReport
{
    PortReportKind kind = PortReportKind::WriteCompleted;
    size_t bytes = 0; // starting: bytes still to write; completed: bytes written so far
};

// What a report does to the job: a completed write ends the transfer, an error cancels the
// job. (The print dialog shows the lights and texts on top of this.)
void ApplyPortReport(PrintJobState& state, const PortReport& report);

// Text of the message shown when the writer reports an error.
inline constexpr const char* kPortErrorMessage
    = UserText("Core", "与打印机通信出错，请查看打印机设备是否连接正常！");

class PrinterProtocol
{
public:
    // `printMode` is that of the print settings; it chooses the pause.
    PrinterProtocol(PrintJobState& state, TransferWaiter& waiter, PrintMode printMode);

    // The writer that takes the frames; nullptr while there is none (every send then fails).
    void SetSink(BlockSink* sink) { sink_ = sink; }
    BlockSink* sink() const { return sink_; }

    PrintJobState& state() { return state_; }
    TransferWaiter& waiter() { return waiter_; }
    PrintMode printMode() const { return printMode_; }

    // Sends one frame: code 0 or 1 a raw frame of the data alone, else the command letter
    // followed by the data. Done when the frame has been written (or was empty), Stopped when
    // the job was cancelled, there is no writer, the hand-off failed or the frame is longer
    // than the frame buffer.
    JobResult SendCommand(int code, const char* data, size_t length);
    JobResult SendCommand(int code, std::string_view data)
    {
        return SendCommand(code, data.data(), data.size());
    }
    JobResult SendCommand(FrameCode code, std::string_view data)
    {
        return SendCommand(static_cast<int>(code), data);
    }
    JobResult SendCommand(Command command, std::string_view parameters = {})
    {
        return SendCommand(static_cast<unsigned char>(command), parameters);
    }

    // Waits until the writer has reported the end of the block, dispatching events and
    // pausing after each. Stopped when the job was cancelled meanwhile.
    JobResult WaitForTransfer();

    // ESC "D" three times, each waited for; the first failure ends it.
    JobResult SendClearSequence();

    // The next frame is not handed over before `time` (a port's settle time): the job builds
    // it meanwhile, and it leaves the moment the port allows it. Nothing: no hold.
    void HoldNextFrameUntil(std::optional<std::chrono::steady_clock::time_point> time)
    {
        holdUntil_ = time;
    }

private:
    PrintJobState& state_;
    TransferWaiter& waiter_;
    PrintMode printMode_;
    BlockSink* sink_ = nullptr;
    std::optional<std::chrono::steady_clock::time_point> holdUntil_;
};

} // namespace lumtrax
