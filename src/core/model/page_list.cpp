/*
 * Holds the rows of pages with their selection and focus flags, and tells observers about changes.
 * An edit of the rows builds a PageListChange, announces it with AboutToChange while the old rows
 * are still in place, alters rows_, and then reports it with Changed. The list itself keeps the
 * Number column equal to the position plus one, and selectedCount_ equal to the number of selected
 * flags. Selection notices follow the row notices, and a Batch can hold them back and merge them
 * into one.
 */
#include "core/model/page_list.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <string_view>

namespace lumtrax {

// A column's value is its bit number, so the lowest set bit is the first column and the highest
// the last: bits 0110 give columns 1 and 2. The set must not be empty, since no bit then names a
// column.
PageColumn PageColumns::First() const
{
    return static_cast<PageColumn>(std::countr_zero(static_cast<unsigned>(bits_)));
}

PageColumn PageColumns::Last() const
{
    return static_cast<PageColumn>(std::bit_width(static_cast<unsigned>(bits_)) - 1);
}

// Joins neighbouring rows: 2, 3, 7 become the spans {2, 2} and {7, 1}. A row is joined only when
// it directly follows the span before it, hence the ascending order.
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

} // namespace

// ---- copies ----

PageList::PageList(const PageList& other)
    : rows_(other.rows_)
    , selectedCount_(other.selectedCount_)
    , columnsSetUp_(other.columnsSetUp_)
{ }

// The observers of `other` stay with it and see it become empty: they are told before its rows are
// taken and again once its state is that of a new list.
PageList::PageList(PageList&& other) noexcept
{
    const PageListChange reset = ResetChange();
    other.AboutToChange(reset);
    rows_ = std::move(other.rows_);
    selectedCount_ = other.selectedCount_;
    columnsSetUp_ = other.columnsSetUp_;
    other.rows_.clear();
    other.selectedCount_ = 0;
    other.columnsSetUp_ = false;
    ++other.selectionVersion_;
    other.Changed(reset);
    if (columnsSetUp_)
        other.ColumnsTouched();
    other.SelectionTouched();
}

PageList& PageList::operator=(const PageList& other)
{
    if (this != &other)
        TakeRows(other.rows_, other.columnsSetUp_);
    return *this;
}

PageList& PageList::operator=(PageList&& other) noexcept
{
    if (this != &other) {
        // Going through a temporary empties `other` and tells its observers before this list
        // announces its own change.
        PageList taken(std::move(other));
        TakeRows(std::move(taken.rows_), taken.columnsSetUp_);
    }
    return *this;
}

// Replaces the whole content under a single Reset, which also covers the renumbering. The rows
// bring their own flags, so the selection is recounted from them; this list's observers stay.
void PageList::TakeRows(std::vector<Row> rows, bool columnsSetUp)
{
    const PageListChange reset = ResetChange();
    AboutToChange(reset);
    rows_ = std::move(rows);
    RenumberRange(0, rows_.size());
    RecountSelection();
    // Compared before the member is overwritten, so that ColumnsTouched goes out only for a real
    // change.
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
    // Inside a batch the notice is only remembered; the end of the outermost batch sends it once,
    // however many changes asked for it.
    if (batchDepth_ > 0) {
        selectionPending_ = true;
        return;
    }
    // Cleared before the observers are told, so that a batch which one of them opens and closes
    // without a change does not send the notice again.
    selectionPending_ = false;
    for (size_t i = 0; i < observers_.size(); ++i)
        observers_[i]->SelectionChanged();
}

PageList::Batch::Batch(PageList& pages)
    : pages_(pages)
{
    ++pages_.batchDepth_;
}

// Nested batches only lower the depth. Row and column notices are not held back by a batch; they
// go out at once.
PageList::Batch::~Batch()
{
    if (--pages_.batchDepth_ == 0 && pages_.selectionPending_)
        pages_.SelectionTouched();
}

// ---- texts ----

void PageList::SetText(size_t row, PageColumn column, std::string text)
{
    assert(column != PageColumn::Number);
    // The numbers belong to the list, so a build without asserts ignores the call.
    if (column == PageColumn::Number)
        return;
    const PageListChange change = Change(PageListChange::Kind::Update, { { row, 1 } }, { column });
    AboutToChange(change);
    rows_[row].page[column] = std::move(text);
    Changed(change);
}

