#pragma once

// The ordered pages of the document with each row's selected and focused states and the
// "columns set up" state of the list. This is the one write path of the document: every change
// of a page (an edit in place, a format command, insert, delete, move, cut and paste, reading
// or importing a file) is one call here, and every observer hears of it twice, before it is
// made (the rows still hold their old texts) and after. A bulk change, such as a format given
// to 50,000 selected pages or a file of 100,000 pages inserted, is one notification.
//
// The page numbers (column 0) belong to the list: row i reads the text of i + 1, derived from
// the row rather than kept, so that an insertion or removal costs nothing behind it. Observers
// still hear of the numbers behind an insertion or removal as an update of column 0.
//
// The pages are kept in a PageStore; what the list hands out (page, text) are views that hold
// until the list next changes (the page numbers' for good).

#include "core/model/page_number_text.h"
#include "core/model/page_record.h"
#include "core/model/page_store.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

// The most pages a document holds; far beyond any real job, it keeps a hostile or mistaken
// input from taking all memory. Readers refuse input that would exceed it.
inline constexpr size_t kDocumentPageLimit = 1000000;

// A set of the nine columns.
class PageColumns
{
public:
    constexpr PageColumns() = default;
    constexpr PageColumns(std::initializer_list<PageColumn> columns)
    {
        for (PageColumn column : columns)
            bits_ |= Bit(column);
    }
    // Content and format (columns 1 to 8): what a page carries besides its number.
    static constexpr PageColumns PageTexts() { return FromBits(0x1FE); }
    static constexpr PageColumns All() { return FromBits(0x1FF); }

