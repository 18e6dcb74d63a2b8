#pragma once

// Whether a job still holds a port: its device's lock, or the lock file of a network port.

#include <string>

namespace lumtrax::test {

// True when no one holds the lock of the port with this device (a path or "socket://...").
bool PortLockFree(const std::string& device);

} // namespace lumtrax::test