// Writes one text into many rows under a single change. `rows` should be ascending so that SpansOf
// can join neighbours.
void PageList::SetColumn(
    const std::vector<size_t>& rows, PageColumn column, const std::string& text)
{
    assert(column != PageColumn::Number);
    if (rows.empty() || column == PageColumn::Number)
        return;
    const PageListChange change = Change(PageListChange::Kind::Update, SpansOf(rows), { column });
    AboutToChange(change);
    for (size_t row : rows)
        rows_[row].page[column] = text;
    Changed(change);
}

void PageList::SetPages(const std::vector<size_t>& rows, std::vector<PageRecord> pages)
{
    assert(rows.size() == pages.size());
    const size_t count = std::min(rows.size(), pages.size());
    if (count == 0)
        return;
    const PageListChange change
        = Change(PageListChange::Kind::Update, SpansOf(rows), PageColumns::PageTexts());
    AboutToChange(change);
    for (size_t i = 0; i < count; ++i) {
        PageRecord& target = rows_[rows[i]].page;
        // The row's own number is put into the incoming record before that record replaces the
        // row, so a page copied from elsewhere does not bring its old number along.
        pages[i][PageColumn::Number] = std::move(target[PageColumn::Number]);
        target = std::move(pages[i]);
    }
    Changed(change);
}

void PageList::SetPage(size_t row, PageRecord page)
{
    std::vector<PageRecord> pages;
    pages.push_back(std::move(page));
    SetPages({ row }, std::move(pages));
}

void PageList::SwapPages(size_t a, size_t b)
{
    if (a == b)
        return;
    // SpansOf joins only ascending rows: swapping 4 and 3 is reported as the one span {3, 2}. The
    // selected and focused flags stay at their positions and do not travel with the texts.
    const PageListChange change = Change(PageListChange::Kind::Update,
        SpansOf({ std::min(a, b), std::max(a, b) }), PageColumns::PageTexts());
    AboutToChange(change);
    for (PageColumn column : kPageTextColumns)
        std::swap(rows_[a].page[column], rows_[b].page[column]);
    Changed(change);
}

// Writes the cells of `columns` in the rows of `spans`. `texts` is asked by a running index over
// the spans, not by row: with spans {2, 2} and {7, 1}, rows 2, 3 and 7 take texts 0, 1 and 2.
void PageList::RewriteCells(
    const std::vector<RowSpan>& spans, PageColumns columns, const CellTexts& texts)
{
    const PageColumns written = columns.Without(PageColumn::Number);
    if (spans.empty() || written.empty())
        return;
    const PageListChange change = Change(PageListChange::Kind::Update, spans, written);
    AboutToChange(change);
    for (PageColumn column : kPageTextColumns) {
        if (!written.Contains(column))
            continue;
        // The index starts again for each column, because the same rows are walked once per
        // column.
        size_t index = 0;
        for (const RowSpan& span : spans)
            for (size_t row = span.first; row < span.end(); ++row)
                rows_[row].page[column].assign(texts.Text(index++, column));
    }
    Changed(change);
}

// ---- rows ----

void PageList::RenumberBehind(size_t first)
{
    if (first >= rows_.size())
        return;
    // Told apart from the insertion or removal, so that a view sees the rows beside it keep
    // their texts through it.
    const PageListChange change = Change(
        PageListChange::Kind::Update, { { first, rows_.size() - first } }, { PageColumn::Number });
    AboutToChange(change);
    RenumberRange(first, rows_.size());
    Changed(change);
}

// Writes position + 1 into the rows from `first` up to but not including `end`, and leaves texts
// that are already right untouched. It tells nobody, so the caller must have a change open that
// covers these rows.
void PageList::RenumberRange(size_t first, size_t end)
{
    char number[24];
    for (size_t i = first; i < end; ++i) {
        // This inner `end` points behind the last digit; to_chars writes no terminating zero, so
        // the length has to come from it.
        const auto end = std::to_chars(number, number + sizeof number, i + 1).ptr;
        const std::string_view wanted(number, static_cast<size_t>(end - number));
        std::string& text = rows_[i].page[PageColumn::Number];
        if (text != wanted)
            text.assign(wanted);
    }
}

void PageList::RecountSelection()
{
    selectedCount_ = static_cast<size_t>(
        std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.selected; }));
}

