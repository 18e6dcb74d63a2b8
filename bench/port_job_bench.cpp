// A whole port job, from opening the port to closing it, against the waits it must make: the
// pauses after its frames, the settle time after the port opens and the grace at the close.
// One 50 mm sleeve label in graphic mode and one page in text mode go through the real port
// writer into a FIFO that is read at once, with the shortest pause the settings allow. The
// "overheadPercent" counter is the time beyond those waits, in percent of them.

#include "fifo_printer.h"

#include "core/model/gbk.h"
#include "core/model/page_list.h"
#include "core/model/user_prompts.h"
#include "core/printing/port_report_queue.h"
#include "core/printing/port_writer.h"
#include "core/printing/print_job.h"
#include "core/printing/print_progress_rules.h"
#include "core/printing/print_session.h"
#include "core/printing/printer_raster.h"
#include "ui/platform/qt_surface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace lumtrax {
namespace {

// Waits as the command line does and adds up the pauses it is asked for after frames (the
// rest of the settle time before the first frame is not counted: the whole settle time is);
// the printer starts reading once the port is open.
class CountingWaiter : public TransferWaiter
{
public:
    CountingWaiter(PortReportQueue& queue, PrintJobState& state, FifoPrinter& printer)
        : inner_(queue, state)
        , state_(state)
        , printer_(printer)
    { }
    void DispatchNextEvent() override { inner_.DispatchNextEvent(); }
    void Pause(int milliseconds) override
    {
        if (state_.lastSendTime != 0)
            pausedMs += milliseconds;
        inner_.Pause(milliseconds);
    }
    void RunBlocking(const std::function<void()>& work, const std::function<void()>&) override
    {
        work();
        printer_.Start();
    }
    double pausedMs = 0;

private:
    QueuedTransferWaiter inner_;
    PrintJobState& state_;
    FifoPrinter& printer_;
};

void BM_PortJobBesideItsWaits(benchmark::State& bench)
{
    const auto mode = static_cast<PrintMode>(bench.range(0));
    PageList pages;
    PageRecord page = DefaultPage(1);
    page[PageColumn::Content] = ToGbk("X1-1 电缆");
    page[PageColumn::Length] = ToGbk("居中,50");
    pages.InsertRow(0, page);
    PrintSettings settings;
    settings.printMode = mode;
    const PortTimings timings;
    double overhead = 0;
    double total = 0;
    double paused = 0;
    for (auto _ : bench) {
        FifoPrinter printer;
        PortReportQueue reports;
        PrintJobState state;
        state.sleepTime = kMinSleepTime;
        CountingWaiter waiter(reports, state, printer);
        PrinterProtocol protocol(state, waiter, mode);
        SilentPrompts prompts;
        RecordedProgress progress;
        FixedFontReplacement fonts(ClosedFontReplacementChoice());
        PrintJobContext context { pages, settings, protocol, prompts, progress, fonts };
        std::unique_ptr<QtSurface> surface;
        auto source = [&surface](int width, int height) -> Surface& {
            surface = std::make_unique<QtSurface>(width, height);
            return *surface;
        };

        const auto begin = std::chrono::steady_clock::now();
        const PortJobOutcome outcome
            = RunPortJob(printer.path(), reports.Callback(), context, source, timings);
        const std::chrono::duration<double, std::milli> took
            = std::chrono::steady_clock::now() - begin;
        bench.SetIterationTime(took.count() / 1000);
        if (outcome.result != JobResult::Done) {
            bench.SkipWithError("the job did not run to its end");
            return;
        }
        total = took.count();
        paused = waiter.pausedMs;
        const double waits = paused + timings.settleMs + timings.stopGraceMs;
        overhead = (total - waits) / waits * 100;
    }
    bench.counters["totalMs"] = total;
    bench.counters["pausesMs"] = paused;
    bench.counters["settleAndGraceMs"] = timings.settleMs + timings.stopGraceMs;
    bench.counters["overheadPercent"] = overhead;
}

BENCHMARK(BM_PortJobBesideItsWaits)
    ->ArgName("mode") // 0 graphic, 1 text
    ->Arg(static_cast<int>(PrintMode::Graphic))
    ->Arg(static_cast<int>(PrintMode::Text))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumtrax

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
