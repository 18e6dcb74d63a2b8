/*
 * Keeps the rows of a page table together with selection, focus and column state, and tells
 * observers about changes. An edit describes itself as a PageListChange, calls AboutToChange,
 * alters store_ and then calls Changed, so observers can compare the table before and after.
 * Insertions and removals are told in two steps: first the rows move while LaggingNumber still
 * gives old rows their old numbers, then NumbersBehind announces the new ones. The selection lives
 * as marks in the store, with selectedCount_ and firstSelectedFrom_ kept in step beside it.
 * Selection notices can be gathered by a Batch, while row and column notices go out at once.
 */
#include "core/model/page_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <string_view>

namespace lumtrax {

PageColumn PageColumns::First() const
{
    // A column's value is its bit position, so bits 0110 give 1 here and 2 in Last. The set must
    // not be empty: without a set bit neither result is a column.
    return static_cast<PageColumn>(std::countr_zero(static_cast<unsigned>(bits_)));
}

PageColumn PageColumns::Last() const
{
    return static_cast<PageColumn>(std::bit_width(static_cast<unsigned>(bits_)) - 1);
}

// Joins neighbouring rows: 2, 3, 4, 7 become {2, 3} and {7, 1}, written as first row and count. A
// row is compared only with the end of the latest span, so unsorted input is not joined, and a
// repeated row opens a second span over the same place.
std::vector<RowSpan> SpansOf(const std::vector<size_t>& ascendingRows)
{
    std::vector<RowSpan> spans;
    for (size_t row : ascendingRows) {
        if (!spans.empty() && spans.back().end() == row)
            ++spans.back().count;
        else
            spans.push_back({ row, 1 });
    }
    return spans;
}

size_t PageListChange::RowCount() const
{
    size_t count = 0;
    for (const RowSpan& span : rows)
        count += span.count;
    return count;
}

namespace {

PageListChange Change(
    PageListChange::Kind kind, std::vector<RowSpan> rows, PageColumns columns = {})
{
    return PageListChange { kind, std::move(rows), columns };
}

PageListChange ResetChange()
{
    return Change(PageListChange::Kind::Reset, {});
}

// Copies of the texts of one row, taken from CellTexts one by one: a text it gives need hold
// only until the next is asked for.
class RowTexts
{
public:
    // The views returned point into copies_, so the next Take overwrites what they show. Columns
    // not asked for are skipped and keep whatever view they had, so a caller must read only the
    // columns it requested.
    PageTextViews& Take(const CellTexts& texts, size_t index, PageColumns columns)
    {
        for (PageColumn column : kPageTextColumns) {
            if (!columns.Contains(column))
                continue;
            // The number column has index 0 and no stored text, so the text columns sit one place
            // lower in the arrays.
            const size_t i = ColumnIndex(column) - 1;
            copies_[i].assign(texts.Text(index, column));
            views_[i] = copies_[i];
        }
        return views_;
    }

private:
    std::array<std::string, kPageColumnCount - 1> copies_;
    PageTextViews views_ {};
};

} // namespace

// ---- copies ----

PageList::PageList(const PageList& other)
    : store_(other.store_)
    , focusedRow_(other.focusedRow_)
    , firstSelectedFrom_(other.firstSelectedFrom_)
    , selectedCount_(other.selectedCount_)
    , columnsSetUp_(other.columnsSetUp_)
{ }

// Observers do not move along: they stay with `other`, are told that it was reset, and go on
// watching the emptied list. The new list starts without observers. Because of noexcept, an
// exception leaving an observer here ends the program.
PageList::PageList(PageList&& other) noexcept
{
    const PageListChange reset = ResetChange();
    other.AboutToChange(reset);
    store_ = std::move(other.store_);
    focusedRow_ = other.focusedRow_;
    firstSelectedFrom_ = other.firstSelectedFrom_;
    selectedCount_ = other.selectedCount_;
    columnsSetUp_ = other.columnsSetUp_;
    other.store_.Clear();
    other.focusedRow_.reset();
    other.firstSelectedFrom_ = 0;
    other.selectedCount_ = 0;
    other.columnsSetUp_ = false;
    ++other.selectionVersion_;
    other.Changed(reset);
    // columnsSetUp_ now holds what `other` had, so its observers hear of the columns only if there
    // were some to lose.
    if (columnsSetUp_)
        other.ColumnsTouched();
    other.SelectionTouched();
}

PageList& PageList::operator=(const PageList& other)
{
    if (this != &other) {
        TakeRows(other.store_, other.columnsSetUp_);
        focusedRow_ = other.focusedRow_;
    }
    return *this;
}

PageList& PageList::operator=(PageList&& other) noexcept
{
    if (this != &other) {
        // Moving into a temporary first tells the observers of `other` that it became empty;
        // TakeRows then tells this list's own observers. The temporary has none.
        PageList taken(std::move(other));
        TakeRows(std::move(taken.store_), taken.columnsSetUp_);
        focusedRow_ = taken.focusedRow_;
    }
    return *this;
}

// The incoming store brings its selection marks with it, so the count is taken afresh, and 0 is a
// valid lower bound for the first selected row whatever the marks are. Observers hear of the reset
// first, then of the columns, then of the selection, when all fields but the focus already have
// their final values.
void PageList::TakeRows(PageStore pages, bool columnsSetUp)
{
    const PageListChange reset = ResetChange();
    AboutToChange(reset);
    store_ = std::move(pages);
    focusedRow_.reset();
    firstSelectedFrom_ = 0;
    RecountSelection();
    const bool columnsChanged = columnsSetUp != columnsSetUp_;
    columnsSetUp_ = columnsSetUp;
    ++selectionVersion_;
    Changed(reset);
    if (columnsChanged)
        ColumnsTouched();
    SelectionTouched();
}

// ---- notifications ----

void PageList::AddObserver(PageListObserver& observer)
{
    // An observer added twice is kept once and so is told once. Only its address is held, so it
    // must take itself off before it is destroyed.
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end())
        observers_.push_back(&observer);
}

