// The fit test: the worked cases with the printer's fixed fonts (exact), the metrics, the
// TrueType path through a fake measurer, and the cutting of an edited content.

#include "core/model/fit_test.h"
#include "core/model/gbk.h"

#include "core/model/fake_font_measurer.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

using test::FakeFontMeasurer;

// Whole copies are joined, so a multi-byte character or an escape is never split: Repeat("\\\\",
// 50) gives 100 bytes that count as 50 printed characters. Zero or fewer times gives an empty
// string.
std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The columns of a page that decide whether a text fits. The cases fill the members by position
// and leave the rest at the defaults, so a new member belongs at the end, or every braced list
// shifts. With {} the page is one horizontal line without a border, at 30 units a character.
struct PageTexts
{
    // Stays empty where the case tests the content column, since the candidate then takes its
    // place.
    std::string content; // UTF-8
    std::string font = "0,Arial,8,b,3mm全";
    std::string lines = "1";
    std::string direction = "水平/水平";
    std::string border = "无";
    // 窄 adds no gap; 中 adds 5 and 宽 adds 10 between neighbouring characters, so n characters have
    // n - 1 gaps.
    std::string spacing = "窄";
    // An automatic length is held to 1500 units, 40 of which are taken before the first character.
    // A number in this column counts tens of units: "居中,28" allows 280, just enough for 40 + 8 ×
    // 30.
    std::string length = "自动";
};

// Columns without a member in PageTexts keep what DefaultPage gives them. The literals are UTF-8
// while the page holds GBK, so each text that may have Chinese characters is converted; the line
// count is plain digits and is the same in both.
PageRecord Page(const PageTexts& t)
{
    PageRecord page = DefaultPage();
    page[PageColumn::Content] = ToGbk(t.content);
    page[PageColumn::Font] = ToGbk(t.font);
    page[PageColumn::Lines] = t.lines;
    page[PageColumn::Direction] = ToGbk(t.direction);
    page[PageColumn::Border] = ToGbk(t.border);
    page[PageColumn::Spacing] = ToGbk(t.spacing);
    page[PageColumn::Length] = ToGbk(t.length);
    return page;
}

// One question to FitTest: may `candidate` replace what `column` holds on `page`? The page is the
// one stored before the edit, and a case about a column other than the content needs its text
// there.
struct FitCase
{
    const char* what;
    PageTexts page;
    PageColumn column;
    std::string candidate; // UTF-8; for Content the edited content
    bool fits;
    // None in just those cases where `fits` is true.
    FitFailure failure;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase; without it a failing case is printed as raw bytes.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.what;
}

class FixedFontFit : public testing::TestWithParam<FitCase>
{
};

// The measurer is made anew for each case, so the record checked at the end holds this case's
// requests alone. The resolution of 96 has no influence here, because fixed fonts have their sizes
// in label units already.
TEST_P(FixedFontFit, DecidesAsTheGeometryRequires)
{
    const FitCase& c = GetParam();
    FakeFontMeasurer measurer;
    const FitResult r = FitTest(Page(c.page), c.column, ToGbk(c.candidate), { measurer, 96, 96 });
    EXPECT_EQ(r.fits, c.fits) << c.what;
    EXPECT_EQ(r.failure, c.failure) << c.what;
    // One case sets a 36 point TrueType font on an empty content, so this also requires that an
    // empty content is accepted before anything is measured.
    EXPECT_TRUE(measurer.asked.empty()) << c.what << ": fixed fonts are not measured";
}

