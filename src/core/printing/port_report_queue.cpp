/*
 * Carries port reports from the pushing thread to the dispatching one through a deque under one
 * mutex. The waiter applies each report to the job state after that lock is released, so a slow
 * handler never blocks a push. Only the dispatching thread touches the state here.
 */
#include "core/printing/port_report_queue.h"

#include <algorithm>
#include <thread>

namespace lumtrax {

void PortReportQueue::Push(const PortReport& report)
{
    {
        std::lock_guard lock(mutex_);
        reports_.push_back(report);
    }
    changed_.notify_one();
}

std::optional<PortReport> PortReportQueue::Take(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so a report already queued is returned even with a
    // zero timeout.
    if (!changed_.wait_for(lock, timeout, [this] { return !reports_.empty(); }))
        return std::nullopt;
    const PortReport report = reports_.front();
    reports_.pop_front();
    return report;
}

std::function<void(const PortReport&)> PortReportQueue::Callback()
{
    // Captures the queue's address, so the queue must outlive every copy of the callback.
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
    // A start report only changes a status line; waiting on through it for the completion
    // keeps every block to one pause, as the printer's pacing asks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // After a start report at 300 ms, about 700 ms remain; a slow handler can make that
        // negative, hence the clamp.
        const auto report = queue_.Take(std::max(left, std::chrono::milliseconds(0)));
        if (!report)
            return;
        Handle(*report);
        if (report->kind != PortReportKind::WriteStarting)
            break;
    }
    // And whatever else has arrived meanwhile.
    while (const auto report = queue_.Take(std::chrono::milliseconds(0)))
        Handle(*report);
}

void QueuedTransferWaiter::Handle(const PortReport& report)
{
    ApplyPortReport(state_, report);
    if (onReport_)
        onReport_(report);
}

void QueuedTransferWaiter::Pause(int milliseconds)
{
    // A double keeps fractions: 1 ms scaled by 0.25 sleeps 0.25 ms.
    const auto pause = std::chrono::duration<double, std::milli>(milliseconds * pauseScale_);
    if (pause.count() > 0)
        std::this_thread::sleep_for(pause);
}

} // namespace lumtrax
