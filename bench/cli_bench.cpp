// lumtrax-cli on 100,000 text pages, timed as a user runs it (the whole process, start-up
// included): `print --mode text --output FILE` (target under 0.3 s) and `show` (target under
// 0.4 s), beside `--version`, the start-up alone. LUMTRAX_BENCH_DIR names the folder to work
// in (default: the system's temporary folder); LUMTRAX_CLI another lumtrax-cli to time (one
// built from an older commit, say).

#include "core/document/label_file.h"
#include "core/model/gbk.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lumtrax {
namespace {

constexpr int kPages = 100000;

std::filesystem::path Folder()
{
    const char* dir = std::getenv("LUMTRAX_BENCH_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
}

std::string BenchFile(const char* name)
{
    return (Folder() / (std::string("lumtrax-bench-") + std::to_string(::getpid()) + "-" + name))
        .string();
}

// 100,000 pages as the text job bench has them: one line or two, a counter on every third,
// a fixed length on every fifth.
std::string madeFile;

const std::string& LabelFile()
{
    static const std::string& path = madeFile = [] {
        std::vector<PageRecord> pages;
        pages.reserve(kPages);
        for (int i = 0; i < kPages; ++i) {
            PageRecord page = DefaultPage(i + 1);
            page[PageColumn::Content] = i % 3 == 0 ? "W" + std::to_string(i) + "\\nX-\\A10109"
                                                   : "CABLE " + std::to_string(i);
            page[PageColumn::Lines] = i % 3 == 0 ? "2" : "1";
            if (i % 5 == 0)
                page[PageColumn::Length] = ToGbk("左齐,30,5");
            pages.push_back(std::move(page));
        }
        PrintSettings settings;
        settings.printMode = PrintMode::Text;
        const std::string file = BenchFile("cli.lab");
        std::ofstream(file, std::ios::binary) << BuildLabelFile(pages, settings);
        return file;
    }();
    return path;
}

// Runs lumtrax-cli with `arguments`, its standard output to /dev/null; the seconds it took.
double Run(const std::vector<std::string>& arguments)
{
    const char* program = std::getenv("LUMTRAX_CLI");
    std::vector<std::string> words { program && *program ? program : LUMTRAX_CLI_PATH };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The job's questions (answered yes) and its messages too.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

void Report(benchmark::State& state, const std::vector<std::string>& arguments)
{
    for (auto _ : state) {
        const double seconds = Run(arguments);
        if (seconds < 0) {
            state.SkipWithError("lumtrax-cli failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_CliStartUp(benchmark::State& state)
{
    Report(state, { "--version" });
}

void BM_CliPrintTextOutput100000Pages(benchmark::State& state)
{
    const std::string out = BenchFile("cli.out");
    Report(state, { "print", LabelFile(), "--mode", "text", "--output", out });
    std::filesystem::remove(out);
}

void BM_CliShow100000Pages(benchmark::State& state)
{
    Report(state, { "show", LabelFile() });
}

BENCHMARK(BM_CliStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CliPrintTextOutput100000Pages)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_CliShow100000Pages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace lumtrax

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!lumtrax::madeFile.empty())
        std::filesystem::remove(lumtrax::madeFile);
    return 0;
}
