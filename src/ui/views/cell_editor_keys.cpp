/*
 * Goes by the key code alone, whatever the modifiers, and writes `cancelled` only for Esc, never
 * clearing it.
 */
#include "ui/views/cell_editor_keys.h"

#include <QKeyEvent>

namespace lumtrax {

bool EndsCellEdit(const QKeyEvent* event, bool& cancelled)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelled = true;
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace lumtrax
