/*
 * Gives a dialog its accepting default button and its rejecting button, both wired to the dialog's
 * slots; the dialog owns the returned box, and the caller places it in a layout.
 */
#include "ui/dialogs/ok_close_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace lumtrax {

QDialogButtonBox* AddOkCloseButtons(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace lumtrax
