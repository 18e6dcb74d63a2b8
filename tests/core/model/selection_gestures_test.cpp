// The list control's selection rules, played on the core flags: each case is a sequence of
// gestures on a list of ten pages and the selection and focus it leaves.

#include "core/model/selection_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumtrax {
namespace {

// One gesture with its row and the keys held. Space takes its row from the focus and looks at ctrl
// alone; All ignores the row and both keys.
struct Step
{
    enum Kind { Click, Down, RightClick, Drag, Release, Move, Space, All, Others } kind;
    size_t row = 0;
    bool ctrl = false;
    bool shift = false;
};

constexpr bool kCtrl = true;
constexpr bool kShift = true;

Step Click(size_t row, bool ctrl = false, bool shift = false)
{
    return { Step::Click, row, ctrl, shift };
}
// A press alone; Up(row) releases it.
Step Down(size_t row, bool ctrl = false)
{
    return { Step::Down, row, ctrl, false };
}
Step Up(size_t row)
{
    return { Step::Release, row };
}

// SelectedRows() is compared as a whole, so the expected rows stand in ascending order. A case
// must end with a focused row; the state without one is covered by the last test.
struct GestureCase
{
    const char* name;
    std::vector<Step> steps;
    std::vector<size_t> selected;
    size_t focused;
};

class SelectionGesturesTest : public testing::TestWithParam<GestureCase>
{
};

TEST_P(SelectionGesturesTest, LeaveTheSelectionAListControlWould)
{
    PageList pages;
    for (int i = 0; i < 10; ++i)
        pages.InsertRow(pages.size(), DefaultPage());
    // The gestures act on this same list, so the results are read from pages and not from the
    // gestures object.
    SelectionGestures gestures(pages);
    const GestureCase& c = GetParam();
    for (const Step& s : c.steps) {
        const SelectionKeys keys { s.ctrl, s.shift };
        switch (s.kind) {
        case Step::Click:
            gestures.Press(s.row, keys);
            gestures.Release(s.row, keys);
            break;
        case Step::Down:
            // Without the release, the state between button down and button up can be checked,
            // where a press on a selected row has not yet reduced the selection.
            gestures.Press(s.row, keys);
            break;
        case Step::RightClick:
            gestures.Press(s.row, keys, true);
            gestures.Release(s.row, keys, true);
            break;
        case Step::Drag:
            gestures.Drag(s.row, keys);
            break;
        case Step::Release:
            gestures.Release(s.row, keys);
            break;
        case Step::Move:
            gestures.MoveTo(s.row, keys);
            break;
        case Step::Space:
            gestures.Space(s.ctrl);
            break;
        case Step::All:
            gestures.SelectAll();
            break;
        case Step::Others: // a command selects one page and focuses it
            // Changes the list without telling the gestures object. For row 1 it selects rows 1
            // and 3 and focuses 3, so a following Shift move to 5 has to start at 3 and leave 3,
            // 4, 5.
            pages.SelectOnly({ s.row, s.row + 2 });
            pages.SetFocused(s.row + 2, true);
            break;
        }
    }
    EXPECT_EQ(pages.SelectedRows(), c.selected);
    EXPECT_EQ(pages.FocusedRow(), c.focused);
}

// Shift replaces the range from the anchor but keeps rows selected apart from it: after clicks on
// 1 and, with Ctrl, on 5, Shift and 7 give 1, 5, 6, 7. A Ctrl drag repeats what its press did:
// with 0 to 5 selected, pressing 2 takes it away and dragging to 3 takes 3 as well, leaving 0, 1,
// 4, 5. With the keys, a Ctrl move shifts the focus alone, and Ctrl with Space then makes row 5
// the new anchor, so Shift to 6 adds to 2 and 3.
const GestureCase kCases[] = {
    { "PlainClickSelectsOneRow", { Click(1), Click(4) }, { 4 }, 4 },
    { "CtrlClickTogglesRows", { Click(1), Click(3, kCtrl), Click(5, kCtrl), Click(3, kCtrl) },
        { 1, 5 }, 3 },
    { "ShiftClickSelectsFromTheAnchorAndReplacesItsLastRange",
        { Click(1), Click(4, false, kShift), Click(2, false, kShift) }, { 1, 2 }, 2 },
    { "ShiftClickKeepsWhatWasSelectedBeforeTheAnchor",
        { Click(1), Click(5, kCtrl), Click(7, false, kShift) }, { 1, 5, 6, 7 }, 7 },
    { "APressOnASelectedRowKeepsTheSelectionUntilTheRelease",
        { Click(1), Click(3, false, kShift), Down(2) }, { 1, 2, 3 }, 2 },
    { "ItsReleaseSelectsThatRowAlone", { Click(1), Click(3, false, kShift), Down(2), Up(2) }, { 2 },
        2 },
    { "DraggingSelectsFromThePressedRow", { Down(1), { Step::Drag, 4 }, { Step::Drag, 2 }, Up(2) },
        { 1, 2 }, 2 },
    { "ACtrlDragAddsAsItsPressAdded", { Click(0), Down(3, kCtrl), { Step::Drag, 5, kCtrl }, Up(5) },
        { 0, 3, 4, 5 }, 5 },
    { "ACtrlDragTakesAwayAsItsPressTookAway",
        { Click(0), Click(5, false, kShift), Down(2, kCtrl), { Step::Drag, 3, kCtrl }, Up(3) },
        { 0, 1, 4, 5 }, 3 },
    { "KeysMoveSelectExtendAndToggle",
        { { Step::Move, 2 }, { Step::Move, 3, false, kShift }, { Step::Move, 5, kCtrl },
            { Step::Space, 0, kCtrl }, { Step::Move, 6, false, kShift } },
        { 2, 3, 5, 6 }, 6 },
    { "SpaceAddsTheFocusedRow", { Click(4), { Step::Move, 7, kCtrl }, { Step::Space } }, { 4, 7 },
        7 },
    { "ARightClickSelectsOnlyAnUnselectedRow",
        { Click(1), Click(2, kCtrl), { Step::RightClick, 2 }, { Step::RightClick, 6 } }, { 6 }, 6 },
    { "ARightClickWithCtrlOnlyMovesTheFocus", { Click(1), { Step::RightClick, 6, kCtrl } }, { 1 },
        6 },
    { "ASelectionMadeByACommandIsWhereShiftStarts",
        { Click(8), { Step::Others, 1 }, { Step::Move, 5, false, kShift } }, { 3, 4, 5 }, 5 },
    { "SelectAllKeepsTheFocus", { Click(3), { Step::All } }, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, 3 },
};

// googletest builds the test's name from this text, so each case name must be unique and made of
// plain letters or digits, without blanks.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionGesturesTest, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST(SelectionGestures, RowsBeyondTheListChangeNothing)
{
    PageList pages;
    pages.InsertRow(0, DefaultPage());
    SelectionGestures gestures(pages);
    // The list has row 0 alone, so rows 3, 5 and 1 are all outside it; 1 is the first row past the
    // end.
    gestures.Press(3, {});
    gestures.Drag(5, {});
    gestures.MoveTo(1, {});
    gestures.Space(false); // no focused row
    EXPECT_EQ(pages.SelectedCount(), 0u);
    EXPECT_FALSE(pages.FocusedRow());
}

} // namespace
} // namespace lumtrax
