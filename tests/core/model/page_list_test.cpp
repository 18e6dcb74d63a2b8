// The page list as the document's one write path: what its observers hear must be enough to
// follow every change (a copy kept from the notifications alone stays equal to the list) and
// to take every change back (a journal of the old texts restores the first document).

#include "core/model/page_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace lumtrax {
namespace {

// Only the content differs from DefaultPage(), so two pages made from the same text compare equal
// in all their columns.
PageRecord Page(const std::string& content)
{
    PageRecord page = DefaultPage();
    page[PageColumn::Content] = content;
    return page;
}

// Copies the records out through the list's own page() view, so a saved result stays as it was
// while the list goes on changing.
std::vector<PageRecord> PagesOf(const PageList& list)
{
    std::vector<PageRecord> pages;
    for (size_t row = 0; row < list.size(); ++row)
        pages.push_back(list.page(row).Record());
    return pages;
}

// Keeps a copy of the pages from the notifications alone: the inserted rows and the rewritten
// columns are read after each change, nothing else.
class Mirror : public PageListObserver
{
public:
    // The first copy is taken here, so the mirror must be made when the list already holds its
    // starting pages and be added before the next change.
    explicit Mirror(const PageList& list)
        : list_(list)
        , pages(PagesOf(list))
    { }

    // The copy is one change behind at most: before a new change it must still equal the whole
    // list. A change made without a notification shows up here, at the next one that is told.
    void PagesAboutToChange(const PageListChange&) override
    {
        EXPECT_EQ(pages, PagesOf(list_)) << "the list changed without telling";
    }

    // Called when the list already holds the new state, so the texts of new and rewritten rows can
    // be read from it, while the positions have to be replayed on the copy.
    void PagesChanged(const PageListChange& change) override
    {
        using Kind = PageListChange::Kind;
        switch (change.kind) {
        case Kind::Insert:
            // The spans name rows of the list after the insertion. Going front to back puts each
            // page at its final row: with spans 0, 2-3 and 6 on three old pages, the copy has
            // grown to six pages when row 6 is inserted at its end.
            for (const RowSpan& span : change.rows)
                for (size_t row = span.first; row < span.end(); ++row)
                    pages.insert(
                        pages.begin() + static_cast<std::ptrdiff_t>(row), list_.page(row).Record());
            break;
        case Kind::Remove:
            // Here the spans name rows as they were before the removal. Erasing from the last span
            // backwards keeps the earlier positions valid; after erasing row 0 first, a span
            // starting at 3 would hit the page that used to be at 4.
            for (auto span = change.rows.rbegin(); span != change.rows.rend(); ++span)
                pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(span->first),
                    pages.begin() + static_cast<std::ptrdiff_t>(span->end()));
            break;
        case Kind::Update:
            // Only the columns named in the change are copied. If the list rewrote a column
            // without naming it, the copy would keep the old text there and the next comparison
            // would fail.
            for (const RowSpan& span : change.rows)
                for (size_t row = span.first; row < span.end(); ++row)
                    for (int c = 0; c < kPageColumnCount; ++c)
                        if (change.columns.Contains(static_cast<PageColumn>(c)))
                            pages[row].text[static_cast<size_t>(c)]
                                = list_.page(row)[static_cast<PageColumn>(c)];
            break;
        // A reset names no rows to follow, so the whole list is read again.
        case Kind::Reset:
            pages = PagesOf(list_);
            break;
        }
        // Lets the test show that the random steps really led to notifications, as an observer
        // that hears nothing would have nothing to compare.
        ++changes;
    }

    const PageList& list_;
    std::vector<PageRecord> pages;
    int changes = 0;
};

// Records, for each change, what it would take to undo it: the old texts of the rows an
// update rewrites, the rows a removal takes away, where an insertion put its rows.
class Journal : public PageListObserver
{
public:
    explicit Journal(const PageList& list)
        : list_(list)
    { }

