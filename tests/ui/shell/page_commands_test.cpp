/*
 * Runs the page commands through the real main window: inserting, deleting, moving and enabling
 * pages, and their effect on an open cell edit. A test usually loads a small label file, selects
 * rows, sends a key or triggers a command, then compares the page store with the grid model, the
 * prompt log and the modified flag. Prompts are answered from a list that has to be filled before
 * the command runs. Rows are counted from 0 while the page numbers in the Number column start at
 * 1. Three tables of cases cover the answers to the delete prompt, the fate of an open edit and
 * the enabled commands.
 */
#include "support/ui/modal_widget.h"
#include "ui/dialogs/page_series_dialog.h"
#include "ui/shell/shell_fixture.h"
#include "ui/views/cell_text_editor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using test::ShellTest;
using C = EditorCommand;
using Kind = RecordingPrompts::Kind;

TEST_F(ShellTest, F5OnAnEmptyListMakesPageOneWithTheDefaults)
{
    window();
    ASSERT_EQ(grid().model()->rowCount(), 0);
    QTest::keyClick(&grid(), Qt::Key_F5);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages().page(0), DefaultPage(1));
    EXPECT_TRUE(pages().IsSelected(0));
    EXPECT_TRUE(pages().IsFocused(0));
    EXPECT_TRUE(state().modified);
    // The grid has columns only while there are pages: a first page brings all of them, and
    // deleting every page takes the count back to 0.
    EXPECT_EQ(grid().model()->rowCount(), 1);
    EXPECT_EQ(grid().model()->columnCount(), kPageColumnCount);
}

// A full document takes no new page: 插入页面 is disabled, F5 adds nothing and Enter on the last
// page edits it.
TEST_F(ShellTest, AFullDocumentTakesNoPageFromF5OrEnter)
{
    window();
    // The pages are collected in a separate store and moved in with one insert, so the document
    // gets full without running the insert command once per page.
    PageStore full;
    const PageRecord minimal = DefaultPage();
    for (size_t i = 0; i < kDocumentPageLimit; ++i)
        full.Append(minimal);
    pages().InsertRows(0, std::move(full));
    const size_t last = kDocumentPageLimit - 1;
    Select({ last });
    grid().ScrollToRow(last);
    EXPECT_FALSE(Enabled(C::InsertPage));

    QTest::keyClick(&grid(), Qt::Key_F5);
    QTest::keyClick(&grid(), Qt::Key_Return);
    // Work that the two keys left in the event queue has to be done before the counts are
    // compared, or a page added late would go unnoticed.
    QApplication::processEvents();
    EXPECT_EQ(pages().size(), kDocumentPageLimit);
    EXPECT_EQ(grid().model()->rowCount(), static_cast<int>(kDocumentPageLimit));
    // The cast gives null both when no editor is open and when it is of another type, so the one
    // assertion below covers both before the pointer is used.
    const auto* editor = qobject_cast<CellTextEditor*>(grid().TextEditor());
    ASSERT_NE(editor, nullptr) << "Enter edits the last page";
    EXPECT_EQ(editor->cell().row(), static_cast<int>(last));
    EXPECT_EQ(editor->cell().column(), static_cast<int>(PageColumn::Content));
    // Filling the store directly does not mark the document as changed, so a set flag here would
    // come from the refused F5 or from Enter.
    EXPECT_FALSE(state().modified);
}