    constexpr bool Contains(PageColumn column) const { return (bits_ & Bit(column)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr PageColumns Without(PageColumn column) const
    {
        return FromBits(static_cast<uint16_t>(bits_ & ~Bit(column)));
    }
    // The lowest and highest column of a set that is not empty.
    PageColumn First() const;
    PageColumn Last() const;
    constexpr bool operator==(const PageColumns&) const = default;

private:
    static constexpr uint16_t Bit(PageColumn column)
    {
        return static_cast<uint16_t>(1u << static_cast<unsigned>(column));
    }
    static constexpr PageColumns FromBits(uint16_t bits)
    {
        PageColumns columns;
        columns.bits_ = bits;
        return columns;
    }
    uint16_t bits_ = 0;
};

struct RowSpan
{
    size_t first = 0;
    size_t count = 0;
    size_t end() const { return first + count; }
    bool operator==(const RowSpan&) const = default;
};

// Rows in ascending order as the fewest spans.
std::vector<RowSpan> SpansOf(const std::vector<size_t>& ascendingRows);

// One change of the list, as its observers hear it.
struct PageListChange
{
    enum class Kind {
        Insert, // `rows`: where the new rows stand once inserted (positions after the change)
        Remove, // `rows`: the rows that go, counted as before the change
        Update, // `rows`: the rows whose texts in `columns` are rewritten
        Reset, // every row goes and other rows take their place (`rows` is empty)
    };
    Kind kind = Kind::Update;
    std::vector<RowSpan> rows; // ascending, neither overlapping nor touching
    PageColumns columns; // Update only

    size_t RowCount() const;
    // The first row of `rows` (0 for a reset).
    size_t FirstRow() const { return rows.empty() ? 0 : rows.front().first; }
};

// The texts of a rewrite or insertion of many cells (see PageList::RewriteCells and
// InsertRows): `index` counts their rows from 0 in row order; they may be asked for in any order.
// A text need only hold until the next is asked for.
class CellTexts
{
public:
    virtual ~CellTexts() = default;
    virtual std::string_view Text(size_t index, PageColumn column) const = 0;
};

class PageListObserver
{
public:
    virtual ~PageListObserver() = default;
    // Before the change: the list still holds what it held (the old texts of the rows that an
    // update rewrites, the rows a removal takes away).
    virtual void PagesAboutToChange(const PageListChange& /*change*/) { }
    // After it: the inserted rows and the new texts can be read.
    virtual void PagesChanged(const PageListChange& /*change*/) { }
    // The columns were set up, or removed with all rows.
    virtual void ColumnsSetUpChanged() { }
    // Selected or focused states changed; also after every insertion or removal of rows,
    // which moves them.
    virtual void SelectionChanged() { }
};

class PageList
{
public:
    PageList() = default;
    // Copies and moves carry the pages, never the observers. Assigning to a list (and moving
    // away from one) is a reset for its observers.
    PageList(const PageList& other);
    PageList(PageList&& other) noexcept;
    PageList& operator=(const PageList& other);
    PageList& operator=(PageList&& other) noexcept;
    ~PageList() = default;

    size_t size() const { return store_.size(); }
    bool empty() const { return store_.empty(); }

    PageView page(size_t row) const { return store_.View(row, NumberOf(row)); }
    std::string_view text(size_t row, PageColumn column) const
    {
        return column == PageColumn::Number ? PageNumberText(NumberOf(row))
                                            : store_.Text(row, column);
    }
    const PageStore& store() const { return store_; }

    // ---- texts (the page numbers are the list's: these never write column 0) ----

    void SetText(size_t row, PageColumn column, std::string_view text);
    // The same text into one column of several rows (ascending).
    void SetColumn(const std::vector<size_t>& rows, PageColumn column, std::string_view text);
    // Columns 1 to 8 of each row (ascending) from the page given for it.
    void SetPages(const std::vector<size_t>& rows, std::vector<PageRecord> pages);
    void SetPage(size_t row, const PageView& page);
    // The pages of two rows change places; the page numbers stay with the positions.
    void SwapPages(size_t a, size_t b);
    // Rewrites `columns` (column 0 is left alone) of the rows of `spans` with the texts given:
    // one update, however many rows and columns.
    void RewriteCells(
        const std::vector<RowSpan>& spans, PageColumns columns, const CellTexts& texts);

    // ---- rows ----

    // Inserts unselected rows at `position` (held to the end). The first rows to come set the
    // columns up.
    void InsertRows(size_t position, const std::vector<PageRecord>& pages);
    void InsertRows(size_t position, PageStore pages);
    void InsertRow(size_t position, const PageView& page);
    // Inserts unselected rows so that they stand at `spans` afterwards (ascending, neither
    // overlapping nor touching), their columns 1 to 8 from `texts`: one insertion, however many
    // spans, as scattered rows that were removed together come back.
    void InsertRows(const std::vector<RowSpan>& spans, const CellTexts& texts);
    // Removes the given rows (ascending).
    void RemoveRows(const std::vector<size_t>& rows);
    void RemoveRow(size_t row);
    // Removes every selected row in one pass; returns the positions (at the moment of their
    // deletion, as if deleted one after another from the first) of the first and last deleted
    // row, or nothing when none was selected.
    struct RemovedRange
    {
        size_t first;
        size_t last;
    };
    std::optional<RemovedRange> RemoveSelectedRows();
    // Removes all rows and all columns: the columns are no longer set up.
    void RemoveAll();
    // Replaces every row at once by the pages of `pages` (selected where marked so), none
    // focused.
    void ReplaceAll(PageStore pages);

    bool ColumnsSetUp() const { return columnsSetUp_; }
    void SetUpColumns();

    // ---- selection ----

    bool IsSelected(size_t row) const { return store_.HasMark(row, PageStore::kSelectedMark); }
    bool IsFocused(size_t row) const { return focusedRow_ == row; }
    void SetSelected(size_t row, bool selected);
    void SetFocused(size_t row, bool focused); // focusing a row takes the focus from any other
    void ClearSelection(); // no row selected, no row focused
    // Selects exactly the given rows.
    void SelectOnly(const std::vector<size_t>& rows);
    // Sets the selected state of `count` rows from `first`.
    void SetSelectedRange(size_t first, size_t count, bool selected);

    std::optional<size_t> FirstSelected() const;
    std::optional<size_t> FocusedRow() const { return focusedRow_; }
    size_t SelectedCount() const { return selectedCount_; }
    std::vector<size_t> SelectedRows() const;
    // Counts every change of the selected or focused rows, including the moves that come with
    // insertions and removals; a reader compares it to learn whether someone else changed them.
    uint64_t selectionVersion() const { return selectionVersion_; }

    // While a batch is open, selection changes are told once, when the outermost batch ends.
    class Batch
    {
    public:
        explicit Batch(PageList& pages);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PageList& pages_;
    };

    // ---- observers ----

    void AddObserver(PageListObserver& observer);
    void RemoveObserver(PageListObserver& observer);

private:
    void AboutToChange(const PageListChange& change);
    void Changed(const PageListChange& change);
    void ColumnsTouched();
    void SelectionTouched();
    void NumbersBehind(size_t first);
    size_t NumberOf(size_t row) const { return lag_.spans.empty() ? row + 1 : LaggingNumber(row); }
    size_t LaggingNumber(size_t row) const;
    void LagNumbers(const PageListChange& change);
    void RecountSelection();
    void SelectedFromAtMost(size_t row) { firstSelectedFrom_ = std::min(firstSelectedFrom_, row); }
    void TakeRows(PageStore pages, bool columnsSetUp);

    PageStore store_;
    // From an insertion or removal until the update of the numbers behind it is told, the rows
    // behind read the numbers they had: a view told of the rows that came or went finds the
    // rows beside them as they were.
    struct NumberLag
    {
        bool inserted = false;
        std::vector<RowSpan> spans; // as the change names them; empty: no lag
        std::vector<size_t> before; // rows in the spans before each span
    };
    NumberLag lag_;
    std::optional<size_t> focusedRow_;
    // No row in front of it is selected: where a search for the selected rows begins.
    size_t firstSelectedFrom_ = 0;
    size_t selectedCount_ = 0;
    bool columnsSetUp_ = false;
    uint64_t selectionVersion_ = 0;
    int batchDepth_ = 0;
    bool selectionPending_ = false;
    std::vector<PageListObserver*> observers_;
};

// How many more pages the list may take.
inline size_t RoomForPages(const PageList& pages)
{
    return kDocumentPageLimit - std::min(pages.size(), kDocumentPageLimit);
}

} // namespace lumtrax
