#pragma once

// The font dialog of the "字体..." command as the editor view runs it. Kept in a unit of its
// own: the dialog's result type and the format rules' logical font share a name, so the two
// headers never meet in one source file.

#include <optional>
#include <string>

class QWidget;

namespace lumtrax {

struct PickedFont
{
    int charSet = 0;
    std::string faceName; // GBK
    int points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// Opens the dialog on `presetDescriptor` (a page's font text, GBK), or on no font; the chosen
// font, or nothing when the dialog was cancelled.
std::optional<PickedFont> PickPageFont(
    QWidget* parent, const std::optional<std::string>& presetDescriptor, int dpiY);

} // namespace lumtrax
