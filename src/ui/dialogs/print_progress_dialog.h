#pragma once

// The print job dialog "页面打印进行中": shows what is about to be printed, runs the job of the
// print mode inside its start button's handler, shows progress and the state of the data
// transfer, lets the user cancel, and closes itself when the job is over.
//
// The job runs on the UI thread. While a block is on its way (and during the pause after
// each wait) the dialog keeps handling events, so its buttons, close box, timer and the port
// writer's reports all work in the middle of a job; the start button and the close box then
// only ask whether to cancel, and the job stops at its next frame.

#include "core/printing/print_job.h"
#include "core/printing/print_progress_rules.h"
#include "core/printing/print_settings_command.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace lumtrax {

class EditorServices;
class QtSurface;
class SettingsFile;
struct EditorState;

class PrintProgressDialog : public QDialog, private PrintProgress, private TransferWaiter
{
    Q_OBJECT
public:
    // `prompts` shows the dialog's and the job's messages; the clock of `services` gives the
    // hand-off time and the stall indicator. `indicator` is the spinner kept from job to job.
    PrintProgressDialog(QWidget* parent, EditorState& state, SettingsFile& settingsFile,
        TransferIndicator& indicator, int dpiX, int dpiY, UserPrompts& prompts,
        EditorServices& services);
    ~PrintProgressDialog() override;

    int sleepTime() const { return job_.sleepTime; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }
    // The light shown now.
    TransferLight light() const { return light_; }

    // The close box and Escape: closes at once unless a job runs, which it offers to cancel.
    void reject() override;

private:
    void Start();
    void OnPortReport(const PortReport& report);
    void OnTimer();
    void ShowLight(TransferLight light);
    void SetStatus(const QString& text);
    void PostCloseRequest();
    void RequestCancel();

    // PrintProgress
    void SetCurrentPage(const std::string& pageNumber) override;
    void SetProgressRange(int minimum, int maximum) override;
    void SetProgressPosition(int position) override;
    void SetCopiesPrinted(int copies) override;
    void SetSequenceNumber(int number) override;
    void Refresh() override;
    void SetWaitCursor(bool on) override;

    // TransferWaiter
    void DispatchNextEvent() override;
    void Pause(int milliseconds) override;
    int64_t NowSeconds() override;
    void RunBlocking(
        const std::function<void()>& work, const std::function<void()>& cancel) override;

    EditorState& state_;
    SettingsFile& settingsFile_;
    TransferIndicator& indicator_;
    UserPrompts& prompts_;
    int dpiX_;
    int dpiY_;
    EditorServices& services_;

    bool started_ = false;
    bool finished_ = false;
    std::function<void()> cancelBlocking_; // cuts short the call RunBlocking waits for
    PrintJobState job_;
    // The graphic job's drawing surface, made when it starts and kept with the dialog.
    std::unique_ptr<QtSurface> surface_;
    bool waitCursor_ = false;
    bool portFailed_ = false; // the writer reported a failed write
    TransferLight light_ = TransferLight::Green;

    // Shown fields.
    QString currentPage_;
    int copiesPrinted_ = 1;
    int sequenceNumber_ = 1;

    QPushButton* startButton_;
    QProgressBar* progressBar_;
    QLabel* modeValue_;
    QLabel* materialValue_;
    QLabel* diameterValue_;
    QLabel* totalCopiesValue_;
    QLabel* copiesPrintedValue_;
    QLabel* currentPageValue_;
    QLabel* sequenceValue_;
    QLabel* statusLine_;
    QLabel* lights_[3];
    QTimer* timer_;
};

// A traffic light of the transfer indicator, `lit` showing.
QPixmap TrafficLightPixmap(TransferLight lit, qreal devicePixelRatio = 1.0);

// The Print command ("打印..."): the print settings command, then, whatever its outcome, the
// print job dialog with the pages and the screen's dots per inch.
void RunPrintCommand(QWidget* parent, EditorState& state, SettingsFile& settingsFile,
    TransferIndicator& indicator, const PrintSettingsHooks& hooks, UserPrompts& prompts,
    EditorServices& services);

} // namespace lumtrax
