/*
 * Checks numbered page series: SeriesProblem accepts or refuses one, SeriesPageCount and
 * SeriesContent say how many pages it makes and what they hold, and InsertPageSeries puts them
 * into a list. The patterns are tested first without a document. The InsertSeries fixture then
 * starts from three rows and records the list's changes, so place, format, selection and number of
 * changes can be checked together.
 */
#include "core/document/page_series.h"

#include "core/model/fake_font_measurer.h"
#include "core/model/gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumtrax {
namespace {

// digits is the least width of the number, filled with zeros in front: 1 with three digits gives
// "001", while 10 with one digit is still written "10".
SeriesLine Line(
    std::string prefix, long long start, long long step, int digits, std::string suffix = "")
{
    return { std::move(prefix), start, step, digits, std::move(suffix) };
}

struct ContentCase
{
    const char* name;
    PageSeries series;
    size_t count;
    std::vector<std::string> first; // the contents of the first pages
    std::string last;
};

class SeriesContents : public ::testing::TestWithParam<ContentCase>
{
};

TEST_P(SeriesContents, CountAndContentsFollowThePattern)
{
    const ContentCase& c = GetParam();
    ASSERT_EQ(SeriesProblem(c.series, 1'000'000), std::nullopt);
    ASSERT_EQ(SeriesPageCount(c.series), c.count);
    for (size_t k = 0; k < c.first.size(); ++k)
        EXPECT_EQ(SeriesContent(c.series, k), c.first[k]) << k;
    EXPECT_EQ(SeriesContent(c.series, c.count - 1), c.last);
}

// The first line's direction comes from start and end: 10 to 1 in steps of 4 gives 10, 6, 2. The
// second line has no end and runs as long as the first, and its step may be zero or negative: from
// 2 by -1 over three pages it gives 2, 1, 0, and 0 is still allowed.
INSTANTIATE_TEST_SUITE_P(Patterns, SeriesContents,
    ::testing::Values(
        // Beyond what a counter holds (99), with leading zeros.
        ContentCase { "Wires", { Line("W", 1, 1, 3), 250, {} }, 250, { "W001", "W002" }, "W250" },
        ContentCase { "NoZeros", { Line("", 8, 1, 1), 11, {} }, 4, { "8", "9", "10" }, "11" },
        // The end is not passed: 1, 4, 7, 10 for an end of 11.
        ContentCase {
            "Steps", { Line("K", 1, 3, 2, "-A"), 11, {} }, 4, { "K01-A", "K04-A" }, "K10-A" },
        ContentCase { "Down", { Line("", 10, 4, 1), 1, {} }, 3, { "10", "6" }, "2" },
        ContentCase { "One", { Line("X", 5, 1, 1), 5, {} }, 1, { "X5" }, "X5" },
        ContentCase { "TwoLines", { Line("=A", 1, 1, 2), 3, Line("-X", 10, 10, 3, "+") }, 3,
            { "=A01\\n-X010+" }, "=A03\\n-X030+" },
        ContentCase { "SecondLineKept", { Line("", 1, 1, 1), 2, Line(ToGbk("柜"), 7, 0, 1) }, 2,
            { ToGbk("1\\n柜7") }, ToGbk("2\\n柜7") },
        ContentCase { "SecondLineDown", { Line("", 1, 1, 1), 3, Line("", 2, -1, 1) }, 3,
            { "1\\n2", "2\\n1" }, "3\\n0" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageSeries, RefusesWhatCannotBeMade)
{
    const struct
    {
        PageSeries series;
        // How many pages may be added. 1 to 250 makes 250 pages, so a room of 249 is refused and
        // one of 250, checked after the loop, is accepted.
        size_t room;
    } refused[] = {
        { { Line("W", 1, 0, 3), 10, {} }, 100 }, // no step
        { { Line("W", -1, 1, 3), 10, {} }, 100 }, // below 0
        { { Line("W", 1, 1, 3), 1'000'000'000, {} }, 2'000'000'000 }, // beyond nine digits
        { { Line("W", 1, 1, 0), 10, {} }, 100 }, // no digit
        { { Line("W", 1, 1, 10), 10, {} }, 100 }, // more digits than a number has
        { { Line("W", 1, 1, 3), 250, {} }, 249 }, // more pages than there is room for
        { { Line("W", 1, 1, 3), 10, Line("", 5, -1, 1) }, 100 }, // the second line below 0
    };
    for (const auto& r : refused)
        EXPECT_TRUE(SeriesProblem(r.series, r.room).has_value())
            << SeriesContent(r.series, 0) << " room " << r.room;
    EXPECT_FALSE(SeriesProblem({ Line("W", 1, 1, 3), 250, {} }, 250).has_value());
}

class Observer : public PageListObserver
{
public:
    void PagesChanged(const PageListChange& change) override { changes.push_back(change); }
    std::vector<PageListChange> changes;
};

class InsertSeries : public ::testing::Test
{
protected:
    InsertSeries()
    {
        std::vector<PageRecord> rows(3, DefaultPage());
        // Row 1 gets a border, length and repeat count of its own, which pages inserted behind it
        // must repeat.
        rows[1][PageColumn::Border] = ToGbk("方框");
        rows[1][PageColumn::Length] = ToGbk("居中,30");
        rows[1][PageColumn::Repeat] = "3";
        state.pages.InsertRows(0, rows);
        // Registered after the rows are in, so the recorded changes start empty for the test.
        state.pages.AddObserver(observer);
    }
    // observer is declared after state and so destroyed before it; it has to leave the list first.
    ~InsertSeries() override { state.pages.RemoveObserver(observer); }

    test::FakeFontMeasurer measurer;
    FitContext fit { measurer, 96, 96 };
    EditorState state;
    Observer observer;
};

TEST_F(InsertSeries, BehindTheFirstSelectedPageInItsFormatAsOneChange)
{
    // The four pages go to rows 2 to 5. The old row 2 moves to 6 and stays selected, and it is the
    // one existing page whose number changes.
    state.pages.SelectOnly({ 1, 2 });
    const SeriesOutcome outcome
        = InsertPageSeries(state, { Line("W", 1, 1, 3), 4, Line("X", 1, 1, 1) }, fit);
    EXPECT_EQ(outcome.pagesAdded, 4);
    EXPECT_EQ(outcome.pagesNotFitting, 0);
    ASSERT_EQ(state.pages.size(), 7u);
    for (size_t row = 2; row < 6; ++row) {
        EXPECT_EQ(state.pages.text(row, PageColumn::Number), std::to_string(row + 1));
        EXPECT_EQ(state.pages.text(row, PageColumn::Border), ToGbk("方框"));
        EXPECT_EQ(state.pages.text(row, PageColumn::Length), ToGbk("居中,30"));
        EXPECT_EQ(state.pages.text(row, PageColumn::Repeat), "3");
        EXPECT_EQ(state.pages.text(row, PageColumn::Lines), "2");
    }
    EXPECT_EQ(state.pages.text(2, PageColumn::Content), "W001\\nX1");
    EXPECT_EQ(state.pages.text(5, PageColumn::Content), "W004\\nX4");
    EXPECT_EQ(state.pages.text(6, PageColumn::Number), "7");
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 2, 3, 4, 5, 6 }))
        << "the new pages, and the page that was selected behind the first";
    EXPECT_TRUE(state.modified);
    // One insertion (one step to undo), then the numbers of the page behind it.
    ASSERT_EQ(observer.changes.size(), 2u);
    EXPECT_EQ(observer.changes[0].kind, PageListChange::Kind::Insert);
    EXPECT_EQ(observer.changes[0].RowCount(), 4u);
    EXPECT_EQ(observer.changes[1].kind, PageListChange::Kind::Update);
    EXPECT_EQ(observer.changes[1].columns, PageColumns { PageColumn::Number });
}

TEST_F(InsertSeries, PagesThatDoNotFitAreKeptAndSelected)
{
    state.pages.SelectOnly({ 0 });
    // 3 mm characters: 48 fit the automatic 150 mm, 49 do not.
    const std::string prefix(46, 'A');
    // 46 letters with 98 or 99 make 48 characters and fit; with 100 or 101 they make 49 and do
    // not. The pages take rows 1 to 4, so the misfits are rows 3 and 4, and they alone are
    // selected.
    const SeriesOutcome outcome = InsertPageSeries(state, { Line(prefix, 98, 1, 1), 101, {} }, fit);
    EXPECT_EQ(outcome.pagesAdded, 4);
    EXPECT_EQ(outcome.pagesNotFitting, 2);
    EXPECT_EQ(state.pages.text(3, PageColumn::Content), prefix + "100");
    EXPECT_EQ(state.pages.text(3, PageColumn::Lines), "1");
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 3, 4 }));
    EXPECT_NE(SeriesMessage(outcome).find("其中2个页面超出"), std::string::npos);
}

