/*
 * Carries port reports from the thread that pushes them to the one that waits, in order of
 * arrival. The waiter applies each report to the job state before its optional observer sees it.
 */
#include "printing/port_report_queue.h"

#include <thread>

namespace lumtrax {

void PortReportQueue::Push(const PortReport& report)
{
    {
        std::lock_guard lock(mutex_);
        reports_.push_back(report);
    }
    // Notified after the lock is released, so the woken thread need not block on the mutex.
    changed_.notify_one();
}

std::optional<PortReport> PortReportQueue::Take(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wake-ups and reports pushed before the wait began.
    if (!changed_.wait_for(lock, timeout, [this] { return !reports_.empty(); }))
        return std::nullopt;
    const PortReport report = reports_.front();
    reports_.pop_front();
    return report;
}

std::function<void(const PortReport&)> PortReportQueue::Callback()
{
    // The callback holds a bare this, so the queue must outlive it.
    return [this](const PortReport& report) { Push(report); };
}

QueuedTransferWaiter::QueuedTransferWaiter(
    PortReportQueue& queue, PrintJobState& state, std::function<void(const PortReport&)> onReport)
    : queue_(queue)
    , state_(state)
    , onReport_(std::move(onReport))
{ }

void QueuedTransferWaiter::DispatchNextEvent()
{
    // With no report within a second, this returns and leaves the state unchanged.
    if (const auto report = queue_.Take(std::chrono::seconds(1))) {
        ApplyPortReport(state_, *report);
        if (onReport_)
            onReport_(*report);
    }
}

void QueuedTransferWaiter::Pause(int milliseconds)
{
    const auto pause = std::chrono::duration<double, std::milli>(milliseconds * pauseScale_);
    if (pause.count() > 0)
        std::this_thread::sleep_for(pause);
}

} // namespace lumtrax
