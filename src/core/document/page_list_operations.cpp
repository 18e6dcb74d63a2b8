/*
 * Carries out the page commands by turning the list's selection into row positions, changing rows
 * there and setting the document's modified flag. Checks and questions come first, so a command
 * that is not enabled or not confirmed leaves list and flag alone. Insertion, moves and deletion
 * of the selection hold a PageList::Batch over their row and selection changes. The enabling rules
 * double as preconditions: the moves dereference the first selected row without another test once
 * their rule has passed.
 */
#include "core/document/page_list_operations.h"

#include <string>

namespace lumtrax {
namespace {

bool MovePage(EditorState& state, bool up)
{
    PageList& pages = state.pages;
    if (!(up ? CanMovePageUp(pages) : CanMovePageDown(pages)))
        return false;
    const size_t from = *pages.FirstSelected();
    const size_t to = up ? from - 1 : from + 1;
    PageList::Batch batch(pages);
    // After the swap the moved page stands at `to`, so the states are cleared at `from` and set at
    // `to`. Moving row 4 up gives from 4 and to 3.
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
    // The early return above keeps size() - 1 from wrapping round on an empty list.
    const size_t source = pages.FirstSelected().value_or(pages.size() - 1);
    PageRecord page;
    for (PageColumn column : kFormatColumns)
        page[column] = pages.text(source, column);
    return page;
}

bool CanMovePageUp(const PageList& pages)
{
    // The count is tested first, so FirstSelected() has a value when it is dereferenced.
    return pages.SelectedCount() == 1 && *pages.FirstSelected() > 0;
}

bool CanMovePageDown(const PageList& pages)
{
    return pages.SelectedCount() == 1 && *pages.FirstSelected() + 1 < pages.size();
}

size_t InsertPage(EditorState& state)
{
    PageList& pages = state.pages;
    PageList::Batch batch(pages);
    const std::optional<size_t> first = pages.FirstSelected();
    const size_t position = first ? *first + 1 : pages.size();
    // The format is worked out before the row goes in and before the selection moves; afterwards
    // the first selected row would be a different one.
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
    if (*first + 1 == state.pages.size())
        return EnterRow { InsertPage(state), true };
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
    // The index is compared with the size after the removal. When no row stands there any more,
    // nothing gets selected.
    if (removed->last < pages.size())
        pages.SetSelected(removed->last, true);
    state.modified = true;
    return true;
}

bool DeleteAllPages(EditorState& state, UserPrompts& prompts, const std::function<void()>& endEdit)
{
    if (prompts.AskYesNo(kDeleteAllQuestion) != Answer::Yes)
        return false;
    // Runs after the Yes and before the rows go, so that an open edit can still store its text in
    // an existing row.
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

} // namespace lumtrax
