/*
 * Exercises the line editor of the content column: how an edit is stored, cancelled or refused,
 * which keys it keeps from the window, and how its width follows the text. The tests open it with
 * the fixture's two clicks, type into the line edit, and compare the cell's GBK bytes, the
 * edited-cell pair in the state and the cellChanged count. Where no report is expected, events are
 * run before counting, so that a late signal would still be noticed.
 */
#include "ui/views/page_grid_fixture.h"

#include <QAction>
#include <QSignalSpy>

namespace lumtrax::test {
namespace {

using CellTextEditorTest = PageGridTest;

TEST_F(CellTextEditorTest, EnterStoresTheTextAndReportsTheChangeBeforeItReturns)
{
    AddPages(2);
    QSignalSpy changed(view, &PageListView::cellChanged);
    // The lambda reads the cell at the moment the signal arrives, which tells whether the text was
    // stored before the report.
    std::string cellWhenReported;
    QObject::connect(view, &PageListView::cellChanged,
        [this, &cellWhenReported] { cellWhenReported = Cell(1, PageColumn::Content); });
    OpenEditor(1, 1);
    // The editor opens with its whole text selected, so typing replaces \"page 2\". Type is used
    // because keyClicks cannot send these characters.
    Type(view->TextEditor(), QStringLiteral("线缆A1"));
    // No events are run between this key and the checks, so a report that was merely queued would
    // leave the count at 0.
    QTest::keyClick(view->TextEditor(), Qt::Key_Return);

    EXPECT_FALSE(view->IsEditing());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(Cell(1, PageColumn::Content), ToGbk("线缆A1"));
    EXPECT_EQ(state.editedCell.previousText, "page 2");
    EXPECT_EQ(state.editedCell.newText, ToGbk("线缆A1"));
    // Reported within the edit's end, with the text already in the cell.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(cellWhenReported, ToGbk("线缆A1"));
    // The signal's arguments are the row and then the column; Content is column 1.
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 1);
}

TEST_F(CellTextEditorTest, EscLeavesTheCellUnchangedWithoutReport)
{
    AddPages(1);
    // Known values are put in first, so that a cancelled edit overwriting the pair would show.
    state.editedCell = { "old", "new" };
    QSignalSpy changed(view, &PageListView::cellChanged);
    OpenEditor(0, 1);
    QTest::keyClicks(view->TextEditor(), QStringLiteral("changed"));
    QTest::keyClick(view->TextEditor(), Qt::Key_Escape);
    QApplication::processEvents();

    EXPECT_FALSE(view->IsEditing());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(Cell(0, PageColumn::Content), "page 1");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(state.editedCell.previousText, "old") << "a cancelled edit leaves the pair";
}

TEST_F(CellTextEditorTest, TheSameTextSendsNoReportButFillsTheEditedCellPair)
{
    AddPages(1);
    QSignalSpy changed(view, &PageListView::cellChanged);
    OpenEditor(0, 1);
    QTest::keyClick(view->TextEditor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(state.editedCell.previousText, "page 1");
    EXPECT_EQ(state.editedCell.newText, "page 1");
}

TEST_F(CellTextEditorTest, ClickingAnotherRowAcceptsTheEdit)
{
    AddPages(3);
    QSignalSpy changed(view, &PageListView::cellChanged);
    OpenEditor(0, 1);
    QTest::keyClicks(view->TextEditor(), QStringLiteral("kept"));
    // The click both ends the edit, storing its text in row 0, and selects row 2 alone.
    Click(2, 1);

    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Cell(0, PageColumn::Content), "kept");
    EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { 2 });
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(CellTextEditorTest, DelAndCtrlKeysActOnTheTextNotOnTheShortcuts)
{
    AddPages(2);
    int deletes = 0, copies = 0, moves = 0;
    // Gives the window an action for the same keys the editor uses, and counts how often it fires.
    // A count above 0 while editing would mean that the key had escaped the editor.
    auto addAction = [this](QKeySequence keys, int* counter) {
        auto* action = new QAction(window.get());
        action->setShortcut(keys);
        QObject::connect(action, &QAction::triggered, [counter] { ++*counter; });
        window->addAction(action);
    };
    addAction(QKeySequence(Qt::Key_Delete), &deletes);
    addAction(QKeySequence(Qt::CTRL | Qt::Key_C), &copies);
    addAction(QKeySequence(Qt::CTRL | Qt::Key_Up), &moves);

    OpenEditor(0, 1);
    QLineEdit* editor = view->TextEditor();
    // Moving the cursor also drops the initial selection; otherwise Del would clear the whole text
    // rather than turn \"page 1\" into \"age 1\".
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Down); // stays in the editor too
    EXPECT_EQ(editor->text(), QStringLiteral("age 1"));
    EXPECT_EQ(deletes, 0);
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(state.pages.size(), 2u);
    EXPECT_EQ(state.pages.FocusedRow(), 0u);
    EXPECT_TRUE(view->IsEditing());