void PageList::RemoveObserver(PageListObserver& observer)
{
    std::erase(observers_, &observer);
}

// Indexed loops: an observer may take itself off the list while it is told.
void PageList::AboutToChange(const PageListChange& change)
{
    for (size_t i = 0; i < observers_.size(); ++i)
        observers_[i]->PagesAboutToChange(change);
}

void PageList::Changed(const PageListChange& change)
{
    for (size_t i = 0; i < observers_.size(); ++i)
        observers_[i]->PagesChanged(change);
}

void PageList::ColumnsTouched()
{
    for (size_t i = 0; i < observers_.size(); ++i)
        observers_[i]->ColumnsSetUpChanged();
}

void PageList::SelectionTouched()
{
    // Inside a batch the notice is only remembered, however many changes follow.
    if (batchDepth_ > 0) {
        selectionPending_ = true;
        return;
    }
    // Cleared before the calls, so that a change an observer makes in a batch of its own is
    // remembered anew and not wiped out afterwards.
    selectionPending_ = false;
    for (size_t i = 0; i < observers_.size(); ++i)
        observers_[i]->SelectionChanged();
}

PageList::Batch::Batch(PageList& pages)
    : pages_(pages)
{
    ++pages_.batchDepth_;
}

PageList::Batch::~Batch()
{
    // Only the outermost batch sends the notice: with two nested, the inner one brings the depth
    // from 2 to 1 and stays silent. The depth must be 0 before the call, or SelectionTouched would
    // merely postpone it again.
    if (--pages_.batchDepth_ == 0 && pages_.selectionPending_)
        pages_.SelectionTouched();
}

// ---- texts ----

void PageList::SetText(size_t row, PageColumn column, std::string_view text)
{
    assert(column != PageColumn::Number);
    // Row numbers are worked out from the position and never stored, so there is nothing to write;
    // this return also covers builds without assertions.
    if (column == PageColumn::Number)
        return;
    const PageListChange change = Change(PageListChange::Kind::Update, { { row, 1 } }, { column });
    AboutToChange(change);
    store_.SetText(row, column, text);
    // Runs before Changed, so observers that read texts when told find the store in its final
    // state.
    store_.CompactIfWasteful();
    Changed(change);
}

