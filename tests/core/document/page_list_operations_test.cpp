/*
 * Checks the editing operations on a document's pages: inserting, the Enter key, deleting, moving
 * by one place and dragging. The tests usually fill the list of an EditorState, set selection and
 * focus, from which the operations take their rows, and then compare order, numbering, selection
 * and the modified flag. Where the notifications matter, an Announcements observer is attached
 * after the filling and taken off before it goes out of scope. Deletions also ask a question
 * through RecordingPrompts, which supplies the answer and records the text.
 */
#include "core/document/page_list_operations.h"

#include "core/model/gbk.h"
#include "support/recording_prompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace lumtrax {
namespace {

using test::RecordingPrompts;

// Rows "c0".."c{n-1}", each with a format of its own (its repeat count is i + 1).
void Fill(EditorState& state, size_t count)
{
    // Works on the list directly and not through the operations under test. The modified flag
    // therefore stays false, and a true seen later was set by the operation.
    state.pages.SetUpColumns();
    for (size_t i = 0; i < count; ++i) {
        PageRecord page = DefaultPage(static_cast<int>(i + 1));
        page[PageColumn::Content] = "c" + std::to_string(i);
        page[PageColumn::Repeat] = std::to_string(i + 1);
        // The border names start again after kBorderCount rows. The repeat count does not, so a
        // row's format still tells which row it came from.
        page[PageColumn::Border] = BorderName(static_cast<int>(i % kBorderCount));
        state.pages.InsertRow(i, page);
    }
}

std::vector<std::string> Contents(const PageList& pages)
{
    std::vector<std::string> texts;
    for (size_t row = 0; row < pages.size(); ++row)
        texts.push_back(std::string(pages.text(row, PageColumn::Content)));
    return texts;
}

// The number column must follow the position, counted from 1, after whatever was inserted, removed
// or moved.
void ExpectNumbered(const PageList& pages)
{
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages.text(i, PageColumn::Number), std::to_string(i + 1)) << "row " << i;
}

// What the list announced, one entry per change.
struct Announcements : PageListObserver
{
    std::vector<std::string> log;
    void PagesChanged(const PageListChange& change) override
    {
        // Indexed by the value of the change kind, so the words must stay in the order of that
        // enumeration.
        static const char* const kinds[] = { "insert", "remove", "update", "reset" };
        // Renumbering arrives as a change limited to the number column. It gets a word of its own
        // here, so that the tests can tell it from an update of whole pages.
        std::string entry = change.columns == PageColumns { PageColumn::Number }
            ? "renumber"
            : kinds[static_cast<int>(change.kind)];
        // A span is written as first row and count: "3+1" is one row at index 3. Scattered rows of
        // one change give several spans in a single entry.
        for (const RowSpan& span : change.rows)
            entry += " " + std::to_string(span.first) + "+" + std::to_string(span.count);
        log.push_back(entry);
    }
    void SelectionChanged() override { log.push_back("selection"); }
};

class PageListOperations : public testing::Test
{
protected:
    EditorState state;
    RecordingPrompts prompts;
};

TEST_F(PageListOperations, InsertIntoAnEmptyListMakesTheFirstPageWithTheDefaults)
{
    // The result is the row of the new page. An empty list has no page whose format could be taken
    // over, so the defaults apply and the columns are set up as well.
    EXPECT_EQ(InsertPage(state), 0u);
    ASSERT_EQ(state.pages.size(), 1u);
    EXPECT_EQ(state.pages.page(0), DefaultPage(1));
    EXPECT_TRUE(state.pages.ColumnsSetUp());
    EXPECT_TRUE(state.pages.IsSelected(0));
    EXPECT_TRUE(state.pages.IsFocused(0));
    EXPECT_TRUE(state.modified);
}

