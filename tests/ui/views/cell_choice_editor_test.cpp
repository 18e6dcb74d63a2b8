/*
 * Drives the drop-down editor that the page grid opens on columns with fixed values, and checks
 * the list it offers, the item it starts on and the text that reaches the cell. The tests fill the
 * state, open the editor with OpenChoice() and then pick an item, press keys or leave. Cells hold
 * the Chinese names in GBK, in the English interface too, so expected cell texts go through
 * ToGbk() while list items are compared as Qt strings.
 */
#include "ui/views/page_grid_fixture.h"

#include "ui/views/cell_choice_editor.h"

#include "ui/platform/interface_translation.h"

#include <QAbstractItemView>
#include <QSignalSpy>

namespace lumtrax::test {
namespace {

class CellChoiceEditorTest : public PageGridTest
{
protected:
    // Opens the cell by two clicks and then searches the view's children. A finished editor can
    // still be among them, so it is passed over; null means that no drop-down is open.
    CellChoiceEditor* OpenChoice(int row, PageColumn column)
    {
        OpenEditor(row, static_cast<int>(column));
        const auto editors = view->findChildren<CellChoiceEditor*>();
        for (CellChoiceEditor* editor : editors)
            if (!editor->IsFinished())
                return editor;
        return nullptr;
    }

    static QStringList Items(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.push_back(box->itemText(i));
        return items;
    }
};

TEST_F(CellChoiceEditorTest, EachColumnListsItsValuesInOrder)
{
    // The items are "1" to "100", so the number n stands at index n - 1.
    QStringList repeats;
    for (int i = 1; i <= 100; ++i)
        repeats.push_back(QString::number(i));
    const struct
    {
        PageColumn column;
        QStringList items;
    } cases[] = {
        { PageColumn::Lines, { QStringLiteral("1"), QStringLiteral("2") } },
        { PageColumn::Direction,
            { QStringLiteral("水平/水平"), QStringLiteral("垂直/垂直"),
                QStringLiteral("垂直/水平") } },
        { PageColumn::Border,
            { QStringLiteral("无"), QStringLiteral("方框"), QStringLiteral("圆框"),
                QStringLiteral("尖框"), QStringLiteral("左尖框"), QStringLiteral("右尖框") } },
        { PageColumn::Spacing,
            { QStringLiteral("窄"), QStringLiteral("中"), QStringLiteral("宽") } },
        { PageColumn::Repeat, repeats },
    };
    AddPages(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.column));
        CellChoiceEditor* editor = OpenChoice(0, c.column);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(Items(editor), c.items);
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_FALSE(editor->view()->isVisible()) << "the list does not drop down by itself";
        // The cases share row 0, so this editor has to be gone before the next column is clicked.
        view->AbandonEdit();
        QApplication::processEvents();
    }
}

// An item matches if it begins with the cell's text, and the first match wins. "1" gives index 0
// although "10" and "100" begin with it too; "10" cannot match the item "1" and gives 9. "垂直"
// gives 1, the first of two candidates. "框" stands only at the end of the names, so nothing is
// selected.
TEST_F(CellChoiceEditorTest, PreselectsTheFirstItemBeginningWithTheCellText)
{
    const struct
    {
        PageColumn column;
        const char* cell;
        int index; // -1: none selected
    } cases[] = {
        { PageColumn::Repeat, "10", 9 },
        { PageColumn::Repeat, "7", 6 },
        { PageColumn::Repeat, "1", 0 },
        { PageColumn::Repeat, "100", 99 },
        { PageColumn::Border, "尖框", 3 },
        { PageColumn::Border, "左", 4 },
        { PageColumn::Border, "框", -1 },
        { PageColumn::Direction, "垂直", 1 },
    };
    AddPages(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        state.pages.SetText(0, c.column, ToGbk(c.cell));
        CellChoiceEditor* editor = OpenChoice(0, c.column);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->currentIndex(), c.index);
        view->AbandonEdit();
        QApplication::processEvents();
    }
    // Called directly with a made-up item, as digits and Chinese names have no case to compare.
    EXPECT_EQ(
        CellChoiceEditor::PreselectedIndex({ QStringLiteral("Abc") }, QStringLiteral("aB")), 0)
        << "compared without regard to case";
}

