// The job summary: labels counted with their counters, repeats, copies and scope, and the
// material they take, fixed lengths from the page and automatic ones from the measure.

#include "core/printing/job_summary.h"

#include "core/model/gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumtrax {
namespace {

// One page of the list in the columns that decide the totals. The defaults give an automatic
// length printed once, so a row with only its content set is measured and counts once for each
// counter value.
struct Row
{
    std::string content;
    std::string length = "自动";
    std::string repeat = "1";
};

PageList Pages(const std::vector<Row>& rows)
{
    PageList pages;
    for (const Row& row : rows) {
        PageRecord page = DefaultPage(static_cast<int>(pages.size()) + 1);
        // The content goes in as it stands, so rows keep to ASCII, which has the same bytes in
        // GBK; the length column holds Chinese words and has to be converted.
        page[PageColumn::Content] = row.content;
        page[PageColumn::Length] = ToGbk(row.length);
        page[PageColumn::Repeat] = row.repeat;
        pages.InsertRow(pages.size(), page);
    }
    return pages;
}

// An automatic label is 10 mm plus 1 mm for each byte of its first line, so that the sum
// shows which lines were measured.
class ByteLengths : public LabelLengthMeasure
{
public:
    // In tenths of a millimetre: "W1" gives 100 + 10 x 2 = 120, and "K" gives 110.
    int AutomaticLengthTenths(const PageFormat& page) override
    {
        measured.push_back(page.line1);
        return 100 + 10 * static_cast<int>(page.line1.size());
    }
    std::vector<std::string> measured;
};

TEST(JobSummary, CountsEveryPrintedLabelAndTheMaterialItTakes)
{
    // "W\A00103": three counter values; 居中,30 is 30 mm whatever the text; 左齐,20,3 20 mm.
    const PageList pages = Pages({
        { "W\\A00103", "自动", "2" }, // W1 W2 W3, each twice, 12 mm each
        { "AB", "居中,30", "4" }, // 30 mm, four times
        { "XYZ", "左齐,20,3", "1" }, // 20 mm
        { "K", "自动", "1" }, // 11 mm
    });
    const struct
    {
        const char* name;
        PrintScope scope;
        int copies;
        long long labels, printed, lengthTenths;
    } cases[] = {
        // 6 labels; printed 3 x 2 + 4 + 1 + 1 = 12; 6 x 120 + 4 x 300 + 200 + 110 = 2230.
        { "all, one copy", PrintScope::All, 1, 6, 12, 2230 },
        { "all, three copies", PrintScope::All, 3, 18, 36, 6690 },
        // Rows 1 and 3 selected: 2 labels, printed 4 + 1, 1200 + 110.
        { "selected, two copies", PrintScope::Selected, 2, 4, 10, 2620 },
    };
    PageList selected = pages;
    // Row numbers count from 0, so this picks "AB" and "K". The selection also stands while the
    // cases with scope All run, whose totals show that it is ignored there.
    selected.SelectOnly({ 1, 3 });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettings settings;
        settings.scope = c.scope;
        settings.copies = c.copies;
        for (PrintMode mode : { PrintMode::Graphic, PrintMode::Text }) {
            // A new measure for each mode, so that the lines checked below come from this run
            // alone.
            ByteLengths lengths;
            const JobSummary summary = SummarizeJob(selected, settings, mode, &lengths);
            EXPECT_EQ(summary.labels, c.labels);
            EXPECT_EQ(summary.printed, c.printed);
            EXPECT_EQ(summary.lengthTenths, c.lengthTenths);
            // "AB" and "XYZ" hold neither a W nor a K, so a measured fixed-length row would show
            // up here. That counters are expanded shows in the total: the raw text "W\A00103" has
            // 8 bytes and would count 180 tenths for each label instead of 120.
            for (const std::string& line : lengths.measured)
                EXPECT_NE(line.find_first_of("WK"), std::string::npos)
                    << "only automatic labels are measured, with counters expanded: " << line;
        }
    }
}

TEST(JobSummary, CountsAsTheProofDoesWithoutAMeasureAndWithNothingToPrint)
{
    PageList pages = Pages({ { "A\\A00105", "居中,10", "3" }, { "B", "自动", "0" } });
    PrintSettings settings;
    const JobSummary summary = SummarizeJob(pages, settings, PrintMode::Graphic);
    // Five counter values and "B" make 6 labels: a row repeated 0 times still counts as a label,
    // but adds nothing to the 15 printed (5 x 3) or to their 15 x 100 tenths.
    EXPECT_EQ(summary.labels, 6);
    EXPECT_EQ(summary.printed, 15) << "a repeat count of 0 prints nothing";
    EXPECT_EQ(summary.lengthTenths, 1500) << "automatic lengths are not counted without a measure";

    settings.scope = PrintScope::Selected; // nothing selected
    EXPECT_EQ(SummarizeJob(pages, settings, PrintMode::Text).printed, 0);
    EXPECT_EQ(SummarizeJob(PageList {}, PrintSettings {}, PrintMode::Text).labels, 0);
}

void ExpectSameSummary(const JobSummary& got, const JobSummary& expected)
{
    EXPECT_EQ(got.labels, expected.labels);
    EXPECT_EQ(got.printed, expected.printed);
    EXPECT_EQ(got.lengthTenths, expected.lengthTenths);
}

