#include "core/printing/port_writer.h"

#include "core/model/gbk.h"
#include "core/model/interface_text.h"
#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax {

namespace {

constexpr const char* kAlreadyOpenMessage = UserText("Core", "并口已经打开!");
constexpr const char* kNoMemoryMessage = UserText("Core", "系统申请不到内存，无法继续传输数据！");

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool SignalEventFd(int fd)
{
    const uint64_t one = 1;
    for (;;) {
        if (::write(fd, &one, sizeof one) == static_cast<ssize_t>(sizeof one))
            return true;
        if (errno != EINTR)
            return false;
    }
}

void DrainEventFd(int fd)
{
    uint64_t value = 0;
    while (::read(fd, &value, sizeof value) < 0 && errno == EINTR) { }
}

bool PathExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

struct PortWriter::Shared
{
    int portFd = -1;
    int lockFd = -1; // a network port's lock; a device is locked on its own descriptor
    int stopFd = -1; // signalled once when the writer is to end; never reset
    int queueFd = -1; // readable while blocks wait in the queue

    std::atomic<bool> stop { false }; // tested before a block is accepted and between writes

    std::mutex queueMutex;
    std::deque<std::string> queue; // each block's own copy

    // Reports go out under this lock, so that a writer that is given up can be silenced.
    std::timed_mutex reportMutex;
    PortReportCallback callback;
    std::atomic<bool> muted { false };

    std::mutex endMutex;
    std::condition_variable endChanged;
    bool ended = false;

    ~Shared()
    {
        CloseFd(portFd);
        CloseFd(lockFd);
        CloseFd(stopFd);
        CloseFd(queueFd);
    }

    void Report(PortReportKind kind, size_t bytes = 0)
    {
        std::lock_guard lock(reportMutex);
        if (!muted && callback)
            callback(PortReport { kind, bytes });
    }

    bool StopSignalled() const
    {
        pollfd p { stopFd, POLLIN, 0 };
        return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
    }

    bool TakeBlock(std::string& block)
    {
        std::lock_guard lock(queueMutex);
        if (queue.empty()) {
            DrainEventFd(queueFd);
            return false;
        }
        block = std::move(queue.front());
        queue.pop_front();
        return true;
    }

    enum class Wait { Ready, Stopped, Failed, Closed };

    // Waits until the port takes more bytes or the writer is stopped.
    Wait WaitForPort()
    {
        for (;;) {
            pollfd p[2] = { { portFd, POLLOUT, 0 }, { stopFd, POLLIN, 0 } };
            const int n = ::poll(p, 2, -1);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return Wait::Failed;
            }
            if (p[1].revents & POLLIN)
                return Wait::Stopped;
            if (p[0].revents & POLLNVAL)
                return Wait::Closed;
            if (p[0].revents)
                return Wait::Ready; // also POLLERR/POLLHUP: the write tells what happened
        }
    }

    // Writes one block. A stalled write waits in poll() together with the stop event; false
    // when the write failed or the writer was stopped while the block was on its way.
    bool WriteBlock(const char* data, size_t length)
    {
        size_t remaining = length;
        size_t done = 0;
        if (!stop) {
            do {
                Report(PortReportKind::WriteStarting, remaining);
                ssize_t n = ::write(portFd, data + done, remaining);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0 && errno == EBADF)
                    return false; // the port was closed under the writer
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                    Report(PortReportKind::Error);
                    return false;
                }
                if (n <= 0) {
                    // Pending: the driver takes nothing now.
                    for (;;) {
                        const Wait wait = WaitForPort();
                        if (wait == Wait::Stopped || wait == Wait::Closed)
                            return false;
                        if (wait == Wait::Failed) {
                            Report(PortReportKind::Error);
                            return false;
                        }
                        n = ::write(portFd, data + done, remaining);
                        if (n > 0)
                            break;
                        if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                            continue;
                        if (errno == EBADF)
                            return false;
                        Report(PortReportKind::Error);
                        return false;
                    }
                    Report(PortReportKind::WriteCompleted, done + static_cast<size_t>(n));
                }
                remaining -= static_cast<size_t>(n);
                done += static_cast<size_t>(n);
            } while (remaining != 0 && !stop);
        }
        Report(PortReportKind::WriteCompleted, length);
        return true;
    }

    void Run()
    {
        // A reader that goes away must come back as EPIPE, whatever the program does with
        // SIGPIPE: blocked here, the signal stays pending on this thread and dies with it.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

        for (;;) {
            std::string block;
            if (!TakeBlock(block)) {
                pollfd p[2] = { { stopFd, POLLIN, 0 }, { queueFd, POLLIN, 0 } };
                const int n = ::poll(p, 2, -1);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0) {
                    Report(PortReportKind::Error);
                    break;
                }
                if (p[0].revents & POLLIN)
                    break;
                continue;
            }
            if (StopSignalled())
                break; // the block just taken is dropped
            WriteBlock(block.data(), block.size());
        }
        {
            std::lock_guard lock(endMutex);
            ended = true;
        }
        endChanged.notify_all();
    }
};

