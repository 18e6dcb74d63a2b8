/*
 * Turns mouse and keyboard gestures into selection and focus changes on a PageList. Each gesture
 * first calls Follow, which drops remembered state if the selection version has moved, and ends
 * with Done, which records the new version. Ranges run from anchor_ and are laid over base_, a
 * snapshot that is not altered while a range grows or shrinks. A mouse gesture runs Press, Drag,
 * Release, with pressed_, dragged_ and ctrlDrag_ carrying its state between the calls.
 */
#include "core/model/selection_gestures.h"

#include <algorithm>

namespace lumtrax {

SelectionGestures::SelectionGestures(PageList& pages)
    : pages_(pages)
{ }

void SelectionGestures::Follow()
{
    if (followed_ && version_ == pages_.selectionVersion())
        return;
    // What was selected by others counts as one plain gesture on the focused row.
    followed_ = true;
    // With the base empty, a following Shift range replaces the outside selection instead of
    // adding to it.
    base_.clear();
    anchor_ = pages_.FocusedRow();
    // A selection change between press and release also cancels the pending decision, so the
    // release leaves the new selection alone.
    decideAtRelease_ = false;
}

void SelectionGestures::KeepBase(bool cleared)
{
    if (cleared)
        base_.clear();
    else
        base_ = pages_.SelectedRows();
}

// The remembered anchor may lie past the end once the list has shrunk; then the focused row
// serves, and failing that the given row.
size_t SelectionGestures::AnchorOr(size_t row) const
{
    if (anchor_ && *anchor_ < pages_.size())
        return *anchor_;
    if (const auto focused = pages_.FocusedRow())
        return *focused;
    return row;
}

void SelectionGestures::SetRow(size_t row, bool selected)
{
    pages_.SetSelected(row, selected);
}

void SelectionGestures::SelectAlone(size_t row)
{
    KeepBase(true);
    pages_.SelectOnly({ row });
}

// Rebuilds the whole selection from base_ each time, so rows a shrinking range leaves regain their
// earlier state. With anchor 3 and an empty base, Shift to 7 and then to 5 ends with 3 to 5.
void SelectionGestures::SelectRange(size_t from, size_t to, RangeMode mode)
{
    const size_t low = std::min(from, to);
    const size_t high = std::max(from, to);
    const auto inRange = [&](size_t row) { return row >= low && row <= high; };
    std::vector<size_t> rows;
    rows.reserve(base_.size() + (high - low + 1));
    switch (mode) {
    case RangeMode::Select:
        for (size_t row : base_)
            if (!inRange(row))
                rows.push_back(row);
        for (size_t row = low; row <= high; ++row)
            rows.push_back(row);
        break;
    case RangeMode::Deselect:
        for (size_t row : base_)
            if (!inRange(row))
                rows.push_back(row);
        break;
    case RangeMode::Toggle: {
        size_t next = 0;
        for (size_t row = low; row <= high; ++row) {
            // Walks base_ alongside the range, which relies on base_ being in ascending order.
            // Base 2, 4, 6 toggled over 3 to 5 adds 3 and 5 here, then 2 and 6 below; 4 drops out.
            while (next < base_.size() && base_[next] < row)
                ++next;
            if (next == base_.size() || base_[next] != row)
                rows.push_back(row);
        }
        for (size_t row : base_)
            if (!inRange(row))
                rows.push_back(row);
        break;
    }
    }
    pages_.SelectOnly(rows);
}

void SelectionGestures::Press(size_t row, SelectionKeys keys, bool rightButton)
{
    if (row >= pages_.size())
        return;
    Follow();
    PageList::Batch batch(pages_);
    pressed_ = row;
    dragged_ = false;
    decideAtRelease_ = false;
    ctrlDrag_ = RangeMode::Toggle;
    if (rightButton) {
        if (!keys.ctrl && !keys.shift && !pages_.IsSelected(row))
            SelectAlone(row);
        anchor_ = row;
    } else if (keys.shift) {
        anchor_ = AnchorOr(row);
        SelectRange(*anchor_, row, RangeMode::Select);
    } else if (keys.ctrl) {
        const bool wasSelected = pages_.IsSelected(row);
        // The snapshot must be taken before the row is toggled, so that a Ctrl drag starts from
        // the selection as it was before the press.
        KeepBase(false);
        SetRow(row, !wasSelected);
        // A Ctrl press that deselects row 4 makes a drag to row 6 take out 4 to 6; one that
        // selects it adds them.
        ctrlDrag_ = wasSelected ? RangeMode::Deselect : RangeMode::Select;
        anchor_ = row;
    } else if (pages_.IsSelected(row)) {
        // Collapsing to this row now would lose a multiple selection, so it waits for a release
        // without a drag.
        decideAtRelease_ = true;
        anchor_ = row;
    } else {
        SelectAlone(row);
        anchor_ = row;
    }
    pages_.SetFocused(row, true);
    Done();
}

void SelectionGestures::Drag(size_t row, SelectionKeys keys)
{
    if (!pressed_ || row >= pages_.size())
        return;
    Follow();
    PageList::Batch batch(pages_);
    dragged_ = true;
    decideAtRelease_ = false;
    const size_t from = AnchorOr(*pressed_);
    if (keys.ctrl) {
        SelectRange(from, row, ctrlDrag_);
    } else {
        // A drag without Ctrl discards the base, so the range becomes the entire selection.
        KeepBase(true);
        SelectRange(from, row, RangeMode::Select);
    }
    pages_.SetFocused(row, true);
    Done();
}

void SelectionGestures::Release(std::optional<size_t> row, SelectionKeys keys, bool rightButton)
{
    Follow();
    // Collapses to the pressed row only if the button comes up on that same row, still present and
    // selected, with no drag and no modifier.
    if (decideAtRelease_ && !dragged_ && row && row == pressed_ && *row < pages_.size()
        && pages_.IsSelected(*row) && !keys.ctrl && !keys.shift && !rightButton)
        SelectAlone(*row);
    pressed_.reset();
    decideAtRelease_ = false;
    dragged_ = false;
    ctrlDrag_ = RangeMode::Toggle;
    Done();
}

void SelectionGestures::MoveTo(size_t row, SelectionKeys keys)
{
    if (row >= pages_.size())
        return;
    Follow();
    PageList::Batch batch(pages_);
    if (keys.ctrl) {
        // Only the anchor and the focus move, so a later Shift range starts from here.
        anchor_ = row;
    } else if (keys.shift) {
        anchor_ = AnchorOr(row);
        SelectRange(*anchor_, row, RangeMode::Select);
    } else {
        SelectAlone(row);
        anchor_ = row;
    }
    pages_.SetFocused(row, true);
    Done();
}

void SelectionGestures::Space(bool ctrl)
{
    Follow();
    const auto focused = pages_.FocusedRow();
    if (!focused)
        return;
    KeepBase(false);
    SetRow(*focused, ctrl ? !pages_.IsSelected(*focused) : true);
    Done();
}

void SelectionGestures::SelectAll()
{
    Follow();
    // An empty base lets a later Shift range shrink the full selection to just that range.
    KeepBase(true);
    pages_.SetSelectedRange(0, pages_.size(), true);
    Done();
}

} // namespace lumtrax
