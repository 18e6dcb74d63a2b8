// Undo and redo in the editor's real main window (offscreen) on a 100,000-page document: the
// time from the command to the page grid painted with the pages back (or gone again), for the
// deletion of 50,000 selected pages and for a fixed font given to all 100,000. The history's own
// share is measured by edit_history_bench; this adds the grid, the selection and the preview.

#include "core/document/label_file.h"
#include "core/model/page_record.h"
#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"
#include "ui/shell/command_table.h"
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

using lumtrax::EditorCommand;

constexpr int kPages = 100000;

class Editor
{
public:
    Editor()
    {
        std::string pattern
            = (std::filesystem::temp_directory_path() / "lumtrax-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        dir_ = pattern;
        settings_ = std::make_unique<lumtrax::SettingsFile>((dir_ / "Lumtrax.ini").string());
        const std::string path = (dir_ / "big.lab").string();
        std::vector<lumtrax::PageRecord> pages;
        pages.reserve(kPages);
        for (int i = 0; i < kPages; ++i) {
            lumtrax::PageRecord page = lumtrax::DefaultPage(i + 1);
            page[lumtrax::PageColumn::Content] = "CABLE-" + std::to_string(i) + "-L1-N-PE";
            pages.push_back(std::move(page));
        }
        std::ofstream(path, std::ios::binary)
            << lumtrax::BuildLabelFile(pages, lumtrax::PrintSettings {});

        window_ = std::make_unique<lumtrax::MainWindow>(*settings_, prompts_, services_);
        window_->show();
        QApplication::processEvents();
        window_->view()->OpenFile(QString::fromStdString(path));
        QApplication::processEvents();
    }
    ~Editor()
    {
        window_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    lumtrax::EditorView& view() { return *window_->view(); }

    // The command, then the grid painted as a person would see it.
    void Run(EditorCommand command)
    {
        view().Run(command);
        QApplication::processEvents();
        view().pageList()->viewport()->repaint();
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<lumtrax::SettingsFile> settings_;
    lumtrax::SilentPrompts prompts_ { lumtrax::Answer::Yes };
    lumtrax::QtEditorServices services_;
    std::unique_ptr<lumtrax::MainWindow> window_;
};

// Times the undo, or the redo, the other direction untimed in between.
void TimeSteps(benchmark::State& state, Editor& editor, size_t pagesAfter, bool undo)
{
    for (auto _ : state) {
        if (!undo) {
            state.PauseTiming();
            editor.Run(EditorCommand::Undo);
            state.ResumeTiming();
        }
        editor.Run(undo ? EditorCommand::Undo : EditorCommand::Redo);
        state.PauseTiming();
        const size_t expected = undo ? static_cast<size_t>(kPages) : pagesAfter;
        if (editor.view().state().pages.size() != expected)
            state.SkipWithError("the step did not come back");
        if (undo)
            editor.Run(EditorCommand::Redo);
        state.ResumeTiming();
    }
}

void DeleteEveryOtherPage(Editor& editor)
{
    std::vector<size_t> everyOther;
    for (size_t i = 0; i < static_cast<size_t>(kPages); i += 2)
        everyOther.push_back(i);
    editor.view().state().pages.SelectOnly(everyOther);
    editor.Run(EditorCommand::DeleteSelected);
}

// False when the fit test refused it on some page.
bool FixedFontOnAllPages(Editor& editor)
{
    editor.Run(EditorCommand::SelectAll);
    editor.Run(EditorCommand::FixedFont6Full);
    const lumtrax::PageList& pages = editor.view().state().pages;
    return pages.text(kPages - 1, lumtrax::PageColumn::Font)
        != lumtrax::DefaultPage()[lumtrax::PageColumn::Font];
}

void BM_EditorDeletion(benchmark::State& state, bool undo)
{
    Editor editor;
    DeleteEveryOtherPage(editor);
    TimeSteps(state, editor, kPages / 2, undo);
}

void BM_EditorFont(benchmark::State& state, bool undo)
{
    Editor editor;
    if (!FixedFontOnAllPages(editor)) {
        state.SkipWithError("the font was not given to every page");
        return;
    }
    TimeSteps(state, editor, kPages, undo);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("EditorUndoDeleting50000Pages", BM_EditorDeletion, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("EditorRedoDeleting50000Pages", BM_EditorDeletion, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("EditorUndoFixedFontOn100000Pages", BM_EditorFont, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("EditorRedoFixedFontOn100000Pages", BM_EditorFont, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
