// The page list commands on a 100,000-page list: deleting every other page (50,000 selected)
// must be one pass, well under 50 ms; inserting and moving one page anywhere, under 0.1 ms
// (the page numbers follow from the rows, nothing behind is renumbered).

#include "core/document/page_list_operations.h"

#include <benchmark/benchmark.h>

namespace lumtrax {
namespace {

constexpr size_t kPages = 100000;

EditorState Document()
{
    EditorState state;
    state.pages.SetUpColumns();
    std::vector<PageRecord> rows;
    rows.reserve(kPages);
    for (size_t i = 0; i < kPages; ++i) {
        rows.push_back(DefaultPage(static_cast<int>(i + 1)));
        rows.back()[PageColumn::Content] = "CABLE-" + std::to_string(i);
    }
    state.pages.InsertRows(0, std::move(rows));
    return state;
}

void BM_DeleteEveryOtherPage(benchmark::State& bench)
{
    // A deletion uses up its document, so each iteration starts from a copy of this one, made and
    // selected while the timing is paused.
    const EditorState original = Document();
    std::vector<size_t> everyOther;
    // Indices 0, 2, 4 up to 99,998: 50,000 separate gaps and no run of neighbours that could be
    // removed as one block.
    for (size_t i = 0; i < kPages; i += 2)
        everyOther.push_back(i);
    SilentPrompts yes(Answer::Yes);
    for (auto _ : bench) {
        bench.PauseTiming();
        EditorState state = original;
        state.pages.SelectOnly(everyOther);
        bench.ResumeTiming();
        benchmark::DoNotOptimize(DeleteSelectedPages(state, yes));
        bench.PauseTiming();
        // Frees the remaining rows before the clock runs again, or the destructor would be timed.
        state = EditorState();
        bench.ResumeTiming();
    }
}

void BM_InsertPageNearTheTop(benchmark::State& bench)
{
    EditorState state = Document();
    for (auto _ : bench) {
        // Selecting row 10 again keeps the starting point the same for every insert. The document
        // is not reset, so it grows as the iterations go on.
        state.pages.SelectOnly({ 10 });
        benchmark::DoNotOptimize(InsertPage(state));
    }
}

void BM_MovePageUp(benchmark::State& bench)
{
    EditorState state = Document();
    state.pages.SelectOnly({ kPages / 2 });
    for (auto _ : bench) {
        // Once the selected page can go no higher, the run starts again from the middle, at index
        // 50,000, so that a move is always possible.
        if (!CanMovePageUp(state.pages))
            state.pages.SelectOnly({ kPages / 2 });
        benchmark::DoNotOptimize(MovePageUp(state));
    }
}

// One page into the list at the row given, by the core's own insertion (taken out again
// untimed, so that the list stays at 100,000).
void BM_InsertOnePageAt(benchmark::State& bench)
{
    EditorState state = Document();
    const size_t row = static_cast<size_t>(bench.range(0));
    const PageRecord page = DefaultPage();
    for (auto _ : bench) {
        state.pages.InsertRow(row, page);
        bench.PauseTiming();
        state.pages.RemoveRow(row);
        bench.ResumeTiming();
    }
}

// The page at the row given moved up and down again by the commands, one move an iteration.
void BM_MoveOnePageAt(benchmark::State& bench)
{
    EditorState state = Document();
    const size_t row = static_cast<size_t>(bench.range(0));
    state.pages.SelectOnly({ row });
    bool up = true;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(up ? MovePageUp(state) : MovePageDown(state));
        up = !up;
    }
}

BENCHMARK(BM_DeleteEveryOtherPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertOnePageAt)->Arg(0)->Arg(kPages / 2)->Arg(kPages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveOnePageAt)
    ->Arg(1)
    ->Arg(kPages / 2)
    ->Arg(kPages - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertPageNearTheTop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovePageUp)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lumtrax

BENCHMARK_MAIN();