// The content column's candidate is the content under test; other columns test the stored
// content (PageTexts::content) with the candidate in place.
INSTANTIATE_TEST_SUITE_P(WorkedCases, FixedFontFit,
    testing::Values(FitCase { "45 characters: 1390", {}, PageColumn::Content, Repeat("A", 45), true,
                        FitFailure::None },
        FitCase { "48 characters: 1480", {}, PageColumn::Content, Repeat("A", 48), true,
            FitFailure::None },
        FitCase { "49 characters: 1510", {}, PageColumn::Content, Repeat("A", 49), false,
            FitFailure::Length },
        FitCase { "wide characters take W2", {}, PageColumn::Content, Repeat("阿", 49), false,
            FitFailure::Length },
        FitCase { "a border adds 30", { Repeat("A", 48) }, PageColumn::Border, "方框", false,
            FitFailure::Length },
        FitCase { "a border on 47 characters", { Repeat("A", 47) }, PageColumn::Border, "圆框",
            true, FitFailure::None },
        FitCase { "spacing 中: 41 characters need 1470", { Repeat("A", 41) }, PageColumn::Spacing,
            "中", true, FitFailure::None },
        FitCase { "spacing 中: 42 characters need 1505", { Repeat("A", 42) }, PageColumn::Spacing,
            "中", false, FitFailure::Length },
        FitCase { "two lines of 3 mm fit the band", { "AB\\nCD", "0,Arial,8,b,3mm全", "2" },
            PageColumn::Content, "AB\\nCD", true, FitFailure::None },
        FitCase { "two lines of 6 mm never fit", { "", "0,Arial,16,b,6mm全", "2" },
            PageColumn::Content, "A\\nB", false, FitFailure::Band },
        FitCase { "one line of 6 mm fits", { "", "0,Arial,16,b,6mm全" }, PageColumn::Content, "AB",
            true, FitFailure::None },
        FitCase { "the line count redoes the split", { Repeat("A", 47) + "\\nB" },
            PageColumn::Lines, "2", true, FitFailure::None },
        FitCase { "one line keeps a break literal", { Repeat("A", 47) + "\\nB" }, PageColumn::Lines,
            "1", false, FitFailure::Length },
        FitCase { "vertical 6 mm: one column fits", { "ABC", "0,Arial,16,b,6mm全" },
            PageColumn::Direction, "垂直/垂直", true, FitFailure::None },
        FitCase { "vertical 6 mm: two columns never fit", { "AB\\nCD", "0,Arial,16,b,6mm全", "2" },
            PageColumn::Direction, "垂直/垂直", false, FitFailure::Band },
        FitCase { "vertical 3 mm half width: two columns of 15",
            { "AB\\nCD", "0,Impact,4,n,3mm半", "2", "垂直/垂直", "无", "宽" }, PageColumn::Content,
            "AB\\nCD", true, FitFailure::None },
        FitCase { "vertical: n × H along the tape", { "", "0,Arial,8,b,3mm全", "1", "垂直/垂直" },
            PageColumn::Content, Repeat("A", 49), false, FitFailure::Length },
        FitCase { "turned: three 3 mm characters with 宽 need 110",
            { "阿阿阿", "0,Arial,8,b,3mm全", "1", "垂直/水平", "无", "宽" }, PageColumn::Length,
            "居中,150", false, FitFailure::Length },
        FitCase { "turned: two 3 mm characters need 60", { "AB" }, PageColumn::Direction,
            "垂直/水平", true, FitFailure::None },
        FitCase { "turned: the label length is not tested",
            { "AB", "0,Arial,8,b,3mm全", "1", "垂直/水平" }, PageColumn::Length, "居中,8", true,
            FitFailure::None },
        FitCase { "left-aligned 30/5: 7 characters use 210", { Repeat("A", 7) }, PageColumn::Length,
            "左齐,30,5", true, FitFailure::None },
        FitCase { "left-aligned 30/5: 8 characters", { Repeat("A", 8) }, PageColumn::Length,
            "左齐,30,5", false, FitFailure::Length },
        FitCase { "left-aligned 30/5 with a border: 6 characters",
            { Repeat("A", 6), "0,Arial,8,b,3mm全", "1", "水平/水平", "方框" }, PageColumn::Length,
            "左齐,30,5", true, FitFailure::None },
        FitCase { "left-aligned 30/5 with a border: 7 characters",
            { Repeat("A", 7), "0,Arial,8,b,3mm全", "1", "水平/水平", "方框" }, PageColumn::Length,
            "左齐,30,5", false, FitFailure::Length },
        FitCase { "centred: no margin", { Repeat("A", 8) }, PageColumn::Length, "居中,28", true,
            FitFailure::None },
        FitCase { "the page number changes nothing", { Repeat("A", 49) }, PageColumn::Number, "",
            false, FitFailure::Length },
        FitCase { "the repeat count tests the stored page", { Repeat("A", 48) }, PageColumn::Repeat,
            "100", true, FitFailure::None },
        FitCase { "an empty content fits a 6 mm font on two lines",
            { "", "0,Arial,16,b,6mm全", "2" }, PageColumn::Direction, "垂直/垂直", true,
            FitFailure::None },
        FitCase { "an empty content fits any TrueType font", { "" }, PageColumn::Font,
            "134,宋体,36,b,n,n,n", true, FitFailure::None },
        FitCase { "control bytes count for nothing", {}, PageColumn::Content,
            Repeat("A", 48) + "\t\r", true, FitFailure::None }));

