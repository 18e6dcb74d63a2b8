// Saving and opening a 100,000-page label file (about 60 content bytes a page), each beside a
// plain write/read loop over the same bytes, and the two reads in turns in one run. Saving
// flushes the file to the disk before it replaces the old one, so the plain write is measured
// both without and with that flush.
// LUMTRAX_BENCH_DIR names the folder to write in (default: the system's temporary folder).

#include "core/document/label_file.h"
#include "core/model/gbk.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace lumtrax {
namespace {

constexpr int kPages = 100000;

// The process id in the name keeps two runs at the same time from writing to one file, as in
// "lumtrax-bench-4711-write.lab". An empty LUMTRAX_BENCH_DIR counts as not set.
std::string BenchFile(const char* name)
{
    const char* dir = std::getenv("LUMTRAX_BENCH_DIR");
    const std::filesystem::path folder
        = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    return (folder / (std::string("lumtrax-bench-") + std::to_string(::getpid()) + "-" + name))
        .string();
}

// Built on the first call and then shared by the benchmarks here; being const, the list cannot be
// changed by one benchmark for the next.
const PageList& Pages()
{
    static const PageList pages = [] {
        PageList list;
        list.SetUpColumns();
        std::vector<PageRecord> rows;
        for (int i = 0; i < kPages; ++i) {
            PageRecord page = DefaultPage(i + 1);
            // 60 bytes: a cable name, a wide-character note and a counter.
            std::string content = "W" + std::to_string(100000 + i) + "-X" + ToGbk("端子排标签")
                + "\\n" + ToGbk("电缆") + "\\A0001";
            // The parts come to 31 bytes, as GBK takes two for a Chinese character: 7 for
            // "W100000", 2 for "-X", 10 and 4 for the Chinese words, 2 for the backslash and n, 6
            // for the counter. So 29 'z' follow. Counting from 100000 keeps the number at six
            // digits on every page.
            content.resize(60, 'z');
            page[PageColumn::Content] = content;
            // Rows 1, 5, 9 and so on, 25,000 in all, carry a length of their own, so the file is
            // not made of uniform pages.
            if (i % 4 == 1)
                page[PageColumn::Length] = ToGbk("左齐,30,5");
            rows.push_back(std::move(page));
        }
        list.InsertRows(0, std::move(rows));
        return list;
    }();
    return pages;
}

// The baseline for saving: one open, as few writes as the system allows, and the flush only on
// request.
void PlainWrite(const std::string& path, const std::string& bytes, bool flush)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t done = 0;
    // write may take fewer bytes than it was given, so the loop goes on from the first byte not
    // yet written.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (flush)
        ::fsync(fd);
    ::close(fd);
}

// The baseline for opening: reads blocks of up to 64 KiB until read returns 0 at the end of the
// file, and gathers them in one string.
std::string PlainRead(const std::string& path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY);
    char buffer[1 << 16];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
}

// Times only the turning of pages into file bytes in memory, which helps to tell that cost from
// the cost of the disk in the write benchmark.
void BM_BuildLabelFile(benchmark::State& state)
{
    const PrintSettings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildLabelFile(Pages(), settings));
}

// The path stays the same, so every save after the first one finds the file of the save before it.
void BM_WriteLabelFile(benchmark::State& state)
{
    const std::string path = BenchFile("write.lab");
    const PrintSettings settings;
    SilentPrompts prompts;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteLabelFile(path, Pages(), settings, prompts));
    // The size has to be taken before the file is removed. Multiplied by the iterations it gives
    // the throughput, comparable with the plain loop.
    state.SetBytesProcessed(
        state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

void BM_PlainWrite(benchmark::State& state)
{
    const std::string path = BenchFile("plain.lab");
    // Built ahead of the loop, so that only the writing is timed.
    const std::string bytes = BuildLabelFile(Pages(), PrintSettings());
    for (auto _ : state)
        PlainWrite(path, bytes, state.range(0) != 0);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    std::filesystem::remove(path);
}

void BM_ReadLabelFile(benchmark::State& state)
{
    const std::string path = BenchFile("read.lab");
    // The file was written just before, so the reads normally come from the system's page cache
    // and not from the disk; the plain read is prepared in the same way.
    PlainWrite(path, BuildLabelFile(Pages(), PrintSettings()), false);
    SilentPrompts prompts;
    for (auto _ : state) {
        PageList pages;
        PrintSettings settings;
        bool modified = false;
        benchmark::DoNotOptimize(ReadLabelFile(pages, settings, modified, path, false, prompts));
        state.PauseTiming(); // freeing 100,000 rows is not part of opening
        pages = PageList();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(
        state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

// The same without the file: building the rows from bytes in memory.
void BM_ReadLabelFileBytes(benchmark::State& state)
{
    const std::string bytes = BuildLabelFile(Pages(), PrintSettings());
    SilentPrompts prompts;
    for (auto _ : state) {
        PageList pages;
        PrintSettings settings;
        bool modified = false;
        benchmark::DoNotOptimize(
            ReadLabelFileBytes(pages, settings, modified, bytes, false, prompts));
        state.PauseTiming();
        // Emptied while the clock stands still; left to its destructor, the list would be freed
        // after ResumeTiming and counted.
        pages = PageList();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_PlainRead(benchmark::State& state)
{
    const std::string path = BenchFile("plainread.lab");
    PlainWrite(path, BuildLabelFile(Pages(), PrintSettings()), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRead(path));
    state.SetBytesProcessed(
        state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

// Opening the file and reading its bytes plainly, in turns within one run: "ratio" is the time
// of the first over that of the second (target: at most 3).
void BM_ReadBesideAPlainRead(benchmark::State& state)
{
    const std::string path = BenchFile("paired.lab");
    PlainWrite(path, BuildLabelFile(Pages(), PrintSettings()), false);
    SilentPrompts prompts;
    std::chrono::duration<double> reading {};
    std::chrono::duration<double> plain {};
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainRead(path));
        plain += std::chrono::steady_clock::now() - begin;
        PageList pages;
        PrintSettings settings;
        bool modified = false;
        begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadLabelFile(pages, settings, modified, path, false, prompts));
        reading += std::chrono::steady_clock::now() - begin;
        state.PauseTiming();
        pages = PageList();
        state.ResumeTiming();
    }
    state.counters["read_ms"] = reading.count() * 1000 / static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain.count() * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = reading.count() / plain.count();
    std::filesystem::remove(path);
}

BENCHMARK(BM_BuildLabelFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLabelFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->ArgName("flush")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLabelFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLabelFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBesideAPlainRead)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumtrax

BENCHMARK_MAIN();
