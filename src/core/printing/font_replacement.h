#pragma once

// The choice the operator makes when a text-mode page has a TrueType font: which of the
// printer's fixed fonts to print it with, and whether that holds for every further such page
// of the job.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lumtrax {

struct FontReplacementChoice
{
    // GBK. A button shortens the chosen name to its first five bytes ("3mm全"), so that it
    // ends like a fixed-font descriptor. Closing the dialog leaves the long name "3mm全角",
    // which the text-mode job also prints with the 3 mm full-width font.
    std::string replacementFont;
    int replaceAll = 0; // 1 when "替换全部" was pressed
    int fullWidth = 1; // 0 when the chosen name contains "半"

    bool operator==(const FontReplacementChoice&) const = default;
};

// The six names of the list ("2mm半角" ... "6mm全角", GBK), in list order, and the one
// selected at the start ("3mm全角").
inline constexpr int kReplacementFontCount = 6;
inline constexpr int kDefaultReplacementIndex = 3;
const std::string& ReplacementFontName(int index);

// The fields when the dialog was closed without a button: "3mm全角", 0, 1.
FontReplacementChoice ClosedFontReplacementChoice();

// The fields after "替换当前" (replaceAll false) or "替换全部" (true) with the list entry
// `index` selected.
FontReplacementChoice ChooseFontReplacement(int index, bool replaceAll);

// The list entry of a name given as a long name ("2mm半角") or a short one ("2mm半"), GBK;
// std::nullopt for any other text.
std::optional<int> ReplacementFontIndex(std::string_view gbkName);

// Asked by the text-mode job for a page whose font is no printer font; the editor shows the
// "字体替换" dialog, the command line answers from its options.
class FontReplacementPrompt
{
public:
    virtual ~FontReplacementPrompt() = default;
    virtual FontReplacementChoice AskReplacementFont() = 0;
};

// Always gives the same choice (as if the same button were pressed every time).
class FixedFontReplacement : public FontReplacementPrompt
{
public:
    explicit FixedFontReplacement(FontReplacementChoice choice)
        : choice_(std::move(choice))
    { }
    FontReplacementChoice AskReplacementFont() override { return choice_; }

private:
    FontReplacementChoice choice_;
};

} // namespace lumtrax
