/*
 * Checks what surrounds a document: its title and path, the question about unsaved changes,
 * opening and saving, and the list of recent files. The file tests work on real files in a
 * temporary folder and compare bytes. Opening and saving change several things together (path,
 * modified flag, recent list, and picture on opening), so the tests check the whole group after a
 * success and after a failure. The recent list is held in memory and written to the settings file
 * by separate calls.
 */
#include "core/document/document_state.h"

#include "core/document/label_file.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lumtrax {
namespace {

using test::ReadFileBytes;
using test::RecordingPrompts;
using test::TempDir;
using test::WriteFileBytes;

TEST(DocumentState, UntitledIsTheFileNameInAnyFolder)
{
    // The name has to match the whole last component of the path: a further extension behind it
    // makes it an ordinary file.
    EXPECT_TRUE(IsUntitled("未命名.lab"));
    EXPECT_TRUE(IsUntitled("/home/op/未命名.lab"));
    EXPECT_FALSE(IsUntitled("/home/op/未命名.lab.bak"));
    EXPECT_FALSE(IsUntitled("/home/op/标签.lab"));
    EXPECT_FALSE(IsUntitled(""));
    EXPECT_EQ(WindowTitle("未命名.lab"), "[标签打印程序] - 未命名.lab");
    EXPECT_EQ(WindowTitle("/a/b.lab"), "[标签打印程序] - /a/b.lab");
}

TEST(DocumentState, AbsolutePaths)
{
    EXPECT_EQ(AbsolutePath("未命名.lab", "/work"), "/work/未命名.lab");
    // The folder's trailing slash is not doubled, and the dots are resolved: /work/sub plus ..
    // gives /work, then x, and the single dot drops out. An absolute path ignores the folder.
    EXPECT_EQ(AbsolutePath("../x/./a.lab", "/work/sub/"), "/work/x/a.lab");
    EXPECT_EQ(AbsolutePath("/abs/a.lab", "/work"), "/abs/a.lab");
}

// Tests start with a modified document whose path lies in an existing folder, but with no file
// there yet.
class SavePrompt : public testing::Test
{
protected:
    TempDir dir;
    EditorState state;
    RecordingPrompts prompts;
    void SetUp() override
    {
        state.documentPath = dir.File("doc.lab");
        state.modified = true;
    }
};

TEST_F(SavePrompt, AnswersDecideWhatHappens)
{
    // After No the command goes on although the changes are unsaved, so the flag stays set. It is
    // the written file that clears it.
    const struct
    {
        Answer answer;
        SavePromptOutcome outcome;
        bool written;
        bool modifiedAfter;
    } cases[] = {
        { Answer::Cancel, SavePromptOutcome::Stop, false, true },
        { Answer::No, SavePromptOutcome::Continue, false, true },
        { Answer::Yes, SavePromptOutcome::Saved, true, false },
    };
    for (const auto& c : cases) {
        // Removes what an earlier case may have written, so that the check for the file tells
        // about this answer alone. Removing a file that is not there is no error.
        std::filesystem::remove(state.documentPath);
        state.modified = true;
        prompts.log.clear();
        prompts.answers = { c.answer };
        EXPECT_EQ(RunSavePrompt(state, prompts), c.outcome);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string> { kSavePromptQuestion });
        EXPECT_EQ(std::filesystem::exists(state.documentPath), c.written);
        EXPECT_EQ(state.modified, c.modifiedAfter);
    }
}

TEST_F(SavePrompt, UnmodifiedAsksNothingUnlessTold)
{
    state.modified = false;
    EXPECT_EQ(RunSavePrompt(state, prompts), SavePromptOutcome::Continue);
    EXPECT_TRUE(prompts.log.empty());
    prompts.answers = { Answer::Yes };
    // The third argument brings up the question even though nothing is modified, and Yes then
    // writes the file.
    EXPECT_EQ(RunSavePrompt(state, prompts, true), SavePromptOutcome::Saved);
    EXPECT_EQ(prompts.log.size(), 1u);
}

TEST_F(SavePrompt, FailedWriteStopsTheCommand)
{
    // The folders do not exist, so the write fails after the question. The outcome is Stop rather
    // than Continue: going on would lose the changes the user wanted to keep.
    state.documentPath = dir.File("no/such/folder/doc.lab");
    EXPECT_EQ(RunSavePrompt(state, prompts), SavePromptOutcome::Stop);
    EXPECT_EQ(prompts.Texts(),
        (std::vector<std::string> { kSavePromptQuestion, kLabelWriteErrorMessage }));
    EXPECT_TRUE(state.modified);
}

