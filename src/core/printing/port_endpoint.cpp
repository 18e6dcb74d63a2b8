#include "core/printing/port_endpoint.h"

#include "core/model/gbk.h"
#include "core/model/interface_text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax {

namespace {

constexpr std::string_view kScheme = "socket://";

// Keep-alive probes find a server that has gone while the job waits (at a question, or
// between blocks): ten idle seconds, then three probes five seconds apart.
constexpr int kKeepAliveIdleSeconds = 10;
constexpr int kKeepAliveIntervalSeconds = 5;
constexpr int kKeepAliveProbes = 3;
// A small send buffer keeps the bytes in flight close to what a printer's own port holds, so
// that a printer that stops taking data soon shows as a stalled write (the yellow and red
// lights) instead of filling a buffer of megabytes first. A job sends a few kilobytes a
// second at most; even a slow link carries that through so small a buffer.
constexpr int kSendBufferBytes = 4096;

using Clock = std::chrono::steady_clock;

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

std::string SystemReason(int error)
{
    return std::system_category().message(error);
}

bool HostCharacter(char c, bool bracketed)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    if (bracketed)
        return c == ':' || c == '.' || c == '%' || c == '-' || c == '_';
    return c == '-' || c == '.' || c == '_';
}

std::optional<int> PortNumberText(std::string_view text)
{
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

// Milliseconds left until `deadline`, at least 0.
int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

enum class WaitResult { Ready, Cancelled, TimedOut, Failed };

// Waits until `fd` shows `events`, the cancel descriptor becomes readable, or the time is up.
WaitResult WaitFor(int fd, short events, int cancelFd, Clock::time_point deadline)
{
    for (;;) {
        pollfd p[2] = { { fd, events, 0 }, { cancelFd, POLLIN, 0 } };
        const int n = ::poll(p, cancelFd >= 0 ? 2 : 1, MillisecondsLeft(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return WaitResult::Failed;
        if (cancelFd >= 0 && (p[1].revents & POLLIN))
            return WaitResult::Cancelled;
        if (n == 0)
            return WaitResult::TimedOut;
        if (p[0].revents)
            return WaitResult::Ready;
    }
}

// A name lookup cannot be interrupted, so it runs on a thread of its own that is left to
// finish alone when the job is cancelled or the time is up; what it finds is freed by
// whoever lets go of it last.
struct Lookup
{
    std::mutex mutex;
    addrinfo* result = nullptr;
    int code = 0;
    int systemError = 0;
    int doneFd = -1;

    ~Lookup()
    {
        if (result)
            ::freeaddrinfo(result);
        CloseFd(doneFd);
    }
};

struct Resolved
{
    addrinfo* list = nullptr;
    ~Resolved()
    {
        if (list)
            ::freeaddrinfo(list);
    }
};

addrinfo LookupHints(int flags)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | flags;
    return hints;
}

bool Resolve(const NetworkPortAddress& address, int cancelFd, Clock::time_point deadline,
    Resolved& resolved, PortOpenFailure& failure)
{
    const std::string port = std::to_string(address.port);
    // An address needs no lookup and no thread.
    const addrinfo numeric = LookupHints(AI_NUMERICHOST);
    if (::getaddrinfo(address.host.c_str(), port.c_str(), &numeric, &resolved.list) == 0)
        return true;
    resolved.list = nullptr;

    auto lookup = std::make_shared<Lookup>();
    lookup->doneFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    auto run = [lookup, host = address.host, port] {
        const addrinfo hints = LookupHints(0);
        addrinfo* list = nullptr;
        const int code = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
        const int systemError = errno;
        std::lock_guard lock(lookup->mutex);
        lookup->result = list;
        lookup->code = code;
        lookup->systemError = systemError;
        const uint64_t one = 1;
        if (lookup->doneFd >= 0 && ::write(lookup->doneFd, &one, sizeof one) < 0) { }
    };
    bool threaded = lookup->doneFd >= 0;
    if (threaded) {
        try {
            std::thread(run).detach();
        } catch (const std::system_error&) {
            threaded = false;
        }
    }
    if (!threaded) {
        run(); // no thread to spare: the lookup holds up the caller instead
    } else {
        switch (WaitFor(lookup->doneFd, POLLIN, cancelFd, deadline)) {
        case WaitResult::Ready:
            break;
        case WaitResult::Cancelled:
            failure.kind = PortOpenFailure::Kind::Cancelled;
            return false;
        case WaitResult::TimedOut:
            failure.kind = PortOpenFailure::Kind::TimedOut;
            return false;
        case WaitResult::Failed:
            failure.kind = PortOpenFailure::Kind::Lookup;
            failure.error = EAI_SYSTEM;
            failure.systemError = errno;
            return false;
        }
    }
    std::lock_guard lock(lookup->mutex);
    if (lookup->code != 0) {
        failure.kind = PortOpenFailure::Kind::Lookup;
        failure.error = lookup->code;
        failure.systemError = lookup->systemError;
        return false;
    }
    resolved.list = lookup->result;
    lookup->result = nullptr;
    return true;
}

void SetOption(int fd, int level, int name, int value)
{
    // A refused option leaves the kernel's default; the connection works either way.
    (void)::setsockopt(fd, level, name, &value, sizeof value);
}

void ConfigureSocket(int fd)
{
    SetOption(fd, SOL_SOCKET, SO_SNDBUF, kSendBufferBytes);
    // Each block leaves when it is written, so the printer's pauses between blocks stay
    // pauses on the wire.
    SetOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    SetOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
    SetOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, kKeepAliveIdleSeconds);
    SetOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
    SetOption(fd, IPPROTO_TCP, TCP_KEEPCNT, kKeepAliveProbes);
}

// Tries the addresses in the order the lookup gave them; each gets an equal share of the
// time that is left, so an address that never answers does not use up the others' time.
int Connect(const addrinfo* list, int cancelFd, Clock::time_point deadline, int limitMs,
    PortOpenFailure& failure)
{
    int count = 0;
    for (const addrinfo* a = list; a; a = a->ai_next)
        ++count;
    failure.kind = PortOpenFailure::Kind::Connect;
    failure.error = EHOSTUNREACH;
    for (const addrinfo* a = list; a; a = a->ai_next, --count) {
        int fd
            = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            failure.error = errno;
            continue;
        }
        ConfigureSocket(fd);
        int error = 0;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS || error == EINTR) {
                const auto share = Clock::now()
                    + std::chrono::milliseconds(MillisecondsLeft(deadline) / std::max(count, 1));
                switch (WaitFor(fd, POLLOUT, cancelFd, std::min(share, deadline))) {
                case WaitResult::Ready: {
                    socklen_t length = sizeof error;
                    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                        error = errno;
                    break;
                }
                case WaitResult::Cancelled:
                    CloseFd(fd);
                    failure.kind = PortOpenFailure::Kind::Cancelled;
                    failure.error = 0;
                    return -1;
                case WaitResult::TimedOut:
                    error = ETIMEDOUT;
                    break;
                case WaitResult::Failed:
                    error = errno;
                    break;
                }
            }
        }
        if (error == 0) {
            failure = {};
            return fd;
        }
        CloseFd(fd);
        failure.kind = PortOpenFailure::Kind::Connect;
        failure.error = error;
        if (error == ETIMEDOUT && (count == 1 || MillisecondsLeft(deadline) == 0)) {
            // The last address got no answer in time (or no time is left for the next).
            failure.kind = PortOpenFailure::Kind::TimedOut;
            failure.error = limitMs;
            return -1;
        }
    }
    return -1;
}

