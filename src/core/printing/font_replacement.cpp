/*
 * Turns the operator's pick from the font list into the fields the text-mode job reads, and maps a
 * font name back to its list index; an index outside 0 to 5 counts as the default.
 */
#include "core/printing/font_replacement.h"

#include "core/model/gbk.h"
#include "core/model/page_record.h"

namespace lumtrax {

const std::string& ReplacementFontName(int index)
{
    // The long names of the printer's fixed fonts, in their order.
    return GbkLongName(
        FixedFont(index >= 0 && index < kReplacementFontCount ? index : kDefaultReplacementIndex));
}

FontReplacementChoice ClosedFontReplacementChoice()
{
    return { ReplacementFontName(kDefaultReplacementIndex), 0, 1 };
}

FontReplacementChoice ChooseFontReplacement(int index, bool replaceAll)
{
    const std::string& name = ReplacementFontName(index);
    FontReplacementChoice choice;
    choice.replaceAll = replaceAll ? 1 : 0;
    choice.fullWidth = name.find(ToGbk("半")) == std::string::npos ? 1 : 0;
    // Three ASCII bytes plus one two-byte GBK character: index 0, "2mm半角", becomes "2mm半" with
    // fullWidth 0.
    choice.replacementFont = name.substr(0, 5);
    return choice;
}

std::optional<int> ReplacementFontIndex(std::string_view gbkName)
{
    for (int i = 0; i < kReplacementFontCount; ++i)
        if (gbkName == GbkLongName(FixedFont(i)) || gbkName == GbkName(FixedFont(i)))
            return i;
    return std::nullopt;
}

} // namespace lumtrax
