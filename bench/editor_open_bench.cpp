// Opening a label file of 100,000 and of 1,000,000 pages in the editor's real main window
// (offscreen): the time from the open command taking the file to the page grid painted, and
// the resident memory of the process with the file open (`resident_MB`; `empty_MB` is the
// same window before the file; `peak_resident_MB` the most it took while opening). Targets at
// 1,000,000 pages: under 1 second, under 250 MB.

#include "editor_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>

#include <malloc.h>

namespace lumtrax::bench {
namespace {

// From here on VmHWM counts the peak anew, so that the making of the file is left out.
void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_OpenInEditor(benchmark::State& state, size_t pageCount)
{
    // The file is made for this benchmark alone, and what making it took goes back to the
    // system before anything is measured.
    LabelFileFixture file(pageCount);
    malloc_trim(0);
    double residentMb = 0;
    double emptyMb = 0;
    double peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<EditorWindow>(file.settings());
        emptyMb = StatusMegabytes("VmRSS");
        ResetPeakResident();
        state.ResumeTiming();

        editor->view().OpenFile(QString::fromStdString(file.path()));
        // The grid is shown once it has been laid out and painted with the new rows.
        EditorWindow::Settle();
        editor->grid().viewport()->repaint();

        state.PauseTiming();
        if (editor->pages().size() != pageCount)
            state.SkipWithError("the file did not open");
        residentMb = StatusMegabytes("VmRSS");
        peakMb = std::max(peakMb, StatusMegabytes("VmHWM"));
        editor.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = residentMb;
    state.counters["empty_MB"] = emptyMb;
    state.counters["peak_resident_MB"] = peakMb;
    state.counters["pages"] = static_cast<double>(pageCount);
}

} // namespace
} // namespace lumtrax::bench

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    for (const size_t pages : { size_t { 100000 }, size_t { 1000000 } })
        benchmark::RegisterBenchmark(("OpenInEditor/" + std::to_string(pages) + "_pages").c_str(),
            lumtrax::bench::BM_OpenInEditor, pages)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
