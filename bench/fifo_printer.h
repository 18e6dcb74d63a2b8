/*
 * Gives a benchmark a printer path backed by a named pipe in a temporary folder. The constructor
 * opens the read end, Start drains it on a thread once a writer has opened the path, and the
 * destructor joins that thread.
 */
#pragma once

// A printer for the benchmarks of port jobs: a FIFO whose reader takes everything at once.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax {

class FifoPrinter
{
public:
    FifoPrinter()
    {
        std::string pattern
            = (std::filesystem::temp_directory_path() / "lumtrax-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        path_ = dir_ + "/printer";
        mkfifo(path_.c_str(), 0600);
        // O_NONBLOCK lets this open return before any writer exists.
        fd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    void Start()
    {
        // Blocking again, so that read waits for data instead of failing when the pipe is empty.
        fcntl(fd_, F_SETFL, 0);
        reader_ = std::thread([this] {
            char buffer[65536];
            while (read(fd_, buffer, sizeof buffer) > 0) { }
        });
    }
    ~FifoPrinter()
    {
        // The reader stops at end of file, so the writer must have closed before this.
        if (reader_.joinable())
            reader_.join();
        close(fd_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string dir_;
    std::string path_;
    int fd_ = -1;
    std::thread reader_;
};

} // namespace lumtrax
