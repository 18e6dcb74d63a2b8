// The job summary: labels counted with their counters, repeats, copies and scope, and the
// material they take, fixed lengths from the page and automatic ones from the measure.

#include "core/printing/job_summary.h"

#include "core/model/gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumtrax {
namespace {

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
    selected.SelectOnly({ 1, 3 });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettings settings;
        settings.scope = c.scope;
        settings.copies = c.copies;
        for (PrintMode mode : { PrintMode::Graphic, PrintMode::Text }) {
            ByteLengths lengths;
            const JobSummary summary = SummarizeJob(selected, settings, mode, &lengths);
            EXPECT_EQ(summary.labels, c.labels);
            EXPECT_EQ(summary.printed, c.printed);
            EXPECT_EQ(summary.lengthTenths, c.lengthTenths);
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
    EXPECT_EQ(summary.labels, 6);
    EXPECT_EQ(summary.printed, 15) << "a repeat count of 0 prints nothing";
    EXPECT_EQ(summary.lengthTenths, 1500) << "automatic lengths are not counted without a measure";

    settings.scope = PrintScope::Selected; // nothing selected
    EXPECT_EQ(SummarizeJob(pages, settings, PrintMode::Text).printed, 0);
    EXPECT_EQ(SummarizeJob(PageList {}, PrintSettings {}, PrintMode::Text).labels, 0);
}

} // namespace
} // namespace lumtrax
