// The editor's actions on a 100,000-page document in the real main window (offscreen), driven
// by the mouse and keys as a user gives them (Qt's test events), each timed from the event to
// the grid repainted: a click on a row, select all, insert a page, move a page, delete one page
// (targets under 16 ms each), delete 50,000 scattered selected pages (under 30 ms), a format
// change on all pages (under 80 ms), and painting the grid while 50,000 scattered ranges are
// selected (under 16 ms). Each action is checked to have done its work and to have repainted
// the grid (`paints`: the grid's repaints per action).

#include "editor_fixture.h"

#include "ui/shell/command_table.h"

#include <QAction>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace lumtrax::bench {
namespace {

constexpr size_t kPages = 100000;

LabelFileFixture* gFile = nullptr;


QPoint CellCentre(PageListView& grid, int row, int column)
{
    return { grid.columnViewportPosition(column) + grid.columnWidth(column) / 2,
        grid.rowViewportPosition(row) + grid.rowHeight(row) / 2 };
}

void Click(EditorWindow& editor, int row)
{
    QTest::mouseClick(editor.grid().viewport(), Qt::LeftButton, Qt::NoModifier,
        CellCentre(editor.grid(), row, 1));
}

void Key(EditorWindow& editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&editor.grid(), key, modifiers);
}

std::vector<size_t> EveryOtherRow(size_t count)
{
    std::vector<size_t> rows;
    for (size_t i = 0; i < count; i += 2)
        rows.push_back(i);
    return rows;
}

// Runs `action` once per iteration, timed through to the repaint, with `prepare` before it
// and `done` (whether the action did what it is for) after it untimed.
void Measure(benchmark::State& state, EditorWindow& editor,
    const std::function<void(size_t)>& prepare, const std::function<void(size_t)>& action,
    const std::function<bool(size_t)>& done)
{
    long paints = 0;
    size_t iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(iteration);
        EditorWindow::Settle();
        const long before = editor.paints();
        state.ResumeTiming();

        action(iteration);
        EditorWindow::Settle();

        state.PauseTiming();
        paints += editor.paints() - before;
        if (editor.paints() == before) {
            state.SkipWithError("the grid was not repainted");
            break;
        }
        if (!done(iteration)) {
            state.SkipWithError("the action did not do its work");
            break;
        }
        ++iteration;
        state.ResumeTiming();
    }
    state.counters["paints"]
        = benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
    state.counters["pages"] = static_cast<double>(editor.pages().size());
}

std::string Text(EditorWindow& editor, size_t row, PageColumn column)
{
    return std::string(editor.pages().text(row, column));
}

void BM_ClickRow(benchmark::State& state)
{
    auto editor = EditorWindow::Opening(*gFile);
    // Rows 2 and 5 in turn, so that each click selects another row.
    const auto rowOf = [](size_t i) { return i % 2 == 0 ? 2 : 5; };
    Measure(
        state, *editor, [](size_t) {}, [&](size_t i) { Click(*editor, rowOf(i)); },
        [&](size_t i) {
            return editor->pages().SelectedCount() == 1
                && editor->pages().IsSelected(static_cast<size_t>(rowOf(i)));
        });
}

void BM_SelectAll(benchmark::State& state)
{
    auto editor = EditorWindow::Opening(*gFile);
    Measure(
        state, *editor, [&](size_t) { Click(*editor, 2); },
        [&](size_t) { Key(*editor, Qt::Key_A, Qt::ControlModifier); },
        [&](size_t) { return editor->pages().SelectedCount() == editor->pages().size(); });
}

void BM_InsertPage(benchmark::State& state)
{
    auto editor = EditorWindow::Opening(*gFile);
    // F5 behind the selected third row: near the top, where every row behind it moves.
    Measure(
        state, *editor, [&](size_t) { Click(*editor, 2); },
        [&](size_t) { Key(*editor, Qt::Key_F5); },
        [&](size_t i) {
            return editor->pages().size() == kPages + i + 1 && editor->pages().IsSelected(3)
                && Text(*editor, 3, PageColumn::Content).empty();
        });
}

