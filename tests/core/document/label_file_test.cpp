/*
 * Exercises writing a page list with its print settings to a label file and reading it back,
 * comparing exact bytes in one direction and column texts in the other. Crafted input is assembled
 * with Bytes, which appends length-prefixed fields, and goes through the fixture's Read to
 * ReadLabelFile, whose result is the number of pages taken in. The reader works on the fixture's
 * list, settings, modified flag and recorded prompts, so the tests look there for the effects of
 * good, damaged, oversized and unreadable input. Two parameterised suites hold the rules for
 * single fields and the files that yield no page. The last tests cover failed saves and saving
 * through a symbolic link.
 */
#include "core/document/label_file.h"

#include "core/model/gbk.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace lumtrax {
namespace {

using test::ReadFileBytes;
using test::RecordingPrompts;
using test::TempDir;
using test::WriteFileBytes;

// The literals here are UTF-8 while the list and the file hold GBK, so texts with Chinese
// characters are converted before they are stored or compared. Lengths in these tests are
// therefore GBK byte counts: two for a Chinese character.
std::string G(const char* utf8)
{
    return ToGbk(utf8);
}

// Crafted label file bytes.
struct Bytes
{
    std::string data;

    // Appends a length with the high byte first: 300 becomes 0x01 0x2C. Bits above the lower
    // sixteen are lost, so a text of 65,536 bytes would get the length 0.
    Bytes& Word(size_t w)
    {
        data.push_back(static_cast<char>(w >> 8));
        data.push_back(static_cast<char>(w & 0xFF));
        return *this;
    }
    Bytes& Text(std::string_view t)
    {
        Word(t.size());
        data.append(t);
        return *this;
    }
    // A one-byte field still carries a length word of 1 and so takes three bytes: 6 is stored as
    // 00 01 06. Taking an int lets tests pass codes such as 0xFF without a cast.
    Bytes& Byte(int b)
    {
        Word(1);
        data.push_back(static_cast<char>(b));
        return *this;
    }
    // The length 25 counts the 24 letters and the closing zero byte, which makes 27 bytes with the
    // length word. The zero is pushed separately because appending a literal stops at its
    // terminator.
    Bytes& Id()
    {
        Word(25);
        data.append("THISISFORZUNLABELPROJECT");
        data.push_back('\0');
        return *this;
    }
    // Takes 27 bytes for the identification and three for each of the three fields, 36 in all.
    // Other tests rely on this: pages start at offset 36 and the mode byte is at index 35.
    Bytes& Header(int material, int diameter, int mode)
    {
        return Id().Byte(material).Byte(diameter).Byte(mode);
    }
    // Values the reader takes over unchanged, so that a test which alters one field sees the
    // effect of that field alone. The font is 17 bytes long in GBK, above the 13 it needs to be
    // kept.
    struct Page
    {
        std::string content = "A1";
        std::string font = G("0,Arial,8,b,3mm全");
        int lines = 1, direction = 0, border = 0, spacing = 0;
        std::string length = G("自动");
        std::string repeat = "1";
    };
    // The order of the calls is the order in the file: two texts, the four one-byte codes, then
    // two more texts. Add({}) appends a page with the default values.
    Bytes& Add(const Page& p)
    {
        return Text(p.content)
            .Text(p.font)
            .Byte(p.lines)
            .Byte(p.direction)
            .Byte(p.border)
            .Byte(p.spacing)
            .Text(p.length)
            .Text(p.repeat);
    }
};

PageRecord Page(const std::string& number, const std::string& content)
{
    PageRecord page = DefaultPage(std::stoi(number));
    page[PageColumn::Content] = content;
    return page;
}

// Numbers count from 1 but contents from 0, so row 4 has the number 5 and the content "row4".
// Tests that follow a row through an insertion depend on this.
void Fill(PageList& list, int count)
{
    list.SetUpColumns();
    for (int i = 0; i < count; ++i)
        list.InsertRow(list.size(), Page(std::to_string(i + 1), "row" + std::to_string(i)));
}

std::vector<std::string> Column(const PageList& list, PageColumn column)
{
    std::vector<std::string> texts;
    for (size_t row = 0; row < list.size(); ++row)
        texts.push_back(std::string(list.text(row, column)));
    return texts;
}

// The members are initialised in the order they are declared, and path is made from dir, so dir
// has to stay above it. Each test gets a new fixture, but several reads within one test share
// these members, which is why loops reset them.
class LabelFileTest : public testing::Test
{
protected:
    TempDir dir;
    std::string path = dir.File("t.lab");
    PageList list;
    PrintSettings settings;
    bool modified = false;
    RecordingPrompts prompts;

