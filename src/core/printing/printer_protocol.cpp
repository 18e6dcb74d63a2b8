/*
 * Builds the printer's frames and passes them one at a time to the current sink. SendCommand
 * checks for a cancel, waits out any hold, marks the transfer busy, posts the block and then stays
 * in WaitForTransfer. ApplyPortReport ends that wait by changing the same PrintJobState, so
 * reports must be applied while the waiter dispatches events or pauses. A cancel or a failed step
 * comes back as Stopped.
 */
#include "core/printing/printer_protocol.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace lumtrax {

std::string CommandFrame(Command command, std::string_view parameters)
{
    std::string frame;
    frame.reserve(2 + parameters.size());
    frame.push_back(kEsc);
    frame.push_back(static_cast<char>(command));
    frame.append(parameters);
    return frame;
}

char DigitByte(int value)
{
    return static_cast<char>('0' + std::clamp(value, 0, 9));
}

std::string FixedDigits(int value, int width)
{
    int limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    // Width 2 gives a limit of 100, so 123 is sent as "99" and -4 as "00".
    value = std::clamp(value, 0, limit - 1);
    std::string digits(static_cast<size_t>(width), '0');
    // Fills from the right and stops when the value runs out; 45 at width 3 gives "045".
    for (int i = width - 1; i >= 0 && value > 0; --i) {
        digits[static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return digits;
}

std::string PrintParameters(int material, int diameterIndex, int copies)
{
    std::string parameters;
    parameters.push_back(DigitByte(material));
    parameters.push_back(DigitByte(diameterIndex));
    parameters += FixedDigits(std::clamp(copies, 1, 10), 2);
    return parameters;
}

int64_t TransferWaiter::NowSeconds()
{
    return static_cast<int64_t>(std::time(nullptr));
}

void TransferWaiter::RunBlocking(const std::function<void()>& work, const std::function<void()>&)
{
    work();
}

void ApplyPortReport(PrintJobState& state, const PortReport& report)
{
    switch (report.kind) {
    case PortReportKind::WriteStarting:
        // Nothing to change: SendCommand set transferBusy before the hand-off.
        break;
    case PortReportKind::WriteCompleted:
        state.transferBusy = false;
        break;
    case PortReportKind::Error:
        // transferBusy stays set, but the cancel alone ends the loop in WaitForTransfer.
        state.cancelRequested = true;
        break;
    }
}

PrinterProtocol::PrinterProtocol(PrintJobState& state, TransferWaiter& waiter, PrintMode printMode)
    : state_(state)
    , waiter_(waiter)
    , printMode_(printMode)
{ }

JobResult PrinterProtocol::SendCommand(int code, const char* data, size_t length)
{
    if (state_.cancelRequested)
        return JobResult::Stopped;
    const bool raw = code == static_cast<int>(FrameCode::RawText)
        || code == static_cast<int>(FrameCode::RawData);
    // An empty raw frame leaves a pending hold in place for the next real frame.
    if (raw && length == 0)
        return JobResult::Done;
    const size_t size = raw ? length : length + 2;
    if (size > kFrameBufferSize)
        return JobResult::Stopped;
    if (!sink_)
        return JobResult::Stopped;
    if (holdUntil_) {
        // Rounded up, so that 0.3 ms left still pauses 1 ms and the frame does not leave early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            *holdUntil_ - std::chrono::steady_clock::now());
        holdUntil_.reset();
        if (left.count() > 0) {
            waiter_.Pause(static_cast<int>(left.count()));
            // The pause may handle events, a cancel among them.
            if (state_.cancelRequested)
                return JobResult::Stopped;
        }
    }
    // A raw frame is its data; a command is built here (the sink copies what it keeps).
    char command[kFrameBufferSize];
    const char* frame = data;
    if (!raw) {
        command[0] = kEsc;
        command[1] = static_cast<char>(code);
        if (length > 0)
            std::memcpy(command + 2, data, length);
        frame = command;
    }
    // Set before PostBlock, since a sink may complete the block within the call; setting it
    // afterwards would undo that report and leave the wait without an end.
    state_.transferBusy = true;
    state_.lastSendTime = waiter_.NowSeconds();
    // A failed hand-off leaves transferBusy set; the job ends anyway.
    if (!sink_->PostBlock(frame, size))
        return JobResult::Stopped;
    ++state_.blocksSent;
    state_.bytesSent += static_cast<long long>(size);
    if (code == static_cast<int>(Command::Image))
        ++state_.imagesSent;
    return WaitForTransfer();
}

JobResult PrinterProtocol::WaitForTransfer()
{
    const int pause = printMode_ == PrintMode::Graphic ? state_.sleepTime : kTextModePause;
    while (!state_.cancelRequested && state_.transferBusy) {
        waiter_.DispatchNextEvent();
        waiter_.Pause(pause);
    }
    // A cancel wins even when the block has completed.
    return state_.cancelRequested ? JobResult::Stopped : JobResult::Done;
}

JobResult PrinterProtocol::SendClearSequence()
{
    for (int i = 0; i < 3; ++i)
        if (Stopped(SendCommand(Command::Clear)))
            return JobResult::Stopped;
    return JobResult::Done;
}

} // namespace lumtrax
