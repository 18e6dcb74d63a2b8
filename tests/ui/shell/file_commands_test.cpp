/*
 * Drives the file commands of the editor window (new, open, save, save as, recent files, close)
 * and checks the pages, the document state, the title and the recent-file list afterwards. A test
 * writes label files into the fixture's folder, queues what the file chooser and the question
 * boxes will answer, and then triggers a command. The queued answers have to be in place before
 * the trigger, because the command uses them while it runs. What the command asked or reported is
 * read back from the recorded prompts and from the names the chooser was opened with.
 */
#include "ui/shell/shell_fixture.h"

#include <QMenu>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using test::ShellTest;
using C = EditorCommand;
using Kind = RecordingPrompts::Kind;

// Asked before changed pages are dropped. New, a recent file and closing the window are all
// compared with this one text, so the three have to ask in the same words.
const char* const kSaveQuestion = "页面修改过，保存吗？";

TEST_F(ShellTest, OpenShowsTheFileRowsAndTakesItsPathAndHeader)
{
    PrintSettings header;
    header.material = 2;
    header.diameterIndex = 1;
    header.printMode = PrintMode::Graphic;
    const std::string path = WriteLabel("three.lab", { "L1-01", "N-02", "PE" }, header);
    Open(path);

    ASSERT_EQ(grid().model()->rowCount(), 3);
    EXPECT_EQ(grid().model()->columnCount(), kPageColumnCount);
    // Column 1 holds the content and column 0 the page number counted from 1, so row 2 shows "3".
    EXPECT_EQ(grid().model()->index(1, 1).data().toString(), QStringLiteral("N-02"));
    EXPECT_EQ(grid().model()->index(2, 0).data().toString(), QStringLiteral("3"));
    EXPECT_EQ(Contents(), (std::vector<std::string> { "L1-01", "N-02", "PE" }));
    EXPECT_EQ(
        window().windowTitle(), QStringLiteral("[标签打印程序] - ") + QString::fromStdString(path));
    EXPECT_FALSE(state().modified);
    EXPECT_EQ(state().printSettings.material, 2);
    EXPECT_EQ(state().printSettings.printMode, PrintMode::Graphic);
    // The chooser opened on the document path.
    EXPECT_EQ(services.initialNames, (std::vector<QString> { QStringLiteral("未命名.lab") }));
    // A complete file opens without a message; only a damaged, cut or missing one speaks up.
    EXPECT_TRUE(prompts.log.empty());
}

TEST_F(ShellTest, OpenThatReadsNoPageLeavesTheDocumentAsItWas)
{
    Open(WriteLabel("first.lab", { "keep" }));
    // The title carries the document path, so an unchanged title shows that the path of the
    // unreadable file was not taken over.
    const std::string title = window().windowTitle().toStdString();

    const std::string headerOnly = WriteLabel("empty.lab", {});
    const std::string damaged = dir.File("damaged.lab");
    test::WriteFileBytes(damaged, "not a label file at all");
    // The three files are tried in turn on the same document and the prompts pile up, so the
    // expected texts below follow this order: damaged first, then missing.
    for (const std::string& path : { headerOnly, damaged, dir.File("missing.lab") }) {
        Open(path);
        EXPECT_EQ(Contents(), (std::vector<std::string> { "keep" })) << path;
        EXPECT_EQ(window().windowTitle().toStdString(), title) << path;
        EXPECT_FALSE(state().modified) << path;
    }
    // The damaged and the missing file say why; the header-only one says nothing.
    EXPECT_EQ(prompts.Texts(),
        (std::vector<std::string> { "标签文件标识不对。\n错误格式的标签文件。",
            "打开标签文件时出错。\n请查看该文件是否正在被使用。" }));
}

// A file cut inside a page opens with the pages before the cut, and says how many were read.
TEST_F(ShellTest, OpenOfAFileCutInsideAPageSaysHowManyPagesWereRead)
{
    // The data file is copied into the test's own folder, and the document path is then compared
    // with that copy.
    const std::string cut = dir.File("cut.lab");
    test::WriteFileBytes(
        cut, test::ReadFileBytes(test::DataFile("documents/cut_in_third_page.lab")));
    Open(cut);
    // Two whole pages stand before the cut. Unlike a file that yields no page, this one becomes
    // the document and its path is taken.
    EXPECT_EQ(pages().size(), 2u);
    EXPECT_EQ(state().documentPath, cut);
    EXPECT_EQ(prompts.log,
        (std::vector<RecordingPrompts::Entry> {
            { Kind::Warning, "文件不完整：只读入了前2个页面，其后的页面数据不完整或已损坏。" } }));
    // The message text does not name the file; the path is reported separately through fileErrors.
    ASSERT_EQ(prompts.fileErrors.size(), 1u);
    EXPECT_EQ(prompts.fileErrors[0].path, cut);
}

