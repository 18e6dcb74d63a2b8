#pragma once

// Waiting on the port writer without a window: the writer's reports are queued from its
// thread and taken one by one on the thread that runs the job. The command line's --port
// output and the tests of the writer wait this way.

#include "core/printing/printer_protocol.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace lumtrax {

class PortReportQueue
{
public:
    // Any thread.
    void Push(const PortReport& report);
    // The oldest report, waiting up to `timeout` for one.
    std::optional<PortReport> Take(std::chrono::milliseconds timeout);
    // A writer callback that pushes into this queue.
    std::function<void(const PortReport&)> Callback();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PortReport> reports_;
};

// Each dispatch waits (up to a second, as the dialog's timer would tick) until the writer
// reports the end of a write or an error, and applies every report that has arrived to the
// job; the pause sleeps.
class QueuedTransferWaiter : public TransferWaiter
{
public:
    // `onReport` (optional) sees every report after it was applied, e.g. to show the error
    // message.
    QueuedTransferWaiter(PortReportQueue& queue, PrintJobState& state,
        std::function<void(const PortReport&)> onReport = {});

    void DispatchNextEvent() override;
    void Pause(int milliseconds) override;

    // Pauses are scaled by this factor (benchmarks shorten them; 1 keeps them as asked).
    void SetPauseScale(double scale) { pauseScale_ = scale; }

private:
    void Handle(const PortReport& report);

    PortReportQueue& queue_;
    PrintJobState& state_;
    std::function<void(const PortReport&)> onReport_;
    double pauseScale_ = 1.0;
};

} // namespace lumtrax
