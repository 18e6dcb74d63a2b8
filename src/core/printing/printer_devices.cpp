/*
 * Lists the printer device nodes in two folders and gives the USB ones a readable name. Each USB
 * node's name is sought in sysfs, first in its device ID string, then in the maker and product
 * strings of the USB device. Missing folders and attributes yield empty results, not errors, so a
 * printer can be listed without a name.
 */
#include "core/printing/printer_devices.h"

#include "core/model/gbk.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace lumtrax {

namespace {

namespace fs = std::filesystem;

// Sysfs attributes are short; a longer file is not one.
constexpr std::streamsize kAttributeLimit = 4096;

// The number of "lpN", or nothing for any other name.
std::optional<int> LpNumber(const std::string& name)
{
    // At most four digits pass, so the number stays below 10000 and cannot overflow. "lp12" gives
    // 12; "lp" alone gives nothing.
    if (name.size() < 3 || name.size() > 6 || name.compare(0, 2, "lp") != 0)
        return std::nullopt;
    int number = 0;
    for (size_t i = 2; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::string ReadAttribute(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    // The buffer starts at full size and is cut to the bytes really read. A short read sets the
    // stream's fail state, which is expected here.
    std::string text(static_cast<size_t>(kAttributeLimit), '\0');
    in.read(text.data(), kAttributeLimit);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// Printable ASCII only, blanks run together: the name comes from the device.
std::string Printable(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // Bytes above 0x7f fail this test whether char is signed or not.
        const bool printable = c >= 0x20 && c < 0x7f;
        if (!printable || c == ' ') {
            // Leading blanks are dropped and a run becomes one, so "A", a newline, two spaces and
            // "B" give "A B".
            if (!out.empty() && out.back() != ' ')
                out.push_back(' ');
            continue;
        }
        out.push_back(c);
    }
    return std::string(Trim(out));
}

// Maker "Acme" with model "ACME 200" gives "ACME 200"; with model "200" it gives "Acme 200".
std::string JoinName(const std::string& maker, const std::string& model)
{
    if (model.empty())
        return maker;
    // Many printers repeat the maker in the model.
    if (maker.empty() || AsciiLower(model).rfind(AsciiLower(maker), 0) == 0)
        return model;
    return maker + " " + model;
}

std::string UsbPrinterName(const DeviceRoots& roots, const std::string& lp)
{
    // This path runs through a sysfs link. It has to be resolved before its parent is taken, or
    // the parent would be the class entry and not the USB device.
    const fs::path device = fs::path(roots.sys) / "class" / "usbmisc" / lp / "device";
    std::error_code ec;
    if (!fs::exists(device, ec))
        return {};
    std::string name = NameFromDeviceId(ReadAttribute(device / "ieee1284_id"));
    if (!name.empty())
        return name;
    // The printer interface's USB device has the strings of its descriptor.
    const fs::path usb = fs::canonical(device, ec).parent_path();
    if (ec)
        return {};
    return JoinName(
        Printable(ReadAttribute(usb / "manufacturer")), Printable(ReadAttribute(usb / "product")));
}

void AddDevices(
    const DeviceRoots& roots, const fs::path& folder, bool usb, std::vector<PrinterDevice>& devices)
{
    // Pairs sort by number first, which puts lp2 before lp10; sorting by name alone would not.
    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto number = LpNumber(name);
        if (number && !it->is_directory(ec))
            found.emplace_back(*number, name);
    }
    std::sort(found.begin(), found.end());
    for (const auto& [number, name] : found)
        devices.push_back(
            { (folder / name).string(), usb ? UsbPrinterName(roots, name) : "", usb });
}

} // namespace

// Splits "KEY:value;" fields. For each of maker and model the first value that isn't empty wins,
// and fields without a colon are skipped.
std::string NameFromDeviceId(const std::string& deviceId)
{
    std::string maker;
    std::string model;
    std::string_view rest = deviceId;
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        // Without a closing semicolon, end is npos and the field takes all that is left.
        const std::string_view field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const size_t colon = field.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string key = AsciiUpper(Trim(field.substr(0, colon)));
        const std::string value = Printable(field.substr(colon + 1));
        if ((key == "MFG" || key == "MANUFACTURER") && maker.empty())
            maker = value;
        else if ((key == "MDL" || key == "MODEL") && model.empty())
            model = value;
    }
    return JoinName(maker, model);
}

std::vector<PrinterDevice> FindPrinterDevices(const DeviceRoots& roots)
{
    std::vector<PrinterDevice> devices;
    AddDevices(roots, fs::path(roots.dev) / "usb", true, devices);
    AddDevices(roots, fs::path(roots.dev), false, devices);
    return devices;
}

} // namespace lumtrax