std::string NormalizePortName(std::string_view name)
{
    const std::string upper = AsciiUpper(Trim(name));
    return PortNumber(upper) ? upper : std::string("LPT1");
}

int PortNumber(std::string_view portName)
{
    if (portName.size() == 4 && portName.substr(0, 3) == "LPT" && portName[3] >= '1'
        && portName[3] <= '0' + kPortCount)
        return portName[3] - '0';
    return 0;
}

std::string PortNameFromSettings(const SettingsFile& settings)
{
    return NormalizePortName(settings.ReadString("Printer", "Name", "LPT1"));
}

std::string PortDeviceKey(int portNumber)
{
    return "LPT" + std::to_string(portNumber);
}

std::string DefaultPortDevice(int portNumber, const std::string& devRoot)
{
    const std::string index = std::to_string(portNumber - 1);
    const std::string parallel = devRoot + "/lp" + index;
    if (PathExists(parallel))
        return parallel;
    return devRoot + "/usb/lp" + index;
}

std::string PortDevicePath(const SettingsFile& settings, int portNumber)
{
    if (portNumber < 1 || portNumber > kPortCount)
        portNumber = 1;
    std::string configured = settings.ReadString("Printer", PortDeviceKey(portNumber), "");
    if (!configured.empty())
        return configured;
    return DefaultPortDevice(portNumber);
}

const char* PortOpenReason(PortOpenResult result)
{
    switch (result) {
    case PortOpenResult::Opened:
        return "";
    case PortOpenResult::AlreadyOpen:
        return kAlreadyOpenMessage;
    case PortOpenResult::CannotOpenPort:
        return UserText("Core", "无法打开并口资源！");
    case PortOpenResult::CannotCreateStopEvent:
        return UserText("Core", "无法创建线程结束消息事件！");
    case PortOpenResult::CannotCreateWriter:
        return UserText("Core", "无法生成新进程，程序将终止！");
    case PortOpenResult::CannotStartWriter:
        return UserText("Core", "无法启动新进程，程序将终止！");
    }
    return "";
}

PortWriter::PortWriter(UserPrompts& prompts, PortReportCallback callback, PortTimings timings)
    : prompts_(prompts)
    , callback_(std::move(callback))
    , timings_(timings)
    , cancelOpenFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{ }

PortWriter::~PortWriter()
{
    ClosePort();
    CloseFd(cancelOpenFd_);
}

void PortWriter::CancelOpen()
{
    if (cancelOpenFd_ >= 0)
        SignalEventFd(cancelOpenFd_);
}