// 编辑 → 插入序列页面...: W001 to W250 behind the selected page, in its format, selected.
TEST_F(ShellTest, ASeriesOfPagesGoesBehindTheSelectedPageInItsFormat)
{
    Open(WriteLabel("two.lab", { "a", "b" }));
    // Gives the source page a border that the new pages can be checked for. The store holds its
    // text in GBK, hence the conversion.
    pages().SetText(0, PageColumn::Border, ToGbk("圆框"));
    Select({ 0 });
    // Has to be set up before the trigger, because the dialog is filled in and closed while the
    // command is still running. The first number is left as the dialog offers it; the expected
    // W001 relies on that being 1.
    test::WhenModal<PageSeriesDialog>([](PageSeriesDialog* dialog) {
        dialog->Line1().prefix->setText(QStringLiteral("W"));
        dialog->End()->setValue(250);
        dialog->Line1().digits->setValue(3);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    Trigger(C::InsertSeries);
    // 2 pages plus 250 new ones: row 0 keeps "a", rows 1 to 250 hold W001 to W250, and "b" moves
    // from row 1 to row 251, where its number becomes 252.
    ASSERT_EQ(pages().size(), 252u);
    const std::vector<std::string> contents = Contents();
    EXPECT_EQ(contents[1], "W001");
    EXPECT_EQ(contents[250], "W250");
    EXPECT_EQ(contents[251], "b");
    EXPECT_EQ(pages().text(250, PageColumn::Border), ToGbk("圆框"));
    EXPECT_EQ(pages().text(251, PageColumn::Number), "252");
    EXPECT_EQ(pages().SelectedCount(), 250u);
    EXPECT_FALSE(pages().IsSelected(0));
    EXPECT_TRUE(state().modified);
    EXPECT_TRUE(prompts.log.empty()) << "all fit: nothing to say";

    // Closed, the dialog changes nothing.
    test::WhenModal<PageSeriesDialog>([](PageSeriesDialog* dialog) { dialog->reject(); });
    Trigger(C::InsertSeries);
    EXPECT_EQ(pages().size(), 252u);
}

TEST_F(ShellTest, F5BehindTheSelectedPageCopiesItsFormatAndRenumbers)
{
    Open(WriteLabel("five.lab", { "1", "2", "3", "4", "5" }));
    pages().SetText(2, PageColumn::Border, ToGbk("圆框"));
    Select({ 2 });
    QTest::keyClick(&grid(), Qt::Key_F5);
    // The new page lands in row 3 with the border of row 2 but without its content; the old fourth
    // and fifth pages move down and are renumbered.
    EXPECT_EQ(Contents(), (std::vector<std::string> { "1", "2", "3", "", "4", "5" }));
    EXPECT_EQ(Numbers(), (std::vector<std::string> { "1", "2", "3", "4", "5", "6" }));
    EXPECT_EQ(GbkToUtf8(pages().text(3, PageColumn::Border)), "圆框");
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 3 }));

    // With nothing selected the new page goes to the end.
    Select({});
    QTest::keyClick(&grid(), Qt::Key_F5);
    EXPECT_EQ(pages().size(), 7u);
    EXPECT_EQ(pages().text(6, PageColumn::Number), "7");
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 6 }));
}

TEST_F(ShellTest, F5WhileEditingKeepsTheEditedText)
{
    Open(WriteLabel("one.lab", { "old" }));
    Select({ 0 });
    ASSERT_TRUE(grid().EditCellText(0, 1));
    grid().TextEditor()->setText(QStringLiteral("new"));
    // The key goes to the line edit, not to the grid. The command first stores the open text and
    // then inserts, so "new" survives and the empty page follows it.
    QTest::keyClick(grid().TextEditor(), Qt::Key_F5);
    EXPECT_FALSE(grid().IsEditing());
    EXPECT_EQ(Contents(), (std::vector<std::string> { "new", "" }));
}

// One answer to the delete prompt and the document it should leave. The selected rows are counted
// after the deletion.
struct DeleteCase
{
    Answer answer;
    std::vector<std::string> contentsAfter;
    std::vector<size_t> selectedAfter;
};