    // With the list focused, Del reaches its command again.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(deletes, 1);
}

TEST_F(CellTextEditorTest, ACharacterGbkCannotHoldIsRefusedAndTheTextKept)
{
    AddPages(1);
    // The log is expected to begin with a beep, so sound is switched on before the refused key.
    state.sound = 1;
    OpenEditor(0, 1);
    QLineEdit* editor = view->TextEditor();
    // setText replaces the text without key events, and end(false) puts the cursor behind it with
    // nothing selected, so the next character would be appended.
    editor->setText(QStringLiteral("AB"));
    editor->end(false);
    Type(editor, QStringLiteral("한"));
    QApplication::processEvents(); // the refusal is shown after the key

    EXPECT_EQ(editor->text(), QStringLiteral("AB"));
    ASSERT_EQ(prompts.log.size(), 2u);
    EXPECT_EQ(prompts.log[0].kind, RecordingPrompts::Kind::Beep);
    EXPECT_EQ(prompts.log[1].kind, RecordingPrompts::Kind::Warning);
    EXPECT_NE(prompts.log[1].text.find("한"), std::string::npos) << prompts.log[1].text;
    ASSERT_TRUE(view->TextEditorHasFocus()) << "the edit goes on";

    // Typing goes on at the same cursor position; \"AB中\" shows that the refused character left
    // nothing behind.
    Type(editor, QStringLiteral("中"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Cell(0, PageColumn::Content), ToGbk("AB中"));
}

TEST_F(CellTextEditorTest, ACellWithBytesThatAreNotGbkStaysEditableAndUntouchedWhenUnchanged)
{
    AddPages(1);
    // 0xFF cannot start a GBK character. The literal is split because B is a hex digit and would
    // otherwise be read as part of the escape.
    const std::string broken = "A\xFF\xFF"
                               "B";
    state.pages.SetText(0, PageColumn::Content, broken);
    OpenEditor(0, 1);
    // Accepting the untouched text must keep the original bytes, which a trip through Unicode and
    // back could not restore.
    QTest::keyClick(view->TextEditor(), Qt::Key_Return);
    EXPECT_EQ(Cell(0, PageColumn::Content), broken);

    OpenEditor(0, 1);
    view->TextEditor()->end(false);
    QTest::keyClicks(view->TextEditor(), QStringLiteral("C"));
    EXPECT_TRUE(prompts.log.empty()) << "typing is not refused for the old bytes";
    QTest::keyClick(view->TextEditor(), Qt::Key_Return);
    // Only the last byte is compared; what becomes of the broken bytes once the text has been
    // edited is left open.
    EXPECT_EQ(Cell(0, PageColumn::Content).back(), 'C');
}

TEST_F(CellTextEditorTest, TheEditorWidensAsTheTextGrowsUpToTheGridsEdgeAndNeverNarrows)
{
    AddPages(1);
    OpenEditor(0, 1);
    QLineEdit* editor = view->TextEditor();
    const int start = editor->width();
    // The editor starts 4 pixels inside the column and is 3 narrower than it, so it ends 1 pixel
    // past the column's width.
    EXPECT_EQ(start, view->columnWidth(1) - 3);
    EXPECT_EQ(editor->x(), view->columnViewportPosition(1) + 4);

    editor->end(false);
    int previous = start;
    bool grew = false;
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(editor, Qt::Key_W);
        EXPECT_GE(editor->width(), previous);
        grew = grew || editor->width() > previous;
        previous = editor->width();
        // The wanted width is the text plus 5 pixels, capped by the room left in the viewport but
        // not below the starting width.
        const int needed = editor->fontMetrics().horizontalAdvance(editor->text()) + 5;
        EXPECT_EQ(editor->width(),
            std::max(start, std::min(needed, view->viewport()->width() - editor->x())));
    }
    EXPECT_TRUE(grew);
    // QRect::right() is the last pixel inside, one less than x plus width.
    EXPECT_EQ(editor->geometry().right() + 1, view->viewport()->width());

    // Of the 206 characters, 6 from \"page 1\" and 200 typed, 16 remain; the width must still be
    // the widest one reached.
    for (int i = 0; i < 190; ++i)
        QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->width(), previous);
}

TEST_F(CellTextEditorTest, EndEditAcceptsAndAbandonEditDropsTheText)
{
    AddPages(1);
    QSignalSpy changed(view, &PageListView::cellChanged);
    OpenEditor(0, 1);
    view->TextEditor()->setText(QStringLiteral("dropped"));
    view->AbandonEdit();
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Cell(0, PageColumn::Content), "page 1");

    OpenEditor(0, 1);
    view->TextEditor()->setText(QStringLiteral("stored"));
    view->EndEdit();
    EXPECT_FALSE(view->IsEditing());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(Cell(0, PageColumn::Content), "stored");
    QApplication::processEvents();
    // One report for two edits: the abandoned one sent none.
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
} // namespace lumtrax::test
