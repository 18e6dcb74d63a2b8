/*
 * Checks the path from the raw bytes of a delimited file to pages in a document. Detection finds
 * encoding, byte-order mark, separator and header; the tests add a column mapping to those
 * options, and BuildTablePages turns rows into page records plus a summary and the indices of
 * pages that do not fit. InsertTablePages puts such a result into a page list, while ImportTable
 * goes from bytes to inserted pages in one call. The preview, the scan and the message texts are
 * tested on the same options and summary types. Page contents are GBK, so expected Chinese text is
 * converted on one side of a comparison.
 */
#include "core/document/table_import.h"

#include "core/document/text_import.h"
#include "core/model/fake_font_measurer.h"
#include "core/model/gbk.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

using test::FakeFontMeasurer;
using Strings = std::vector<std::string>;

// Shared by the plain and the parameterised tests below. It supplies the options, readable views
// of the resulting pages, and a fit context that rests on a fake font measurer instead of real
// fonts.
class TableImportTest : public testing::Test
{
protected:
    // The options found in the bytes, with a column mapping.
    static TableImportOptions Mapped(std::string_view bytes, int line1, int line2 = 0,
        int quantity = 0, bool keepEscapes = false)
    {
        // Column numbers count from 1, and 0 leaves a part unmapped. Without a quantity column the
        // repeat count comes from the format page, which is why cases with quantity 0 expect "1".
        TableImportOptions options = DetectedOptions(bytes);
        options.line1Column = line1;
        options.line2Column = line2;
        options.quantityColumn = quantity;
        options.keepEscapes = keepEscapes;
        return options;
    }
    static Strings Contents(const std::vector<PageRecord>& pages)
    {
        // Converted to UTF-8 so that the expected values can be written as ordinary literals of
        // this source file.
        Strings out;
        for (const PageRecord& page : pages)
            out.push_back(GbkToUtf8(page[PageColumn::Content]));
        return out;
    }
    static Strings Column(const std::vector<PageRecord>& pages, PageColumn column)
    {
        // The raw bytes are returned without conversion, which is enough for the digits in Repeat
        // and Lines.
        Strings out;
        for (const PageRecord& page : pages)
            out.push_back(page[column]);
        return out;
    }

    FakeFontMeasurer measurer;
    // Built from measurer, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    FitContext fit { measurer, 96, 96 };
};

// ---- the shapes files come in ----

struct ShapeCase
{
    // Becomes part of the test's name, so it must be unique among the cases and hold nothing a
    // GoogleTest name forbids, such as spaces.
    std::string name;
    std::string bytes;
    // Columns counted from 1; 0 means that no column is mapped.
    int line1, line2, quantity;
    TableEncoding encoding;
    bool byteOrderMark;
    char separator;
    bool header;
    Strings contents; // UTF-8; "\\n" is the line break escape
    // One entry for each page, in the order of contents.
    Strings repeats;
    // File lines, counted from 1, of rows reported for an empty first label line. Most cases have
    // none and leave the field out.
    std::vector<size_t> skippedLines = {};
};

class TableShapes : public TableImportTest, public testing::WithParamInterface<ShapeCase>
{
};

TEST_P(TableShapes, DetectedAndReadIntoPages)
{
    const ShapeCase& c = GetParam();
    // Detection is checked on its own first, so a wrong guess shows up as such and not just as odd
    // pages further down.
    const TableDetection detection = DetectTable(c.bytes);
    EXPECT_EQ(detection.encoding, c.encoding);
    EXPECT_EQ(detection.byteOrderMark, c.byteOrderMark);
    EXPECT_EQ(detection.separator, c.separator);
    EXPECT_EQ(detection.header, c.header);

    const TablePages table
        = BuildTablePages(c.bytes, Mapped(c.bytes, c.line1, c.line2, c.quantity), fit);
    EXPECT_EQ(Contents(table.pages), c.contents);
    EXPECT_EQ(Column(table.pages, PageColumn::Repeat), c.repeats);
    EXPECT_EQ(table.summary.noContentLines, c.skippedLines);
    // With no page limit reached, the summary's count has to agree with the pages actually built.
    EXPECT_EQ(table.summary.pagesAdded, static_cast<int>(c.contents.size()));
}