void PageList::InsertRows(size_t position, std::vector<PageRecord> pages)
{
    if (pages.empty())
        return;
    // The columns are set up before the insertion is announced, so that observers hear of them
    // before any row arrives.
    SetUpColumns();
    position = std::min(position, rows_.size());
    const size_t count = pages.size();
    const PageListChange change = Change(PageListChange::Kind::Insert, { { position, count } });
    AboutToChange(change);
    // Room is made in place (the rows behind move up) rather than through a second vector:
    // a list of 100,000 rows is tens of megabytes.
    const size_t oldSize = rows_.size();
    // Growing at least to double the capacity keeps a series of small insertions from moving all
    // rows to new memory each time.
    if (rows_.capacity() < oldSize + count)
        rows_.reserve(std::max(oldSize + count, 2 * rows_.capacity()));
    rows_.resize(oldSize + count);
    // The old and new places can overlap, so the last row has to move first; a forward move would
    // overwrite rows not yet moved.
    std::move_backward(rows_.begin() + static_cast<std::ptrdiff_t>(position),
        rows_.begin() + static_cast<std::ptrdiff_t>(oldSize), rows_.end());
    // A whole new Row is assigned, so no flag of the row that stood here before remains.
    for (size_t i = 0; i < count; ++i)
        rows_[position + i] = Row { std::move(pages[i]) };
    // The new rows get their numbers before Changed, so observers find them complete; the rows
    // behind follow in an update of their own.
    RenumberRange(position, position + count);
    // No old row gains or loses its selection, but those behind the insertion now stand at other
    // positions.
    ++selectionVersion_;
    Changed(change);
    RenumberBehind(position + count);
    SelectionTouched();
}

void PageList::InsertRow(size_t position, PageRecord page)
{
    std::vector<PageRecord> pages;
    pages.push_back(std::move(page));
    InsertRows(position, std::move(pages));
}

// Inserts rows at several places at once. The spans are ascending, do not overlap, and give
// positions in the finished list: inserting {1, 1} and {3, 1} into A B C gives A, new 0, B, new 1,
// C.
void PageList::InsertRows(const std::vector<RowSpan>& spans, const CellTexts& texts)
{
    size_t count = 0;
    for (const RowSpan& span : spans)
        count += span.count;
    // Also catches an empty `spans`, on which the calls of back() and front() below would not be
    // allowed.
    if (count == 0)
        return;
    assert(spans.back().end() <= rows_.size() + count);
    SetUpColumns();
    const PageListChange change = Change(PageListChange::Kind::Insert, spans);
    AboutToChange(change);
    const size_t oldSize = rows_.size();
    if (rows_.capacity() < oldSize + count)
        rows_.reserve(std::max(oldSize + count, 2 * rows_.capacity()));
    rows_.resize(oldSize + count);
    // One pass from the back: each old row moves up by the new rows in front of it, and the
    // new rows are written into the places left (rows moved away, or made by the resize)
    // while they are at hand.
    size_t in = oldSize;
    // `in` and `out` stand just behind the next old row to move and the next place to fill. Their
    // distance is the number of new rows still to be written, so they meet at the first span and
    // the rows before it stay where they are.
    size_t out = oldSize + count;
    size_t index = count;
    for (size_t s = spans.size(); s-- > 0;) {
        const RowSpan& span = spans[s];
        // Fills the places behind this span with old rows. In the example, C goes from 2 to 4
        // before the new row 3 is written, and B from 1 to 2 before the new row 1.
        while (out > span.end())
            rows_[--out] = std::move(rows_[--in]);
        while (out > span.first) {
            Row& made = rows_[--out];
            // The place may still carry the flags of a row that was moved away; left set, they
            // would select a row that selectedCount_ does not count.
            made.selected = made.focused = false;
            --index;
            for (PageColumn column : kPageTextColumns)
                made.page[column].assign(texts.Text(index, column));
        }
        RenumberRange(span.first, span.end());
    }
    ++selectionVersion_;
    Changed(change);
    // The update starts behind the first span and runs to the end of the list, so it takes in the
    // old rows between the later spans as well.
    RenumberBehind(spans.front().end());
    SelectionTouched();
}

