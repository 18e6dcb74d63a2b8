// Opening a 100,000-page label file in the editor's real main window (offscreen): the time
// from the open command taking the file to the page grid painted, and the resident memory of
// the process with the file open. Targets: under 1 second, under 150 MB.

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"
#include "ui/shell/editor_view.h"
#include "ui/shell/main_window.h"
#include "ui/shell/qt_editor_services.h"
#include "ui/views/page_list_view.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPages = 100000;

// A line of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double StatusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0; // kB
    return 0;
}

class Fixture
{
public:
    Fixture()
    {
        std::string pattern
            = (std::filesystem::temp_directory_path() / "lumtrax-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        dir_ = pattern;
        settings_ = std::make_unique<lumtrax::SettingsFile>((dir_ / "Lumtrax.ini").string());
        path_ = (dir_ / "big.lab").string();

        // About 60 bytes of content per page, Chinese and ASCII mixed, as cable marks run.
        std::vector<lumtrax::PageRecord> pages;
        pages.reserve(kPages);
        const std::string mark = lumtrax::ToGbk("配电柜-回路");
        for (int i = 0; i < kPages; ++i) {
            lumtrax::PageRecord page = lumtrax::DefaultPage(i + 1);
            page[lumtrax::PageColumn::Content]
                = mark + std::to_string(i) + "-L1-N-PE-" + std::string(30, 'X');
            pages.push_back(std::move(page));
        }
        std::ofstream(path_, std::ios::binary)
            << lumtrax::BuildLabelFile(pages, lumtrax::PrintSettings {});
    }
    ~Fixture()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    lumtrax::SettingsFile& settings() { return *settings_; }
    const std::string& path() const { return path_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<lumtrax::SettingsFile> settings_;
    std::string path_;
};

void BM_OpenInEditor(benchmark::State& state, Fixture* fixture)
{
    lumtrax::SilentPrompts prompts(lumtrax::Answer::No);
    lumtrax::QtEditorServices services;
    double residentMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<lumtrax::MainWindow>(fixture->settings(), prompts, services);
        window->show();
        QApplication::processEvents();
        state.ResumeTiming();

        window->view()->OpenFile(QString::fromStdString(fixture->path()));
        // The grid is shown once it has been laid out and painted with the new rows.
        QApplication::processEvents();
        window->view()->pageList()->viewport()->repaint();

        state.PauseTiming();
        if (window->view()->state().pages.size() != static_cast<size_t>(kPages))
            state.SkipWithError("the file did not open");
        residentMb = StatusMegabytes("VmRSS");
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = residentMb;
    state.counters["peak_resident_MB"] = StatusMegabytes("VmHWM");
    state.counters["pages"] = kPages;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    Fixture fixture;
    benchmark::RegisterBenchmark("OpenInEditor/100000_pages", BM_OpenInEditor, &fixture)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