// Three rows of 100 cells, each naming its own place, such as r2c57, so a column read off by one
// is visible in the content.
std::string HundredColumns()
{
    std::string text;
    for (int row = 1; row <= 3; ++row) {
        // The separator goes before each cell but the first. A trailing one would add an empty
        // 101st column.
        for (int column = 1; column <= 100; ++column)
            text += (column > 1 ? ";" : "")
                + ("r" + std::to_string(row) + "c" + std::to_string(column));
        text += "\r\n";
    }
    return text;
}

std::vector<ShapeCase> ShapeCases()
{
    const auto utf8 = TableEncoding::Utf8;
    const auto gbk = TableEncoding::Gbk;
    return {
        { "Utf8WithByteOrderMark",
            "\xEF\xBB\xBF线号;终点;数量\r\nW101;-K1:A1;2\r\n24V+;-X2:1;1\r\n", 1, 2, 3, utf8, true,
            ';', true, { "W101\\n-K1:A1", "24V+\\n-X2:1" }, { "2", "1" } },
        { "Utf8WithoutByteOrderMark", "W1\t电机\r\nW2\t泵\r\n", 1, 2, 0, utf8, false, '\t', false,
            { "W1\\n电机", "W2\\n泵" }, { "1", "1" } },
        { "Gbk", ToGbk("线号,终点\r\n电源1,端子3\r\n"), 1, 2, 0, gbk, false, ',', true,
            { "电源1\\n端子3" }, { "1" } },
        { "QuotesWithSeparatorsAndLineBreaks",
            "\"-X1:3;4\";\"Klemme\r\noben\"\r\nW2;\"x\"\"y\"\r\n", 1, 2, 0, utf8, false, ';', false,
            { "-X1:3;4\\nKlemme oben", "W2\\nx\"y" }, { "1", "1" } },
        { "CrLfLfAndNoLastLineEnd", "W1;a\r\nW2;b\nW3;c", 1, 2, 0, utf8, false, ';', false,
            { "W1\\na", "W2\\nb", "W3\\nc" }, { "1", "1", "1" } },
        { "RaggedRows", "W1;A;3\nW2\nW3;B\n", 1, 2, 3, utf8, false, ';', false,
            { "W1\\nA", "W2", "W3\\nB" }, { "3", "1", "1" } },
        { "EmptyColumnsAndBlankLines", "W1;;\r\n\r\n;;\r\n;x;1\r\nW3;;2\r\n", 1, 2, 3, utf8, false,
            ';', false, { "W1", "W3" }, { "1", "2" }, { 4 } },
        { "HundredColumns", HundredColumns(), 100, 1, 0, utf8, false, ';', false,
            { "r1c100\\nr1c1", "r2c100\\nr2c1", "r3c100\\nr3c1" }, { "1", "1", "1" } },
    };
}

