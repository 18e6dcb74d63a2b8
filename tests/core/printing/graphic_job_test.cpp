// The graphic-mode job: which images go out for which pages, in which order, and the bytes of
// one image.

#include "core/printing/graphic_job.h"

#include "core/drawing/fake_surface.h"
#include "core/printing/job_fixture.h"

#include <gtest/gtest.h>

namespace lumtrax::test {
namespace {

const std::string kEsc = "\x1b";
const std::string kZeroFrame(kColumnGroupBytes, '\0');

// Each override hands the value to the base first, so the base's own record stays up to date, and
// then appends it to a list. The lists show the order and the repeats, which a last value alone
// would hide.
class LoggedProgress : public RecordedProgress
{
public:
    void SetCurrentPage(const std::string& page) override
    {
        RecordedProgress::SetCurrentPage(page);
        pages.push_back(page);
    }
    void SetSequenceNumber(int number) override
    {
        RecordedProgress::SetSequenceNumber(number);
        sequence.push_back(number);
    }
    void SetCopiesPrinted(int copies) override
    {
        RecordedProgress::SetCopiesPrinted(copies);
        copiesLog.push_back(copies);
    }
    void SetProgressPosition(int position) override
    {
        RecordedProgress::SetProgressPosition(position);
        positions.push_back(position);
    }
    std::vector<std::string> pages;
    std::vector<int> sequence;
    std::vector<int> copiesLog;
    std::vector<int> positions;
};

struct GraphicFixture : JobFixture
{
    JobResult Run() { return RunGraphicJob(context, surface); }

    // The count field of every image command sent.
    std::vector<std::string> ImageCountsSent() const
    {
        std::vector<std::string> counts;
        // In the command ESC B 0501 02176 the two characters at offset 4 are the count, here 01.
        // The length test keeps the longer column data frames from being taken for commands.
        for (const std::string& frame : frames)
            if (frame.size() == 11 && frame.substr(0, 2) == kEsc + "B")
                counts.push_back(frame.substr(4, 2));
        return counts;
    }

