// The text-mode job's own cost beyond the pauses the protocol asks for: a job through the real
// port writer into a FIFO that is read at once. The "ratio" counter is the job's time divided
// by frames x pause; the pause can be shortened to keep a 1,000-page run quick, the ratio is
// what counts.

#include "fifo_printer.h"

#include "core/model/gbk.h"
#include "core/model/page_list.h"
#include "core/model/user_prompts.h"
#include "core/printing/immediate_sink.h"
#include "core/printing/port_report_queue.h"
#include "core/printing/port_writer.h"
#include "core/printing/print_job.h"
#include "core/printing/text_job.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace lumtrax {
namespace {

PageList Pages(int count)
{
    PageList pages;
    for (int i = 0; i < count; ++i) {
        PageRecord page = DefaultPage(i + 1);
        page[PageColumn::Content]
            = i % 3 == 0 ? "W" + std::to_string(i) + "\\nX-\\A10109" : "CABLE " + std::to_string(i);
        page[PageColumn::Lines] = i % 3 == 0 ? "2" : "1";
        if (i % 5 == 0)
            page[PageColumn::Length] = ToGbk("左齐,30,5");
        pages.InsertRow(pages.size(), page);
    }
    return pages;
}

size_t CountFrames(const PageList& pages, const PrintSettings& settings)
{
    PrintJobState state;
    NoWaitWaiter waiter;
    PrinterProtocol protocol(state, waiter, settings.printMode);
    size_t frames = 0;
    ImmediateSink sink(state, [&frames](std::string_view) { return ++frames, true; });
    protocol.SetSink(&sink);
    SilentPrompts prompts;
    RecordedProgress progress;
    FixedFontReplacement fonts(ClosedFontReplacementChoice());
    PrintJobContext context { pages, settings, protocol, prompts, progress, fonts };
    RunTextJob(context);
    return frames;
}

// Arguments: pages, pause in milliseconds.
void BM_TextJobThroughFifo(benchmark::State& benchState)
{
    const int pageCount = static_cast<int>(benchState.range(0));
    const int pause = static_cast<int>(benchState.range(1));
    const PageList pages = Pages(pageCount);
    const PrintSettings settings;
    const size_t frames = CountFrames(pages, settings);
    double ratio = 0;
    for (auto _ : benchState) {
        FifoPrinter printer;
        SilentPrompts prompts;
        PortReportQueue reports;
        PortWriter writer(prompts, reports.Callback());
        if (writer.OpenPort(printer.path()) != PortOpenResult::Opened) {
            benchState.SkipWithError("cannot open the FIFO");
            return;
        }
        printer.Start();
        PrintJobState state;
        QueuedTransferWaiter waiter(reports, state);
        waiter.SetPauseScale(static_cast<double>(pause) / kTextModePause);
        PrinterProtocol protocol(state, waiter, settings.printMode);
        protocol.SetSink(&writer);
        RecordedProgress progress;
        FixedFontReplacement fonts(ClosedFontReplacementChoice());
        PrintJobContext context { pages, settings, protocol, prompts, progress, fonts };

        const auto begin = std::chrono::steady_clock::now();
        const JobResult result = RunTextJob(context);
        const std::chrono::duration<double, std::milli> took
            = std::chrono::steady_clock::now() - begin;
        benchState.SetIterationTime(took.count() / 1000);
        writer.ClosePort();
        if (result != JobResult::Done) {
            benchState.SkipWithError("the job stopped early");
            return;
        }
        ratio = took.count() / (static_cast<double>(frames) * pause);
    }
    benchState.counters["frames"] = static_cast<double>(frames);
    benchState.counters["ratio"] = ratio;
}

BENCHMARK(BM_TextJobThroughFifo)
    ->Args({ 1000, 5 })
    ->Args({ 1000, 10 })
    ->Args({ 50, 50 }) // the pause the printer is used with
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumtrax

BENCHMARK_MAIN();