void PageList::SetColumn(const std::vector<size_t>& rows, PageColumn column, std::string_view text)
{
    assert(column != PageColumn::Number);
    if (rows.empty() || column == PageColumn::Number)
        return;
    // Copied first: the text may be one of the list's own, which a rewrite moves.
    const std::string owned(text);
    const PageListChange change = Change(PageListChange::Kind::Update, SpansOf(rows), { column });
    AboutToChange(change);
    for (size_t row : rows)
        store_.SetText(row, column, owned);
    store_.CompactIfWasteful();
    Changed(change);
}

void PageList::SetPages(const std::vector<size_t>& rows, std::vector<PageRecord> pages)
{
    assert(rows.size() == pages.size());
    // rows[i] receives pages[i]. With assertions off, lists of unequal length are written only as
    // far as the shorter one reaches.
    const size_t count = std::min(rows.size(), pages.size());
    if (count == 0)
        return;
    const PageListChange change
        = Change(PageListChange::Kind::Update, SpansOf(rows), PageColumns::PageTexts());
    AboutToChange(change);
    for (size_t i = 0; i < count; ++i)
        store_.SetTexts(rows[i], PageStore::TextsOf(pages[i]));
    store_.CompactIfWasteful();
    Changed(change);
}

void PageList::SetPage(size_t row, const PageView& page)
{
    std::vector<PageRecord> pages;
    // The record owns its strings, so `page` may be a view of a row in this same list.
    pages.push_back(page.Record());
    SetPages({ row }, std::move(pages));
}

void PageList::SwapPages(size_t a, size_t b)
{
    if (a == b)
        return;
    // SpansOf needs ascending rows: swapping 7 and 3 reports {3, 1} and {7, 1}, swapping 4 and 3
    // the single span {3, 2}. Focus stays at its position and no selection notice is sent, as the
    // texts change places and the rows do not.
    const PageListChange change = Change(PageListChange::Kind::Update,
        SpansOf({ std::min(a, b), std::max(a, b) }), PageColumns::PageTexts());
    AboutToChange(change);
    store_.SwapTexts(a, b);
    Changed(change);
}

void PageList::RewriteCells(
    const std::vector<RowSpan>& spans, PageColumns columns, const CellTexts& texts)
{
    const PageColumns written = columns.Without(PageColumn::Number);
    if (spans.empty() || written.empty())
        return;
    const PageListChange change = Change(PageListChange::Kind::Update, spans, written);
    AboutToChange(change);
    RowTexts copies;
    // Counts the rows given, not the rows of the list: with spans {2, 2} and {7, 1}, indexes 0, 1,
    // 2 supply rows 2, 3 and 7.
    size_t index = 0;
    for (const RowSpan& span : spans) {
        for (size_t row = span.first; row < span.end(); ++row, ++index) {
            const PageTextViews& given = copies.Take(texts, index, written);
            // SetTexts takes a whole row, so it starts from the row's present texts and only the
            // written columns are replaced.
            PageTextViews views = store_.Texts(row);
            for (PageColumn column : kPageTextColumns)
                if (written.Contains(column))
                    views[ColumnIndex(column) - 1] = given[ColumnIndex(column) - 1];
            store_.SetTexts(row, views);
        }
    }
    store_.CompactIfWasteful();
    Changed(change);
}

// ---- rows ----

void PageList::NumbersBehind(size_t first)
{
    // With no row behind the change no number differs, so the lag ends without a notice.
    if (first >= store_.size()) {
        lag_ = {};
        return;
    }
    // Told apart from the insertion or removal, so that a view sees the rows beside it keep
    // their texts through it.
    const PageListChange change = Change(
        PageListChange::Kind::Update, { { first, store_.size() - first } }, { PageColumn::Number });
    AboutToChange(change);
    // Ended between the two notices: observers still read the old numbers in the first and the new
    // ones in the second.
    lag_ = {};
    Changed(change);
}