    // Overwrites the same file on each call and then reads it, in open mode unless insert is set.
    // The result is 0 both for a refused file and for one that has a header but no page.
    int Read(const std::string& bytes, bool insert = false)
    {
        WriteFileBytes(path, bytes);
        return ReadLabelFile(list, settings, modified, path, insert, prompts);
    }
};

TEST_F(LabelFileTest, EmptyListWritesTheSmallestFile)
{
    settings.material = 6;
    settings.diameterIndex = 3;
    settings.printMode = PrintMode::Graphic;
    ASSERT_TRUE(WriteLabelFile(path, list, settings, prompts));
    // The length 36 has to be given because the literal contains zero bytes: built from the
    // pointer alone, the string would end at its first byte and be empty.
    const std::string expected = std::string("\x00\x19THISISFORZUNLABELPROJECT\x00"
                                             "\x00\x01\x06\x00\x01\x03\x00\x01\x00",
        36);
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_TRUE(prompts.log.empty());

    // Reading it back applies the header and leaves the list alone.
    PrintSettings fresh;
    // Two rows are added after saving, so that the read has something it could wrongly remove. A
    // file without pages must still apply its header, yet return 0 and leave the modified flag
    // unset.
    Fill(list, 2);
    EXPECT_EQ(ReadLabelFile(list, fresh, modified, path, false, prompts), 0);
    EXPECT_EQ(fresh.material, 6);
    EXPECT_EQ(fresh.diameterIndex, 3);
    // The file stores the index 3 and no diameter, so the reader has to work out this value
    // itself.
    EXPECT_EQ(fresh.diameterTenths, 95);
    EXPECT_EQ(fresh.printMode, PrintMode::Graphic);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_FALSE(modified);
    EXPECT_TRUE(prompts.log.empty());
}

TEST_F(LabelFileTest, WritesEveryFieldOfAPage)
{
    Fill(list, 1);
    PageRecord page = list.page(0).Record();
    // The blanks show which texts are trimmed on saving: the content keeps them, while font,
    // length and repeat count lose them. Direction, border and spacing are stored as table
    // positions from 0, here 2, 5 and 1.
    page[PageColumn::Content] = " " + G("标签") + " ";
    page[PageColumn::Font] = G(" 134,宋体,12,n,n,n,n ");
    page[PageColumn::Lines] = "2";
    page[PageColumn::Direction] = G("垂直/水平");
    page[PageColumn::Border] = G("右尖框");
    page[PageColumn::Spacing] = G("中");
    page[PageColumn::Length] = G(" 左齐,50,3 ");
    page[PageColumn::Repeat] = " 12 ";
    list.SetPage(0, page);
    ASSERT_TRUE(WriteLabelFile(path, list, settings, prompts));

    // The header values are those of an untouched PrintSettings: material 0, diameter index 5 and
    // text mode, which is stored as 1.
    const std::string expected = Bytes()
                                     .Header(0, 5, 1)
                                     .Text(" " + G("标签") + " ")
                                     .Text(G("134,宋体,12,n,n,n,n"))
                                     .Byte(2)
                                     .Byte(2)
                                     .Byte(5)
                                     .Byte(1)
                                     .Text(G("左齐,50,3"))
                                     .Text("12")
                                     .data;
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST_F(LabelFileTest, WriteNormalisesWhatCannotBeStored)
{
    Fill(list, 1);
    PageRecord page = list.page(0).Record();
    // The content is cut to 1,024 bytes on writing. Names that are in no table, as for the
    // direction and the spacing below, are stored as code 0, the first entry.
    page[PageColumn::Content] = std::string(1500, 'x');
    page[PageColumn::Direction] = "sideways";
    page[PageColumn::Border] = G(" 方框 "); // compared trimmed
    page[PageColumn::Spacing] = G("很宽");
    page[PageColumn::Lines] = "";
    list.SetPage(0, page);
    // Builds the bytes in memory, so the page part can be compared before a file exists.
    const std::string bytes = BuildLabelFile(list, settings);
    const std::string expectedPage = Bytes()
                                         .Text(std::string(1024, 'x'))
                                         .Text(G("0,Arial,8,b,3mm全"))
                                         .Byte(0xD0) // no first character: 0 minus '0'
                                         .Byte(0)
                                         .Byte(1)
                                         .Byte(0)
                                         .Text(G("自动"))
                                         .Text("1")
                                         .data;
    EXPECT_EQ(bytes.substr(36), expectedPage);

    // Reading it back gives the first 1,024 bytes and the defaults.
    WriteFileBytes(path, bytes);
    ASSERT_EQ(ReadLabelFile(list, settings, modified, path, false, prompts), 1);
    EXPECT_EQ(list.text(0, PageColumn::Content), std::string(1024, 'x'));
    EXPECT_EQ(list.text(0, PageColumn::Direction), G("水平/水平"));
    // The stored byte 0xD0 is -48 in eight bits, which is neither 1 nor 2, so the reader falls
    // back to one line.
    EXPECT_EQ(list.text(0, PageColumn::Lines), "1");
}

TEST_F(LabelFileTest, RoundTripKeepsPagesAndHeader)
{
    list.SetUpColumns();
    const char* directions[] = { "水平/水平", "垂直/垂直", "垂直/水平" };
    const char* borders[] = { "无", "方框", "圆框", "尖框", "左尖框", "右尖框" };
    const char* spacings[] = { "窄", "中", "宽" };
    // Six pages use each border once and each direction and spacing twice. The repeat counts run
    // 1, 34, 67, 100, 1, 34 and so touch both ends of the range that is kept.
    for (int i = 0; i < 6; ++i) {
        PageRecord page = DefaultPage(i + 1);
        page[PageColumn::Content] = G("第") + std::to_string(i) + "\\n" + G("行");
        page[PageColumn::Font] = i % 2 ? G("134,宋体,12,b,i,n,n") : G("0,Impact,4,n,3mm半");
        page[PageColumn::Lines] = i % 2 ? "2" : "1";
        page[PageColumn::Direction] = G(directions[i % 3]);
        page[PageColumn::Border] = G(borders[i]);
        page[PageColumn::Spacing] = G(spacings[i % 3]);
        page[PageColumn::Length] = i % 3 == 0 ? G("自动")
            : i % 3 == 1                      ? G("居中,40")
                                              : G("左齐,60,4");
        page[PageColumn::Repeat] = std::to_string(1 + 33 * (i % 4));
        list.InsertRow(list.size(), page);
    }
    settings.material = 2;
    settings.diameterIndex = 1;
    settings.printMode = PrintMode::Graphic;
    ASSERT_TRUE(WriteLabelFile(path, list, settings, prompts));

    // A list without columns and new settings make sure that whatever matches came from the file.
    // The row comparison includes the page number, which the file does not store: the reader has
    // to number the pages by position.
    PageList read;
    PrintSettings readSettings;
    ASSERT_EQ(ReadLabelFile(read, readSettings, modified, path, false, prompts), 6);
    EXPECT_EQ(read.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(read.page(i), list.page(i)) << i;
    EXPECT_EQ(readSettings.material, 2);
    EXPECT_EQ(readSettings.diameterIndex, 1);
    EXPECT_EQ(readSettings.diameterTenths, 90);
    EXPECT_EQ(readSettings.printMode, PrintMode::Graphic);
    EXPECT_TRUE(modified);
    EXPECT_TRUE(read.ColumnsSetUp());
    EXPECT_EQ(read.SelectedCount(), 0u);
}

// One stored field of a page and the column text it reads back as.
struct ReadCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything. Each one
    // changes a default page just before it is turned into bytes.
    void (*set)(Bytes::Page&);
    PageColumn column;
    std::string expected;
};

// Joins the fixture with the parameter, so the tests have both Read and GetParam. Two tests use
// it, and each entry of the table runs once with its page at the end of the file and once with
// pages behind it.
class LabelFileReadRules : public LabelFileTest, public testing::WithParamInterface<ReadCase>
{
};

TEST_P(LabelFileReadRules, NormaliseStoredFields)
{
    // The file holds one page that differs from the defaults in the fields of the case. Odd values
    // are replaced without a message, hence the check for an empty prompt log.
    Bytes::Page page;
    GetParam().set(page);
    ASSERT_EQ(Read(Bytes().Header(0, 5, 1).Add(page).data), 1);
    EXPECT_EQ(list.text(0, GetParam().column), GetParam().expected);
    EXPECT_TRUE(prompts.log.empty());
}

// Limits come in pairs: a font of 12 bytes is replaced and one of 13 stays, a repeat count of 100
// stays and 101 becomes 1. The codes 0x81 and 0xFF are negative as signed chars, so they test the
// lower bound of a table lookup as well as the upper one. Strings with a zero byte inside are
// built with an explicit length, such as 5 for "AB\0CD", or they would end there before reaching
// the file.
const ReadCase kReadCases[] = {
    { "FontOf12BytesIsReplaced", [](Bytes::Page& p) { p.font = "0,Arial,8,bb"; }, PageColumn::Font,
        G("0,Arial,8,b,3mm全") },
    { "FontOf13BytesStays", [](Bytes::Page& p) { p.font = "0,Arial,8,bbb"; }, PageColumn::Font,
        "0,Arial,8,bbb" },
    { "FontIsTrimmedBeforeCounting", [](Bytes::Page& p) { p.font = "   0,Arial,8,b  "; },
        PageColumn::Font, G("0,Arial,8,b,3mm全") },
    { "FontBlanksAreRemoved", [](Bytes::Page& p) { p.font = G(" 134,宋体,12,n,n,n,n\t"); },
        PageColumn::Font, G("134,宋体,12,n,n,n,n") },
    { "LinesTwoStays", [](Bytes::Page& p) { p.lines = 2; }, PageColumn::Lines, "2" },
    { "LinesZeroBecomesOne", [](Bytes::Page& p) { p.lines = 0; }, PageColumn::Lines, "1" },
    { "LinesThreeBecomesOne", [](Bytes::Page& p) { p.lines = 3; }, PageColumn::Lines, "1" },
    { "DirectionCodeTwo", [](Bytes::Page& p) { p.direction = 2; }, PageColumn::Direction,
        G("垂直/水平") },
    { "DirectionOutsideTable", [](Bytes::Page& p) { p.direction = 3; }, PageColumn::Direction,
        G("水平/水平") },
    { "DirectionHighByte", [](Bytes::Page& p) { p.direction = 0x81; }, PageColumn::Direction,
        G("水平/水平") },
    { "BorderFive", [](Bytes::Page& p) { p.border = 5; }, PageColumn::Border, G("右尖框") },
    { "BorderHighByte", [](Bytes::Page& p) { p.border = 0xFF; }, PageColumn::Border, G("无") },
    { "SpacingTwoWithBorderZero",
        [](Bytes::Page& p) {
            // The border is set to 0 on purpose: a spacing code is kept even when the page has no
            // border.
            p.spacing = 2;
            p.border = 0;
        },
        PageColumn::Spacing, G("宽") },
    { "SpacingOutsideTable", [](Bytes::Page& p) { p.spacing = 3; }, PageColumn::Spacing, G("窄") },
    { "LengthNumberOnlyIsAutomatic", [](Bytes::Page& p) { p.length = "80"; }, PageColumn::Length,
        G("自动") },
    { "LengthCentredStaysAsStored", [](Bytes::Page& p) { p.length = G(" 居中,40"); },
        PageColumn::Length, G(" 居中,40") },
    { "LengthLeftAlignedStays", [](Bytes::Page& p) { p.length = G("左齐,60,4"); },
        PageColumn::Length, G("左齐,60,4") },
    // The bytes of 居中 straddling two other characters are no match.
    { "LengthMatchesWholeCharactersOnly",
        [](Bytes::Page& p) { p.length = std::string("\xB0") + G("居中").substr(0, 3) + "\xA1"; },
        PageColumn::Length, G("自动") },
    { "RepeatZero", [](Bytes::Page& p) { p.repeat = "0"; }, PageColumn::Repeat, "1" },
    { "RepeatAboveHundred", [](Bytes::Page& p) { p.repeat = "101"; }, PageColumn::Repeat, "1" },
    { "RepeatEmpty", [](Bytes::Page& p) { p.repeat = ""; }, PageColumn::Repeat, "1" },
    { "RepeatNoNumber", [](Bytes::Page& p) { p.repeat = "x5"; }, PageColumn::Repeat, "1" },
    { "RepeatOneStays", [](Bytes::Page& p) { p.repeat = "1"; }, PageColumn::Repeat, "1" },
    { "RepeatHundredStays", [](Bytes::Page& p) { p.repeat = "100"; }, PageColumn::Repeat, "100" },
    { "RepeatLeadingDigitsCount", [](Bytes::Page& p) { p.repeat = " 7x"; }, PageColumn::Repeat,
        " 7x" },
    { "TextEndsAtZeroByte", [](Bytes::Page& p) { p.content = std::string("AB\0CD", 5); },
        PageColumn::Content, "AB" },
    // Long texts are searched a word at a time: a zero byte in any place of a word counts.
    { "ZeroByteLastInTheFirstWord",
        [](Bytes::Page& p) { p.content = std::string("ABCDEFG\0IJKLMNOP", 16); },
        PageColumn::Content, "ABCDEFG" },
    { "ZeroByteInALaterWord",
        [](Bytes::Page& p) { p.content = std::string(37, 'w') + '\0' + "tail of it"; },
        PageColumn::Content, std::string(37, 'w') },
    { "BytesAbove0x80AreNoZero",
        [](Bytes::Page& p) { p.content = G("标签标签标签标签") + std::string(1, '\0') + "x"; },
        PageColumn::Content, G("标签标签标签标签") },
    { "FontWithAZeroByteIsCutThere",
        [](Bytes::Page& p) { p.font = std::string("0,Arial,8,b,n,n,n\0garbage", 25); },
        PageColumn::Font, "0,Arial,8,b,n,n,n" },
    { "ContentOver1024BytesIsReadWhole", [](Bytes::Page& p) { p.content = std::string(3000, 'q'); },
        PageColumn::Content, std::string(3000, 'q') },
    { "ContentOf127Bytes", [](Bytes::Page& p) { p.content = std::string(127, 'k'); },
        PageColumn::Content, std::string(127, 'k') },
    { "LongFieldCutShortByAZeroByte",
        [](Bytes::Page& p) { p.content = std::string(100, 'c') + '\0' + std::string(199, 'd'); },
        PageColumn::Content, std::string(100, 'c') },
};

// The same fields with pages behind them (short texts are then copied and searched in one
// pass, reading past their ends): the page reads the same and the page behind it is whole.
// The content behind is 256 bytes long, so that its length word, read past a text's end, holds
// a zero byte behind a non-zero one.
TEST_P(LabelFileReadRules, NormaliseTheSameWithAPageBehind)
{
    Bytes::Page page;
    GetParam().set(page);
    Bytes::Page behind;
    behind.content = std::string(256, 'n');
    behind.repeat = "7";
    // The tested page goes in twice. The copy in row 0 is followed by its twin, the one in row 1
    // by the page whose length word is 01 00, and both must give the same text.
    const std::string bytes = Bytes().Header(0, 5, 1).Add(page).Add(page).Add(behind).data;
    ASSERT_EQ(Read(bytes), 3);
    for (size_t row : { 0, 1 })
        EXPECT_EQ(list.text(row, GetParam().column), GetParam().expected) << row;
    // Apart from content and repeat count the last page has default values, so this record
    // describes it whole. A field in front that took one byte too many or too few would shift
    // everything in it.
    PageRecord expectedBehind = DefaultPage(3);
    expectedBehind[PageColumn::Content] = behind.content;
    expectedBehind[PageColumn::Repeat] = "7";
    EXPECT_EQ(list.page(2).Record(), expectedBehind);

    // Parses the same bytes without a list, which separates a mistake in the parser from one made
    // while the pages are put into the list.
    const LabelFileContents parsed = ParseLabelFile(bytes);
    ASSERT_EQ(parsed.pages.size(), 3u);
    for (size_t row : { 0, 1 })
        EXPECT_EQ(parsed.pages[row][GetParam().column], GetParam().expected) << row;
    EXPECT_TRUE(prompts.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelFileReadRules, testing::ValuesIn(kReadCases),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Files that give no page, with the message they show and how far the header got.
struct RejectCase
{
    const char* name;
    std::string bytes;
    const char* message; // nullptr: none
    int material; // material afterwards (the start value 0 when not read)
};

class LabelFileRejects : public LabelFileTest, public testing::WithParamInterface<RejectCase>
{
};

TEST_P(LabelFileRejects, LeaveTheListAlone)
{
    // Three rows, one of them selected, give a rejected file something to damage. The settings are
    // another matter: header fields are applied as far as they could be read, so a file that ends
    // behind material 3 leaves 3 in the settings.
    Fill(list, 3);
    list.SetSelected(1, true);
    const PageList before = list;
    EXPECT_EQ(Read(GetParam().bytes), 0);
    std::vector<std::string> expected;
    if (GetParam().message)
        expected.push_back(GetParam().message);
    EXPECT_EQ(prompts.Texts(), expected);
    EXPECT_EQ(list.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(list.page(i), before.page(i));
    EXPECT_TRUE(list.IsSelected(1));
    EXPECT_EQ(settings.material, GetParam().material);
    EXPECT_FALSE(modified);
}

std::string Id()
{
    return Bytes().Id().data;
}

// The string owns the characters that the pointer below refers to, so it has to live as long as
// the table. Both must stay above kRejectCases, because objects at namespace scope are initialised
// in the order of their definitions within a source file.
const std::string kNoWholePageText = LabelIncompleteMessage(0);
const char* const kNoWholePage = kNoWholePageText.c_str();

// Files too short for the identification, trouble in the header fields and a header without pages
// give no message. A wrong identification has its own, and damage in the first page reports an
// incomplete file with a count of 0. "IdCut" keeps 26 of the 27 identification bytes.
// "FirstPageCut" keeps 45 bytes: 36 of header, 4 of content and 5 of the font field.
const RejectCase kRejectCases[] = {
    { "Empty", "", nullptr, 0 },
    { "OneByte", std::string(1, '\0'), nullptr, 0 },
    { "WrongIdLength", Bytes().Word(24).data + "THISISFORZUNLABELPROJECT",
        kLabelIdentificationMessage, 0 },
    { "IdCut", Id().substr(0, 26), nullptr, 0 },
    { "IdDiffers", Bytes().Word(25).data + "THISISFORZUNLABELPROJECX" + std::string(1, '\0'),
        kLabelIdentificationMessage, 0 },
    { "IdNotZeroTerminated", Bytes().Word(25).data + "THISISFORZUNLABELPROJECT!",
        kLabelIdentificationMessage, 0 },
    { "NoHeader", Id(), nullptr, 0 },
    { "MaterialFieldTooLong", Bytes().Id().Word(2).data + "\x03\x03", nullptr, 0 },
    { "DiameterMissing", Bytes().Id().Byte(3).data, nullptr, 3 },
    { "ModeCut", Bytes().Id().Byte(4).Byte(1).Word(1).data, nullptr, 4 },
    { "HeaderOnly", Bytes().Header(5, 0, 0).data, nullptr, 5 },
    // A damaged first page reads no page, and says that the file is incomplete.
    { "FirstPageCut", Bytes().Header(2, 0, 0).Add({}).data.substr(0, 45), kNoWholePage, 2 },
    { "FirstPageLinesFieldTooLong",
        Bytes().Header(1, 0, 0).Text("A").Text(G("0,Arial,8,b,3mm全")).Word(2).data + "\x01\x01",
        kNoWholePage, 1 },
};

INSTANTIATE_TEST_SUITE_P(Cases, LabelFileRejects, testing::ValuesIn(kRejectCases),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

// The message keeps its text; the file and the reason go with it. A FIFO used to freeze the
// editor in the open.
TEST_F(LabelFileTest, UnreadableFileShowsTheReadMessageWithItsReason)
{
    // Opening a FIFO for reading normally waits until something opens it for writing. Nothing does
    // so here, so a reader that simply opened it would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(dir.File("fifo.lab").c_str(), 0600), 0);
    const struct
    {
        std::string path;
        FileProblem problem;
    } cases[] = {
        { dir.File("none.lab"), FileProblem::System },
        { dir.path().string(), FileProblem::NotRegular },
        { dir.File("fifo.lab"), FileProblem::NotRegular },
    };
    for (const auto& c : cases) {
        // Drops what the previous case recorded, so that a size of 1 below means one report for
        // this case.
        prompts = {};
        EXPECT_EQ(ReadLabelFile(list, settings, modified, c.path, false, prompts), 0);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string> { kLabelReadErrorMessage });
        ASSERT_EQ(prompts.fileErrors.size(), 1u);
        EXPECT_EQ(prompts.fileErrors[0].path, c.path);
        EXPECT_EQ(prompts.fileErrors[0].problem, c.problem) << c.path;
    }
    prompts = {};
    // Read copies the sample's bytes to the fixture's path first, so the error must name that path
    // and not the sample file.
    EXPECT_EQ(Read(ReadFileBytes(test::DataFile("documents/bad_identification.lab"))), 0);
    ASSERT_EQ(prompts.fileErrors.size(), 1u);
    EXPECT_EQ(prompts.fileErrors[0].problem, FileProblem::BadIdentification);
    EXPECT_EQ(prompts.fileErrors[0].path, path);
}

// A document holds at most kDocumentPageLimit pages; a file beyond is refused before its
// pages are made, and nothing changes.
TEST_F(LabelFileTest, MorePagesThanADocumentHoldsAreRefusedWhole)
{
    Bytes minimal; // 20 bytes: empty texts and the four byte fields
    minimal.Text("").Text("").Byte(1).Byte(0).Byte(0).Byte(0).Text("").Text("");
    std::string pages;
    pages.reserve(minimal.data.size() * (kDocumentPageLimit + 1));
    // Stops two pages short of the limit. The open case then adds three pages, which puts the file
    // exactly one page beyond it: 999,998 + 3 = 1,000,001.
    for (size_t i = 0; i + 2 < kDocumentPageLimit; ++i)
        pages += minimal.data;
    const std::string header = Bytes().Header(4, 1, 1).data;
    Fill(list, 3);
    list.SetSelected(1, true);
    const PageList before = list;
    for (const bool insert : { true, false }) {
        prompts = {};
        // Insert: three rows and 999,998 pages are one too many; open: 1,000,001 pages.
        const std::string file
            = header + pages + (insert ? "" : minimal.data + minimal.data) + minimal.data;
        EXPECT_EQ(Read(file, insert), 0);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string> { kPageLimitMessage });
        ASSERT_EQ(prompts.fileErrors.size(), 1u);
        EXPECT_EQ(prompts.fileErrors[0].problem, FileProblem::TooManyPages);
        EXPECT_EQ(list.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(list.page(i), before.page(i));
        EXPECT_TRUE(list.IsSelected(1));
        // The header of the file says material 4. Unlike a file whose first page is damaged, one
        // with too many pages is refused before its header is applied.
        EXPECT_EQ(settings.material, 0);
        EXPECT_FALSE(modified);
    }
    // The parser reports the excess through a flag of its own, with no list and no prompts
    // involved.
    EXPECT_TRUE(
        ParseLabelFile(header + pages + minimal.data + minimal.data + minimal.data).tooManyPages);
}

TEST_F(LabelFileTest, FileCutInTheThirdPageKeepsTwoPages)
{
    Bytes b;
    b.Header(1, 2, 0);
    Bytes::Page p;
    for (const char* c : { "one", "two", "three" }) {
        p.content = c;
        b.Add(p);
    }
    // p still holds the third page, so taking its encoded size from the total gives the offset at
    // which that page begins.
    const size_t third = b.data.size() - Bytes().Add(p).data.size();
    // Starts one byte into the third page, since a cut exactly at its start would leave a complete
    // file of two pages. The page has 47 bytes, so steps of three give 16 cuts, some inside length
    // words and some inside data.
    for (size_t cut = third + 1; cut < b.data.size(); cut += 3) {
        list.RemoveAll();
        // Four rows are more than the two pages that are read, so any old row left over would show
        // up in the columns below.
        Fill(list, 4);
        modified = false;
        prompts.log.clear();
        ASSERT_EQ(Read(b.data.substr(0, cut)), 2) << cut;
        EXPECT_EQ(Column(list, PageColumn::Content), (std::vector<std::string> { "one", "two" }));
        EXPECT_EQ(Column(list, PageColumn::Number), (std::vector<std::string> { "1", "2" }));
        EXPECT_TRUE(modified);
        // Read up to the cut, and said so with the count.
        EXPECT_EQ(prompts.Texts(), std::vector<std::string> { LabelIncompleteMessage(2) });
        ASSERT_EQ(prompts.fileErrors.size(), 1u);
        EXPECT_EQ(prompts.fileErrors[0].problem, FileProblem::Incomplete);
        EXPECT_EQ(prompts.fileErrors[0].count, 2u);
        prompts.fileErrors.clear();
    }
    EXPECT_EQ(settings.material, 1);
    EXPECT_EQ(settings.diameterIndex, 2);
    EXPECT_EQ(settings.diameterTenths, 48);
}

TEST_F(LabelFileTest, OpenReportsTheMaterialForThePicture)
{
    std::vector<int> reported;
    WriteFileBytes(path, Bytes().Header(6, 1, 0).Add({}).data);
    ASSERT_EQ(ReadLabelFile(list, settings, modified, path, false, prompts,
                  [&](int material) { reported.push_back(material); }),
        1);
    EXPECT_EQ(reported, std::vector<int> { 6 });
    EXPECT_EQ(settings.material, 6);
    // Index 1 gives 85 with material 6, while the round trip above got 90 for the same index with
    // material 2. The diameter follows from both header values, so the material has to be known
    // first.
    EXPECT_EQ(settings.diameterTenths, 85);

    // Insert mode skips the header altogether.
    PrintSettings untouched;
    // Passes the callback again although it must not run: the vector keeps its single entry from
    // the open above.
    ASSERT_EQ(ReadLabelFile(list, untouched, modified, path, true, prompts,
                  [&](int material) { reported.push_back(material); }),
        1);
    EXPECT_EQ(reported, std::vector<int> { 6 });
    EXPECT_EQ(untouched.material, 0);
    EXPECT_EQ(untouched.diameterIndex, 5);
    EXPECT_EQ(untouched.printMode, PrintMode::Text);
}

TEST_F(LabelFileTest, AModeByteOtherThanGraphicIsTextMode)
{
    const struct
    {
        uint8_t byte;
        PrintMode mode;
    } cases[] = { { 0, PrintMode::Graphic }, { 1, PrintMode::Text }, { 2, PrintMode::Text },
        { 7, PrintMode::Text }, { 255, PrintMode::Text } };
    for (const auto& c : cases) {
        // Starts from the opposite mode, so a read that left the setting alone would fail the
        // check.
        settings.printMode = c.mode == PrintMode::Text ? PrintMode::Graphic : PrintMode::Text;
        ASSERT_EQ(Read(Bytes().Header(0, 5, c.byte).Add({}).data), 1) << int(c.byte);
        EXPECT_EQ(settings.printMode, c.mode) << int(c.byte);
        // Saved again, the file names the mode it was read as.
        ASSERT_TRUE(WriteLabelFile(path, list, settings, prompts));
        // Index 35 is the last byte of the header. The original code is not kept: a file read with
        // 7 is saved with 1.
        EXPECT_EQ(ReadFileBytes(path)[35], c.mode == PrintMode::Graphic ? 0 : 1) << int(c.byte);
    }
}

TEST_F(LabelFileTest, InsertGoesBehindTheFirstSelectedRow)
{
    Fill(list, 10);
    // Of the two selected rows the first decides the place. The three pages take rows 5 to 7, the
    // old row 7 moves to 10 and keeps its selection, and row 4 hands over selection and focus.
    list.SetSelected(4, true);
    list.SetFocused(4, true);
    list.SetSelected(7, true);
    Bytes b;
    b.Header(3, 0, 0);
    Bytes::Page p;
    for (const char* c : { "n0", "n1", "n2" }) {
        p.content = c;
        b.Add(p);
    }
    ASSERT_EQ(Read(b.data, true), 3);
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(list.text(5, PageColumn::Content), "n0");
    EXPECT_EQ(list.text(7, PageColumn::Content), "n2");
    EXPECT_EQ(list.text(10, PageColumn::Content), "row7");
    EXPECT_EQ(list.SelectedRows(), (std::vector<size_t> { 5, 6, 7, 10 }));
    EXPECT_FALSE(list.IsFocused(4));
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list.text(i, PageColumn::Number), std::to_string(i + 1));
    EXPECT_EQ(settings.material, 0);
    EXPECT_TRUE(modified);
}

TEST_F(LabelFileTest, InsertWithoutSelectionAppends)
{
    // Into an empty list without columns: the first page sets them up.
    Bytes::Page p;
    p.content = "a";
    ASSERT_EQ(Read(Bytes().Header(0, 0, 0).Add(p).Add(p).data, true), 2);
    EXPECT_TRUE(list.ColumnsSetUp());
    // Inserted pages are left selected. Without clearing that, the next page would go behind the
    // first selected row and the contents would read a, b, a.
    list.ClearSelection();
    p.content = "b";
    ASSERT_EQ(Read(Bytes().Header(0, 0, 0).Add(p).data, true), 1);
    EXPECT_EQ(Column(list, PageColumn::Number), (std::vector<std::string> { "1", "2", "3" }));
    EXPECT_EQ(Column(list, PageColumn::Content), (std::vector<std::string> { "a", "a", "b" }));
    EXPECT_EQ(list.SelectedRows(), std::vector<size_t> { 2 });
}

TEST_F(LabelFileTest, OpenReplacesEveryRow)
{
    Fill(list, 5);
    list.SetSelected(2, true);
    // Opening, unlike inserting, leaves no row selected.
    ASSERT_EQ(Read(Bytes().Header(0, 0, 0).Add({}).data), 1);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.SelectedCount(), 0u);
    EXPECT_EQ(list.text(0, PageColumn::Number), "1");
}

TEST_F(LabelFileTest, CannotCreateTheFile)
{
    // The directory "missing" was never made, so creating a file in it fails with ENOENT, and the
    // reason shown must be the system's text for that error.
    EXPECT_FALSE(WriteLabelFile(dir.File("missing/t.lab"), list, settings, prompts));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string> { kLabelWriteErrorMessage });
    ASSERT_EQ(prompts.fileErrors.size(), 1u);
    EXPECT_EQ(
        prompts.fileErrors[0].Line(), dir.File("missing/t.lab") + ": " + std::strerror(ENOENT));
}

// A disk that fills up while the file is written: the save fails with the write message and
// the previous file is still there as it was.
TEST_F(LabelFileTest, WriteErrorKeepsThePreviousFile)
{
    WriteFileBytes(path, "previous");
    Fill(list, 200);

    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error code instead, which stands in for a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Lowers the soft limit and keeps the hard one, so the process may raise it again afterwards.
    // The 200 pages take at least 20 bytes each, over 4,000 in total, so the save is sure to hit
    // the limit of 1,000.
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteLabelFile(path, list, settings, prompts);
    // The limit and the signal handler belong to the whole process, so both are put back before
    // any check can fail or print to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string> { kLabelWriteErrorMessage });
    EXPECT_EQ(ReadFileBytes(path), "previous");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "t.lab"); // no temporary file left behind
}

TEST_F(LabelFileTest, SaveFollowsALinkAndKeepsPermissions)
{
    const std::string real = dir.File("real.lab");
    WriteFileBytes(real, "old");
    std::filesystem::permissions(real, std::filesystem::perms(0640));
    // The path that is saved to is itself the link. Replacing it by a rename would turn it into a
    // regular file and leave "old" in real.lab, so the target has to be resolved first. The 36
    // bytes expected there are a header without pages.
    std::filesystem::create_symlink(real, path);
    ASSERT_TRUE(WriteLabelFile(path, list, settings, prompts));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadFileBytes(real).size(), 36u);
    EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
}

} // namespace
} // namespace lumtrax