TEST_F(InsertSeries, AtTheEndInTheLastPagesFormatOrWithTheDefaults)
{
    state.pages.ClearSelection();
    InsertPageSeries(state, { Line("", 1, 1, 1), 2, {} }, fit);
    ASSERT_EQ(state.pages.size(), 5u);
    EXPECT_EQ(state.pages.text(4, PageColumn::Content), "2");

    // With no row to copy a format from, the page equals DefaultPage(1) apart from its content.
    EditorState empty;
    InsertPageSeries(empty, { Line("", 1, 1, 1), 2, {} }, fit);
    ASSERT_EQ(empty.pages.size(), 2u);
    PageRecord expected = DefaultPage(1);
    expected[PageColumn::Content] = "1";
    EXPECT_EQ(empty.pages.page(0), expected);
}

TEST_F(InsertSeries, ASeriesWithAProblemInsertsNothing)
{
    // The step of 0 is the problem. The fixture filled the rows without touching modified, so
    // false shows that the refused call left it alone.
    EXPECT_EQ(InsertPageSeries(state, { Line("W", 1, 0, 3), 4, {} }, fit).pagesAdded, 0);
    EXPECT_EQ(state.pages.size(), 3u);
    EXPECT_TRUE(observer.changes.empty());
    EXPECT_FALSE(state.modified);
}

} // namespace
} // namespace lumtrax
