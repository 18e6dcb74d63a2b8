// Importing a 100,000-line text file into an empty list (target: under 100 ms), and the line
// cutting alone.

#include "core/document/text_import.h"
#include "core/model/gbk.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace lumtrax {
namespace {

// Times the import of a generated text file from disk and the cutting of the same text in memory.
// Text builds the input for both: 100,000 lines such as W100000-电缆标签, a tab, X and CR LF, with the
// Chinese words in GBK. The import benchmark writes its file before the timed loop and removes it
// afterwards.
std::string Text()
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "W" + std::to_string(100000 + i) + "-" + ToGbk("电缆标签") + "\tX" + "\r\n";
    return text;
}

void BM_ImportTextFile(benchmark::State& bench)
{
    const char* dir = std::getenv("LUMTRAX_BENCH_DIR");
    // An unset or empty variable falls back to the system's temporary directory. The process id in
    // the file name keeps two simultaneous runs apart.
    const std::filesystem::path folder
        = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    const std::string path
        = (folder / ("lumtrax-bench-" + std::to_string(::getpid()) + "-import.txt")).string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first import reads it.
    std::ofstream(path, std::ios::binary) << Text();
    SilentPrompts prompts;
    for (auto _ : bench) {
        EditorState state;
        benchmark::DoNotOptimize(ImportFile(state, path, prompts));
        bench.PauseTiming();
        state = EditorState();
        bench.ResumeTiming();
    }
    std::filesystem::remove(path);
}

void BM_SplitImportLines(benchmark::State& bench)
{
    const std::string text = Text();
    for (auto _ : bench)
        benchmark::DoNotOptimize(SplitImportLines(text));
    bench.SetBytesProcessed(bench.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_ImportTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitImportLines)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumtrax

BENCHMARK_MAIN();
