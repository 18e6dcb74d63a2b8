// The printer devices found in a /dev and /sys laid out by the test, their names, the default
// device of a port, and "测试连接" against devices and print servers.

#include "core/printing/printer_devices.h"

#include "core/printing/port_check.h"
#include "core/printing/port_writer.h"
#include "support/fifo_printer.h"
#include "support/loopback_printer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace lumtrax::test {
namespace {

namespace fs = std::filesystem;

// A /dev and a /sys as the kernel lays them out for USB printers (usblp) and parallel ports.
class DeviceTree : public testing::Test
{
protected:
    // Lays out names that count as printers beside near misses: "lpx", "lpfoo" and a bare "lp"
    // have no number, and "hiddev0" and "tty0" are other devices. Only lp0 and lp1 under usb get
    // an entry in sys, so lp10 is found but has no name.
    void SetUp() override
    {
        roots.dev = dir.File("dev");
        roots.sys = dir.File("sys");
        for (const char* name : { "usb/lp0", "usb/lp1", "usb/lp10", "usb/lpx", "usb/hiddev0", "lp0",
                 "lp2", "lpfoo", "lp", "tty0" })
            Touch(roots.dev + "/" + name);
        fs::create_directories(roots.dev + "/usb/lp3"); // a folder is no device

        // lp0 reports its IEEE 1284 device ID; lp1 only has the strings of its USB descriptor.
        Printer("lp0", "usb1/1-1", "MFG:Brother;CMD:PJL,ESC/P;MDL:QL-570;CLS:PRINTER;");
        // The device ID wins over the descriptor strings, so this product must not show up in the
        // name of lp0. The file goes into the folder that Printer has just created.
        WriteFileBytes(roots.sys + "/devices/usb1/1-1/product", "ignored\n");
        Printer("lp1", "usb1/1-2", "");
        WriteFileBytes(roots.sys + "/devices/usb1/1-2/manufacturer", "Zebra Technologies\n");
        // The tab and the newline are there to be cleaned: the name expected later has one space
        // for the tab and nothing at its end.
        WriteFileBytes(roots.sys + "/devices/usb1/1-2/product", "ZTC\tGK420t\n");
    }

    void Touch(const std::string& path)
    {
        fs::create_directories(fs::path(path).parent_path());
        WriteFileBytes(path, "");
    }

    // /sys/class/usbmisc/LP/device links to the printer interface of the USB device.
    void Printer(const std::string& lp, const std::string& usbDevice, const std::string& id)
    {
        // For "usb1/1-1" the interface folder is "usb1/1-1/1-1:1.0". The descriptor strings lie in
        // the USB device's folder, one level above the folder that the class link points to.
        const std::string device = roots.sys + "/devices/" + usbDevice;
        const std::string interface = device + "/" + fs::path(usbDevice).filename().string()
            + ":1.0";
        fs::create_directories(interface);
        // With an empty id the file is left out altogether, which is how a printer without a
        // device ID is set up.
        if (!id.empty())
            WriteFileBytes(interface + "/ieee1284_id", id);
        const std::string classDir = roots.sys + "/class/usbmisc/" + lp;
        fs::create_directories(classDir);
        fs::create_directory_symlink(interface, classDir + "/device");
    }

