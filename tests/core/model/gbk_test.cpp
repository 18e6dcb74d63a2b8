#include "core/model/gbk.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace lumtrax {
namespace {

TEST(Gbk, ConvertsBothWays)
{
    const std::string gbk = "\xB1\xEA\xC7\xA9"; // 标签
    EXPECT_EQ(*Utf8ToGbk("标签"), gbk);
    EXPECT_EQ(GbkToUtf8(gbk), "标签");
    EXPECT_EQ(GbkToUtf8("A1"), "A1");
}

TEST(Gbk, InvalidBytesBecomeReplacementCharacters)
{
    // A lead byte with an invalid trail is one bad character; so is a lone lead byte at the end.
    EXPECT_EQ(GbkToUtf8("A\xFF\x20"
                        "B\x81"),
        "A\xEF\xBF\xBD"
        "B\xEF\xBF\xBD");
}

TEST(Gbk, CharactersGbkCannotHoldAreReported)
{
    EXPECT_FALSE(Utf8ToGbk("A😀").has_value());
    EXPECT_FALSE(Utf8ToGbk("\xC3").has_value()); // truncated UTF-8
    int replaced = 0;
    EXPECT_EQ(Utf8ToGbkLossy("A😀B€", &replaced), "A?B\x80");
    EXPECT_EQ(replaced, 1);
}

// Plain ASCII is passed through without the converter; the converter must agree with that.
TEST(Gbk, PlainAsciiIsTheSameInBothEncodings)
{
    std::string ascii;
    for (int c = 1; c < 0x80; ++c)
        ascii.push_back(static_cast<char>(c));
    const std::string gbk = "\xB1\xEA"; // 标, so that the converter runs
    EXPECT_EQ(GbkToUtf8(ascii + gbk), ascii + "标");
    EXPECT_EQ(Utf8ToGbk(ascii + "标"), ascii + gbk);
    EXPECT_EQ(Utf8ToGbkLossy(ascii + "标"), ascii + gbk);
    EXPECT_EQ(GbkToUtf8(ascii), ascii);
    EXPECT_EQ(Utf8ToGbk(ascii), ascii);
    int replaced = 7;
    EXPECT_EQ(Utf8ToGbkLossy(ascii, &replaced), ascii);
    EXPECT_EQ(replaced, 0);
}

// Each thread keeps its converters: a failed conversion leaves nothing behind for the next
// one, and threads converting at once do not disturb each other.
TEST(Gbk, ConversionsAreIndependent)
{
    auto convertMany = [] {
        for (int i = 0; i < 2000; ++i) {
            const std::string n = std::to_string(i);
            if (Utf8ToGbk("A😀" + n) || GbkToUtf8(n + "\x81") != n + "\xEF\xBF\xBD"
                || Utf8ToGbk("标签" + n) != "\xB1\xEA\xC7\xA9" + n
                || GbkToUtf8("\xB1\xEA\xC7\xA9" + n) != "标签" + n)
                return false;
        }
        return true;
    };
    std::vector<std::future<bool>> threads;
    for (int t = 0; t < 4; ++t)
        threads.push_back(std::async(std::launch::async, convertMany));
    EXPECT_TRUE(convertMany());
    for (auto& thread : threads)
        EXPECT_TRUE(thread.get());
}

struct CharCase
{
    std::string text;
    int count;
    std::string reversed;
};

class CharacterModel : public testing::TestWithParam<CharCase>
{
};

TEST_P(CharacterModel, CountsAndReverses)
{
    const CharCase& c = GetParam();
    EXPECT_EQ(CharCount(c.text), c.count);
    EXPECT_EQ(ReverseCharacters(c.text), c.reversed);
}

INSTANTIATE_TEST_SUITE_P(Texts, CharacterModel,
    testing::Values(CharCase { "", 0, "" }, CharCase { "AB", 2, "BA" },
        CharCase { "A\xB1\xEA"
                   "B",
            3,
            "B\xB1\xEA"
            "A" },
        // 0x80 is a one-byte character
        CharCase { "\x80"
                   "A",
            2, "A\x80" },
        // a lead byte at the end is never read past
        CharCase { "A\xB1", 2,
            "\xB1"
            "A" }));

TEST(CharacterModel, CharAtAndByteLengths)
{
    const std::string text = "A\xB1\xEA"
                             "B\xC7";
    EXPECT_EQ(CharAt(text, 0), "A");
    EXPECT_EQ(CharAt(text, 1), "\xB1\xEA");
    EXPECT_EQ(CharAt(text, 4), "\xC7");
    EXPECT_EQ(CharAt(text, 5), "");
    EXPECT_EQ(CharAt(text, 99), "");
    EXPECT_EQ(ByteLengthOfChars(text, 0), 0u);
    EXPECT_EQ(ByteLengthOfChars(text, 2), 3u);
    EXPECT_EQ(ByteLengthOfChars(text, 99), text.size());
}

} // namespace
} // namespace lumtrax