// Records, for each span, how many changed rows lie in the spans before it: {2, 2} and {7, 1} give
// 0 and 2. It must run before Changed, since observers may ask for numbers while they are told.
void PageList::LagNumbers(const PageListChange& change)
{
    lag_.inserted = change.kind == PageListChange::Kind::Insert;
    lag_.spans = change.rows;
    lag_.before.resize(change.rows.size());
    size_t count = 0;
    for (size_t i = 0; i < change.rows.size(); ++i) {
        lag_.before[i] = count;
        count += change.rows[i].count;
    }
}

// Gives the number a row shows between the two notices. When no change is pending there are no
// spans, and the result is simply row + 1.
size_t PageList::LaggingNumber(size_t row) const
{
    const std::vector<RowSpan>& spans = lag_.spans;
    if (lag_.inserted) {
        // The spans stand where the new rows are; a new row has its new number, an old row the
        // one it had before the new rows in front of it came.
        const auto after = std::upper_bound(spans.begin(), spans.end(), row,
            [](size_t r, const RowSpan& span) { return r < span.first; });
        if (after == spans.begin())
            return row + 1;
        const size_t k = static_cast<size_t>(after - spans.begin()) - 1;
        if (row < spans[k].end())
            return row + 1;
        // Takes off the new rows in front. With new rows at 2, 3 and 7, row 5 gives 6 - (0 + 2) =
        // 4, the number it had as old row 3.
        return row + 1 - (lag_.before[k] + spans[k].count);
    }
    // The spans stand where the removed rows were: the gap of span k is behind the
    // spans[k].first - before[k] rows kept in front of it.
    size_t low = 0;
    // Finds how many gaps lie at or before the row. After rows 2, 3 and 7 went, the gaps are at 2
    // - 0 = 2 and 7 - 2 = 5. Row 5 is behind both, so it gives 6 + 2 + 1 = 9, its number as old
    // row 8. The search relies on ascending spans.
    size_t high = spans.size();
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (spans[mid].first - lag_.before[mid] <= row)
            low = mid + 1;
        else
            high = mid;
    }
    if (low == 0)
        return row + 1;
    return row + 1 + lag_.before[low - 1] + spans[low - 1].count;
}

void PageList::RecountSelection()
{
    selectedCount_ = store_.CountMarked(PageStore::kSelectedMark);
}

void PageList::InsertRows(size_t position, const std::vector<PageRecord>& pages)
{
    if (pages.empty())
        return;
    PageStore added;
    // Sums the sizes first so that the store can reserve its room once before the rows are
    // appended.
    size_t bytes = 0;
    for (const PageRecord& page : pages)
        for (const std::string& text : page.text)
            bytes += text.size() + 1;
    added.Reserve(pages.size(), bytes);
    for (const PageRecord& page : pages)
        added.Append(page);
    InsertRows(position, std::move(added));
}

void PageList::InsertRows(size_t position, PageStore pages)
{
    if (pages.empty())
        return;
    // Comes before the row notice, so observers have columns when the rows arrive.
    SetUpColumns();
    // A position past the end means appending.
    position = std::min(position, store_.size());
    const size_t count = pages.size();
    const PageListChange change = Change(PageListChange::Kind::Insert, { { position, count } });
    AboutToChange(change);
    // Rows from another list may come marked as selected; selectedCount_ is not raised here, so a
    // mark left on would make it wrong.
    pages.ClearMark(PageStore::kSelectedMark);
    store_.InsertFrom(position, std::move(pages));
    SelectedFromAtMost(position);
    // The focus follows its row: with focus 4, three rows inserted at 2 move it to 7.
    if (focusedRow_ && *focusedRow_ >= position)
        *focusedRow_ += count;
    ++selectionVersion_;
    LagNumbers(change);
    Changed(change);
    NumbersBehind(position + count);
    SelectionTouched();
}

void PageList::InsertRow(size_t position, const PageView& page)
{
    PageStore added;
    added.Append(page);
    InsertRows(position, std::move(added));
}

