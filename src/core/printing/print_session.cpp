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

PortJobOutcome RunPortJob(const std::string& devicePath, PortReportCallback reports,
    PrintJobContext& context, const JobSurfaceSource& surface, const PortTimings& timings)
{
    PortJobOutcome outcome;
    PortWriter writer(context.prompts, std::move(reports), timings);
    outcome.opened = writer.OpenPort(devicePath, &outcome.openError);
    if (outcome.opened != PortOpenResult::Opened) {
        context.prompts.Warning(kPortOpenFailedMessage);
        return outcome;
    }
    TransferWaiter& waiter = context.protocol.waiter();
    waiter.Pause(timings.settleMs);
    waiter.Pause(timings.startDelayMs);
    if (writer.IsReady())
        outcome.result = RunJobOfMode(context, writer, surface);
    writer.ClosePort();
    outcome.writerDetached = writer.WriterDetached();
    return outcome;
}

} // namespace lumtrax
