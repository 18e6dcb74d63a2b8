// "打印机端口" on the real widgets: the ports and the devices found in a /dev and /sys of the
// test's own, a device chosen from the list and tested, a print server typed and tested, what
// OK writes (and keeps), and a test that can be stopped.

#include "ui/dialogs/printer_port_dialog.h"

#include "core/model/settings_file.h"
#include "support/loopback_printer.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace lumtrax {
namespace {

namespace fs = std::filesystem;
using test::LoopbackPrinter;
using test::RecordingPrompts;

// The lower-case name, the foreign sections and the comment that mentions LPT1 in mid-line are
// there on purpose: the dialog has to read the first and leave the others untouched.
const std::string kSettings = "; Lumtrax settings\n"
                              "[Preview]\n"
                              "Sound=0\n"
                              "\n"
                              "[Printer]\n"
                              "Name=lpt2\n"
                              "LPT1=/old/printer\n"
                              "SleepTime=120\n"
                              "; the shop printer is on LPT1\n"
                              "[Recent File List]\n"
                              "File1=/home/user/panel.lab\n";

// Each test gets its own device tree, ini file and shown dialog. SetUp has to finish the tree and
// the file before it builds the dialog, since the tests expect the devices and values to be
// present from the start.
class PrinterPortDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        roots.dev = dir.File("dev");
        roots.sys = dir.File("sys");
        // A USB printer that reports its name, and a parallel port.
        fs::create_directories(roots.dev + "/usb");
        // Empty regular files take the place of device nodes; they are listed as devices and can
        // be opened for writing without any hardware.
        test::WriteFileBytes(roots.dev + "/usb/lp0", "");
        test::WriteFileBytes(roots.dev + "/lp1", "");
        const std::string interface = roots.sys + "/devices/usb1/1-1/1-1:1.0";
        fs::create_directories(interface);
        // The manufacturer and model fields of this ID become the "Brother QL-570" shown behind
        // the device path.
        test::WriteFileBytes(interface + "/ieee1284_id", "MFG:Brother;MDL:QL-570;CLS:PRINTER;");
        fs::create_directories(roots.sys + "/class/usbmisc/lp0");
        // As in the real sysfs, the class entry reaches the USB interface through a link named
        // "device", so the lookup has to follow it to find the ID.
        fs::create_directory_symlink(interface, roots.sys + "/class/usbmisc/lp0/device");

        // The settings object was already constructed with this path when no file existed yet, and
        // the dialog must still show the values written here.
        test::WriteFileBytes(settingsPath, kSettings);
        dialog = std::make_unique<PrinterPortDialog>(settings, prompts, roots);
        dialog->show();
        // Popups, focus and key events need a window that is really on the screen, hence the wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Picks a found device from the port's list, as the user does with the mouse.
    void ChooseFromList(int port, int row)
    {
        // The popup must be open before the click, because the row's rectangle is taken from the
        // view as it is laid out on screen.
        QComboBox* box = dialog->DeviceBox(port);
        box->showPopup();
        QAbstractItemView* view = box->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
            view->visualRect(view->model()->index(row, 0)).center());
    }

    void Type(int port, const std::string& text)
    {
        QLineEdit* edit = dialog->DeviceBox(port)->lineEdit();
        // Selecting and deleting first makes the typed text replace the old one. With an empty
        // text the deletion is all that happens, which is how a test clears a port.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }

    // Chooses the port and tests its device; the message the test gave.
    RecordingPrompts::Entry Test(int port)
    {
        // The port button comes first because the test button works on the current port. This also
        // leaves that port chosen, which decides the name OK writes later.
        Click(dialog->PortButton(port));
        // Cleared so that the single entry expected below can only come from this test.
        prompts.log.clear();
        Click(dialog->TestButton());
        EXPECT_EQ(prompts.log.size(), 1u);
        // An empty entry is returned when nothing was logged, since back() on an empty vector is
        // undefined; the failure is already recorded by the line above.
        return prompts.log.empty() ? RecordingPrompts::Entry {} : prompts.log.back();
    }

    test::TempDir dir;
    DeviceRoots roots;
    std::string settingsPath = dir.File("Lumtrax.ini");
    SettingsFile settings { settingsPath };
    RecordingPrompts prompts;
    // Declared last so that it is destroyed first, ahead of the settings and prompts it was built
    // with.
    std::unique_ptr<PrinterPortDialog> dialog;
};

