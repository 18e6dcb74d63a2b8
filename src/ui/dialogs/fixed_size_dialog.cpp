#include "ui/dialogs/fixed_size_dialog.h"

#include <QDialog>
#include <QLayout>

namespace lumtrax {

void MakeFixedSize(QDialog& dialog)
{
    if (QLayout* layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    // The customised title bar carries only what is named: the title, the system menu and
    // the close box.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

} // namespace lumtrax
