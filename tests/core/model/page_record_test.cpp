/*
 * Checks how the texts of a page are decoded into typed values and how such texts are written:
 * numbers, fonts, lengths and names first, then a whole page through DecodePage. Cases with
 * Chinese text are written in UTF-8 and pass through ToGbk just before the call, because the
 * parsers work on GBK bytes. Text that cannot be used is expected to give a default instead of an
 * error, and many cases pin down which default. Where texts are also written, several tests read
 * them back, so the writers and parsers have to change together.
 */
#include "core/model/gbk.h"
#include "core/model/page_record.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumtrax {
namespace {

struct FieldCase
{
    std::string text;
    // A plain int, so that the table can also hold -1 and 9, for which the result is 0.
    int kind;
    int value;
};

class FieldValue : public testing::TestWithParam<FieldCase>
{
};

TEST_P(FieldValue, DecodesByKind)
{
    EXPECT_EQ(ParseFieldValue(GetParam().text, GetParam().kind), GetParam().value)
        << "'" << GetParam().text << "' kind " << GetParam().kind;
}

// Leading spaces are skipped and digits are read up to the first other character, so "12ab" gives
// 12. A number out of range is replaced by a default that depends on the kind, not moved to the
// nearest limit: for kind 5 both "1500" and "7" give 150. Kind 4 has two defaults, 1 for "250" and
// 0 for text without digits.
INSTANTIATE_TEST_SUITE_P(Kinds, FieldValue,
    testing::Values(FieldCase { "2", 0, 2 }, FieldCase { "3", 0, 1 }, FieldCase { "", 0, 1 },
        FieldCase { "  2x", 0, 2 }, FieldCase { "x", 0, 1 }, FieldCase { "2", 1, 2 },
        FieldCase { "3", 1, 0 }, FieldCase { "5", 2, 5 }, FieldCase { "6", 2, 0 },
        FieldCase { "2", 3, 2 }, FieldCase { "0", 4, 0 }, FieldCase { "", 4, 0 },
        FieldCase { "250", 4, 1 }, FieldCase { "100", 4, 100 }, FieldCase { "abc", 4, 0 },
        FieldCase { "1500", 5, 150 }, FieldCase { "12ab", 5, 12 }, FieldCase { "7", 5, 150 },
        FieldCase { "", 5, 150 }, FieldCase { "9", 6, 2 }, FieldCase { "4", 6, 4 },
        FieldCase { "134", 7, 134 }, FieldCase { "257", 7, 0 }, FieldCase { "0", 8, 1 },
        FieldCase { "250", 8, 1 }, FieldCase { " 42", 8, 42 }, FieldCase { "5", 9, 0 },
        FieldCase { "5", -1, 0 },
        // a wide character is no digit
        FieldCase { "\xB1\xEA", 0, 1 }));

struct FontCase
{
    std::string utf8;
    int charSet;
    std::string face; // UTF-8
    int points;
    bool bold, italic, underline, strikeOut;
    // 0 when the text names no fixed font.
    int fixed;
};

class FontDescriptorParse : public testing::TestWithParam<FontCase>
{
};

TEST_P(FontDescriptorParse, Decodes)
{
    const FontCase& c = GetParam();
    const FontDescriptor f = ParseFontDescriptor(ToGbk(c.utf8));
    EXPECT_EQ(f.charSet, c.charSet);
    EXPECT_EQ(f.faceName, ToGbk(c.face));
    EXPECT_EQ(f.pointSize, c.points);
    EXPECT_EQ(f.bold, c.bold);
    EXPECT_EQ(f.italic, c.italic);
    EXPECT_EQ(f.underline, c.underline);
    EXPECT_EQ(f.strikeOut, c.strikeOut);
    EXPECT_EQ(f.fixedFont, c.fixed);
}

// The face and the size count only with a comma behind them: "134,宋体" keeps Arial, and the 10 that
// ends the Times New Roman case is passed over for 8. Styles are found by their letter and not by
// their place, so "i,u,d" works without an entry for bold.
INSTANTIATE_TEST_SUITE_P(Descriptors, FontDescriptorParse,
    testing::Values(FontCase { "0,Arial,8,b,3mm全", 0, "Arial", 8, true, false, false, false, 31 },
        FontCase { "134,宋体,12,n,n,n,n", 134, "宋体", 12, false, false, false, false, 0 },
        FontCase { "no comma at all", 0, "Arial", 8, false, false, false, false, 0 },
        FontCase { "", 0, "Arial", 8, false, false, false, false, 0 },
        FontCase { "0,Arial,8,B,3MM全", 0, "Arial", 8, true, false, false, false, 31 },
        FontCase { "134,宋体", 134, "Arial", 8, false, false, false, false, 0 },
        FontCase {
            "0, Times New Roman ,10", 0, "Times New Roman", 8, false, false, false, false, 0 },
        FontCase { "0,Impact,4,n,3mm半", 0, "Impact", 4, false, false, false, false, 30 },
        FontCase { "0,X,9,i,u,d", 0, "X", 9, false, true, true, true, 0 },
        // the last name in table order wins
        FontCase { "0,X,9,6mm全 2mm半", 0, "X", 9, false, false, false, false, 61 },
        // a size beyond int is held to its largest value instead of wrapping to a small one
        FontCase {
            "0,Arial,4294967304,b,n,n,n", 0, "Arial", 2147483647, true, false, false, false, 0 },
        FontCase { "0,Arial,-4294967304,n,n,n,n", 0, "Arial", -2147483647, false, false, false,
            false, 0 }));

TEST(FixedFonts, WriteTheFixedForm)
{
    // FixedFont takes a place in the table, not the code: the font at place 2 is read back as code
    // 30, the one at place 3 as 31.
    EXPECT_EQ(FixedFontDescriptor(FixedFont(2)), ToGbk("0,Impact,4,n,3mm半"));
    EXPECT_EQ(FixedFontDescriptor(FixedFont(3)), ToGbk("0,Arial,8,b,3mm全"));
    EXPECT_EQ(FixedFontDescriptor(FixedFont(5)), ToGbk("0,Arial,16,b,6mm全"));
    for (int i = 0; i < kFixedFontCount; ++i)
        EXPECT_EQ(
            ParseFontDescriptor(FixedFontDescriptor(FixedFont(i))).fixedFont, FixedFont(i).code);
    EXPECT_EQ(TrueTypeFontDescriptor(134, ToGbk("宋体"), 12, false, false, false, false),
        ToGbk("134,宋体,12,n,n,n,n"));
    // A style that is on writes its own letter, one that is off writes n, so the number of fields
    // stays the same.
    EXPECT_EQ(TrueTypeFontDescriptor(0, "Arial", 9, true, true, true, true), "0,Arial,9,b,i,u,d");
}

struct LengthCase
{
    std::string utf8;
    int mode, length, margin;
};

class LengthSpecParse : public testing::TestWithParam<LengthCase>
{
};

TEST_P(LengthSpecParse, Decodes)
{
    const LengthSpec s = ParseLengthSpec(ToGbk(GetParam().utf8));
    EXPECT_EQ(static_cast<int>(s.mode), GetParam().mode);
    EXPECT_EQ(s.labelLength.value, GetParam().length);
    EXPECT_EQ(s.leftMargin.value, GetParam().margin);
}

// Values out of range fall back one by one: "左齐,200,9" keeps its mode but gets 150 and 2. An
// unknown word drops the whole text, so "other,30" ends with 150, while "自动,80" keeps its 80.
INSTANTIATE_TEST_SUITE_P(Specs, LengthSpecParse,
    testing::Values(LengthCase { "左齐,200,9", 2, 150, 2 }, LengthCase { "左齐,30,5", 2, 30, 5 },
        LengthCase { "居中,7", 1, 150, 2 }, LengthCase { "居中", 1, 150, 2 },
        LengthCase { " 居中,30 ", 1, 30, 2 }, LengthCase { "自动,80", 0, 80, 2 },
        LengthCase { "自动", 0, 150, 2 }, LengthCase { "", 0, 150, 2 },
        LengthCase { "左", 0, 150, 2 }, LengthCase { "other,30", 0, 150, 2 }));

// Each form writes only what its mode uses. The length 30 is lost in the automatic form, and
// reading that back gives 150.
TEST(LengthSpecFormat, WritesTheThreeForms)
{
    const Millimetres length(30);
    const Millimetres margin(4);
    EXPECT_EQ(FormatLengthSpec({ LengthMode::Automatic, length, margin }), ToGbk("自动"));
    EXPECT_EQ(FormatLengthSpec({ LengthMode::Centred, length, margin }), ToGbk("居中,30"));
    EXPECT_EQ(FormatLengthSpec({ LengthMode::LeftAligned, length, margin }), ToGbk("左齐,30,4"));
}

TEST(NameTables, MapBothWays)
{
    // The loops go through all codes, so they fail if a name table and its enum get out of step.
    for (int code = 0; code < kDirectionCount; ++code)
        EXPECT_EQ(DirectionOf(DirectionName(code)), static_cast<Direction>(code));
    for (int code = 0; code < kBorderCount; ++code)
        EXPECT_EQ(BorderOf(BorderName(code)), static_cast<Border>(code));
    for (int code = 0; code < kSpacingCount; ++code)
        EXPECT_EQ(SpacingOf(SpacingName(code)), static_cast<Spacing>(code));
    // Directions are trimmed, borders and spacings are not.
    EXPECT_EQ(DirectionOf(" " + ToGbk("垂直/水平") + " "), Direction::Turned);
    EXPECT_EQ(BorderOf(" " + ToGbk("方框")), Border::None);
    EXPECT_EQ(SpacingOf(ToGbk("宽 ")), Spacing::Narrow);
    EXPECT_EQ(DirectionOf(""), Direction::Horizontal);
    // The exact functions return nothing for an unknown name, where BorderOf gives None and so
    // cannot tell it from a real 无.
    EXPECT_EQ(ExactBorder(ToGbk("方框 ")), std::nullopt);
    EXPECT_EQ(ExactSpacing(ToGbk("中")), Spacing::Medium);
    EXPECT_EQ(BorderName(9), ToGbk("无"));
}

// The code of a name as the label file stores it; -1 for none.
template<typename Name> int Code(std::optional<Name> code)
{
    // No item is expected to have the value -1, so an item its column cannot decode fails the
    // comparison.
    return code ? static_cast<int>(*code) : -1;
}

// Every item a drop-down list offers is a text its column decodes to the item's own place.
TEST(DropDownItems, AreWhatEachColumnDecodes)
{
    // The name columns use the exact functions on purpose: the lenient ones turn an unknown text
    // into a valid code, which could hide a wrong item. Item i must decode to first + i, so the
    // 100 repeat items run from 1 to 100.
    const struct
    {
        PageColumn column;
        size_t count;
        std::function<int(const std::string&)> decode;
        int first; // the value of the first item
    } cases[] = {
        { PageColumn::Lines, 2,
            [](const std::string& t) { return ParseFieldValue(t, FieldKind::Lines); }, 1 },
        { PageColumn::Direction, 3, [](const std::string& t) { return Code(ExactDirection(t)); },
            0 },
        { PageColumn::Border, 6, [](const std::string& t) { return Code(ExactBorder(t)); }, 0 },
        { PageColumn::Spacing, 3, [](const std::string& t) { return Code(ExactSpacing(t)); }, 0 },
        { PageColumn::Repeat, 100,
            [](const std::string& t) { return ParseFieldValue(t, FieldKind::RepeatCount); }, 1 },
    };
    for (const auto& c : cases) {
        const std::vector<std::string> items = DropDownItems(c.column);
        ASSERT_EQ(items.size(), c.count) << static_cast<int>(c.column);
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(c.decode(items[i]), c.first + static_cast<int>(i)) << items[i];
    }
    for (PageColumn none :
        { PageColumn::Number, PageColumn::Content, PageColumn::Font, PageColumn::Length })
        EXPECT_TRUE(DropDownItems(none).empty());
}

TEST(DecodePage, DefaultPage)
{
    const PageRecord page = DefaultPage(7);
    EXPECT_EQ(page[PageColumn::Number], "7");
    const PageFormat f = DecodePage(page);
    // Comes from the font text of the default page; an empty font text would give 0 and no bold.
    EXPECT_EQ(f.fixedFont, 31);
    EXPECT_TRUE(f.bold);
    EXPECT_EQ(f.lineCount, 1);
    EXPECT_EQ(f.direction, Direction::Horizontal);
    EXPECT_EQ(f.border, Border::None);
    EXPECT_EQ(f.spacing, Spacing::Narrow);
    EXPECT_EQ(f.lengthMode, LengthMode::Automatic);
    EXPECT_EQ(f.labelLength, Millimetres(150));
    EXPECT_EQ(f.leftMargin, Millimetres(2));
    EXPECT_EQ(f.repeatCount, 1);
    EXPECT_EQ(f.line1, "");
}

// Sets each column to something other than its default, so a column that DecodePage does not read
// shows up.
TEST(DecodePage, EveryColumn)
{
    PageRecord page = DefaultPage();
    // The line break is a backslash and the letter n in the text, not a newline byte. The counter
    // has three values, and the argument 2 below gives 03, with its leading zero kept.
    page[PageColumn::Content] = ToGbk("电缆\\nA-\\A10103");
    page[PageColumn::Font] = ToGbk("134,宋体,12,b,i,n,n");
    page[PageColumn::Lines] = "2";
    page[PageColumn::Direction] = ToGbk("垂直/垂直");
    page[PageColumn::Border] = ToGbk("左尖框");
    page[PageColumn::Spacing] = ToGbk("中");
    page[PageColumn::Length] = ToGbk("左齐,30,5");
    // Zero is a valid count and must not turn into the default 1.
    page[PageColumn::Repeat] = "0";
    const PageFormat f = DecodePage(page, 2);
    EXPECT_EQ(f.line1, ToGbk("电缆"));
    EXPECT_EQ(f.line2, "A-03");
    EXPECT_EQ(f.counterCount, 3);
    EXPECT_EQ(f.charSet, 134);
    EXPECT_EQ(f.faceName, ToGbk("宋体"));
    EXPECT_EQ(f.pointSize, 12);
    EXPECT_TRUE(f.bold && f.italic && !f.underline && !f.strikeOut);
    EXPECT_EQ(f.fixedFont, 0);
    EXPECT_EQ(f.lineCount, 2);
    EXPECT_EQ(f.direction, Direction::Vertical);
    EXPECT_EQ(f.border, Border::LeftPointed);
    EXPECT_EQ(f.spacing, Spacing::Medium);
    EXPECT_EQ(f.lengthMode, LengthMode::LeftAligned);
    EXPECT_EQ(f.labelLength, Millimetres(30));
    EXPECT_EQ(f.leftMargin, Millimetres(5));
    EXPECT_EQ(f.repeatCount, 0);
}

} // namespace
} // namespace lumtrax
