#pragma once

// The keys that end an in-place edit, shared by the text and the drop-down editor.

class QKeyEvent;

namespace lumtrax {

// Enter ends the edit and Esc cancels it (setting `cancelled`); true when the key was one of
// them, so that the editor gives the focus back and takes the key.
bool EndsCellEdit(const QKeyEvent* event, bool& cancelled);

} // namespace lumtrax
