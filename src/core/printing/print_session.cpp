#include "core/printing/print_session.h"

#include "core/printing/graphic_job.h"
#include "core/printing/print_progress_rules.h"
#include "core/printing/printer_raster.h"
#include "core/printing/text_job.h"

namespace lumtrax {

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
    waiter.Pause(timings.settleMs);
    waiter.Pause(timings.startDelayMs);
    if (writer.IsReady())
        outcome.result = RunJobOfMode(context, writer, surface);
    writer.ClosePort();
    outcome.writerDetached = writer.WriterDetached();
    return outcome;
}

} // namespace lumtrax
