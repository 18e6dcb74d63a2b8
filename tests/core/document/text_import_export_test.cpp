/*
 * Checks how text files become label pages and how pages become text files again. A table of
 * inputs runs through both the one-call splitter and the chunked one, which must agree. The other
 * tests build a small page list, export or import through a temporary folder, then compare the
 * bytes, the page list and the recorded prompts. Messages are compared as the full list, so an
 * extra prompt fails a test just as a missing one does.
 */
#include "core/document/text_export.h"
#include "core/document/text_import.h"

#include "core/model/gbk.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

using test::ReadFileBytes;
using test::RecordingPrompts;
using test::TempDir;
using test::WriteFileBytes;

using Lines = std::vector<std::string>;

std::string Repeat(std::string_view s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct SplitCase
{
    const char* name;
    std::string input;
    Lines lines;
};

class ImportLines : public testing::TestWithParam<SplitCase>
{
};

TEST_P(ImportLines, CutAsTheRulesSay)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitImportLines(c.input), c.lines);
    // Where the chunks end makes no difference.
    for (size_t chunk : { 1, 2, 47, 1024 }) {
        // Both are made anew for each chunk size because the splitter carries an unfinished line
        // and a pending skip from one Feed to the next. Chunks of 1 put a CR and the byte it
        // swallows into different calls; chunks of 47 make a 48-byte line span two.
        Lines lines;
        ImportLineSplitter splitter;
        for (size_t pos = 0; pos < c.input.size(); pos += chunk)
            splitter.Feed(std::string_view(c.input).substr(pos, chunk), lines);
        // Finish hands over a last line that has no line end, such as "abc". For the empty input
        // it is the only call made.
        splitter.Finish(lines);
        EXPECT_EQ(lines, c.lines) << "chunks of " << chunk;
    }
}

// Must stay above kSplitCases, whose initializer reads it: globals in one source file are
// initialized in order of definition.
const std::string kBiao = ToGbk("标");

// Lines are cut at 48 bytes, not characters: 47 letters and a two-byte character make 49 bytes, so
// the lead byte ends the first page and the trail byte starts the second. A CR ends the line and
// swallows the next byte unseen, so "A\rBC\r" gives "A" and "C". A line end right after a full 48
// bytes adds no empty page.
const SplitCase kSplitCases[] = {
    { "ExportedFile", "A1\r\n" + ToGbk("标签") + "\r\n", { "A1", ToGbk("标签") } },
    { "LongLineMakesThreePages", std::string(100, 'a'),
        { std::string(48, 'a'), std::string(48, 'a'), std::string(4, 'a') } },
    { "Exactly48ThenCrLf", std::string(48, 'b') + "\r\n", { std::string(48, 'b') } },
    { "Exactly48ThenCrLfThenMore", std::string(48, 'b') + "\r\nc", { std::string(48, 'b'), "c" } },
    { "LineFeedAloneEndsALine", Repeat("ABCDEFGHIJK\n", 5),
        { "ABCDEFGHIJK", "ABCDEFGHIJK", "ABCDEFGHIJK", "ABCDEFGHIJK", "ABCDEFGHIJK" } },
    { "MixedLineEnds", "A\nB\r\nC\rXD\n\nE", { "A", "B", "C", "D", "E" } },
    { "Exactly48ThenLf", std::string(48, 'b') + "\nc", { std::string(48, 'b'), "c" } },
    { "LfThenCrLfMakesNoEmptyPage", "a\n\r\nb", { "a", "b" } },
    { "TabBecomesBlank", "a\tb\r\n\t\t\r\n", { "a b", "  " } },
    { "EmptyLinesMakeNoPage", "\r\n\r\nx\r\n\r\n", { "x" } },
    { "CrSkipsWhateverFollows", "A\rBC\r", { "A", "C" } },
    { "ControlBytesDropped",
        "A\x01\x1f"
        "B\x7f\x80",
        { "AB\x7f\x80" } },
    { "OnlyControlBytes", "\x01\x02\x03\x0b", {} },
    { "EndOfFileEndsTheLine", "abc", { "abc" } },
    { "CutSplitsAWideCharacter", std::string(47, 'a') + kBiao,
        { std::string(47, 'a') + kBiao.substr(0, 1), kBiao.substr(1) } },
    { "Empty", "", {} },
};

