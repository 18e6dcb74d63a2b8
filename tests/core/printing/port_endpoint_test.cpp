// Opening a port's device or print server: the address forms of a network port, the lock
// that keeps a second job off it, connecting within the limit or until cancelled, and the
// reasons given when it fails.

#include "core/printing/port_endpoint.h"

#include "support/loopback_printer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include <arpa/inet.h>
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

namespace lumtrax::test {
namespace {

using Kind = PortOpenFailure::Kind;

TEST(NetworkPortAddress, FormsThatNameAPrintServer)
{
    // The port falls back to 9100 when the text gives none. The scheme matches in either case,
    // while the host keeps its spelling. Brackets around an IPv6 address are dropped, but its zone
    // stays.
    const struct
    {
        const char* text;
        const char* host;
        int port;
    } valid[] = {
        { "socket://printsrv", "printsrv", 9100 },
        { "SOCKET://PrintSrv.local:9101", "PrintSrv.local", 9101 },
        { "socket://192.168.1.20:9100/", "192.168.1.20", 9100 },
        { "socket://[::1]", "::1", 9100 },
        { "socket://[fe80::1%eth0]:65535", "fe80::1%eth0", 65535 },
        { "socket://raspberry-pi_2:1", "raspberry-pi_2", 1 },
    };
    for (const auto& c : valid) {
        const auto address = ParseNetworkPort(c.text);
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(*address, (NetworkPortAddress { c.host, c.port })) << c.text;
    }

    // Ports 0 and 65536 lie just outside the accepted range of 1 to 65535. An IPv6 address needs
    // its brackets, and brackets may hold nothing but such an address. One trailing slash is
    // accepted, two are not.
    const char* invalid[] = { "socket://", "socket://:9100", "socket://host:", "socket://host:0",
        "socket://host:65536", "socket://host:91x0", "socket://host:123456", "socket://fe80::1",
        "socket://[::1", "socket://[printsrv]", "socket://[::1]9100", "socket://user@host",
        "socket://host/queue", "socket://ho st", "socket://host:9100//", "/dev/usb/lp0",
        "sockets://host" };
    for (const char* text : invalid)
        EXPECT_FALSE(ParseNetworkPort(text)) << text;

    EXPECT_TRUE(IsNetworkPort("Socket://x"));
    EXPECT_FALSE(IsNetworkPort("/dev/usb/lp0"));
    // The brackets come back for an IPv6 host; without them the port would look like one more
    // group of the address.
    EXPECT_EQ(NetworkPortName({ "::1", 9100 }), "[::1]:9100");
    EXPECT_EQ(NetworkPortName({ "printsrv", 9102 }), "printsrv:9102");
}

TEST(NetworkPortLock, OneFilePerHostAndPortInsideTheFolder)
{
    // Parsing keeps the case of a host, so the lock path has to fold it, or two spellings of one
    // server would get two locks.
    EXPECT_EQ(NetworkPortLockPath("/run/u", { "PrintSrv", 9100 }),
        NetworkPortLockPath("/run/u", { "printsrv", 9100 }));
    EXPECT_NE(NetworkPortLockPath("/run/u", { "printsrv", 9100 }),
        NetworkPortLockPath("/run/u", { "printsrv", 9101 }));
    // Whatever the host text holds, the file stays a plain name in the folder.
    for (const char* host : { "../../etc/passwd", "fe80::1%eth0", "a/b", ".." }) {
        const std::string path = NetworkPortLockPath("/run/u", { host, 9100 });
        EXPECT_EQ(path.rfind("/run/u/", 0), 0u) << host;
        // "/run/u/" is 7 characters long, so the search starts right behind it; a further slash
        // would mean the file lies in a subfolder.
        EXPECT_EQ(path.find('/', 7), std::string::npos) << path;
    }
}

TEST(NetworkPortLock, FolderFromTheRuntimeFolderOrAPrivateTemporaryOne)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string keep = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    EXPECT_EQ(NetworkPortLockDirectory(), "/run/user/1000/lumtrax");
    unsetenv("XDG_RUNTIME_DIR");
    const std::string fallback = NetworkPortLockDirectory();
    // The effective user id in the name keeps the fallback folders of different users apart.
    EXPECT_NE(fallback.find("/lumtrax-" + std::to_string(::geteuid())), std::string::npos)
        << fallback;
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (saved)
        setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
}

TEST(PortOpenFailure, TheReasonNamesThePlaceAndTheSystemsWords)
{
    const struct
    {
        // What the second value means depends on the kind: an errno for a device, a getaddrinfo
        // code for a lookup, and the limit in milliseconds for a timeout, so 5000 must read as 5
        // seconds.
        PortOpenFailure failure;
        std::vector<std::string> says;
    } cases[] = {
        { { Kind::Device, EACCES, 0, "/dev/usb/lp0" },
            { "/dev/usb/lp0", std::strerror(EACCES), "lp 组", "udev" } },
        { { Kind::Device, ENOENT, 0, "/dev/usb/lp1" }, { "/dev/usb/lp1", std::strerror(ENOENT) } },
        { { Kind::Device, ENXIO, 0, "/tmp/fifo" }, { "/tmp/fifo", std::strerror(ENXIO) } },
        { { Kind::Busy, EWOULDBLOCK, 0, "printsrv:9100" }, { "printsrv:9100", "另一个打印作业" } },
        { { Kind::BadAddress, 0, 0, "socket://a:b" }, { "socket://a:b", "socket://主机[:端口]" } },
        { { Kind::Lookup, EAI_NONAME, 0, "nohost:9100" },
            { "nohost:9100", gai_strerror(EAI_NONAME) } },
        { { Kind::Connect, ECONNREFUSED, 0, "10.0.0.9:9100" },
            { "10.0.0.9:9100", std::strerror(ECONNREFUSED) } },
        { { Kind::TimedOut, 5000, 0, "[::1]:9100" }, { "[::1]:9100", "5 秒" } },
        { { Kind::LockFile, EPERM, 0, "/tmp/lumtrax-0" },
            { "/tmp/lumtrax-0", std::strerror(EPERM) } },
    };
    for (const auto& c : cases) {
        const std::string text = DescribePortOpenFailure(c.failure);
        for (const std::string& part : c.says)
            EXPECT_NE(text.find(part), std::string::npos) << text << " lacks " << part;
    }
    // Only a device that may not be written is sent to the lp group.
    EXPECT_EQ(DescribePortOpenFailure({ Kind::Device, ENXIO, 0, "/dev/usb/lp0" }).find("lp 组"),
        std::string::npos);
    // A failure that was never filled in gives no text at all.
    EXPECT_EQ(DescribePortOpenFailure({}), "");
}

int IntOption(int fd, int level, int name)
{
    // Stays 0 if getsockopt fails, so a caller that expects a non-zero option fails as well.
    int value = 0;
    socklen_t length = sizeof value;
    ::getsockopt(fd, level, name, &value, &length);
    return value;
}

// Gives each test its own lock folder, so that jobs elsewhere on the machine cannot make a port
// look busy. The failure is shared by all openings of a test and must be checked before the next
// one.
class OpenNetworkPort : public testing::Test
{
protected:
    PortEndpoint Open(
        const std::string& device, int timeoutMs = kConnectTimeoutMs, int cancelFd = -1)
    {
        PortEndpointOptions options;
        options.connectTimeoutMs = timeoutMs;
        // The fixture only names this folder and does not create it; a test may make it beforehand
        // with a mode of its own.
        options.lockDirectory = locks.File("locks");
        return OpenPortEndpoint(device, cancelFd, failure, options);
    }

