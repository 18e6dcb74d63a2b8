/*
 * Tests a port by opening it the way a job does and words the outcome; an eventfd carries the
 * request from Cancel to the waits inside OpenPortEndpoint.
 */
#include "core/printing/port_check.h"

#include "core/model/interface_text.h"

#include <cerrno>
#include <cstdint>

#include <sys/eventfd.h>
#include <unistd.h>

namespace lumtrax {

PortChecker::PortChecker()
    : cancelFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{ }

PortChecker::~PortChecker()
{
    if (cancelFd_ >= 0)
        ::close(cancelFd_);
}

PortOpenFailure PortChecker::Check(const std::string& device, const PortEndpointOptions& options)
{
    PortOpenFailure failure;
    OpenPortEndpoint(device, cancelFd_, failure, options); // closed again as it goes
    return failure;
}

void PortChecker::Cancel()
{
    const uint64_t one = 1;
    // An eventfd takes an 8-byte number. Nothing reads it back, so the descriptor stays readable
    // for later waits too.
    while (cancelFd_ >= 0 && ::write(cancelFd_, &one, sizeof one) < 0 && errno == EINTR) { }
}

std::string PortCheckText(const std::string& device, const PortOpenFailure& failure)
{
    switch (failure.kind) {
    case PortOpenFailure::Kind::None:
        // A network port is shown in its parsed form with the port number, any other device as it
        // was given.
        if (const auto address = ParseNetworkPort(device))
            return LocalizedFormat(UserText("Core", "连接正常：已连接到打印服务器 %1。"),
                { NetworkPortName(*address) });
        return LocalizedFormat(UserText("Core", "连接正常：%1 可以写入。"), { device });
    case PortOpenFailure::Kind::Cancelled:
        return {};
    default:
        return Localized(UserText("Core", "测试连接失败。\n")) + DescribePortOpenFailure(failure);
    }
}

} // namespace lumtrax
