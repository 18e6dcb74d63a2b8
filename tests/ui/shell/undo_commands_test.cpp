// Undo and redo in the editor: the keys, the 编辑 items and the tool-bar buttons take back and
// do again every kind of change, name it, are disabled with nothing to do, leave an open text
// editor's typing to the editor, keep the modified flag to the saved state and show the page.

#include "core/document/format_commands.h"
#include "support/ui/modal_widget.h"
#include "ui/dialogs/length_dialog.h"
#include "ui/dialogs/page_series_dialog.h"
#include "ui/dialogs/repeat_dialog.h"
#include "ui/dialogs/table_import_dialog.h"
#include "ui/shell/import_export_commands.h"
#include "ui/shell/shell_fixture.h"
#include "ui/views/cell_choice_editor.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using test::ShellTest;
using C = EditorCommand;
using Kind = RecordingPrompts::Kind;

// Tests compare the document before and after a step through Document(), press keys on the grid
// through Key() and read the step's name from the action's text. Row 1 is the selected page after
// OpenFour(), so an action that selects nothing itself works on B2.
class UndoTest : public ShellTest
{
protected:
    // What the file would hold, and whether the list shows its columns.
    std::string Document()
    {
        // Comparing the bytes of the whole file covers the pages and the print settings at once,
        // so a field that undo fails to restore shows up without a check of its own.
        return BuildLabelFile(pages(), state().printSettings)
            + (pages().ColumnsSetUp() ? "|columns" : "|none");
    }
    void OpenFour()
    {
        Open(WriteLabel("four.lab", { "A1", "B2", "C3", "D4" }));
        Select({ 1 });
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // A dialog that closed leaves no active window on the offscreen platform; the keys'
        // enabling follows the last change, as it has by the time a person presses one.
        QApplication::setActiveWindow(&window());
        window().UpdateCommandStates();
        // The key goes to the grid, not to whatever has the focus. Tests that want an open editor
        // to receive a key send it to that editor directly.
        QTest::keyClick(&grid(), key, modifiers);
        QApplication::processEvents();
    }
    QString Text(C command)
    {
        // The text carries the name of the step, so it is refreshed before it is read. The part
        // after the tab is the shortcut.
        window().UpdateCommandStates();
        return window().action(command)->text();
    }
    QToolButton* Button(C command)
    {
        // Null when the tool bar has no button for the action, so a test checks the pointer before
        // using it.
        return qobject_cast<QToolButton*>(
            window().toolBar()->widgetForAction(window().action(command)));
    }
    void ChooseImport(const std::string& path)
    {
        // Only installs the answer; the file is read when the Import command runs, after this call
        // has returned. The path is therefore held by value.
        services.importFile
            = [path](QWidget*) { return std::optional<QString>(QString::fromStdString(path)); };
    }
};

// ---- every kind of step, taken back and done again by key and by menu ----

class EveryStep;

// One row of the table below: an action that must change the document in a single step, and what
// the editor must show for it. The actions are plain functions that get the fixture passed in, so
// a new kind of step needs one function and one row.
struct StepCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // The words expected after 撤销 and 重做, in UTF-8. Two rows may share them, as the two imports
    // do.
    const char* stepName;
    void (*act)(EveryStep& test);
    void (*prepare)(EveryStep& test) = nullptr; // before the document is taken as it was
    bool changesPages = true; // else the modified flag stays as it is
};

// The using-declarations make protected members of the fixture public, because the actions are
// free functions outside the class. An action that needs another helper needs it listed here too.
class EveryStep : public UndoTest, public testing::WithParamInterface<StepCase>
{
public:
    // The fixture's helpers for the actions of the table.
    using UndoTest::ChooseImport;
    using UndoTest::dir;
    using UndoTest::grid;
    using UndoTest::Key;
    using UndoTest::pages;
    using UndoTest::Select;
    using UndoTest::services;
    using UndoTest::state;
    using UndoTest::Trigger;
    using UndoTest::view;
    using UndoTest::WriteLabel;
};