TEST_F(CellChoiceEditorTest, PickingAnItemWritesItAtOnceAndReports)
{
    // Two pages, so that a pick written to the first row instead of the edited one would show.
    AddPages(2);
    QSignalSpy changed(view, &PageListView::cellChanged);
    CellChoiceEditor* editor = OpenChoice(1, PageColumn::Border);
    ASSERT_NE(editor, nullptr);
    editor->showPopup();
    QAbstractItemView* list = editor->view();
    ASSERT_TRUE(list->isVisible());
    // Index 2 is "圆框", after "无" and "方框". visualRect() is in the coordinates of the list's
    // viewport, so the click goes there and not to the combo box.
    const QRect item = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    // The pick need not have ended the edit when the click returns, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view->IsEditing(); }));

    EXPECT_EQ(Cell(1, PageColumn::Border), ToGbk("圆框"));
    // The state keeps both sides of the edit: "无" from the default format and the picked name.
    EXPECT_EQ(state.editedCell.previousText, ToGbk("无"));
    EXPECT_EQ(state.editedCell.newText, ToGbk("圆框"));
    // The closed list leaves the window inactive on the test platform; the focus child counts.
    EXPECT_EQ(window->focusWidget(), view);
    // The report may come later than the text. A timeout here is an ordinary failure; the
    // assertion after it keeps at(0) from reading an empty list.
    EXPECT_TRUE(QTest::qWaitFor([&changed] { return changed.count() == 1; }));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(1).toInt(), static_cast<int>(PageColumn::Border));
}

TEST_F(CellChoiceEditorTest, KeysChooseEnterAcceptsEscCancels)
{
    AddPages(1);
    QSignalSpy changed(view, &PageListView::cellChanged);
    CellChoiceEditor* editor = OpenChoice(0, PageColumn::Spacing);
    // Down moves the choice from "窄" to "中", and Esc drops it, so the cell keeps "窄".
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Cell(0, PageColumn::Spacing), ToGbk("窄"));

    editor = OpenChoice(0, PageColumn::Spacing);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Cell(0, PageColumn::Spacing), ToGbk("宽"));
    QApplication::processEvents();
    // Two edits but one report: the cancelled one sent none.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(CellChoiceEditorTest, InEnglishTheListShowsEnglishNamesAndTheCellKeepsTheChineseOnes)
{
    // A named object, so that it lives to the end of the test; a temporary would be gone before
    // the editor opens.
    const InterfaceTranslation english(Language::English);
    AddPages(1);
    state.pages.SetText(0, PageColumn::Border, ToGbk("尖框"));
    CellChoiceEditor* editor = OpenChoice(0, PageColumn::Border);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Items(editor),
        (QStringList { QStringLiteral("None"), QStringLiteral("Box"), QStringLiteral("Rounded Box"),
            QStringLiteral("Pointed Box"), QStringLiteral("Left-Pointed Box"),
            QStringLiteral("Right-Pointed Box") }));
    EXPECT_EQ(editor->currentIndex(), 3) << "preselected by the stored name";
    // From index 3 to 4, shown as "Left-Pointed Box"; the cell receives that item's Chinese name,
    // not the text on screen.
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Cell(0, PageColumn::Border), ToGbk("左尖框"));

    // A text that is no name is kept as it is when nothing is chosen.
    state.pages.SetText(0, PageColumn::Border, ToGbk("框"));
    editor = OpenChoice(0, PageColumn::Border);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentIndex(), -1);
    // With no item selected there is no name to store. Writing the box's empty text here would
    // wipe the cell.
    view->EndEdit();
    QApplication::processEvents();
    EXPECT_EQ(Cell(0, PageColumn::Border), ToGbk("框"));
}

TEST_F(CellChoiceEditorTest, LeavingWithoutAMatchingItemKeepsTheCellsText)
{
    AddPages(1);
    // "odd" begins none of the items, so the edit ends without a choice; it must then also stay
    // silent, with no cellChanged.
    state.pages.SetText(0, PageColumn::Border, "odd");
    QSignalSpy changed(view, &PageListView::cellChanged);
    CellChoiceEditor* editor = OpenChoice(0, PageColumn::Border);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentIndex(), -1);
    view->EndEdit();
    QApplication::processEvents();
    EXPECT_EQ(Cell(0, PageColumn::Border), "odd");
    EXPECT_EQ(changed.count(), 0);
}

} // namespace
} // namespace lumtrax::test
