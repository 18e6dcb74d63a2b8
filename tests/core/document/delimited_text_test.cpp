/*
 * Checks the reading of separated text and the guesses made about it: which separator it uses,
 * whether its first row is a header, and which records to show first. Most checks are tables of
 * named cases run through one parameterized test per function, so a new case is one more table
 * entry. The reader is driven as a loop that asks for a record, then for the line it started on,
 * and after the last record whether a quote was still open.
 */
#include "core/document/delimited_text.h"

#include "core/model/gbk.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

using Records = std::vector<std::vector<std::string>>;

struct ReadCase
{
    // Becomes part of the test's name, so it must be unique within its table and hold letters and
    // digits.
    const char* name;
    std::string text;
    char separator;
    Records records;
    std::vector<size_t> lines; // where each record starts
    bool endedInsideQuotes = false;
};

class DelimitedReading : public testing::TestWithParam<ReadCase>
{
};

TEST_P(DelimitedReading, GivesTheRecordsAndWhereTheyStart)
{
    const ReadCase& c = GetParam();
    DelimitedReader reader(c.text, c.separator);
    Records records;
    std::vector<size_t> lines;
    // Starts with a stale field to show that Next replaces the list. If it appended, the first
    // record would have one field too many.
    std::vector<std::string> fields { "left over from before" };
    while (reader.Next(fields)) {
        records.push_back(fields);
        // Asked directly after Next, because it tells the line of the record just returned.
        lines.push_back(reader.RecordLine());
    }
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(lines, c.lines);
    // Asked after Next has returned false, when the whole text has been read.
    EXPECT_EQ(reader.EndedInsideQuotes(), c.endedInsideQuotes);
}

const ReadCase kReadCases[] = {
    { "QuotedSeparator", "a,\"b,c\",d\r\n", ',', { { "a", "b,c", "d" } }, { 1 } },
    { "DoubledQuotes", "\"say \"\"hi\"\"\",\"\"\r\n", ',', { { "say \"hi\"", "" } }, { 1 } },
    { "LineBreakInsideQuotes", "\"a\r\nb\";c\r\nd;\"e\nf\ng\"\r\nh;i", ';',
        { { "a\r\nb", "c" }, { "d", "e\nf\ng" }, { "h", "i" } }, { 1, 3, 6 } },
    { "CrLfLfAndCrAlone", "a\r\nb\nc\rd\r\n", ',', { { "a" }, { "b" }, { "c" }, { "d" } },
        { 1, 2, 3, 4 } },
    { "NoLineEndAtTheEnd", "a;b\r\nc;d", ';', { { "a", "b" }, { "c", "d" } }, { 1, 2 } },
    { "RaggedRows", "a;b;c\nd\ne;f\n", ';', { { "a", "b", "c" }, { "d" }, { "e", "f" } },
        { 1, 2, 3 } },
    { "EmptyFieldsAndTrailingSeparator", "a,,c,\r\n,\r\n", ',',
        { { "a", "", "c", "" }, { "", "" } }, { 1, 2 } },
    { "BlankLineIsOneEmptyField", "a\r\n\r\nb\r\n", ',', { { "a" }, { "" }, { "b" } },
        { 1, 2, 3 } },
    { "BlanksTrimmedAlsoAroundQuotes", "  a ; \"  b;x \" ;\t c\t\r\n", ';', { { "a", "b;x", "c" } },
        { 1 } },
    { "QuoteInsideAnUnquotedField", "5\" Rohr,x\"y\r\n", ',', { { "5\" Rohr", "x\"y" } }, { 1 } },
    { "TextBehindAClosingQuoteIsKept", "\"a\"b,c\r\n", ',', { { "ab", "c" } }, { 1 } },
    { "TabSeparated", "W1\t-K1:A1\t2\r\n\tx\r\n", '\t', { { "W1", "-K1:A1", "2" }, { "", "x" } },
        { 1, 2 } },
    { "UnterminatedQuoteRunsToTheEnd", "a,\"bc\r\nd,e\r\n", ',', { { "a", "bc\r\nd,e" } }, { 1 },
        true },
    // Only ASCII below 0x40 steers the reader, so GBK and UTF-8 pass through whole.
    { "GbkAndUtf8Bytes", ToGbk("电缆") + ";\xE7\x94\xB5\xE7\xBC\x86\r\n", ';',
        { { ToGbk("电缆"), "\xE7\x94\xB5\xE7\xBC\x86" } }, { 1 } },
    { "Empty", "", ',', {}, {} },
};

