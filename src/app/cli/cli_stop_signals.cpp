/*
 * Turns a stop signal into a flag that a running job polls. The handler just records the first
 * signal; StopOnSignalWaiter looks at it around its waits and sets cancelRequested in the job's
 * state. Blocking work runs on a thread of its own while the calling thread keeps polling.
 */
#include "app/cli/cli_stop_signals.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace lumtrax::cli {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal)
{
    if (g_stopSignal != 0) {
        // The second one is not waited on: the program ends as the signal ends it.
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its handler runs, so the raised one takes effect with the
        // default action once the handler returns.
        std::raise(signal);
        return;
    }
    g_stopSignal = signal;
}

void Install(int signal, struct sigaction& previous)
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &previous);
}

} // namespace

StopSignals::StopSignals()
{
    g_stopSignal = 0;
    Install(SIGINT, previousInt_);
    Install(SIGTERM, previousTerm_);
}

StopSignals::~StopSignals()
{
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
}

int StopSignals::Received() const
{
    return g_stopSignal;
}

const char* StopSignalName(int signal)
{
    return signal == SIGTERM ? "SIGTERM" : "SIGINT";
}

void StopOnSignalWaiter::CancelOnSignal()
{
    if (signals_.Received() != 0)
        state_.cancelRequested = true;
}

void StopOnSignalWaiter::DispatchNextEvent()
{
    CancelOnSignal();
    inner_.DispatchNextEvent();
    CancelOnSignal();
}

void StopOnSignalWaiter::Pause(int milliseconds)
{
    inner_.Pause(milliseconds);
    CancelOnSignal();
}

void StopOnSignalWaiter::RunBlocking(
    const std::function<void()>& work, const std::function<void()>& cancel)
{
    std::atomic<bool> done { false };
    std::thread worker([&] {
        work();
        done = true;
    });
    // Makes cancel run once, on the calling thread and while work is still running. The join below
    // still waits for work to return.
    bool cancelled = false;
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!cancelled && signals_.Received() != 0) {
            cancelled = true;
            state_.cancelRequested = true;
            if (cancel)
                cancel();
        }
    }
    worker.join();
}

} // namespace lumtrax::cli