// The metrics are the width of a narrow character, the width of a wide one and the line height. In
// the 半 fonts both widths are half the height, so a wide character takes no more room than a
// narrow one.
TEST(FitMetrics, FixedFontTable)
{
    struct
    {
        const char* descriptor;
        CharMetrics metrics;
    } const cases[] = {
        { "0,Impact,3,n,2mm半", { 10, 10, 20 } }, { "0,Arial,5,b,2mm全", { 20, 20, 20 } },
        { "0,Impact,4,n,3mm半", { 15, 15, 30 } }, { "0,Arial,8,b,3mm全", { 30, 30, 30 } },
        { "0,Impact,8,n,6mm半", { 30, 30, 60 } }, { "0,Arial,16,b,6mm全", { 60, 60, 60 } },
        { "0,Arial,8,b,4mm全", { 20, 20, 20 } }, // a size the printer lacks
        { "0,Arial,8,b,3MM全", { 30, 30, 30 } }, // as the descriptor decodes: any case
        { "0,Arial,8,b,6mm全 2mm半", { 60, 60, 60 } }, // the later name of the table wins
        { "0,Arial,8,b,3mm半3mm全", { 30, 30, 30 } },
        { "0,Arial,5,b,2mm半2mm全", { 10, 10, 20 } }, // 2mm全 is not looked for by name
    };
    FakeFontMeasurer measurer;
    for (const auto& c : cases) {
        // The descriptor goes to FitMetrics a second time beside the decoded page, since the size
        // is looked up by its name in that text.
        const PageFormat page = DecodePage(Page({ "A", c.descriptor }));
        EXPECT_EQ(FitMetrics(page, ToGbk(c.descriptor), { measurer, 96, 96 }), c.metrics)
            << c.descriptor;
    }
    EXPECT_TRUE(measurer.asked.empty());
}

// The two resolutions differ so that a mix-up of the axes shows. Widths use 120 and the height 96,
// with 254 units to the inch and fractions dropped: 8 × 254 / 120 = 16, 16 × 254 / 120 = 33, 19 ×
// 254 / 96 = 50. With the axes swapped the result would be 21, 42 and 40.
TEST(FitMetrics, TrueTypeFontIsMeasuredAndConvertedPerAxis)
{
    FakeFontMeasurer measurer;
    const char* descriptor = "134,宋体,12,b,i,u,d";
    const PageFormat page = DecodePage(Page({ "A", descriptor }));
    // 12 points at 96 dpi vertically: 16 pixels; "A" 8, "阿" 16, the line 19 pixels.
    const CharMetrics metrics = FitMetrics(page, ToGbk(descriptor), { measurer, 120, 96 });
    EXPECT_EQ(metrics, (CharMetrics { 8 * 254 / 120, 16 * 254 / 120, 19 * 254 / 96 }));

    // A single request has to supply all three sizes. The check is an ASSERT because the next line
    // takes the first element.
    ASSERT_EQ(measurer.asked.size(), 1u);
    const FakeFontMeasurer::Request& asked = measurer.asked[0];
    // The pixel height is handed over as a negative number, "b" becomes weight 700, and the
    // descriptor's leading 134 is passed on as the last member.
    EXPECT_EQ(asked.font, (MeasuredFont { ToGbk("宋体"), -16, 700, true, true, true, 134 }));
    EXPECT_EQ(asked.dpiX, 120);
    EXPECT_EQ(asked.dpiY, 96);
}