    // The old texts have to be taken now, before the change: in PagesChanged the list no longer
    // has them.
    void PagesAboutToChange(const PageListChange& change) override
    {
        // The page numbers follow from the positions: nothing to keep for them.
        if (!recording || change.columns == PageColumns { PageColumn::Number })
            return;
        // The step keeps its own copy of the change, spans included, because it is used long after
        // this call returns. For an insertion that is all there is to keep.
        Step step { change, {}, {} };
        // A reset may replace everything, so the whole store is copied and not single records.
        if (change.kind == PageListChange::Kind::Reset)
            step.oldRows = list_.store();
        else if (change.kind != PageListChange::Kind::Insert)
            for (const RowSpan& span : change.rows)
                for (size_t row = span.first; row < span.end(); ++row)
                    step.oldPages.push_back(list_.page(row).Record());
        steps.push_back(std::move(step));
    }

    // Undoes every step through the list's own functions, last first.
    void UndoAll(PageList& list)
    {
        // The calls below notify this journal too. Recording them would append to `steps` during
        // the walk over it, which can invalidate the iterators, and would add the undoing to the
        // history. It stays off afterwards.
        recording = false;
        // Each step's rows are valid only for the list as it was around that step, so later steps
        // must be undone before earlier ones.
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            const PageListChange& change = step->change;
            // Spans are spread out into single rows, ascending: { 2, 2 } becomes 2 and 3. This is
            // the order in which the old pages were recorded, so rows[i] belongs to oldPages[i].
            std::vector<size_t> rows;
            for (const RowSpan& span : change.rows)
                for (size_t row = span.first; row < span.end(); ++row)
                    rows.push_back(row);
            switch (change.kind) {
            case PageListChange::Kind::Update:
                list.SetPages(rows, step->oldPages);
                break;
            case PageListChange::Kind::Insert:
                // An insertion's spans are positions after it took place, so the same rows now
                // name exactly the pages to take away.
                list.RemoveRows(rows);
                break;
            case PageListChange::Kind::Remove: {
                // `page` walks through the saved records span by span. The spans are positions
                // before the removal, so they are filled front to back: with spans { 1, 1 } and {
                // 4, 2 }, the first record returns to row 1, and only then does row 4 mean what it
                // meant before, for the other two.
                auto page = step->oldPages.begin();
                for (const RowSpan& span : change.rows) {
                    list.InsertRows(span.first, std::vector<PageRecord>(page, page + span.count));
                    page += static_cast<std::ptrdiff_t>(span.count);
                }
                break;
            }
            case PageListChange::Kind::Reset:
                list.ReplaceAll(step->oldRows);
                break;
            }
        }
        steps.clear();
    }

    // What is filled depends on the kind of change: oldPages for an update or a removal, oldRows
    // for a reset, and neither for an insertion.
    struct Step
    {
        PageListChange change;
        std::vector<PageRecord> oldPages;
        PageStore oldRows;
    };
    const PageList& list_;
    std::vector<Step> steps;
    bool recording = true;
};

// "c3", "f3" ... for the content, the font ... of the fourth row of a rewrite or insertion.
struct IndexedTexts : CellTexts
{
    std::string_view Text(size_t index, PageColumn column) const override
    {
        // The letter is picked by the column's numeric value, so this string must follow the order
        // of PageColumn. `index` counts the rows handed over in the call and is not the row in the
        // list.
        made = std::string(1, "ncfldbsxr"[static_cast<size_t>(column)]) + std::to_string(index);
        return made;
    }
    // Holds the text that the returned view points into, so a view is good only until the next
    // call of Text(). It is mutable because Text() is const.
    mutable std::string made;
};

// A random subset of the rows, ascending.
std::vector<size_t> SomeRows(std::mt19937& random, size_t size)
{
    // Each row is taken with a chance of about one in three. The result may be empty, so the
    // callers also try the list's functions with no rows at all.
    std::vector<size_t> rows;
    for (size_t row = 0; row < size; ++row)
        if (random() % 3 == 0)
            rows.push_back(row);
    return rows;
}