// The spans name places in the finished list, not in the old one, and must ascend. In a list of 5,
// spans {1, 2} and {5, 1} put new rows at 1, 2 and 5, and old row 3 ends up at 6.
void PageList::InsertRows(const std::vector<RowSpan>& spans, const CellTexts& texts)
{
    size_t count = 0;
    for (const RowSpan& span : spans)
        count += span.count;
    if (count == 0)
        return;
    assert(spans.back().end() <= store_.size() + count);
    SetUpColumns();
    const PageListChange change = Change(PageListChange::Kind::Insert, spans);
    AboutToChange(change);
    PageStore added;
    std::vector<size_t> positions;
    positions.reserve(count);
    RowTexts copies;
    size_t index = 0;
    for (const RowSpan& span : spans) {
        for (size_t row = span.first; row < span.end(); ++row, ++index) {
            added.Append(copies.Take(texts, index, PageColumns::PageTexts()));
            positions.push_back(row);
        }
        // The focus moves with its row past the new rows in front of it.
        if (focusedRow_ && *focusedRow_ >= span.first)
            *focusedRow_ += span.count;
    }
    store_.InsertFrom(positions, std::move(added));
    SelectedFromAtMost(spans.front().first);
    ++selectionVersion_;
    LagNumbers(change);
    Changed(change);
    NumbersBehind(spans.front().end());
    SelectionTouched();
}

// Rows must ascend and each appear once: the spans, the focus shift and the lagging numbers all
// count entries as removed rows.
void PageList::RemoveRows(const std::vector<size_t>& rows)
{
    assert(std::is_sorted(rows.begin(), rows.end()));
    assert(rows.empty() || rows.back() < store_.size());
    if (rows.empty())
        return;
    const PageListChange change = Change(PageListChange::Kind::Remove, SpansOf(rows));
    AboutToChange(change);
    if (focusedRow_) {
        // The place found equals the number of removed rows in front of the focus: focus 9 with
        // rows 2, 3 and 7 removed becomes 6. If the focused row itself goes, no other row takes
        // the focus.
        const auto at = std::lower_bound(rows.begin(), rows.end(), *focusedRow_);
        if (at != rows.end() && *at == *focusedRow_)
            focusedRow_.reset();
        else
            *focusedRow_ -= static_cast<size_t>(at - rows.begin());
    }
    store_.Erase(rows);
    store_.CompactIfWasteful();
    // Selected rows behind the gap move up, possibly past the old bound: with the first one at 10,
    // removing 2 and 3 puts it at 8. None can move in front of the first removed row.
    SelectedFromAtMost(rows.front());
    RecountSelection();
    ++selectionVersion_;
    LagNumbers(change);
    Changed(change);
    NumbersBehind(rows.front());
    SelectionTouched();
}

void PageList::RemoveRow(size_t row)
{
    RemoveRows({ row });
}

std::optional<PageList::RemovedRange> PageList::RemoveSelectedRows()
{
    if (selectedCount_ == 0)
        return std::nullopt;
    const std::vector<size_t> selected = SelectedRows();
    // Deleting the first selected row again and again puts the k-th deleted row (0-based) at
    // position originalIndex - k when it goes.
    const RemovedRange removed { selected.front(), selected.back() - (selected.size() - 1) };
    RemoveRows(selected);
    return removed;
}

// Takes the columns away too, which RemoveRows does not do even when it removes every row. An
// empty list that still has columns sends only the column notice.
void PageList::RemoveAll()
{
    if (!store_.empty()) {
        const PageListChange change
            = Change(PageListChange::Kind::Remove, { { 0, store_.size() } });
        AboutToChange(change);
        store_.Clear();
        focusedRow_.reset();
        firstSelectedFrom_ = 0;
        selectedCount_ = 0;
        const bool columnsChanged = columnsSetUp_;
        columnsSetUp_ = false;
        ++selectionVersion_;
        Changed(change);
        if (columnsChanged)
            ColumnsTouched();
        SelectionTouched();
    } else if (columnsSetUp_) {
        columnsSetUp_ = false;
        ColumnsTouched();
    }
}