// Open and save as: what the document takes from the path, and what a failure leaves alone.
class DocumentFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteFileBytes(
            dir.File("Lumtrax.ini"), "[BkPicture]\nTaoguan=/p/0.bmp\nBiaoqian=/p/2.bmp\n");
        // Recognizable values for a failed open to leave alone: a path, a set flag and one recent
        // entry.
        state.documentPath = "before.lab";
        state.modified = true;
        recent.Add(dir.File("old.lab"), "/");
    }
    // Writes a real label file with the given number of default pages and returns its path. With 0
    // pages the file has just its header.
    std::string Label(const std::string& name, int pages, int material)
    {
        std::vector<PageRecord> records(static_cast<size_t>(pages), DefaultPage());
        PrintSettings header;
        header.material = material;
        WriteFileBytes(dir.File(name), BuildLabelFile(records, header));
        return dir.File(name);
    }

    TempDir dir;
    // Built from dir, so dir must be declared before it. The settings file itself is written
    // later, in SetUp.
    SettingsFile settings { dir.File("Lumtrax.ini") };
    EditorState state;
    RecentFileList recent;
    RecordingPrompts prompts;
};

TEST_F(DocumentFiles, OpenTakesTheTrimmedPathAndThePictureOfTheFilesMaterial)
{
    const std::string path = Label("two.lab", 2, 2);
    // The blanks around the path are cut off before it is used: the document path and the recent
    // entry below are the bare path. The file's material 2 selects the picture from the second key
    // of the settings.
    ASSERT_TRUE(OpenDocumentAt(state, recent, "  " + path + " ", settings, prompts));
    EXPECT_EQ(state.pages.size(), 2u);
    EXPECT_EQ(state.documentPath, path);
    EXPECT_FALSE(state.modified);
    EXPECT_EQ(recent.entries(), (std::vector<std::string> { path, dir.File("old.lab") }));
    EXPECT_EQ(state.picturePath, "/p/2.bmp");
}

TEST_F(DocumentFiles, AFileWithoutPagesOpensNothingButItsHeader)
{
    const std::string path = Label("header.lab", 0, 2);
    // The call reports failure for lack of pages, yet the header has already been applied by then:
    // material and picture change, while path, flag and recent list stay.
    EXPECT_FALSE(OpenDocumentAt(state, recent, path, settings, prompts));
    EXPECT_FALSE(OpenDocumentAt(state, recent, "  ", settings, prompts));
    EXPECT_EQ(state.documentPath, "before.lab");
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(recent.entries(), std::vector<std::string> { dir.File("old.lab") });
    EXPECT_EQ(state.printSettings.material, 2);
    EXPECT_EQ(state.picturePath, "/p/2.bmp");
}

TEST_F(DocumentFiles, SaveAsTakesThePathOnlyWhenTheWriteWorks)
{
    state.pages.InsertRow(0, DefaultPage());
    const std::string path = dir.File("saved.lab");
    ASSERT_TRUE(SaveDocumentAt(state, recent, path + " ", prompts));
    EXPECT_EQ(ReadFileBytes(path), BuildLabelFile(state.pages, state.printSettings));
    EXPECT_EQ(state.documentPath, path);
    EXPECT_FALSE(state.modified);
    EXPECT_EQ(recent.entries().front(), path);

    state.modified = true;
    // The failed write leaves the path of the earlier save, so a later plain save still goes to a
    // file that works. The flag set just before stays set.
    EXPECT_FALSE(SaveDocumentAt(state, recent, dir.File("no/such/folder/x.lab"), prompts));
    EXPECT_EQ(state.documentPath, path);
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(recent.entries().front(), path);
    EXPECT_EQ(prompts.log.size(), 1u); // the write message
}

TEST(RecentFiles, OpeningMovesTheEntryToTheTop)
{
    RecentFileList list;
    for (const char* p : { "A.lab", "B.lab", "C.lab" })
        list.Add(p, "/docs");
    EXPECT_EQ(
        list.entries(), (std::vector<std::string> { "/docs/C.lab", "/docs/B.lab", "/docs/A.lab" }));

    // The comparison ignores letter case, so the entry moves up instead of appearing twice, and it
    // takes the new spelling. The path is absolute, so the folder has no effect.
    list.Add("/DOCS/a.LAB", "/elsewhere"); // the same file, other letter case
    EXPECT_EQ(
        list.entries(), (std::vector<std::string> { "/DOCS/a.LAB", "/docs/C.lab", "/docs/B.lab" }));

    list.Add("D.lab", "/docs"); // a new file pushes the last one out
    // The list holds three entries: D comes in at the top and B, the oldest, drops out.
    EXPECT_EQ(
        list.entries(), (std::vector<std::string> { "/docs/D.lab", "/DOCS/a.LAB", "/docs/C.lab" }));

    list.Add("  ", "/docs"); // nothing to add
    EXPECT_EQ(list.size(), 3u);
}

