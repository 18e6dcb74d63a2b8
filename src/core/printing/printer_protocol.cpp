#include "core/printing/printer_protocol.h"

#include <algorithm>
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
    value = std::clamp(value, 0, limit - 1);
    std::string digits(static_cast<size_t>(width), '0');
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
        break;
    case PortReportKind::WriteCompleted:
        state.transferBusy = false;
        break;
    case PortReportKind::Error:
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
    std::string frame;
    if (raw) {
        if (length == 0)
            return JobResult::Done;
        frame.assign(data, length);
    } else {
        frame = CommandFrame(static_cast<Command>(code), std::string_view(data, length));
    }
    if (frame.size() > kFrameBufferSize)
        return JobResult::Stopped;
    if (!sink_)
        return JobResult::Stopped;
    state_.transferBusy = true;
    state_.lastSendTime = waiter_.NowSeconds();
    // A failed hand-off leaves transferBusy set; the job ends anyway.
    if (!sink_->PostBlock(frame.data(), frame.size()))
        return JobResult::Stopped;
    return WaitForTransfer();
}

JobResult PrinterProtocol::WaitForTransfer()
{
    const int pause = printMode_ == PrintMode::Graphic ? state_.sleepTime : kTextModePause;
    while (!state_.cancelRequested && state_.transferBusy) {
        waiter_.DispatchNextEvent();
        waiter_.Pause(pause);
    }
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
