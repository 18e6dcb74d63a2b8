/*
 * Checks the export of page contents to a text file and the import of text and label files into
 * the page list. The fixture replaces both file choosers with one fixed answer and counts how
 * often they open, so a test sets the choice first, triggers the command, and then compares the
 * written bytes or the resulting pages with the recorded prompts. One test runs the export with
 * real message boxes instead, to see the question as the user gets it.
 */
#include "ui/shell/shell_fixture.h"

#include "core/document/text_export.h"
#include "core/document/text_import.h"
#include "ui/platform/qt_prompts.h"
#include "ui/shell/import_export_commands.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace lumtrax {
namespace {

using test::ReadFileBytes;
using test::RecordingPrompts;
using test::ShellTest;
using test::WriteFileBytes;
using C = EditorCommand;
using Kind = RecordingPrompts::Kind;
using Entries = std::vector<RecordingPrompts::Entry>;
using Strings = std::vector<std::string>;

class ImportExportTest : public ShellTest
{
protected:
    // Both choosers answer `path` (nothing: cancelled) and count how often they open.
    void Choose(std::optional<std::string> path)
    {
        std::optional<QString> answer;
        if (path)
            answer = QString::fromStdString(*path);
        // `answer` is captured by value because the chooser runs long after Choose has returned.
        auto chooser = [this, answer](QWidget*) {
            ++chooserRuns;
            return answer;
        };
        services.exportFile = chooser;
        services.importFile = chooser;
    }
    void Import(const std::string& name, const std::string& bytes)
    {
        // The bytes are written as given, so each test decides on the encoding and the line ends
        // itself.
        WriteFileBytes(dir.File(name), bytes);
        Choose(dir.File(name));
        Trigger(C::Import);
    }

    // Counts both choosers together; 0 shows that a command stopped before asking for a file.
    int chooserRuns = 0;
};

TEST_F(ImportExportTest, WithoutASelectionEveryPageIsExportedUnasked)
{
    const std::string labelPath = WriteLabel("doc.lab", { "A1", "标签", "" });
    Open(labelPath);
    Select({});
    const std::string out = dir.File("out.txt");
    Choose(out);
    Trigger(C::Export);
    // Every page ends with CR LF, the empty third one too, which is why the file closes with two
    // line ends in a row.
    EXPECT_EQ(ReadFileBytes(out), "A1\r\n" + ToGbk("标签") + "\r\n\r\n");
    EXPECT_EQ(prompts.log, (Entries { { Kind::Information, "导出完毕！共导出3个页面数据。" } }));
    // An export is not a save: it leaves both the modified state and the document path alone.
    EXPECT_FALSE(state().modified);
    EXPECT_EQ(state().documentPath, labelPath);
}

// One answer to the scope question, with the file and the message that have to come of it.
struct ScopeCase
{
    // Becomes the last part of the test name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    Answer answer;
    std::optional<std::string> bytes; // nothing: no file written
    // Null when no message may follow the question.
    const char* message;
};

class ExportScopeTest : public ImportExportTest, public testing::WithParamInterface<ScopeCase>
{
};

TEST_P(ExportScopeTest, WithASelectionTheQuestionChoosesTheRows)
{
    const ScopeCase& c = GetParam();
    Open(WriteLabel("doc.lab", { "A1", "标签", "", "Z" }));
    Select({ 1, 3 });
    const std::string out = dir.File("out.txt");
    Choose(out);
    prompts.answers = { c.answer };
    Trigger(C::Export);
    Entries expected { { Kind::YesNoCancel, kExportScopeQuestion } };
    if (c.message)
        expected.push_back({ Kind::Information, c.message });
    EXPECT_EQ(prompts.log, expected);
    EXPECT_EQ(std::filesystem::exists(out), c.bytes.has_value());
    if (c.bytes) {
        EXPECT_EQ(ReadFileBytes(out), *c.bytes);
    }
    // The question comes before the chooser, so Cancel must end the command without opening it.
    EXPECT_EQ(chooserRuns, c.answer == Answer::Cancel ? 0 : 1);
}

// With rows 1 and 3 of four selected, Yes writes two lines and No writes all four, including the
// empty one.
INSTANTIATE_TEST_SUITE_P(Answers, ExportScopeTest,
    testing::Values(ScopeCase { "YesTakesTheSelectedRows", Answer::Yes, ToGbk("标签") + "\r\nZ\r\n",
                        "导出完毕！共导出2个页面数据。" },
        ScopeCase { "NoTakesAll", Answer::No, "A1\r\n" + ToGbk("标签") + "\r\n\r\nZ\r\n",
            "导出完毕！共导出4个页面数据。" },
        ScopeCase { "CancelStops", Answer::Cancel, std::nullopt, nullptr }),
    [](const testing::TestParamInfo<ScopeCase>& info) { return std::string(info.param.name); });

TEST_F(ImportExportTest, TheScopeQuestionIsAMessageBoxWithNoAsItsDefault)
{
    Open(WriteLabel("doc.lab", { "A1", "B2" }));
    Select({ 1 });
    // Real message boxes replace the recorder here, so the commands are built directly on the
    // fixture's state.
    QtPrompts boxes;
    ImportExportCommands commands(state(), boxes, services, &view(), {});
    const std::string out = dir.File("out.txt");
    services.exportFile = [&](QWidget*) { return QString::fromStdString(out); };

    QString text;
    QString title;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    int boxesSeen = 0;
    // Answers each box as it comes: the question with its default button, then the count.
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // No box is up yet, so it looks again in 10 ms.
            QTimer::singleShot(10, answer);
            return;
        }
        // Only the first box is the question whose details are kept. The next look is scheduled
        // before the click, and after the second box none is, which ends the polling.
        if (boxesSeen++ == 0) {
            text = box->text();
            title = box->windowTitle();
            defaultButton = box->standardButton(box->defaultButton());
            QTimer::singleShot(10, answer);
        }
        box->defaultButton()->click();
    };
    // Has to be armed before Export, which does not return until both boxes have been answered.
    QTimer::singleShot(0, answer);
    commands.Export();

    EXPECT_EQ(text, QString::fromUtf8(kExportScopeQuestion));
    // The question starts with eleven blanks, which have to reach the box untrimmed.
    EXPECT_TRUE(text.startsWith(QString(11, QLatin1Char(' ')) + QStringLiteral("请")));
    EXPECT_EQ(title, QStringLiteral("提示信息"));
    EXPECT_EQ(defaultButton, QMessageBox::No);
    // No, the default, exports every page.
    EXPECT_EQ(ReadFileBytes(out), "A1\r\nB2\r\n");
}

