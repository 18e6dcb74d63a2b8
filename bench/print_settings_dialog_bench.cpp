// Opening 打印设置 on 100,000 and 1,000,000 pages (offscreen): the time until the dialog is
// shown and painted (`BM_OpenPrintSettings`, the figure that must stay instant), and the time
// until its job summary is complete with the events handled between the slices
// (`BM_SummaryComplete`). `BM_SummaryAtOnce` is the same summary worked out in one piece, as
// the dialog did before it was sliced: what opening it would otherwise cost.

#include "core/document/editor_state.h"
#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "core/model/settings_file.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/platform/job_proof.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumtrax::bench {
namespace {

// Pages of automatic length whose contents all differ, as cable marks do, so that every label
// is measured: the longest summary a document of that size can ask for.
const EditorState& Document(size_t pageCount, PrintMode mode)
{
    static std::map<size_t, std::unique_ptr<EditorState>> made;
    std::unique_ptr<EditorState>& state = made[pageCount];
    if (!state) {
        state = std::make_unique<EditorState>();
        std::vector<PageRecord> pages;
        pages.reserve(pageCount);
        const std::string mark = ToGbk("配电柜-回路");
        for (size_t i = 0; i < pageCount; ++i) {
            PageRecord page = DefaultPage(static_cast<int>(i + 1));
            page[PageColumn::Content] = mark + std::to_string(i) + "-L1-N-PE";
            pages.push_back(std::move(page));
        }
        state->pages.InsertRows(0, pages);
    }
    state->printSettings.printMode = mode;
    return *state;
}

SettingsFile& Settings()
{
    static SettingsFile file(
        (std::filesystem::temp_directory_path() / "lumtrax-bench-print-settings.ini").string());
    return file;
}

std::unique_ptr<PrintSettingsDialog> OpenDialog(const EditorState& state)
{
    auto dialog = std::make_unique<PrintSettingsDialog>(
        PrintSetupFieldsFrom(state.printSettings, 0), Settings());
    dialog->ShowJobSummary([&state](const PrintSettings& settings) {
        return StartDrawnJobSummary(state.pages, settings, state.dpiX, state.dpiY);
    });
    dialog->show();
    dialog->repaint();
    return dialog;
}

void BM_OpenPrintSettings(benchmark::State& bench, size_t pageCount, PrintMode mode)
{
    const EditorState& state = Document(pageCount, mode);
    bool pending = false;
    for (auto _ : bench) {
        auto dialog = OpenDialog(state);
        bench.PauseTiming();
        pending = dialog->SummaryPending();
        dialog.reset(); // closed before its summary is done
        QApplication::processEvents();
        bench.ResumeTiming();
    }
    bench.counters["pages"] = static_cast<double>(pageCount);
    bench.counters["summary_pending_when_shown"] = pending ? 1 : 0;
}

void BM_SummaryComplete(benchmark::State& bench, size_t pageCount, PrintMode mode)
{
    const EditorState& state = Document(pageCount, mode);
    QString text;
    for (auto _ : bench) {
        auto dialog = OpenDialog(state);
        while (dialog->SummaryPending())
            QApplication::processEvents();
        bench.PauseTiming();
        text = dialog->findChild<QLabel*>(QStringLiteral("jobSummary"))->text();
        dialog.reset();
        QApplication::processEvents();
        bench.ResumeTiming();
    }
    bench.counters["pages"] = static_cast<double>(pageCount);
    bench.SetLabel(text.toStdString());
}

void BM_SummaryAtOnce(benchmark::State& bench, size_t pageCount, PrintMode mode)
{
    const EditorState& state = Document(pageCount, mode);
    JobSummary summary;
    for (auto _ : bench)
        summary = SummarizeDrawnJob(state.pages, state.printSettings, state.dpiX, state.dpiY);
    bench.counters["pages"] = static_cast<double>(pageCount);
    bench.counters["length_mm"] = static_cast<double>(summary.lengthTenths) / 10;
}

} // namespace
} // namespace lumtrax::bench

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    using lumtrax::PrintMode;
    for (const size_t pages : { size_t { 100000 }, size_t { 1000000 } }) {
        for (const PrintMode mode : { PrintMode::Text, PrintMode::Graphic }) {
            const std::string suffix = "/" + std::to_string(pages) + "_pages"
                + (mode == PrintMode::Graphic ? "/graphic" : "/text");
            benchmark::RegisterBenchmark(("OpenPrintSettings" + suffix).c_str(),
                lumtrax::bench::BM_OpenPrintSettings, pages, mode)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
            benchmark::RegisterBenchmark(("SummaryComplete" + suffix).c_str(),
                lumtrax::bench::BM_SummaryComplete, pages, mode)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark(
                ("SummaryAtOnce" + suffix).c_str(), lumtrax::bench::BM_SummaryAtOnce, pages, mode)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