// The generator turns each case's name into the test name, so a failure names the shape and not an
// index.
INSTANTIATE_TEST_SUITE_P(Shapes, TableShapes, testing::ValuesIn(ShapeCases()),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST_F(TableImportTest, ATenMegabyteFileIsReadToItsLastRow)
{
    std::string bytes = "Wire,Target,Qty\r\n";
    int rows = 0;
    // The loop tests the size before adding a row, so the text ends with a whole row just past 10
    // MiB.
    while (bytes.size() < 10 * 1024 * 1024) {
        ++rows;
        // Each value follows from the row number: row 130 is "W130,-X10:10,3". The quantity stays
        // between 1 and 4, below the split at 100, so each row gives exactly one page.
        bytes += "W" + std::to_string(rows) + ",-X" + std::to_string(rows % 60) + ":"
            + std::to_string(rows % 40) + "," + std::to_string(rows % 4 + 1) + "\r\n";
    }
    const TablePages table = BuildTablePages(bytes, Mapped(bytes, 1, 2, 3), fit);
    EXPECT_EQ(table.summary.rows, rows);
    // An assertion that stops the test, because back() on an empty vector is undefined.
    ASSERT_EQ(table.summary.pagesAdded, rows);
    const PageRecord& last = table.pages.back();
    // The last row is rebuilt from the counter, so a file cut short or a row lost on the way would
    // give a different content.
    EXPECT_EQ(last[PageColumn::Content],
        "W" + std::to_string(rows) + "\\n-X" + std::to_string(rows % 60) + ":"
            + std::to_string(rows % 40));
    EXPECT_EQ(last[PageColumn::Repeat], std::to_string(rows % 4 + 1));
    EXPECT_TRUE(table.notFitting.empty());
}

// ---- cells become contents ----

struct CellCase
{
    const char* name;
    std::string line1;
    std::string line2;
    // False takes backslashes in the cells as plain characters; true lets them act as escapes.
    bool keepEscapes;
    std::string content; // GBK
    // The Lines field as text, which shows whether a \n in the content counted as a line break.
    const char* lines;
};

class CellContents : public TableImportTest, public testing::WithParamInterface<CellCase>
{
};

TEST_P(CellContents, BackslashesAreDoubledUnlessEscapesAreKept)
{
    const CellCase& c = GetParam();
    // These options read tab-separated cells, the first two becoming the two label lines. The
    // encoding is set to GBK because the cases supply GBK bytes.
    TableImportOptions options = PastedLinesOptions(DefaultPage(), c.keepEscapes);
    options.encoding = TableEncoding::Gbk;
    // An empty line2 still leaves the tab in place. The expected line count of 1 shows that an
    // empty second cell adds no line break.
    const std::string bytes = c.line1 + "\t" + c.line2 + "\r\n";
    const TablePages table = BuildTablePages(bytes, options, fit);
    ASSERT_EQ(table.pages.size(), 1u);
    EXPECT_EQ(table.pages[0][PageColumn::Content], c.content);
    EXPECT_EQ(table.pages[0][PageColumn::Lines], c.lines);
}

// In SecondLineEscapedToo the \n that joins the two cells stays single while the cell's own
// backslash is doubled, so escaping has to come before joining. The control byte 0x01 is dropped
// and 0x7F is kept. Its literal is split after \x01 because the following b would otherwise be
// read as a further hex digit.
const CellCase kCellCases[] = {
    { "Path", "C:\\temp", "", false, "C:\\\\temp", "1" },
    { "CounterTakenLiterally", "\\A00110", "", false, "\\\\A00110", "1" },
    { "BreakEscapeTakenLiterally", "A\\nB", "", false, "A\\\\nB", "1" },
    // In GBK the second byte of 淺 is 0x5C, a backslash in ASCII: it is no backslash.
    { "WideCharacterWithBackslashTrail", ToGbk("淺\\"), "", false, ToGbk("淺") + "\\\\", "1" },
    { "SecondLineEscapedToo", "W1", "\\V0101", false, "W1\\n\\\\V0101", "2" },
    { "CounterKept", "W\\A00110", "", true, "W\\A00110", "1" },
    { "BreakEscapeKeptMakesTwoLines", "A\\nB", "", true, "A\\nB", "2" },
    { "ControlBytesInACell",
        "a\x01"
        "b\x7f",
        "", false, "ab\x7f", "1" },
};

INSTANTIATE_TEST_SUITE_P(Cases, CellContents, testing::ValuesIn(kCellCases),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST_F(TableImportTest, OnlyTheCellsThatBecomePagesCountCharactersGbkLacks)
{
    // An emoji in line 1, a Hangul syllable in line 2, both lacking in GBK; the third column
    // is not imported and its emoji is not counted, nor are those of a skipped row.
    const std::string bytes = "W1\xF0\x9F\x98\x80;한;\xF0\x9F\x98\x80\r\n;\xF0\x9F\x98\x80;\r\n";
    const TablePages table = BuildTablePages(bytes, Mapped(bytes, 1, 2), fit);
    // One question mark stands for one character, not for one byte: the emoji has four bytes in
    // UTF-8 and the Hangul syllable three.
    EXPECT_EQ(Contents(table.pages), (Strings { "W1?\\n?" }));
    EXPECT_EQ(table.summary.replacedCharacters, 2);
    EXPECT_EQ(table.summary.noContentLines, (std::vector<size_t> { 2 }));
}

// ---- quantities ----

TEST(TableQuantity, WholeNumbersFromOneToTheLimit)
{
    const struct
    {
        const char* cell;
        // Empty when the cell is refused.
        std::optional<int> quantity;
    } cases[] = {
        { "", 1 },
        { " 4 ", 4 },
        { "+3", 3 },
        { "2.0", 2 },
        { "2,00", 2 },
        { "100", 100 },
        { "250", 250 },
        { "10000", 10000 },
        { "10001", std::nullopt },
        { "99999999999999999999", std::nullopt },
        { "0", std::nullopt },
        { "-1", std::nullopt },
        { "2.5", std::nullopt },
        { "1,000", std::nullopt }, // thousands or a fraction: not to be guessed
        { "abc", std::nullopt },
        { "3 Stk", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseQuantity(c.cell), c.quantity) << c.cell;

    // Full hundreds come first and the rest last. An exact multiple of 100 must not leave a final
    // piece of 0.
    EXPECT_EQ(SplitQuantity(250), (std::vector<int> { 100, 100, 50 }));
    EXPECT_EQ(SplitQuantity(201), (std::vector<int> { 100, 100, 1 }));
    EXPECT_EQ(SplitQuantity(100), (std::vector<int> { 100 }));
}

TEST_F(TableImportTest, AQuantityAbove100BecomesSeveralPagesAndABadOneSkipsTheRow)
{
    const std::string bytes = "W1;250\r\nW2;0\r\nW3;zwei\r\nW4;1\r\n";
    // Row 1 becomes pages of 100, 100 and 50 repeats with the same content. The zero and the word
    // in rows 2 and 3 cost only their own rows, and W4 is still read.
    const TablePages table = BuildTablePages(bytes, Mapped(bytes, 1, 0, 2), fit);
    EXPECT_EQ(Contents(table.pages), (Strings { "W1", "W1", "W1", "W4" }));
    EXPECT_EQ(Column(table.pages, PageColumn::Repeat), (Strings { "100", "100", "50", "1" }));
    EXPECT_EQ(table.summary.rowsSplit, 1);
    EXPECT_EQ(table.summary.badQuantityLines, (std::vector<size_t> { 2, 3 }));
    // Skipped rows count as rows too, so this is 4 although only two of them gave pages.
    EXPECT_EQ(table.summary.rows, 4);
}

TEST_F(TableImportTest, MorePagesThanTheDocumentMayHoldGiveNone)
{
    const std::string bytes = "W1;1\r\nW2;250\r\n";
    const TableImportOptions options = Mapped(bytes, 1, 0, 2);
    // The limit counts pages, not rows: W1 gives one and the 250 of W2 gives three, so a limit of
    // 4 is just enough.
    EXPECT_EQ(BuildTablePages(bytes, options, fit, 4).summary.pagesAdded, 4);
    const TablePages refused = BuildTablePages(bytes, options, fit, 3);
    // The refusal covers the whole file. W1 alone would have stayed within 3 pages, yet it is not
    // kept.
    EXPECT_TRUE(refused.pages.empty());
    EXPECT_TRUE(refused.summary.tooManyPages);
    EXPECT_EQ(refused.summary.pagesAdded, 0);
    EXPECT_EQ(TableImportMessage(refused.summary),
        "表格的行会使页面超过1000000个的上限，没有导入任何页面。");
}

// ---- format, fit test and insertion ----

TEST_F(TableImportTest, PagesTakeTheFormatAndThoseThatDoNotFitAreKeptWholeAndSelected)
{
    // Font, border, spacing and length must reach the new pages. Repeat is taken over as well,
    // because no quantity column is mapped, while Lines and Content are given values that the rows
    // have to overwrite.
    PageRecord format = DefaultPage(7);
    format[PageColumn::Font] = ToGbk("0,Arial,16,b,6mm全"); // 6 mm: two lines never fit
    format[PageColumn::Length] = ToGbk("居中,30"); // room for four characters of 6 mm
    format[PageColumn::Border] = ToGbk("无");
    format[PageColumn::Spacing] = ToGbk("中");
    format[PageColumn::Repeat] = "5";
    format[PageColumn::Lines] = "2";
    format[PageColumn::Content] = "ignored";
    // Empty bytes offer nothing to detect, so the separator is set by hand below.
    TableImportOptions options = Mapped("", 1, 2);
    options.separator = ';';
    options.format = format;
    const std::string bytes = "W1;\r\nW10234;\r\nW2;X\r\n";

    TablePages table = BuildTablePages(bytes, options, fit);
    EXPECT_EQ(Contents(table.pages), (Strings { "W1", "W10234", "W2\\nX" }));
    EXPECT_EQ(Column(table.pages, PageColumn::Lines), (Strings { "1", "1", "2" }));
    // Indices into table.pages. W10234 has six characters where four have room, and W2 with X has
    // two lines; W1 passes both limits.
    EXPECT_EQ(table.notFitting, (std::vector<size_t> { 1, 2 }));
    for (const PageRecord& page : table.pages)
        for (const PageColumn column : { PageColumn::Font, PageColumn::Direction,
                 PageColumn::Border, PageColumn::Spacing, PageColumn::Length, PageColumn::Repeat })
            EXPECT_EQ(page[column], format[column]);

    EditorState state;
    InsertImportedPages(state.pages, state.modified, { "A", "B", "C" });
    // The selection decides the place: the new pages go behind row 0, between A and B.
    state.pages.SelectOnly({ 0 });
    // The first insertion may have set the flag, so it is cleared to let the last check speak for
    // InsertTablePages alone.
    state.modified = false;
    // The table is moved from here and must not be read afterwards.
    EXPECT_EQ(InsertTablePages(state.pages, state.modified, std::move(table)), 3);
    Strings numbers;
    for (size_t row = 0; row < state.pages.size(); ++row)
        numbers.emplace_back(state.pages.text(row, PageColumn::Number));
    // All six pages are numbered afresh in their new order, so the pages behind the insertion move
    // up as well.
    EXPECT_EQ(numbers, (Strings { "1", "2", "3", "4", "5", "6" }));
    EXPECT_EQ(state.pages.text(2, PageColumn::Content), "W10234");
    // The table's indices 1 and 2 shifted by the one page in front of the insertion. W1 fits and
    // is therefore left unselected.
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 2, 3 }));
    EXPECT_TRUE(state.modified);
}

