#pragma once

#include <QPixmap>
#include <QString>

namespace lumtrax {

// A picture of the splash screen or the about box, from the resources linked into the program.
QPixmap DialogPicture(const QString& name);

} // namespace lumtrax
