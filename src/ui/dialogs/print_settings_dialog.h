#pragma once

// The dialog "打印设置": material, diameter, all or selected pages, graphic or text mode,
// copies and the two switches.

#include "core/printing/job_summary.h"
#include "core/printing/print_settings_command.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <tuple>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontMetrics;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace lumtrax {

class SettingsFile;
struct EditorState;

class PrintSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    PrintSettingsDialog(
        const PrintSetupFields& fields, SettingsFile& settingsFile, QWidget* parent = nullptr);

    // The values shown now.
    PrintSetupFields fields() const;

    // Shows under the choices what the job of the values shown would make (labels and material),
    // worked out by the computation `start` makes for one copy of each mode, material and scope
    // as they are chosen. A long one goes on between events, the dialog usable meanwhile; a
    // choice changed before it ends drops it.
    using StartSummary
        = std::function<std::unique_ptr<JobSummarizer>(const PrintSettings& settings)>;
    void ShowJobSummary(StartSummary start);

    // True while a summary is being worked out.
    bool SummaryPending() const { return static_cast<bool>(running_); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    using SummaryKey = std::tuple<int, int, int>; // mode, label height, scope

    void UpdateJobSummary();
    void ContinueJobSummary();
    void ShowSummaryText(const JobSummary& once, long long copies);
    QString SummaryText(long long labels, long long millimetres) const;
    void ReserveSummaryWidth(const QString& text);

    void FillDiameterList(int material, int diameterIndex);
    void MaterialChanged();
    void ModeChanged();
    void Ok();

    SettingsFile& settingsFile_;
    int selectedCount_;
    QListWidget* materialList_;
    QListWidget* diameterList_;
    QRadioButton* scopeAll_;
    QRadioButton* scopeSelected_;
    QRadioButton* modeGraphic_;
    QRadioButton* modeText_;
    QComboBox* copies_;
    QCheckBox* outputOnly_;
    QCheckBox* clearPrinter_;
    QPushButton* okButton_;
    QPushButton* closeButton_;
    QLabel* summary_ = nullptr;
    StartSummary startSummary_;
    std::map<SummaryKey, JobSummary> summaries_;
    std::unique_ptr<JobSummarizer> running_;
    SummaryKey runningKey_;
    QTimer* summaryTimer_ = nullptr;
};

// The width of the longest material name in the interface's language: the lists and fields that
// show one are made that wide.
int WidestMaterialName(const QFontMetrics& metrics);

// The print settings command of the editor ("打印设置..."): the rules of the command around the
// dialog, on the editor's current settings and selection. Returns true when the dialog ended
// with OK.
bool RunPrintSettingsCommand(QWidget* parent, EditorState& state, SettingsFile& settingsFile,
    const PrintSettingsHooks& hooks);

} // namespace lumtrax