// Zero and a negative value are both replaced, each axis on its own. Without that, the conversion
// to label units would divide by zero.
TEST(FitMetrics, UnusableDpiIsTakenAsTheStartValue)
{
    FakeFontMeasurer measurer;
    // The leading 0 does not make this a fixed font: no millimetre size is named, so the font is
    // measured.
    const PageFormat page = DecodePage(Page({ "A", "0,Arial,9,n,n,n,n" }));
    const CharMetrics atZero = FitMetrics(page, page.faceName, { measurer, 0, -5 });
    const CharMetrics atStart = FitMetrics(page, page.faceName, { measurer, kStartDpi, kStartDpi });
    EXPECT_EQ(atZero, atStart);
    // The first request came from the call with 0, so the value is replaced before the measurer is
    // asked and not just in the conversion afterwards.
    EXPECT_EQ(measurer.asked[0].dpiX, kStartDpi);
}

// A point is 1/72 inch, so pixels are points × dpi / 72, given as a negative height; the way back
// is pixels × 72 / dpi and ignores the sign.
TEST(FontHeights, PointsAndPixelsRoundToNearest)
{
    EXPECT_EQ(PixelHeightForPoints(12, 96), -16);
    EXPECT_EQ(PixelHeightForPoints(8, 86), -10); // 9.56
    EXPECT_EQ(PixelHeightForPoints(9, 86), -11); // 10.75
    EXPECT_EQ(PixelHeightForPoints(3, 300), -13); // 12.5 rounds up
    EXPECT_EQ(PointsForPixelHeight(-16, 96), 12);
    EXPECT_EQ(PointsForPixelHeight(-10, 86), 8); // 8.37
    EXPECT_EQ(PointsForPixelHeight(11, 86), 9); // 9.2, sign dropped
    // At 96 dpi a point is 4/3 pixel. Rounding moves the height by at most 1/3 pixel, or 1/4
    // point, so every size comes back unchanged.
    for (int points = 1; points <= 36; ++points)
        EXPECT_EQ(PointsForPixelHeight(PixelHeightForPoints(points, 96), 96), points) << points;
}

// Rounding to pixels and then to label units must not let a size fit again after a smaller one
// failed, in any of the three directions.
TEST(TrueTypeFit, BiggerSizesNeverFitWhereSmallerOnesDidNot)
{
    FakeFontMeasurer measurer;
    for (const char* direction : { "水平/水平", "垂直/垂直", "垂直/水平" }) {
        for (const std::string& content :
            { Repeat("A", 20), Repeat("阿", 6), std::string("AB\\nCD") }) {
            // Starts as true so that the smallest size is free to fit or not.
            bool fitted = true;
            for (int points = 4; points <= 36; ++points) {
                const std::string font = "134,宋体," + std::to_string(points) + ",n,n,n,n";
                const PageRecord page = Page({ content, font, "2", direction });
                const bool fits
                    = FitTest(page, PageColumn::Content, ToGbk(content), { measurer, 96, 96 }).fits;
                EXPECT_FALSE(fits && !fitted) << direction << " " << content << " " << points;
                fitted = fits;
            }
            // After the loop this holds the answer for 36 points. It must be no, or the loop would
            // never have crossed the limit and would prove nothing.
            EXPECT_FALSE(fitted) << direction << " " << content << ": 36 points fit";
        }
    }
}