TEST(JobSummary, WorkedOutInSlicesGivesWhatItGivesAtOnce)
{
    PageList pages = Pages({
        { "W\\A00103", "自动", "2" },
        { "AB", "居中,30", "4" },
        { "XYZ", "左齐,20,3", "1" },
        { "K", "自动", "0" },
        { "W\\A00103", "自动", "1" },
        { "LONGER", "自动", "3" },
    });
    pages.SelectOnly({ 0, 3, 5 });
    for (PrintScope scope : { PrintScope::All, PrintScope::Selected }) {
        for (PrintMode mode : { PrintMode::Graphic, PrintMode::Text }) {
            PrintSettings settings;
            settings.scope = scope;
            settings.copies = 2;
            ByteLengths once;
            const JobSummary expected = SummarizeJob(pages, settings, mode, &once);
            // Guards against comparing empty totals. With two copies, All comes to 2 x (720 + 1200
            // + 200 + 0 + 360 + 480) = 5920 tenths and Selected to 2 x (720 + 0 + 480) = 2400.
            ASSERT_GT(expected.lengthTenths, 0);
            // One row at a time, small slices, and one slice larger than the whole list.
            for (size_t slice : { size_t { 1 }, size_t { 2 }, size_t { 4 }, size_t { 100 } }) {
                SCOPED_TRACE(testing::Message() << "scope " << static_cast<int>(scope) << " mode "
                                                << static_cast<int>(mode) << " slice " << slice);
                ByteLengths lengths;
                JobSummarizer summarizer(pages, settings, mode, &lengths);
                size_t slices = 0;
                // Advance returns false while rows remain and true from the call that finishes the
                // last one, so the loop body counts the unfinished calls only.
                while (!summarizer.Advance(slice)) {
                    ++slices;
                    EXPECT_LT(summarizer.RowsDone(), summarizer.RowCount());
                    // A summarizer that never finishes fails the test here instead of hanging it.
                    ASSERT_LT(slices, 100u) << "the computation must end";
                }
                // The calls needed, rounded up, less the finishing one: 6 rows in slices of 4 take
                // two calls, one unfinished; in slices of 2 they take three, with no extra call to
                // notice the end. The unsigned sum needs at least one row, as it would wrap around
                // at 0.
                EXPECT_EQ(slices, (summarizer.RowCount() + slice - 1) / slice - 1)
                    << "each slice works through as many rows as it is given";
                ExpectSameSummary(summarizer.Summary(), expected);
                EXPECT_TRUE(summarizer.Advance(slice)) << "a finished computation stays finished";
                // The extra call must not add any row a second time.
                ExpectSameSummary(summarizer.Summary(), expected);
            }
        }
    }
}

// Counts what it is asked; every label is 10 mm.
class CountingLengths : public LabelLengthMeasure
{
public:
    // The length is the same for every page, so the total cannot tell the variants apart; the
    // number of questions does.
    int AutomaticLengthTenths(const PageFormat&) override
    {
        ++asked;
        return 100;
    }
    int asked = 0;
};

TEST(JobSummary, MeasuresLabelsThatLookAlikeOnceAndEveryDifferenceAnew)
{
    PageRecord base = DefaultPage(1);
    base[PageColumn::Lines] = "2";
    base[PageColumn::Content] = "AB\\nCD";
    struct Variant
    {
        const char* name;
        PageColumn column;
        std::string text;
    };
    // Each text has to differ from what the base page holds in that column, otherwise both pages
    // look alike and the measure is asked once instead of twice.
    const Variant variants[] = {
        { "first line", PageColumn::Content, "AC\\nCD" },
        { "second line", PageColumn::Content, "AB\\nCE" },
        { "face", PageColumn::Font, "0,Times New Roman,8,n,n,n,n" },
        { "size", PageColumn::Font, ToGbk("0,Arial,9,b,3mm全") },
        { "style", PageColumn::Font, ToGbk("0,Arial,8,n,3mm全") },
        { "fixed font", PageColumn::Font, ToGbk("0,Arial,8,b,6mm全") },
        { "line count", PageColumn::Lines, "1" },
        { "direction", PageColumn::Direction, DirectionName(Direction::Turned) },
        { "border", PageColumn::Border, BorderName(Border::Round) },
        { "spacing", PageColumn::Spacing, SpacingName(Spacing::Wide) },
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        PageRecord other = base;
        other[v.column] = v.text;
        PageRecord repeated = base;
        repeated[PageColumn::Repeat] = "5"; // printed more often, as long
        PageList pages;
        // The look-alikes are kept apart on purpose: remembering just the previous row's length
        // would ask four times here, while remembering every look asks twice.
        pages.InsertRows(0, { base, other, repeated, other });
        for (PrintMode mode : { PrintMode::Graphic, PrintMode::Text }) {
            CountingLengths lengths;
            const JobSummary summary = SummarizeJob(pages, PrintSettings {}, mode, &lengths);
            EXPECT_EQ(lengths.asked, 2) << "mode " << static_cast<int>(mode);
            // Base 1, other 1, repeated 5 and other 1 make 8 printed labels, at 100 tenths each.
            EXPECT_EQ(summary.printed, 8);
            EXPECT_EQ(summary.lengthTenths, 800);
        }
    }
}

} // namespace
} // namespace lumtrax
