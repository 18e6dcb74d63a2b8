#include "ui/dialogs/repeat_dialog.h"

#include "ui/dialogs/ok_close_buttons.h"

#include "core/model/page_record.h"
#include "ui/dialogs/fixed_size_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumtrax {
namespace {
constexpr int kMaxRepeat = 100;
} // namespace

RepeatDialog::RepeatDialog(const std::string& repeatText, QWidget* parent)
    : QDialog(parent)
    , original_(repeatText)
{
    setWindowTitle(QStringLiteral("页面重复次数"));
    auto* label = new QLabel(QStringLiteral("请选择页面重复打印次数:"), this);
    count_ = new QComboBox(this);
    for (int n = 1; n <= kMaxRepeat; ++n)
        count_->addItem(QString::number(n), n);
    label->setBuddy(count_);
    count_->setCurrentIndex(ParseFieldValue(repeatText, FieldKind::RepeatCount) - 1);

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

std::string RepeatDialog::ResultText() const
{
    if (result() != QDialog::Accepted)
        return original_;
    return std::to_string(Count());
}

} // namespace lumtrax
