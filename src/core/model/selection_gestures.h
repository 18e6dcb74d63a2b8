#pragma once

// How the mouse and the keyboard change the selected and focused rows of the page list, as a
// list control with several selectable rows does: a plain click or move selects the one row,
// Ctrl toggles a row, Shift selects the range from the anchor (the row of the last plain or
// Ctrl gesture) on top of what was selected before that gesture. The PageList's flags are the
// only selection there is; these rules write them, and anything else that writes them (a
// command selecting the page it made) simply becomes the starting point of the next gesture.

#include "core/model/page_list.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumtrax {

struct SelectionKeys
{
    bool ctrl = false;
    bool shift = false;
};

class SelectionGestures
{
public:
    explicit SelectionGestures(PageList& pages);

    // A mouse button went down on `row`. A plain press on a selected row keeps the selection
    // (it may start a drag) and decides at the release. The right button selects only an
    // unselected row, and only without Ctrl or Shift.
    void Press(size_t row, SelectionKeys keys, bool rightButton = false);
    // The mouse moved onto `row` with the button held since a press on a row: the range from
    // the anchor to it, replacing the selection, or with Ctrl added to (taken from) it as the
    // press added (took) its row.
    void Drag(size_t row, SelectionKeys keys);
    // The button came up on `row` (none: beside the rows).
    void Release(std::optional<size_t> row, SelectionKeys keys, bool rightButton = false);

    // The keyboard moved the focus to `row` (arrows, page keys, Home, End): alone it selects
    // the row, with Shift the range from the anchor, with Ctrl only the focus moves.
    void MoveTo(size_t row, SelectionKeys keys);
    // Space adds the focused row to the selection; Ctrl+Space toggles it.
    void Space(bool ctrl);
    void SelectAll();

private:
    enum class RangeMode { Select, Deselect, Toggle };

    // Starts afresh when someone else changed the selection since the last gesture.
    void Follow();
    void Done() { version_ = pages_.selectionVersion(); }
    // The selection before a plain or Ctrl gesture, which a later range is laid over.
    void KeepBase(bool cleared);
    void SelectRange(size_t from, size_t to, RangeMode mode);
    void SetRow(size_t row, bool selected);
    // A plain gesture's selection: the row alone, nothing kept under it.
    void SelectAlone(size_t row);
    size_t AnchorOr(size_t row) const;

    PageList& pages_;
    uint64_t version_ = 0;
    bool followed_ = false;
    std::optional<size_t> anchor_;
    std::vector<size_t> base_;
    RangeMode ctrlDrag_ = RangeMode::Toggle; // what a Ctrl drag does, set by its press
    std::optional<size_t> pressed_;
    bool decideAtRelease_ = false;
    bool dragged_ = false;
};

} // namespace lumtrax