// The folder exists, is ours and no one else may write in it: a lock file there cannot be
// swapped for a link by another user.
bool PrivateDirectory(const std::string& path, int& error)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errno;
        return false;
    }
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        error = errno;
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = ENOTDIR;
        return false;
    }
    if (info.st_uid != ::geteuid() || (info.st_mode & 022)) {
        error = EPERM;
        return false;
    }
    return true;
}

int TakeNetworkLock(
    const NetworkPortAddress& address, const PortEndpointOptions& options, PortOpenFailure& failure)
{
    const std::string directory
        = options.lockDirectory.empty() ? NetworkPortLockDirectory() : options.lockDirectory;
    const std::string path = NetworkPortLockPath(directory, address);
    int error = 0;
    if (!PrivateDirectory(directory, error)) {
        failure = { PortOpenFailure::Kind::LockFile, error, 0, directory };
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        failure = { PortOpenFailure::Kind::LockFile, errno, 0, path };
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            failure = { PortOpenFailure::Kind::Busy, error, 0, NetworkPortName(address) };
        else
            failure = { PortOpenFailure::Kind::LockFile, error, 0, path };
        return -1;
    }
    return fd;
}

PortEndpoint OpenNetwork(const std::string& device, int cancelFd, PortOpenFailure& failure,
    const PortEndpointOptions& options)
{
    const auto address = ParseNetworkPort(device);
    if (!address) {
        failure = { PortOpenFailure::Kind::BadAddress, 0, 0, device };
        return {};
    }
    if (cancelFd >= 0) {
        pollfd p { cancelFd, POLLIN, 0 };
        if (::poll(&p, 1, 0) > 0) {
            failure = { PortOpenFailure::Kind::Cancelled, 0, 0, NetworkPortName(*address) };
            return {};
        }
    }
    // The lock comes first: a second job is refused at once, without touching the server.
    int lockFd = TakeNetworkLock(*address, options, failure);
    if (lockFd < 0)
        return {};
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.connectTimeoutMs);
    Resolved resolved;
    int fd = -1;
    if (Resolve(*address, cancelFd, deadline, resolved, failure))
        fd = Connect(resolved.list, cancelFd, deadline, options.connectTimeoutMs, failure);
    else if (failure.kind == PortOpenFailure::Kind::TimedOut)
        failure.error = options.connectTimeoutMs;
    if (fd < 0) {
        failure.where = NetworkPortName(*address);
        CloseFd(lockFd);
        return {};
    }
    return PortEndpoint(fd, lockFd, true);
}

