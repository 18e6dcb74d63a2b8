// What the fit test costs on every keystroke of an edit: a 48-character page with a fixed
// font, with a TrueType font whose measurement is cached, and with a content that has to be
// cut; beside the first measurement of a TrueType font.

#include "core/model/fit_test.h"
#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "ui/platform/qt_font_measurer.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace lumtrax {
namespace {

constexpr int kDpi = 96;

PageRecord Page(const std::string& font, const std::string& content)
{
    PageRecord page = DefaultPage();
    page[PageColumn::Font] = ToGbk(font);
    page[PageColumn::Content] = ToGbk(content);
    return page;
}

// 48 characters with a counter and Chinese, as cable labels are written.
const std::string kContent = "\\A10110-电缆-X1-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789AB";

void RunFitTest(benchmark::State& state, const PageRecord& page, const std::string& candidate)
{
    QtFontMeasurer measurer;
    const FitContext fit { measurer, kDpi, kDpi };
    FitTest(page, PageColumn::Content, candidate, fit); // measures a TrueType font once
    for (auto _ : state)
        benchmark::DoNotOptimize(FitTest(page, PageColumn::Content, candidate, fit));
}

void BM_FitTestFixedFont(benchmark::State& state)
{
    const PageRecord page = Page("0,Arial,8,b,3mm全", kContent);
    RunFitTest(state, page, page[PageColumn::Content]);
}
BENCHMARK(BM_FitTestFixedFont);

void BM_FitTestTrueTypeCached(benchmark::State& state)
{
    const PageRecord page = Page("134,宋体,9,n,n,n,n", kContent);
    RunFitTest(state, page, page[PageColumn::Content]);
}
BENCHMARK(BM_FitTestTrueTypeCached);

void BM_FitTestCutsATooLongContent(benchmark::State& state)
{
    const PageRecord page = Page("0,Arial,8,b,3mm全", kContent + kContent);
    RunFitTest(state, page, page[PageColumn::Content]);
}
BENCHMARK(BM_FitTestCutsATooLongContent);

void BM_FirstTrueTypeMeasurement(benchmark::State& state)
{
    int points = 4;
    for (auto _ : state) {
        QtFontMeasurer measurer; // an empty cache every time
        const MeasuredFont font { ToGbk("宋体"), PixelHeightForPoints(points, kDpi), 400 };
        benchmark::DoNotOptimize(measurer.Measure(font, kDpi, kDpi));
        points = points % 36 + 1;
    }
}
BENCHMARK(BM_FirstTrueTypeMeasurement);

} // namespace
} // namespace lumtrax

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
