// `lumtrax-cli print --mode graphic --output` as a user runs it, a process of its own: label
// files of 1,000, 10,000, 100,000 and 1,000,000 one-line 50 mm sleeve labels, the job's whole
// time (start-up, reading the file, drawing, writing the stream) and the process's peak
// resident memory (`peak_MB`, target under 40 MB at any page count).

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "core/model/print_settings.h"

#include <benchmark/benchmark.h>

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

std::string LabelFileOf(size_t count)
{
    const std::string path = (gDir / ("sleeves-" + std::to_string(count) + ".lab")).string();
    if (std::filesystem::exists(path))
        return path;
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

void BM_GraphicPrintCommand(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    const std::string file = LabelFileOf(count);
    const std::string output = (gDir / "stream.bin").string();
    double peakMb = 0;
    for (auto _ : state) {
        double peak = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Run(
            { LUMTRAX_CLI_PATH, "print", file, "--mode", "graphic", "--output", output }, peak);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!ok) {
            state.SkipWithError("lumtrax-cli print failed");
            break;
        }
        peakMb = std::max(peakMb, peak);
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["labels"] = static_cast<double>(count);
    state.counters["per_label"] = benchmark::Counter(static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