PortEndpoint OpenDevice(const std::string& device, PortOpenFailure& failure)
{
    // Write only and never created; the lock keeps a second job from interleaving.
    int fd = ::open(device.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failure = { PortOpenFailure::Kind::Device, errno, 0, device };
        return {};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        CloseFd(fd);
        failure
            = { error == EWOULDBLOCK ? PortOpenFailure::Kind::Busy : PortOpenFailure::Kind::Device,
                  error, 0, device };
        return {};
    }
    // A regular file standing in for the printer holds this job alone: the tail of an earlier,
    // longer job would stay behind it. Only once locked, so that a job that is refused leaves
    // the file of the one that runs. Devices and FIFOs are written as they are.
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        CloseFd(fd);
        failure = { PortOpenFailure::Kind::Device, error, 0, device };
        return {};
    }
    return PortEndpoint(fd, -1, false);
}

} // namespace

bool IsNetworkPort(std::string_view device)
{
    return device.size() >= kScheme.size()
        && AsciiLower(device.substr(0, kScheme.size())) == kScheme;
}

std::optional<NetworkPortAddress> ParseNetworkPort(std::string_view device)
{
    if (!IsNetworkPort(device))
        return std::nullopt;
    std::string_view rest = device.substr(kScheme.size());
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    NetworkPortAddress address;
    std::string_view host;
    std::string_view after;
    bool bracketed = false;
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        host = rest.substr(1, close - 1);
        after = rest.substr(close + 1);
        bracketed = true;
        if (host.find(':') == std::string_view::npos)
            return std::nullopt;
    } else {
        const size_t colon = rest.find(':');
        // A second colon is an IPv6 address without the brackets that tell it from a port.
        if (colon != std::string_view::npos && rest.find(':', colon + 1) != std::string_view::npos)
            return std::nullopt;
        host = rest.substr(0, colon);
        after = colon == std::string_view::npos ? std::string_view() : rest.substr(colon);
    }
    if (host.empty() || !std::all_of(host.begin(), host.end(), [&](char c) {
            return HostCharacter(c, bracketed);
        }))
        return std::nullopt;
    if (!after.empty()) {
        if (after.front() != ':')
            return std::nullopt;
        const auto port = PortNumberText(after.substr(1));
        if (!port)
            return std::nullopt;
        address.port = *port;
    }
    address.host = std::string(host);
    return address;
}