// `rows` must be strictly ascending and within the list. A row given twice would hold up the
// comparison in the loop, and the rows listed after it would stay.
void PageList::RemoveRows(const std::vector<size_t>& rows)
{
    assert(std::is_sorted(rows.begin(), rows.end()));
    assert(rows.empty() || rows.back() < rows_.size());
    if (rows.empty())
        return;
    const PageListChange change = Change(PageListChange::Kind::Remove, SpansOf(rows));
    AboutToChange(change);
    // One pass that closes the gaps, whatever the number of rows removed.
    size_t out = rows.front();
    size_t next = 0;
    // The first row visited is a removed one, so `out` stays behind `in` and no row is moved onto
    // itself. Removing 1 and 3 from A B C D E moves C to 1 and E to 2, and the resize then drops
    // the two places left over.
    for (size_t in = rows.front(); in < rows_.size(); ++in) {
        if (next < rows.size() && rows[next] == in) {
            ++next;
            continue;
        }
        rows_[out++] = std::move(rows_[in]);
    }
    rows_.resize(out);
    // Removed rows may have been selected, so the count is taken afresh from the rows that remain.
    RecountSelection();
    ++selectionVersion_;
    Changed(change);
    RenumberBehind(rows.front());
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
    // Must be read before the removal. With rows 2, 5 and 6 selected, the range returned is 2 to
    // 4, since 6 - 2 = 4.
    const std::vector<size_t> selected = SelectedRows();
    // Deleting the first selected row again and again puts the k-th deleted row (0-based) at
    // position originalIndex - k when it goes.
    const RemovedRange removed { selected.front(), selected.back() - (selected.size() - 1) };
    RemoveRows(selected);
    return removed;
}

// Unlike RemoveRows, this also takes back the column set-up. A list that has columns but no rows
// sends only the column notice.
void PageList::RemoveAll()
{
    if (!rows_.empty()) {
        const PageListChange change = Change(PageListChange::Kind::Remove, { { 0, rows_.size() } });
        AboutToChange(change);
        rows_.clear();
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

void PageList::ReplaceAll(std::vector<Row> rows)
{
    // Columns already set up stay even when no rows come in; plain assignment takes the other
    // list's state instead.
    const bool columns = columnsSetUp_ || !rows.empty();
    TakeRows(std::move(rows), columns);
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
    if (rows_[row].selected == selected)
        return;
    rows_[row].selected = selected;
    // Adding the largest size_t wraps around and so subtracts one.
    selectedCount_ += selected ? 1 : static_cast<size_t>(-1);
    ++selectionVersion_;
    SelectionTouched();
}

void PageList::SetFocused(size_t row, bool focused)
{
    bool changed = rows_[row].focused != focused;
    // Giving a row the focus takes it from any other row, so one row at most holds it. Taking it
    // away touches this row alone, and the selected flags are not involved.
    if (focused) {
        for (size_t i = 0; i < rows_.size(); ++i) {
            if (i != row && rows_[i].focused) {
                rows_[i].focused = false;
                changed = true;
            }
        }
    }
    if (!changed)
        return;
    rows_[row].focused = focused;
    ++selectionVersion_;
    SelectionTouched();
}

// Clears the focus along with the selection, and sends the notice even if nothing was set.
void PageList::ClearSelection()
{
    for (auto& r : rows_)
        r.selected = r.focused = false;
    selectedCount_ = 0;
    ++selectionVersion_;
    SelectionTouched();
}

void PageList::SelectOnly(const std::vector<size_t>& rows)
{
    for (auto& r : rows_)
        r.selected = false;
    selectedCount_ = 0;
    for (size_t row : rows) {
        // Rows past the end are passed over, and a row listed twice is counted once. The focus
        // flags stay as they are.
        if (row < rows_.size() && !rows_[row].selected) {
            rows_[row].selected = true;
            ++selectedCount_;
        }
    }
    ++selectionVersion_;
    SelectionTouched();
}

void PageList::SetSelectedRange(size_t first, size_t count, bool selected)
{
    // `count` is held to the number of rows before the addition, so that a huge count meaning "to
    // the end" does not wrap: with 10 rows and `first` 8, the sum is at most 18 and `end` becomes
    // 10.
    const size_t end = std::min(rows_.size(), first + std::min(count, rows_.size()));
    bool changed = false;
    for (size_t i = first; i < end; ++i) {
        if (rows_[i].selected != selected) {
            rows_[i].selected = selected;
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
    // The count spares a walk through the whole list when nothing is selected.
    if (selectedCount_ == 0)
        return std::nullopt;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].selected)
            return i;
    return std::nullopt;
}

std::optional<size_t> PageList::FocusedRow() const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].focused)
            return i;
    return std::nullopt;
}

std::vector<size_t> PageList::SelectedRows() const
{
    std::vector<size_t> rows;
    rows.reserve(selectedCount_);
    // Stops once selectedCount_ rows are found, so a count that is too low would cut the result
    // short. The rows come out ascending, as RemoveRows needs them.
    for (size_t i = 0; i < rows_.size() && rows.size() < selectedCount_; ++i)
        if (rows_[i].selected)
            rows.push_back(i);
    return rows;
}

} // namespace lumtrax
