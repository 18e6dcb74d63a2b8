// TrueType measurements with the installed fonts. Pixel counts differ between rasterisers, so
// these tests assert relations, not numbers.

#include "core/model/fit_test.h"
#include "core/model/gbk.h"
#include "ui/platform/qt_font_measurer.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

// Builds the description that the measurer takes. The tests pass negative heights, and the
// measurements grow with the absolute value.
MeasuredFont Font(const char* faceUtf8, int height, int weight = 400)
{
    return { ToGbk(faceUtf8), height, weight, false, false, false, 0 };
}

// The cache must tell apart everything that changes the pixels. The repeated call adds no entry;
// another DPI, another weight and another face add one each, which makes 1 + 3 = 4.
TEST(QtFontMeasurer, MeasuresEachFontAndDpiOnce)
{
    QtFontMeasurer measurer;
    const FontPixels first = measurer.Measure(Font("宋体", -16), 96, 96);
    EXPECT_EQ(measurer.Measure(Font("宋体", -16), 96, 96), first);
    EXPECT_EQ(measurer.CachedFonts(), 1u);
    measurer.Measure(Font("宋体", -16), 120, 96);
    measurer.Measure(Font("宋体", -16, 700), 96, 96);
    measurer.Measure(Font("Arial", -16), 96, 96);
    EXPECT_EQ(measurer.CachedFonts(), 4u);
}

TEST(QtFontMeasurer, MeasuresWhatTheFontDraws)
{
    QtFontMeasurer measurer;
    for (const char* face : { "宋体", "黑体", "Arial", "Impact", "No Such Face" }) {
        const FontPixels small = measurer.Measure(Font(face, -12), 96, 96);
        const FontPixels large = measurer.Measure(Font(face, -36), 96, 96);
        EXPECT_GT(small.widthA, 0) << face;
        // A Chinese character is wider than a Latin capital in every face: it comes from a
        // font that has it, never from a missing-glyph box.
        EXPECT_GT(small.widthWide, small.widthA) << face;
        // A height of -12 asks for 12 pixels, and the measured height must not be less.
        EXPECT_GE(small.heightA, 12) << face;
        EXPECT_GT(large.widthA, small.widthA) << face;
        EXPECT_GT(large.widthWide, small.widthWide) << face;
        EXPECT_GT(large.heightA, small.heightA) << face;
    }
    // Bold is never narrower.
    EXPECT_GE(measurer.Measure(Font("Arial", -24, 700), 96, 96).widthA,
        measurer.Measure(Font("Arial", -24), 96, 96).widthA);
}

// Measures one font at two resolutions and compares the results after conversion. At 96 DPI a
// pixel is 25.4 / 96 = 0.26 mm, or 2.6 tenths, so the tolerance of 3 allows for rounding by about
// one pixel.
TEST(QtFontMeasurer, TenthsOfAMillimetreHardlyDependOnTheDpi)
{
    QtFontMeasurer measurer;
    PageFormat page;
    page.faceName = ToGbk("宋体");
    page.pointSize = 12;
    const CharMetrics at96 = FitMetrics(page, "134,x,12,n,n,n,n", { measurer, 96, 96 });
    const CharMetrics at192 = FitMetrics(page, "134,x,12,n,n,n,n", { measurer, 192, 192 });
    EXPECT_NEAR(at96.narrow, at192.narrow, 3);
    EXPECT_NEAR(at96.wide, at192.wide, 3);
    EXPECT_NEAR(at96.height, at192.height, 3);
}

// Goes through the sizes from 1 to 36 points for each face, direction and line count, and checks
// that the answer changes once, from fitting to not fitting.
TEST(TrueTypeFitWithInstalledFonts, BiggerSizesNeverFitWhereSmallerOnesDidNot)
{
    QtFontMeasurer measurer;
    for (const char* face : { "宋体", "Arial", "Impact" }) {
        for (const char* direction : { "水平/水平", "垂直/垂直", "垂直/水平" }) {
            for (const char* lines : { "1", "2" }) {
                // The doubled backslash puts a backslash and the letter n into the content, not a
                // line break character.
                const std::string content = ToGbk("电缆A-01\\n12");
                // The answer for the previous size. It starts as true, so the first size can never
                // count as a return to fitting.
                bool fitted = true;
                int firstRefused = 0;
                for (int points = 1; points <= 36; ++points) {
                    // A fresh default page for every size, so nothing carries over from the size
                    // before.
                    PageRecord page = DefaultPage();
                    page[PageColumn::Font] = ToGbk(
                        "134," + std::string(face) + "," + std::to_string(points) + ",n,n,n,n");
                    page[PageColumn::Lines] = lines;
                    page[PageColumn::Direction] = ToGbk(direction);
                    const bool fits
                        = FitTest(page, PageColumn::Content, content, { measurer, 96, 96 }).fits;
                    // Fails only when a size fits right after one that did not.
                    EXPECT_FALSE(fits && !fitted)
                        << face << " " << direction << " " << lines << " " << points;
                    if (!fits && firstRefused == 0)
                        firstRefused = points;
                    fitted = fits;
                }
                // The smallest size fits, 36 points never does.
                EXPECT_GT(firstRefused, 1) << face << " " << direction << " " << lines;
                EXPECT_FALSE(fitted) << face << " " << direction << " " << lines;
            }
        }
    }
}

} // namespace
} // namespace lumtrax
