#pragma once

// The printer devices of this machine, as the printer port dialog offers them: USB printers
// (/dev/usb/lp*), named by the maker and model they report where the system has them, and
// parallel ports (/dev/lp*). The /dev and /sys folders are parameters, so that a test can lay
// out trees of its own.

#include <string>
#include <vector>

namespace lumtrax {

struct DeviceRoots
{
    std::string dev = "/dev";
    std::string sys = "/sys";
};

struct PrinterDevice
{
    std::string path; // "/dev/usb/lp0"
    std::string name; // "Brother QL-570"; empty where the system names none
    bool usb = false;
    bool operator==(const PrinterDevice&) const = default;
};

// The USB printers first, then the parallel ports, each in the order of their numbers.
std::vector<PrinterDevice> FindPrinterDevices(const DeviceRoots& roots = {});

// The maker and model in a printer's IEEE 1284 device ID ("MFG:Brother;MDL:QL-570;..."), as
// one name; empty when it names neither.
std::string NameFromDeviceId(const std::string& deviceId);

} // namespace lumtrax