// Where `count` new rows land among `size` rows when they are put back scattered, as an undone
// removal puts them back: their rows in the list that holds them all, ascending.
std::vector<size_t> ScatteredNewRows(std::mt19937& random, size_t size, size_t count)
{
    // Shuffling all size + count final positions and keeping the first `count` gives distinct rows
    // without a retry. For 3 old rows and 2 new ones the positions are drawn from 0 to 4, and 1
    // and 4 would be a possible result.
    std::vector<size_t> rows(size + count);
    std::iota(rows.begin(), rows.end(), size_t { 0 });
    std::shuffle(rows.begin(), rows.end(), random);
    rows.resize(count);
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(PageList, ObserversCanFollowAndUndoEveryKindOfChange)
{
    // The seeds are fixed so that a failing run can be repeated, and the trace adds the seed to
    // the failure message.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto content = [&random] { return "p" + std::to_string(random() % 1000); };
        PageList list;
        // These pages go in before the journal listens. Undoing everything must therefore end at
        // these three pages and not at an empty list.
        list.InsertRows(0, { Page("a"), Page("b"), Page("c") });
        const std::vector<PageRecord> original = PagesOf(list);
        Mirror mirror(list);
        Journal journal(list);
        const IndexedTexts texts;
        list.AddObserver(mirror);
        list.AddObserver(journal);

        for (int step = 0; step < 300; ++step) {
            const size_t size = list.size();
            // Must not be called on an empty list, where it would take a remainder by zero. The
            // cases below that use it check the size first.
            const auto anyRow = [&] { return static_cast<size_t>(random() % size); };
            switch (random() % 13) {
            case 0:
                // Columns 1 to 8 are drawn, leaving out column 0, the page number, which the list
                // keeps itself. The order in which the arguments draw from `random` is up to the
                // compiler, so one seed may give different steps elsewhere.
                if (size > 0)
                    list.SetText(anyRow(), static_cast<PageColumn>(1 + random() % 8), content());
                break;
            case 1:
                list.SetColumn(SomeRows(random, size), PageColumn::Border, content());
                break;
            case 2: {
                const std::vector<size_t> rows = SomeRows(random, size);
                std::vector<PageRecord> pages;
                // SetPages pairs rows and pages by index, so there must be one page for each row
                // drawn.
                for (size_t i = 0; i < rows.size(); ++i)
                    pages.push_back(Page(content()));
                list.SetPages(rows, std::move(pages));
                break;
            }
            case 3:
                if (size > 1)
                    list.SwapPages(anyRow(), anyRow());
                break;
            case 4:
            case 5: {
                std::vector<PageRecord> pages(1 + random() % 4, Page(content()));
                // The position may equal the size, which appends. The remainder is taken by size +
                // 1, so this works on an empty list too.
                list.InsertRows(random() % (size + 1), std::move(pages));
                break;
            }
            case 6:
                list.RemoveRows(SomeRows(random, size));
                break;
            case 7: {
                // Selecting and removing share a batch here, so the observers must be able to
                // follow page changes made while selection notices are held back.
                PageList::Batch batch(list);
                list.SelectOnly(SomeRows(random, size));
                list.RemoveSelectedRows();
                break;
            }
            case 8:
                if (size > 0)
                    list.RemoveRow(anyRow());
                break;
            case 9:
                // Emptying the list in only one of ten such turns lets it grow long enough between
                // for the other steps to have rows to work on.
                if (random() % 10 == 0)
                    list.RemoveAll();
                break;
            case 10:
                if (random() % 10 == 0) {
                    PageStore rows;
                    // `n` is drawn once, from 0 to 4, so the list is at times replaced by an empty
                    // one.
                    for (size_t i = 0, n = random() % 5; i < n; ++i)
                        rows.Append(Page(content()));
                    list.ReplaceAll(std::move(rows));
                }
                break;
            case 11: {
                const std::vector<RowSpan> spans = SpansOf(SomeRows(random, size));
                list.RewriteCells(spans, { PageColumn::Font, PageColumn::Repeat }, texts);
                break;
            }
            case 12: {
                // Scattered new rows, as an undone removal puts them back.
                const size_t count = 1 + random() % 6;
                list.InsertRows(SpansOf(ScatteredNewRows(random, size, count)), texts);
                break;
            }
            }
            // Checked after every step, so a failure points at the change that caused it. The
            // numbers are compared with the positions as well, since a mirror that copied wrong
            // numbers would still equal the list.
            ASSERT_EQ(mirror.pages, PagesOf(list)) << "after step " << step;
            for (size_t i = 0; i < list.size(); ++i)
                ASSERT_EQ(list.text(i, PageColumn::Number), std::to_string(i + 1));
        }
        // Guards against a run in which the checks above pass because hardly anything was told.
        EXPECT_GT(mirror.changes, 100);

        // The mirror goes on listening during the undoing, so these changes have to be fully
        // announced as well.
        journal.UndoAll(list);
        EXPECT_EQ(PagesOf(list), original);
        EXPECT_EQ(mirror.pages, original);
        // Both observers are declared after the list and so are destroyed before it; they are
        // taken off while they still exist.
        list.RemoveObserver(mirror);
        list.RemoveObserver(journal);
    }
}

