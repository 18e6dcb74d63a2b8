/*
 * Lets the user pick one of three length modes, a label length and a left margin, and returns them
 * as a LengthSpec. The boxes hold whole millimetres within fixed ranges, so no typed input has to
 * be checked. Changing the mode enables just the boxes that mode uses.
 */
#include "ui/dialogs/length_dialog.h"

#include "ui/dialogs/ok_close_buttons.h"

#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "ui/dialogs/fixed_size_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumtrax {
namespace {
// These bounds both fill the boxes and turn a value into a row, so the two uses must stay
// together.
constexpr int kMinLength = 8;
constexpr int kMaxLength = 150;
constexpr int kMinMargin = 2;
constexpr int kMaxMargin = 5;
} // namespace

LengthDialog::LengthDialog(const LengthSpec& spec, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("长度设置"));

    auto* group = new QGroupBox(tr("对齐方式"), this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(this);
    const QString names[3] = { tr("自动左对齐"), tr("居中显示文本"), tr("居左显示文本") };
    // The loop index is the button's id and is later cast to LengthMode, so the names must stand
    // in the order of that enum's values.
    for (int mode = 0; mode < 3; ++mode) {
        modes_[mode] = new QRadioButton(names[mode], group);
        buttons->addButton(modes_[mode], mode);
        groupLayout->addWidget(modes_[mode]);
    }

    length_ = new QComboBox(this);
    for (int mm = kMinLength; mm <= kMaxLength; ++mm)
        length_->addItem(QString::number(mm), mm);
    margin_ = new QComboBox(this);
    for (int mm = kMinMargin; mm <= kMaxMargin; ++mm)
        margin_->addItem(QString::number(mm), mm);

    auto* form = new QFormLayout;
    form->addRow(tr("长度(8-150毫米):"), length_);
    form->addRow(tr("左边距(2-5毫米):"), margin_);

    QDialogButtonBox* box = AddOkCloseButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(form);
    layout->addWidget(box);
    MakeFixedSize(*this);

    modes_[static_cast<int>(spec.mode)]->setChecked(true);
    // Rows start at the minimum: 25 mm is row 25 - 8 = 17, and 200 mm is clamped to 150, row 142.
    length_->setCurrentIndex(
        std::clamp(spec.labelLength.value, kMinLength, kMaxLength) - kMinLength);
    margin_->setCurrentIndex(
        std::clamp(spec.leftMargin.value, kMinMargin, kMaxMargin) - kMinMargin);
    connect(buttons, &QButtonGroup::idToggled, this, [this](int, bool) { UpdateEnabling(); });
    // The preset was selected before the signal was connected, so the first update is made by
    // hand.
    UpdateEnabling();
}

QRadioButton* LengthDialog::ModeButton(int mode) const
{
    return mode >= 0 && mode < 3 ? modes_[mode] : nullptr;
}

// Falls back to mode 0 when no button is checked.
int LengthDialog::Mode() const
{
    for (int mode = 0; mode < 3; ++mode)
        if (modes_[mode]->isChecked())
            return mode;
    return 0;
}

int LengthDialog::Length() const
{
    return length_->currentData().toInt();
}

int LengthDialog::Margin() const
{
    return margin_->currentData().toInt();
}

// A disabled box still contributes the value it shows.
LengthSpec LengthDialog::Spec() const
{
    return { static_cast<LengthMode>(Mode()), Millimetres(Length()), Millimetres(Margin()) };
}

void LengthDialog::UpdateEnabling()
{
    const int mode = Mode();
    length_->setEnabled(mode != static_cast<int>(LengthMode::Automatic));
    margin_->setEnabled(mode == static_cast<int>(LengthMode::LeftAligned));
}

} // namespace lumtrax
