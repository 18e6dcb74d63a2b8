#include "core/model/content_text.h"
#include "core/model/gbk.h"

#include "support/recording_prompts.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

struct SplitCase
{
    std::string content; // UTF-8
    int lineCount;
    // Which value of the counter to show, from 0.
    int index;
    std::string line1, line2; // UTF-8
    // How many values the counter runs through, both ends included; 0 when there is no counter.
    int count;
};

class ContentSplit : public testing::TestWithParam<SplitCase>
{
};

TEST_P(ContentSplit, SplitsAndExpands)
{
    const SplitCase& c = GetParam();
    // The functions work on GBK bytes, so the input is converted here and the results are
    // converted back for comparison.
    const ContentLines lines = SplitContentLines(ToGbk(c.content), c.lineCount, c.index, false);
    EXPECT_EQ(GbkToUtf8(lines.line1), c.line1) << c.content;
    EXPECT_EQ(GbkToUtf8(lines.line2), c.line2) << c.content;
    EXPECT_EQ(lines.counterCount, c.count) << c.content;
}

// After the letter a number counter has a fill digit, a two-digit start and a two-digit end.
// "\A00110" runs from 01 to 10, so it has 10 values and index 9 gives "10"; fill 1 pads with zeros
// and fill 2 with spaces. A start above the end counts down: 20 to 10 has 11 values. An escape
// that doesn't fit its form is kept as text.
INSTANTIATE_TEST_SUITE_P(Escapes, ContentSplit,
    testing::Values(SplitCase { "电缆\\nA-01", 2, 0, "电缆", "A-01", 0 },
        SplitCase { "电缆\\nA-01", 1, 0, "电缆\\nA-01", "", 0 },
        SplitCase { "AB\\NCD", 2, 0, "AB", "CD", 0 },
        SplitCase { "A\\\\nB", 2, 0, "A\\nB", "", 0 }, // an escaped backslash before n
        SplitCase { "AB\\", 2, 0, "AB\\", "", 0 },
        SplitCase { "A\tB\x01", 1, 0, "AB", "", 0 }, // control bytes are dropped
        SplitCase { "\\A00110", 1, 0, "1", "", 10 }, SplitCase { "\\A00110", 1, 9, "10", "", 10 },
        SplitCase { "\\A10110", 1, 0, "01", "", 10 }, SplitCase { "\\A20110", 1, 0, " 1", "", 10 },
        SplitCase { "\\a02010", 1, 0, "20", "", 11 }, SplitCase { "\\A02010", 1, 10, "10", "", 11 },
        SplitCase { "\\H00A0F", 1, 0, "A", "", 6 }, SplitCase { "\\H00A0F", 1, 5, "F", "", 6 },
        SplitCase { "\\H10A0F", 1, 0, "0A", "", 6 }, SplitCase { "\\h00a0f", 1, 0, "A", "", 6 },
        SplitCase { "\\H0G00F", 1, 0, "\\H0G00F", "", 0 }, // not hexadecimal
        SplitCase { "\\wAz", 1, 2, "C", "", 26 }, SplitCase { "\\wza", 1, 2, "x", "", 26 },
        SplitCase { "\\W1z", 1, 0, "\\W1z", "", 0 },
        SplitCase { "X\\A0123", 1, 0, "X\\A0123", "", 0 }, // too short
        SplitCase { "\\A30110", 1, 0, "\\A30110", "", 0 }, // fill selector 3
        SplitCase { "\\A00103\\A00105", 1, 1, "2\\A00105", "", 3 }, // a second counter stays text
        SplitCase {
            "\\A00103\\nB\\wAC", 2, 1, "2", "B\\wAC", 3 }, // line 2 after a counter in line 1
        SplitCase { "A\\nB\\wAC", 2, 1, "A", "BB", 3 }, // a counter in line 2 alone
        SplitCase { "\\V0101", 1, 0, "？", "", 0 },
        SplitCase { "\\v8181\\V0101", 1, 0, "？？", "", 0 }, // symbols are not limited
        SplitCase { "\\V0182", 1, 0, "\\V0182", "", 0 },
        SplitCase { "\\V9901", 1, 0, "\\V9901", "", 0 },
        SplitCase { "\\V010", 1, 0, "\\V010", "", 0 }, SplitCase { "\\Q", 1, 0, "\\Q", "", 0 }));

TEST(ContentSplit, RawOnlySplits)
{
    // Raw mode still breaks the line but leaves the counter escape as written and counts no
    // values.
    const ContentLines lines = SplitContentLines(ToGbk("\\A00110\\nB"), 2, 0, true);
    EXPECT_EQ(lines.line1, "\\A00110");
    EXPECT_EQ(lines.line2, "B");
    EXPECT_EQ(lines.counterCount, 0);
}

TEST(ContentSplit, WrongLineCountIsReportedAndTakenAsOne)
{
    test::RecordingPrompts prompts;
    const ContentLines lines = SplitContentLines("A\\nB", 3, 0, false, false, &prompts);
    EXPECT_EQ(lines.line1, "A\\nB");
    // Stops the test here if nothing was logged, since the next lines read the first entry.
    ASSERT_EQ(prompts.log.size(), 1u);
    EXPECT_EQ(prompts.log[0].kind, test::RecordingPrompts::Kind::Warning);
    EXPECT_EQ(prompts.log[0].text, "行数错误，无法显示。");
}