TEST_F(PageListOperations, InsertBehindTheFirstSelectedRowTakesItsFormat)
{
    Fill(state, 6);
    state.pages.SetSelected(2, true);
    state.pages.SetFocused(2, true);
    state.pages.SetSelected(4, true);
    Announcements seen;
    state.pages.AddObserver(seen);

    EXPECT_EQ(InsertPage(state), 3u);
    // The new page takes the whole format of row 2, the first selected one. Just its number and
    // its empty content differ.
    PageRecord expected = state.pages.page(2).Record();
    expected[PageColumn::Number] = "4";
    expected[PageColumn::Content].clear();
    EXPECT_EQ(state.pages.page(3), expected);
    EXPECT_EQ(Contents(state.pages),
        (std::vector<std::string> { "c0", "c1", "c2", "", "c3", "c4", "c5" }));
    ExpectNumbered(state.pages);
    // The selection moves from row 2 to the new row 3, while the other selected page, formerly row
    // 4, stays selected at row 5.
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 3, 5 }));
    EXPECT_EQ(state.pages.FocusedRow(), 3u);
    // The new row arrives with its number already right, so the renumbering covers the three rows
    // behind it, 4 to 6.
    EXPECT_EQ(seen.log, (std::vector<std::string> { "insert 3+1", "renumber 4+3", "selection" }))
        << "one change, and the selection told once";
    // The list belongs to the fixture and outlives this local observer, so the observer has to be
    // taken off before the test returns.
    state.pages.RemoveObserver(seen);
}

TEST_F(PageListOperations, InsertWithoutSelectionAppendsWithTheLastFormat)
{
    Fill(state, 3);
    EXPECT_EQ(InsertPage(state), 3u);
    // Fill gives row i the repeat count i + 1, so 3 shows that the format came from row 2, the
    // last one.
    EXPECT_EQ(state.pages.text(3, PageColumn::Repeat), "3");
    EXPECT_EQ(state.pages.text(3, PageColumn::Number), "4");
    EXPECT_EQ(state.pages.text(3, PageColumn::Content), "");
    EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { 3 });
}

TEST_F(PageListOperations, EnterEditsTheFirstSelectedPageAndAppendsBehindTheLast)
{
    const struct
    {
        std::vector<size_t> selected;
        std::optional<size_t> row;
        bool appended;
    } cases[] = {
        { {}, std::nullopt, false },
        { { 1, 3 }, 1, false },
        { { 3 }, 4, true },
    };
    // The first selected row decides. With rows 1 and 3 selected, row 1 is edited and nothing is
    // appended, although the last page is selected too. With row 3 alone, the last of four, a page
    // is added as row 4. Without a selection there is nothing to edit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected.size());
        state = EditorState();
        Fill(state, 4);
        state.pages.SelectOnly(c.selected);
        if (!c.selected.empty())
            state.pages.SetFocused(c.selected.front(), true);
        const auto enter = RowToEditOnEnter(state);
        ASSERT_EQ(enter.has_value(), c.row.has_value());
        EXPECT_EQ(state.modified, c.appended);
        if (!enter)
            continue;
        EXPECT_EQ(enter->row, *c.row);
        EXPECT_EQ(enter->appended, c.appended);
        if (!c.appended) {
            EXPECT_EQ(state.pages.size(), 4u);
            // Editing an existing page leaves the selection as it was, including the further
            // selected rows.
            EXPECT_EQ(state.pages.SelectedRows(), c.selected);
            continue;
        }
        // The new page is made as F5 makes it behind the last page.
        PageRecord expected = state.pages.page(3).Record();
        expected[PageColumn::Number] = "5";
        expected[PageColumn::Content].clear();
        EXPECT_EQ(state.pages.page(4), expected);
        EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { 4 });
        EXPECT_EQ(state.pages.FocusedRow(), 4u);
    }
}

// A document one page short of the limit, and a full one, the last page selected: F5 and Enter
// on the last page add the last page there may be, and none beyond (a file of more pages would
// not open again).
TEST_F(PageListOperations, AFullDocumentTakesNoNewPage)
{
    // The pages are collected in a store and moved into the list with one insertion, which avoids
    // a separate list change for each of nearly kDocumentPageLimit rows.
    PageStore pages;
    const PageRecord minimal = DefaultPage();
    for (size_t i = 0; i + 1 < kDocumentPageLimit; ++i)
        pages.Append(minimal);
    state.pages.InsertRows(0, std::move(pages));
    // The list holds one page less than the limit, so its last index is the limit minus 2, and the
    // one page that still fits gets the limit minus 1.
    const size_t last = kDocumentPageLimit - 2;
    state.pages.SelectOnly({ last });
    state.pages.SetFocused(last, true);

    ASSERT_TRUE(CanInsertPage(state.pages));
    EXPECT_EQ(InsertPage(state), last + 1);
    ASSERT_EQ(state.pages.size(), kDocumentPageLimit);
    EXPECT_TRUE(state.modified);

    // Cleared again so that the refused insertion and the Enter key can both be shown to leave it
    // false.
    state.modified = false;
    EXPECT_FALSE(CanInsertPage(state.pages));
    EXPECT_EQ(InsertPage(state), std::nullopt);
    const auto enter = RowToEditOnEnter(state);
    ASSERT_TRUE(enter.has_value());
    EXPECT_EQ(enter->row, kDocumentPageLimit - 1) << "Enter edits the last page";
    EXPECT_FALSE(enter->appended);
    EXPECT_EQ(state.pages.size(), kDocumentPageLimit);
    EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { kDocumentPageLimit - 1 });
    EXPECT_EQ(state.pages.FocusedRow(), kDocumentPageLimit - 1);
    EXPECT_FALSE(state.modified);
}

