/*
 * Drives cut, copy, paste and paste-as-pages through the editor window and checks the page list,
 * the system clipboard and the prompts that result. A test opens a label file, selects rows,
 * triggers a command and then compares contents, numbers, selection and the modified flag. Copied
 * pages are compared byte for byte with a block built by hand, so the clipboard format itself is
 * pinned down. Other tests open a cell editor first, because the same commands then act on the
 * editor's text or end the edit, depending on the editor and the command.
 */
#include "ui/shell/shell_fixture.h"

#include "core/document/clipboard_block.h"
#include "ui/shell/clipboard_commands.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using test::ShellTest;
using C = EditorCommand;
using Kind = RecordingPrompts::Kind;
using Entries = std::vector<RecordingPrompts::Entry>;
using Strings = std::vector<std::string>;

// The clipboard belongs to the application and outlives a test, so it is emptied before each one;
// the tests that expect a command to be off rely on that.
class ClipboardTest : public ShellTest
{
protected:
    ClipboardTest() { QGuiApplication::clipboard()->clear(); }

    // The clipboard owns the returned data and may replace it on the next change, so fetch it anew
    // instead of keeping the pointer.
    static const QMimeData* Clip() { return QGuiApplication::clipboard()->mimeData(); }
    // The conversion goes by length, so the zero bytes inside and at the end of a block survive.
    static std::string ClipBlock() { return Clip()->data(PagesMimeType()).toStdString(); }
    void OpenFive() { Open(WriteLabel("five.lab", { "a", "b", "c", "d", "e" })); }
};

// The block of pages with these contents, the default format and a square frame, written
// out by hand.
std::string FramedPagesBlock(const Strings& contents)
{
    // Each page gives eight columns, each ended by CR LF. They are converted to GBK before the
    // size is taken, since a Chinese character counts as two bytes there: a page with a one-letter
    // content makes 55 bytes.
    std::string body;
    for (const std::string& content : contents) {
        for (const char* column :
            { content.c_str(), "0,Arial,8,b,3mm全", "1", "水平/水平", "方框", "窄", "自动", "1" })
            body += ToGbk(column) + "\r\n";
    }
    // The block is CR LF, the body's size in two bytes with the high one first, the body and a
    // zero byte. For one page "z" the size bytes are 0x00 0x37 (55) and the block has 60 bytes.
    // Two size bytes limit the body to 65535.
    std::string block = "\r\n";
    block += static_cast<char>(body.size() >> 8);
    block += static_cast<char>(body.size() & 0xFF);
    return block + body + std::string(1, '\0');
}

TEST_F(ClipboardTest, CopyTwoPagesAndPasteThemOverTwoOthers)
{
    OpenFive();
    // A border other than the default shows that the format travels with the content. These edits
    // go straight to the page list and leave the modified flag unset, as checked after the copy.
    for (size_t row : { 0, 1 })
        pages().SetText(row, PageColumn::Border, ToGbk("方框"));
    pages().SetText(1, PageColumn::Content, ToGbk("标签"));
    Select({ 0, 1 });
    Trigger(C::Copy);
    EXPECT_EQ(ClipBlock(), FramedPagesBlock({ "a", "标签" }));
    EXPECT_EQ(Clip()->text(), QStringLiteral("a\n标签"));
    EXPECT_FALSE(state().modified);

    Select({ 3, 4 });
    Trigger(C::Paste);
    EXPECT_EQ(Contents(), (Strings { "a", "标签", "c", "a", "标签" }));
    // The pasted page equals its source in every column but the number, which follows its new row:
    // row 3 is page 4.
    EXPECT_EQ(pages().page(3), [&] {
        PageRecord expected = pages().page(0).Record();
        expected[PageColumn::Number] = "4";
        return expected;
    }());
    EXPECT_EQ(Numbers(), (Strings { "1", "2", "3", "4", "5" }));
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 3, 4 }));
    EXPECT_TRUE(state().modified);
    EXPECT_TRUE(prompts.log.empty());
}

// An answer to the question and the contents it leads to; the name becomes the suffix of the
// test's name.
struct MoreCase
{
    const char* name;
    Answer answer;
    Strings contents;
};

class PasteMoreTest : public ClipboardTest, public testing::WithParamInterface<MoreCase>
{
};

// The first copied page replaces "d" whatever the answer. Yes inserts the other two behind it,
// making seven pages; No drops them and leaves five.
TEST_P(PasteMoreTest, ThreePagesOntoOneAskWhetherToInsertTheRest)
{
    OpenFive();
    Select({ 0, 1, 2 });
    Trigger(C::Copy);
    Select({ 3 });
    // The answer has to be queued before the command, which asks while it runs.
    prompts.answers = { GetParam().answer };
    Trigger(C::Paste);
    EXPECT_EQ(prompts.log, (Entries { { Kind::YesNo, kClipboardMoreQuestion } }));
    EXPECT_EQ(Contents(), GetParam().contents);
    Strings numbers;
    for (size_t i = 0; i < GetParam().contents.size(); ++i)
        numbers.push_back(std::to_string(i + 1));
    EXPECT_EQ(Numbers(), numbers);
    // The inserted pages do not join the selection, so it is row 3 after either answer.
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 3 }));
    EXPECT_TRUE(state().modified);
}

