// The editor's start-up reads about thirty settings. With a settings file that has grown to
// 100 MB (a long comment or a runaway script), each of them used to read and split the whole
// file again; this measures the thirty reads on such a file, and one read of a small file.
// LUMTRAX_BENCH_DIR names the folder to write in (default: the system's temporary folder).

#include "core/model/settings_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax {
namespace {

std::string BenchFile(const char* name)
{
    const char* dir = std::getenv("LUMTRAX_BENCH_DIR");
    const std::filesystem::path folder
        = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    return (folder / (std::string("lumtrax-bench-") + std::to_string(::getpid()) + "-" + name))
        .string();
}

// A settings file of `fillerBytes` of comment lines, then the sections the editor reads. Its
// time is set an hour back, as a file written long before the program starts would be.
std::string SettingsOf(const char* name, size_t fillerBytes)
{
    const std::string path = BenchFile(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string comment = "; " + std::string(76, 'x') + "\r\n";
    for (size_t written = 0; written < fillerBytes; written += comment.size())
        out << comment;
    out << "[Preview]\r\nSound=1\r\nDispPreview=1\r\nPreLength=10\r\nPostLength=10\r\n"
           "[Printer]\r\nName=LPT1\r\nSleepTime=200\r\nClearPrinter=1\r\n"
           "[Recent File List]\r\nFile1=/a.lab\r\nFile2=/b.lab\r\n";
    out.close();
    const timespec times[2] = { { ::time(nullptr) - 3600, 0 }, { ::time(nullptr) - 3600, 0 } };
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    return path;
}

void ReadStartUpKeys(const SettingsFile& settings)
{
    int sum = 0;
    for (int round = 0; round < 3; ++round) {
        sum += settings.ReadInt("Preview", "Sound", 1);
        sum += settings.ReadInt("Preview", "DispPreview", 1);
        sum += settings.ReadInt("Preview", "PreLength", 0);
        sum += settings.ReadInt("Preview", "PostLength", 0);
        sum += settings.ReadInt("Printer", "SleepTime", 200);
        sum += settings.ReadInt("Printer", "ClearPrinter", 0);
        sum += static_cast<int>(settings.ReadString("Printer", "Name", "LPT1").size());
        sum += static_cast<int>(settings.ReadString("Recent File List", "File1").size());
        sum += static_cast<int>(settings.ReadString("Recent File List", "File2").size());
        sum += static_cast<int>(settings.ReadString("Recent File List", "File3").size());
    }
    benchmark::DoNotOptimize(sum);
}

void BM_StartUpReadsOfA100MbSettingsFile(benchmark::State& state)
{
    const std::string path = SettingsOf("large.ini", 100u << 20);
    for (auto _ : state) {
        const SettingsFile settings(path); // a fresh start: nothing known yet
        ReadStartUpKeys(settings);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_StartUpReadsOfA100MbSettingsFile)->Unit(benchmark::kMillisecond);

void BM_StartUpReadsOfASmallSettingsFile(benchmark::State& state)
{
    const std::string path = SettingsOf("small.ini", 0);
    for (auto _ : state) {
        const SettingsFile settings(path);
        ReadStartUpKeys(settings);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_StartUpReadsOfASmallSettingsFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lumtrax

BENCHMARK_MAIN();
