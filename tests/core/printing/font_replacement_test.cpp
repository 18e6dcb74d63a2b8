// The font replacement choice as the dialog's buttons and close box leave it.

#include "core/printing/font_replacement.h"

#include "core/model/gbk.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

TEST(FontReplacementChoice, ButtonsShortenTheNameAndSetTheFlags)
{
    // The list alternates half and full width, so an odd index sets the full-width flag: index 5
    // gives 6mm全 and 1.
    const struct
    {
        int index;
        bool replaceAll;
        const char* font;
        int fullWidth;
    } cases[] = { { 0, false, "2mm半", 0 }, { 5, true, "6mm全", 1 }, { 2, true, "3mm半", 0 },
        { 3, false, "3mm全", 1 } };
    for (const auto& c : cases) {
        const FontReplacementChoice choice = ChooseFontReplacement(c.index, c.replaceAll);
        EXPECT_EQ(
            choice, (FontReplacementChoice { ToGbk(c.font), c.replaceAll ? 1 : 0, c.fullWidth }))
            << c.index;
    }
}

TEST(FontReplacementChoice, CloseBoxKeepsTheStartValues)
{
    // Unlike a button, the close box leaves the name whole, with its last character.
    EXPECT_EQ(ClosedFontReplacementChoice(), (FontReplacementChoice { ToGbk("3mm全角"), 0, 1 }));
}

TEST(FontReplacementChoice, ListNamesInOrder)
{
    const char* names[] = { "2mm半角", "2mm全角", "3mm半角", "3mm全角", "6mm半角", "6mm全角" };
    for (int i = 0; i < kReplacementFontCount; ++i) {
        EXPECT_EQ(ReplacementFontName(i), ToGbk(names[i]));
        EXPECT_EQ(ReplacementFontIndex(ToGbk(names[i])), i);
        // In GBK the first five bytes are three ASCII characters and one two-byte character, which
        // is the shortened name a button leaves; the lookup has to find that form too.
        EXPECT_EQ(ReplacementFontIndex(ToGbk(names[i]).substr(0, 5)), i);
    }
    EXPECT_EQ(ReplacementFontIndex(ToGbk("4mm全角")), std::nullopt);
    EXPECT_EQ(ReplacementFontIndex(""), std::nullopt);
}

} // namespace
} // namespace lumtrax