// Takes the document before and after the action, then goes back and forth between the two, first
// with the keys and then through the menu actions. The second round also shows that a step
// survives being undone and redone once.
TEST_P(EveryStep, UndoGivesTheDocumentBackAndRedoDoesItAgain)
{
    const StepCase& c = GetParam();
    OpenFour();
    // Runs before the first snapshot and changes the state directly, so it is part of the document
    // to return to and not a step. Undo must still be disabled after it.
    if (c.prepare)
        c.prepare(*this);
    const std::string before = Document();
    EXPECT_FALSE(Enabled(C::Undo)) << "an opened file starts a new history";
    c.act(*this);
    const std::string after = Document();
    // Stops here when nothing changed, since the comparisons after undo would then pass without
    // proving anything.
    ASSERT_NE(after, before) << "the action changed nothing";
    const QString name = QString::fromUtf8(c.stepName);
    EXPECT_EQ(Text(C::Undo), QStringLiteral("撤销 ") + name + QStringLiteral("\tCtrl+Z"));
    // Unlike the menu text, the tool tip has no shortcut.
    EXPECT_EQ(window().action(C::Undo)->toolTip(), QStringLiteral("撤销 ") + name);
    // A change of the print settings alone alters the file's bytes but leaves the flag off.
    EXPECT_EQ(state().modified, c.changesPages);

    Key(Qt::Key_Z);
    EXPECT_EQ(Document(), before);
    EXPECT_FALSE(state().modified) << "back in the state the file was opened in";
    EXPECT_EQ(Text(C::Redo), QStringLiteral("重做 ") + name + QStringLiteral("\tCtrl+Y"));
    Key(Qt::Key_Y);
    EXPECT_EQ(Document(), after);
    EXPECT_EQ(state().modified, c.changesPages);

    Trigger(C::Undo);
    EXPECT_EQ(Document(), before);
    Trigger(C::Redo);
    EXPECT_EQ(Document(), after);
    EXPECT_EQ(Text(C::Undo), QStringLiteral("撤销 ") + name + QStringLiteral("\tCtrl+Z"));
}

// Turns B2 into B2X9; Return stores the text, and only then is it a step. A failed ASSERT leaves
// just this function, and the test then stops at its check that the document changed.
void TypeIntoACell(EveryStep& t)
{
    ASSERT_TRUE(t.grid().EditCellText(1, 1));
    QTest::keyClick(t.grid().TextEditor(), Qt::Key_End);
    QTest::keyClicks(t.grid().TextEditor(), QStringLiteral("X9"));
    QTest::keyClick(t.grid().TextEditor(), Qt::Key_Return);
}

// The one preparation in the table, used ahead of the font dialog.
void GraphicMode(EveryStep& t)
{
    t.state().printSettings.printMode = PrintMode::Graphic;
}

// Two separate pages get the font in one command, so a single undo must restore both.
void ChooseAFont(EveryStep& t)
{
    t.services.font = [](const std::optional<ChosenFont>&) {
        ChosenFont font;
        font.faceName = "Arial";
        font.height = -12;
        return std::optional<ChosenFont>(font);
    };
    t.Select({ 0, 2 });
    t.Trigger(C::FontDialog);
}

void FixedFont(EveryStep& t)
{
    t.Trigger(C::FixedFont6Full);
}

void Spacing(EveryStep& t)
{
    t.Select({ 0, 1, 2, 3 });
    t.Trigger(C::SpacingWide);
}

void Border(EveryStep& t)
{
    t.Trigger(C::BorderRound);
}

void TwoLines(EveryStep& t)
{
    t.Trigger(C::LinesTwo);
}

// The callback is set before the command because the dialog blocks inside Trigger until it is
// closed. The same holds for the other dialogs below.
void Length(EveryStep& t)
{
    test::WhenModal<LengthDialog>([](LengthDialog* dialog) {
        dialog->ModeButton(static_cast<int>(LengthMode::Centred))->click();
        dialog->accept();
    });
    t.Trigger(C::Length);
}

void Repeat(EveryStep& t)
{
    test::WhenModal<RepeatDialog>([](RepeatDialog* dialog) {
        // The entry only has to differ from the page's present count; otherwise the step would
        // change nothing.
        dialog->CountBox()->setCurrentIndex(6);
        dialog->accept();
    });
    t.Trigger(C::Repeat);
}

// Passes NoModifier because Key() holds Ctrl by default.
void F5(EveryStep& t)
{
    t.Key(Qt::Key_F5, Qt::NoModifier);
}

// Enter on the last row appends a page and opens its text editor. Escape closes that editor
// without storing anything, so the insertion stays the latest step and its name is the one
// checked.
void EnterOnTheLastPage(EveryStep& t)
{
    t.Select({ 3 });
    t.Key(Qt::Key_Return, Qt::NoModifier);
    ASSERT_NE(t.grid().TextEditor(), nullptr);
    QTest::keyClick(t.grid().TextEditor(), Qt::Key_Escape);
}