TEST_F(PrinterPortDialogTest, ShowsEachPortsDeviceAndTheDevicesFound)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("打印机端口"));
    EXPECT_TRUE(dialog->PortButton(2)->isChecked()); // "lpt2" as a job reads it
    EXPECT_EQ(dialog->CurrentPort(), 2);
    EXPECT_EQ(dialog->DeviceBox(1)->currentText(), QStringLiteral("/old/printer"));
    EXPECT_EQ(dialog->DeviceBox(2)->currentText(), QString());
    // An empty port shows the device it falls back to.
    EXPECT_EQ(dialog->DeviceBox(1)->lineEdit()->placeholderText(),
        QStringLiteral("默认：") + QString::fromStdString(roots.dev + "/usb/lp0"));
    EXPECT_EQ(dialog->DeviceBox(2)->lineEdit()->placeholderText(),
        QStringLiteral("默认：") + QString::fromStdString(roots.dev + "/lp1"));
    // Every port offers the same two devices in the same order, whatever its own setting is.
    for (int port = 1; port <= kPortCount; ++port) {
        QComboBox* box = dialog->DeviceBox(port);
        ASSERT_EQ(box->count(), 2) << port;
        EXPECT_EQ(box->itemText(0),
            QString::fromStdString(roots.dev + "/usb/lp0") + QStringLiteral("（Brother QL-570）"));
        EXPECT_EQ(box->itemText(1),
            QString::fromStdString(roots.dev + "/lp1") + QStringLiteral("（并口）"));
    }
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("foundDevices"))
                    ->text()
                    .startsWith(QStringLiteral("找到 2 个打印机设备")));
}

TEST_F(PrinterPortDialogTest, ChooseADeviceTestItAndOkWritesTheKeysKeepingEveryOtherLine)
{
    LoopbackPrinter server;
    ChooseFromList(3, 0);
    EXPECT_EQ(dialog->DeviceText(3), roots.dev + "/usb/lp0"); // the path, not the list's text
    EXPECT_EQ(Test(3),
        (RecordingPrompts::Entry { RecordingPrompts::Kind::Information,
            "连接正常：" + roots.dev + "/usb/lp0 可以写入。" }));

    Type(4, server.address());
    EXPECT_EQ(Test(4),
        (RecordingPrompts::Entry { RecordingPrompts::Kind::Information,
            "连接正常：已连接到打印服务器 127.0.0.1:" + std::to_string(server.port()) + "。" }));
    Type(1, ""); // back to the default device

    Click(dialog->OkButton());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Test() cleared the log before its last run, so a size of 1 means that OK itself added no
    // message.
    EXPECT_TRUE(prompts.log.size() == 1); // only the test's message

    SettingsFile reread(settingsPath);
    // Test(4) was the last to press a port button, so the old "lpt2" gives way to port 4.
    EXPECT_EQ(reread.ReadString("Printer", "Name"), "LPT4");
    EXPECT_EQ(reread.ReadString("Printer", "LPT1"), "");
    EXPECT_EQ(reread.ReadString("Printer", "LPT3"), roots.dev + "/usb/lp0");
    EXPECT_EQ(reread.ReadString("Printer", "LPT4"), server.address());
    // Every other line as it was and where it was; the ports left alone got no key.
    std::vector<std::string> kept;
    // Lines that begin with Name= or LPT are left out of both lists, as those may change. The
    // comment about LPT1 starts with a semicolon and is therefore still compared.
    for (const std::string& line : test::Lines(test::ReadFileBytes(settingsPath)))
        if (line.rfind("Name=", 0) != 0 && line.rfind("LPT", 0) != 0)
            kept.push_back(line);
    std::vector<std::string> before;
    for (const std::string& line : test::Lines(kSettings))
        if (line.rfind("Name=", 0) != 0 && line.rfind("LPT", 0) != 0)
            before.push_back(line);
    EXPECT_EQ(kept, before);
    const std::string written = test::ReadFileBytes(settingsPath);
    // Nothing was typed for ports 2 and 5, so not even an empty key may appear for them.
    EXPECT_EQ(written.find("LPT2="), std::string::npos) << written;
    EXPECT_EQ(written.find("LPT5="), std::string::npos) << written;
    EXPECT_EQ(server.Finish(), ""); // a test sends nothing
}

