#pragma once

// "测试连接" of the printer port dialog: a port's device opened as a print job opens it (write
// only, never created, locked; or a connection to its print server) and closed again at once,
// with a text that says whether that worked and, when not, why.

#include "core/printing/port_endpoint.h"

#include <string>

namespace lumtrax {

class PortChecker
{
public:
    PortChecker();
    ~PortChecker();
    PortChecker(const PortChecker&) = delete;
    PortChecker& operator=(const PortChecker&) = delete;

    // Opens and closes the device: the failure, or Kind::None when it could be opened. Runs
    // on any thread (a connect can take seconds).
    PortOpenFailure Check(const std::string& device, const PortEndpointOptions& options = {});
    // Cuts the check under way short (it fails as Cancelled), and every later one: a checker
    // serves one test of the user's. Any thread.
    void Cancel();

private:
    int cancelFd_ = -1;
};

// The result for the user (UTF-8): that the device can be written or the server was reached,
// or that the test failed, with the reason on a second line. Empty for a cancelled check.
std::string PortCheckText(const std::string& device, const PortOpenFailure& failure);

} // namespace lumtrax