void BM_MovePage(benchmark::State& state)
{
    auto editor = EditorWindow::Opening(*gFile);
    Click(*editor, 3);
    const std::string moved = Text(*editor, 3, PageColumn::Content);
    // Down and up again in turn.
    Measure(
        state, *editor, [](size_t) {},
        [&](size_t i) {
            Key(*editor, i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::ControlModifier);
        },
        [&](size_t i) { return Text(*editor, i % 2 == 0 ? 4 : 3, PageColumn::Content) == moved; });
}

void BM_DeleteOnePage(benchmark::State& state)
{
    auto editor = EditorWindow::Opening(*gFile);
    Measure(
        state, *editor, [&](size_t) { Click(*editor, 2); },
        [&](size_t) { Key(*editor, Qt::Key_Delete); },
        [&](size_t i) { return editor->pages().size() == kPages - i - 1; });
}

void BM_Delete50000Selected(benchmark::State& state)
{
    auto editor = EditorWindow::Opening(*gFile);
    const std::vector<size_t> everyOther = EveryOtherRow(kPages);
    Measure(
        state, *editor,
        [&](size_t i) {
            // The pages deleted before come back by undo.
            if (i > 0)
                Key(*editor, Qt::Key_Z, Qt::ControlModifier);
            EditorWindow::Settle();
            editor->pages().SelectOnly(everyOther);
            editor->pages().SetFocused(0, true);
        },
        [&](size_t) { Key(*editor, Qt::Key_Delete); },
        [&](size_t) { return editor->pages().size() == kPages / 2; });
}

void BM_FormatAllPages(benchmark::State& state)
{
    auto editor = EditorWindow::Opening(*gFile);
    Key(*editor, Qt::Key_A, Qt::ControlModifier);
    EditorWindow::Settle();
    // The border of every page, from the format menu's item, to a frame and back: every page
    // is fit-tested and takes it.
    const auto borderOf = [](size_t i) { return i % 2 == 0 ? Border::Rectangle : Border::None; };
    Measure(
        state, *editor, [](size_t) {},
        [&](size_t i) {
            editor->window()
                .action(i % 2 == 0 ? EditorCommand::BorderRectangle : EditorCommand::BorderNone)
                ->trigger();
        },
        [&](size_t i) {
            const std::string wanted = BorderName(borderOf(i));
            return Text(*editor, 0, PageColumn::Border) == wanted
                && Text(*editor, kPages - 1, PageColumn::Border) == wanted;
        });
}

void BM_Paint50000SelectedRanges(benchmark::State& state)
{
    auto editor = EditorWindow::Opening(*gFile);
    editor->pages().SelectOnly(EveryOtherRow(kPages));
    editor->pages().SetFocused(kPages / 2, true);
    editor->grid().ScrollToRow(kPages / 2);
    EditorWindow::Settle();
    Measure(
        state, *editor, [](size_t) {}, [&](size_t) { editor->grid().viewport()->repaint(); },
        [&](size_t) { return editor->pages().SelectedCount() == kPages / 2; });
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
    const auto add = [](const char* name, void (*function)(benchmark::State&), int iterations) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->ComputeStatistics("max",
                [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
    };
    add("EditorAction/ClickRow", BM_ClickRow, 40);
    add("EditorAction/SelectAll", BM_SelectAll, 40);
    add("EditorAction/InsertPage", BM_InsertPage, 40);
    add("EditorAction/MovePage", BM_MovePage, 40);
    add("EditorAction/DeleteOnePage", BM_DeleteOnePage, 40);
    add("EditorAction/Delete50000Selected", BM_Delete50000Selected, 5);
    add("EditorAction/FormatAllPages", BM_FormatAllPages, 10);
    add("EditorAction/Paint50000SelectedRanges", BM_Paint50000SelectedRanges, 40);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