// Counts what an observer hears.
struct Counter : PageListObserver
{
    int about = 0, changed = 0, columns = 0, selection = 0;
    void PagesAboutToChange(const PageListChange&) override { ++about; }
    void PagesChanged(const PageListChange&) override { ++changed; }
    void ColumnsSetUpChanged() override { ++columns; }
    void SelectionChanged() override { ++selection; }
};

TEST(PageList, EveryObserverHearsEveryChangeAndCopiesCarryNone)
{
    PageList list;
    Counter first, second, gone;
    list.AddObserver(first);
    list.AddObserver(second);
    list.AddObserver(gone);
    list.AddObserver(first); // once is enough
    list.RemoveObserver(gone);

    list.InsertRows(0, { Page("a"), Page("b") });
    list.SetColumn({ 0, 1 }, PageColumn::Spacing, "x");
    // Two changes are expected, one for each call. The insertion fills an empty list, so no rows
    // behind it need new numbers, and no separate renumbering is told.
    for (const Counter* c : { &first, &second }) {
        EXPECT_EQ(c->about, 2);
        EXPECT_EQ(c->changed, 2);
        EXPECT_EQ(c->columns, 1) << "the first rows set the columns up";
    }
    EXPECT_EQ(gone.about + gone.changed + gone.columns + gone.selection, 0);
    EXPECT_TRUE(list.ColumnsSetUp());

    // Copying takes the pages but not the observers, so emptying the copy must reach neither the
    // counters nor the original's rows.
    PageList copy = list;
    copy.RemoveAll();
    EXPECT_EQ(first.changed, 2) << "the copy has no observers";
    EXPECT_EQ(list.size(), 2u);

    // Assigning over the list is a change like any other.
    list = copy;
    // The list keeps its own observers although the one assigned from has none, and they hear a
    // single change, from 2 to 3. The column set-up goes back with the rows, which is the second
    // columns notice.
    EXPECT_EQ(first.changed, 3);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.ColumnsSetUp());
    EXPECT_EQ(first.columns, 2);
}

TEST(PageList, ABatchTellsTheSelectionOnceAndTheVersionCountsEveryChange)
{
    PageList list;
    list.InsertRows(0, { Page("a"), Page("b"), Page("c") });
    Counter seen;
    list.AddObserver(seen);
    // The first insertion has already happened, so the version is compared with this value and not
    // with zero.
    const uint64_t version = list.selectionVersion();
    {
        PageList::Batch outer(list);
        list.SetSelected(0, true);
        {
            PageList::Batch inner(list);
            list.SetFocused(0, true);
            list.InsertRow(1, Page("new"));
        }
        EXPECT_EQ(seen.selection, 0) << "held until the outer batch ends";
        list.SetSelected(2, true);
    }
    EXPECT_EQ(seen.selection, 1);
    // A batch holds back the selection notice only. Inserting at row 1 moves b and c, so their new
    // numbers are told as a second change.
    EXPECT_EQ(seen.changed, 2) << "the insertion and its renumbering are told at once";
    // Four calls changed the state: selecting row 0, focusing it, inserting a row and selecting
    // row 2. The version counts them all, though only one notice was sent.
    EXPECT_EQ(list.selectionVersion(), version + 4);

    // Setting what is already set changes nothing.
    list.SetSelected(2, true);
    list.SetFocused(0, true);
    EXPECT_EQ(list.selectionVersion(), version + 4);
    EXPECT_EQ(seen.selection, 1);
    list.RemoveObserver(seen);
}

