/*
 * Checks, edits and reorders the page list held in an EditorState. Each command tests its
 * precondition or asks the user first, and returns false or nullopt with the list untouched if
 * that fails. Otherwise it changes the rows, moves selection and focus to match, and sets the
 * modified flag. Inserting, moving and deleting selected pages do this inside a PageList::Batch
 * that lives until the function returns.
 */
#include "core/document/page_list_operations.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lumtrax {
namespace {

bool MovePage(EditorState& state, bool up)
{
    PageList& pages = state.pages;
    // Passing this check means exactly one row is selected with a neighbour on the wanted side, so
    // the dereference below has a value and from - 1 cannot wrap.
    if (!(up ? CanMovePageUp(pages) : CanMovePageDown(pages)))
        return false;
    const size_t from = *pages.FirstSelected();
    const size_t to = up ? from - 1 : from + 1;
    PageList::Batch batch(pages);
    pages.SwapPages(from, to);
    pages.SetSelected(from, false);
    pages.SetFocused(from, false);
    pages.SetSelected(to, true);
    pages.SetFocused(to, true);
    state.modified = true;
    return true;
}

} // namespace

PageRecord NewPageFormat(const PageList& pages)
{
    if (pages.empty())
        return DefaultPage();
    // The empty list has already returned, so size() - 1 cannot wrap here.
    const size_t source = pages.FirstSelected().value_or(pages.size() - 1);
    PageRecord page;
    for (PageColumn column : kFormatColumns)
        page[column] = pages.text(source, column);
    return page;
}

bool CanMovePageUp(const PageList& pages)
{
    return pages.SelectedCount() == 1 && *pages.FirstSelected() > 0;
}

bool CanMovePageDown(const PageList& pages)
{
    // The count is tested first, so FirstSelected is dereferenced only when it holds a row.
    return pages.SelectedCount() == 1 && *pages.FirstSelected() + 1 < pages.size();
}

std::optional<size_t> InsertPage(EditorState& state)
{
    PageList& pages = state.pages;
    if (!CanInsertPage(pages))
        return std::nullopt;
    PageList::Batch batch(pages);
    const std::optional<size_t> first = pages.FirstSelected();
    const size_t position = first ? *first + 1 : pages.size();
    // The format is read while the old row is still selected; clearing that selection earlier
    // would make NewPageFormat fall back to the last row.
    pages.InsertRow(position, NewPageFormat(pages));
    if (first) {
        pages.SetSelected(*first, false);
        pages.SetFocused(*first, false);
    }
    pages.SetSelected(position, true);
    pages.SetFocused(position, true);
    state.modified = true;
    return position;
}

std::optional<EnterRow> RowToEditOnEnter(EditorState& state)
{
    const auto first = state.pages.FirstSelected();
    if (!first)
        return std::nullopt;
    // The first selected row being the last one, it is the only one selected.
    if (*first + 1 == state.pages.size()) {
        // With the last row selected, InsertPage's position equals the old size, so the page is
        // appended; if it returns nullopt, control falls through to editing the last row.
        if (const std::optional<size_t> appended = InsertPage(state))
            return EnterRow { *appended, true };
    }
    return EnterRow { *first, false };
}

bool DeleteSelectedPages(EditorState& state, UserPrompts& prompts)
{
    PageList& pages = state.pages;
    if (pages.SelectedCount() == 0)
        return false;
    if (prompts.AskYesNo(kDeleteSelectedQuestion) != Answer::Yes)
        return false;
    PageList::Batch batch(pages);
    const auto removed = pages.RemoveSelectedRows();
    if (removed->last < pages.size())
        pages.SetSelected(removed->last, true);
    state.modified = true;
    return true;
}

bool DeleteAllPages(EditorState& state, UserPrompts& prompts, const std::function<void()>& endEdit)
{
    if (prompts.AskYesNo(kDeleteAllQuestion) != Answer::Yes)
        return false;
    // Runs before the rows go, while the list is still whole. The default argument is an empty
    // function, and calling that would throw.
    if (endEdit)
        endEdit();
    state.pages.RemoveAll();
    state.modified = true;
    return true;
}

bool MovePageUp(EditorState& state)
{
    return MovePage(state, true);
}

bool MovePageDown(EditorState& state)
{
    return MovePage(state, false);
}

bool MoveSelectedPagesTo(EditorState& state, size_t gap)
{
    PageList& pages = state.pages;
    const std::vector<size_t> selected = pages.SelectedRows();
    if (selected.empty())
        return false;
    gap = std::min(gap, pages.size());
    // Only the rows from the first one that moves to the last one change.
    const size_t low = std::min(selected.front(), gap);
    const size_t high = std::max(selected.back() + 1, gap);
    // With six rows, 1 and 3 selected and gap 5, low is 1 and high is 5, order becomes 2, 4, 1, 3
    // and firstMoved is 3, so rows 3 and 4 end up selected.
    std::vector<size_t> order; // order[i]: the row that comes to stand at low + i
    order.reserve(high - low);
    for (size_t row = low; row < gap; ++row)
        if (!pages.IsSelected(row))
            order.push_back(row);
    const size_t firstMoved = low + order.size();
    order.insert(order.end(), selected.begin(), selected.end());
    for (size_t row = gap; row < high; ++row)
        if (!pages.IsSelected(row))
            order.push_back(row);

    std::vector<size_t> rows;
    std::vector<PageRecord> moved;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == low + i)
            continue;
        rows.push_back(low + i);
        // Records are collected before any row is written, since a source row may itself be a
        // target.
        moved.push_back(pages.page(order[i]).Record());
    }
    // Dropping row 2 into gap 2 or 3 gives order {2}, so nothing is written and the modified flag
    // stays as it was.
    if (rows.empty())
        return false;

    const std::optional<size_t> focused = pages.FocusedRow();
    PageList::Batch batch(pages);
    pages.SetPages(rows, std::move(moved));
    std::vector<size_t> nowSelected(selected.size());
    for (size_t i = 0; i < nowSelected.size(); ++i)
        nowSelected[i] = firstMoved + i;
    pages.SelectOnly(nowSelected);
    if (focused) {
        const auto at = std::find(order.begin(), order.end(), *focused);
        // A focused row outside low to high is not in order and keeps its index. In the example
        // above, focus on row 3 is found at index 3 and goes to row 4.
        pages.SetFocused(
            at == order.end() ? *focused : low + static_cast<size_t>(at - order.begin()), true);
    }
    state.modified = true;
    return true;
}

} // namespace lumtrax
