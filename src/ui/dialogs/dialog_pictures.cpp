#include "ui/dialogs/dialog_pictures.h"

// The resources are linked into a static library; their registration must be pulled in.
static void InitDialogPictures()
{
    Q_INIT_RESOURCE(lumtrax);
}

namespace lumtrax {

QPixmap DialogPicture(const QString& name)
{
    static const bool registered = (InitDialogPictures(), true);
    (void)registered;
    return QPixmap(QStringLiteral(":/") + name);
}

} // namespace lumtrax