class DeleteSelectedTest : public ShellTest, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DeleteSelectedTest, DelAsksThenDeletesTheSelectedPages)
{
    const DeleteCase& c = GetParam();
    Open(WriteLabel("ten.lab", { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" }));
    Select({ 2, 5, 6 });
    prompts.answers = { c.answer };
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_EQ(prompts.log,
        (std::vector<RecordingPrompts::Entry> { { Kind::YesNo, "确定删除选中页面吗?" } }));
    EXPECT_EQ(Contents(), c.contentsAfter);
    EXPECT_EQ(pages().SelectedRows(), c.selectedAfter);
    // Asking alone changes nothing: the flag is set by Yes and stays clear after No.
    EXPECT_EQ(state().modified, c.answer == Answer::Yes);
    for (size_t i = 0; i < pages().size(); ++i)
        EXPECT_EQ(pages().text(i, PageColumn::Number), std::to_string(i + 1));
}

// With Yes, rows 2, 5 and 6 go and the selection passes to the page behind the last deleted one:
// "7" was in row 7 and, three rows fewer, is now in row 4. With No, the pages and the selection
// stay as they were.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteSelectedTest,
    ::testing::Values(DeleteCase { Answer::Yes, { "0", "1", "3", "4", "7", "8", "9" }, { 4 } },
        DeleteCase {
            Answer::No, { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" }, { 2, 5, 6 } }));

TEST_F(ShellTest, DeleteSelectedFromTheMenuWhileEditingDropsTheEdit)
{
    Open(WriteLabel("two.lab", { "a", "b" }));
    Select({ 1 });
    ASSERT_TRUE(grid().EditCellText(1, 1));
    grid().TextEditor()->setText(QStringLiteral("typed"));
    // The answer is No so that row 1 survives: its old text "b" then shows that the command itself
    // dropped the edit.
    prompts.answers = { Answer::No };
    Trigger(C::DeleteSelected);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "a", "b" }));
    EXPECT_FALSE(state().modified);
}

TEST_F(ShellTest, DelInTheTextEditorEditsTheTextNotThePages)
{
    Open(WriteLabel("one.lab", { "abc" }));
    Select({ 0 });
    ASSERT_TRUE(grid().EditCellText(0, 1));
    QLineEdit* editor = grid().TextEditor();
    // Del removes the character behind the cursor, so from position 0 "abc" becomes "bc". The
    // empty prompt log shows that the key did not reach the page command as well.
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(editor->text(), QStringLiteral("bc"));
    EXPECT_EQ(pages().size(), 1u);
}

TEST_F(ShellTest, DeleteAllAsksAndLeavesAnEmptyChangedDocument)
{
    Open(WriteLabel("three.lab", { "a", "b", "c" }));
    prompts.answers = { Answer::No };
    Trigger(C::DeleteAll);
    EXPECT_EQ(pages().size(), 3u);
    prompts.answers = { Answer::Yes };
    Trigger(C::DeleteAll);
    // The log is not cleared between the two triggers, so it holds the same question twice.
    EXPECT_EQ(prompts.Texts(),
        (std::vector<std::string> { "确定删除所有页面吗?", "确定删除所有页面吗?" }));
    EXPECT_TRUE(pages().empty());
    EXPECT_EQ(grid().model()->columnCount(), 0);
    EXPECT_TRUE(state().modified);
    // The document counts as changed, yet saving is disabled because it has no pages.
    EXPECT_FALSE(Enabled(C::FileSave));
    EXPECT_FALSE(Enabled(C::DeleteAll));
}

TEST_F(ShellTest, CtrlUpAndCtrlDownMoveTheSelectedPage)
{
    Open(WriteLabel("four.lab", { "a", "b", "c", "d" }));
    Select({ 3 });
    QTest::keyClick(&grid(), Qt::Key_Up, Qt::ControlModifier);
    // The second key moves the same page again because selection and focus travel with it: "d"
    // goes from row 3 to 2 to 1. The numbers belong to the positions and stay 1 to 4.
    QTest::keyClick(&grid(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "a", "d", "b", "c" }));
    EXPECT_EQ(Numbers(), (std::vector<std::string> { "1", "2", "3", "4" }));
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 1 }));
    EXPECT_TRUE(pages().IsFocused(1));
    QTest::keyClick(&grid(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "a", "b", "d", "c" }));
    EXPECT_TRUE(state().modified);
}

