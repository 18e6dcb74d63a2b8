/*
 * Lets the user choose material, diameter, scope, mode and copies for a print job, and can show
 * how many labels and how much material the job takes. The constructor puts a PrintSetupFields
 * into the controls and fields() reads the controls back into one. The summary stays off until
 * ShowJobSummary supplies a way to start a count. UpdateJobSummary then takes the current choice
 * from a cache or starts a count, and ContinueJobSummary advances that count, stores the result
 * and goes back to UpdateJobSummary to show it. RunPrintSettingsCommand at the end connects the
 * dialog to the editor's state.
 */
#include "ui/dialogs/print_settings_dialog.h"

#include "core/document/editor_state.h"
#include "core/model/settings_file.h"
#include "ui/dialogs/fixed_size_dialog.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/job_proof.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lumtrax {
namespace {

// The box offers 1 to 10 copies, so the entry at position p stands for p + 1 copies.
constexpr int kCopiesChoices = 10;

// A summary is worked out in slices of this many milliseconds, the events handled between them,
// so that the dialog comes up at once and answers while a long job is counted.
constexpr qint64 kSummarySliceMs = 8;
// Rows worked through between two looks at the clock.
constexpr size_t kSummaryStepRows = 32;

QListWidget* MakeList(QWidget* parent, const QString& name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both lists are as wide as the longest material name.
    list->setFixedWidth(WidestMaterialName(list->fontMetrics()) + 60);
    // A list box always has a selected entry once the user has chosen one; a click with the
    // control key would otherwise leave the current entry unselected.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        // Selecting the item emits this signal again, but by then the selection is not empty, so
        // it ends there. While the list is being cleared there may be no current item, hence the
        // second test.
        if (list->selectedItems().isEmpty() && list->currentItem())
            list->currentItem()->setSelected(true);
    });
    return list;
}

} // namespace

// The texts are measured as CoreText gives them, the same way the list shows them, so the width
// fits the language in use. The print progress dialog sizes its value labels with it too.
int WidestMaterialName(const QFontMetrics& metrics)
{
    int widest = 0;
    for (int m = 0; m < kMaterialCount; ++m)
        widest = std::max(widest, metrics.horizontalAdvance(CoreText(MaterialName(m))));
    return widest;
}

