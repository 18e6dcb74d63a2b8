// The labels of a job: copies, rows and counter values in the order the printer gets them,
// each row read as its mode reads it.

#include "core/printing/job_labels.h"

#include "core/model/gbk.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

// Turns each callback into one line of text, so a test can compare a whole walk, order included,
// with a single list. Beginning and ending a page return 0, which lets the walk go on; only a
// label can stop it.
class Recorder : public JobLabelVisitor
{
public:
    int BeginPage(int pass, size_t row) override
    {
        log.push_back("begin " + std::to_string(pass) + "/" + std::to_string(row));
        return 0;
    }
    int Label(const JobLabel& label) override
    {
        // Reads as pass/row, counter index/counter count, first line: "1/1 0/3 X1" is pass 1, row
        // 1, the first of three counter values.
        log.push_back(std::to_string(label.pass) + "/" + std::to_string(label.row) + " "
            + std::to_string(label.counterIndex) + "/" + std::to_string(label.page.counterCount)
            + " " + label.page.line1);
        // The count goes up before it is compared, so stopAt = 2 stops at the second label. The
        // default 0 never matches, as the count is at least 1 here.
        return ++labels == stopAt ? 7 : 0;
    }
    int EndPage(int pass, size_t row) override
    {
        log.push_back("end " + std::to_string(pass) + "/" + std::to_string(row));
        return 0;
    }
    std::vector<std::string> log;
    int labels = 0;
    int stopAt = 0;
};

PageList Pages(const std::vector<std::string>& contents)
{
    PageList pages;
    for (const std::string& content : contents) {
        PageRecord page = DefaultPage(static_cast<int>(pages.size()) + 1);
        page[PageColumn::Content] = content;
        pages.InsertRow(pages.size(), page);
    }
    return pages;
}

TEST(JobLabels, CopiesThenRowsThenCounterValues)
{
    PageList pages = Pages({ "A", "X\\A00103", "C" });
    // Row indexes start at 0, so this leaves out "A", which must not show up in the log.
    pages.SelectOnly({ 1, 2 });
    PrintSettings settings;
    settings.scope = PrintScope::Selected;
    settings.copies = 2;
    for (PrintMode mode : { PrintMode::Graphic, PrintMode::Text }) {
        Recorder recorder;
        EXPECT_EQ(WalkJobLabels(pages, settings, mode, recorder), 0);
        // A row without a counter reports a count of 0 but still yields one label.
        const std::vector<std::string> pass1 = { "begin 1/1", "1/1 0/3 X1", "1/1 1/3 X2",
            "1/1 2/3 X3", "end 1/1", "begin 1/2", "1/2 0/0 C", "end 1/2" };
        std::vector<std::string> expected = pass1;
        for (std::string line : pass1) {
            // Only the first '1' changes, and that is the pass: "1/1 0/3 X1" becomes "2/1 0/3 X1".
            // Copies therefore repeat the whole selection, not each label in turn.
            line[line.find('1')] = '2';
            expected.push_back(line);
        }
        EXPECT_EQ(recorder.log, expected);
    }
}

TEST(JobLabels, AVisitorStopsTheWalk)
{
    const PageList pages = Pages({ "\\A00105", "B" });
    Recorder recorder;
    recorder.stopAt = 2;
    EXPECT_EQ(WalkJobLabels(pages, PrintSettings {}, PrintMode::Graphic, recorder), 7);
    // The page that was interrupted gets no "end 1/0", and row 1 is never begun.
    EXPECT_EQ(recorder.log, (std::vector<std::string> { "begin 1/0", "1/0 0/5 1", "1/0 1/5 2" }));
}

// A row whose texts are not exactly the names: the graphic job reads it exactly, text mode as
// the preview does.
TEST(JobLabels, EachModeReadsTheRowItsWay)
{
    PageRecord record = DefaultPage(1);
    record[PageColumn::Content] = "AB\\nCD";
    // The leading space alone makes this text differ from the exact name.
    record[PageColumn::Direction] = " " + ToGbk("垂直/垂直");
    record[PageColumn::Lines] = "2";
    const PageFormat graphic = JobPage(record, PrintMode::Graphic, 0);
    const PageFormat text = JobPage(record, PrintMode::Text, 0);
    EXPECT_EQ(graphic.direction, Direction::Horizontal);
    EXPECT_EQ(text.direction, Direction::Vertical);
    for (const PageFormat& page : { graphic, text }) {
        EXPECT_EQ(page.line1, "AB");
        EXPECT_EQ(page.line2, "CD");
    }
}

} // namespace
} // namespace lumtrax