std::string NetworkPortName(const NetworkPortAddress& address)
{
    const bool ipv6 = address.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

std::string NetworkPortLockDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        return std::string(runtime) + "/lumtrax";
    const char* temp = std::getenv("TMPDIR");
    const std::string base = temp && *temp == '/' ? temp : "/tmp";
    return base + "/lumtrax-" + std::to_string(::geteuid());
}

std::string NetworkPortLockPath(const std::string& directory, const NetworkPortAddress& address)
{
    // Host names do not care about case; anything but a plain name character is written as
    // %XX, so that no host text can reach outside the folder.
    std::string name;
    for (char c : AsciiLower(address.host)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_') {
            name.push_back(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            name += escaped;
        }
    }
    return directory + "/" + name + "-" + std::to_string(address.port) + ".lock";
}

std::string DescribePortOpenFailure(const PortOpenFailure& failure)
{
    using Kind = PortOpenFailure::Kind;
    switch (failure.kind) {
    case Kind::None:
        return {};
    case Kind::Device:
        if (failure.error == EACCES || failure.error == EPERM || failure.error == EROFS)
            return LocalizedFormat(UserText("Core",
                                       "%1：没有写入该设备的权限（%2）。请把用户加入 lp 组"
                                       "（sudo usermod -aG lp 用户名，重新登录后生效），"
                                       "或用 udev 规则给该设备写权限。"),
                { failure.where, SystemReason(failure.error) });
        if (failure.error == ENOENT)
            return LocalizedFormat(
                UserText("Core", "%1：设备不存在（%2）。请查看打印机是否已连接并开机。"),
                { failure.where, SystemReason(failure.error) });
        return LocalizedFormat(
            UserText("Core", "%1：%2"), { failure.where, SystemReason(failure.error) });
    case Kind::Busy:
        return LocalizedFormat(
            UserText("Core", "%1：端口正被另一个打印作业使用。"), { failure.where });
    case Kind::BadAddress:
        return LocalizedFormat(UserText("Core",
                                   "%1：不是有效的网络端口地址，应为 socket://主机[:端口]"
                                   "（IPv6 地址写在方括号中）。"),
            { failure.where });
    case Kind::Lookup: {
        const std::string reason = failure.error == EAI_SYSTEM
            ? SystemReason(failure.systemError)
            : std::string(::gai_strerror(failure.error));
        return LocalizedFormat(
            UserText("Core", "%1：找不到该主机（%2）。"), { failure.where, reason });
    }
    case Kind::Connect:
        return LocalizedFormat(UserText("Core", "%1：无法连接（%2）。"),
            { failure.where, SystemReason(failure.error) });
    case Kind::TimedOut:
        return LocalizedFormat(UserText("Core", "%1：%2 秒内没有建立连接。"),
            { failure.where, std::to_string((failure.error + 999) / 1000) });
    case Kind::Cancelled:
        return LocalizedFormat(UserText("Core", "%1：连接已取消。"), { failure.where });
    case Kind::LockFile:
        return LocalizedFormat(UserText("Core", "无法建立端口锁文件 %1（%2）。"),
            { failure.where, SystemReason(failure.error) });
    }
    return {};
}

PortEndpoint::PortEndpoint(int fd, int lockFd, bool network)
    : fd_(fd)
    , lockFd_(lockFd)
    , network_(network)
{ }

PortEndpoint::~PortEndpoint()
{
    Close();
}

PortEndpoint::PortEndpoint(PortEndpoint&& other) noexcept
{
    *this = std::move(other);
}

PortEndpoint& PortEndpoint::operator=(PortEndpoint&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        lockFd_ = std::exchange(other.lockFd_, -1);
        network_ = other.network_;
    }
    return *this;
}

void PortEndpoint::Release(int& fd, int& lockFd)
{
    fd = std::exchange(fd_, -1);
    lockFd = std::exchange(lockFd_, -1);
}

void PortEndpoint::Close()
{
    CloseFd(fd_);
    CloseFd(lockFd_);
}

PortEndpoint OpenPortEndpoint(const std::string& device, int cancelFd, PortOpenFailure& failure,
    const PortEndpointOptions& options)
{
    failure = {};
    if (IsNetworkPort(device))
        return OpenNetwork(device, cancelFd, failure, options);
    return OpenDevice(device, failure);
}

} // namespace lumtrax
