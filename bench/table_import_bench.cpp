// Importing a wire list of 100,000 rows (UTF-8, semicolons, wire number, target and quantity)
// into an empty list, every page fit-tested (target: under 300 ms); with the default printer
// font and with a TrueType font measured by Qt. Beside it the reading of the rows alone and
// the preview the dialog redraws on every choice.

#include "core/document/delimited_text.h"
#include "core/document/table_import.h"
#include "core/model/gbk.h"
#include "ui/platform/qt_font_measurer.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace lumtrax {
namespace {

// Times four workloads over one generated wire list held in memory: a full import with each of two
// fonts, the record reader alone, and detection, scan and preview together. WireList builds the
// text on its first call and hands out a reference, so the benchmarks work on the same bytes.
// RunImport carries both import benchmarks, which differ in the font string they pass through
// Options. main has to create the Qt application before the benchmarks run, because measuring with
// Qt fonts needs one.
constexpr int kRows = 100000;
constexpr int kDpi = 96;

const std::string& WireList()
{
    static const std::string text = [] {
        // The text opens with the UTF-8 byte order mark and a header of seven fields. Row 10
        // becomes W10010;-X1:11;-K11:A1;0,75;黑;3; and a quoted remark. Every tenth row has such a
        // remark with a semicolon inside the quotes, so splitting at each semicolon would give a
        // wrong field count; the other rows end in an empty field.
        std::string t = "\xEF\xBB\xBF线号;起点;终点;截面积;颜色;数量;备注\r\n";
        for (int i = 0; i < kRows; ++i) {
            t += "W" + std::to_string(10000 + i) + ";-X1:" + std::to_string(i % 60 + 1) + ";-K"
                + std::to_string(i % 24 + 1) + ":A" + std::to_string(i % 2 + 1) + ";0,75;黑;"
                + std::to_string(i % 4 + 1) + ";" + (i % 10 == 0 ? "\"控制回路; 柜门\"" : "")
                + "\r\n";
        }
        return t;
    }();
    return text;
}

TableImportOptions Options(const std::string& font)
{
    TableImportOptions options = DetectedOptions(WireList());
    // Columns count from 1: 1 is the wire number, 3 the end point and 6 the quantity in the header
    // above.
    options.line1Column = 1;
    options.line2Column = 3;
    options.quantityColumn = 6;
    // The font string is UTF-8 in this source, while page fields hold GBK.
    options.format[PageColumn::Font] = ToGbk(font);
    return options;
}

void RunImport(benchmark::State& bench, const std::string& font)
{
    QtFontMeasurer measurer;
    const FitContext fit { measurer, kDpi, kDpi };
    const TableImportOptions options = Options(font);
    for (auto _ : bench) {
        EditorState state;
        const TableImportSummary summary = ImportTable(state, WireList(), options, fit);
        if (summary.pagesAdded != kRows)
            bench.SkipWithError("not every row became a page");
        // Replacing the state frees its 100,000 pages while the clock is stopped; left to the end
        // of the pass, that work would count as import time.
        bench.PauseTiming();
        state = EditorState();
        bench.ResumeTiming();
    }
    bench.SetItemsProcessed(bench.iterations() * kRows);
}

void BM_ImportWireListFixedFont(benchmark::State& bench)
{
    RunImport(bench, "0,Arial,8,b,3mm全");
}
BENCHMARK(BM_ImportWireListFixedFont)->Unit(benchmark::kMillisecond);

void BM_ImportWireListTrueType(benchmark::State& bench)
{
    RunImport(bench, "134,宋体,9,n,n,n,n");
}
BENCHMARK(BM_ImportWireListTrueType)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State& bench)
{
    const std::string& text = WireList();
    for (auto _ : bench) {
        DelimitedReader reader(text, ';');
        std::vector<std::string> fields;
        size_t records = 0;
        while (reader.Next(fields))
            ++records;
        // Keeps the compiler from dropping the count, and with it the loop, as unused.
        benchmark::DoNotOptimize(records);
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

void BM_DetectAndPreview(benchmark::State& bench)
{
    QtFontMeasurer measurer;
    const FitContext fit { measurer, kDpi, kDpi };
    for (auto _ : bench) {
        // Options runs the detection, so calling it inside the loop times it too; RunImport calls
        // it before its loop and leaves it out.
        const TableImportOptions options = Options("0,Arial,8,b,3mm全");
        benchmark::DoNotOptimize(ScanTable(WireList(), options));
        benchmark::DoNotOptimize(PreviewTableRows(WireList(), options, fit, 20));
    }
}
BENCHMARK(BM_DetectAndPreview)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumtrax

int main(int argc, char** argv)
{
    // Qt reads this variable when the application is created, so it must be set first. The 0 keeps
    // a value the user has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
