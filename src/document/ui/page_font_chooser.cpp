/*
 * Runs the font dialog and copies its result field by field into a separate struct; a cancelled
 * dialog is passed on as nothing.
 */
#include "document/ui/page_font_chooser.h"

#include "model/ui/font_choice.h"

namespace lumtrax {

std::optional<PickedFont> PickPageFont(
    QWidget* parent, const std::optional<std::string>& presetDescriptor, int dpiY)
{
    const auto chosen = ChooseFont(parent, presetDescriptor, dpiY);
    if (!chosen)
        return std::nullopt;
    return PickedFont { chosen->charSet, chosen->faceName, chosen->points, chosen->bold,
        chosen->italic, chosen->underline, chosen->strikeOut };
}

} // namespace lumtrax
