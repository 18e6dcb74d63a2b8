// What a page costs in memory (target: at most 120 bytes a minimal page on average): the heap
// the page list takes for 1,000,000 pages, counted by the allocator (mallinfo2: blocks in use
// and mapped), for minimal pages read from a label file and for pages made in the editor's
// default format with a short content. "bytes_per_page" is the heap grown per page while the
// list holds them.

#include "core/document/label_file.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

namespace lumtrax {
namespace {

constexpr size_t kPages = 1000000;

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The smallest page a label file holds: every text field empty, every byte field 0 (the
// reader puts the default font, the names of code 0, "自动" and a repeat count of 1 in).
std::string MinimalPagesFile(size_t pages)
{
    std::string file = BuildLabelFile(std::vector<PageRecord> {}, PrintSettings());
    const std::string minimal("\0\0\0\0\0\x01\x01\0\x01\0\0\x01\0\0\x01\0\0\0\0\0", 20);
    file.reserve(file.size() + minimal.size() * pages);
    for (size_t i = 0; i < pages; ++i)
        file += minimal;
    return file;
}

void BM_MinimalPagesFromALabelFile(benchmark::State& state)
{
    const std::string file = MinimalPagesFile(kPages);
    double perPage = 0;
    double storePerPage = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        PageList pages;
        PrintSettings settings;
        bool modified = false;
        ApplyLabelFileBytes(pages, settings, modified, file, false);
        perPage = static_cast<double>(HeapInUse() - before) / static_cast<double>(pages.size());
        storePerPage
            = static_cast<double>(pages.store().MemoryBytes()) / static_cast<double>(pages.size());
        state.PauseTiming();
        pages = PageList();
        state.ResumeTiming();
    }
    state.counters["bytes_per_page"] = perPage;
    state.counters["store_bytes_per_page"] = storePerPage;
}

void BM_DefaultPagesMadeInTheEditor(benchmark::State& state)
{
    double perPage = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        PageList pages;
        std::vector<PageRecord> made;
        // Made in batches, as an import or a series does, so that the records in hand do not
        // count.
        for (size_t i = 0; i < kPages; i += 10000) {
            made.clear();
            for (size_t k = 0; k < 10000; ++k) {
                made.push_back(DefaultPage());
                made.back()[PageColumn::Content] = "W" + std::to_string(i + k);
            }
            pages.InsertRows(pages.size(), made);
        }
        made = {};
        perPage = static_cast<double>(HeapInUse() - before) / static_cast<double>(pages.size());
        state.PauseTiming();
        pages = PageList();
        state.ResumeTiming();
    }
    state.counters["bytes_per_page"] = perPage;
}

BENCHMARK(BM_MinimalPagesFromALabelFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DefaultPagesMadeInTheEditor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace lumtrax

BENCHMARK_MAIN();
