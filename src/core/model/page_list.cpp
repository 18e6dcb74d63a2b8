#include "core/model/page_list.h"

#include <algorithm>

namespace lumtrax {

void PageList::SetText(size_t row, PageColumn column, std::string text)
{
    rows_[row].page[column] = std::move(text);
    if (observer_)
        observer_->RowsChanged(row, row);
}

void PageList::SetPage(size_t row, PageRecord page)
{
    rows_[row].page = std::move(page);
    if (observer_)
        observer_->RowsChanged(row, row);
}

void PageList::SetSelected(size_t row, bool selected)
{
    if (rows_[row].selected == selected)
        return;
    rows_[row].selected = selected;
    selectedCount_ += selected ? 1 : static_cast<size_t>(-1);
    if (observer_)
        observer_->SelectionChanged();
}

void PageList::SetFocused(size_t row, bool focused)
{
    if (focused)
        for (auto& r : rows_)
            r.focused = false;
    rows_[row].focused = focused;
    if (observer_)
        observer_->SelectionChanged();
}

void PageList::ClearSelection()
{
    for (auto& r : rows_)
        r.selected = r.focused = false;
    selectedCount_ = 0;
    if (observer_)
        observer_->SelectionChanged();
}

void PageList::SelectOnly(const std::vector<size_t>& rows)
{
    for (auto& r : rows_)
        r.selected = false;
    selectedCount_ = 0;
    for (size_t row : rows) {
        if (row < rows_.size() && !rows_[row].selected) {
            rows_[row].selected = true;
            ++selectedCount_;
        }
    }
    if (observer_)
        observer_->SelectionChanged();
}

void PageList::SetSelectedRange(size_t first, size_t count, bool selected)
{
    const size_t end = std::min(rows_.size(), first + std::min(count, rows_.size()));
    bool changed = false;
    for (size_t i = first; i < end; ++i) {
        if (rows_[i].selected != selected) {
            rows_[i].selected = selected;
            selectedCount_ += selected ? 1 : static_cast<size_t>(-1);
            changed = true;
        }
    }
    if (observer_ && changed)
        observer_->SelectionChanged();
}

std::optional<size_t> PageList::FirstSelected() const
{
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
    for (size_t i = 0; i < rows_.size() && rows.size() < selectedCount_; ++i)
        if (rows_[i].selected)
            rows.push_back(i);
    return rows;
}

void PageList::InsertRow(size_t position, PageRecord page)
{
    position = std::min(position, rows_.size());
    if (observer_)
        observer_->RowsAboutToBeInserted(position, 1);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(position), Row { std::move(page) });
    if (observer_)
        observer_->RowsInserted(position, 1);
}

void PageList::InsertRows(size_t position, std::vector<PageRecord> pages)
{
    if (pages.empty())
        return;
    position = std::min(position, rows_.size());
    const size_t count = pages.size();
    if (observer_)
        observer_->RowsAboutToBeInserted(position, count);
    // Room is made in place (the rows behind move up) rather than through a second vector:
    // a list of 100,000 rows is tens of megabytes.
    const size_t oldSize = rows_.size();
    if (rows_.capacity() < oldSize + count)
        rows_.reserve(std::max(oldSize + count, 2 * rows_.capacity()));
    rows_.resize(oldSize + count);
    std::move_backward(rows_.begin() + static_cast<std::ptrdiff_t>(position),
        rows_.begin() + static_cast<std::ptrdiff_t>(oldSize), rows_.end());
    for (size_t i = 0; i < count; ++i)
        rows_[position + i] = Row { std::move(pages[i]) };
    if (observer_)
        observer_->RowsInserted(position, count);
}

void PageList::RemoveRow(size_t row)
{
    if (observer_)
        observer_->RowsAboutToBeRemoved(row, 1);
    if (rows_[row].selected)
        --selectedCount_;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    if (observer_)
        observer_->RowsRemoved(row, 1);
}

std::optional<PageList::RemovedRange> PageList::RemoveSelectedRows()
{
    if (selectedCount_ == 0)
        return std::nullopt;
    // Deleting the first selected row again and again puts the k-th deleted row (0-based) at
    // position originalIndex - k when it goes.
    std::optional<size_t> first;
    size_t last = 0;
    size_t deleted = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].selected) {
            if (!first)
                first = i;
            last = i - deleted;
            ++deleted;
        }
    }
    if (observer_)
        observer_->AboutToReset();
    std::erase_if(rows_, [](const Row& r) { return r.selected; });
    selectedCount_ = 0;
    if (observer_)
        observer_->Reset();
    return RemovedRange { *first, last };
}

void PageList::RemoveAll()
{
    if (observer_)
        observer_->AboutToReset();
    rows_.clear();
    selectedCount_ = 0;
    columnsSetUp_ = false;
    if (observer_)
        observer_->Reset();
}

void PageList::RenumberFrom(size_t first)
{
    for (size_t i = first; i < rows_.size(); ++i)
        rows_[i].page[PageColumn::Number] = std::to_string(i + 1);
    if (observer_ && first < rows_.size())
        observer_->RowsChanged(first, rows_.size() - 1);
}

void PageList::ReplaceAll(std::vector<Row> rows)
{
    if (observer_)
        observer_->AboutToReset();
    rows_ = std::move(rows);
    selectedCount_ = static_cast<size_t>(
        std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.selected; }));
    if (observer_)
        observer_->Reset();
}

} // namespace lumtrax
