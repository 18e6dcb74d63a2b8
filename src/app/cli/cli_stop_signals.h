#pragma once

// Ctrl+C (SIGINT) and SIGTERM during a port job: the first stops the job the way 取消打印 does,
// at the next block, and the port is closed as after any job; a second one ends the program
// at once. While a StopSignals lives its handlers are in place.

#include "core/printing/printer_protocol.h"

#include <csignal>

namespace lumtrax::cli {

class StopSignals
{
public:
    StopSignals();
    ~StopSignals(); // the previous handlers again
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first stop signal that arrived, or 0.
    int Received() const;

private:
    struct sigaction previousInt_ = {};
    struct sigaction previousTerm_ = {};
};

// The name of a stop signal ("SIGINT", "SIGTERM").
const char* StopSignalName(int signal);

// Waits as `inner` does and cancels the job as soon as a stop signal has arrived: the job then
// ends at its next send. Work that may take long (reaching a print server) runs beside it and
// is cancelled too.
class StopOnSignalWaiter : public TransferWaiter
{
public:
    StopOnSignalWaiter(TransferWaiter& inner, PrintJobState& state, const StopSignals& signals)
        : inner_(inner)
        , state_(state)
        , signals_(signals)
    { }

    void DispatchNextEvent() override;
    void Pause(int milliseconds) override;
    int64_t NowSeconds() override { return inner_.NowSeconds(); }
    void RunBlocking(
        const std::function<void()>& work, const std::function<void()>& cancel) override;

private:
    void CancelOnSignal();

    TransferWaiter& inner_;
    PrintJobState& state_;
    const StopSignals& signals_;
};

} // namespace lumtrax::cli