INSTANTIATE_TEST_SUITE_P(Answers, PasteMoreTest,
    testing::Values(MoreCase { "Yes", Answer::Yes, { "a", "b", "c", "a", "b", "c", "e" } },
        MoreCase { "No", Answer::No, { "a", "b", "c", "a", "e" } }),
    [](const testing::TestParamInfo<MoreCase>& info) { return std::string(info.param.name); });

TEST_F(ClipboardTest, TextFromAnotherProgramIsNoPageBlock)
{
    OpenFive();
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\r\n"));
    Select({ 0 });
    // Any text enables the command; whether it is a page block is found out only on pasting.
    ASSERT_TRUE(Enabled(C::Paste));
    Trigger(C::Paste);
    EXPECT_EQ(prompts.log, (Entries { { Kind::Information, kClipboardFormatErrorMessage } }));
    EXPECT_EQ(Contents(), (Strings { "a", "b", "c", "d", "e" }));
    EXPECT_FALSE(state().modified);
}

TEST_F(ClipboardTest, CutRemovesTheSelectedPagesOnceTheyAreOnTheClipboard)
{
    OpenFive();
    Select({ 1, 3 });
    Trigger(C::Cut);
    EXPECT_EQ(Contents(), (Strings { "a", "c", "e" }));
    EXPECT_EQ(Numbers(), (Strings { "1", "2", "3" }));
    EXPECT_EQ(pages().SelectedCount(), 0u);
    EXPECT_TRUE(state().modified);
    EXPECT_EQ(Clip()->text(), QStringLiteral("b\nd"));

    // The cut pages go back in over the first page.
    Select({ 0 });
    // Two pages meet one selected row: "b" replaces "a" and "d" is inserted after it, as with Yes
    // in PasteMoreTest.
    Trigger(C::Paste);
    EXPECT_EQ(Contents(), (Strings { "b", "d", "c", "e" }));
}

TEST_F(ClipboardTest, EnablingFollowsTheSelectionAndTheClipboard)
{
    OpenFive();
    Select({});
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    EXPECT_FALSE(Enabled(C::Cut));
    EXPECT_FALSE(Enabled(C::Copy));
    EXPECT_FALSE(Enabled(C::Paste));
    Select({ 2 });
    EXPECT_TRUE(Enabled(C::Cut));
    EXPECT_TRUE(Enabled(C::Copy));
    EXPECT_TRUE(Enabled(C::Paste));
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Enabled(C::Paste));
    // The clipboard takes ownership of this object, so it is not deleted here. It holds no plain
    // text: the page format alone must enable Paste.
    auto* data = new QMimeData;
    data->setData(PagesMimeType(), QByteArray::fromStdString(FramedPagesBlock({ "z" })));
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(Enabled(C::Paste));
}