    TempDir dir;
    DeviceRoots roots;
};

TEST_F(DeviceTree, UsbPrintersWithTheirNamesThenParallelPortsInNumberOrder)
{
    // The USB printers come first although the parallel ports have the shorter paths, and the last
    // member tells the two kinds apart.
    const std::vector<PrinterDevice> expected = {
        { roots.dev + "/usb/lp0", "Brother QL-570", true },
        { roots.dev + "/usb/lp1", "Zebra Technologies ZTC GK420t", true },
        { roots.dev + "/usb/lp10", "", true },
        { roots.dev + "/lp0", "", false },
        { roots.dev + "/lp2", "", false },
    };
    EXPECT_EQ(FindPrinterDevices(roots), expected);

    // No printers at all, not even the folders.
    EXPECT_TRUE(FindPrinterDevices({ dir.File("none"), dir.File("none") }).empty());
}

// Port n stands for the device number n - 1. Port 1 has both lp0 and usb/lp0 and takes the
// parallel one; port 2 has no parallel lp1 and falls to USB. Port 5 still gets a path, usb/lp4,
// although no such device exists.
TEST_F(DeviceTree, APortWithoutItsKeyUsesItsParallelPortElseItsUsbPrinter)
{
    EXPECT_EQ(DefaultPortDevice(1, roots.dev), roots.dev + "/lp0");
    EXPECT_EQ(DefaultPortDevice(2, roots.dev), roots.dev + "/usb/lp1");
    EXPECT_EQ(DefaultPortDevice(3, roots.dev), roots.dev + "/lp2");
    EXPECT_EQ(DefaultPortDevice(5, roots.dev), roots.dev + "/usb/lp4");
}

TEST(PrinterName, MakerAndModelOfTheDeviceId)
{
    // The keys are accepted in short and long form, in either case and with blanks around them.
    // Runs of blanks shrink to one and control characters are dropped. A model that already begins
    // with the maker is not prefixed again, and an ID with neither gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        { "MFG:Brother;CMD:PJL;MDL:QL-570;CLS:PRINTER;", "Brother QL-570" },
        { "MANUFACTURER:Hewlett-Packard;COMMAND SET:PJL;MODEL:HP LaserJet 1020;",
            "Hewlett-Packard HP LaserJet 1020" },
        { "MFG:HP;MDL:HP LaserJet 1020;", "HP LaserJet 1020" }, // the maker said once
        { " mfg : Acme ; mdl :  Label   9 ", "Acme Label 9" },
        { "MDL:X1;", "X1" },
        { "MFG:Acme\x01\x7f;", "Acme" },
        { "CMD:ESC;CLS:PRINTER;", "" },
        { "", "" },
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(NameFromDeviceId(id), name) << id;
}

TEST(PortCheck, OpensAndClosesAsAJobWouldAndSaysWhyNot)
{
    TempDir dir;
    FifoPrinter printer(dir.File("printer"));
    LoopbackPrinter server;
    LoopbackPrinter refusing(LoopbackPrinter::Mode::Refuse);
    const std::string held = dir.File("held");
    WriteFileBytes(held, "");
    PortOpenFailure failure;
    // This endpoint has to stay alive until the end of the test: it keeps the file held, and the
    // check of the same path is expected to report Busy because of it.
    const PortEndpoint job = OpenPortEndpoint(held, -1, failure); // a job prints there

    const struct
    {
        std::string device;
        PortOpenFailure::Kind kind;
        // A part of the message that must appear somewhere in it, not the whole text.
        std::string says;
    } cases[] = {
        { printer.path(), PortOpenFailure::Kind::None,
            "连接正常：" + printer.path() + " 可以写入。" },
        { server.address(), PortOpenFailure::Kind::None,
            "连接正常：已连接到打印服务器 127.0.0.1:" + std::to_string(server.port()) + "。" },
        { dir.File("lp9"), PortOpenFailure::Kind::Device, dir.File("lp9") },
        { held, PortOpenFailure::Kind::Busy, "另一个打印作业" },
        { refusing.address(), PortOpenFailure::Kind::Connect,
            "127.0.0.1:" + std::to_string(refusing.port()) },
        { "socket://printsrv:port", PortOpenFailure::Kind::BadAddress, "socket://printsrv:port" },
    };
    // One checker goes through all the cases, so the result of one check must not show in the
    // next.
    PortChecker checker;
    for (const auto& c : cases) {
        const PortOpenFailure result = checker.Check(c.device);
        EXPECT_EQ(result.kind, c.kind) << c.device;
        const std::string text = PortCheckText(c.device, result);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        if (c.kind != PortOpenFailure::Kind::None) {
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(text.rfind("测试连接失败。\n", 0), 0u) << text;
        }
    }
    // Nothing was created, nothing sent, and nothing is left held.
    EXPECT_FALSE(fs::exists(dir.File("lp9")));
    EXPECT_TRUE(printer.PortReleased());
    EXPECT_EQ(server.Finish(), "");
    // The one connection is the check itself. Together with the empty stream it shows that a check
    // connects but prints nothing.
    EXPECT_EQ(server.connections(), 1);
}

TEST(PortCheck, ACancelEndsAConnectThatGetsNoAnswer)
{
    LoopbackPrinter silent(LoopbackPrinter::Mode::Silent);
    PortChecker checker;
    // Check blocks this thread, so the cancel has to come from another one. The delay gives the
    // connect time to get under way.
    std::thread user([&checker] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        checker.Cancel();
    });
    PortEndpointOptions patient;
    // A timeout of a minute keeps the connect from giving up by itself first, which would be
    // reported as TimedOut instead of Cancelled.
    patient.connectTimeoutMs = 60000;
    const PortOpenFailure failure = checker.Check(silent.address(), patient);
    // A std::thread that is still joinable when destroyed ends the program, so the join comes
    // before any check.
    user.join();
    EXPECT_EQ(failure.kind, PortOpenFailure::Kind::Cancelled);
    // A cancel is the user's own doing and gets no message.
    EXPECT_EQ(PortCheckText(silent.address(), failure), "");
}

} // namespace
} // namespace lumtrax::test
