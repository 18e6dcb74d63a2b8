#pragma once

// A print server for the tests: a TCP listener on 127.0.0.1 that takes one connection at a
// time and treats it as the test asks: reads it, never reads it, closes or resets it after
// some bytes, refuses every connection, or leaves every connect unanswered. Its receive buffer is
// as small as the system allows, so that a job that is not read stalls after some 6 kB.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace lumtrax::test {

class LoopbackPrinter
{
public:
    enum class Mode {
        Read, // reads everything until the job closes the connection
        NeverRead, // accepts and reads nothing (until Finish)
        CloseAfter, // reads `limit` bytes, then closes the connection
        ResetAfter, // reads `limit` bytes, then resets the connection
        Refuse, // holds its port without listening: every connect is refused
        Silent, // listens with a full queue: a connect gets no answer at all
    };

    explicit LoopbackPrinter(Mode mode = Mode::Read, size_t limit = 0);
    ~LoopbackPrinter();
    LoopbackPrinter(const LoopbackPrinter&) = delete;
    LoopbackPrinter& operator=(const LoopbackPrinter&) = delete;

    int port() const { return port_; }
    // "socket://127.0.0.1:PORT"
    std::string address() const;

    // Stops reading, so that the job's writes stall once the buffers are full; Resume reads
    // again.
    void Stall();
    void Resume();
    // Resets the connection under way, as a server that goes away does.
    void Vanish();
    // Reading has stopped and no byte has come in for a second: the job's write is pending.
    bool Stalled();
    // Connections accepted so far.
    int connections() const { return connections_; }

    // Reads what is left until the job has closed its connection (at most 10 seconds), ends
    // the server and returns every byte received.
    std::string Finish();

private:
    void Run();
    void ReadAvailable();
    void CloseConnection(bool reset);

    Mode mode_;
    size_t limit_;
    int listenFd_ = -1;
    int fillerFd_ = -1; // Silent: the one connection the queue holds
    int stopFd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<int> connections_ { 0 };

    std::mutex mutex_;
    std::condition_variable changed_;
    int connFd_ = -1;
    bool reading_ = true;
    bool draining_ = false;
    bool ended_ = false; // the connection has closed
    std::string received_;
    size_t taken_ = 0; // bytes read from the connection under way
    int waiting_ = -1; // bytes unread in the connection when last looked at
    std::chrono::steady_clock::time_point lastArrival_;
};

} // namespace lumtrax::test
