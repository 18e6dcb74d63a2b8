#include "ui/dialogs/print_progress_dialog.h"

#include "core/document/editor_state.h"
#include "core/model/settings_file.h"
#include "core/printing/print_session.h"
#include "ui/dialogs/background_call.h"
#include "ui/dialogs/fixed_size_dialog.h"
#include "ui/dialogs/font_replace_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/platform/editor_services.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/qt_strings.h"
#include "ui/platform/qt_surface.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lumtrax {
namespace {

// A longer period would also lengthen the waits in DispatchNextEvent, which a tick of this timer
// ends when nothing else happens.
constexpr int kTimerPeriodMs = 1000;
// In logical pixels. The coordinates in TrafficLightPixmap are written for 32 and do not scale
// with this constant.
constexpr int kLightSize = 32;

QLabel* ValueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(WidestMaterialName(label->fontMetrics()) + 12);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

QPixmap TrafficLightPixmap(TransferLight lit, qreal devicePixelRatio)
{
    // The bitmap is sized in device pixels, then told its ratio, so all drawing below stays in 32
    // by 32 logical units. At a ratio of 2 the bitmap is 64 by 64 and a lamp centred at y 16 lands
    // on device row 32.
    QPixmap pixmap(QSize(kLightSize, kLightSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The housing: a dark upright box with the three lamps, red on top.
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
    p.setBrush(QColor(0x3a, 0x3a, 0x3a));
    // The half-pixel offsets put the one-unit outline on whole pixels at ratio 1. The box spans x
    // 8.5 to 23.5, so its middle is 16, the x of the lamp centres.
    p.drawRoundedRect(QRectF(8.5, 0.5, 15, 31), 3, 3);

    struct Lamp
    {
        TransferLight light;
        QColor on;
        QColor off;
        qreal y;
    };
    // With a radius of 4.5 the lamps cover y 2 to 11, 11.5 to 20.5 and 21 to 30: half a unit apart
    // and inside the housing. A larger radius would make them overlap.
    const Lamp lamps[] = {
        { TransferLight::Red, QColor(0xff, 0x20, 0x20), QColor(0x5a, 0x1c, 0x1c), 6.5 },
        { TransferLight::Yellow, QColor(0xff, 0xd0, 0x00), QColor(0x5a, 0x4e, 0x16), 16 },
        { TransferLight::Green, QColor(0x20, 0xe0, 0x30), QColor(0x1a, 0x4a, 0x1e), 25.5 },
    };
    for (const Lamp& lamp : lamps) {
        const bool on = lamp.light == lit;
        const QPointF centre(16, lamp.y);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? lamp.on : lamp.off);
        p.drawEllipse(centre, 4.5, 4.5);
        if (on) {
            // A small highlight makes the lit lamp read as lit at a glance.
            p.setBrush(QColor(255, 255, 255, 170));
            p.drawEllipse(centre + QPointF(-1.4, -1.4), 1.5, 1.5);
        }
    }
    return pixmap;
}

PrintProgressDialog::PrintProgressDialog(QWidget* parent, EditorState& state,
    SettingsFile& settingsFile, TransferIndicator& indicator, int dpiX, int dpiY,
    UserPrompts& prompts, EditorServices& services)
    : QDialog(parent)
    , state_(state)
    , settingsFile_(settingsFile)
    , indicator_(indicator)
    , prompts_(prompts)
    , dpiX_(dpiX)
    , dpiY_(dpiY)
    , services_(services)
{
    setWindowTitle(tr("页面打印进行中"));
    setObjectName(QStringLiteral("printProgressDialog"));
    setModal(true);

    const PrintSettings& settings = state_.printSettings;
    job_.sleepTime = SleepTimeFromSettings(settingsFile_);
    job_.lastSendTime = services_.NowSeconds();
    currentPage_ = QStringLiteral("1");

    modeValue_ = ValueLabel(this, "modeValue");
    materialValue_ = ValueLabel(this, "materialValue");
    diameterValue_ = ValueLabel(this, "diameterValue");
    totalCopiesValue_ = ValueLabel(this, "totalCopiesValue");
    copiesPrintedValue_ = ValueLabel(this, "copiesPrintedValue");
    currentPageValue_ = ValueLabel(this, "currentPageValue");
    sequenceValue_ = ValueLabel(this, "sequenceValue");
    modeValue_->setText(settings.printMode == PrintMode::Graphic ? tr("图形方式") : tr("文本方式"));
    materialValue_->setText(CoreText(MaterialName(settings.material)));
    diameterValue_->setText(
        QString::fromStdString(DiameterPrintText(settings.material, settings.diameterIndex)));
    totalCopiesValue_->setText(QString::number(settings.copies));

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);

    static const char* const kLightNames[] = { "greenLight", "yellowLight", "redLight" };
    auto* lightsBox = new QWidget(this);
    auto* lightsLayout = new QGridLayout(lightsBox);
    lightsLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        lights_[i] = new QLabel(lightsBox);
        lights_[i]->setObjectName(QString::fromLatin1(kLightNames[i]));
        lights_[i]->setPixmap(
            TrafficLightPixmap(static_cast<TransferLight>(i), devicePixelRatioF()));
        lights_[i]->setFixedSize(kLightSize, kLightSize);
        lightsLayout->addWidget(lights_[i], 0, 0); // one place; one is shown at a time
    }
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("statusLine"));
    // Room for the longest status text, the stalled one.
    statusLine_->setMinimumWidth(
        statusLine_->fontMetrics().horizontalAdvance(CoreText(StallStateFor(7).statusText)) + 8);

    startButton_ = new QPushButton(tr("开始打印"), this);
    startButton_->setObjectName(QStringLiteral("startButton"));
    startButton_->setDefault(true);
    // Wide enough for "取消打印" too, which it reads while the job runs.
    startButton_->setText(tr("取消打印"));
    const int cancelWidth = startButton_->sizeHint().width();
    startButton_->setText(tr("开始打印"));
    startButton_->setMinimumWidth(std::max(cancelWidth, startButton_->sizeHint().width()) + 16);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    auto addField = [&](int row, int column, const QString& label, QLabel* value) {
        fields->addWidget(new QLabel(label, this), row, column * 2, Qt::AlignRight);
        fields->addWidget(value, row, column * 2 + 1);
    };
    addField(0, 0, tr("打印方式:"), modeValue_);
    addField(0, 1, tr("材料类型:"), materialValue_);
    addField(1, 0, tr("材料直径:"), diameterValue_);
    addField(1, 1, tr("总打印份数:"), totalCopiesValue_);
    addField(2, 0, tr("已打印份数:"), copiesPrintedValue_);
    addField(2, 1, tr("当前页面号:"), currentPageValue_);
    addField(3, 0, tr("顺序页面号:"), sequenceValue_);
    fields->setColumnMinimumWidth(2, 12);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(lightsBox);
    statusRow->addWidget(statusLine_, 1);
    statusRow->addWidget(startButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(4);
    layout->addWidget(progressBar_);
    layout->addLayout(statusRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    MakeFixedSize(*this);

    ShowLight(TransferLight::Green);
    Refresh();

    timer_ = new QTimer(this);
    timer_->setInterval(kTimerPeriodMs);
    connect(timer_, &QTimer::timeout, this, &PrintProgressDialog::OnTimer);
    connect(startButton_, &QPushButton::clicked, this, &PrintProgressDialog::Start);
}

PrintProgressDialog::~PrintProgressDialog()
{
    // The override cursor belongs to the application, not to this dialog; left set, it would
    // outlive the window.
    SetWaitCursor(false);
}

void PrintProgressDialog::Start()
{
    if (finished_)
        return; // the close request is on its way
    if (started_) {
        // The job is running (this handler was reached from its wait): only ask.
        if (prompts_.AskYesNo(kCancelQuestion) == Answer::Yes)
            RequestCancel();
        return;
    }
    startButton_->setText(tr("取消打印"));
    started_ = true;

    // Reports come on the writer thread; they are handled in this dialog's event loop.
    auto report = [this](const PortReport& r) {
        QMetaObject::invokeMethod(
            this, [this, r] { OnPortReport(r); }, Qt::QueuedConnection);
    };
    const std::string device
        = PortDevicePath(settingsFile_, PortNumber(PortNameFromSettings(settingsFile_)));
    const PrintSettings& settings = state_.printSettings;
    PrinterProtocol protocol(job_, *this, settings.printMode);
    DialogFontReplacement fontPrompt(this);
    PrintJobContext context { state_.pages, settings, protocol, prompts_, *this, fontPrompt, dpiX_,
        dpiY_ };
    auto surface = [this](int width, int height) -> Surface& {
        if (!surface_)
            surface_ = std::make_unique<QtSurface>(width, height);
        return *surface_;
    };
    // The stall indicator ticks while the port is open; without a block on its way it shows
    // nothing. The job's result is not used: the dialog closes either way.
    timer_->start();
    RunPortJob(device, report, context, surface);
    timer_->stop();
    SetWaitCursor(false);

    finished_ = true;
    PostCloseRequest();
}

// Queued, so that Start can return to the event loop before the dialog closes. Reports already
// queued for the dialog are delivered first.
void PrintProgressDialog::PostCloseRequest()
{
    QMetaObject::invokeMethod(
        this, [this] { reject(); }, Qt::QueuedConnection);
}

// Before the start and after the end this closes directly. In between, Start's frame still uses
// the dialog, so a Yes only requests the cancel and the close follows from Start.
void PrintProgressDialog::reject()
{
    if (finished_ || !started_) {
        QDialog::reject();
        return;
    }
    // The dialog stays open until the job has ended; it then closes itself.
    if (prompts_.AskYesNo(kCloseQuestion) == Answer::Yes)
        RequestCancel();
}

// Sets the flag for the job and also interrupts a call that RunBlocking is waiting for, which
// could not notice the flag by itself.
void PrintProgressDialog::RequestCancel()
{
    job_.cancelRequested = true;
    if (cancelBlocking_)
        cancelBlocking_();
}

void PrintProgressDialog::OnPortReport(const PortReport& report)
{
    ApplyPortReport(job_, report);
    switch (report.kind) {
    case PortReportKind::WriteStarting:
        SetStatus(CoreText(kWriteStartingText));
        break;
    case PortReportKind::WriteCompleted:
        ShowLight(TransferLight::Green);
        SetStatus(QString::fromStdString(indicator_.NextCompletedText()));
        break;
    case PortReportKind::Error:
        portFailed_ = true;
        ShowLight(TransferLight::Red);
        prompts_.Warning(kPortErrorMessage);
        break;
    }
}

void PrintProgressDialog::OnTimer()
{
    // After a failed write the block stays "on its way" until the port is closed; the red
    // light must not turn green again meanwhile (the message box keeps the timer running).
    if (!job_.transferBusy || portFailed_)
        return;
    // A parallel port has an error state to clear here; a device file has none.
    const StallState stall = StallStateFor(services_.NowSeconds() - job_.lastSendTime);
    ShowLight(stall.light);
    SetStatus(CoreText(stall.statusText));
}

void PrintProgressDialog::ShowLight(TransferLight light)
{
    light_ = light;
    for (int i = 0; i < 3; ++i)
        lights_[i]->setVisible(i == static_cast<int>(light));
}

void PrintProgressDialog::SetStatus(const QString& text)
{
    statusLine_->setText(text);
}

// Like the copies and sequence setters, this only stores the value; the label changes at the next
// Refresh. The progress bar setters act at once.
void PrintProgressDialog::SetCurrentPage(const std::string& pageNumber)
{
    currentPage_ = GbkToQString(pageNumber);
}

void PrintProgressDialog::SetProgressRange(int minimum, int maximum)
{
    progressBar_->setRange(minimum, maximum);
}

void PrintProgressDialog::SetProgressPosition(int position)
{
    progressBar_->setValue(position);
}

void PrintProgressDialog::SetCopiesPrinted(int copies)
{
    copiesPrinted_ = copies;
}

void PrintProgressDialog::SetSequenceNumber(int number)
{
    sequenceNumber_ = number;
}

void PrintProgressDialog::Refresh()
{
    copiesPrintedValue_->setText(QString::number(copiesPrinted_));
    currentPageValue_->setText(currentPage_);
    sequenceValue_->setText(QString::number(sequenceNumber_));
}

void PrintProgressDialog::SetWaitCursor(bool on)
{
    // Qt keeps override cursors on a stack. Ignoring repeated calls keeps one push matched by one
    // pop, so the destructor and Start can switch it off without checking.
    if (on == waitCursor_)
        return;
    waitCursor_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void PrintProgressDialog::DispatchNextEvent()
{
    // Blocks until an event arrives; the one-second timer sees to one at least every second.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void PrintProgressDialog::Pause(int milliseconds)
{
    // The window keeps working during the pause, so a cancel can be asked for at any time.
    QEventLoop loop;
    // The loop is the timer's context object, so no quit can reach it after it is gone. If a
    // message box opens during the pause, the pause ends only once that box has closed.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void PrintProgressDialog::RunBlocking(
    const std::function<void()>& work, const std::function<void()>& cancel)
{
    // Reaching a print server can take seconds: the window stays alive meanwhile, and a
    // cancel cuts the connect short.
    cancelBlocking_ = cancel;
    // A cancel requested before cancelBlocking_ was set had nothing to call, so it is passed on
    // here, ahead of the work.
    if (job_.cancelRequested)
        cancel();
    CallWhileEventsRun(work);
    // Cleared once the work is over, so a later cancel does not call into an operation that has
    // ended.
    cancelBlocking_ = nullptr;
}

int64_t PrintProgressDialog::NowSeconds()
{
    return services_.NowSeconds();
}

void RunPrintCommand(QWidget* parent, EditorState& state, SettingsFile& settingsFile,
    TransferIndicator& indicator, const PrintSettingsHooks& hooks, UserPrompts& prompts,
    EditorServices& services)
{
    // Runs first because the job dialog copies the print settings into its labels when it is
    // constructed.
    RunPrintSettingsCommand(parent, state, settingsFile, hooks);
    PrintProgressDialog dialog(
        parent, state, settingsFile, indicator, state.dpiX, state.dpiY, prompts, services);
    dialog.exec();
}

} // namespace lumtrax