    TempDir locks;
    PortOpenFailure failure;
};

TEST_F(OpenNetworkPort, ConnectsByAddressOrNameWithTheOptionsAPrinterNeeds)
{
    LoopbackPrinter server;
    std::vector<std::string> devices { server.address() };
    // A bare root without /etc/hosts cannot look the name up; the address is still tried.
    addrinfo hints {};
    // The probe asks for IPv4 because the loopback server is reached at 127.0.0.1.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo("localhost", nullptr, &hints, &found) == 0) {
        ::freeaddrinfo(found);
        devices.push_back("socket://localhost:" + std::to_string(server.port()));
    } else {
        std::cerr << "note: \"localhost\" does not resolve here; only the address is tried\n";
    }
    for (const std::string& device : devices) {
        // Lives for one round of the loop, so each connection ends before the next is opened and
        // the server gets "AB" once per device.
        PortEndpoint endpoint = Open(device);
        ASSERT_TRUE(endpoint.isOpen()) << device << ": " << DescribePortOpenFailure(failure);
        EXPECT_EQ(failure.kind, Kind::None);
        EXPECT_TRUE(endpoint.network());
        EXPECT_NE(IntOption(endpoint.fd(), IPPROTO_TCP, TCP_NODELAY), 0);
        EXPECT_NE(IntOption(endpoint.fd(), SOL_SOCKET, SO_KEEPALIVE), 0);
        // The socket stays non-blocking after connecting, so whoever writes to it must be ready
        // for a write that cannot go through at once.
        EXPECT_NE(::fcntl(endpoint.fd(), F_GETFL) & O_NONBLOCK, 0);
        EXPECT_EQ(::write(endpoint.fd(), "AB", 2), 2);
    }
    std::string expected;
    for (size_t i = 0; i < devices.size(); ++i)
        expected += "AB";
    EXPECT_EQ(server.Finish(), expected);
    EXPECT_EQ(server.connections(), static_cast<int>(devices.size()));
}

