// What graphic printing costs the program itself: drawing one page at printer scale and
// building its column groups, beside a plain memset of the same drawing bitmap, and a whole
// 1,000-page job into a sink that drops the bytes (with the process's peak memory).

#include "core/model/content_text.h"
#include "core/model/gbk.h"
#include "core/model/page_list.h"
#include "core/model/page_record.h"
#include "core/printing/graphic_job.h"
#include "core/printing/immediate_sink.h"
#include "core/printing/print_job.h"
#include "core/printing/printer_raster.h"
#include "ui/platform/qt_surface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace lumtrax {
namespace {

constexpr int kDpi = 96;

// A one-line sleeve label of 50 mm in the default font.
PageRecord SleevePage(int number)
{
    PageRecord page = DefaultPage(number);
    page[PageColumn::Content] = ToGbk("X1-" + std::to_string(number) + " 电缆");
    page[PageColumn::Length] = ToGbk("居中,50");
    return page;
}

// Decoding the record and splitting its text happen once before the loop, so only drawing the page
// and packing its column groups are timed.
void BM_DrawPageAndBuildColumnGroups(benchmark::State& state)
{
    QtSurface surface(kPrinterSurfaceWidth, PrinterSurfaceHeight(kDpi, kDpi));
    const PageRecord record = SleevePage(1);
    PageFormat page = DecodeGraphicPage(record);
    const ContentLines lines = SplitContentLines(record[PageColumn::Content], 1, 0, false);
    page.line1 = lines.line1;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<PrinterImage> image = DrawPrinterImage(surface, page, 65, kDpi, kDpi);
        const std::vector<uint8_t> groups = ColumnGroups(*image);
        bytes += groups.size();
        // Without this the compiler could treat the groups as unused and drop work that is meant
        // to be timed.
        benchmark::DoNotOptimize(groups.data());
    }
    // The same page is drawn in every iteration, so the byte total divided by the size of a group
    // and by the iteration count gives the groups of one page.
    state.counters["groups"]
        = static_cast<double>(bytes / kColumnGroupBytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawPageAndBuildColumnGroups)->Unit(benchmark::kMicrosecond);

void BM_MemsetOfTheDrawingBitmap(benchmark::State& state)
{
    // Width and height are those of the surface in the drawing benchmark, at four bytes a pixel,
    // so both times refer to the same amount of memory.
    const size_t size = static_cast<size_t>(kPrinterSurfaceWidth)
        * static_cast<size_t>(PrinterSurfaceHeight(kDpi, kDpi)) * 4;
    std::vector<unsigned char> bitmap(size);
    for (auto _ : state) {
        std::memset(bitmap.data(), 0xFF, bitmap.size());
        // Makes the compiler assume the bitmap is read here; otherwise it could leave out a memset
        // whose result nobody uses.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemsetOfTheDrawingBitmap)->Unit(benchmark::kMicrosecond);

void BM_GraphicJobOf1000Pages(benchmark::State& state)
{
    // The list is filled once, outside the timing, with pages numbered 1 to 1000; inserting at
    // size() appends.
    PageList pages;
    for (int i = 0; i < 1000; ++i)
        pages.InsertRow(pages.size(), SleevePage(i + 1));
    PrintSettings settings;
    settings.printMode = PrintMode::Graphic;
    size_t sent = 0;
    // Job state, protocol, sink and surface are made anew for every job, so no job starts from
    // what the last one left, and their setup is part of the measured time.
    for (auto _ : state) {
        PrintJobState jobState;
        NoWaitWaiter waiter;
        PrinterProtocol protocol(jobState, waiter, settings.printMode);
        // Only the length of a block is kept, so the time holds no port or disk work.
        ImmediateSink sink(jobState, [&](std::string_view block) {
            sent += block.size();
            return true;
        });
        protocol.SetSink(&sink);
        SilentPrompts prompts;
        RecordedProgress progress;
        FixedFontReplacement fontPrompt(ClosedFontReplacementChoice());
        PrintJobContext context { pages, settings, protocol, prompts, progress, fontPrompt };
        QtSurface surface(kPrinterSurfaceWidth, PrinterSurfaceHeight(kDpi, kDpi));
        if (RunGraphicJob(context, surface) != JobResult::Done)
            state.SkipWithError("the job stopped");
    }
    // ru_maxrss is the peak of the whole process since it started, so benchmarks run earlier count
    // too. Linux gives it in kilobytes: 204,800 becomes 200 MB.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["bytesPerJob"]
        = static_cast<double>(sent) / static_cast<double>(state.iterations());
    state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_GraphicJobOf1000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace lumtrax

int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which picks its platform plugin when constructed. The last
    // argument 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