// The case name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, ImportLines, testing::ValuesIn(kSplitCases),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// GoogleTest builds a new fixture for each test, so the page list and the prompt log start empty.
// The columns must be set up before the first row goes in, by Fill or by the test itself.
class ImportExport : public testing::Test
{
protected:
    TempDir dir;
    EditorState state;
    RecordingPrompts prompts;

    // Contents count from 0 and page numbers from 1, so row 0 holds "p0" and number 1. Border 1
    // differs from the default 0, which lets a test tell these pages from imported ones.
    void Fill(size_t count)
    {
        state.pages.SetUpColumns();
        for (size_t i = 0; i < count; ++i) {
            PageRecord page = DefaultPage(static_cast<int>(i + 1));
            page[PageColumn::Content] = "p" + std::to_string(i);
            page[PageColumn::Border] = BorderName(1);
            state.pages.InsertRow(i, page);
        }
    }
    Lines Contents() const
    {
        Lines texts;
        for (size_t row = 0; row < state.pages.size(); ++row)
            texts.push_back(std::string(state.pages.text(row, PageColumn::Content)));
        return texts;
    }
};

TEST_F(ImportExport, ExportWritesContentAndCrLfPerPage)
{
    state.pages.SetUpColumns();
    for (const std::string& content : { std::string("A1"), ToGbk("标签") }) {
        PageRecord page = DefaultPage(static_cast<int>(state.pages.size() + 1));
        page[PageColumn::Content] = content;
        state.pages.InsertRow(state.pages.size(), page);
    }
    const std::string path = dir.File("out.txt");
    EXPECT_EQ(ExportPages(state.pages, path, ExportScope::All, prompts), 2);
    // 41 31 is "A1", B1 EA C7 A9 the two GBK characters, and 0D 0A follows each page, the last one
    // too.
    EXPECT_EQ(ReadFileBytes(path), std::string("\x41\x31\x0D\x0A\xB1\xEA\xC7\xA9\x0D\x0A"));
    EXPECT_EQ(prompts.Texts(), Lines { "导出完毕！共导出2个页面数据。" });

    // Read back into an empty list: two pages with the default format.
    EditorState fresh;
    RecordingPrompts quiet;
    EXPECT_EQ(ImportFile(fresh, path, quiet), 2);
    // Comparing the whole record shows that import sets nothing but the content on top of the
    // defaults.
    EXPECT_EQ(fresh.pages.page(0), [] {
        PageRecord p = DefaultPage(1);
        p[PageColumn::Content] = "A1";
        return p;
    }());
    EXPECT_EQ(fresh.pages.text(1, PageColumn::Number), "2");
    EXPECT_EQ(quiet.Texts(), Lines { "导入完毕！共导入2个页面数据。" });
    EXPECT_TRUE(fresh.modified);
}

TEST_F(ImportExport, ExportOfSelectedPagesAndEmptyContent)
{
    Fill(4);
    // An empty page still exports its CR LF. Reading that back would drop the page, since empty
    // lines make none.
    state.pages.SetText(2, PageColumn::Content, "");
    state.pages.SelectOnly({ 1, 2 });
    EXPECT_EQ(BuildExportText(state.pages, ExportScope::Selected), "p1\r\n\r\n");
    EXPECT_EQ(BuildExportText(state.pages, ExportScope::All), "p0\r\np1\r\n\r\np3\r\n");
    // An explicit row list is exported in the order given, not in page order.
    EXPECT_EQ(BuildExportText(state.pages, std::vector<size_t> { 3, 0 }), "p3\r\np0\r\n");
    EXPECT_FALSE(state.modified);
}

TEST_F(ImportExport, ExportScopeIsAskedOnlyWithASelection)
{
    struct DefaultRecorder : RecordingPrompts
    {
        // Starts as Yes so that the No expected at the end can only come from a call.
        Answer defaultButton = Answer::Yes;
        Answer AskYesNoCancel(const std::string& text, Answer button) override
        {
            defaultButton = button;
            return RecordingPrompts::AskYesNoCancel(text, button);
        }
    } asker;
    Fill(3);
    EXPECT_EQ(AskExportScope(state.pages, asker), ExportScope::All);
    EXPECT_TRUE(asker.log.empty());

    state.pages.SetSelected(1, true);
    // Answers are used up in order, one per question.
    asker.answers = { Answer::Yes, Answer::No, Answer::Cancel };
    EXPECT_EQ(AskExportScope(state.pages, asker), ExportScope::Selected);
    EXPECT_EQ(AskExportScope(state.pages, asker), ExportScope::All);
    EXPECT_EQ(AskExportScope(state.pages, asker), ExportScope::Cancel);
    EXPECT_EQ(asker.Texts(), Lines(3, kExportScopeQuestion));
    EXPECT_EQ(asker.defaultButton, Answer::No);
}