TEST_F(TableImportTest, WideCharactersUnderA2mmFontDoNotFit)
{
    TableImportOptions options = PastedLinesOptions(DefaultPage(), false);
    options.format[PageColumn::Font] = ToGbk("0,Impact,3,n,2mm半");
    const TablePages table = BuildTablePages("W1\r\n电机\r\n", options, fit);
    // The Latin text of the first page fits under the same font, so it is the wide characters that
    // make the difference.
    EXPECT_EQ(table.notFitting, (std::vector<size_t> { 1 }));
}

TEST_F(TableImportTest, WhenEveryPageFitsTheNewPagesAreSelectedBehindTheFirstSelected)
{
    EditorState state;
    InsertImportedPages(state.pages, state.modified, { "A", "B", "C" });
    state.pages.SelectOnly({ 0 });
    const std::string bytes = "W1\r\nW2\r\n";
    // ImportTable builds and inserts in one call. With nothing to complain about, the selection
    // falls on all new pages instead of on the ones that do not fit.
    const TableImportSummary summary = ImportTable(state, bytes, Mapped(bytes, 1), fit);
    EXPECT_EQ(summary.pagesAdded, 2);
    EXPECT_EQ(state.pages.text(1, PageColumn::Content), "W1");
    EXPECT_EQ(state.pages.text(2, PageColumn::Content), "W2");
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 1, 2 }));
    EXPECT_FALSE(HasTableImportNotes(summary));
    // Without notes the text is the same as that of the plain text import.
    EXPECT_EQ(TableImportMessage(summary), ImportDoneMessage(2));
}