// Memory that runs out in a command ends the command with a message, not the editor.
TEST_F(ShellTest, MemoryRunningOutInACommandEndsItWithAMessage)
{
    Open(WriteLabel("first.lab", { "keep" }));
    // While this is set the command has to end in the warning below and leave the open document
    // alone.
    services.runOutOfMemory = true;
    Trigger(C::FileOpen);
    EXPECT_EQ(prompts.log.back(),
        (RecordingPrompts::Entry { Kind::Warning, "申请不到系统运行所需的内存！" }));
    EXPECT_EQ(Contents(), (std::vector<std::string> { "keep" }));
    services.runOutOfMemory = false;
    // Opening another file in the same window shows that the failed command left nothing behind
    // that blocks later ones.
    Open(WriteLabel("second.lab", { "next" }));
    EXPECT_EQ(Contents(), (std::vector<std::string> { "next" }));
}

TEST_F(ShellTest, SaveAsThenReopenGivesTheSameBytes)
{
    // The third text holds a backslash and the letter n as two characters, not a line break.
    // Together with the Chinese text it shows that contents survive the round trip unconverted.
    const std::string original = WriteLabel("orig.lab", { "A-1", "线缆二", "C\\n3" });
    Open(original);
    const std::string copy = dir.File("copy.lab");
    // The blanks around the chosen name have to be trimmed; otherwise neither the file nor the
    // document path would match `copy` below.
    services.labelFiles.push_back(
        QStringLiteral("  ") + QString::fromStdString(copy) + QStringLiteral(" "));
    Trigger(C::FileSaveAs);
    // Comparing bytes instead of contents also covers what the file holds besides the page texts.
    EXPECT_EQ(test::ReadFileBytes(copy), test::ReadFileBytes(original));
    EXPECT_EQ(state().documentPath, copy);
    EXPECT_EQ(
        window().windowTitle(), QStringLiteral("[标签打印程序] - ") + QString::fromStdString(copy));

    // Save writes the changed document to its own path.
    Select({ 0 });
    // The new page goes in behind the selected row 0 with an empty content, which is the ""
    // expected at the end.
    Trigger(C::InsertPage);
    EXPECT_TRUE(state().modified);
    Trigger(C::FileSave);
    EXPECT_FALSE(state().modified);
    // Reading the file again proves that the page reached the disk and is not just still in
    // memory.
    Open(copy);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A-1", "", "线缆二", "C\\n3" }));
}

TEST_F(ShellTest, SaveOfAnUntitledDocumentAsksForANameAndCancelChangesNothing)
{
    Trigger(C::InsertPage);
    Trigger(C::FileSave); // the chooser is cancelled
    // initialNames grows by one each time the chooser opens, so its size tells whether a save
    // asked for a name.
    ASSERT_EQ(services.initialNames.size(), 1u);
    EXPECT_EQ(state().documentPath, "未命名.lab");
    EXPECT_TRUE(state().modified);
    EXPECT_FALSE(std::filesystem::exists(dir.File("未命名.lab")));

    // An untitled name in another folder is still untitled.
    std::filesystem::create_directory(dir.path() / "sub");
    // This file gets written and has a full path, yet its file name alone makes the document count
    // as untitled.
    services.labelFiles.push_back(QString::fromStdString(dir.File("sub/未命名.lab")));
    Trigger(C::FileSaveAs);
    EXPECT_EQ(state().documentPath, dir.File("sub/未命名.lab"));
    Trigger(C::FileSave);
    // The three openings are the cancelled save, the save as, and this last save.
    EXPECT_EQ(services.initialNames.size(), 3u) << "save of an untitled path opens the chooser";
}