// The selected and focused rows through random selection changes, insertions and removals,
// beside a plain list of flags: the list keeps the focus as a row and where the selected rows
// begin, and both must follow every change.
TEST(PageList, SelectedAndFocusedRowsFollowEveryChange)
{
    std::mt19937 random(5);
    PageList list;
    // The model to compare with: one flag for each row and at most one focused row, both updated
    // by the simplest possible steps.
    std::vector<bool> selected;
    std::optional<size_t> focused;
    const IndexedTexts texts;
    for (int step = 0; step < 3000; ++step) {
        const size_t size = list.size();
        const auto anyRow = [&] { return static_cast<size_t>(random() % size); };
        // An empty list can only be inserted into; the other cases need a row to draw.
        switch (size == 0 ? 0 : random() % 9) {
        case 0: {
            const size_t at = random() % (size + 1);
            const size_t count = 1 + random() % 3;
            list.InsertRows(at, std::vector<PageRecord>(count, Page("x")));
            selected.insert(selected.begin() + static_cast<std::ptrdiff_t>(at), count, false);
            // A focus at the insertion point moves as well, because the new rows go in before it:
            // focus 2 with three rows inserted at 2 becomes 5.
            if (focused && *focused >= at)
                *focused += count;
            break;
        }
        case 1: {
            const size_t count = 1 + random() % 3;
            const std::vector<size_t> rows = ScatteredNewRows(random, size, count);
            list.InsertRows(SpansOf(rows), texts);
            // The rows are final positions in ascending order, so they can be applied one by one,
            // each compared with the focus as moved so far. With focus 1 and new rows 0 and 2, the
            // focus goes to 2 and then to 3.
            for (size_t row : rows) {
                selected.insert(selected.begin() + static_cast<std::ptrdiff_t>(row), false);
                if (focused && *focused >= row)
                    ++*focused;
            }
            break;
        }
        case 2: {
            const std::vector<size_t> rows = SomeRows(random, size);
            list.RemoveRows(rows);
            // Back to front, so that rows[i] still names the right flag. A removed focused row
            // leaves no focus; one further down moves up once for each row removed above it: focus
            // 4 without rows 1 and 3 ends at 2.
            for (size_t i = rows.size(); i-- > 0;) {
                selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(rows[i]));
                if (focused && *focused == rows[i])
                    focused.reset();
                else if (focused && *focused > rows[i])
                    --*focused;
            }
            break;
        }
        case 3:
        case 4: {
            const size_t row = anyRow();
            const bool on = random() % 3 != 0;
            list.SetSelected(row, on);
            selected[row] = on;
            break;
        }
        case 5: {
            const size_t row = anyRow();
            const bool on = random() % 4 != 0;
            list.SetFocused(row, on);
            // Focusing a row takes the focus from any other. Taking it off a row that does not
            // have it must change nothing.
            if (on)
                focused = row;
            else if (focused == row)
                focused.reset();
            break;
        }
        case 6: {
            const std::vector<size_t> rows = SomeRows(random, size);
            list.SelectOnly(rows);
            // The former selection is replaced, while the focus is left where it is.
            selected.assign(size, false);
            for (size_t row : rows)
                selected[row] = true;
            break;
        }
        case 7: {
            const size_t first = anyRow();
            const size_t count = random() % 5;
            const bool on = random() % 2 == 0;
            list.SetSelectedRange(first, count, on);
            // The range may run past the end and is then cut off: with 4 rows, first 3 and count 4
            // select row 3 alone. The list is given the uncut count and must do the same; a count
            // of 0 changes nothing.
            for (size_t row = first; row < std::min(size, first + count); ++row)
                selected[row] = on;
            break;
        }
        case 8:
            if (random() % 10 == 0) {
                // Clearing the selection drops the focus too, unlike SelectOnly.
                list.ClearSelection();
                selected.assign(size, false);
                focused.reset();
            } else {
                const size_t a = anyRow();
                const size_t b = anyRow();
                list.SwapPages(a, b); // the states stay with the rows' places
            }
            break;
        }
        std::vector<size_t> expected;
        for (size_t row = 0; row < selected.size(); ++row)
            if (selected[row])
                expected.push_back(row);
        ASSERT_EQ(list.SelectedRows(), expected) << "step " << step;
        ASSERT_EQ(list.SelectedCount(), expected.size()) << "step " << step;
        ASSERT_EQ(list.FirstSelected(),
            expected.empty() ? std::nullopt : std::optional<size_t>(expected.front()))
            << "step " << step;
        ASSERT_EQ(list.FocusedRow(), focused) << "step " << step;
        // Asking for each row also shows that no second row claims the focus.
        for (size_t row = 0; row < list.size(); ++row)
            ASSERT_EQ(list.IsFocused(row), focused == row);
    }
}