TEST_F(TableImportTest, TheMessageSaysWhatDidNotFitWasSplitSkippedOrReplaced)
{
    // Filled in by hand, so the message is seen to depend on these fields alone and no file has to
    // produce all the notes at once.
    TableImportSummary summary;
    summary.pagesAdded = 12;
    summary.pagesNotFitting = 2;
    summary.rowsSplit = 1;
    // Six lines, one more than the message lists: it names the first five and ends with 等. The
    // total of 7 skipped rows adds the one with a bad quantity.
    summary.noContentLines = { 3, 7, 9, 11, 12, 40 };
    summary.badQuantityLines = { 5 };
    summary.replacedCharacters = 4;
    summary.endedInsideQuotes = true;
    EXPECT_TRUE(HasTableImportNotes(summary));
    EXPECT_EQ(TableImportMessage(summary),
        "导入完毕！共导入12个页面数据。"
        "\n其中2个页面超出打印机可打印的区域，已选中这些页面。"
        "\n数量大于100的1行分成了多个页面，每个页面最多重复100次。"
        "\n跳过7行：第一行内容为空6行（第3、7、9、11、12行等）；数量不是1到10000的整数1行（第5行）"
        "。"
        "\n4个字符不能用GBK编码表示，已替换为“?”。"
        "\n文件在引号内结束：最后一个字段一直读到了文件末尾。");
}

