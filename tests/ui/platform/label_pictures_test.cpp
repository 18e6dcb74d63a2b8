// The length of a label laid out without its dots equals that of the label drawn, as the
// graphic job draws it and as the preview does, for every direction, border and font kind.

#include "ui/platform/label_pictures.h"

#include "core/model/gbk.h"
#include "core/model/page_list.h"
#include "core/printing/job_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lumtrax {
namespace {

// One row of the table below: a page's columns as UTF-8 text and enum values, converted when the
// page is built. Content is the one member without a default, so a row spells out its members only
// up to the last that differs.
struct Look
{
    const char* content;
    const char* font = "0,Arial,8,b,3mm全";
    const char* lines = "1";
    Direction direction = Direction::Horizontal;
    Border border = Border::None;
    Spacing spacing = Spacing::Narrow;
};

TEST(LabelPictures, LengthLaidOutEqualsTheLengthDrawn)
{
    const Look looks[] = {
        { "W001" },
        { "配电柜-回路12-L1-N-PE" },
        { "AB\\nCDEFG", "0,Arial,8,b,6mm全", "2" },
        { "Arial", "0,Arial,12,n,n,n,n" },
        { "Bold italic", "0,Times New Roman,10,b,i,n,n", "1", Direction::Horizontal,
            Border::Rectangle, Spacing::Wide },
        { "UPRIGHT", "0,Arial,8,b,3mm全", "1", Direction::Vertical, Border::Round },
        { "TURN\\nED", "0,Arial,9,n,n,n,n", "2", Direction::Turned, Border::Pointed },
        { "LEFT", "0,Arial,8,b,3mm全", "1", Direction::Horizontal, Border::LeftPointed,
            Spacing::Medium },
        { "RIGHT", "0,Arial,8,b,3mm全", "1", Direction::Horizontal, Border::RightPointed },
        { "" }, // the shortest label there is
        { "A very long content that runs past the longest label of all, 150 mm, and then on "
          "and on and on and on and on and on and on and on and on and on" },
    };
    PageList pages;
    for (const Look& look : looks) {
        // Page numbers count from 1 while rows count from 0, hence the added 1.
        PageRecord page = DefaultPage(static_cast<int>(pages.size()) + 1);
        page[PageColumn::Content] = ToGbk(look.content);
        page[PageColumn::Font] = ToGbk(look.font);
        page[PageColumn::Lines] = look.lines;
        page[PageColumn::Direction] = DirectionName(look.direction);
        page[PageColumn::Border] = BorderName(look.border);
        page[PageColumn::Spacing] = SpacingName(look.spacing);
        // Appending keeps row i of the list equal to looks[i], which the trace message below
        // relies on.
        pages.InsertRow(pages.size(), page);
    }
    for (const int diameter : { 25, 90 }) {
        for (const int dpi : { 86, 96 }) {
            // Two objects with the same settings, so that a length laid out cannot come from
            // anything the drawing left behind in its own object.
            LabelPictures laidOut(diameter, dpi, dpi);
            LabelPictures drawn(diameter, dpi, dpi);
            for (size_t row = 0; row < pages.size(); ++row) {
                SCOPED_TRACE(testing::Message()
                    << looks[row].content << ", diameter " << diameter << ", dpi " << dpi);
                const PageFormat graphic = JobPage(pages.page(row), PrintMode::Graphic, 0);
                const std::optional<PrinterImage> image = drawn.Printer(graphic);
                ASSERT_TRUE(image);
                // Dots become tenths of a millimetre: an inch is 254 tenths, so an image
                // kPrinterDpi dots wide gives 254 and one half as wide 127. The floating-point
                // quotient is rounded to the nearest tenth, not cut off.
                EXPECT_EQ(laidOut.LengthTenths(graphic, true),
                    static_cast<int>(std::lround(image->width * 254.0 / kPrinterDpi)));

                // The preview is compared on the page made for a text job, with false passed to
                // LengthTenths; the graphic page above goes with true.
                const PageFormat text = JobPage(pages.page(row), PrintMode::Text, 0);
                LabelDrawResult preview;
                drawn.Preview(text, &preview);
                EXPECT_EQ(laidOut.LengthTenths(text, false), preview.lengthTenths);
            }
        }
    }
}

} // namespace
} // namespace lumtrax