void Series(EveryStep& t)
{
    test::WhenModal<PageSeriesDialog>([](PageSeriesDialog* dialog) {
        // Sets only the prefix and the end; the other fields keep what the dialog starts with.
        dialog->Line1().prefix->setText(QStringLiteral("W"));
        dialog->End()->setValue(5);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    t.Trigger(C::InsertSeries);
}

// The rows are not neighbours, so undo has to put each page back in its own place.
void Delete(EveryStep& t)
{
    t.Select({ 0, 2 });
    t.Key(Qt::Key_Delete, Qt::NoModifier);
}

void DeleteAll(EveryStep& t)
{
    t.Trigger(C::DeleteAll);
}

// Ctrl+Down, with the default modifier of Key().
void MoveDown(EveryStep& t)
{
    t.Key(Qt::Key_Down);
}

// Has a name of its own, 剪切, although pages disappear as they do with Delete.
void Cut(EveryStep& t)
{
    t.Select({ 1, 3 });
    t.Key(Qt::Key_X);
}

void Paste(EveryStep& t)
{
    // Copies two pages and then selects a single target, so the counts differ and the command asks
    // before it pastes.
    t.Select({ 0, 1 });
    t.Key(Qt::Key_C);
    t.Select({ 3 });
    t.Key(Qt::Key_V); // one page more than selected: inserted after the Yes
}

void PasteLines(EveryStep& t)
{
    // Plain text on the clipboard, one page for each line.
    QGuiApplication::clipboard()->setText(QStringLiteral("W1\nW2\n"));
    t.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
}

void ImportText(EveryStep& t)
{
    const std::string path = t.dir.File("lines.txt");
    test::WriteFileBytes(path, "L1\r\nL2\r\n");
    t.ChooseImport(path);
    t.Trigger(C::Import);
}

// Runs the same command as the text import and expects the same step name; the kind of file chosen
// is what differs.
void ImportLabels(EveryStep& t)
{
    t.ChooseImport(t.WriteLabel("more.lab", { "M1", "M2" }));
    t.Trigger(C::Import);
}

void ImportTable(EveryStep& t)
{
    const std::string path = t.dir.File("wires.csv");
    test::WriteFileBytes(path, "W1,2\nW2,1\n");
    t.services.tableFile = [path](QWidget*, const QString&) {
        return std::optional<QString>(QString::fromStdString(path));
    };
    // Accepts the dialog as it opens, so the import uses the separator and columns it proposes.
    test::WhenModal<TableImportDialog>([](TableImportDialog* dialog) { dialog->accept(); });
    t.Trigger(C::ImportTable);
}

void PrintSettings(EveryStep& t)
{
    // Stands in for the print settings dialog: it edits the state in place and returns true as if
    // confirmed. No page changes, yet Document() differs because the file holds these settings.
    t.services.printSettings = [](EditorState& state) {
        SetMaterialAndDiameter(state.printSettings, 2, 1);
        state.printSettings.printMode = PrintMode::Graphic;
        return true;
    };
    t.Trigger(C::PrintSetup);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryStep,
    testing::Values(StepCase { "CellEdit", "编辑单元格", TypeIntoACell },
        StepCase { "FontDialog", "设置字体", ChooseAFont, GraphicMode },
        StepCase { "FixedFont", "设置字体", FixedFont },
        StepCase { "Spacing", "设置间距", Spacing }, StepCase { "Border", "设置边框", Border },
        StepCase { "Lines", "设置行数", TwoLines }, StepCase { "Length", "设置长度", Length },
        StepCase { "Repeat", "设置次数", Repeat }, StepCase { "InsertPage", "插入页面", F5 },
        StepCase { "EnterAppends", "插入页面", EnterOnTheLastPage },
        StepCase { "Series", "插入序列页面", Series }, StepCase { "Delete", "删除页面", Delete },
        StepCase { "DeleteAll", "删除所有页", DeleteAll },
        StepCase { "Move", "移动页面", MoveDown }, StepCase { "Cut", "剪切", Cut },
        StepCase { "Paste", "粘贴", Paste },
        StepCase { "PasteAsPages", "粘贴为新页面", PasteLines },
        StepCase { "ImportText", "导入", ImportText },
        StepCase { "ImportLabelFile", "导入", ImportLabels },
        StepCase { "ImportTable", "导入表格", ImportTable },
        // A change of the header alone: as before, it does not ask to be saved.
        StepCase { "PrintSettings", "打印设置", PrintSettings, nullptr, false }),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// ---- the items, keys and buttons ----

TEST_F(UndoTest, NothingToUndoOrRedoDisablesTheItemsAndTheButtons)
{
    OpenFour();
    EXPECT_EQ(Text(C::Undo), QStringLiteral("撤销\tCtrl+Z"));
    EXPECT_EQ(Text(C::Redo), QStringLiteral("重做\tCtrl+Y"));
    ASSERT_NE(Button(C::Undo), nullptr);
    EXPECT_FALSE(Button(C::Undo)->isEnabled());
    EXPECT_FALSE(Button(C::Redo)->isEnabled());
    Key(Qt::Key_Z); // nothing to take back: nothing happens
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A1", "B2", "C3", "D4" }));

    Key(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(Button(C::Undo)->isEnabled());
    EXPECT_FALSE(Button(C::Redo)->isEnabled());
    QTest::mouseClick(Button(C::Undo), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A1", "B2", "C3", "D4" }));
    EXPECT_EQ(pages().SelectedRows(), std::vector<size_t> { 1 }) << "the page comes back selected";
    // A click on the button goes past Trigger() and Key(), which refresh the command states, so
    // that is done by hand before the buttons are read.
    window().UpdateCommandStates();
    EXPECT_FALSE(Button(C::Undo)->isEnabled());
    EXPECT_TRUE(Button(C::Redo)->isEnabled());
    QTest::mouseClick(Button(C::Redo), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A1", "C3", "D4" }));

    // Ctrl+Shift+Z redoes as Ctrl+Y does.
    Key(Qt::Key_Z);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A1", "C3", "D4" }));
}

// Ctrl+Z belongs to the text editor while one is open and to the document otherwise. The deletion
// made first is the witness: three pages must remain however often the typing is undone, until the
// edit is stored.
TEST_F(UndoTest, AnOpenTextEditorTakesBackItsOwnTyping)
{
    OpenFour();
    Key(Qt::Key_Delete, Qt::NoModifier); // a step of the document to leave alone
    ASSERT_TRUE(grid().EditCellText(0, 1));
    QLineEdit* editor = grid().TextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Text(C::Undo), QStringLiteral("撤销\tCtrl+Z")) << "the editor's typing has no name";
    EXPECT_FALSE(Enabled(C::Undo)) << "nothing typed yet";
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("xy"));
    EXPECT_TRUE(Enabled(C::Undo));
    EXPECT_TRUE(window().action(C::Undo)->isEnabled()) << "typing updates the button itself";

    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The two letters were typed in one go, so a single undo removes both.
    EXPECT_EQ(editor->text(), QStringLiteral("A1"));
    EXPECT_EQ(pages().size(), 3u) << "the deletion stays";
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("A1xy"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("A1xy"));
    // The menu item acts on the editor too, and keeps it open.
    Trigger(C::Undo);
    // The same pointer as before shows that the menu item did not close the editor and open
    // another.
    EXPECT_EQ(grid().TextEditor(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("A1"));
    QTest::keyClicks(editor, QStringLiteral("z"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A1z", "C3", "D4" }));

    // Stored, the edit is a step of the document; the deletion comes before it.
    EXPECT_EQ(Text(C::Undo), QStringLiteral("撤销 编辑单元格\tCtrl+Z"));
    // Undo goes backwards through the stored edit first, A1z to A1, and then through the deletion,
    // which brings B2 back.
    Key(Qt::Key_Z);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A1", "C3", "D4" }));
    Key(Qt::Key_Z);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A1", "B2", "C3", "D4" }));
}

// Unlike a text editor, an open drop-down has no history of its own. Undo first stores the pending
// choice as a step and then takes that step back, which is why redo offers 编辑单元格 afterwards while
// the earlier insertion remains, with 4 + 1 = 5 pages.
TEST_F(UndoTest, WithADropDownOpenUndoEndsItAndTakesBackItsChoice)
{
    OpenFour();
    Key(Qt::Key_F5, Qt::NoModifier); // an earlier step, which stays
    Select({ 1 });
    ASSERT_TRUE(grid().EditCellChoice(1, static_cast<int>(PageColumn::Border)));
    // The drop-down is found through the keyboard focus, so the main window has to be active.
    auto* choice = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(choice, nullptr);
    QTest::keyClick(choice, Qt::Key_Down); // another border, not stored yet
    QTest::keyClick(choice, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(grid().IsEditing());
    EXPECT_EQ(pages().text(1, PageColumn::Border), DefaultPage()[PageColumn::Border]);
    EXPECT_EQ(pages().size(), 5u);
    EXPECT_EQ(Text(C::Redo), QStringLiteral("重做 编辑单元格\tCtrl+Y"));
}

TEST_F(UndoTest, ACommandThatEndsAnEditMakesTwoSteps)
{
    OpenFour();
    ASSERT_TRUE(grid().EditCellText(1, 1));
    QTest::keyClick(grid().TextEditor(), Qt::Key_End);
    QTest::keyClicks(grid().TextEditor(), QStringLiteral("!"));
    Key(Qt::Key_F5, Qt::NoModifier); // ends the edit, keeping its text, then inserts
    // The new page goes below the selected one, and the typed text is kept.
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A1", "B2!", "", "C3", "D4" }));
    EXPECT_EQ(Text(C::Undo), QStringLiteral("撤销 插入页面\tCtrl+Z"));
    Key(Qt::Key_Z);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A1", "B2!", "C3", "D4" }));
    EXPECT_EQ(Text(C::Undo), QStringLiteral("撤销 编辑单元格\tCtrl+Z"));
}

// ---- the document's life ----

TEST_F(UndoTest, BackInTheSavedStateTheSavePromptNoLongerAsks)
{
    OpenFour();
    Key(Qt::Key_F5, Qt::NoModifier);
    Key(Qt::Key_S); // saved with the new page
    EXPECT_FALSE(state().modified);
    Key(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(state().modified);
    Key(Qt::Key_Z);
    EXPECT_FALSE(state().modified) << "the state that was saved";
    Key(Qt::Key_Z);
    EXPECT_TRUE(state().modified) << "before the save";
    Key(Qt::Key_Y);
    ASSERT_FALSE(state().modified);

    // New asks nothing now; it starts a history of its own.
    prompts.log.clear();
    Key(Qt::Key_N);
    // Other messages may appear; only a question with three answers would mean that the editor
    // asked about saving.
    for (const RecordingPrompts::Entry& entry : prompts.log)
        EXPECT_NE(entry.kind, Kind::YesNoCancel) << entry.text;
    EXPECT_TRUE(pages().empty());
    EXPECT_FALSE(Enabled(C::Undo));
    EXPECT_FALSE(Enabled(C::Redo));
}

TEST_F(UndoTest, OpeningAFileStartsANewHistory)
{
    OpenFour();
    Key(Qt::Key_F5, Qt::NoModifier);
    Key(Qt::Key_Z);
    // A step waiting to be redone makes the check after opening meaningful, since both directions
    // have to be cleared.
    ASSERT_TRUE(Enabled(C::Redo));
    prompts.answers.push_back(Answer::No);
    Open(WriteLabel("other.lab", { "X" }));
    EXPECT_EQ(Contents(), (std::vector<std::string> { "X" }));
    EXPECT_FALSE(Enabled(C::Undo));
    EXPECT_FALSE(Enabled(C::Redo));
}

TEST_F(UndoTest, TheStepsPagesAreScrolledIntoViewAndShownInThePreview)
{
    std::vector<std::string> contents;
    for (int i = 0; i < 400; ++i)
        contents.push_back("P" + std::to_string(i));
    Open(WriteLabel("long.lab", contents));
    // Far down a list of 400 pages, so the row is out of view once the grid is scrolled back to
    // the top.
    Select({ 350 });
    Key(Qt::Key_Delete, Qt::NoModifier);
    grid().scrollToTop();
    std::vector<std::string> shown;
    // Connected after the deletion, so the list holds just the pages shown from here on.
    QObject::connect(&view(), &EditorView::previewPageShown,
        [&shown](const PageFormat& page) { shown.push_back(page.line1); });

    Key(Qt::Key_Z);
    EXPECT_EQ(pages().SelectedRows(), std::vector<size_t> { 350 });
    const QRect row = grid().visualRect(grid().model()->index(350, 1));
    EXPECT_TRUE(grid().viewport()->rect().intersects(row)) << "the page is scrolled into view";
    ASSERT_FALSE(shown.empty());
    // Several pages may be shown on the way; the last one is what the user is left with.
    EXPECT_EQ(shown.back(), "P350");
}

} // namespace
} // namespace lumtrax
