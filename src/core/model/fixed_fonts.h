#pragma once

// The printer's six fixed fonts, one row each with everything the program knows of them: the
// names a font descriptor and the font-replacement list use, the menu item that chooses the
// font, the screen face that imitates it, and its metrics in the fit test and in drawing. A
// row's position is the number the printer knows the font by (ESC "S").

#include "core/model/interface_text.h"

#include <array>
#include <string>

namespace lumtrax {

struct FixedFontInfo
{
    int code; // the decoded page's fixedFont: 20, 21, 30, 31, 60, 61
    const char* name; // UTF-8 short name in a descriptor: "2mm半" ...
    // The texts the user reads (Chinese; core's catalogue gives them in another language).
    const char* longName; // UTF-8 name in the font-replacement list: "2mm半角" ...
    const char* menuText; // UTF-8 text of the menu item: "2毫米半角" ...
    const char* menuPrompt; // UTF-8 status bar prompt of the menu item
    const char* typeface; // the screen face of the fixed form: "Impact" or "Arial"
    int points; // its size in the fixed form
    char style; // its style letter in the fixed form: 'n' or 'b'
    // The fit test's room of a one-byte and a two-byte character and the character height,
    // in tenths of a millimetre. `fitListed` is false for the one size the fit test does not
    // look for by name; its descriptors take the metrics of any other unnamed fixed size.
    int fitNarrow;
    int fitWide;
    int fitHeight;
    bool fitListed;
    // Drawing: the cell and the room of a one-byte character in tenths of a millimetre, and
    // the font's height in inches (that room).
    int cellTenths;
    int narrowTenths;
    double heightInches;
};

inline constexpr int kFixedFontCount = 6;

// In the order "2mm半", "2mm全", "3mm半", "3mm全", "6mm半", "6mm全".
inline constexpr std::array<FixedFontInfo, kFixedFontCount> kFixedFonts = { {
    { 20, "2mm半", UserText("Core", "2mm半角"), UserText("Core", "2毫米半角"),
        UserText("Core", "字体大小为2毫米半角"), "Impact", 3, 'n', 10, 10, 20, true, 20, 10,
        0.039375 },
    { 21, "2mm全", UserText("Core", "2mm全角"), UserText("Core", "2毫米全角"),
        UserText("Core", "字体大小为2毫米全角"), "Arial", 5, 'b', 20, 20, 20, false, 20, 20,
        0.07875 },
    { 30, "3mm半", UserText("Core", "3mm半角"), UserText("Core", "3毫米半角"),
        UserText("Core", "字体大小为3毫米半角"), "Impact", 4, 'n', 15, 15, 30, true, 30, 15,
        0.0590625 },
    { 31, "3mm全", UserText("Core", "3mm全角"), UserText("Core", "3毫米全角"),
        UserText("Core", "字体大小为3毫米全角"), "Arial", 8, 'b', 30, 30, 30, true, 30, 30,
        0.118125 },
    { 60, "6mm半", UserText("Core", "6mm半角"), UserText("Core", "6毫米半角"),
        UserText("Core", "字体大小为6毫米半角"), "Impact", 8, 'n', 30, 30, 60, true, 60, 30,
        0.118125 },
    { 61, "6mm全", UserText("Core", "6mm全角"), UserText("Core", "6毫米全角"),
        UserText("Core", "字体大小为6毫米全角"), "Arial", 16, 'b', 60, 60, 60, true, 60, 60,
        0.23625 },
} };

// The row at `index` (0 .. 5; any other index gives the first row).
const FixedFontInfo& FixedFont(int index);
// The row of a code; nullptr for an unknown code.
const FixedFontInfo* FixedFontByCode(int code);

// The names in GBK, as descriptors and the replacement list hold them.
const std::string& GbkName(const FixedFontInfo& font);
const std::string& GbkLongName(const FixedFontInfo& font);

// The fixed form of the descriptor: "0,Arial,%d,%c,%s" (full width) or "0,Impact,%d,%c,%s".
std::string FixedFontDescriptor(const FixedFontInfo& font);

} // namespace lumtrax