    FakeSurface surface { kPrinterSurfaceWidth, PrinterSurfaceHeight(96, 96) };
    // The base fixture has a progress object too, but the job below reports to this one, so the
    // tests read logged.
    LoggedProgress logged;
    PrintJobContext graphicContext { pages, settings, protocol, prompts, logged, fontPrompt };
    // Hides the base's member of the same name, so Run() passes on the context that is wired to
    // logged.
    PrintJobContext& context = graphicContext;
};

TEST(GraphicJob, OnePageGoesOutAsItsImage)
{
    GraphicFixture f;
    f.Add(f.Page("A"));
    ASSERT_EQ(f.Run(), JobResult::Done);

    // The default page (3 mm full-width font: 34 dots of room, cell 34) on a 6.5 mm tube
    // (H = 76, top 5): the fake draws "A" as a 4 x 10 box at x = 15, y = 21, so head dots 26
    // to 35 of columns 15 to 18. Its width 35 is raised to 94 dots: 11 groups.
    std::vector<std::string> expected(3, kEsc + "D");
    expected.push_back(kEsc + "B" + "0501" + "02176");
    for (int i = 0; i < kLeadInFrames; ++i)
        expected.push_back(kZeroFrame);
    // A group holds eight columns of 16 bytes each. Column 15 is the last of group 1 and starts at
    // byte 112; columns 16 to 18 are the first three of group 2.
    for (int j = 0; j < 11; ++j) {
        std::string group = kZeroFrame;
        for (int column = 15; column <= 18; ++column)
            if (column / 8 == j) {
                // The bytes of a column run from the highest dots down to the lowest: dot d is in
                // byte 15 - d / 8, and the lowest dot of a byte is its top bit. Dots 26 to 31 are
                // therefore the low six bits of byte 12, and dots 32 to 35 the high four bits of
                // byte 11.
                group[static_cast<size_t>(16 * (column % 8) + 12)] = '\x3F'; // dots 26..31
                group[static_cast<size_t>(16 * (column % 8) + 11)] = '\xF0'; // dots 32..35
            }
        expected.push_back(group);
    }
    for (int i = 0; i < kRunOutFrames; ++i)
        expected.push_back(kZeroFrame);
    EXPECT_EQ(ToHex(f.frames), ToHex(expected));

    ASSERT_EQ(f.surface.fonts.size(), 1u);
    EXPECT_EQ(f.surface.fonts[0].height, -34);
    EXPECT_EQ(f.surface.lastFill, (FakeSurface::Rect { 0, 0, 1889, 153 }));
    EXPECT_TRUE(f.prompts.log.empty());
}

TEST(GraphicJob, RepeatCounts)
{
    struct Case
    {
        const char* repeat;
        std::vector<std::string> counts;
    };
    // One image command asks for at most 10 repeats and the rest comes last, so 23 is sent as 10,
    // 10 and 3. With the three clear frames in front that makes 3 + 3 * 18 = 57 frames.
    const Case cases[] = {
        { "0", {} },
        { "1", { "01" } },
        { "10", { "10" } },
        { "23", { "10", "10", "03" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeat);
        GraphicFixture f;
        PageRecord page = f.Page("A");
        page[PageColumn::Repeat] = c.repeat;
        f.Add(page);
        EXPECT_EQ(f.Run(), JobResult::Done);
        EXPECT_EQ(f.ImageCountsSent(), c.counts);
        // Each image is its command, 3 + 11 + 3 data frames; a page not sent is still drawn.
        EXPECT_EQ(f.frames.size(), 3 + c.counts.size() * 18);
        // However often the image is sent, it is drawn once; the count of 0 sends none but has its
        // drawing too.
        EXPECT_EQ(f.surface.fills, 1);
    }
}

TEST(GraphicJob, CounterPageIsDrawnOncePerValue)
{
    GraphicFixture f;
    f.Add(f.Page("N\\A00103"));
    ASSERT_EQ(f.Run(), JobResult::Done);
    EXPECT_EQ(f.ImageCountsSent(), (std::vector<std::string> { "01", "01", "01" }));
    EXPECT_EQ(f.logged.sequence, (std::vector<int> { 1, 2, 3 }));
    std::vector<std::string> drawn;
    // The fixed N is drawn again with every value, so it is left out to keep the counter texts
    // alone.
    for (const auto& text : f.surface.texts)
        if (text.text != "N")
            drawn.push_back(text.text);
    EXPECT_EQ(drawn, (std::vector<std::string> { "1", "2", "3" }));
}

TEST(GraphicJob, CopiesPassOverThePagesInRowOrder)
{
    GraphicFixture f;
    f.settings.copies = 2;
    f.Add(f.Page("A"));
    f.Add(f.Page("B"));
    ASSERT_EQ(f.Run(), JobResult::Done);
    EXPECT_EQ(f.logged.pages, (std::vector<std::string> { "1", "2", "1", "2" }));
    EXPECT_EQ(f.logged.copiesLog, (std::vector<int> { 1, 1, 2, 2 }));
    // Progress runs in steps of ten for each page of each copy: 2 pages times 2 copies give 40.
    // The position 10 is reported twice at the start.
    EXPECT_EQ(f.logged.rangeMaximum, 40);
    EXPECT_EQ(f.logged.positions, (std::vector<int> { 10, 10, 20, 30, 40 }));
    EXPECT_EQ(f.ImageCountsSent().size(), 4u);
    EXPECT_FALSE(f.logged.waitCursor);
}

TEST(GraphicJob, SelectedScopeWithoutClear)
{
    GraphicFixture f;
    f.settings.scope = PrintScope::Selected;
    f.settings.clearPrinter = false;
    for (int i = 0; i < 3; ++i)
        f.Add(f.Page("A"));
    // Rows count from 0 and page numbers from 1, so row 1 is reported as page 2.
    f.pages.SelectOnly({ 1 });
    ASSERT_EQ(f.Run(), JobResult::Done);
    EXPECT_EQ(f.logged.pages, (std::vector<std::string> { "2" }));
    ASSERT_FALSE(f.frames.empty());
    // With clearPrinter off, the three ESC D frames are absent and the stream opens with the image
    // command.
    EXPECT_EQ(f.frames.front().substr(0, 2), kEsc + "B");
}

TEST(GraphicJob, AFailedSendEndsTheJobInsideTheImage)
{
    GraphicFixture f;
    f.Add(f.Page("A"));
    f.Add(f.Page("B"));
    // Blocks 1 to 3 clear the printer, 4 is the image command and 5 the first lead-in frame. The
    // failed block is not recorded, which leaves five frames.
    f.failAtBlock = 6; // the second lead-in frame of the first image
    EXPECT_EQ(f.Run(), JobResult::Stopped);
    EXPECT_EQ(f.frames.size(), 5u);
    EXPECT_EQ(f.surface.fills, 1); // the second page is never started
}

TEST(GraphicJob, DecodesFormatNamesExactly)
{
    PageRecord record = DefaultPage();
    record[PageColumn::Lines] = "2";
    record[PageColumn::Direction] = ToGbk("垂直/水平");
    record[PageColumn::Border] = ToGbk("圆框");
    record[PageColumn::Spacing] = ToGbk("宽");
    // The length column packs three values: the mode, the label length and the left margin, both
    // in millimetres.
    record[PageColumn::Length] = ToGbk("左齐,30,4");
    record[PageColumn::Repeat] = "7";
    PageFormat page = DecodeGraphicPage(record);
    EXPECT_EQ(page.lineCount, 2);
    EXPECT_EQ(page.direction, Direction::Turned);
    EXPECT_EQ(page.border, Border::Round);
    EXPECT_EQ(page.spacing, Spacing::Wide);
    EXPECT_EQ(page.lengthMode, LengthMode::LeftAligned);
    EXPECT_EQ(page.labelLength, Millimetres(30));
    EXPECT_EQ(page.leftMargin, Millimetres(4));
    EXPECT_EQ(page.repeatCount, 7);
    EXPECT_EQ(page.fixedFont, 31);

    // A name that is only nearly right reads as the first entry of its column.
    record[PageColumn::Lines] = "2 ";
    // Names are matched without trimming, so a single blank before or after is enough to miss: "2
    // " gives one line, not two.
    record[PageColumn::Direction] = ToGbk(" 垂直/水平");
    record[PageColumn::Border] = ToGbk("圆框 ");
    record[PageColumn::Spacing] = "x";
    page = DecodeGraphicPage(record);
    EXPECT_EQ(page.lineCount, 1);
    EXPECT_EQ(page.direction, Direction::Horizontal);
    EXPECT_EQ(page.border, Border::None);
    EXPECT_EQ(page.spacing, Spacing::Narrow);
}

} // namespace
} // namespace lumtrax::test