// ---- the dialog's view of the file ----

TEST_F(TableImportTest, PreviewShowsTheFirstRowsWithTheirOutcome)
{
    const std::string bytes = "Wire;Qty\r\nW1;2\r\n\r\n;1\r\nW3;x\r\nW4;300\r\nW5;1\r\n";
    // The limit of 4 counts rows with an outcome: skipped rows use it up, the header and the blank
    // line do not. W5 is the fifth and stays out.
    const std::vector<TableRow> rows = PreviewTableRows(bytes, Mapped(bytes, 1, 0, 2), fit, 4);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].line, 2u);
    EXPECT_EQ(rows[0].page[PageColumn::Content], "W1");
    EXPECT_EQ(rows[0].repeats, (std::vector<int> { 2 }));
    EXPECT_EQ(rows[1].line, 4u);
    EXPECT_EQ(rows[1].status, TableRowStatus::NoContent);
    EXPECT_EQ(rows[2].status, TableRowStatus::BadQuantity);
    // A row with a bad quantity still carries its content and the cell's text, so the preview can
    // show what was wrong.
    EXPECT_EQ(rows[2].page[PageColumn::Content], "W3");
    EXPECT_EQ(rows[2].quantityCell, "x");
    EXPECT_EQ(rows[3].repeats, (std::vector<int> { 100, 100, 100 }));
}

TEST_F(TableImportTest, ScanGivesTheWidestRowAndTheColumnNames)
{
    const std::string bytes = "\xEF\xBB\xBF线号;截面积(mm²)\r\nW1;1,5;x\r\n\r\nW2\r\n";
    const TableImportOptions options = Mapped(bytes, 1);
    ASSERT_TRUE(options.header);
    const TableShape shape = ScanTable(bytes, options);
    // The widest row sets the width: the header has two cells, but "W1;1,5;x" has three, its comma
    // being no separator here. There can thus be fewer names than columns.
    EXPECT_EQ(shape.columns, 3);
    // Neither the header nor the blank line is counted.
    EXPECT_EQ(shape.rows, 2);
    // Shown as the file has them, also "²", which has no GBK code.
    EXPECT_EQ(shape.names, (Strings { "线号", "截面积(mm²)" }));
    const std::string gbk = ToGbk("线号,终点\r\nW1,X\r\n");
    EXPECT_EQ(ScanTable(gbk, Mapped(gbk, 1)).names, (Strings { "线号", "终点" }));
}

TEST(TableFileName, CsvAndTsvInAnyCase)
{
    EXPECT_TRUE(IsTableFileName("wires.csv"));
    EXPECT_TRUE(IsTableFileName("/a/WIRES.TSV"));
    EXPECT_FALSE(IsTableFileName("wires.txt"));
    // The dot is required, and in the next check only the last extension counts.
    EXPECT_FALSE(IsTableFileName("csv"));
    EXPECT_FALSE(IsTableFileName("wires.csv.lab"));
}