TEST_F(ShellTest, SaveAndSaveAsAreDisabledWhileTheListIsEmpty)
{
    EXPECT_FALSE(Enabled(C::FileSave));
    EXPECT_FALSE(Enabled(C::FileSaveAs));
    Trigger(C::InsertPage);
    EXPECT_TRUE(Enabled(C::FileSave));
    EXPECT_TRUE(Enabled(C::FileSaveAs));
}

// One answer to the save question and what has to follow from it.
struct PromptCase
{
    Answer answer;
    bool newDone; // the new document replaced the pages
    bool untitledWritten; // "未命名.lab" was written in the current folder
};

class NewPromptTest : public ShellTest, public ::testing::WithParamInterface<PromptCase>
{
};

TEST_P(NewPromptTest, NewOnAChangedDocumentAsksToSaveFirst)
{
    const PromptCase& c = GetParam();
    // Two pages make a kept document (2) easy to tell from a new one (0).
    Trigger(C::InsertPage);
    Trigger(C::InsertPage);
    ASSERT_TRUE(state().modified);
    prompts.answers = { c.answer };
    Trigger(C::FileNew);

    // Stops here when nothing was asked, because front() on an empty log is undefined.
    ASSERT_FALSE(prompts.log.empty());
    EXPECT_EQ(prompts.log.front(), (RecordingPrompts::Entry { Kind::YesNoCancel, kSaveQuestion }));
    EXPECT_EQ(pages().size(), c.newDone ? 0u : 2u);
    // A new document starts unmodified, while a cancelled command keeps the unsaved changes
    // pending.
    EXPECT_EQ(state().modified, !c.newDone);
    EXPECT_EQ(std::filesystem::exists(dir.File("未命名.lab")), c.untitledWritten);
    EXPECT_EQ(printSettingsRuns, c.newDone ? 1 : 0) << "new ends with the print settings";
    if (c.newDone) {
        EXPECT_EQ(window().windowTitle(), QStringLiteral("[标签打印程序] - 未命名.lab"));
        // The empty list shows no columns until its first page.
        EXPECT_EQ(grid().model()->columnCount(), 0);
        // The untitled path enters the recent list after No as well as after Yes, although with No
        // no such file was written.
        ASSERT_EQ(view().recentFiles().size(), 1u);
        EXPECT_EQ(view().recentFiles().entries()[0], dir.File("未命名.lab"));
    }
}

// With Yes the untitled document is written under its default name and no chooser answer is
// needed, whereas the save command asks for a name.
INSTANTIATE_TEST_SUITE_P(Answers, NewPromptTest,
    ::testing::Values(PromptCase { Answer::Cancel, false, false },
        PromptCase { Answer::No, true, false }, PromptCase { Answer::Yes, true, true }));

TEST_F(ShellTest, NewOnAnUnchangedDocumentDoesNotAsk)
{
    Open(WriteLabel("a.lab", { "x" }));
    // No answer is queued here; the empty log below is the proof that no question came up.
    Trigger(C::FileNew);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_TRUE(pages().empty());
}

// The texts of the recent-file items the File menu shows, and whether each is enabled.
std::vector<std::pair<std::string, bool>> RecentItems(MainWindow& window)
{
    std::vector<std::pair<std::string, bool>> items;
    // Hidden slots are left out, so the result is as long as the visible part of the list. An
    // empty list still yields one item, the disabled placeholder.
    for (C c : { C::RecentFile1, C::RecentFile2, C::RecentFile3 }) {
        QAction* a = window.action(c);
        if (a->isVisible())
            items.emplace_back(a->text().toStdString(), a->isEnabled());
    }
    return items;
}

TEST_F(ShellTest, RecentFilesFollowTheOpenedFilesAndAreWrittenBackAtExit)
{
    EXPECT_EQ(RecentItems(window()),
        (std::vector<std::pair<std::string, bool>> { { "最近打开文件", false } }));

    const std::string a = WriteLabel("a.lab", { "A" });
    const std::string b = WriteLabel("b.lab", { "B" });
    const std::string c = WriteLabel("c.lab", { "C" });
    Open(a);
    Open(b);
    Open(c);
    // Files in the current folder show by their names.
    EXPECT_EQ(RecentItems(window()),
        (std::vector<std::pair<std::string, bool>> {
            { "&1 c.lab", true }, { "&2 b.lab", true }, { "&3 a.lab", true } }));

    // The third item is a.lab, the oldest. Opening it moves it to the front, so c, b, a becomes a,
    // c, b with nothing listed twice.
    Trigger(C::RecentFile3);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "A" }));
    EXPECT_EQ(state().documentPath, a);
    EXPECT_EQ(view().recentFiles().entries(), (std::vector<std::string> { a, c, b }));
    // The new order is in the settings at once.
    EXPECT_EQ(settings.ReadString("Recent File List", "File1"), a);
    EXPECT_EQ(settings.ReadString("Recent File List", "File3"), b);

    // The settings are read once more after the close, so that an exit writing back an older order
    // would show.
    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(settings.ReadString("Recent File List", "File1"), a);
    EXPECT_EQ(settings.ReadString("Recent File List", "File2"), c);
    EXPECT_EQ(settings.ReadString("Recent File List", "File3"), b);
}

