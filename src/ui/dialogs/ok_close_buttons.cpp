/*
 * Gives a dialog its two closing buttons and wires them to accept and reject.
 */
#include "ui/dialogs/ok_close_buttons.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace lumtrax {
namespace {

// Supplies the translation context that a free function lacks.
struct DialogButtons
{
    Q_DECLARE_TR_FUNCTIONS(DialogButtons)
};

} // namespace

// The dialog owns the box; the caller still has to place it in a layout.
QDialogButtonBox* AddOkCloseButtons(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton(DialogButtons::tr("确定"), QDialogButtonBox::AcceptRole);
    box->addButton(DialogButtons::tr("关闭"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace lumtrax