TEST_F(ImportExport, ExportFileThatCannotBeWritten)
{
    Fill(1);
    EXPECT_EQ(ExportPages(state.pages, dir.File("none/out.txt"), ExportScope::All, prompts), -1);
    EXPECT_EQ(prompts.Texts(), Lines { kExportOpenErrorMessage });
}

TEST_F(ImportExport, ImportGoesBehindTheFirstSelectedPage)
{
    Fill(6);
    state.pages.SelectOnly({ 2, 4 });
    state.pages.SetFocused(2, true);
    const std::string path = dir.File("in.txt");
    WriteFileBytes(path, "n0\r\nn1\r\n");
    // The blanks around the path must be trimmed, or the file would not be found.
    EXPECT_EQ(ImportFile(state, "  " + path + " ", prompts), 2);
    EXPECT_EQ(Contents(), (Lines { "p0", "p1", "p2", "n0", "n1", "p3", "p4", "p5" }));
    // The new pages take rows 3 and 4 and become selected, row 2 loses its selection, and the page
    // once selected at row 4 moves to 6 and keeps it.
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 3, 4, 6 }));
    EXPECT_FALSE(state.pages.IsFocused(2));
    for (size_t i = 0; i < state.pages.size(); ++i)
        EXPECT_EQ(state.pages.text(i, PageColumn::Number), std::to_string(i + 1));
    EXPECT_EQ(state.pages.text(3, PageColumn::Border), BorderName(0)); // the defaults
}

TEST_F(ImportExport, LabelFileNamesAreMergedWithoutTheirHeader)
{
    EditorState source;
    source.pages.SetUpColumns();
    source.pages.InsertRow(0, DefaultPage(1));
    source.pages.SetText(0, PageColumn::Content, "from lab");
    // Border 2 is neither the default nor what Fill sets, so finding it after the import proves it
    // came from the file.
    source.pages.SetText(0, PageColumn::Border, BorderName(2));
    source.printSettings.material = 4;
    const std::string path = dir.File("ITEMS.LAB");
    ASSERT_TRUE(WriteLabelFile(path, source, prompts));

    Fill(2);
    state.pages.SetSelected(0, true);
    EXPECT_EQ(ImportFile(state, path, prompts), 1);
    EXPECT_EQ(Contents(), (Lines { "p0", "from lab", "p1" }));
    EXPECT_EQ(state.pages.text(1, PageColumn::Border), BorderName(2));
    // The source was saved with material 4; merging takes its pages but leaves the print settings
    // of the open document alone.
    EXPECT_EQ(state.printSettings.material, 0);
    EXPECT_EQ(prompts.Texts(), Lines { "导入完毕！共导入1个页面数据。" });
    // Only the end of the name counts, in either case and even without a dot.
    EXPECT_TRUE(IsLabelFileName("xlab"));
    EXPECT_FALSE(IsLabelFileName("a.lab.txt"));
}

TEST_F(ImportExport, FilesThatGiveNoPage)
{
    Fill(2);
    state.pages.SetSelected(1, true);
    const std::string blank = dir.File("blank.txt");
    // Two empty lines and a control byte: the file opens but yields no page, and that passes
    // without a message.
    WriteFileBytes(blank, "\r\n\r\n\x01");
    const struct
    {
        std::string path;
        Lines messages;
    } cases[] = {
        { dir.File("missing.txt"), { kImportOpenErrorMessage } },
        { dir.path().string(), { kImportOpenErrorMessage } },
        { blank, {} },
        { "   ", {} },
    };
    for (const auto& c : cases) {
        // Cleared for each case so that messages of the one before don't count.
        prompts.log.clear();
        EXPECT_EQ(ImportFile(state, c.path, prompts), 0) << c.path;
        EXPECT_EQ(prompts.Texts(), c.messages) << c.path;
        EXPECT_EQ(Contents(), (Lines { "p0", "p1" }));
        EXPECT_FALSE(state.modified);
    }
}

} // namespace
} // namespace lumtrax
