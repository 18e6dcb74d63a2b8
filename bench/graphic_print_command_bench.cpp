// `lumtrax-cli print --mode graphic --output` as a user runs it, a process of its own: label
// files of 1,000, 10,000, 100,000 and 1,000,000 one-line 50 mm sleeve labels, the job's whole
// time (start-up, reading the file, drawing, writing the stream) and the process's peak
// resident memory (`peak_MB`, target under 40 MB at any page count). The same files printed in
// text mode (the printer's fonts, no drawing) show the memory of the text job alike.
// LUMTRAX_CLI names another lumtrax-cli to measure (such as an older build, for a baseline).

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "core/model/print_settings.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lumtrax {
namespace {

std::filesystem::path gDir;

void WriteLabelFile(const std::string& path, size_t count)
{
    std::vector<PageRecord> pages;
    pages.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        PageRecord page = DefaultPage(static_cast<int>(i + 1));
        page[PageColumn::Content] = ToGbk("X1-" + std::to_string(i + 1) + " 电缆");
        page[PageColumn::Length] = ToGbk("居中,50");
        pages.push_back(std::move(page));
    }
    PrintSettings settings;
    settings.printMode = PrintMode::Graphic;
    std::ofstream(path, std::ios::binary) << BuildLabelFile(pages, settings);
}

// Made by a process of its own: a command's peak resident memory (ru_maxrss) counts what its
// process held before the exec, which is a copy of this one, so this one must stay small.
std::string LabelFileOf(size_t count)
{
    const std::string path = (gDir / ("sleeves-" + std::to_string(count) + ".lab")).string();
    if (std::filesystem::exists(path))
        return path;
    const pid_t child = fork();
    if (child == 0) {
        WriteLabelFile(path, count);
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return {};
    return path;
}

// Runs the command and waits for it: its exit status and peak resident memory in megabytes.
bool Run(const std::vector<std::string>& arguments, double& peakMb)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The job's notes (a printer store filled in text mode) are not what is measured.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Program()
{
    const char* program = std::getenv("LUMTRAX_CLI");
    return program && *program ? program : LUMTRAX_CLI_PATH;
}

void PrintCommand(benchmark::State& state, const char* mode)
{
    const auto count = static_cast<size_t>(state.range(0));
    const std::string file = LabelFileOf(count);
    if (file.empty()) {
        state.SkipWithError("the label file could not be made");
        return;
    }
    const std::string output = (gDir / "stream.bin").string();
    double peakMb = 0;
    for (auto _ : state) {
        double peak = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Run(
            { Program(), "print", file, "--mode", mode, "--output", output }, peak);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!ok) {
            state.SkipWithError("lumtrax-cli print failed");
            break;
        }
        peakMb = std::max(peakMb, peak);
        // A million graphic labels make a stream of gigabytes: gone before the next run.
        std::filesystem::remove(output);
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["labels"] = static_cast<double>(count);
    state.counters["per_label"] = benchmark::Counter(static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_GraphicPrintCommand(benchmark::State& state)
{
    PrintCommand(state, "graphic");
}
void BM_TextPrintCommand(benchmark::State& state)
{
    PrintCommand(state, "text");
}

BENCHMARK(BM_GraphicPrintCommand)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// The most pages a document holds, once: about 17 seconds.
BENCHMARK(BM_GraphicPrintCommand)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_TextPrintCommand)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace lumtrax

int main(int argc, char** argv)
{
    std::string pattern
        = (std::filesystem::temp_directory_path() / "lumtrax-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    lumtrax::gDir = pattern;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(lumtrax::gDir, ec);
    return 0;
}
