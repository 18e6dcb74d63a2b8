#pragma once

// A "printer" for the tests of port jobs: a FIFO that a thread reads, which can stop reading
// to make the port stall.

#include "support/port_lock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax::test {

class FifoPrinter
{
public:
    explicit FifoPrinter(std::string path)
        : path_(std::move(path))
    {
        if (::mkfifo(path_.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
        // Read and write: the FIFO always has a reader for the port to open, and never reads
        // as ended while the port is closed.
        fd_ = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            throw std::runtime_error("cannot open the FIFO");
        thread_ = std::thread([this] { Run(); });
    }

    ~FifoPrinter()
    {
        Finish();
        if (fd_ >= 0)
            ::close(fd_);
    }

    const std::string& path() const { return path_; }

    // Stops reading and fills the FIFO, so that the next write to it stalls.
    void Stall()
    {
        std::lock_guard lock(mutex_);
        reading_ = false;
        ::fcntl(fd_, F_SETPIPE_SZ, 4096);
        const std::string filler(1024, '\0');
        for (size_t chunk : { size_t(1024), size_t(1) })
            for (;;) {
                const ssize_t n = ::write(fd_, filler.data(), chunk);
                if (n <= 0)
                    break;
                fillerLeft_ += static_cast<size_t>(n);
            }
    }

    // Reads again; the filler is thrown away.
    void Resume()
    {
        std::lock_guard lock(mutex_);
        reading_ = true;
    }

    // The printer goes away (unplugged): the reader ends and closes the FIFO, keeping what it
    // had read.
    void Vanish()
    {
        Finish();
        std::lock_guard lock(mutex_);
        ::close(fd_);
        fd_ = -1;
    }

    // Ends the reader and returns every byte the port wrote.
    std::string Finish()
    {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
            ReadAvailable(true);
        }
        std::lock_guard lock(mutex_);
        return received_;
    }

    // True when no one holds the FIFO's lock, i.e. the port has been closed.
    bool PortReleased() const { return PortLockFree(path_); }

private:
    void Run()
    {
        while (!stop_) {
            if (!reading_) {
                ::usleep(10000);
                continue;
            }
            pollfd p { fd_, POLLIN, 0 };
            if (::poll(&p, 1, 20) > 0)
                ReadAvailable(false);
        }
    }

    void ReadAvailable(bool finishing)
    {
        std::lock_guard lock(mutex_);
        if ((!reading_ && !finishing) || fd_ < 0)
            return;
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            // The filler of a stall comes first; it is no part of what the port wrote.
            const size_t offset = std::min(static_cast<size_t>(n), fillerLeft_);
            fillerLeft_ -= offset;
            received_.append(buffer + offset, static_cast<size_t>(n) - offset);
        }
    }

    std::string path_;
    int fd_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_ { false };
    std::atomic<bool> reading_ { true };
    std::mutex mutex_;
    std::string received_;
    size_t fillerLeft_ = 0;
};

} // namespace lumtrax::test