// The selected rows must be in ascending order and not empty, because the test takes the first
// entry as the first deleted row. An empty selectedAfter means that no page followed the last
// deleted one.
struct DeleteCase
{
    const char* name;
    size_t rows;
    std::vector<size_t> selected;
    std::vector<std::string> remaining;
    std::vector<size_t> selectedAfter;
};

class DeleteSelected : public PageListOperations, public testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DeleteSelected, SelectsThePageThatFollowedTheLastDeletedOne)
{
    const DeleteCase& c = GetParam();
    Fill(state, c.rows);
    state.pages.SelectOnly(c.selected);
    Announcements seen;
    state.pages.AddObserver(seen);
    ASSERT_TRUE(DeleteSelectedPages(state, prompts));
    state.pages.RemoveObserver(seen);
    // Builds the expected notifications from the case. For "Scattered" they are "remove 2+1 5+2",
    // then "renumber 2+5" for the five rows from the first gap to the end of the remaining seven,
    // then the selection.
    std::vector<std::string> expected { "remove" };
    for (const RowSpan& span : SpansOf(c.selected))
        expected[0] += " " + std::to_string(span.first) + "+" + std::to_string(span.count);
    const size_t first = c.selected.front();
    // Rows in front of the first deleted one keep their numbers. When nothing is left behind it,
    // as in "LastPages" where both values are 2, no renumbering is announced.
    if (first < c.remaining.size())
        expected.push_back(
            "renumber " + std::to_string(first) + "+" + std::to_string(c.remaining.size() - first));
    expected.push_back("selection");
    EXPECT_EQ(seen.log, expected) << "all rows in one change";
    EXPECT_EQ(prompts.Texts(), std::vector<std::string> { kDeleteSelectedQuestion });
    EXPECT_EQ(Contents(state.pages), c.remaining);
    EXPECT_EQ(state.pages.SelectedRows(), c.selectedAfter);
    ExpectNumbered(state.pages);
    EXPECT_TRUE(state.modified);
}

// In "Scattered" the page behind the last deleted one is c7. Three rows in front of it are gone,
// so it is selected at 7 - 3 = 4.
const DeleteCase kDeleteCases[] = {
    { "Scattered", 10, { 2, 5, 6 }, { "c0", "c1", "c3", "c4", "c7", "c8", "c9" }, { 4 } },
    { "LastPages", 4, { 2, 3 }, { "c0", "c1" }, {} },
    { "Everything", 3, { 0, 1, 2 }, {}, {} },
    { "First", 3, { 0 }, { "c1", "c2" }, { 0 } },
};

INSTANTIATE_TEST_SUITE_P(Cases, DeleteSelected, testing::ValuesIn(kDeleteCases),
    [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(PageListOperations, DeletionsAnsweredNoChangeNothing)
{
    Fill(state, 4);
    state.pages.SelectOnly({ 1, 2 });
    const PageList before = state.pages;
    bool editEnded = false;
    // One answer for each of the two questions. After a No the callback that ends an edit must not
    // run either, so the question has to come before it.
    prompts.answers = { Answer::No, Answer::No };
    EXPECT_FALSE(DeleteSelectedPages(state, prompts));
    EXPECT_FALSE(DeleteAllPages(state, prompts, [&] { editEnded = true; }));
    EXPECT_EQ(prompts.Texts(),
        (std::vector<std::string> { kDeleteSelectedQuestion, kDeleteAllQuestion }));
    EXPECT_EQ(Contents(state.pages), Contents(before));
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 1, 2 }));
    EXPECT_FALSE(editEnded);
    EXPECT_FALSE(state.modified);
}