TEST(RecentFiles, MenuTexts)
{
    RecentFileList list;
    list.Add("/home/operator/documents/labels/cables/a.lab", "/");
    list.Add("/work/短.lab", "/");
    list.Add("/work/here.lab", "/");
    // The index counts from 0 and the number shown from 1. The newest entry comes first, so index
    // 0 is the file added last.
    EXPECT_EQ(list.MenuText(0, "/work"), "1 here.lab"); // in the current folder: the name alone
    EXPECT_EQ(list.MenuText(1, "/work/"), "2 短.lab");
    EXPECT_EQ(list.MenuText(1, "/"), "2 /work/短.lab");
    EXPECT_EQ(list.MenuText(2, "/work"), "3 /.../labels/cables/a.lab");

    // Folders are dropped from the front until the text fits 30 characters. The second path has
    // 32, and with its first folder replaced by dots 26. The Chinese paths have 30 and 31
    // characters, so one stays whole and the other is cut to 28. If no folder fits, the file name
    // stands alone, even when it is longer than the limit.
    const struct
    {
        const char* path;
        const char* shown;
    } cases[] = {
        { "/a/b.lab", "/a/b.lab" },
        { "/123456789/123456789/1234567.lab", "/.../123456789/1234567.lab" },
        // 30 characters, counted as characters rather than bytes, stay whole.
        { "/标签标签标签/标签标签标签/标签标签标签/标签标签.lab",
            "/标签标签标签/标签标签标签/标签标签标签/标签标签.lab" },
        { "/标签标签标签/标签标签标签/标签标签标签/标签标签标.lab",
            "/.../标签标签标签/标签标签标签/标签标签标.lab" },
        { "/x/a_very_long_file_name_that_does_not_fit.lab",
            "a_very_long_file_name_that_does_not_fit.lab" },
        { "/only_one_very_long_component_of_a_path.lab",
            "only_one_very_long_component_of_a_path.lab" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbbreviatePath(c.path, 30), c.shown) << c.path;
}

TEST(RecentFiles, SettingsRoundTripAndWriteBack)
{
    TempDir dir;
    SettingsFile settings(dir.File("Lumtrax.ini"));
    WriteFileBytes(settings.path(),
        "[Recent File List]\nFile1=/a.lab\nFile2=\nFile3=/c.lab\nFile9=/z\n"
        "[Preview]\nSound=0\n");
    RecentFileList list;
    list.Load(settings);
    // The empty second key is skipped, so the third key's file moves up to second place. Key 9 is
    // outside the list and is not read.
    EXPECT_EQ(list.entries(), (std::vector<std::string> { "/a.lab", "/c.lab" }));
    list.Add("/b.lab", "/");
    ASSERT_TRUE(list.Save(settings));
    // Saving rewrites the whole section, which removes File9, and leaves the other section as it
    // was.
    EXPECT_EQ(ReadFileBytes(settings.path()),
        "[Recent File List]\nFile1=/b.lab\nFile2=/a.lab\nFile3=/c.lab\n[Preview]\nSound=0\n");

    // Entry 3 is opened: the list becomes c, b, a and is written at once.
    list.Add(list.entries()[2], "/");
    ASSERT_TRUE(list.WriteBackAfterOpening(settings, 3));
    RecentFileList reloaded;
    reloaded.Load(settings);
    EXPECT_EQ(reloaded.entries(), (std::vector<std::string> { "/c.lab", "/b.lab", "/a.lab" }));

    // Entry 2: only the first two keys change; entry 1: nothing is written.
    WriteFileBytes(
        settings.path(), "[Recent File List]\nFile1=/c.lab\nFile2=/b.lab\nFile3=/x.lab\n");
    // The file's third key now differs from the list in memory, where a.lab is third. That /x.lab
    // is still there afterwards shows that writing back after opening entry 2 stops at the second
    // key.
    list.Add(list.entries()[1], "/");
    ASSERT_TRUE(list.WriteBackAfterOpening(settings, 2));
    EXPECT_EQ(ReadFileBytes(settings.path()),
        "[Recent File List]\nFile1=/b.lab\nFile2=/c.lab\nFile3=/x.lab\n");
    ASSERT_TRUE(list.WriteBackAfterOpening(settings, 1));
    EXPECT_EQ(ReadFileBytes(settings.path()),
        "[Recent File List]\nFile1=/b.lab\nFile2=/c.lab\nFile3=/x.lab\n");
}

} // namespace
} // namespace lumtrax
