#pragma once

// The commands that change the number and order of pages: insert page, delete the selected
// pages, delete all pages, move page up and down. Each keeps column 0 equal to the row's
// position plus one and sets the modified flag when it changes the list.
//
// In-place editing is the caller's business: before InsertPage the caller ends any open edit
// (its text is kept); before DeleteSelectedPages, MovePageUp and MovePageDown it abandons the
// edit (nothing is stored, the moved pages keep their texts from before the edit). Delete all
// ends the edit only once the question has been answered Yes, through `endEdit`.

#include "core/document/editor_state.h"
#include "core/model/interface_text.h"
#include "core/model/user_prompts.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace lumtrax {

inline constexpr const char* kDeleteSelectedQuestion = UserText("Core", "确定删除选中页面吗?");
inline constexpr const char* kDeleteAllQuestion = UserText("Core", "确定删除所有页面吗?");

// Enabling rules of the commands.
inline bool CanDeleteSelectedPages(const PageList& pages)
{
    return pages.SelectedCount() > 0;
}
inline bool CanDeleteAllPages(const PageList& pages)
{
    return !pages.empty();
}
// A full document (kDocumentPageLimit pages) takes no new page: saved, it could not be read
// again.
inline bool CanInsertPage(const PageList& pages)
{
    return RoomForPages(pages) > 0;
}
bool CanMovePageUp(const PageList& pages); // exactly one row selected, not the first
bool CanMovePageDown(const PageList& pages); // exactly one row selected, not the last

// The format a new page takes: the first selected row's, else the last row's, else the
// defaults of a new page; the content is empty (the list sets the number).
PageRecord NewPageFormat(const PageList& pages);

// A new page behind the first selected row with that row's format (the row gives up its
// selected and focused states), or the first page with the defaults, or a page appended with
// the last row's format when none is selected. The new row is selected and focused; its
// position is returned (for scrolling it into view). Nothing changes in a full document.
std::optional<size_t> InsertPage(EditorState& state);

// Enter in the list with a page selected: the row whose content the text editor opens on, the
// first selected one. On the last page a new page is appended first, made as InsertPage makes
// it (the last page's format, an empty content; it takes the selection and focus from the
// last page), unless the document is full: then the last page is edited. Nothing when no page
// is selected.
struct EnterRow
{
    size_t row;
    bool appended;
};
std::optional<EnterRow> RowToEditOnEnter(EditorState& state);

// Asks, then deletes every selected row in one pass and selects the row that followed the
// last deleted one. False when the answer was not Yes or nothing was selected.
bool DeleteSelectedPages(EditorState& state, UserPrompts& prompts);

// Asks, then removes all rows and columns (the list's columns are no longer set up). The empty
// document counts as changed. False when the answer was not Yes.
bool DeleteAllPages(
    EditorState& state, UserPrompts& prompts, const std::function<void()>& endEdit = {});

// Swap the contents and formats of the one selected row and the row above (below) it; the page
// numbers stay with the positions and the selection and focus move with the page. False when
// the command is not enabled.
bool MovePageUp(EditorState& state);
bool MovePageDown(EditorState& state);

// Pages dragged in the list: the selected pages, in list order, go together into the gap
// before row `gap` (counted in the list as it stands; its size is the gap behind the last
// page). The pages between close up and keep their order, the page numbers stay with the
// positions, the moved pages stay selected and the focus stays on its page. One change of the
// rows between, so a history records it as one step. False when nothing is selected or every
// page would stand where it stands.
bool MoveSelectedPagesTo(EditorState& state, size_t gap);

} // namespace lumtrax