TEST_F(ClipboardTest, InTheTextEditorTheCommandsActOnItsText)
{
    Open(WriteLabel("two.lab", { "abc", "x" }));
    Select({ 0 });
    ASSERT_TRUE(grid().EditCellText(0, 1));
    QLineEdit* editor = grid().TextEditor();
    ASSERT_TRUE(editor);

    editor->setSelection(0, 1);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("bc"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a"));
    // The cut took a letter, not a page: no page block is on the clipboard and both pages remain.
    EXPECT_FALSE(Clip()->hasFormat(PagesMimeType()));
    EXPECT_EQ(pages().size(), 2u);

    // Without selected text there is nothing to cut or copy; the menu's commands stay off.
    editor->deselect();
    EXPECT_FALSE(Enabled(C::Cut));
    EXPECT_FALSE(Enabled(C::Copy));
    // The tool bar's buttons follow the editor's selection by themselves.
    editor->selectAll();
    QApplication::processEvents();
    EXPECT_TRUE(window().action(C::Cut)->isEnabled());
    editor->deselect();
    QApplication::processEvents();
    EXPECT_FALSE(window().action(C::Cut)->isEnabled());

    // The menu's commands reach the editor too.
    editor->setSelection(1, 1);
    ASSERT_TRUE(Enabled(C::Copy));
    Trigger(C::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("c"));
    editor->setCursorPosition(0);
    Trigger(C::Paste);
    EXPECT_EQ(editor->text(), QStringLiteral("cbc"));
    EXPECT_TRUE(grid().IsEditing());
    // The page keeps its old content, since the editor's text is not stored while the edit goes
    // on.
    EXPECT_EQ(Contents(), (Strings { "abc", "x" }));
}

TEST_F(ClipboardTest, FromTheDropDownEditorCtrlVPastesPages)
{
    OpenFive();
    Select({ 0 });
    Trigger(C::Copy);
    Select({ 1 });
    ASSERT_TRUE(grid().EditCellChoice(1, static_cast<int>(PageColumn::Border)));
    // Lets the drop-down editor take the focus, as the key press below goes to whichever widget
    // holds it.
    QApplication::processEvents();
    EXPECT_FALSE(Enabled(C::Copy)) << "a cell is being edited and has no text selection";
    ASSERT_TRUE(Enabled(C::Paste));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(grid().IsEditing());
    EXPECT_EQ(Contents(), (Strings { "a", "a", "c", "d", "e" }));
}

// ---- 粘贴为新页面 ----

TEST_F(ClipboardTest, PasteAsPagesMakesAPagePerLineWithTheSecondColumnAsLineTwo)
{
    Open(WriteLabel("two.lab", { "a", "b" }));
    pages().SetText(0, PageColumn::Border, ToGbk("方框"));
    Select({ 0 });
    // Cells copied from a spreadsheet: TAB between the columns, a blank line, a backslash.
    QGuiApplication::clipboard()->setText(QStringLiteral("W1\t-K1:A1\nW2\n\nC:\\temp\t\n"));
    ASSERT_TRUE(Enabled(C::PasteAsPages));
    QTest::keyClick(&grid(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(Contents(), (Strings { "a", "W1\\n-K1:A1", "W2", "C:\\\\temp", "b" }));
    EXPECT_EQ(pages().text(1, PageColumn::Lines), "2");
    EXPECT_EQ(pages().text(2, PageColumn::Lines), "1");
    // New pages go in after the selected row and take over its format, here the square frame.
    EXPECT_EQ(pages().text(3, PageColumn::Border), ToGbk("方框"));
    EXPECT_EQ(Numbers(), (Strings { "1", "2", "3", "4", "5" }));
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 1, 2, 3 }));
    EXPECT_TRUE(state().modified);
    EXPECT_TRUE(prompts.log.empty()) << "everything fitted: no message";

    // Ctrl+V keeps its rule: text is no page block.
    Select({ 0 });
    Trigger(C::Paste);
    EXPECT_EQ(prompts.log, (Entries { { Kind::Information, kClipboardFormatErrorMessage } }));
}

TEST_F(ClipboardTest, PastedOwnPagesKeepTheirEscapesAndALineThatDoesNotFitIsReported)
{
    Open(WriteLabel("three.lab", { "A\\nB", "\\A00110", "x" }));
    Select({ 0, 1 });
    Trigger(C::Copy);
    // With nothing selected the new pages go to the end.
    Select({});
    Trigger(C::PasteAsPages);
    // The backslashes are not doubled here, unlike those of foreign text: the escapes come back as
    // they were copied.
    EXPECT_EQ(Contents(), (Strings { "A\\nB", "\\A00110", "x", "A\\nB", "\\A00110" }));
    EXPECT_EQ(pages().text(3, PageColumn::Lines), "2");

    QGuiApplication::clipboard()->setText(QString(60, QLatin1Char('W')));
    Select({ 0 });
    Trigger(C::PasteAsPages);
    // The page that is too long is still inserted, then selected and reported.
    EXPECT_EQ(pages().text(1, PageColumn::Content), std::string(60, 'W'));
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 1 }));
    // A single text in the log also shows that the first paste, where everything fitted, reported
    // nothing.
    EXPECT_EQ(prompts.Texts(),
        (Strings { "导入完毕！共导入1个页面数据。\n其中1个页面超出打印机可打印的区域，已选中这些页"
                   "面。" }));
}

TEST_F(ClipboardTest, PasteAsPagesNeedsTextAndEndsAnEditKeepingItsText)
{
    Open(WriteLabel("two.lab", { "abc", "x" }));
    Select({ 0 });
    // A selected row is not enough while the clipboard is empty.
    EXPECT_FALSE(Enabled(C::PasteAsPages));
    QGuiApplication::clipboard()->setText(QStringLiteral("W1\nW2"));
    ASSERT_TRUE(grid().EditCellText(0, 1));
    grid().TextEditor()->setText(QStringLiteral("edited"));
    // In the text editor the Ctrl keys stay with the editor; the menu item still works.
    QTest::keyClick(grid().TextEditor(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(grid().IsEditing());
    EXPECT_EQ(pages().size(), 2u);
    Trigger(C::PasteAsPages);
    EXPECT_FALSE(grid().IsEditing());
    // The edit is stored before the new pages go in after its row, so "edited" survives.
    EXPECT_EQ(Contents(), (Strings { "edited", "W1", "W2", "x" }));
}

} // namespace
} // namespace lumtrax
