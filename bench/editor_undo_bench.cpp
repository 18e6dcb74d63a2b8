// Undo and redo in the editor's real main window (offscreen) on a 100,000-page document, by
// Ctrl+Z and Ctrl+Y on the grid, each timed from the key to the grid repainted: the deletion of
// 50,000 scattered selected pages and a border given to all 100,000. The history's own share is
// measured by edit_history_bench; this adds the grid, the selection and the preview.

#include "editor_fixture.h"

#include "ui/shell/command_table.h"

#include <QAction>
#include <QTest>
#include <benchmark/benchmark.h>

namespace lumtrax::bench {
namespace {

constexpr size_t kPages = 100000;

LabelFileFixture* gFile = nullptr;


void Key(EditorWindow& editor, Qt::Key key)
{
    QTest::keyClick(&editor.grid(), key, Qt::ControlModifier);
    EditorWindow::Settle();
}

// Times Ctrl+Z (or Ctrl+Y) through to the repaint, the other key untimed in between; `undone`
// tells the document before the step from the one after it.
void Time(
    benchmark::State& state, EditorWindow& editor, bool undo, const std::function<bool()>& undone)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!undo)
            Key(editor, Qt::Key_Z);
        const long before = editor.paints();
        state.ResumeTiming();

        Key(editor, undo ? Qt::Key_Z : Qt::Key_Y);

        state.PauseTiming();
        if (editor.paints() == before) {
            state.SkipWithError("the grid was not repainted");
            break;
        }
        if (undone() != undo) {
            state.SkipWithError("the step was not taken back or done again");
            break;
        }
        if (undo)
            Key(editor, Qt::Key_Y);
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(editor.pages().size());
}

void BM_DeleteSelected(benchmark::State& state, bool undo)
{
    auto editor = EditorWindow::Opening(*gFile);
    std::vector<size_t> everyOther;
    for (size_t i = 0; i < kPages; i += 2)
        everyOther.push_back(i);
    editor->pages().SelectOnly(everyOther);
    editor->pages().SetFocused(0, true);
    EditorWindow::Settle();
    QTest::keyClick(&editor->grid(), Qt::Key_Delete);
    EditorWindow::Settle();
    if (editor->pages().size() != kPages / 2) {
        state.SkipWithError("the pages were not deleted");
        return;
    }
    Time(state, *editor, undo, [&] { return editor->pages().size() == kPages; });
}

void BM_BorderOnAll(benchmark::State& state, bool undo)
{
    auto editor = EditorWindow::Opening(*gFile);
    Key(*editor, Qt::Key_A);
    editor->window().action(EditorCommand::BorderRectangle)->trigger();
    EditorWindow::Settle();
    const std::string none = BorderName(Border::None);
    const auto framed = [&] {
        return editor->pages().text(0, PageColumn::Border) != none
            && editor->pages().text(kPages - 1, PageColumn::Border) != none;
    };
    if (!framed()) {
        state.SkipWithError("the border was not given to every page");
        return;
    }
    Time(state, *editor, undo, [&] {
        return editor->pages().text(0, PageColumn::Border) == none
            && editor->pages().text(kPages - 1, PageColumn::Border) == none;
    });
}

} // namespace
} // namespace lumtrax::bench

int main(int argc, char** argv)
{
    using namespace lumtrax::bench;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Contents short enough (about 40 bytes) that every page takes a border.
    LabelFileFixture file(kPages, 10);
    gFile = &file;
    const struct
    {
        const char* name;
        void (*function)(benchmark::State&, bool);
        bool undo;
    } benchmarks[] = {
        { "EditorUndo/Delete50000Selected", BM_DeleteSelected, true },
        { "EditorRedo/Delete50000Selected", BM_DeleteSelected, false },
        { "EditorUndo/BorderOnAllPages", BM_BorderOnAll, true },
        { "EditorRedo/BorderOnAllPages", BM_BorderOnAll, false },
    };
    for (const auto& b : benchmarks)
        benchmark::RegisterBenchmark(b.name, b.function, b.undo)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