TEST(PageList, ScatteredRowsGoInAtOnceAndARewriteIsOneUpdate)
{
    PageList list;
    list.InsertRows(0, { Page("a"), Page("b"), Page("c") });
    list.SelectOnly({ 1 });
    Counter seen;
    list.AddObserver(seen);
    // New rows at 0, 2-3 and 6: the old rows a, b, c end up at 1, 4 and 5.
    const IndexedTexts texts;
    // The texts are numbered through all spans in order, 0 to 3, whatever rows they land on: row 6
    // gets the texts of index 3.
    list.InsertRows({ { 0, 1 }, { 2, 2 }, { 6, 1 } }, texts);
    std::vector<std::string> contents;
    for (size_t i = 0; i < list.size(); ++i) {
        contents.emplace_back(list.text(i, PageColumn::Content));
        EXPECT_EQ(list.text(i, PageColumn::Number), std::to_string(i + 1));
    }
    EXPECT_EQ(contents, (std::vector<std::string> { "c0", "a", "c1", "c2", "b", "c", "c3" }));
    EXPECT_EQ(list.text(2, PageColumn::Font), "f1");
    EXPECT_EQ(list.SelectedRows(), std::vector<size_t> { 4 }) << "the selection moves with b";
    EXPECT_EQ(seen.about, 2) << "one insertion and the renumbering behind it";
    // The same page is still selected, but its row went from 1 to 4, and that alone has to be
    // told.
    EXPECT_EQ(seen.selection, 1);

    // Rows 1, 2 and 5 take the texts of index 0, 1 and 2. Both spans are told as one change, and
    // the number column is left alone even when it is asked for.
    list.RewriteCells({ { 1, 2 }, { 5, 1 } }, { PageColumn::Number, PageColumn::Font }, texts);
    EXPECT_EQ(seen.about, 3);
    EXPECT_EQ(list.text(1, PageColumn::Font), "f0");
    EXPECT_EQ(list.text(2, PageColumn::Font), "f1");
    EXPECT_EQ(list.text(5, PageColumn::Font), "f2");
    EXPECT_EQ(list.text(1, PageColumn::Number), "2") << "the numbers stay the list's";
    list.RemoveObserver(seen);
}

TEST(PageList, RemovedRangeNamesThePositionsOfOneByOneDeletion)
{
    PageList list;
    for (int i = 0; i < 10; ++i)
        list.InsertRow(static_cast<size_t>(i), Page(std::to_string(i)));
    list.SelectOnly({ 2, 5, 6 });
    // Told as if the rows were deleted one at a time: 2 first, then old row 5 at position 4, then
    // old row 6, also at 4. The result therefore spans 2 to 4 and not 2 to 6.
    const auto removed = list.RemoveSelectedRows();
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->first, 2u);
    EXPECT_EQ(removed->last, 4u); // row 6 was at 4 once rows 2 and 5 had gone
    EXPECT_EQ(list.SelectedCount(), 0u);
    EXPECT_EQ(list.size(), 7u);
    // With nothing selected there is no range to name, so the result is empty.
    EXPECT_FALSE(list.RemoveSelectedRows());
}

} // namespace
} // namespace lumtrax