TEST_F(PageListOperations, DeleteAllRemovesRowsAndColumns)
{
    Fill(state, 3);
    bool editEnded = false;
    // Accepting runs the callback and removes the columns along with the rows, so the next page
    // inserted has to set them up again.
    ASSERT_TRUE(DeleteAllPages(state, prompts, [&] { editEnded = true; }));
    EXPECT_TRUE(editEnded);
    EXPECT_TRUE(state.pages.empty());
    EXPECT_FALSE(state.pages.ColumnsSetUp());
    EXPECT_TRUE(state.modified); // the empty document still asks to be saved
    EXPECT_FALSE(CanDeleteAllPages(state.pages));
}

TEST_F(PageListOperations, MovingUpTwiceCarriesThePageTwoPlaces)
{
    Fill(state, 5);
    state.pages.SelectOnly({ 3 });
    state.pages.SetFocused(3, true);
    // Taken before the moves to show that the format travels with the page. Its number does not:
    // it was 4 in row 3 and has to be 2 in row 1.
    const PageRecord moved = state.pages.page(3).Record();
    ASSERT_TRUE(MovePageUp(state));
    ASSERT_TRUE(MovePageUp(state));
    EXPECT_EQ(Contents(state.pages), (std::vector<std::string> { "c0", "c3", "c1", "c2", "c4" }));
    ExpectNumbered(state.pages);
    PageRecord expected = moved;
    expected[PageColumn::Number] = "2";
    EXPECT_EQ(state.pages.page(1), expected);
    EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { 1 });
    EXPECT_EQ(state.pages.FocusedRow(), 1u);
    EXPECT_TRUE(state.modified);

    // One step down undoes the last step up, so the page goes from row 1 to row 2 and its
    // selection goes with it.
    ASSERT_TRUE(MovePageDown(state));
    EXPECT_EQ(Contents(state.pages), (std::vector<std::string> { "c0", "c1", "c3", "c2", "c4" }));
    EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { 2 });
}

TEST_F(PageListOperations, MoveIsEnabledForOneSelectedPageThatCanMove)
{
    const struct
    {
        std::vector<size_t> selected;
        bool up, down;
    } cases[] = {
        { {}, false, false },
        { { 0 }, false, true },
        { { 2 }, true, true },
        { { 3 }, true, false },
        { { 1, 2 }, false, false },
    };
    Fill(state, 4);
    // Moves that are allowed are not carried out here, so the four rows keep their order from case
    // to case. A move that is not allowed must also return false when it is called directly.
    for (const auto& c : cases) {
        state.pages.SelectOnly(c.selected);
        EXPECT_EQ(CanMovePageUp(state.pages), c.up) << c.selected.size();
        EXPECT_EQ(CanMovePageDown(state.pages), c.down) << c.selected.size();
        const std::vector<std::string> before = Contents(state.pages);
        if (!c.up) {
            EXPECT_FALSE(MovePageUp(state));
        }
        if (!c.down) {
            EXPECT_FALSE(MovePageDown(state));
        }
        if (!c.up && !c.down) {
            EXPECT_EQ(Contents(state.pages), before);
        }
    }
}