INSTANTIATE_TEST_SUITE_P(Cases, DelimitedReading, testing::ValuesIn(kReadCases),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct SeparatorCase
{
    const char* name;
    std::string text;
    char separator;
};

class SeparatorDetection : public testing::TestWithParam<SeparatorCase>
{
};

TEST_P(SeparatorDetection, PicksTheSeparatorThatSplitsTheRowsAlike)
{
    EXPECT_EQ(DetectSeparator(GetParam().text), GetParam().separator);
}

// A separator wins by giving many rows the same number of fields, more than one. For the decimal
// commas, the semicolon gives 3 fields per row and the comma 2. In SemicolonsOnlyInsideQuotes
// plain splitting at semicolons would give 2, 3 and 1 fields, while the comma gives 3 throughout.
const SeparatorCase kSeparatorCases[] = {
    { "Comma", "W1,-X1:1,2\r\nW2,-X1:2,1\r\n", ',' },
    // Decimal commas split every row too, but into fewer fields.
    { "SemicolonWithDecimalCommas", "W1;1,5;2\r\nW2;0,75;1\r\n", ';' },
    { "Tab", "W1\t-X1:1\r\nW2\t-X1:2\r\n", '\t' },
    { "SemicolonsOnlyInsideQuotes", "W1,\"a;b\",1\r\nW2,\"c;d;e\",2\r\nW3,f,1\r\n", ',' },
    { "MostRowsDecide", "a;b\r\nc;d\r\ne,f;g\r\n", ';' },
    { "OneColumnGivesComma", "W1\r\nW2\r\n", ',' },
    { "Empty", "", ',' },
};

INSTANTIATE_TEST_SUITE_P(Cases, SeparatorDetection, testing::ValuesIn(kSeparatorCases),
    [](const testing::TestParamInfo<SeparatorCase>& info) { return std::string(info.param.name); });

struct HeaderCase
{
    const char* name;
    Records records;
    bool header;
};

class HeaderGuess : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderGuess, NamesWithoutDigitsAboveNumberedValues)
{
    EXPECT_EQ(LooksLikeHeader(GetParam().records), GetParam().header);
}

// The first row passes as a header if it has no digits, a row below has some, and none of its
// names comes again below. In ValueRepeated the digit in W1 would speak for a header, but PE
// returns in the third row. Without a second row there is nothing to compare with.
const HeaderCase kHeaderCases[] = {
    { "English", { { "Wire", "To", "Qty" }, { "W101", "-K1:A1", "2" }, { "PE", "-X1:PE", "1" } },
        true },
    { "Chinese", { { "线号", "数量" }, { "24V+", "4" } }, true },
    { "DataFirst", { { "W101", "-K1:A1" }, { "W102", "-K1:A2" } }, false },
    { "OneRowOnly", { { "Wire", "Qty" } }, false },
    // A name that comes again below is a value.
    { "ValueRepeated", { { "PE", "x" }, { "W1", "y" }, { "PE", "z" } }, false },
    { "NoDigitsAnywhere", { { "Name", "Farbe" }, { "Pumpe", "rot" }, { "Lüfter", "blau" } },
        false },
    { "AnEmptyNameAmongNames", { { "", "Qty" }, { "x", "3" } }, true },
    { "NumberedName", { { "Wire 1", "Qty" }, { "W1", "3" } }, false },
};

INSTANTIATE_TEST_SUITE_P(Cases, HeaderGuess, testing::ValuesIn(kHeaderCases),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(FirstRecords, LeavesBlankRecordsOutAndStopsAtTheCount)
{
    // The first line and the one with just separators are both blank and do not use up the count
    // of 2. The records a;b and c fill it, so d is not returned.
    EXPECT_EQ(FirstRecords("\r\n;;\r\na;b\r\n\r\nc\r\nd\r\n", ';', 2),
        (Records { { "a", "b" }, { "c" } }));
}

} // namespace
} // namespace lumtrax
