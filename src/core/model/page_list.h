#pragma once

// The ordered pages of the document with each row's selected and focused states and the
// "columns set up" state of the list. The gui's item model wraps this list; every rule that
// changes rows is core code working on it.

#include "core/model/page_record.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace lumtrax {

// Told of every change, so that a view can follow. Insertions and removals of one contiguous
// range are announced as such; any larger change (a delete of scattered rows, reading a file)
// as a reset.
class PageListObserver
{
public:
    virtual ~PageListObserver() = default;
    virtual void RowsAboutToBeInserted(size_t /*first*/, size_t /*count*/) { }
    virtual void RowsInserted(size_t /*first*/, size_t /*count*/) { }
    virtual void RowsAboutToBeRemoved(size_t /*first*/, size_t /*count*/) { }
    virtual void RowsRemoved(size_t /*first*/, size_t /*count*/) { }
    virtual void AboutToReset() { }
    virtual void Reset() { }
    // Texts of the rows first..last (inclusive) changed.
    virtual void RowsChanged(size_t /*first*/, size_t /*last*/) { }
    // Selected or focused states changed.
    virtual void SelectionChanged() { }
};

class PageList
{
public:
    struct Row
    {
        PageRecord page;
        bool selected = false;
        bool focused = false;
    };

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    const PageRecord& page(size_t row) const { return rows_[row].page; }
    const std::string& text(size_t row, PageColumn column) const { return rows_[row].page[column]; }
    void SetText(size_t row, PageColumn column, std::string text);
    void SetPage(size_t row, PageRecord page);

    bool IsSelected(size_t row) const { return rows_[row].selected; }
    bool IsFocused(size_t row) const { return rows_[row].focused; }
    void SetSelected(size_t row, bool selected);
    void SetFocused(size_t row, bool focused); // focusing a row takes the focus from any other
    void ClearSelection(); // no row selected, no row focused
    // Selects exactly the given rows.
    void SelectOnly(const std::vector<size_t>& rows);
    // Sets the selected state of `count` rows from `first` with one notification.
    void SetSelectedRange(size_t first, size_t count, bool selected);

    std::optional<size_t> FirstSelected() const;
    std::optional<size_t> FocusedRow() const;
    size_t SelectedCount() const { return selectedCount_; }
    std::vector<size_t> SelectedRows() const;

    // Inserts a row (its page number text as given); rows behind it are not renumbered.
    void InsertRow(size_t position, PageRecord page);
    void InsertRows(size_t position, std::vector<PageRecord> pages);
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
    bool ColumnsSetUp() const { return columnsSetUp_; }
    void SetUpColumns() { columnsSetUp_ = true; }

    // Gives rows from `first` to the end the page number text of their position plus one.
    void RenumberFrom(size_t first);

    // Replaces every row at once (one reset for the observer).
    void ReplaceAll(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }

    void SetObserver(PageListObserver* observer) { observer_ = observer; }
    PageListObserver* observer() const { return observer_; }

private:
    std::vector<Row> rows_;
    size_t selectedCount_ = 0;
    bool columnsSetUp_ = false;
    PageListObserver* observer_ = nullptr;
};

} // namespace lumtrax
