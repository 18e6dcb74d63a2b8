// The text-mode job: the bytes each page and each content become, the printer store, the
// font replacement and how the job stops.

#include "core/printing/text_job.h"

#include "core/model/content_text.h"
#include "core/printing/job_fixture.h"

#include <gtest/gtest.h>

namespace lumtrax::test {
namespace {

using Kind = RecordingPrompts::Kind;

const std::string kEsc = "\x1b";

// The whole stream of one default page in order: three clears, the eight format commands F K S G P
// Y R R, the text, the end of page and the print command. 30353031 is the ASCII of 0501: material
// 0, diameter index 5, copies 01.
TEST(TextJob, DefaultPageGoesOutAsTheWorkedExample)
{
    JobFixture f;
    f.Add(f.Page("ABC"));
    EXPECT_EQ(RunTextJob(f.context), JobResult::Done);
    EXPECT_EQ(ToHex(f.Stream()),
        ToHex(Hex("1B44 1B44 1B44"
                  "1B46 30 1B4B 30 1B53 33 1B47 31 1B50 30 1B59 1B52 303030 1B52 303031"
                  "414243 1B45"
                  "1B49 30353031")));
    EXPECT_TRUE(f.prompts.log.empty());
    EXPECT_EQ(f.progress.rangeMaximum, 1);
    EXPECT_EQ(f.progress.position, 1);
    EXPECT_EQ(f.progress.copiesPrinted, 1);
}

// EncodeContentText: the frames of one content.
struct ContentCase
{
    const char* name;
    std::string content; // GBK
    // With 2 the first \n or \N becomes ESC C; with 1 it stays text.
    int lines;
    std::vector<std::string> frames;
    int messages = 0; // non-printable notices
};

class ContentText : public testing::TestWithParam<ContentCase>
{
};

// Calls EncodeContentText on a bare job, so the frames hold the content alone: no clears, format
// commands or end of page.
TEST_P(ContentText, SendsTheFrames)
{
    const ContentCase& c = GetParam();
    JobFixture f;
    TextJob job(f.context);
    EXPECT_EQ(job.EncodeContentText(c.content, c.lines), JobResult::Done);
    EXPECT_EQ(ToHex(f.frames), ToHex(c.frames));
    // One notice covers a whole content however many bytes were dropped: A\tB\tC\r loses three and
    // expects one message.
    ASSERT_EQ(static_cast<int>(f.prompts.log.size()), c.messages);
    for (const auto& entry : f.prompts.log)
        EXPECT_EQ(entry, (RecordingPrompts::Entry { Kind::Information, kNonPrintableMessage }));
}

// An escape is taken only when it is complete and in range; otherwise its characters stay in the
// text run. \A10110 passes with fill selector 1, first 01 and last 10, while \A1011 is one digit
// short. Decimal, hexadecimal and letter counters share an allowance of one per content, so a
// later counter is sent as written; symbols have no such limit. Lower-case command letters go out
// in upper case.
INSTANTIATE_TEST_SUITE_P(Escapes, ContentText,
    testing::Values(ContentCase { "SecondLine", "AB\\nCD", 2, { "AB", kEsc + "C", "CD" } },
        ContentCase { "NewLineOnOneLinePageIsText", "AB\\nCD", 1, { "AB\\nCD" } },
        ContentCase { "OnlyTheFirstNewLineBreaks", "A\\NB\\nC", 2, { "A", kEsc + "C", "B\\nC" } },
        ContentCase { "DecimalCounter", "X\\A10110", 1, { "X", kEsc + "A10110" } },
        ContentCase { "BadFillSelectorIsText", "X\\A30110", 1, { "X\\A30110" } },
        ContentCase { "CounterNeedsFiveBytes", "\\A1011", 1, { "\\A1011" } },
        ContentCase { "CounterNeedsDigits", "\\a10x10", 1, { "\\a10x10" } },
        ContentCase { "HexCounterUpperCased", "\\h2a0ffZ", 1, { kEsc + "H2A0FF", "Z" } },
        ContentCase { "SecondCounterIsText", "\\A00109\\H10A0F\\WAB", 1,
            { kEsc + "A00109", "\\H10A0F\\WAB" } },
        ContentCase {
            "LetterCounterUsesTheAllowance", "\\wAb\\A00109", 1, { kEsc + "WAb", "\\A00109" } },
        ContentCase { "LetterCounterNeedsLetters", "\\WA1", 1, { "\\WA1" } },
        ContentCase { "Symbol", "\\V0181", 1, { kEsc + "V0181" } },
        ContentCase { "SymbolOutOfRangeIsText", "\\V0090", 1, { "\\V0090" } },
        ContentCase {
            "SymbolsHaveNoLimit", "\\v0101-\\V8101", 1, { kEsc + "V0101", "-", kEsc + "V8101" } },
        ContentCase { "TwoBackslashesSendOne", "a\\\\b", 1, { "a\\b" } },
        ContentCase { "FinalBackslashIsSent", "ab\\", 1, { "ab\\" } },
        ContentCase { "UnknownEscapeIsText", "\\q", 1, { "\\q" } },
        ContentCase { "ControlBytesDroppedWithOneNotice", "A\tB\tC\r", 1, { "ABC" }, 1 },
        ContentCase { "ControlByteAfterKeptBackslash", "\\\t", 1, { "\\" }, 1 },
        // 81 5C is one character: its trail byte is no backslash.
        ContentCase { "TrailByteIsNoEscape", "\x81\\n", 2, { "\x81\\n" } },
        ContentCase { "LeadByteAtTheEnd", "A\x81", 1, { "A\x81" } },
        ContentCase { "EmptyContentSendsNothing", "", 2, {} }),
    [](const testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

// One column of a default page changed: the frame at its place in the command group.
struct FormatCase
{
    const char* name;
    PageColumn column;
    const char* text; // UTF-8
    size_t frame; // position in the group: F K S G P length R000 R
    std::string bytes;
};

class FormatCommands : public testing::TestWithParam<FormatCase>
{
};

// EncodeTextPage sends ten frames for this page: eight format commands, the text A and the end of
// page. Changing one column must not shift the others, so the place of a frame identifies its
// command.
TEST_P(FormatCommands, EncodeTheColumn)
{
    const FormatCase& c = GetParam();
    JobFixture f;
    PageRecord page = f.Page("A");
    page[c.column] = ToGbk(c.text);
    TextJob job(f.context);
    ASSERT_EQ(job.EncodeTextPage(page), JobResult::Done);
    ASSERT_EQ(f.frames.size(), 10u);
    EXPECT_EQ(ToHex(f.frames[c.frame]), ToHex(c.bytes));
    EXPECT_EQ(f.frames.back(), kEsc + "E");
}

// Direction and Lines are compared as they stand, so a leading blank falls back to code 0 or 1.
// Font accepts trailing blanks, Length and Repeat blanks on both sides. Lengths are padded to
// three digits: 左齐,120,9 becomes L120009, and 居中,30 becomes N030 with 00 behind it. An empty
// repeat counts as 1, and R000 goes out at place 6 ahead of the real repeat.
INSTANTIATE_TEST_SUITE_P(Columns, FormatCommands,
    testing::Values(FormatCase { "Vertical", PageColumn::Direction, "垂直/垂直", 0, kEsc + "F1" },
        FormatCase { "VerticalHorizontal", PageColumn::Direction, "垂直/水平", 0, kEsc + "F2" },
        FormatCase {
            "DirectionComparedExactly", PageColumn::Direction, " 垂直/垂直", 0, kEsc + "F0" },
        FormatCase { "SquareBorder", PageColumn::Border, "方框", 1, kEsc + "K1" },
        FormatCase { "RightPointedBorder", PageColumn::Border, "右尖框", 1, kEsc + "K5" },
        FormatCase { "UnknownBorder", PageColumn::Border, "x", 1, kEsc + "K0" },
        FormatCase { "HalfWidth3mm", PageColumn::Font, "0,Impact,4,n,3mm半", 2, kEsc + "S2" },
        FormatCase { "HalfWidth2mm", PageColumn::Font, "0,Impact,3,n,2mm半", 2, kEsc + "S0" },
        FormatCase { "FullWidth6mmTrailingBlanks", PageColumn::Font, "0,Arial,16,b,6mm全  ", 2,
            kEsc + "S5" },
        FormatCase { "TwoLines", PageColumn::Lines, "2", 3, kEsc + "G2" },
        FormatCase { "LinesComparedExactly", PageColumn::Lines, " 2", 3, kEsc + "G1" },
        FormatCase { "MiddleSpacing", PageColumn::Spacing, "中", 4, kEsc + "P1" },
        FormatCase { "WideSpacing", PageColumn::Spacing, "宽", 4, kEsc + "P2" },
        FormatCase { "LeftAligned", PageColumn::Length, "左齐,30,5", 5, kEsc + "L030005" },
        FormatCase {
            "LeftAlignedBlanks", PageColumn::Length, "  左齐,120,9 ", 5, kEsc + "L120009" },
        FormatCase { "Centred", PageColumn::Length, "居中,30", 5, kEsc + "N03000" },
        FormatCase { "Automatic", PageColumn::Length, "自动", 5, kEsc + "Y" },
        FormatCase { "RepeatBlanks", PageColumn::Repeat, " 7 ", 7, kEsc + "R007" },
        FormatCase { "RepeatEmpty", PageColumn::Repeat, "  ", 7, kEsc + "R001" },
        FormatCase { "RepeatHundred", PageColumn::Repeat, "100", 7, kEsc + "R100" },
        FormatCase { "RepeatReset", PageColumn::Repeat, "5", 6, kEsc + "R000" }),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The two copy digits are held between 01 and 10: 0 is raised to 01 and 12 lowered to 10.
TEST(TextJob, PrintCommandHoldsCopiesToTwoDigits)
{
    const struct
    {
        int copies;
        const char* digits;
    } cases[] = { { 0, "01" }, { 1, "01" }, { 7, "07" }, { 10, "10" }, { 12, "10" } };
    for (const auto& c : cases) {
        JobFixture f;
        // With no pages and no clearing, the print command is the whole stream, so it can be
        // compared directly. 62 is material 6 and diameter index 2.
        f.settings.clearPrinter = false;
        f.settings.material = 6;
        f.settings.diameterIndex = 2;
        f.settings.copies = c.copies;
        EXPECT_EQ(RunTextJob(f.context), JobResult::Done);
        EXPECT_EQ(f.Stream(), kEsc + "I62" + c.digits) << c.copies;
        // Progress reports the copies as set, not the digits sent: 12 stays 12 here while the
        // command says 10.
        EXPECT_EQ(f.progress.copiesPrinted, c.copies);
    }
}

TEST(TextJob, SelectedPagesGoInListOrder)
{
    JobFixture f;
    for (const char* content : { "P1", "P2", "P3", "P4" })
        f.Add(f.Page(content));
    f.pages.SelectOnly({ 3, 1 });
    f.settings.scope = PrintScope::Selected;
    f.settings.clearPrinter = false;
    f.settings.outputOnly = true;
    EXPECT_EQ(RunTextJob(f.context), JobResult::Done);
    std::vector<std::string> texts;
    for (const std::string& frame : f.frames)
        if (frame[0] == 'P')
            texts.push_back(frame);
    EXPECT_EQ(texts, (std::vector<std::string> { "P2", "P4" }));
    EXPECT_EQ(f.progress.rangeMaximum, 2);
    EXPECT_EQ(f.progress.position, 2);
    EXPECT_EQ(f.progress.currentPage, "4");
}

TEST(TextJob, OutputOnlyLeavesOutThePrintCommand)
{
    JobFixture f;
    f.Add(f.Page("A"));
    f.settings.outputOnly = true;
    f.settings.copies = 3;
    EXPECT_EQ(RunTextJob(f.context), JobResult::Done);
    EXPECT_EQ(f.Stream().find(kEsc + "I"), std::string::npos);
    EXPECT_EQ(f.frames.back(), kEsc + "E");
    EXPECT_EQ(f.progress.copiesPrinted, 3);
}

// Pages of stored size 1000: the third no longer fits the store of 2831.
class PrinterStore : public testing::Test
{
protected:
    // Two pages fill 2000 of 2831, and a third would make 3000. Each page repeats its own letter,
    // so the c of page 3 shows where it was sent.
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            f.Add(f.Page(std::string(1000, static_cast<char>('a' + i))));
        ASSERT_EQ(StoredSize(f.pages.page(0)[PageColumn::Content]), 1000);
        // No clears at the start: an ESC D in these streams then comes from the handling of the
        // full store.
        f.settings.clearPrinter = false;
    }

    // The frames behind page 2's end.
    std::vector<std::string> AfterSecondPage() const
    {
        // i ends one place behind the second end of page. With fewer than two ends the loop runs
        // past the last frame and the result is empty.
        int ends = 0;
        size_t i = 0;
        while (i < f.frames.size() && ends < 2)
            if (f.frames[i++] == kEsc + "E")
                ++ends;
        return { f.frames.begin() + static_cast<long>(i), f.frames.end() };
    }

    static std::vector<std::string> ThirdPage()
    {
        return { kEsc + "F0", kEsc + "K0", kEsc + "S3", kEsc + "G1", kEsc + "P0", kEsc + "Y",
            kEsc + "R000", kEsc + "R001", std::string(1000, 'c'), kEsc + "E" };
    }

    JobFixture f;
};

// Yes prints what is stored, clears three times although clearPrinter is off, and sends page 3
// whole. The second print command at the end prints that page. The order of the prompts matters
// too: the question first, then the notice that the store was printed.
TEST_F(PrinterStore, YesPrintsClearsAndGoesOn)
{
    EXPECT_EQ(RunTextJob(f.context), JobResult::Done);
    std::vector<std::string> expected = { kEsc + "I0501", kEsc + "D", kEsc + "D", kEsc + "D" };
    for (const std::string& frame : ThirdPage())
        expected.push_back(frame);
    expected.push_back(kEsc + "I0501");
    EXPECT_EQ(AfterSecondPage(), expected);
    EXPECT_EQ(f.prompts.log,
        (std::vector<RecordingPrompts::Entry> {
            { Kind::YesNo, kStoreFullQuestion }, { Kind::Information, kStorePrintedMessage } }));
}

// Runs a TextJob object directly, since its state is needed afterwards. The count starts again
// with page 3 included: 1000, not 0 and not 3000.
TEST_F(PrinterStore, StoreStartsAgainWithThePageSent)
{
    TextJob job(f.context);
    EXPECT_EQ(job.Run(), JobResult::Done);
    EXPECT_EQ(job.state().bufferedBytes, 1000);
}

TEST_F(PrinterStore, NoEndsTheJobWithThePagesSoFar)
{
    f.prompts.answers = { Answer::No };
    EXPECT_EQ(RunTextJob(f.context), JobResult::Stopped);
    EXPECT_TRUE(AfterSecondPage().empty());
    EXPECT_EQ(f.Stream().find(kEsc + "I"), std::string::npos);
}

// Nothing is printed in this mode, so a second question asks about clearing the store. Yes to both
// sends three clears and page 3, with no print command between or after.
TEST_F(PrinterStore, OutputOnlyAsksToClearInstead)
{
    f.settings.outputOnly = true;
    EXPECT_EQ(RunTextJob(f.context), JobResult::Done);
    std::vector<std::string> expected = { kEsc + "D", kEsc + "D", kEsc + "D" };
    for (const std::string& frame : ThirdPage())
        expected.push_back(frame);
    EXPECT_EQ(AfterSecondPage(), expected);
    EXPECT_EQ(f.prompts.Texts(),
        (std::vector<std::string> { kStoreFullQuestion, kStoreFullClearQuestion }));
}

TEST_F(PrinterStore, OutputOnlyNoToClearingEndsTheJob)
{
    f.settings.outputOnly = true;
    // Answers are used in the order of the questions: Yes to the full store, then No to clearing.
    f.prompts.answers = { Answer::Yes, Answer::No };
    EXPECT_EQ(RunTextJob(f.context), JobResult::Stopped);
    EXPECT_TRUE(AfterSecondPage().empty());
}

// Three pages with TrueType fonts and one with a printer font between them.
class FontReplacement : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fifth field decides: 6mm半 names a printer font and is used as it is, while n there
        // leads to the replacement prompt. So pages 1, 3 and 4 ask and page 2 does not.
        for (const char* font : { "134,宋体,9,n,n,n,n", "0,Impact,8,n,6mm半", "0,Arial,12,b,n,n,n",
                 "0,Times,10,n,n,n,n" }) {
            PageRecord page = f.Page("A");
            page[PageColumn::Font] = ToGbk(font);
            f.Add(page);
        }
        f.settings.clearPrinter = false;
    }

    // An ESC S frame is three bytes long and its last byte is the font code. One entry per page
    // results, in page order.
    std::vector<std::string> FontFrames() const
    {
        std::vector<std::string> fonts;
        for (const std::string& frame : f.frames)
            if (frame.size() == 3 && frame.substr(0, 2) == kEsc + "S")
                fonts.push_back(frame.substr(2));
        return fonts;
    }

    JobFixture f;
};

// A choice for all pages is kept for pages 3 and 4 without asking again; page 2 keeps its own code
// 4.
TEST_F(FontReplacement, ReplaceAllAsksOnce)
{
    f.fontPrompt.choices = { ChooseFontReplacement(0, true) }; // 2mm半角
    EXPECT_EQ(RunTextJob(f.context), JobResult::Done);
    EXPECT_EQ(f.fontPrompt.asked, 1);
    EXPECT_EQ(FontFrames(), (std::vector<std::string> { "0", "4", "0", "0" }));
}

TEST_F(FontReplacement, ReplaceCurrentAsksForEveryPage)
{
    f.fontPrompt.choices = { ChooseFontReplacement(5, false), ChooseFontReplacement(2, false),
        ChooseFontReplacement(1, false) };
    EXPECT_EQ(RunTextJob(f.context), JobResult::Done);
    EXPECT_EQ(f.fontPrompt.asked, 3);
    EXPECT_EQ(FontFrames(), (std::vector<std::string> { "5", "4", "2", "1" }));
}

// No choices are set, which stands for a closed dialog: code 3 is used for that page and not
// remembered.
TEST_F(FontReplacement, ClosedDialogPrints3mmFullWidthAndAsksAgain)
{
    EXPECT_EQ(RunTextJob(f.context), JobResult::Done);
    EXPECT_EQ(f.fontPrompt.asked, 3);
    EXPECT_EQ(FontFrames(), (std::vector<std::string> { "3", "4", "3", "3" }));
}

// Page 1 keeps 5, as its commands are already out. The choice at page 3 then covers page 4 too, so
// two questions serve three pages.
TEST_F(FontReplacement, ReplaceAllAfterReplaceCurrentKeepsTheLaterChoice)
{
    f.fontPrompt.choices = { ChooseFontReplacement(5, false), ChooseFontReplacement(2, true) };
    EXPECT_EQ(RunTextJob(f.context), JobResult::Done);
    EXPECT_EQ(f.fontPrompt.asked, 2);
    EXPECT_EQ(FontFrames(), (std::vector<std::string> { "5", "4", "2", "2" }));
}

TEST(TextJob, LongRunIsSplitBetweenCharacters)
{
    // 1,022 one-byte characters and a wide one would make 1,024 bytes: the first frame stops
    // before the wide character.
    const std::string content = std::string(1022, 'x') + "\xb1\xed" + std::string(1500, 'y');
    JobFixture f;
    TextJob job(f.context);
    EXPECT_EQ(job.EncodeContentText(content, 1), JobResult::Done);
    // 2,524 bytes in all: 1,022 in the first frame, and the remaining 1,502 are too many for one
    // more, so two follow.
    ASSERT_EQ(f.frames.size(), 3u);
    EXPECT_EQ(f.frames[0], std::string(1022, 'x'));
    for (const std::string& frame : f.frames)
        EXPECT_LE(frame.size(), kMaxTextRun);
    EXPECT_EQ(f.Stream(), content);
}

TEST(TextJob, WriteErrorStopsAtOnceWithoutPrintCommand)
{
    JobFixture f;
    f.Add(f.Page("A"));
    f.Add(f.Page("B"));
    f.failAtBlock = 6; // the first page's lines command
    EXPECT_EQ(RunTextJob(f.context), JobResult::Stopped);
    // The three clears, F0 and K0 got through. Nothing is tried after the failed block: page B
    // does not start, and one message appears.
    EXPECT_EQ(f.frames.size(), 5u);
    EXPECT_EQ(f.prompts.Texts(), (std::vector<std::string> { kPortErrorMessage }));
}

TEST(TextJob, CancelWhileWaitingEndsTheJobAtTheNextFrame)
{
    JobFixture f;
    f.Add(f.Page("A"));
    f.Add(f.Page("B"));
    // The operator confirms the cancel while page 1's text is on its way: that block is still
    // written, nothing after it.
    ImmediateSink cancellingSink(f.state, [&f](std::string_view block) {
        f.frames.emplace_back(block);
        if (block == "A")
            f.state.cancelRequested = true;
        return true;
    });
    f.protocol.SetSink(&cancellingSink);
    EXPECT_EQ(RunTextJob(f.context), JobResult::Stopped);
    EXPECT_EQ(f.frames.back(), "A");
    EXPECT_EQ(f.Stream().find(kEsc + "I"), std::string::npos);
}

TEST(TextJob, CancelBeforeAPageIsAnEarlyStopAlsoWithoutPrintCommand)
{
    for (bool outputOnly : { false, true }) {
        JobFixture f;
        f.Add(f.Page("A"));
        f.settings.clearPrinter = false;
        f.settings.outputOnly = outputOnly;
        // Set before the run, so the job stops ahead of page A's first frame; with clearPrinter
        // off the list of frames stays empty in both modes.
        f.state.cancelRequested = true;
        EXPECT_EQ(RunTextJob(f.context), JobResult::Stopped) << outputOnly;
        EXPECT_TRUE(f.frames.empty());
    }
}

} // namespace
} // namespace lumtrax::test