TEST_F(OpenNetworkPort, ASecondJobIsRefusedAtOnceUntilTheFirstLetsGo)
{
    LoopbackPrinter server;
    // Has to stay alive through the second opening, since the lock lasts as long as the endpoint
    // holds it.
    PortEndpoint first = Open(server.address());
    ASSERT_TRUE(first.isOpen());
    // The same server under another spelling of its name is the same lock.
    PortEndpoint second = Open("SOCKET://127.0.0.1:" + std::to_string(server.port()) + "/");
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(failure.kind, Kind::Busy);
    // The place is given as the parsed host and port, without the scheme and slash that were
    // passed in.
    EXPECT_EQ(failure.where, "127.0.0.1:" + std::to_string(server.port()));

    first.Close();
    // The endpoint is a temporary, so it lets go of the port again at the end of this statement.
    EXPECT_TRUE(Open(server.address()).isOpen());
    server.Finish();
    EXPECT_EQ(server.connections(), 2); // the refused job never reached the server
}

TEST_F(OpenNetworkPort, ARefusedConnectionAndABadAddressFailWithTheirReason)
{
    LoopbackPrinter refusing(LoopbackPrinter::Mode::Refuse);
    EXPECT_FALSE(Open(refusing.address()).isOpen());
    EXPECT_EQ(failure.kind, Kind::Connect);
    EXPECT_EQ(failure.error, ECONNREFUSED);
    EXPECT_EQ(failure.where, "127.0.0.1:" + std::to_string(refusing.port()));

    EXPECT_FALSE(Open("socket://127.0.0.1:99999").isOpen());
    EXPECT_EQ(failure.kind, Kind::BadAddress);
    // No host and port could be parsed here, so the place is the whole text as it was given.
    EXPECT_EQ(failure.where, "socket://127.0.0.1:99999");

    // The lock of a refused port is free again.
    EXPECT_FALSE(Open("socket://127.0.0.1:" + std::to_string(refusing.port())).isOpen());
    // A lock left behind by the first refused attempt would give Busy here instead.
    EXPECT_EQ(failure.kind, Kind::Connect);
}

TEST_F(OpenNetworkPort, AServerThatNeverAnswersTimesOutOrIsCancelled)
{
    LoopbackPrinter silent(LoopbackPrinter::Mode::Silent);
    EXPECT_FALSE(Open(silent.address(), 300).isOpen());
    EXPECT_EQ(failure.kind, Kind::TimedOut);
    // For a timeout this is the limit that ran out, not an errno.
    EXPECT_EQ(failure.error, 300);

    // A cancel ends the wait long before the limit would.
    const int cancelFd = ::eventfd(0, EFD_CLOEXEC);
    // Signals from a second thread because the opening below blocks this one. The delay of 100 ms
    // lets that opening get into its wait first.
    std::thread canceller([cancelFd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const uint64_t one = 1;
        // An eventfd takes its counter as one 8-byte integer.
        EXPECT_EQ(::write(cancelFd, &one, sizeof one), 8);
    });
    EXPECT_FALSE(Open(silent.address(), 60000, cancelFd).isOpen());
    // The thread must be done with the descriptor before it is closed further down.
    canceller.join();
    EXPECT_EQ(failure.kind, Kind::Cancelled);
    // Still signalled: the next opening is cancelled before it starts.
    EXPECT_FALSE(Open(silent.address(), 60000, cancelFd).isOpen());
    // Opening only looks at the descriptor and does not use up its signal, so one cancel also
    // holds for later openings.
    EXPECT_EQ(failure.kind, Kind::Cancelled);
    ::close(cancelFd);

    // After either, the port is free for the next job.
    LoopbackPrinter server;
    EXPECT_TRUE(Open(server.address()).isOpen());
}