void PageList::ReplaceAll(PageStore pages)
{
    // An empty store leaves existing columns in place; a store with rows sets them up if needed.
    const bool columns = columnsSetUp_ || !pages.empty();
    TakeRows(std::move(pages), columns);
}

void PageList::SetUpColumns()
{
    if (columnsSetUp_)
        return;
    columnsSetUp_ = true;
    ColumnsTouched();
}

// ---- selection ----

void PageList::SetSelected(size_t row, bool selected)
{
    // Setting the present state again changes neither the count nor the version and sends no
    // notice.
    if (IsSelected(row) == selected)
        return;
    store_.SetMark(row, PageStore::kSelectedMark, selected);
    if (selected)
        SelectedFromAtMost(row);
    // Adding the largest size_t wraps round and takes one off. The count cannot fall below 0, as
    // the row was selected until now.
    selectedCount_ += selected ? 1 : static_cast<size_t>(-1);
    ++selectionVersion_;
    SelectionTouched();
}

void PageList::SetFocused(size_t row, bool focused)
{
    // Taking the focus from a row that does not have it changes nothing: with focus 4, (7, false)
    // leaves 4 and (4, false) clears it.
    const std::optional<size_t> wanted
        = focused ? std::optional<size_t>(row) : (focusedRow_ == row ? std::nullopt : focusedRow_);
    if (wanted == focusedRow_)
        return;
    focusedRow_ = wanted;
    ++selectionVersion_;
    SelectionTouched();
}

void PageList::ClearSelection()
{
    store_.ClearMark(PageStore::kSelectedMark);
    focusedRow_.reset();
    // firstSelectedFrom_ may stay as it is: with nothing selected any value is a valid lower
    // bound, and the next selection lowers it where needed.
    selectedCount_ = 0;
    ++selectionVersion_;
    SelectionTouched();
}

void PageList::SelectOnly(const std::vector<size_t>& rows)
{
    store_.ClearMark(PageStore::kSelectedMark);
    selectedCount_ = 0;
    // Starts at the end so that each row can pull it down; rows 7 and 3, in either order, leave it
    // at 3.
    firstSelectedFrom_ = store_.size();
    for (size_t row : rows) {
        // Rows outside the list are ignored, and a repeated row is counted once.
        if (row < store_.size() && !IsSelected(row)) {
            store_.SetMark(row, PageStore::kSelectedMark, true);
            SelectedFromAtMost(row);
            ++selectedCount_;
        }
    }
    ++selectionVersion_;
    SelectionTouched();
}

void PageList::SetSelectedRange(size_t first, size_t count, bool selected)
{
    // The count is cut to the list's size before the addition, so a huge count meaning "to the
    // end" does not wrap: in a list of 10, first 5 gives 5 + 10, cut to 10.
    const size_t end = std::min(store_.size(), first + std::min(count, store_.size()));
    bool changed = false;
    for (size_t i = first; i < end; ++i) {
        if (IsSelected(i) != selected) {
            store_.SetMark(i, PageStore::kSelectedMark, selected);
            if (selected)
                SelectedFromAtMost(i);
            selectedCount_ += selected ? 1 : static_cast<size_t>(-1);
            changed = true;
        }
    }
    if (!changed)
        return;
    ++selectionVersion_;
    SelectionTouched();
}

std::optional<size_t> PageList::FirstSelected() const
{
    if (selectedCount_ == 0)
        return std::nullopt;
    // No selected row lies before firstSelectedFrom_, so the search may begin there. Deselecting
    // does not raise it, which costs a longer search but never misses a row.
    for (size_t i = firstSelectedFrom_; i < store_.size(); ++i)
        if (IsSelected(i))
            return i;
    return std::nullopt;
}

std::vector<size_t> PageList::SelectedRows() const
{
    std::vector<size_t> rows;
    rows.reserve(selectedCount_);
    // Stops once all selected rows are found. The result ascends without repeats, as RemoveRows
    // needs it.
    for (size_t i = firstSelectedFrom_; i < store_.size() && rows.size() < selectedCount_; ++i)
        if (IsSelected(i))
            rows.push_back(i);
    return rows;
}

} // namespace lumtrax