TEST_F(ImportExportTest, ExportStopsOnACancelledOrBlankChoiceAndReportsAFileItCannotWrite)
{
    Open(WriteLabel("doc.lab", { "A1" }));
    Select({});
    Choose(std::nullopt);
    Trigger(C::Export);
    // A name of nothing but blanks counts as no choice, so it ends the command as quietly as a
    // cancelled chooser.
    Choose("   ");
    Trigger(C::Export);
    EXPECT_TRUE(prompts.log.empty());

    // The folder does not exist, so the file cannot be created there.
    Choose(dir.File("no such folder/out.txt"));
    Trigger(C::Export);
    EXPECT_EQ(prompts.log, (Entries { { Kind::Warning, kExportOpenErrorMessage } }));
}

TEST_F(ImportExportTest, ExportNeedsAPageImportIsAlwaysThere)
{
    window();
    EXPECT_FALSE(Enabled(C::Export));
    // Import needs no page, since it can itself bring the first ones into an empty list.
    EXPECT_TRUE(Enabled(C::Import));
    Open(WriteLabel("doc.lab", { "A1" }));
    EXPECT_TRUE(Enabled(C::Export));
}

TEST_F(ImportExportTest, ImportIntoAnEmptyListMakesDefaultPagesAndKeepsTheDocumentPath)
{
    window();
    // The empty line in the middle makes no page, so three lines give two pages.
    Import("pages.txt", "A1\r\n\r\n" + ToGbk("标签") + "\r\n");
    ASSERT_EQ(pages().size(), 2u);
    // The pages are compared whole: apart from the number and the content, each has to equal the
    // default page.
    PageRecord first = DefaultPage(1);
    first[PageColumn::Content] = "A1";
    PageRecord second = DefaultPage(2);
    second[PageColumn::Content] = ToGbk("标签");
    EXPECT_EQ(pages().page(0), first);
    EXPECT_EQ(pages().page(1), second);
    // The imported pages are left selected.
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 0, 1 }));
    EXPECT_EQ(grid().model()->rowCount(), 2);
    EXPECT_TRUE(state().modified);
    // Importing adds pages to the document but does not turn the imported file into the document,
    // as opening would.
    EXPECT_EQ(state().documentPath, kUntitledPath);
    EXPECT_EQ(prompts.log, (Entries { { Kind::Information, "导入完毕！共导入2个页面数据。" } }));
}

