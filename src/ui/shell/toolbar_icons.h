#pragma once

// The tool bar's 16 x 15 button pictures, drawn by code, and the program icon.

#include "ui/shell/command_table.h"

#include <QIcon>
#include <QPixmap>

namespace lumtrax {

inline constexpr int kToolIconWidth = 16;
inline constexpr int kToolIconHeight = 15;

// The button picture of a tool bar command; a null pixmap for a command without one.
QPixmap ToolBarPixmap(EditorCommand command);
QIcon ToolBarIcon(EditorCommand command);

// The program's icon, a cable with a marker sleeve, in every size of the installed icon.
QIcon ApplicationIcon();

} // namespace lumtrax
