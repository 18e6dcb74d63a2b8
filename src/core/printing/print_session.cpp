#include "core/printing/print_session.h"

#include "core/printing/graphic_job.h"
#include "core/printing/print_progress_rules.h"
#include "core/printing/printer_raster.h"
#include "core/printing/text_job.h"

#include <chrono>

#include <sys/prctl.h>

namespace lumtrax {

namespace {

// A sleep of this thread ends as close to its time as the system can make it, instead of
// within the 50 microseconds of slack it is normally allowed, while this object lives.
class ExactTimers
{
public:
    ExactTimers()
        : slack_(::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0))
    {
        if (slack_ > 0)
            ::prctl(PR_SET_TIMERSLACK, 1ul, 0, 0, 0);
    }
    ~ExactTimers()
    {
        if (slack_ > 0)
            ::prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack_), 0, 0, 0);
    }
    ExactTimers(const ExactTimers&) = delete;
    ExactTimers& operator=(const ExactTimers&) = delete;

private:
    int slack_;
};

} // namespace

JobResult RunJobOfMode(PrintJobContext& context, BlockSink& sink, const JobSurfaceSource& surface)
{
    PrinterProtocol& protocol = context.protocol;
    protocol.SetSink(&sink);
    JobResult result = JobResult::Stopped;
    switch (context.settings.printMode) {
    case PrintMode::Text:
        result = RunTextJob(context);
        break;
    case PrintMode::Graphic:
        result = RunGraphicJob(context,
            surface(kPrinterSurfaceWidth, PrinterSurfaceHeight(context.dpiX, context.dpiY)));
        break;
    }
    protocol.SetSink(nullptr);
    return result;
}

std::string PortOpenFailedMessage(const PortJobOutcome& outcome)
{
    const std::string why = outcome.opened == PortOpenResult::CannotOpenPort
        ? DescribePortOpenFailure(outcome.openFailure)
        : std::string(PortOpenReason(outcome.opened));
    return why.empty() ? std::string(kPortOpenFailedMessage)
                       : kPortOpenFailedMessage + ("\n" + why);
}

PortJobOutcome RunPortJob(const std::string& devicePath, PortReportCallback reports,
    PrintJobContext& context, const JobSurfaceSource& surface, const PortTimings& timings,
    OpenFailure openFailure)
{
    PortJobOutcome outcome;
    PortWriter writer(context.prompts, std::move(reports), timings);
    TransferWaiter& waiter = context.protocol.waiter();
    // A fresh writer never shows "already open", so no message is shown off this thread.
    waiter.RunBlocking([&] { outcome.opened = writer.OpenPort(devicePath, &outcome.openError); },
        [&writer] { writer.CancelOpen(); });
    if (outcome.opened != PortOpenResult::Opened) {
        outcome.openFailure = writer.openFailure();
        // A job the user cancelled while the port was being opened is no fault to report,
        // even when the opening ended by itself before the cancel reached it.
        const bool cancelled = outcome.openFailure.kind == PortOpenFailure::Kind::Cancelled
            || context.protocol.state().cancelRequested;
        if (!cancelled && openFailure == OpenFailure::Shown)
            context.prompts.Warning(PortOpenFailedMessage(outcome));
        return outcome;
    }
    context.protocol.HoldNextFrameUntil(
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timings.settleMs));
    if (writer.IsReady()) {
        // The pauses are the printer's pacing: they should end when they are due.
        const ExactTimers exact;
        outcome.result = RunJobOfMode(context, writer, surface);
    }
    context.protocol.HoldNextFrameUntil(std::nullopt);
    writer.ClosePort();
    outcome.writerDetached = writer.WriterDetached();
    return outcome;
}

} // namespace lumtrax