// A column is as wide as its widest character, and the columns are added up. "AB阿" beside "C"
// needs 42 + 21 = 63 and fits, although the characters of the first column add up to 84; two
// columns of 阿 need 42 + 42 = 84 and do not.
TEST(TrueTypeFit, VerticalColumnsAreAsWideAsTheirCharacters)
{
    // 12 points at 96 dpi: W1 21, W2 42, H 50.
    FakeFontMeasurer measurer;
    struct
    {
        const char* content;
        bool fits;
    } const cases[] = { { "A\\nB", true }, { "AB阿\\nC", true }, { "阿\\n阿", false } };
    for (const auto& c : cases) {
        const PageRecord page = Page({ "", "134,宋体,12,n,n,n,n", "2", "垂直/垂直" });
        EXPECT_EQ(
            FitTest(page, PageColumn::Content, ToGbk(c.content), { measurer, 96, 96 }).fits, c.fits)
            << c.content;
    }
}

// An edited content that does not fit, with the text FitTest is to hand back. For a band failure
// `cut` equals `content`.
struct CutCase
{
    const char* what;
    PageTexts page;
    std::string content; // UTF-8, the edited content
    std::string cut; // UTF-8
    FitFailure failure;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.what;
}

class ContentCut : public testing::TestWithParam<CutCase>
{
};

// Only a failure of length shortens the content. Leaving out characters at the end of a line would
// not make the lines lower, so a band failure returns the text as it came.
TEST_P(ContentCut, CutsToWhatFits)
{
    const CutCase& c = GetParam();
    FakeFontMeasurer measurer;
    const FitResult r
        = FitTest(Page(c.page), PageColumn::Content, ToGbk(c.content), { measurer, 96, 96 });
    EXPECT_FALSE(r.fits) << c.what;
    EXPECT_EQ(r.failure, c.failure) << c.what;
    EXPECT_EQ(r.shortened, c.failure == FitFailure::Length) << c.what;
    // The result is GBK; a wide character cut in the middle would not convert back to the expected
    // text.
    EXPECT_EQ(GbkToUtf8(r.content), c.cut) << c.what;
}