TEST_F(ShellTest, RecentFilesAreLoadedAtStartAndAMissingOneIsReported)
{
    const std::string kept = WriteLabel("kept.lab", { "K" });
    // Both entries have to be in the settings before view() is first used, since the list is
    // expected to hold them without any file having been opened.
    settings.WriteString("Recent File List", "File1", dir.File("gone.lab"));
    settings.WriteString("Recent File List", "File2", kept);
    ASSERT_EQ(view().recentFiles().size(), 2u);

    Trigger(C::RecentFile1);
    EXPECT_EQ(prompts.log,
        (std::vector<RecordingPrompts::Entry> {
            { Kind::Information, "查找不到该文件，文件可能已经被移动或者删除!" } }));
    EXPECT_EQ(view().recentFiles().size(), 2u) << "the entry stays";

    Trigger(C::RecentFile2);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "K" }));
    // Opening the second entry moves it ahead of the missing one, which still holds its place in
    // the list.
    EXPECT_EQ(view().recentFiles().entries().front(), kept);
}

TEST_F(ShellTest, RecentFileOpenAsksWhileACellIsEditedEvenWhenUnchanged)
{
    const std::string other = WriteLabel("other.lab", { "other" });
    Open(WriteLabel("mine.lab", { "mine" }));
    // Opening mine.lab, other.lab and mine.lab again leaves other.lab second in the list, which is
    // the item triggered below.
    Open(other);
    Open(dir.File("mine.lab"));
    Select({ 0 });
    // The cell editor is opened but nothing is typed: an open editor alone is enough to bring up
    // the question.
    ASSERT_TRUE(grid().EditCellText(0, 1));
    ASSERT_TRUE(grid().IsEditing());
    prompts.answers = { Answer::Cancel };
    Trigger(C::RecentFile2);
    EXPECT_EQ(prompts.log.front(), (RecordingPrompts::Entry { Kind::YesNoCancel, kSaveQuestion }));
    EXPECT_EQ(Contents(), (std::vector<std::string> { "mine" }));
    // Cancel keeps the document, but the cell editor has been closed by then.
    EXPECT_FALSE(grid().IsEditing());
}

TEST_F(ShellTest, CloseAsksForChangesAndStaysOpenWhenTheWriteFails)
{
    window();
    Trigger(C::InsertPage);
    prompts.answers = { Answer::Cancel };
    // close() returns false when the window refuses to go, which is what Cancel must cause.
    EXPECT_FALSE(window().close());
    EXPECT_TRUE(window().isVisible());

    // Yes with a path that cannot be written: the message, and the window stays.
    state().documentPath = dir.File("no/such/folder/x.lab");
    prompts.answers = { Answer::Yes };
    // Cleared so that the texts compared below belong to the second attempt alone.
    prompts.log.clear();
    // A failed write counts as not saved: closing now would lose the inserted page.
    EXPECT_FALSE(window().close());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(prompts.Texts(),
        (std::vector<std::string> {
            kSaveQuestion, "打开标签文件时出错！\n请查看该文件是否正在被使用。" }));

    // Yes with a good path saves, enters the file in the recent list, and closes.
    state().documentPath = dir.File("closing.lab");
    prompts.answers = { Answer::Yes };
    // The failed write left the document modified, so the question comes again and Yes now writes
    // the file before the window goes.
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(std::filesystem::exists(dir.File("closing.lab")));
    EXPECT_EQ(settings.ReadString("Recent File List", "File1"), dir.File("closing.lab"));
}

} // namespace
} // namespace lumtrax
