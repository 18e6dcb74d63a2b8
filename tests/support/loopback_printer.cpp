/*
 * Plays a TCP print server on the loopback address, so that a test can see how a job copes with a
 * peer that reads, stalls, closes or goes away. The constructor binds the port and, for the modes
 * that accept, starts one thread in Run, which alone accepts and reads. Stall, Resume and Vanish
 * set a flag or close the connection under mutex_, and Run notices on its next pass, within about
 * 20 ms. A write to stopFd_ ends the thread, after which nothing more is received.
 */
#include "support/loopback_printer.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumtrax::test {

namespace {

// The smallest receive buffer the system allows (about 2 kB).
constexpr int kReceiveBuffer = 1;

} // namespace

LoopbackPrinter::LoopbackPrinter(Mode mode, size_t limit)
    : mode_(mode)
    , limit_(limit)
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0)
        throw std::runtime_error("socket failed");
    // Taken over by every accepted connection.
    const int size = kReceiveBuffer;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    // The zeroed port asks the kernel for a free one; getsockname writes the chosen port back into
    // address, which the Silent branch connects to.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (mode_ == Mode::Refuse)
        return; // bound, not listening: a connect gets a reset
    if (mode_ == Mode::Silent) {
        // A queue of one, filled at once: later connects are dropped unanswered.
        ::listen(listenFd_, 0);
        fillerFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ::connect(fillerFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The connect does not block, so this waits up to 2 s for it to take the place in the
        // queue; otherwise a test's own connect could get there first.
        pollfd p { fillerFd_, POLLOUT, 0 };
        ::poll(&p, 1, 2000);
        return;
    }
    if (::listen(listenFd_, 4) != 0)
        throw std::runtime_error("listen failed");
    // Set before the thread exists, so it needs no lock.
    reading_ = mode_ != Mode::NeverRead;
    thread_ = std::thread([this] { Run(); });
}

LoopbackPrinter::~LoopbackPrinter()
{
    // The thread uses the descriptors closed below, so it has to end first. There is none to join
    // in Refuse and Silent, or after Finish.
    if (thread_.joinable()) {
        const uint64_t one = 1;
        if (::write(stopFd_, &one, sizeof one) < 0) { }
        thread_.join();
    }
    if (connFd_ >= 0)
        ::close(connFd_);
    if (fillerFd_ >= 0)
        ::close(fillerFd_);
    ::close(listenFd_);
    ::close(stopFd_);
}

std::string LoopbackPrinter::address() const
{
    return "socket://127.0.0.1:" + std::to_string(port_);
}

void LoopbackPrinter::Stall()
{
    std::lock_guard lock(mutex_);
    reading_ = false;
}

void LoopbackPrinter::Resume()
{
    std::lock_guard lock(mutex_);
    reading_ = true;
}

void LoopbackPrinter::Vanish()
{
    std::lock_guard lock(mutex_);
    CloseConnection(true);
}

bool LoopbackPrinter::Stalled()
{
    std::lock_guard lock(mutex_);
    return !reading_ && waiting_ > 0
        && std::chrono::steady_clock::now() - lastArrival_ >= std::chrono::seconds(1);
}

std::string LoopbackPrinter::Finish()
{
    std::unique_lock lock(mutex_);
    if (thread_.joinable()) {
        // Overrides reading_ in Run, so that a stalled or NeverRead connection is read out too.
        draining_ = true;
        // Until the last connection has ended and no other waits to be taken.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            pollfd p { listenFd_, POLLIN, 0 };
            // A connection still in the listen queue shows as POLLIN and keeps the loop going.
            // ended_ starts false, so when no connection was ever accepted the wait lasts until
            // the deadline.
            if ((ended_ && ::poll(&p, 1, 0) == 0) || std::chrono::steady_clock::now() > deadline)
                break;
            changed_.wait_for(lock, std::chrono::milliseconds(20));
        }
        // Run takes mutex_ on its passes, so joining with the lock held could deadlock.
        lock.unlock();
        const uint64_t one = 1;
        if (::write(stopFd_, &one, sizeof one) < 0) { }
        thread_.join();
        lock.lock();
    }
    return received_;
}

// The caller holds mutex_.
void LoopbackPrinter::CloseConnection(bool reset)
{
    if (connFd_ < 0)
        return;
    if (reset) {
        // Lingering switched on with a time of 0 makes close send a reset instead of the normal
        // end of the stream.
        const linger abort { 1, 0 };
        ::setsockopt(connFd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    ::close(connFd_);
    connFd_ = -1;
    ended_ = true;
    changed_.notify_all();
}

void LoopbackPrinter::ReadAvailable()
{
    char buffer[8192];
    for (;;) {
        size_t want = sizeof buffer;
        const bool limited = mode_ == Mode::CloseAfter || mode_ == Mode::ResetAfter;
        // Reads never pass the limit: with limit_ 10000 and full reads, 8192 bytes come first and
        // then want is 1808.
        if (limited)
            want = std::min(want, limit_ - taken_);
        // Run calls this even when its poll timed out, and the accepted socket is a blocking one;
        // without MSG_DONTWAIT recv could hang while mutex_ is held.
        const ssize_t n = want ? ::recv(connFd_, buffer, want, MSG_DONTWAIT) : 0;
        if (n > 0) {
            received_.append(buffer, static_cast<size_t>(n));
            taken_ += static_cast<size_t>(n);
            if (limited && taken_ == limit_) {
                CloseConnection(mode_ == Mode::ResetAfter);
                return;
            }
            continue;
        }
        if (n == 0) {
            // The job has closed its end (or a limit of 0 was reached at once).
            CloseConnection(mode_ == Mode::ResetAfter);
            return;
        }
        return; // nothing more for now
    }
}

void LoopbackPrinter::Run()
{
    for (;;) {
        int connFd;
        bool reading;
        {
            std::lock_guard lock(mutex_);
            connFd = connFd_;
            reading = reading_ || draining_;
        }
        // Polled without the lock, so that the test's calls need not wait for it. While a
        // connection is open the listener is not watched, and further connects stay in its queue.
        pollfd p[2] = { { connFd >= 0 ? connFd : listenFd_, POLLIN, 0 }, { stopFd_, POLLIN, 0 } };
        // poll ignores a negative descriptor, so this pass sleeps 20 ms or until the stop;
        // watched, the unread bytes would make it return at once each time.
        if (connFd >= 0 && !reading)
            p[0].fd = -1; // nothing to do but watch the bytes pile up
        if (::poll(p, 2, 20) < 0)
            continue;
        if (p[1].revents & POLLIN)
            return;

        std::lock_guard lock(mutex_);
        // Vanish may have closed the connection during the poll. p[0] speaks of the listener only
        // when the snapshot had no connection either.
        if (connFd_ < 0 && connFd < 0 && (p[0].revents & POLLIN)) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                connFd_ = fd;
                ended_ = false;
                taken_ = 0;
                ++connections_;
            }
            continue;
        }
        if (connFd_ < 0)
            continue;
        if (reading_ || draining_) {
            ReadAvailable();
            continue;
        }
        int waiting = 0;
        ::ioctl(connFd_, FIONREAD, &waiting);
        // waiting_ starts at -1, so the first look sets lastArrival_ even at 0 bytes; after that
        // only a changed count restarts the second that Stalled measures.
        if (waiting != waiting_) {
            waiting_ = waiting;
            lastArrival_ = std::chrono::steady_clock::now();
        }
    }
}

} // namespace lumtrax::test