// ---- a control cabinet's wire list as a CAD export writes it ----

TEST_F(TableImportTest, ACabinetWireListBecomesItsLabels)
{
    // 300 rows behind a header (UTF-8 with byte-order mark, semicolons, CR LF, decimal commas,
    // quoted notes with semicolons, quotes and a line break); three spare terminals without a
    // wire number; quantities 1 to 4 adding up to 589 labels on 297 pages.
    const std::string bytes = test::ReadFileBytes(test::DataFile("tables/cabinet_wires.csv"));
    const TableDetection detection = DetectTable(bytes);
    EXPECT_EQ(detection.encoding, TableEncoding::Utf8);
    EXPECT_TRUE(detection.byteOrderMark);
    EXPECT_EQ(detection.separator, ';');
    EXPECT_TRUE(detection.header);
    // The first label line comes from column 1, the second from column 3 and the quantity from
    // column 6, which is index 5 in the names.
    const TableImportOptions options = Mapped(bytes, 1, 3, 6);
    const TableShape shape = ScanTable(bytes, options);
    EXPECT_EQ(shape.columns, 7);
    EXPECT_EQ(shape.rows, 300);
    EXPECT_EQ(shape.names.at(5), "数量");

    EditorState state;
    const TableImportSummary summary = ImportTable(state, bytes, options, fit);
    EXPECT_EQ(summary.rows, 300);
    // The 300 rows less the three listed below; no quantity exceeds 100, so no row gives more than
    // one page.
    EXPECT_EQ(summary.pagesAdded, 297);
    EXPECT_EQ(summary.noContentLines, (std::vector<size_t> { 119, 160, 211 }));
    EXPECT_TRUE(summary.badQuantityLines.empty());
    EXPECT_EQ(summary.pagesNotFitting, 0);
    EXPECT_EQ(summary.replacedCharacters, 0);
    EXPECT_FALSE(summary.endedInsideQuotes);

    const PageList& pages = state.pages;
    ASSERT_EQ(pages.size(), 297u);
    int labels = 0;
    // Adding up the repeats checks all quantities together, where the samples below look at single
    // pages.
    for (size_t row = 0; row < pages.size(); ++row)
        labels += ParseFieldValue(pages.text(row, PageColumn::Repeat), FieldKind::RepeatCount);
    EXPECT_EQ(labels, 589);
    // Content, line count and repeat count of one page, for comparing a label in a single line.
    const auto page = [&](size_t row) {
        return Strings { GbkToUtf8(pages.text(row, PageColumn::Content)),
            std::string(pages.text(row, PageColumn::Lines)),
            std::string(pages.text(row, PageColumn::Repeat)) };
    };
    EXPECT_EQ(page(0), (Strings { "L1\\n-Q1:1", "2", "2" }));
    EXPECT_EQ(page(4), (Strings { "PE\\n-PE:1", "2", "2" }));
    EXPECT_EQ(page(5), (Strings { "24V+\\n-X2:1", "2", "2" }));
    EXPECT_EQ(page(296), (Strings { "-X1:10", "1", "1" }));
    EXPECT_EQ(pages.text(296, PageColumn::Number), "297");
    // The row whose note holds a line break is one row.
    size_t w301 = 0;
    // rfind with position 0 can match only at the start, so this tests for a prefix. The search
    // stops at the end of the list if there is no such page, which the assertion after it catches.
    while (w301 < pages.size() && pages.text(w301, PageColumn::Content).rfind("W301", 0) != 0)
        ++w301;
    ASSERT_LT(w301, pages.size());
    EXPECT_EQ(page(w301), (Strings { "W301\\n-X3:9", "2", "2" }));
    // The next row follows directly, so the line break inside the quoted note neither split its
    // row nor swallowed the one behind it.
    EXPECT_EQ(page(w301 + 1), (Strings { "W302\\n-X3:10", "2", "2" }));
    // All pages fit, so all the new ones are selected.
    EXPECT_EQ(pages.SelectedCount(), 297u);
}

} // namespace
} // namespace lumtrax