TEST_F(OpenNetworkPort, LocksOnlyInAFolderNoOneElseCanWrite)
{
    LoopbackPrinter server;
    const std::string shared = locks.File("locks");
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    // mkdir is subject to the umask: with 022 the folder would end up as 0755, which others cannot
    // write, and the case would not be tested.
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    EXPECT_FALSE(Open(server.address()).isOpen());
    EXPECT_EQ(failure.kind, Kind::LockFile);
    EXPECT_EQ(failure.error, EPERM);
    // The lock is taken before connecting, so a refused folder means the server sees no
    // connection.
    EXPECT_EQ(server.connections(), 0);

    // The same folder is accepted once its mode is 0700, so the mode alone caused the refusal.
    ASSERT_EQ(::chmod(shared.c_str(), 0700), 0);
    EXPECT_TRUE(Open(server.address()).isOpen());
}

TEST(OpenDevicePort, WriteOnlyNeverCreatedAndLocked)
{
    TempDir dir;
    PortOpenFailure failure;
    const std::string missing = dir.File("lp0");
    EXPECT_FALSE(OpenPortEndpoint(missing, -1, failure).isOpen());
    EXPECT_EQ(failure.kind, Kind::Device);
    EXPECT_EQ(failure.error, ENOENT);
    EXPECT_EQ(failure.where, missing);
    // Creating the file would turn a mistyped device path into a regular file that quietly
    // swallows the job.
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::string file = dir.File("printer.bin");
    WriteFileBytes(file, "");
    PortEndpoint endpoint = OpenPortEndpoint(file, -1, failure);
    ASSERT_TRUE(endpoint.isOpen());
    EXPECT_FALSE(endpoint.network());
    // The mask leaves just the access mode, as F_GETFL also returns flags such as O_NONBLOCK.
    EXPECT_EQ(::fcntl(endpoint.fd(), F_GETFL) & O_ACCMODE, O_WRONLY);
    // The first endpoint is still open, and its lock holds even against an opening in the same
    // process.
    EXPECT_FALSE(OpenPortEndpoint(file, -1, failure).isOpen());
    EXPECT_EQ(failure.kind, Kind::Busy);
}

// A regular file as the printer used to keep the tail of a longer earlier job behind the new
// one; it now holds the new job alone. A job refused while another holds it changes nothing.
TEST(OpenDevicePort, ARegularFileHoldsTheNewJobAlone)
{
    TempDir dir;
    const std::string file = dir.File("printer.bin");
    // Longer than the new job on purpose: without truncation the file would end as "job" followed
    // by 9997 old bytes.
    WriteFileBytes(file, std::string(10000, 'o'));
    PortOpenFailure failure;
    PortEndpoint endpoint = OpenPortEndpoint(file, -1, failure);
    ASSERT_TRUE(endpoint.isOpen());
    // Written before the second opening, so that a refused opening which truncated the file would
    // lose these bytes and show up in the last check.
    ASSERT_EQ(::write(endpoint.fd(), "job", 3), 3);
    EXPECT_FALSE(OpenPortEndpoint(file, -1, failure).isOpen());
    EXPECT_EQ(failure.kind, Kind::Busy);
    // Assigning an empty endpoint releases the one held so far.
    endpoint = PortEndpoint();
    EXPECT_EQ(ReadFileBytes(file), "job");
}

} // namespace
} // namespace lumtrax::test
