#pragma once

// Where a printer port's bytes go, opened as a print job opens it and handed back as one
// descriptor for the port writer: a device (a parallel or USB printer, or any FIFO or file)
// opened write-only, never created, and locked; or a print server that passes a TCP port to
// the printer, named "socket://HOST[:PORT]", reached by a non-blocking connect that a cancel
// descriptor can interrupt. Either way a second job on this machine is refused at once while
// the first holds the port.

#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

inline constexpr int kDefaultPrintServerPort = 9100;
inline constexpr int kConnectTimeoutMs = 5000;

struct NetworkPortAddress
{
    std::string host; // a name or an address; an IPv6 address without its brackets
    int port = kDefaultPrintServerPort;
    bool operator==(const NetworkPortAddress&) const = default;
};

// True when the text names a network port: it begins with "socket://" (in any case).
bool IsNetworkPort(std::string_view device);
// The host and port of "socket://HOST[:PORT]": HOST a name, an IPv4 address or an IPv6
// address in brackets, PORT 1 to 65535 (default 9100); nothing when the text is not of that
// form.
std::optional<NetworkPortAddress> ParseNetworkPort(std::string_view device);
// "host:port", with an IPv6 address in brackets.
std::string NetworkPortName(const NetworkPortAddress& address);

// Why a port could not be opened.
struct PortOpenFailure
{
    enum class Kind {
        None,
        Device, // the device could not be opened; `error` is the errno
        Busy, // another job holds the port
        BadAddress, // a "socket://" text that is not a valid address
        Lookup, // the host name did not resolve; `error` is getaddrinfo's code
        Connect, // the server refused or could not be reached; `error` is the errno
        TimedOut, // no connection within the limit
        Cancelled, // the opening was cancelled
        LockFile, // the lock of a network port could not be made; `error` is the errno
    };
    Kind kind = Kind::None;
    int error = 0;
    int systemError = 0; // Lookup: the errno behind EAI_SYSTEM
    std::string where; // the device path, "host:port", or the lock file
};

// One line (UTF-8) saying what failed with the system's reason; a device that may not be
// written names the fix.
std::string DescribePortOpenFailure(const PortOpenFailure& failure);

struct PortEndpointOptions
{
    int connectTimeoutMs = kConnectTimeoutMs; // for the name lookup and the connect together
    std::string lockDirectory; // network port locks; empty: NetworkPortLockDirectory()
};

// Where the locks of network ports live: "$XDG_RUNTIME_DIR/lumtrax", or, without a runtime
// folder, "lumtrax-UID" in $TMPDIR (default /tmp).
std::string NetworkPortLockDirectory();
// The lock file of a network port in `directory`, named after its host and port.
std::string NetworkPortLockPath(const std::string& directory, const NetworkPortAddress& address);

// An open port: the descriptor to write and the lock that keeps other jobs off it. Closes
// both when it goes.
class PortEndpoint
{
public:
    PortEndpoint() = default;
    PortEndpoint(int fd, int lockFd, bool network);
    ~PortEndpoint();
    PortEndpoint(PortEndpoint&& other) noexcept;
    PortEndpoint& operator=(PortEndpoint&& other) noexcept;
    PortEndpoint(const PortEndpoint&) = delete;
    PortEndpoint& operator=(const PortEndpoint&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    bool network() const { return network_; }
    // Hands over the descriptor and the lock (-1 for a device, whose lock is on its own
    // descriptor); the endpoint is closed afterwards.
    void Release(int& fd, int& lockFd);
    void Close();

private:
    int fd_ = -1;
    int lockFd_ = -1;
    bool network_ = false;
};

// Opens the port's device or connects to its print server. `cancelFd` (or -1) is a
// descriptor that becomes readable to cancel a lookup or connect under way; it is only
// polled, never read. On failure the endpoint is closed and `failure` says why.
PortEndpoint OpenPortEndpoint(const std::string& device, int cancelFd, PortOpenFailure& failure,
    const PortEndpointOptions& options = {});

} // namespace lumtrax
