/*
 * Checks the label layout against exact dot positions by drawing on a FakeSurface and comparing
 * its recorded calls and the returned sizes. A Layout of plain numbers becomes a PageFormat in
 * MakePage, then goes through DrawLabel for whole pages or PreviewScale for fonts and units alone.
 * Borders are tested separately by calling DrawBorder with a box. The expected numbers depend on
 * the fake's character widths and on 96 dpi, so changing either means working the tables out
 * again.
 */
#include "core/drawing/label_drawing.h"

#include "core/drawing/fake_surface.h"
#include "core/model/gbk.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace lumtrax {

// GoogleTest finds PrintTo through the namespace of the argument's type, so this has to stay
// outside the unnamed namespace below; otherwise a failed comparison would not use it.
void PrintTo(const LabelDrawResult& r, std::ostream* os)
{
    *os << "{right " << r.textRight << ", end " << r.textEnd << ", extent " << r.textExtent
        << ", top " << r.borderTop << ", bottom " << r.borderBottom << ", reach " << r.borderReach
        << ", drawn " << r.drawnWidth << "x" << r.drawnHeight << ", label " << r.labelWidth << "x"
        << r.labelHeight << ", tenths " << r.lengthTenths << (r.overflow ? ", overflow}" : "}");
}

namespace test {
// Sits in namespace test because TextCall belongs there. The text is turned from GBK into UTF-8 to
// keep failure messages readable.
void PrintTo(const FakeSurface::TextCall& t, std::ostream* os)
{
    *os << "(" << t.x << ", " << t.y << ", \"" << GbkToUtf8(t.text) << "\""
        << (t.turned ? ", turned)" : ")");
}
} // namespace test