TEST_F(ShellTest, TheTextEditorKeepsCtrlKeysAndTheDropDownLetsDelThrough)
{
    Open(WriteLabel("two.lab", { "a", "b" }));
    Select({ 0 });
    ASSERT_TRUE(grid().EditCellText(0, 1));
    QLineEdit* editor = grid().TextEditor();
    QTest::keyClick(editor, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(grid().IsEditing());
    EXPECT_EQ(Contents(), (std::vector<std::string> { "a", "b" })) << "Ctrl+Down moved a page";
    EXPECT_EQ(services.initialNames.size(), 1u) << "Ctrl+S reached the save command";

    // F5 is the editor's too: it is not one of the keys the text editor keeps.
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(pages().size(), 3u);

    // Row 2 exists only because F5 has just added it.
    Select({ 2 });
    ASSERT_TRUE(grid().EditCellChoice(2, 3));
    prompts.answers = { Answer::No };
    // The drop-down has the focus here. Unlike the line edit it does not use Del for itself, so
    // the key reaches the page command and its prompt appears.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string> { "确定删除选中页面吗?" }));
}

// A command meets an open edit as its row in the command table says: it keeps it open, ends it
// (the text stored), drops it (nothing stored), or acts on the text editor's own text.
struct OpenEditCase
{
    C command;
    bool stillEditing;
    std::vector<std::string> contents; // of the first two pages afterwards
};

class OpenEditTest : public ShellTest, public ::testing::WithParamInterface<OpenEditCase>
{
};

TEST_P(OpenEditTest, TheCommandKeepsEndsOrDropsTheEditAsItsRowSays)
{
    const OpenEditCase& c = GetParam();
    Open(WriteLabel("three.lab", { "a", "b", "c" }));
    Select({ 0 });
    ASSERT_TRUE(grid().EditCellText(0, 1));
    grid().TextEditor()->setText(QStringLiteral("typed"));
    // Selected text gives the Copy case something to act on inside the text editor.
    grid().TextEditor()->selectAll();
    Trigger(c.command);
    EXPECT_EQ(grid().IsEditing(), c.stillEditing) << Info(c.command).text;
    const std::vector<std::string> contents = Contents();
    // Only two rows are compared because the cases end with different page counts: InsertPage
    // makes four of the three. The range needs at least two pages, so a case that deletes down to
    // fewer would not fit here.
    EXPECT_EQ(std::vector<std::string>(contents.begin(), contents.begin() + 2), c.contents)
        << Info(c.command).text;
}

// "a" or "typed" in the result tells the rules apart. Sound, ToolBar and Copy leave the edit open
// with nothing stored yet. SpacingWide and InsertPage store "typed" first, and InsertPage then
// puts its empty page in row 1. MoveDown drops the text, so the old "a" changes places with "b".
INSTANTIATE_TEST_SUITE_P(Rules, OpenEditTest,
    ::testing::Values(OpenEditCase { C::Sound, true, { "a", "b" } },
        OpenEditCase { C::ToolBar, true, { "a", "b" } },
        OpenEditCase { C::SpacingWide, false, { "typed", "b" } },
        OpenEditCase { C::InsertPage, false, { "typed", "" } },
        OpenEditCase { C::MoveDown, false, { "b", "a" } },
        OpenEditCase { C::Copy, true, { "a", "b" } }));

// Which page commands are enabled for a list of `count` pages with `selected` rows selected.
struct EnablingCase
{
    int count;
    std::vector<size_t> selected;
    // The expected state of each command; `save` stands for both Save and Save As.
    bool deleteSelected, deleteAll, moveUp, moveDown, save;
};

class PageEnablingTest : public ShellTest, public ::testing::WithParamInterface<EnablingCase>
{
};

TEST_P(PageEnablingTest, MenuItemsAndKeysFollowTheRules)
{
    const EnablingCase& c = GetParam();
    std::vector<std::string> contents;
    for (int i = 0; i < c.count; ++i)
        contents.push_back(std::to_string(i));
    // For a count of 0 no file is opened, and the list stays empty as it is at the start.
    if (c.count > 0)
        Open(WriteLabel("pages.lab", contents));
    pages().SelectOnly(c.selected);
    // The selection was changed in the store, not by a command, so pending events are run before
    // the command states are read.
    QApplication::processEvents();
    EXPECT_EQ(Enabled(C::DeleteSelected), c.deleteSelected);
    EXPECT_EQ(Enabled(C::DeleteAll), c.deleteAll);
    EXPECT_EQ(Enabled(C::MoveUp), c.moveUp);
    EXPECT_EQ(Enabled(C::MoveDown), c.moveDown);
    EXPECT_EQ(Enabled(C::FileSave), c.save);
    EXPECT_EQ(Enabled(C::FileSaveAs), c.save);
    // No case comes near kDocumentPageLimit, where this command would be disabled.
    EXPECT_TRUE(Enabled(C::InsertPage));
    EXPECT_TRUE(Enabled(C::FileNew));
    EXPECT_TRUE(Enabled(C::FileOpen));
    // The print command waits for the start-up message and a page.
    EXPECT_FALSE(Enabled(C::Print));
    // The keys of the table follow their commands.
    for (size_t i = 0; i < KeyTable().size(); ++i)
        EXPECT_EQ(window().keyActions()[i]->isEnabled(), Enabled(KeyTable()[i].command));
}

// Saving and deleting all need a page but no selection; deleting the selected pages needs a
// selection. Moving needs exactly one selected page with a neighbour on that side: of three pages,
// row 0 can only go down, row 2 only up, and rows 0 and 1 together not at all.
INSTANTIATE_TEST_SUITE_P(Selections, PageEnablingTest,
    ::testing::Values(EnablingCase { 0, {}, false, false, false, false, false },
        EnablingCase { 3, {}, false, true, false, false, true },
        EnablingCase { 3, { 0 }, true, true, false, true, true },
        EnablingCase { 3, { 1 }, true, true, true, true, true },
        EnablingCase { 3, { 2 }, true, true, true, false, true },
        EnablingCase { 3, { 0, 1 }, true, true, false, false, true },
        EnablingCase { 1, { 0 }, true, true, false, false, true }));

} // namespace
} // namespace lumtrax
