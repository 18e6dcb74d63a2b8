#pragma once

// "打印机端口": the port print jobs use (LPT1 to LPT5, the key "Name" of "Printer") and the
// device of each port (the key "LPTn"): a printer found on this machine, a typed device path,
// or a print server's "socket://HOST[:PORT]"; empty for the port's default device. "测试连接"
// opens the chosen port's device as a job would and closes it again, and says whether that
// worked and why not. "确定" writes the keys that changed and keeps every other line of the
// settings file.

#include "core/printing/port_check.h"
#include "core/printing/port_writer.h"
#include "core/printing/printer_devices.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lumtrax {

class SettingsFile;
class UserPrompts;

class PrinterPortDialog : public QDialog
{
    Q_OBJECT
public:
    // `roots` are where devices are looked for; `prompts` shows the results and refusals.
    PrinterPortDialog(SettingsFile& settings, UserPrompts& prompts, DeviceRoots roots = {},
        QWidget* parent = nullptr);
    ~PrinterPortDialog() override;

    QRadioButton* PortButton(int port) const { return portButtons_.at(port - 1); }
    QComboBox* DeviceBox(int port) const { return deviceBoxes_.at(port - 1); }
    QPushButton* TestButton() const { return test_; }
    QPushButton* RescanButton() const { return rescan_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // The port chosen now (1..5) and the device text of a port as it will be stored.
    int CurrentPort() const;
    std::string DeviceText(int port) const;
    // A test of the connection is under way.
    bool Testing() const { return checker_ != nullptr; }

public Q_SLOTS:
    // "取消", the close box and Esc; during a test it stops the test first.
    void reject() override;

private:
    void FillDevices();
    void TestConnection();
    void Confirm();
    void SetTesting(bool testing);

    SettingsFile& settings_;
    UserPrompts& prompts_;
    DeviceRoots roots_;
    std::vector<PrinterDevice> devices_;
    std::array<QRadioButton*, kPortCount> portButtons_ {};
    std::array<QComboBox*, kPortCount> deviceBoxes_ {};
    QLabel* found_ = nullptr;
    QPushButton* rescan_ = nullptr;
    QPushButton* test_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::unique_ptr<PortChecker> checker_; // while a test runs
    bool closeAfterTest_ = false;
};

// The command "打印机端口...": runs the dialog over `parent`.
void RunPrinterPortCommand(QWidget* parent, SettingsFile& settings, UserPrompts& prompts);

} // namespace lumtrax