TEST(Counters, MeasuringWidensOneDigitStarts)
{
    int count = 0;
    EXPECT_EQ(ExpandLine("\\A00109", 0, count, 0, true), "1"); // 1 to 9: one digit at most
    // The count is both read and written, and one left from an earlier text can turn the next
    // counter into plain text.
    count = 0;
    EXPECT_EQ(ExpandLine("\\A00110", 0, count, 0, true), " 1"); // 1 to 10: widest is two
    count = 0;
    EXPECT_EQ(ExpandLine("\\H00110", 0, count, 0, true), " 1");
    count = 0;
    EXPECT_EQ(ExpandLine("\\A10110", 0, count, 0, true), "01"); // a fill is kept
    // Without measuring, the same range gives its bare first value.
    EXPECT_EQ(FormatCounter("0110", "", 'a', 0, false)->text, "1");
    // A character that is not a digit, or an unknown counter letter as in the next check, gives an
    // empty result.
    EXPECT_FALSE(FormatCounter("01x0", "", 'A', 0));
    EXPECT_FALSE(FormatCounter("0110", "", 'B', 0));
}

TEST(PrefixCut, KeepsEscapesWhole)
{
    struct Case
    {
        std::string raw;
        // Counts bytes of output, not of raw text. The item that reaches or passes the limit is
        // kept whole, so "A\V0101B" cut at 2 keeps the symbol and yields 1 + 2 = 3 bytes.
        int limit;
        std::string prefix;
    };
    // Some literals are split in two because a hexadecimal escape would otherwise take in the
    // following "A" or "B" as a digit.
    const Case cases[] = {
        { "AB\\A00110CD", 3, "AB\\A00110" },
        { "AB\\A00110CD", 2, "AB" },
        { "ABCDEF", 0, "" },
        { "ABCDEF", 4, "ABCD" },
        { "A\\\\B", 2, "A\\\\" },
        { "A\\V0101B", 2, "A\\V0101" },
        { "\xB1\xEA"
          "A",
            1, "\xB1\xEA" }, // a wide character is never split
        { "A\x01"
          "B",
            2,
            "A\x01"
            "B" }, // control bytes produce nothing
        { "A\\wAZB", 2, "A\\wAZ" },
        { "AB\\", 5, "AB\\" },
    };
    for (const Case& c : cases) {
        int count = 0;
        EXPECT_EQ(PrefixByOutputLength(c.raw, c.limit, 0, count), c.prefix)
            << c.raw << " " << c.limit;
    }
}

TEST(PrefixCut, SharesTheCounterStateWithLineTwo)
{
    int count = 0;
    EXPECT_EQ(PrefixByOutputLength("\\A00110", 9, 0, count), "\\A00110");
    EXPECT_EQ(count, 10);
    // In line 2 the counter escape is now text: seven output bytes, cut at 3.
    EXPECT_EQ(PrefixByOutputLength("\\A00110", 3, 1, count), "\\A0");
}

TEST(StoredSize, CountsWhatThePrinterStores)
{
    struct Case
    {
        std::string content;
        int size;
    };
    // Sizes are in bytes. "A\nB\nC" is 3 letters + 1 + 2 = 6. A counter takes two bytes if it has
    // a fill or a first digit other than 0, as in the end value 10, and otherwise one.
    const Case cases[] = {
        { "", 0 },
        { "ABC", 3 },
        { "\xB1\xEA"
          "A",
            3 },
        { "A\tB", 2 },
        { "A\\", 2 },
        { "A\\\\B", 3 },
        { "A\\nB\\nC", 6 }, // first break 1, the next 2
        { "\\A10110", 2 },
        { "\\A00110", 2 },
        { "\\A00105", 1 }, // no fill and both first digits 0
        { "\\A00105\\A00105", 1 + 7 }, // the second counter is text
        { "\\wAZ", 1 },
        { "\\V0101\\V0101", 4 },
        { "\\V0190", 6 },
        { "\\Q", 2 },
        { "\\A30110", 7 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredSize(c.content), c.size) << c.content;
}

TEST(ContentText, AnyBytesStayInBounds)
{
    // Every prefix of a text full of escapes, cut anywhere: nothing reads past the end.
    const std::string text = "\\A1\\H00A\\W\\V01\\\\\xB1\\n\xB1";
    // The cuts leave escapes half finished and, at the end, a lead byte without its partner.
    for (size_t n = 0; n <= text.size(); ++n) {
        const std::string part = text.substr(0, n);
        int count = 0;
        ExpandLine(part, 3, count, 0, true);
        SplitContentLines(part, 2, 1, false, true);
        StoredSize(part);
        for (int limit = 0; limit < 12; ++limit) {
            // A fresh count for each limit, so that no cut depends on the one before.
            int c = 0;
            EXPECT_LE(PrefixByOutputLength(part, limit, 0, c).size(), part.size());
        }
    }
}

} // namespace
} // namespace lumtrax