// The order matters: first the controls are made, then they are filled from the fields, and only
// then are the signals connected. Filling them therefore runs no handler, and whatever a handler
// would have done is called by hand.
PrintSettingsDialog::PrintSettingsDialog(
    const PrintSetupFields& fields, SettingsFile& settingsFile, QWidget* parent)
    : QDialog(parent)
    , settingsFile_(settingsFile)
    , selectedCount_(fields.selectedCount)
{
    setWindowTitle(tr("打印设置"));
    setObjectName(QStringLiteral("printSettingsDialog"));

    materialList_ = MakeList(this, QStringLiteral("materialList"));
    diameterList_ = MakeList(this, QStringLiteral("diameterList"));
    for (int m = 0; m < kMaterialCount; ++m)
        materialList_->addItem(CoreText(MaterialName(m)));
    // Both lists show the seven materials (and the longest diameter list) without scrolling.
    const int listHeight
        = materialList_->sizeHintForRow(0) * kMaterialCount + 2 * materialList_->frameWidth() + 6;
    materialList_->setFixedHeight(listHeight);
    diameterList_->setFixedHeight(listHeight);

    auto* scopeBox = new QGroupBox(tr("打印内容"), this);
    scopeAll_ = new QRadioButton(tr("全部页面"), scopeBox);
    scopeAll_->setObjectName(QStringLiteral("scopeAll"));
    scopeSelected_ = new QRadioButton(tr("选中页面"), scopeBox);
    scopeSelected_->setObjectName(QStringLiteral("scopeSelected"));
    auto* scopeLayout = new QVBoxLayout(scopeBox);
    scopeLayout->addWidget(scopeAll_);
    scopeLayout->addWidget(scopeSelected_);

    auto* modeBox = new QGroupBox(tr("打印方式"), this);
    modeGraphic_ = new QRadioButton(tr("图形方式"), modeBox);
    modeGraphic_->setObjectName(QStringLiteral("modeGraphic"));
    modeText_ = new QRadioButton(tr("文本方式"), modeBox);
    modeText_->setObjectName(QStringLiteral("modeText"));
    auto* modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(modeGraphic_);
    modeLayout->addWidget(modeText_);

    copies_ = new QComboBox(this);
    copies_->setObjectName(QStringLiteral("copiesBox"));
    for (int c = 1; c <= kCopiesChoices; ++c)
        copies_->addItem(QString::number(c));

    outputOnly_ = new QCheckBox(tr("只输出页面数据不打印"), this);
    outputOnly_->setObjectName(QStringLiteral("outputOnlyBox"));
    clearPrinter_ = new QCheckBox(tr("打印前清空打印机内容"), this);
    clearPrinter_->setObjectName(QStringLiteral("clearPrinterBox"));

    okButton_ = new QPushButton(tr("确定"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setDefault(true);
    closeButton_ = new QPushButton(tr("关闭"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    // Without this the button would become the default one on getting the focus, and Enter would
    // close the dialog instead of confirming it.
    closeButton_->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("打印材料:"), this), 0, 0);
    grid->addWidget(new QLabel(tr("材料直径:"), this), 0, 1);
    grid->addWidget(materialList_, 1, 0);
    grid->addWidget(diameterList_, 1, 1);
    grid->addWidget(scopeBox, 2, 0);
    grid->addWidget(modeBox, 2, 1);

    auto* copiesRow = new QHBoxLayout;
    auto* copiesLabel = new QLabel(tr("打印份数:"), this);
    copiesLabel->setBuddy(copies_);
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(copies_);
    copiesRow->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(copiesRow);
    layout->addWidget(outputOnly_);
    layout->addWidget(clearPrinter_);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("jobSummary"));
    summary_->hide();
    layout->addWidget(summary_);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint, so it grows by itself when the summary line
    // appears or widens.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    MakeFixedSize(*this);

    // Dialog start: the fields into the controls.
    materialList_->setCurrentRow(fields.material);
    // MaterialChanged is not connected yet, so the diameters of the first material are filled in
    // here.
    FillDiameterList(fields.material, fields.diameterIndex);
    (fields.scope == PrintScope::Selected ? scopeSelected_ : scopeAll_)->setChecked(true);
    scopeSelected_->setEnabled(selectedCount_ >= 1);
    (fields.printMode == PrintMode::Graphic ? modeGraphic_ : modeText_)->setChecked(true);
    copies_->setCurrentIndex(fields.copiesPosition);
    outputOnly_->setChecked(fields.outputOnly);
    clearPrinter_->setChecked(fields.clearPrinter);
    // Brings the output-only box in line with the mode set above, whose toggled signal nobody has
    // heard.
    ModeChanged();

    connect(materialList_, &QListWidget::currentRowChanged, this,
        &PrintSettingsDialog::MaterialChanged);
    // The two buttons of a group box exclude each other, so the signal of one reports a change in
    // either direction. The same holds for the scope buttons below.
    connect(modeGraphic_, &QRadioButton::toggled, this, &PrintSettingsDialog::ModeChanged);
    connect(okButton_, &QPushButton::clicked, this, &PrintSettingsDialog::Ok);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(diameterList_, &QListWidget::currentRowChanged, this,
        &PrintSettingsDialog::UpdateJobSummary);
    connect(scopeAll_, &QRadioButton::toggled, this, &PrintSettingsDialog::UpdateJobSummary);
    connect(modeGraphic_, &QRadioButton::toggled, this, &PrintSettingsDialog::UpdateJobSummary);
    connect(copies_, &QComboBox::currentIndexChanged, this, &PrintSettingsDialog::UpdateJobSummary);
}

// Can be called again: cached results and a running count belong to the previous `start` and are
// dropped. An empty `start` hides the line and leaves nothing to count.
void PrintSettingsDialog::ShowJobSummary(StartSummary start)
{
    startSummary_ = std::move(start);
    summaries_.clear();
    running_.reset();
    if (!summaryTimer_) {
        summaryTimer_ = new QTimer(this);
        // With an interval of zero the timer fires on each pass of the event loop, so the slices
        // follow one another with pending events handled in between.
        summaryTimer_->setInterval(0);
        connect(summaryTimer_, &QTimer::timeout, this, &PrintSettingsDialog::ContinueJobSummary);
    }
    summaryTimer_->stop();
    summary_->setVisible(static_cast<bool>(startSummary_));
    UpdateJobSummary();
}

void PrintSettingsDialog::UpdateJobSummary()
{
    if (!startSummary_)
        return;
    PrintSettings settings;
    ApplyPrintSetupFields(settings, fields(), {});
    const long long copies = settings.copies;
    // The job is counted for one copy and multiplied when shown. Copies are not part of the key,
    // so going from 1 to 3 copies needs no new count.
    settings.copies = 1;
    const SummaryKey key = std::make_tuple(static_cast<int>(settings.printMode),
        settings.diameterTenths, static_cast<int>(settings.scope));
    if (const auto found = summaries_.find(key); found != summaries_.end()) {
        // What was being worked out for an earlier choice is of no use now.
        running_.reset();
        summaryTimer_->stop();
        ShowSummaryText(found->second, copies);
        return;
    }
    // A count already under way for the same key goes on from where it is, for example when only
    // the copies changed. For another key it is replaced and its progress is lost.
    if (!running_ || runningKey_ != key) {
        running_ = startSummary_(settings);
        runningKey_ = key;
    }
    // A small job is done within the first slice and shows its numbers straight away.
    ContinueJobSummary();
}

void PrintSettingsDialog::ContinueJobSummary()
{
    if (!running_) {
        summaryTimer_->stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // The clock is read only after a step, so each slice gets at least 32 rows further, however
    // slow the rows are.
    while (!running_->Advance(kSummaryStepRows)) {
        if (clock.elapsed() >= kSummarySliceMs) {
            if (summary_->text() != tr("正在计算…")) {
                // Room for the numbers of a job without repeats or counters, each label at
                // its longest, so that the dialog keeps its size when they come.
                const long long labels
                    = static_cast<long long>(running_->RowCount()) * (copies_->currentIndex() + 1);
                // With 2000 rows and 3 copies, this makes room for 6000 labels and 900000
                // millimetres.
                ReserveSummaryWidth(SummaryText(labels, labels * 150));
                summary_->setText(tr("正在计算…"));
            }
            // Before the dialog is shown only this first slice runs; showEvent starts the timer
            // for the rest.
            if (isVisible())
                summaryTimer_->start();
            return;
        }
    }
    // Stored under the key the count was started with, which is the choice it is valid for. With
    // the controls still at that choice, UpdateJobSummary finds the entry, drops the finished
    // count, stops the timer and shows the numbers.
    summaries_.emplace(runningKey_, running_->Summary());
    UpdateJobSummary();
}

// Used both for the real numbers and for reserving width, so the two have the same wording and
// digit grouping.
QString PrintSettingsDialog::SummaryText(long long labels, long long millimetres) const
{
    return tr("本次打印 %1 个标签，共需材料约 %2 毫米")
        .arg(QLocale().toString(labels), QLocale().toString(millimetres));
}

// Rounding comes after the multiplication, so its error does not grow with the copies: 1234 tenths
// for 3 copies give 3702, and (3702 + 5) / 10 is 370 millimetres, where rounding first would give
// 3 * 123 = 369.
void PrintSettingsDialog::ShowSummaryText(const JobSummary& once, long long copies)
{
    // Whole millimetres, rounded.
    const long long millimetres = (once.lengthTenths * copies + 5) / 10;
    const QString text = SummaryText(once.printed * copies, millimetres);
    ReserveSummaryWidth(text);
    summary_->setText(text);
}

void PrintSettingsDialog::ReserveSummaryWidth(const QString& text)
{
    // The line only widens while the dialog is open: it does not jump back and forth as the
    // choices change.
    const int width = summary_->fontMetrics().horizontalAdvance(text);
    if (width > summary_->minimumWidth())
        summary_->setMinimumWidth(width);
}

void PrintSettingsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A running count implies the timer exists, since ShowJobSummary makes it before any count can
    // start. hideEvent has to test for it, as a dialog without a summary is hidden too.
    if (running_)
        summaryTimer_->start();
}

void PrintSettingsDialog::hideEvent(QHideEvent* event)
{
    // A hidden dialog spends no time on its summary; it goes on when it is shown again.
    if (summaryTimer_)
        summaryTimer_->stop();
    QDialog::hideEvent(event);
}

// Reads the controls as they stand, also while the dialog is open: the summary and MaterialChanged
// rely on that. A list without a current row gives -1. The number of selected pages is passed
// through unchanged.
PrintSetupFields PrintSettingsDialog::fields() const
{
    PrintSetupFields f;
    f.material = materialList_->currentRow();
    f.diameterIndex = diameterList_->currentRow();
    f.scope = scopeSelected_->isChecked() ? PrintScope::Selected : PrintScope::All;
    f.printMode = modeGraphic_->isChecked() ? PrintMode::Graphic : PrintMode::Text;
    f.copiesPosition = copies_->currentIndex();
    f.outputOnly = outputOnly_->isChecked();
    f.clearPrinter = clearPrinter_->isChecked();
    f.selectedCount = selectedCount_;
    return f;
}

void PrintSettingsDialog::FillDiameterList(int material, int diameterIndex)
{
    const QSignalBlocker blocker(diameterList_);
    diameterList_->clear();
    const int count = DiameterCount(material);
    for (int i = 0; i < count; ++i)
        diameterList_->addItem(CoreText(DiameterListText(material, i)));
    // Materials can differ in their number of diameters, so the wanted index is first turned into
    // a row for this material.
    diameterList_->setCurrentRow(DiameterListSelection(material, diameterIndex));
}

void PrintSettingsDialog::MaterialChanged()
{
    // Has to be read before the refill, because clearing the list loses the row chosen for the
    // previous material.
    const PrintSetupFields now = fields();
    FillDiameterList(now.material, now.diameterIndex);
}

void PrintSettingsDialog::ModeChanged()
{
    // The box keeps its tick while disabled; only text mode uses it.
    outputOnly_->setEnabled(modeText_->isChecked());
}

void PrintSettingsDialog::Ok()
{
    // Only this choice is written to the settings file here, and only on confirming. The others
    // reach the caller through fields().
    settingsFile_.WriteInt("Printer", "ClearPrinter", clearPrinter_->isChecked() ? 1 : 0);
    accept();
}

bool RunPrintSettingsCommand(QWidget* parent, EditorState& state, SettingsFile& settingsFile,
    const PrintSettingsHooks& hooks)
{
    const int selected = static_cast<int>(state.pages.SelectedCount());
    // Calls the overload that takes the settings, the selected count and a function that asks the
    // user. Returning false from that function leaves `fields` as they were.
    return RunPrintSettingsCommand(
        state.printSettings, selected,
        [&](PrintSetupFields& fields) {
            PrintSettingsDialog dialog(fields, settingsFile, parent);
            // Called during exec() whenever a choice without a cached result comes up, so `state`
            // is held by reference and has to outlive the dialog.
            dialog.ShowJobSummary([&state](const PrintSettings& settings) {
                return StartDrawnJobSummary(state.pages, settings, state.dpiX, state.dpiY);
            });
            if (dialog.exec() != QDialog::Accepted)
                return false;
            // The controls still hold their values after exec() returns, but they go with `dialog`
            // at the end of this function.
            fields = dialog.fields();
            return true;
        },
        hooks);
}

} // namespace lumtrax
