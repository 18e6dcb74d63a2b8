#include "core/model/gbk.h"

#include <gtest/gtest.h>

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