namespace {

using test::FakeSurface;
using Text = FakeSurface::TextCall;

// One two-byte character as text, not to be confused with FakeSurface::kWide, which is its width
// of 9 dots.
const std::string kWide = ToGbk("阿");

// The fake measures h = 4, f = 9, cell = 10. At 96 dpi a 6.5 mm label is H = 24 dots, spacing
// "中" is S = 1 and "宽" S = 3, 30 mm is L = 113, a 5 mm margin 18 dots.
constexpr int kDpi = 96;
constexpr int kHeightTenths = 65;

// A page's layout with its codes as numbers, as the label file stores them.
struct Layout
{
    // Both lines are GBK. The members must keep this order, because the designated initialisers in
    // the cases have to follow it.
    std::string line1 {};
    std::string line2 {};
    // With 2, an empty second line still takes its room: the upright page with "A" alone has an
    // extent of 16.
    int lineCount = 1;
    // 0 sets characters side by side. 1 gives each turned character its own column, 10 dots after
    // the last one. 2 gives each line one column, read from bottom to top.
    int direction = 0;
    // With automatic length the border moves the text right, by 5 dots for 1 and 6 for 2, and
    // reaches as far beyond its end. "A" with border 2 starts at 6, ends at 10 and draws 10 + 6 +
    // 1 = 17 dots.
    int border = 0;
    // Added after each character, the last one too; textEnd includes that last gap and textRight
    // does not. An empty page with S = 3 therefore has textEnd 0 and textRight -3.
    int spacing = 0;
    // 0 fits the label to its text, 1 centres the text in labelLength and 2 starts it at
    // leftMargin. Centring "AB" in 30 mm gives (113 - 8) / 2 = 52.
    int lengthMode = 0;
    int labelLength = 150; // mm
    int leftMargin = 2; // mm
    // 0 measures the page's own font; another code fixes the room of each character, and the glyph
    // is centred in it. With 31 the room is 11 dots, so a wide character starts at (11 - 9) / 2 =
    // 1 and a following "1" at 11 + (11 - 4) / 2 = 14.
    int fixedFont = 0;
};

PageFormat MakePage(const Layout& l)
{
    // Fields not set here, such as the face name and point size, keep the defaults of PageFormat;
    // tests that need them set them afterwards.
    PageFormat page;
    page.line1 = l.line1;
    page.line2 = l.line2;
    page.lineCount = l.lineCount;
    page.direction = static_cast<Direction>(l.direction);
    page.border = static_cast<Border>(l.border);
    page.spacing = static_cast<Spacing>(l.spacing);
    page.lengthMode = static_cast<LengthMode>(l.lengthMode);
    page.labelLength = Millimetres(l.labelLength);
    page.leftMargin = Millimetres(l.leftMargin);
    page.fixedFont = l.fixedFont;
    return page;
}

struct GeometryCase
{
    const char* name;
    Layout layout;
    // textRight, textEnd, textExtent, borderTop, borderBottom, borderReach, drawnWidth,
    // drawnHeight, labelWidth, labelHeight, lengthTenths, overflow
    LabelDrawResult expected;
    // In drawing order. Left empty for a page that has text, it means the calls are not compared.
    std::vector<Text> texts;
};

// Automatic length is held between 80 and 1500 tenths of a millimetre, which are 30 and 566 dots
// here. Overflow is reported when the text is too long for the label or too high for it: two lines
// of 22 dots need 44 where 24 are there, so the top is held at 0 instead of going negative.
std::vector<GeometryCase> GeometryCases()
{
    // 64 characters of 9 dots make 576, just over the 566 dots of the longest automatic label.
    const std::string wide64 = [] {
        std::string s;
        for (int i = 0; i < 64; ++i)
            s += kWide;
        return s;
    }();
    // In "ABi" with S = 1 the text starts at 5, "B" follows at 5 + 4 + 1 = 10, and the thin "i" is
    // centred in a room of 4 that starts at 15, so it lands at 16. The turned line "AB" plus a
    // wide character is drawn last character first: "A" stands at 21, "B" at 21 - 4 - 1 = 16 and
    // the wide one at 16 - 4 - 1 = 11. The widening upright page draws 31 dots, or 82.02 tenths,
    // reported as 82.
    return {
        { "EmptyAutomaticPageGetsTheShortestLength", { .spacing = 2 },
            { -3, 0, 10, 7, 17, 0, -2, 24, 30, 24, 80, false }, {} },
        { "SquareBorderMakesRoomForItsLeftEdge", { .line1 = "ABi", .border = 1, .spacing = 1 },
            { 19, 20, 10, 7, 17, 5, 25, 24, 30, 24, 80, false },
            { { 5, 7, "A", false }, { 10, 7, "B", false }, { 16, 7, "i", false } } },
        { "RoundBorderMakesRoomOfSix", { .line1 = "A", .border = 2 },
            { 10, 10, 10, 7, 17, 6, 17, 24, 30, 24, 80, false }, { { 6, 7, "A", false } } },
        { "FixedFullWidthCentresEachCharacterInItsRoom", { .line1 = kWide + "1", .fixedFont = 31 },
            { 22, 22, 11, 6, 17, 0, 23, 24, 30, 24, 80, false },
            { { 1, 6, kWide, false }, { 14, 6, "1", false } } },
        { "TwoHorizontalLines", { .line1 = "AB", .line2 = kWide, .lineCount = 2 },
            { 9, 9, 20, 2, 22, 0, 10, 24, 30, 24, 80, false },
            { { 0, 2, "A", false }, { 4, 2, "B", false }, { 0, 12, kWide, false } } },
        { "TwoLinesOfSixMillimetresOverflowALowLabel",
            { .line1 = "A", .line2 = "B", .lineCount = 2, .fixedFont = 61 },
            { 22, 22, 44, 0, 44, 0, 23, 24, 30, 24, 80, true },
            { { 9, 0, "A", false }, { 9, 22, "B", false } } },
        { "CentredHorizontal", { .line1 = "AB", .lengthMode = 1, .labelLength = 30 },
            { 60, 60, 10, 7, 17, 0, 113, 24, 113, 24, 300, false },
            { { 52, 7, "A", false }, { 56, 7, "B", false } } },
        { "CentredTextWiderThanItsLabelStartsAtZeroAndOverflows",
            { .line1 = "AAAAAAAA", .lengthMode = 1, .labelLength = 8 },
            { 32, 32, 10, 7, 17, 0, 30, 24, 30, 24, 80, true },
            { { 0, 7, "A", false }, { 4, 7, "A", false }, { 8, 7, "A", false },
                { 12, 7, "A", false }, { 16, 7, "A", false }, { 20, 7, "A", false },
                { 24, 7, "A", false }, { 28, 7, "A", false } } },
        { "LeftAlignedStartsAtTheMarginWithoutBorderRoom",
            { .line1 = "A", .border = 1, .lengthMode = 2, .labelLength = 30, .leftMargin = 5 },
            { 22, 22, 10, 7, 17, 5, 113, 24, 113, 24, 300, false }, { { 18, 7, "A", false } } },
        { "AutomaticLengthAbove150MillimetresIsHeldAndOverflows", { .line1 = wide64 },
            { 576, 576, 10, 7, 17, 0, 577, 24, 566, 24, 1500, true }, {} },
        { "UprightSpanWidensAtTheFirstWideCharacter",
            { .line1 = "A" + kWide + "B", .direction = 1 },
            { 30, 30, 8, 8, 16, 0, 31, 24, 30, 24, 82, false },
            { { 0, 14, "A", true }, { 10, 16, kWide, true }, { 20, 14, "B", true } } },
        { "UprightCentredByCharacterCount",
            { .line1 = "ABC", .direction = 1, .lengthMode = 1, .labelLength = 30 },
            { 71, 71, 4, 10, 14, 0, 113, 24, 113, 24, 300, false },
            { { 41, 14, "A", true }, { 51, 14, "B", true }, { 61, 14, "C", true } } },
        { "UprightTwoLinesSeparatedBySpacing",
            { .line1 = "AB", .line2 = "i", .lineCount = 2, .direction = 1, .spacing = 1 },
            { 20, 20, 17, 7, 15, 0, 21, 24, 30, 24, 80, false },
            { { 0, 11, "A", true }, { 10, 11, "B", true }, { 0, 15, "i", true } } },
        { "UprightEmptySecondLineTakesTheExtentAsBottom",
            { .line1 = "A", .lineCount = 2, .direction = 1 },
            { 10, 10, 16, 8, 16, 0, 11, 24, 30, 24, 80, false }, { { 0, 12, "A", true } } },
        { "TurnedLineReadsUpwardFromItsLastCharacter",
            { .line1 = "AB" + kWide, .direction = 2, .spacing = 1 },
            { 10, 10, 22, 2, 21, 0, 11, 24, 30, 24, 80, false },
            { { 0, 11, kWide, true }, { 0, 16, "B", true }, { 0, 21, "A", true } } },
        { "TurnedLinesAreEachCentredByTheirOwnWidth",
            { .line1 = "AB", .line2 = "A", .lineCount = 2, .direction = 2, .spacing = 1 },
            { 20, 20, 17, 7, 16, 0, 21, 24, 30, 24, 80, false },
            { { 0, 11, "B", true }, { 0, 16, "A", true }, { 10, 14, "A", true } } },
        { "TurnedCentredByColumnCount",
            { .line1 = "A",
                .line2 = "B",
                .lineCount = 2,
                .direction = 2,
                .lengthMode = 1,
                .labelLength = 30 },
            { 66, 66, 14, 10, 14, 0, 113, 24, 113, 24, 300, false },
            { { 46, 14, "A", true }, { 56, 14, "B", true } } },
    };
}

class Geometry : public ::testing::TestWithParam<GeometryCase>
{
};

TEST_P(Geometry, LaysOutTextAndReportsSizes)
{
    const GeometryCase& c = GetParam();
    // A new surface for each case, so that no calls are left over from the one before.
    FakeSurface surface;
    const LabelDrawResult r = DrawLabel(surface, MakePage(c.layout), kHeightTenths, kDpi, kDpi);
    EXPECT_EQ(r, c.expected);
    // An empty page is compared too, which proves that it draws no text. Only the 64-character
    // case is skipped, as its row leaves the list out.
    if (!c.texts.empty() || c.layout.line1.empty()) {
        EXPECT_EQ(surface.texts, c.texts);
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Drawing, Geometry, ::testing::ValuesIn(GeometryCases()),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Drawing, ClearsTheLabelAreaFirstAndReleasesItsFont)
{
    FakeSurface surface;
    PageFormat page = MakePage({ .line1 = "AB", .border = 1 });
    DrawLabel(surface, page, kHeightTenths, kDpi, kDpi);
    EXPECT_EQ(surface.fills, 1);
    // The same size as PreviewClearWidth and PreviewClearHeight give in PreviewUnits, larger than
    // the label itself.
    EXPECT_EQ(surface.lastFill, (FakeSurface::Rect { 0, 0, 604, 49 }));
    ASSERT_EQ(surface.fonts.size(), 1u);
    EXPECT_EQ(surface.restores, 1);
    // The frame is drawn over the text, not under it.
    EXPECT_FALSE(surface.lines.empty());
    // The first text cell starts at (5, 7), so only the frame can blacken this dot. It lies 5 left
    // of the text and 3 above it, and would be white if the area were cleared after drawing.
    EXPECT_EQ(surface.DotAt(0, 4), kBlack); // the frame's top-left corner
}

TEST(Drawing, FontOfThePage)
{
    PageFormat page = MakePage({ .direction = 2 });
    page.faceName = "Arial";
    page.pointSize = 8;
    page.bold = 1;
    page.italic = 1;
    page.charSet = 134;
    LabelScale scale = PreviewScale(page, kHeightTenths, kDpi, kDpi);
    // Rounded to the nearest dot: 8 x 96 / 72 = 10.67 gives 11. In a Windows logical font a
    // negative height asks for the character height, not the cell height.
    EXPECT_EQ(scale.font.height, -11);
    EXPECT_EQ(scale.font.width, 0);
    // Tenths of a degree: direction 2 turns the text by 90 degrees.
    EXPECT_EQ(scale.font.escapement, 900);
    EXPECT_EQ(scale.font.orientation, 900);
    EXPECT_EQ(scale.font.weight, 700);
    EXPECT_TRUE(scale.font.italic);
    EXPECT_FALSE(scale.font.underline);
    EXPECT_EQ(scale.font.charSet, 134);
    EXPECT_EQ(scale.font.quality, 1);
    EXPECT_EQ(scale.font.faceName, "Arial");
    EXPECT_FALSE(scale.fixedMetrics);

    page.direction = Direction::Horizontal;
    page.bold = 0;
    page.pointSize = 12;
    scale = PreviewScale(page, kHeightTenths, 86, 86);
    EXPECT_EQ(scale.font.escapement, 0);
    EXPECT_EQ(scale.font.weight, 400);
    EXPECT_EQ(scale.font.height, -14); // 12 x 86 / 72 = 14.33

    // A size no font has (a damaged file) still gives a defined height.
    page.pointSize = std::numeric_limits<int>::max();
    // Scaling by 96 / 72 would pass the range of int, so the height is held at the largest value
    // that can also be negated.
    EXPECT_EQ(PreviewScale(page, kHeightTenths, kDpi, kDpi).font.height,
        -std::numeric_limits<int>::max());
}

struct FixedCase
{
    int code;
    int fontHeight;
    LabelMetrics metrics;
};

TEST(Drawing, FixedFontMetricsAt96Dpi)
{
    // The tens digit is the cell height in millimetres and the last digit picks half (0) or full
    // (1) width. Code 30 gives 3 x 96 / 25.4 = 11.3, so 11 dots and 11 / 2 = 5 for the width; code
    // 31 gives 11 for both. The font height is minus the width. PreviewScale has no surface to
    // measure on, so the code and the dpi alone decide.
    const FixedCase cases[] = {
        { 20, -3, { 7, 3, 3 } },
        { 21, -7, { 7, 7, 7 } },
        { 30, -5, { 11, 5, 5 } },
        { 31, -11, { 11, 11, 11 } },
        { 60, -11, { 22, 11, 11 } },
        { 61, -22, { 22, 22, 22 } },
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.code);
        const LabelScale scale = PreviewScale(MakePage({ .fixedFont = c.code }), 65, kDpi, kDpi);
        EXPECT_TRUE(scale.fixedMetrics);
        EXPECT_EQ(scale.font.height, c.fontHeight);
        EXPECT_EQ(scale.metrics, c.metrics);
    }
}

TEST(Drawing, PreviewUnits)
{
    EXPECT_EQ(PreviewClearWidth(kDpi), 604);
    EXPECT_EQ(PreviewClearHeight(kDpi), 49);
    const int spacings[] = { 0, 1, 3 };
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(PreviewScale(MakePage({ .spacing = s }), 65, kDpi, kDpi).spacing, spacings[s]);
    const LabelScale scale = PreviewScale(
        MakePage({ .lengthMode = 2, .labelLength = 30, .leftMargin = 5 }), 65, kDpi, kDpi);
    EXPECT_EQ(scale.labelHeight, 24);
    EXPECT_EQ(scale.labelLength, 113);
    EXPECT_EQ(scale.leftMargin, 18);
}

TEST(Drawing, FaceNameIsCutAtACharacterBoundary)
{
    const std::string ascii31(31, 'a');
    EXPECT_EQ(FitFaceName(ascii31), ascii31);
    // At most 31 bytes are kept.
    EXPECT_EQ(FitFaceName(ascii31 + "b"), ascii31);
    EXPECT_EQ(FitFaceName(std::string(29, 'a') + kWide), std::string(29, 'a') + kWide);
    // 30 + 2 bytes would be 32, and keeping 31 would leave half a character, so the whole pair is
    // dropped.
    EXPECT_EQ(FitFaceName(std::string(30, 'a') + kWide), std::string(30, 'a'));
    EXPECT_EQ(FitFaceName(ToGbk("宋体")), ToGbk("宋体"));
}

using Segment = FakeSurface::Segment;
using ArcCall = FakeSurface::ArcCall;

struct BorderCase
{
    const char* name;
    // A plain number, so that a code with no shape, such as 6, can be passed; it must draw
    // nothing.
    int shape;
    // The box around the text, not the frame: the frame's top lies 3 dots above it and its bottom
    // 2 below.
    int left, top, right, bottom;
    std::vector<Segment> lines;
    std::vector<ArcCall> arcs;
};

class BorderOutline : public ::testing::TestWithParam<BorderCase>
{
};

// Comparing whole lists also fixes the order and direction of the strokes. With r = 7 the ends
// move in by 7 - 6 = 1, so the tips lie at 11 - 7 = 4 and 39 + 7 = 46, six dots beyond the box.
// The left tip is at 17 - 7 = 10 and the right one at 2 + 7 = 9, which is why they differ by one
// when the height is odd.
TEST_P(BorderOutline, Outline)
{
    const BorderCase& c = GetParam();
    FakeSurface surface;
    DrawBorder(surface, static_cast<Border>(c.shape), c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(surface.lines, c.lines);
    // Each arc's box is its end point plus and minus r, 11 - 7 = 4 to 11 + 7 = 18 on the left. The
    // sweep is anticlockwise as in Windows GDI, so the left arc starts at the top and the right
    // one at the bottom; swapping the points would draw the inner halves.
    EXPECT_EQ(surface.arcs, c.arcs);
}

// Box (10, 5)-(40, 15): T = 2, Bm = 17, r = 7 > 6, so shaped ends start at 11 and 39; the
// square edges lie at 5 and 44. Box (3, 4)-(20, 8): T = 1, Bm = 10, r = 4, the left edge held
// at 0.
INSTANTIATE_TEST_SUITE_P(Drawing, BorderOutline,
    ::testing::Values(BorderCase { "None", 0, 10, 5, 40, 15, {}, {} },
        BorderCase { "UnknownShape", 6, 10, 5, 40, 15, {}, {} },
        BorderCase { "Square", 1, 10, 5, 40, 15,
            { { 5, 2, 44, 2 }, { 44, 2, 44, 17 }, { 44, 17, 5, 17 }, { 5, 17, 5, 2 } }, {} },
        BorderCase { "SquareHeldAtTheSurfaceEdge", 1, 3, 4, 20, 8,
            { { 0, 1, 24, 1 }, { 24, 1, 24, 10 }, { 24, 10, 0, 10 }, { 0, 10, 0, 1 } }, {} },
        BorderCase { "RoundEndsNeverReachMoreThanSixBeyondTheBox", 2, 10, 5, 40, 15,
            { { 11, 2, 39, 2 }, { 11, 17, 39, 17 } },
            { { 4, 2, 18, 17, 11, 2, 11, 17 }, { 32, 2, 46, 17, 39, 17, 39, 2 } } },
        BorderCase { "RoundSmall", 2, 3, 4, 20, 8, { { 3, 1, 20, 1 }, { 3, 10, 20, 10 } },
            { { -1, 1, 7, 10, 3, 1, 3, 10 }, { 16, 1, 24, 10, 20, 10, 20, 1 } } },
        BorderCase { "PointedRightPointOneAboveTheLeftOne", 3, 10, 5, 40, 15,
            { { 11, 2, 39, 2 }, { 39, 2, 46, 9 }, { 46, 9, 39, 17 }, { 39, 17, 11, 17 },
                { 11, 17, 4, 10 }, { 4, 10, 11, 2 } },
            {} },
        BorderCase { "LeftPointed", 4, 10, 5, 40, 15,
            { { 11, 2, 44, 2 }, { 44, 2, 44, 17 }, { 44, 17, 11, 17 }, { 11, 17, 4, 10 },
                { 4, 10, 11, 2 } },
            {} },
        BorderCase { "RightPointed", 5, 3, 4, 20, 8,
            { { 0, 1, 20, 1 }, { 20, 1, 24, 5 }, { 24, 5, 20, 10 }, { 20, 10, 0, 10 },
                { 0, 10, 0, 1 } },
            {} }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lumtrax