PortOpenResult PortWriter::OpenPort(const std::string& devicePath, int* errnoValue)
{
    if (shared_) {
        prompts_.Warning(kAlreadyOpenMessage);
        return PortOpenResult::AlreadyOpen;
    }
    detached_ = false;
    openFailure_ = {};
    auto fail = [&](int error) {
        if (errnoValue)
            *errnoValue = error;
    };

    PortEndpointOptions endpointOptions;
    endpointOptions.connectTimeoutMs = timings_.connectTimeoutMs;
    PortEndpoint endpoint
        = OpenPortEndpoint(devicePath, cancelOpenFd_, openFailure_, endpointOptions);
    if (cancelOpenFd_ >= 0)
        DrainEventFd(cancelOpenFd_); // a cancel counts for this opening only
    if (!endpoint.isOpen()) {
        fail(openFailure_.kind == PortOpenFailure::Kind::Lookup ? 0 : openFailure_.error);
        return PortOpenResult::CannotOpenPort;
    }
    int portFd = -1;
    int lockFd = -1;
    endpoint.Release(portFd, lockFd);

    int stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0) {
        fail(errno);
        CloseFd(portFd);
        CloseFd(lockFd);
        return PortOpenResult::CannotCreateStopEvent;
    }

    std::shared_ptr<Shared> shared;
    try {
        shared = std::make_shared<Shared>();
    } catch (const std::bad_alloc&) {
        fail(ENOMEM);
        CloseFd(portFd);
        CloseFd(lockFd);
        CloseFd(stopFd);
        return PortOpenResult::CannotCreateWriter;
    }
    shared->portFd = portFd;
    shared->lockFd = lockFd;
    shared->stopFd = stopFd;
    shared->queueFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (shared->queueFd < 0) {
        fail(errno);
        return PortOpenResult::CannotCreateWriter; // the shared state closes what it holds
    }
    shared->callback = callback_;

    try {
        thread_ = std::thread([shared] { shared->Run(); });
    } catch (const std::system_error& error) {
        fail(error.code().value());
        return PortOpenResult::CannotStartWriter;
    }
    shared_ = std::move(shared);
    ready_ = true;
    return PortOpenResult::Opened;
}

void PortWriter::ClosePort()
{
    ready_ = false;
    if (!shared_)
        return;
    StopWriter();
    shared_.reset(); // closes the port unless a writer that was given up still holds it
}

void PortWriter::StopWriter()
{
    Shared& shared = *shared_;
    shared.stop = true;
    // A write under way gets the grace time to finish before the stop event cuts it off.
    std::this_thread::sleep_for(std::chrono::milliseconds(timings_.stopGraceMs));
    SignalEventFd(shared.stopFd);

    bool ended;
    {
        std::unique_lock lock(shared.endMutex);
        ended = shared.endChanged.wait_for(
            lock, std::chrono::milliseconds(timings_.stopTimeoutMs), [&] { return shared.ended; });
    }
    if (ended) {
        thread_.join();
        return;
    }

    // A thread cannot be ended safely from outside: the writer is given up instead. It
    // reports nothing more, and the port is closed under it by pointing its descriptor at
    // /dev/null, so the device is released while the number cannot be reused by another
    // file. The writer's own reference goes when its thread ends.
    shared.muted = true;
    if (shared.reportMutex.try_lock_for(std::chrono::seconds(1))) {
        shared.callback = nullptr;
        shared.reportMutex.unlock();
    }
    const int nullFd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nullFd >= 0) {
        ::dup2(nullFd, shared.portFd);
        ::close(nullFd);
    }
    CloseFd(shared.lockFd); // the writer never touches it
    thread_.detach();
    detached_ = true;
}

bool PortWriter::PostBlock(const char* data, size_t length)
{
    if (!shared_ || shared_->stop)
        return false;
    {
        std::lock_guard lock(shared_->endMutex);
        if (shared_->ended)
            return false; // the writer has ended by itself
    }
    std::string copy;
    try {
        copy.assign(data, length);
    } catch (const std::bad_alloc&) {
        prompts_.Warning(kNoMemoryMessage);
        return false;
    }
    std::lock_guard lock(shared_->queueMutex);
    try {
        shared_->queue.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        prompts_.Warning(kNoMemoryMessage);
        return false;
    }
    if (!SignalEventFd(shared_->queueFd)) {
        shared_->queue.pop_back();
        return false;
    }
    return true;
}

} // namespace lumtrax
