#include "ui/dialogs/repeat_dialog.h"

#include "ui/dialogs/ok_close_buttons.h"

#include "ui/dialogs/fixed_size_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumtrax {
namespace {
constexpr int kMaxRepeat = 100;
} // namespace

RepeatDialog::RepeatDialog(int preset, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("页面重复次数"));
    auto* label = new QLabel(tr("请选择页面重复打印次数:"), this);
    count_ = new QComboBox(this);
    for (int n = 1; n <= kMaxRepeat; ++n)
        count_->addItem(QString::number(n), n);
    label->setBuddy(count_);
    count_->setCurrentIndex(std::clamp(preset, 1, kMaxRepeat) - 1);

    QDialogButtonBox* box = AddOkCloseButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(count_);
    layout->addWidget(box);
    MakeFixedSize(*this);
}

int RepeatDialog::Count() const
{
    return count_->currentData().toInt();
}

} // namespace lumtrax
