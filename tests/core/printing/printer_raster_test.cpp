/*
 * Checks the way of a label from millimetres to the bytes of an image command. The scale tests fix
 * how sizes become printer dots. The bitmap tests draw on a FakeSurface, read it into a DotBitmap
 * and build column groups from it, with HeadTop deciding on which head dot the first row lands.
 * The last tests cover the command's parameters and how repeats are split into images.
 */
#include "core/printing/printer_raster.h"

#include "core/drawing/fake_surface.h"
#include "core/printing/job_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace lumtrax {
namespace {

using test::FakeSurface;

constexpr int kDpi = 96;

// Length mode 0 is automatic and ignores labelLength; modes 1 and 2 use it, in millimetres.
PageFormat Page(int lengthMode = 0, int labelLength = 150)
{
    PageFormat page;
    page.lengthMode = static_cast<LengthMode>(lengthMode);
    page.labelLength = Millimetres(labelLength);
    return page;
}

TEST(PrinterRaster, ScaleAt96Dpi)
{
    // 3.125 is 300 / 96, so the printer is taken to have 300 dots per inch.
    EXPECT_EQ(PrinterScaleFactor(kDpi), 3.125f);
    EXPECT_EQ(PrinterSurfaceHeight(kDpi, kDpi), 153);
    EXPECT_EQ(PrinterLabelHeight(65, kDpi, kDpi), 76);
    EXPECT_EQ(PrinterLabelHeight(25, kDpi, kDpi), 29);
    EXPECT_EQ(PrinterLabelHeight(120, kDpi, kDpi), 141);
    EXPECT_EQ(PrinterLabelLength(Page(), kDpi), 1771); // automatic counts as 150 mm
    EXPECT_EQ(PrinterLabelLength(Page(0, 80), kDpi), 1771);
    // Label sizes are converted in one step and cut, not rounded: 50 mm is 50 × 300 / 25.4 =
    // 590.55, so 590. Going through whole screen dots first would lose dots.
    EXPECT_EQ(PrinterLabelLength(Page(1, 50), kDpi), 590);
    EXPECT_EQ(PrinterLabelLength(Page(2, 150), kDpi), 1771);

    PageFormat page = Page(2, 30);
    page.pointSize = 8;
    page.spacing = Spacing::Wide;
    page.leftMargin = Millimetres(2);
    const LabelScale scale = PrinterLabelScale(page, 65, kDpi, kDpi);
    EXPECT_EQ(scale.clearWidth, 1889);
    EXPECT_EQ(scale.clearHeight, 153);
    // The font, spacing and margin do go through whole screen dots first: 11 × 3.125 = 34.375
    // becomes 34, and the margin's 7 × 3.125 = 21.875 becomes 21.
    EXPECT_EQ(scale.font.height, -34); // 8 pt is 11 screen dots
    EXPECT_FALSE(scale.fixedMetrics);
    EXPECT_EQ(scale.spacing, 9); // 3 screen dots
    EXPECT_EQ(scale.leftMargin, 21); // 7 screen dots
    EXPECT_EQ(scale.labelHeight, 76);
    EXPECT_EQ(scale.labelLength, 354);
    EXPECT_EQ(scale.borderLeftRoom, (std::array<int, kBorderCount> { 0, 15, 18, 18, 18, 15 }));
    // Differs from the left room only in the last two entries, where 18 and 15 change places.
    EXPECT_EQ(scale.borderReach, (std::array<int, kBorderCount> { 0, 15, 18, 18, 15, 18 }));
}

TEST(PrinterRaster, FixedFontsTakeTheirDescriptorFontAndDoubleWideRoom)
{
    PageFormat page = Page();
    page.fixedFont = 31;
    page.pointSize = 8;
    page.bold = 1;
    page.faceName = "Arial";
    LabelScale scale = PrinterLabelScale(page, 65, kDpi, kDpi);
    EXPECT_TRUE(scale.fixedMetrics);
    // The third value is twice the second, and the second follows the font height: 34 and 68 here,
    // 15 and 30 at 4 pt below. The first stays at 34 in both.
    EXPECT_EQ(scale.metrics, (LabelMetrics { 34, 34, 68 }));
    EXPECT_EQ(scale.font.height, -34);
    EXPECT_EQ(scale.font.weight, 700);

    page.fixedFont = 30;
    page.pointSize = 4;
    scale = PrinterLabelScale(page, 65, kDpi, kDpi);
    EXPECT_EQ(scale.metrics, (LabelMetrics { 34, 15, 30 }));
    EXPECT_EQ(scale.font.height, -15); // 4 pt is 5 screen dots

    // Scaling this to dots would not fit an int, so the height has to stop at the largest value
    // whose negative is used here.
    page.pointSize = std::numeric_limits<int>::max(); // a damaged file
    EXPECT_EQ(PrinterFont(page, kDpi, kDpi).height, -std::numeric_limits<int>::max());
}

TEST(PrinterRaster, DrawnWidthIsHeldBetween8And150Millimetres)
{
    LabelDrawResult drawn;
    drawn.textRight = 300;
    drawn.borderReach = 15;
    // The width is the text's right edge plus the border's reach plus one: 300 + 15 + 1 = 316. In
    // automatic mode it is then held to 94 to 1771 dots, so the 11 dots of the next case become
    // 94.
    EXPECT_EQ(PrinterDrawnWidth(Page(), drawn, kDpi), 316);
    drawn = {};
    drawn.textRight = 10;
    EXPECT_EQ(PrinterDrawnWidth(Page(), drawn, kDpi), 94);
    drawn.textRight = 5000;
    EXPECT_EQ(PrinterDrawnWidth(Page(), drawn, kDpi), 1771);
    // With a set length the drawing does not count: even an empty result gives the full label
    // length.
    EXPECT_EQ(PrinterDrawnWidth(Page(1, 150), {}, kDpi), 1771);
    EXPECT_EQ(PrinterDrawnWidth(Page(2, 50), {}, kDpi), 590);
}

TEST(PrinterRaster, HeadTop)
{
    // Plain halving of the room, (88 - h) / 2, gives the other three values but 6 here, so it
    // cannot replace the function. A negative top means that the first rows miss the head.
    EXPECT_EQ(HeadTop(76), 5);
    EXPECT_EQ(HeadTop(29), 29);
    EXPECT_EQ(HeadTop(128), -20);
    EXPECT_EQ(HeadTop(88), 0);
}

// One black dot of the drawing and where the column groups carry it.
struct DotCase
{
    const char* name;
    int labelHeight; // H in dots
    int x, y;
    // The column group, the byte inside the group and the value of that byte. A group is 8 columns
    // of 16 bytes, so column 5 starts at byte 16 * 5.
    std::optional<std::array<int, 3>> groupByteBit; // nothing: the dot is not sent
};

class DotPlacement : public ::testing::TestWithParam<DotCase>
{
};

TEST_P(DotPlacement, LandsOnItsHeadDot)
{
    const DotCase& c = GetParam();
    FakeSurface surface;
    surface.SetDot(c.x, c.y, kBlack);
    const int h = std::min(c.labelHeight, kHeadDots);
    const std::optional<DotBitmap> bitmap = DotBitmap::Read(surface, 590, h);
    ASSERT_TRUE(bitmap);
    // 590 dots need 73.75 bytes, and rows are padded to an even number of bytes: 74.
    EXPECT_EQ(bitmap->bytesPerRow(), 74);
    const int groups = 590 / 8;
    // Zero everywhere except for the one expected byte, so comparing the whole buffer also catches
    // a dot that lands in a second place. Example: x 13, y 0 with top 5 is group 1, column 5, head
    // dot 5, which is bit 0x04 of byte 15.
    std::vector<uint8_t> expected(static_cast<size_t>(groups) * kColumnGroupBytes, 0);
    if (c.groupByteBit) {
        const auto [group, byte, bit] = *c.groupByteBit;
        expected[static_cast<size_t>(group * kColumnGroupBytes + byte)] = static_cast<uint8_t>(bit);
    }
    std::vector<uint8_t> oneByOne(expected.size());
    // The groups are built one at a time here and in a single call below; both ways must give the
    // same bytes.
    for (int j = 0; j < groups; ++j)
        BuildColumnGroup(
            *bitmap, j, HeadTop(h), oneByOne.data() + static_cast<size_t>(j) * kColumnGroupBytes);
    EXPECT_EQ(oneByOne, expected);
    std::vector<uint8_t> all(expected.size());
    BuildColumnGroups(*bitmap, groups, HeadTop(h), all.data());
    EXPECT_EQ(all, expected);
}

// A 76-dot label sits on dots 5 to 80 (top 5); a 141-dot label is cut to 128 rows with top
// -20, so rows 0 to 19 fall off the head. In a column's block byte 15 holds dots 0 to 7, most
// significant bit first.
INSTANTIATE_TEST_SUITE_P(PrinterRaster, DotPlacement,
    ::testing::Values(DotCase { "TopLeftCorner", 76, 0, 0, std::array { 0, 15, 0x04 } },
        DotCase { "SixthColumnOfSecondGroup", 76, 13, 0, std::array { 1, 16 * 5 + 15, 0x04 } },
        DotCase { "NextByteOfTheBlock", 76, 0, 3, std::array { 0, 14, 0x80 } },
        DotCase { "LastRowSent", 76, 7, 74, std::array { 0, 16 * 7 + 6, 0x01 } },
        DotCase { "LastBitmapRowNeverSent", 76, 0, 75, std::nullopt },
        DotCase { "ShortSleeve", 29, 0, 0, std::array { 0, 12, 0x04 } },
        DotCase { "HighLabelCutAtTheTop", 141, 0, 19, std::nullopt },
        DotCase { "HighLabelFirstRowOnDotZero", 141, 0, 20, std::array { 0, 15, 0x80 } },
        DotCase { "HighLabelLastRowSent", 141, 0, 126, std::array { 0, 2, 0x20 } },
        DotCase { "HighLabelLastBitmapRowNeverSent", 141, 0, 127, std::nullopt },
        DotCase { "BeyondTheLabelLength", 76, 590, 0, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

// Every dot of a dense pattern reaches the head where its row and column say, for labels that
// sit inside the head, are cut at its top and run past its bottom; groups beyond the bitmap
// are blank.
TEST(PrinterRaster, ColumnGroupsCarryEveryDot)
{
    for (const int h : { 29, 76, 128 }) {
        SCOPED_TRACE(h);
        FakeSurface surface;
        uint32_t seed = 12345;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 100; ++x) {
                // A fixed seed gives the same pattern on every run, and unsigned overflow wraps by
                // definition. The test below uses the upper bits because the low bits of such a
                // generator repeat quickly.
                seed = seed * 1103515245u + 12345u;
                if ((seed >> 16) % 3 == 0)
                    surface.SetDot(x, y, kBlack);
            }
        const std::optional<DotBitmap> bitmap = DotBitmap::Read(surface, 100, h);
        ASSERT_TRUE(bitmap);
        // A row of 100 dots takes 13 bytes, padded to 14. The two further groups lie beyond the
        // bitmap and must come out blank.
        const int groups = bitmap->bytesPerRow() + 2;
        const int top = HeadTop(h);
        std::vector<uint8_t> bytes(static_cast<size_t>(groups) * kColumnGroupBytes);
        BuildColumnGroups(*bitmap, groups, top, bytes.data());
        const HeadPicture head = ReadColumnGroups(bytes.data(), static_cast<size_t>(groups));
        for (int dot = 0; dot < kHeadDots; ++dot)
            for (int x = 0; x < head.width; ++x) {
                const int y = dot - top;
                // The bitmap's last row, h - 1, is never sent, hence h - 2. The padding columns
                // from 100 on must be blank too. When this is false, the surface is not read
                // below, so no row outside the drawing is asked for.
                const bool sent = y >= 0 && y <= h - 2 && x < 100;
                ASSERT_EQ(head.Black(x, dot), sent && surface.DotAt(x, y) == kBlack)
                    << x << ", dot " << dot;
            }
    }
}

TEST(PrinterRaster, OnlyTheWhiteBackgroundIsWhite)
{
    FakeSurface surface;
    surface.SetDot(1, 0, 0xFEFEFE);
    surface.SetDot(2, 0, 0xFFFFFE);
    surface.SetDot(3, 0, 0x00FFFF);
    const std::optional<DotBitmap> bitmap = DotBitmap::Read(surface, 20, 2);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->bytesPerRow(), 4);
    // Dots 1 to 3 are set from the most significant bit down, 0111 0000. Even a colour one step
    // from white prints as black.
    EXPECT_EQ(bitmap->Row(0)[0], 0x70);
    EXPECT_EQ(bitmap->Row(0)[1], 0);
    EXPECT_EQ(bitmap->Row(1)[0], 0);
}

TEST(PrinterRaster, ImageCommandParameters)
{
    using test::Hex;
    // The fields are one digit, one digit, two digits and five digits. The last is (n + 6) × 128
    // for the fourth argument n: 39 gives 45 × 128 = 5760, sent as "05760".
    EXPECT_EQ(ImageParameters(0, 5, 3, 39), Hex("30 35 30 33 30 35 37 36 30"));
    EXPECT_EQ(ImageParameters(2, 1, 10, 11), "211002176");
    EXPECT_EQ(ImageParameters(6, 9, 1, 221), "690129056");
}

TEST(PrinterRaster, RepeatsGoOutInImagesOfAtMostTen)
{
    // No repeats means no image at all, and an exact multiple of ten leaves no empty image at the
    // end: 100 is ten images of 10.
    EXPECT_EQ(ImageCounts(0), std::vector<int> {});
    EXPECT_EQ(ImageCounts(1), std::vector<int> { 1 });
    EXPECT_EQ(ImageCounts(10), std::vector<int> { 10 });
    EXPECT_EQ(ImageCounts(11), (std::vector<int> { 10, 1 }));
    EXPECT_EQ(ImageCounts(23), (std::vector<int> { 10, 10, 3 }));
    EXPECT_EQ(ImageCounts(100), std::vector<int>(10, 10));
}

} // namespace
} // namespace lumtrax