// On the default page (1500 - 40) / 30 leaves 48 characters, and each of two lines has that room
// for itself. A live counter takes two places here, so 46 others stay beside it; one that is
// literal takes its seven characters, so 41 stay. With "左齐,8,5" and a border, 80 - 50 - 30 - 40 is
// below zero and the text becomes empty. Turned text has 70 across the tape: four characters of 15
// make 60, a fifth would make 75.
INSTANTIATE_TEST_SUITE_P(EditedContent, ContentCut,
    testing::Values(CutCase { "60 characters keep 48", {}, Repeat("A", 60), Repeat("A", 48),
                        FitFailure::Length },
        CutCase { "wide characters stay whole", {}, "A" + Repeat("阿", 60), "A" + Repeat("阿", 47),
            FitFailure::Length },
        CutCase { "spacing counts between characters",
            { "", "0,Arial,8,b,3mm全", "1", "水平/水平", "无", "宽" }, Repeat("A", 60),
            // 40 + 37 × 30 + 36 × 10 = 1510 > 1500
            Repeat("A", 36), FitFailure::Length },
        CutCase { "a counter is measured at its widest and kept whole", {},
            "\\A00110" + Repeat("A", 47), "\\A00110" + Repeat("A", 46), FitFailure::Length },
        CutCase { "a counter at the cut is not split", {}, Repeat("A", 47) + "\\A00110",
            Repeat("A", 47) + "\\A00110", FitFailure::Length },
        CutCase { "a symbol is one wide character", {}, Repeat("A", 47) + "\\V0101B",
            Repeat("A", 47) + "\\V0101", FitFailure::Length },
        CutCase { "an escaped backslash is one character", {}, Repeat("\\\\", 50),
            Repeat("\\\\", 48), FitFailure::Length },
        CutCase { "two lines: a line that fits stays whole", { "", "0,Arial,8,b,3mm全", "2" },
            Repeat("A", 60) + "\\nXYZ", Repeat("A", 48) + "\\nXYZ", FitFailure::Length },
        CutCase { "two lines: both cut, the break written as \\n", { "", "0,Arial,8,b,3mm全", "2" },
            Repeat("A", 50) + "\\N" + Repeat("B", 50), Repeat("A", 48) + "\\n" + Repeat("B", 48),
            FitFailure::Length },
        CutCase { "two lines: line 2's counter stays literal behind line 1's",
            { "", "0,Arial,8,b,3mm全", "2" },
            "\\A00110" + Repeat("A", 47) + "\\n\\A00110" + Repeat("B", 42),
            "\\A00110" + Repeat("A", 46) + "\\n\\A00110" + Repeat("B", 41), FitFailure::Length },
        CutCase { "two lines: a whole line 1 still owns the counter",
            { "", "0,Arial,8,b,3mm全", "2" }, "\\A00110X\\n\\A00110" + Repeat("B", 42),
            "\\A00110X\\n\\A00110" + Repeat("B", 41), FitFailure::Length },
        CutCase { "no room at all leaves nothing",
            { "", "0,Arial,8,b,3mm全", "1", "水平/水平", "方框", "窄", "左齐,8,5" }, "ABC", "",
            FitFailure::Length },
        CutCase { "vertical: (L - 40) / H characters",
            { "", "0,Arial,8,b,3mm全", "1", "垂直/垂直" }, Repeat("阿", 60), Repeat("阿", 48),
            FitFailure::Length },
        CutCase { "vertical left-aligned: (300 - 30 - 50 - 40) / 30",
            { "", "0,Arial,8,b,3mm全", "1", "垂直/垂直", "方框", "窄", "左齐,30,5" },
            Repeat("A", 10), Repeat("A", 6), FitFailure::Length },
        CutCase { "turned: characters within 70, no gap",
            { "", "0,Impact,4,n,3mm半", "1", "垂直/水平" }, "ABCDEFG", "ABCD", FitFailure::Length },
        CutCase { "turned: a wide character that would pass 70 is left out",
            { "", "0,Arial,8,b,3mm全", "1", "垂直/水平" }, "AB阿", "AB", FitFailure::Length },
        CutCase { "a band failure cuts nothing", { "", "0,Arial,16,b,6mm全", "2" }, "A\\nB",
            "A\\nB", FitFailure::Band }));

// The border brings 48 characters from 1480 to 1510. The fault lies in the candidate border, so
// the stored content comes back byte for byte, compared here as GBK.
TEST(ContentCut, OnlyTheContentColumnIsCut)
{
    FakeFontMeasurer measurer;
    const PageRecord page = Page({ Repeat("A", 48) });
    const FitResult r = FitTest(page, PageColumn::Border, ToGbk("方框"), { measurer, 96, 96 });
    EXPECT_FALSE(r.fits);
    EXPECT_FALSE(r.shortened);
    EXPECT_EQ(r.content, page[PageColumn::Content]);
}

// Both limits are broken: 40 + 30 × 60 = 1840 exceeds 1500, and two lines of 60 exceed the band.
// `failure` names only the length, so `bandFits` is what tells a caller that shortening the text
// will not be enough.
TEST(BandFits, IsReportedAlsoBehindALengthFailure)
{
    FakeFontMeasurer measurer;
    const FitResult r = FitTest(Page({ "", "0,Arial,16,b,6mm全", "2" }), PageColumn::Content,
        ToGbk(Repeat("A", 30) + "\\nB"), { measurer, 96, 96 });
    EXPECT_EQ(r.failure, FitFailure::Length);
    EXPECT_FALSE(r.bandFits);
}

} // namespace
} // namespace lumtrax
