#include "support/port_lock.h"

#include "core/printing/port_endpoint.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lumtrax::test {

bool PortLockFree(const std::string& device)
{
    std::string path = device;
    if (const auto address = ParseNetworkPort(device))
        path = NetworkPortLockPath(NetworkPortLockDirectory(), *address);
    // Read and write without blocking: a FIFO opens without a reader on the other end.
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace lumtrax::test
