// Undo and redo on a 100,000-page document: taking back and doing again the deletion of
// 50,000 selected pages (targets 50 ms each) and a font given to all 100,000 pages (100 ms
// each), and the memory the history holds after ten such steps.

#include "core/document/edit_history.h"
#include "core/document/page_list_operations.h"
#include "core/document/text_import.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace lumtrax {
namespace {

constexpr size_t kPages = 100000;

std::vector<PageRecord> Pages(size_t count, size_t from)
{
    std::vector<PageRecord> rows;
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        rows.push_back(DefaultPage());
        rows.back()[PageColumn::Content] = "CABLE-" + std::to_string(from + i);
        // Not all alike: every third page has a font of its own.
        if (i % 3 == 0)
            rows.back()[PageColumn::Font] = "0,SimSun," + std::to_string(8 + i % 20) + ",n,n,n,n";
    }
    return rows;
}

struct Session
{
    Session()
    {
        state.pages.InsertRows(0, Pages(kPages, 0));
        history = std::make_unique<EditHistory>(state);
    }

    void DeleteEveryOtherPage()
    {
        std::vector<size_t> everyOther;
        for (size_t i = 0; i < state.pages.size(); i += 2)
            everyOther.push_back(i);
        state.pages.SelectOnly(everyOther);
        SilentPrompts yes(Answer::Yes);
        EditHistory::Scope step(*history, EditKind::DeletePages);
        DeleteSelectedPages(state, yes);
    }

    void FontOnAllPages(int points)
    {
        std::vector<size_t> all(state.pages.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = i;
        EditHistory::Scope step(*history, EditKind::Font);
        state.pages.SetColumn(
            all, PageColumn::Font, "0,Arial," + std::to_string(points) + ",b,n,n,n");
    }

    EditorState state;
    std::unique_ptr<EditHistory> history;
};

// Times the undo, or the redo, of one step, the other direction untimed in between.
void Time(benchmark::State& bench, Session& session, bool undo)
{
    for (auto _ : bench) {
        if (undo) {
            benchmark::DoNotOptimize(session.history->Undo());
            bench.PauseTiming();
            session.history->Redo();
            bench.ResumeTiming();
        } else {
            bench.PauseTiming();
            session.history->Undo();
            bench.ResumeTiming();
            benchmark::DoNotOptimize(session.history->Redo());
        }
    }
    bench.counters["history MB"] = static_cast<double>(session.history->MemoryBytes()) / 1e6;
}

void BM_UndoDeleting50000Pages(benchmark::State& bench)
{
    Session session;
    session.DeleteEveryOtherPage();
    Time(bench, session, true);
}

void BM_RedoDeleting50000Pages(benchmark::State& bench)
{
    Session session;
    session.DeleteEveryOtherPage();
    Time(bench, session, false);
}

void BM_UndoFontOn100000Pages(benchmark::State& bench)
{
    Session session;
    session.FontOnAllPages(12);
    Time(bench, session, true);
}

void BM_RedoFontOn100000Pages(benchmark::State& bench)
{
    Session session;
    session.FontOnAllPages(12);
    Time(bench, session, false);
}

// Ten deletions of half the pages, the document filled up again by an import after each (the
// import's step holds only where its rows went), and ten fonts on all pages.
void BM_MemoryAfterTenSteps(benchmark::State& bench)
{
    for (auto _ : bench) {
        Session deletions;
        for (int i = 0; i < 10; ++i) {
            deletions.DeleteEveryOtherPage();
            EditHistory::Scope step(*deletions.history, EditKind::Import);
            bool modified = false;
            InsertImportedRows(
                deletions.state.pages, modified, Pages(kPages / 2, kPages * (i + 1)));
        }
        Session fonts;
        for (int i = 0; i < 10; ++i)
            fonts.FontOnAllPages(8 + i);
        bench.counters["ten deletions MB"]
            = static_cast<double>(deletions.history->MemoryBytes()) / 1e6;
        bench.counters["ten fonts MB"] = static_cast<double>(fonts.history->MemoryBytes()) / 1e6;
    }
}

BENCHMARK(BM_UndoDeleting50000Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoDeleting50000Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoFontOn100000Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoFontOn100000Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryAfterTenSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace lumtrax

BENCHMARK_MAIN();