TEST_F(PrinterPortDialogTest, AFailedTestSaysWhy)
{
    LoopbackPrinter refusing(LoopbackPrinter::Mode::Refuse);
    // Each device comes with the fragments its warning must contain: a missing path, a server that
    // refuses, and an address whose port is not a number. The system's own error text is taken
    // from strerror so that the expected wording matches the platform.
    const struct
    {
        std::string device;
        std::vector<std::string> says;
    } cases[] = {
        { dir.File("no-printer"), { dir.File("no-printer"), std::strerror(ENOENT) } },
        { refusing.address(),
            { "127.0.0.1:" + std::to_string(refusing.port()), std::strerror(ECONNREFUSED) } },
        { "socket://printsrv:http", { "socket://printsrv:http", "socket://主机[:端口]" } },
    };
    for (const auto& c : cases) {
        Type(5, c.device);
        const RecordingPrompts::Entry entry = Test(5);
        EXPECT_EQ(entry.kind, RecordingPrompts::Kind::Warning) << c.device;
        // rfind with position 0 can match only at the start, so this is a prefix check.
        EXPECT_EQ(entry.text.rfind("测试连接失败。\n", 0), 0u) << entry.text;
        for (const std::string& part : c.says)
            EXPECT_NE(entry.text.find(part), std::string::npos) << entry.text;
    }
    // Testing a path that does not exist must not create a file there.
    EXPECT_FALSE(fs::exists(dir.File("no-printer")));
}

TEST_F(PrinterPortDialogTest, AnAddressThatIsNoneOrCancelLeavesTheFileAlone)
{
    // An address that cannot be parsed makes OK warn with the port's name, stay open and write
    // nothing.
    Type(2, "socket://printsrv:http");
    Click(dialog->OkButton());
    ASSERT_EQ(prompts.log.size(), 1u);
    EXPECT_EQ(prompts.log[0].kind, RecordingPrompts::Kind::Warning);
    EXPECT_EQ(prompts.log[0].text.rfind("LPT2：socket://printsrv:http", 0), 0u)
        << prompts.log[0].text;
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(test::ReadFileBytes(settingsPath), kSettings);

    // A usable device and another port are now pending, so an unchanged file shows that Cancel
    // drops them both.
    Type(2, "/dev/usb/lp7");
    Click(dialog->PortButton(3));
    Click(dialog->CancelButton());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(test::ReadFileBytes(settingsPath), kSettings);
}

TEST_F(PrinterPortDialogTest, ATestThatWaitsForAServerCanBeStoppedOrClosed)
{
    LoopbackPrinter silent(LoopbackPrinter::Mode::Silent);
    // The silent server leaves the connection attempt waiting, which gives the timers below time
    // to act in the middle of a test.
    Type(1, silent.address());
    Click(dialog->PortButton(1));

    // While the connect waits, the dialog works: the button stops the test, nothing is said.
    bool seenTesting = false;
    // The timer is set before the click because the click returns only when the test is over. It
    // fires inside that click, while the dialog is still processing events, and its own click on
    // the same button ends the outer one.
    QTimer::singleShot(300, dialog.get(), [&] {
        seenTesting = dialog->Testing() && !dialog->OkButton()->isEnabled()
            && dialog->TestButton()->text() == QStringLiteral("停止测试");
        Click(dialog->TestButton());
    });
    Click(dialog->TestButton());
    EXPECT_TRUE(seenTesting);
    EXPECT_FALSE(dialog->Testing());
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(dialog->TestButton()->text(), QStringLiteral("测试连接"));
    EXPECT_TRUE(dialog->OkButton()->isEnabled());

    // Closing it during a test stops the test and closes it, again without a message.
    QTimer::singleShot(300, dialog.get(), [&] { dialog->close(); });
    Click(dialog->TestButton());
    // The fixture still owns the closed dialog, so its state can be read after the outer click
    // returns.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(test::ReadFileBytes(settingsPath), kSettings);
}

} // namespace
} // namespace lumtrax
