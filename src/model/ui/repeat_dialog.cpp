/*
 * Offers the repeat counts 1 to 100 in a list and returns the choice as text. The text handed in
 * selects the initial entry and is also kept, so a dialog that was not accepted gives it back
 * unchanged.
 */
#include "model/ui/repeat_dialog.h"

#include "model/page_record.h"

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
    // Entries start at 1, so a parsed count of 5 selects index 4. A parsed 0 would give index -1,
    // which leaves nothing selected.
    count_->setCurrentIndex(ParseFieldValue(repeatText, FieldKind::RepeatCount) - 1);

    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(count_);
    layout->addWidget(box);
}

int RepeatDialog::Count() const
{
    return count_->currentData().toInt();
}

std::string RepeatDialog::ResultText() const
{
    // Any outcome but acceptance, including a dialog not yet run, yields the original text.
    if (result() != QDialog::Accepted)
        return original_;
    return std::to_string(Count());
}

} // namespace lumtrax