// Rows c0..c6 with the given ones selected and the focus on `focus`, dragged into `gap`.
TEST_F(PageListOperations, DraggedPagesGoTogetherIntoTheGapWithTheirFormatsAndSelection)
{
    // The dragged block starts at the gap minus the number of selected rows in front of it. Rows 0
    // and 1 into gap 4 start at 4 - 2 = 2, and rows 1 and 4 into gap 3 start at 3 - 1 = 2. Gap 99
    // counts as 7, the end of the list, which gives 7 - 1 = 6 for one dragged row.
    const struct
    {
        std::vector<size_t> selected;
        size_t focus;
        size_t gap;
        std::vector<std::string> after;
        std::vector<size_t> selectedAfter;
        size_t focusAfter;
    } cases[] = {
        // Scattered pages to the top, keeping their order; the focus stays on its page.
        { { 2, 5, 6 }, 5, 0, { "c2", "c5", "c6", "c0", "c1", "c3", "c4" }, { 0, 1, 2 }, 1 },
        // Down into the middle: the gap is counted before the move.
        { { 0, 1 }, 0, 4, { "c2", "c3", "c0", "c1", "c4", "c5", "c6" }, { 2, 3 }, 2 },
        // Behind the last page.
        { { 1, 3 }, 3, 7, { "c0", "c2", "c4", "c5", "c6", "c1", "c3" }, { 5, 6 }, 6 },
        // Gathered around a gap inside the selection.
        { { 1, 4 }, 1, 3, { "c0", "c2", "c1", "c4", "c3", "c5", "c6" }, { 2, 3 }, 2 },
        // A focused page that is not dragged moves up with the pages between.
        { { 5 }, 3, 1, { "c0", "c5", "c1", "c2", "c3", "c4", "c6" }, { 1 }, 4 },
        // A gap beyond the end is the end.
        { { 0 }, 0, 99, { "c1", "c2", "c3", "c4", "c5", "c6", "c0" }, { 6 }, 6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << ", first selected " << c.selected[0]);
        EditorState fresh;
        Fill(fresh, 7);
        fresh.pages.SelectOnly(c.selected);
        fresh.pages.SetFocused(c.focus, true);
        // The contents are unique, so they identify a page after the move. The rest of its record
        // is then compared with what it was before, except for the number, which follows the new
        // row.
        std::map<std::string, PageRecord> formats;
        for (size_t row = 0; row < fresh.pages.size(); ++row)
            formats[std::string(fresh.pages.text(row, PageColumn::Content))]
                = fresh.pages.page(row).Record();
        Announcements announced;
        fresh.pages.AddObserver(announced);

        ASSERT_TRUE(MoveSelectedPagesTo(fresh, c.gap));
        EXPECT_EQ(Contents(fresh.pages), c.after);
        ExpectNumbered(fresh.pages);
        for (size_t i = 0; i < fresh.pages.size(); ++i) {
            PageRecord expected = formats[std::string(fresh.pages.text(i, PageColumn::Content))];
            expected[PageColumn::Number] = std::to_string(i + 1);
            EXPECT_EQ(fresh.pages.page(i), expected) << "row " << i;
        }
        EXPECT_EQ(fresh.pages.SelectedRows(), c.selectedAfter);
        EXPECT_EQ(fresh.pages.FocusedRow(), c.focusAfter);
        EXPECT_TRUE(fresh.modified);
        ASSERT_FALSE(announced.log.empty());
        // Tests for the prefix "update". Together with the count below it shows that the new
        // numbers are part of the same change and not announced as a separate renumbering.
        EXPECT_EQ(announced.log.front().rfind("update", 0), 0u) << "one rewrite of the rows";
        EXPECT_EQ(std::count_if(announced.log.begin(), announced.log.end(),
                      [](const std::string& e) { return e != "selection"; }),
            1);
        // fresh is declared before announced and so is destroyed after it. The observer has to be
        // taken off while both still exist.
        fresh.pages.RemoveObserver(announced);
    }
}

TEST_F(PageListOperations, ADragThatMovesNothingChangesNothing)
{
    Fill(state, 5);
    EXPECT_FALSE(MoveSelectedPagesTo(state, 2)) << "nothing selected";
    // A block stays where it is when the gap lies at its front, inside it or right behind it: for
    // rows 1 and 2 these are the gaps 1, 2 and 3. Gap 5 is the end of the five rows, where rows 3
    // and 4 already are.
    const struct
    {
        std::vector<size_t> selected;
        size_t gap;
    } cases[]
        = { { { 1, 2 }, 1 }, { { 1, 2 }, 2 }, { { 1, 2 }, 3 }, { { 3, 4 }, 5 }, { { 0 }, 0 } };
    for (const auto& c : cases) {
        state.pages.SelectOnly(c.selected);
        // Reset for each case, so that a flag set by one drag is not blamed on the next.
        state.modified = false;
        const std::vector<std::string> before = Contents(state.pages);
        EXPECT_FALSE(MoveSelectedPagesTo(state, c.gap)) << "gap " << c.gap;
        EXPECT_EQ(Contents(state.pages), before);
        EXPECT_FALSE(state.modified);
    }
}

} // namespace
} // namespace lumtrax