TEST_F(ImportExportTest, ImportGoesBehindTheFirstSelectedPageAndRenumbers)
{
    const std::string labelPath = WriteLabel("six.lab", { "0", "1", "2", "3", "4", "5" });
    Open(labelPath);
    Select({ 2, 4 });
    // The last line has no line end and still makes a page.
    Import("two.txt", "x\r\ny");
    EXPECT_EQ(Contents(), (Strings { "0", "1", "2", "x", "y", "3", "4", "5" }));
    EXPECT_EQ(Numbers(), (Strings { "1", "2", "3", "4", "5", "6", "7", "8" }));
    // The new pages sit behind row 2, the first selected one, as rows 3 and 4 and are selected.
    // Old row 4 moved down by two to 6 and stays selected, while row 2 loses its selection.
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 3, 4, 6 }));
    EXPECT_FALSE(pages().IsFocused(2));
    EXPECT_EQ(state().documentPath, labelPath);
}

TEST_F(ImportExportTest, LinuxAndMixedLineEndsEachEndALine)
{
    window();
    // A CR ends the line and takes the next character with it, whatever that is: in "C\rXD" the X
    // is dropped and D starts the next page. The doubled LF leaves an empty line, which is
    // skipped.
    Import("mixed.txt", "W1-01\nW1-02\r\nC\rXD\n\nE\n");
    EXPECT_EQ(Contents(), (Strings { "W1-01", "W1-02", "C", "D", "E" }));
    EXPECT_EQ(prompts.Texts(), (Strings { "导入完毕！共导入5个页面数据。" }));
}

TEST_F(ImportExportTest, AUtf8FileIsImportedAsGbkAndTheMessageSaysSo)
{
    window();
    Import("utf8.txt",
        "\xEF\xBB\xBF"
        "线号标签\r\nA1\r\n");
    // The first three bytes are the UTF-8 byte order mark; they must not turn up in the first
    // content.
    EXPECT_EQ(Contents(), (Strings { "线号标签", "A1" }));
    EXPECT_EQ(pages().text(0, PageColumn::Content), ToGbk("线号标签"));
    EXPECT_EQ(prompts.Texts(),
        (Strings {
            "导入完毕！共导入2个页面数据。\n导入文件是UTF-8编码的文本，已转换为GBK编码。" }));
}

TEST_F(ImportExportTest, ALabelFileIsMergedWithoutItsHeader)
{
    Open(WriteLabel("doc.lab", { "a", "b" }));
    const PrintSettings before = state().printSettings;
    PrintSettings other;
    // Settings of its own for the second file, so that a header taken over by the import would
    // show below.
    other.material = 3;
    other.diameterIndex = 1;
    // The extension is in capitals and still has to be recognised; read as plain text, the file
    // would not give the pages "m" and "n".
    WriteLabel("ITEMS.LAB", { "m", "n" }, other);
    Select({ 0 });
    Choose(dir.File("ITEMS.LAB"));
    Trigger(C::Import);
    EXPECT_EQ(Contents(), (Strings { "a", "m", "n", "b" }));
    EXPECT_EQ(Numbers(), (Strings { "1", "2", "3", "4" }));
    EXPECT_EQ(state().printSettings.material, before.material);
    EXPECT_EQ(state().printSettings.diameterIndex, before.diameterIndex);
    EXPECT_EQ(prompts.Texts(), (Strings { "导入完毕！共导入2个页面数据。" }));
}

TEST_F(ImportExportTest, AFileThatCannotBeOpenedLeavesTheListAsItWas)
{
    Open(WriteLabel("doc.lab", { "a" }));
    Select({ 0 });
    Choose(dir.File("missing.txt"));
    Trigger(C::Import);
    EXPECT_EQ(prompts.log, (Entries { { Kind::Warning, kImportOpenErrorMessage } }));
    EXPECT_EQ(Contents(), (Strings { "a" }));
    // The selection has to survive as well, because a successful import would have moved it to the
    // new pages.
    EXPECT_TRUE(pages().IsSelected(0));
    EXPECT_FALSE(state().modified);
}

} // namespace
} // namespace lumtrax
