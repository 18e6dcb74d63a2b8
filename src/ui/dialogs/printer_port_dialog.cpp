#include "ui/dialogs/printer_port_dialog.h"

#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"
#include "ui/dialogs/background_call.h"
#include "ui/platform/qt_strings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumtrax {

namespace {

constexpr const char* kSection = "Printer";

// How a found device is listed: its path and what it is.
QString DeviceEntry(const PrinterDevice& device)
{
    QString what = QString::fromStdString(device.name);
    if (what.isEmpty())
        what = device.usb ? PrinterPortDialog::tr("USB 打印机") : PrinterPortDialog::tr("并口");
    return PrinterPortDialog::tr("%1（%2）").arg(FileNameToQString(device.path), what);
}

} // namespace

PrinterPortDialog::PrinterPortDialog(
    SettingsFile& settings, UserPrompts& prompts, DeviceRoots roots, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
    , prompts_(prompts)
    , roots_(std::move(roots))
{
    setWindowTitle(tr("打印机端口"));
    setObjectName(QStringLiteral("printerPortDialog"));

    auto* intro = new QLabel(tr("打印作业使用选中的端口。每个端口的设备可从找到的打印机中"
                                "选择，也可输入设备路径，或网络打印服务器的地址 "
                                "socket://主机[:端口]（默认端口 9100）；"
                                "留空则使用该端口的默认设备。"),
        this);
    intro->setWordWrap(true);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    const int current = PortNumber(PortNameFromSettings(settings_));
    for (int port = 1; port <= kPortCount; ++port) {
        const QString name = QStringLiteral("LPT%1").arg(port);
        auto* button = new QRadioButton(name, this);
        button->setObjectName(QStringLiteral("port") + name);
        button->setChecked(port == current);
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("device") + name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(36);
        box->lineEdit()->setPlaceholderText(
            tr("默认：%1").arg(FileNameToQString(DefaultPortDevice(port, roots_.dev))));
        // A device chosen from the list is stored as its path.
        connect(box, &QComboBox::activated, box,
            [box](int index) { box->setEditText(box->itemData(index).toString()); });
        grid->addWidget(button, port - 1, 0);
        grid->addWidget(box, port - 1, 1);
        portButtons_[static_cast<size_t>(port - 1)] = button;
        deviceBoxes_[static_cast<size_t>(port - 1)] = box;
    }

    found_ = new QLabel(this);
    found_->setObjectName(QStringLiteral("foundDevices"));
    found_->setWordWrap(true);

    rescan_ = new QPushButton(tr("刷新设备"), this);
    rescan_->setObjectName(QStringLiteral("rescanButton"));
    rescan_->setAutoDefault(false);
    test_ = new QPushButton(tr("测试连接"), this);
    test_->setObjectName(QStringLiteral("testButton"));
    test_->setAutoDefault(false);
    // Wide enough for "停止测试" too, which it reads during a test.
    test_->setText(tr("停止测试"));
    const int stopWidth = test_->sizeHint().width();
    test_->setText(tr("测试连接"));
    test_->setMinimumWidth(std::max(stopWidth, test_->sizeHint().width()) + 16);
    ok_ = new QPushButton(tr("确定"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(tr("取消"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rescan_);
    buttons->addWidget(test_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(4);
    layout->addLayout(grid);
    layout->addWidget(found_);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    for (int port = 1; port <= kPortCount; ++port)
        DeviceBox(port)->setEditText(
            FileNameToQString(settings_.ReadString(kSection, PortDeviceKey(port), "")));
    FillDevices();

    connect(rescan_, &QPushButton::clicked, this, &PrinterPortDialog::FillDevices);
    connect(test_, &QPushButton::clicked, this, &PrinterPortDialog::TestConnection);
    connect(ok_, &QPushButton::clicked, this, &PrinterPortDialog::Confirm);
    connect(cancel_, &QPushButton::clicked, this, &PrinterPortDialog::reject);
}

PrinterPortDialog::~PrinterPortDialog() = default;

int PrinterPortDialog::CurrentPort() const
{
    for (int port = 1; port <= kPortCount; ++port)
        if (PortButton(port)->isChecked())
            return port;
    return 1;
}

// Gives the path or address to use for a port. "/dev/usb/lp0（USB 打印机）" matches an entry and
// becomes "/dev/usb/lp0"; a typed "/dev/lp1" matches no entry text and is returned as it is,
// without surrounding spaces. An empty result means the port's default device.
std::string PrinterPortDialog::DeviceText(int port) const
{
    const QComboBox* box = DeviceBox(port);
    const QString text = box->currentText().trimmed();
    // The text of a listed device (typed, or left by the list) stands for its path.
    const int listed = box->findText(text, Qt::MatchExactly);
    return QStringToFileName(listed >= 0 ? box->itemData(listed).toString() : text);
}

void PrinterPortDialog::FillDevices()
{
    devices_ = FindPrinterDevices(roots_);
    for (QComboBox* box : deviceBoxes_) {
        const QString typed = box->currentText();
        box->clear();
        for (const PrinterDevice& device : devices_)
            box->addItem(DeviceEntry(device), FileNameToQString(device.path));
        box->setEditText(typed);
    }
    if (devices_.empty())
        found_->setText(tr("没有找到打印机设备（/dev/usb/lp*、/dev/lp*）。"
                           "接上打印机并开机后按“刷新设备”。"));
    else
        found_->setText(tr("找到 %1 个打印机设备，可在设备列表中选择。")
                            .arg(static_cast<int>(devices_.size())));
}

void PrinterPortDialog::SetTesting(bool testing)
{
    test_->setText(testing ? tr("停止测试") : tr("测试连接"));
    for (int port = 1; port <= kPortCount; ++port) {
        PortButton(port)->setEnabled(!testing);
        DeviceBox(port)->setEnabled(!testing);
    }
    rescan_->setEnabled(!testing);
    ok_->setEnabled(!testing);
}

// The first click runs the test and returns only when it is over. A second click arrives as a
// nested call while the first still waits, and just cancels.
void PrinterPortDialog::TestConnection()
{
    if (checker_) {
        checker_->Cancel(); // the button reads "停止测试"
        return;
    }
    const int port = CurrentPort();
    std::string device = DeviceText(port);
    // Tests the same default device that the empty box shows as its placeholder.
    if (device.empty())
        device = DefaultPortDevice(port, roots_.dev);

    // Reaching a print server can take seconds: the dialog stays alive, and the button stops
    // the test.
    checker_ = std::make_unique<PortChecker>();
    SetTesting(true);
    // The reference stays valid during the call: nested handlers only cancel the checker, and it
    // is destroyed just below, after the check has returned.
    PortChecker& checker = *checker_;
    PortOpenFailure failure;
    CallWhileEventsRun([&] { failure = checker.Check(device); });
    checker_.reset();
    SetTesting(false);
    // The dialog was asked to close during the test, so it closes now and shows no result. The
    // base method is called directly, as there is no test left to stop.
    if (closeAfterTest_) {
        QDialog::reject();
        return;
    }

    const std::string text = PortCheckText(device, failure);
    if (text.empty())
        return; // stopped by the user
    if (failure.kind == PortOpenFailure::Kind::None)
        prompts_.Information(text);
    else
        prompts_.Warning(text);
}

void PrinterPortDialog::Confirm()
{
    if (checker_)
        return;
    std::array<std::string, kPortCount> devices;
    for (int port = 1; port <= kPortCount; ++port) {
        std::string& device = devices[static_cast<size_t>(port - 1)];
        device = DeviceText(port);
        if (IsNetworkPort(device) && !ParseNetworkPort(device)) {
            const std::string problem
                = DescribePortOpenFailure({ PortOpenFailure::Kind::BadAddress, 0, 0, device });
            prompts_.Warning(tr("LPT%1：%2")
                                 .arg(QString::number(port), QString::fromStdString(problem))
                                 .toStdString());
            DeviceBox(port)->setFocus();
            DeviceBox(port)->lineEdit()->selectAll();
            return;
        }
    }

    // Only what changed is written, so a key that was never set stays unset.
    bool written = true;
    const std::string name = "LPT" + std::to_string(CurrentPort());
    if (settings_.ReadString(kSection, "Name", "") != name)
        written = settings_.WriteString(kSection, "Name", name) && written;
    for (int port = 1; port <= kPortCount; ++port) {
        const std::string key = PortDeviceKey(port);
        const std::string& device = devices[static_cast<size_t>(port - 1)];
        if (settings_.ReadString(kSection, key, "") != device)
            written = settings_.WriteString(kSection, key, device) && written;
    }
    if (!written) {
        prompts_.Warning(
            tr("无法保存设置文件。\n%1").arg(FileNameToQString(settings_.path())).toStdString());
        return;
    }
    accept();
}

// Takes the cancel button, the close box and Escape. During a test the close is only noted,
// because TestConnection is still on the stack and uses the dialog after its wait.
void PrinterPortDialog::reject()
{
    if (checker_) {
        // Closed once the test has ended, which the stop makes soon.
        closeAfterTest_ = true;
        checker_->Cancel();
        return;
    }
    QDialog::reject();
}

void RunPrinterPortCommand(QWidget* parent, SettingsFile& settings, UserPrompts& prompts)
{
    PrinterPortDialog dialog(settings, prompts, DeviceRoots {}, parent);
    // The result is not needed, since Confirm has already saved the settings before it accepts.
    dialog.exec();
}

} // namespace lumtrax
