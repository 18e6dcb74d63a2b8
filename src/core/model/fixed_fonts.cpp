/*
 * Looks up rows of kFixedFonts by position or by code and supplies their names in GBK. The names
 * are converted together on first use and kept in arrays parallel to kFixedFonts, so a font
 * reaches its names through its position in that table.
 */
#include "core/model/fixed_fonts.h"

#include "core/model/gbk.h"

namespace lumtrax {
namespace {

struct GbkNames
{
    std::array<std::string, kFixedFontCount> name;
    std::array<std::string, kFixedFontCount> longName;
};

const GbkNames& Names()
{
    static const GbkNames names = [] {
        GbkNames gbk;
        for (int i = 0; i < kFixedFontCount; ++i) {
            gbk.name[i] = ToGbk(kFixedFonts[i].name);
            gbk.longName[i] = ToGbk(kFixedFonts[i].longName);
        }
        return gbk;
    }();
    return names;
}

// The position is computed from the address, so `font` must be a row of kFixedFonts itself; a copy
// of a row gives a meaningless index.
size_t IndexOf(const FixedFontInfo& font)
{
    return static_cast<size_t>(&font - kFixedFonts.data());
}

} // namespace

const FixedFontInfo& FixedFont(int index)
{
    return kFixedFonts[index >= 0 && index < kFixedFontCount ? static_cast<size_t>(index) : 0];
}

const FixedFontInfo* FixedFontByCode(int code)
{
    for (const FixedFontInfo& font : kFixedFonts)
        if (font.code == code)
            return &font;
    return nullptr;
}

const std::string& GbkName(const FixedFontInfo& font)
{
    return Names().name[IndexOf(font)];
}

const std::string& GbkLongName(const FixedFontInfo& font)
{
    return Names().longName[IndexOf(font)];
}

// For code 20 the result is "0,Impact,3,n," followed by the GBK bytes of "2mm半".
std::string FixedFontDescriptor(const FixedFontInfo& font)
{
    return "0," + std::string(font.typeface) + "," + std::to_string(font.points) + "," + font.style
        + "," + GbkName(font);
}

} // namespace lumtrax
