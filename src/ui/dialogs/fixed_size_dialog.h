#pragma once

// Dialogs whose size never changes: the layout holds them at the size of their contents, and a
// window manager is told so, showing neither a minimise nor a maximise button.

class QDialog;

namespace lumtrax {

// Call once the dialog has its layout, before it is shown.
void MakeFixedSize(QDialog& dialog);

} // namespace lumtrax
