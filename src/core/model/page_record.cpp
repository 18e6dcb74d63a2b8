#include "core/model/page_record.h"
#include "core/model/interface_text.h"

#include "core/model/content_text.h"
#include "core/model/gbk.h"
#include "core/model/page_number_text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace lumtrax {
namespace {

// Each call allocates another table that nothing frees, so a caller must keep the returned
// reference in a static, as the three functions below do.
const std::vector<std::string>& Names(const std::vector<const char*>& utf8)
{
    // Each table is converted once; the vectors live for the whole process.
    auto* names = new std::vector<std::string>();
    for (const char* name : utf8)
        names->push_back(ToGbk(name));
    return *names;
}

// The position of a name is its code, both when a name is looked up by code and when ExactCodeOf
// turns a text back into one, so the order of entries must match the enum's values.
const std::vector<std::string>& DirectionNames()
{
    static const auto& names = Names({ UserText("Core", "水平/水平"), UserText("Core", "垂直/垂直"),
        UserText("Core", "垂直/水平") });
    return names;
}
const std::vector<std::string>& BorderNames()
{
    static const auto& names
        = Names({ UserText("Core", "无"), UserText("Core", "方框"), UserText("Core", "圆框"),
            UserText("Core", "尖框"), UserText("Core", "左尖框"), UserText("Core", "右尖框") });
    return names;
}
const std::vector<std::string>& SpacingNames()
{
    static const auto& names
        = Names({ UserText("Core", "窄"), UserText("Core", "中"), UserText("Core", "宽") });
    return names;
}

// A code outside the table gives the first name: 7 or -1 in the six border names both return entry
// 0. The table must therefore not be empty.
const std::string& NameOf(const std::vector<std::string>& names, int code)
{
    return names[code >= 0 && static_cast<size_t>(code) < names.size() ? code : 0];
}

// Compares whole byte strings without trimming; callers that accept padded text must trim it
// first.
template<typename Code>
std::optional<Code> ExactCodeOf(const std::vector<std::string>& names, std::string_view text)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text)
            return static_cast<Code>(i);
    return std::nullopt;
}

// Both bounds are inclusive, and a value outside them is replaced by `fallback` rather than moved
// to the nearer bound.
struct KindRule
{
    bool digit; // first character only, else up to three digits
    int low;
    int high;
    int fallback;
};

// Indexed by the numeric value of FieldKind, so rows must stay in the order of that enum. A new
// kind needs a row here and a wider check in the int overload of ParseFieldValue.
constexpr KindRule kKindRules[] = {
    { true, 1, 2, 1 }, // Lines
    { true, 0, 2, 0 }, // DirectionCode
    { true, 0, 5, 0 }, // BorderCode
    { true, 0, 2, 0 }, // SpacingCode
    { false, 0, 100, 1 }, // RepeatLoose (empty text reads 0, which is in range)
    { false, 8, 150, 150 }, // LabelLength
    { true, 2, 5, 2 }, // LeftMargin
    { false, 0, 256, 0 }, // CharSet
    { false, 1, 100, 1 }, // RepeatCount
};

// A plain decimal number: optional sign, digits up to the first non-digit; 0 without digits.
int PlainNumber(std::string_view text)
{
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    long long value = 0;
    // Once the value reaches 1000000000 further digits are passed over without being added, so it
    // never exceeds 9999999999 and cannot overflow long long, however long the text.
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        if (value < 1000000000)
            value = value * 10 + (text[pos] - '0');
    // Held to the range of int before it becomes one: a size of 4294967304 must not wrap to 8
    // and pass for a small font.
    value = std::min<long long>(value, INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

// Steps by whole characters because the second byte of a two-byte GBK character can equal an ASCII
// letter; a plain byte search would find a 'b' inside a Chinese character.
bool ContainsOneByteChar(std::string_view text, char letter)
{
    for (size_t pos = 0; pos < text.size(); pos += static_cast<size_t>(CharLengthAt(text, pos)))
        if (CharLengthAt(text, pos) == 1 && text[pos] == letter)
            return true;
    return false;
}

} // namespace

PageView::PageView(const PageRecord& record)
{
    for (size_t i = 0; i < texts_.size(); ++i)
        texts_[i] = record.text[i];
}

PageView::PageView(const std::array<std::string_view, kPageColumnCount - 1>& texts, size_t number)
{
    texts_[0] = PageNumberText(number);
    for (size_t i = 0; i < texts.size(); ++i)
        texts_[i + 1] = texts[i];
}

PageRecord PageView::Record() const
{
    PageRecord record;
    for (size_t i = 0; i < record.text.size(); ++i)
        record.text[i] = texts_[i];
    return record;
}

// Leaves the content column unset; the other eight columns get a text.
PageRecord DefaultPage(int pageNumber)
{
    // ParseFontDescriptor reads this as character set 0, face Arial, 8 points and bold; the part
    // after the third comma is also searched for a fixed font's name.
    static const std::string font = ToGbk("0,Arial,8,b,3mm全");
    static const std::string length = ToGbk("自动");
    PageRecord page;
    page[PageColumn::Number] = std::to_string(pageNumber);
    page[PageColumn::Font] = font;
    page[PageColumn::Lines] = "1";
    page[PageColumn::Direction] = DirectionName(Direction::Horizontal);
    page[PageColumn::Border] = BorderName(Border::None);
    page[PageColumn::Spacing] = SpacingName(Spacing::Narrow);
    page[PageColumn::Length] = length;
    page[PageColumn::Repeat] = "1";
    return page;
}

// The entries follow the column order, starting with the page number as column 0. The reference
// stays valid for the rest of the process.
const ColumnInfo& PageColumnInfo(PageColumn column)
{
    static const ColumnInfo columns[kPageColumnCount] = {
        { UserText("Core", "页面号"), EditorKind::None, 60 },
        { UserText("Core", "页面内容"), EditorKind::Text, 300 },
        { UserText("Core", "字体"), EditorKind::None, 130 },
        { UserText("Core", "行数"), EditorKind::DropDown, 45 },
        { UserText("Core", "方向"), EditorKind::DropDown, 86 },
        { UserText("Core", "边框"), EditorKind::DropDown, 80 },
        { UserText("Core", "间距"), EditorKind::DropDown, 45 },
        { UserText("Core", "长度"), EditorKind::None, 100 },
        { UserText("Core", "重复次数"), EditorKind::DropDown, 80 },
    };
    return columns[ColumnIndex(column)];
}

// Digit kinds look at one character: "12" as Lines reads 1, and "x" gives 72, which is out of
// range and becomes 1. The other kinds stop after three digits: "1500" as LabelLength reads 150,
// while "5" lies below 8 and also becomes 150.
int ParseFieldValue(std::string_view text, FieldKind kind)
{
    const KindRule& rule = kKindRules[static_cast<int>(kind)];
    text = TrimLeft(text);
    int value;
    if (rule.digit) {
        // Without this check an empty cell would have no first character to read.
        if (text.empty())
            return rule.fallback;
        value = static_cast<unsigned char>(text[0]) - '0';
    } else {
        value = 0;
        for (size_t i = 0; i < 3 && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = value * 10 + (text[i] - '0');
    }
    return value >= rule.low && value <= rule.high ? value : rule.fallback;
}

int ParseFieldValue(std::string_view text, int kindCode)
{
    // Keeps the index within the nine rows of kKindRules; an unknown kind yields 0, not a fallback
    // from the table.
    if (kindCode < 0 || kindCode > 8)
        return 0;
    return ParseFieldValue(text, static_cast<FieldKind>(kindCode));
}

const std::string& DirectionName(int code)
{
    return NameOf(DirectionNames(), code);
}
const std::string& BorderName(int code)
{
    return NameOf(BorderNames(), code);
}
const std::string& SpacingName(int code)
{
    return NameOf(SpacingNames(), code);
}

// The columns handled here are those PageColumnInfo marks as DropDown, so the two must change
// together. Repeat offers 1 to 100, although DecodePage reads that cell with RepeatLoose, which
// accepts 0 as well.
std::vector<std::string> DropDownItems(PageColumn column)
{
    // The numbers are the valid range of the field the column is read with.
    const auto numbers = [](FieldKind kind) {
        const KindRule& rule = kKindRules[static_cast<size_t>(kind)];
        std::vector<std::string> items;
        for (int value = rule.low; value <= rule.high; ++value)
            items.push_back(std::to_string(value));
        return items;
    };
    switch (column) {
    case PageColumn::Lines:
        return numbers(FieldKind::Lines);
    case PageColumn::Direction:
        return DirectionNames();
    case PageColumn::Border:
        return BorderNames();
    case PageColumn::Spacing:
        return SpacingNames();
    case PageColumn::Repeat:
        return numbers(FieldKind::RepeatCount);
    default:
        return {};
    }
}

// An empty result lets the caller tell an unknown text from a real value; DirectionOf and its
// siblings turn it into a default instead.
std::optional<Direction> ExactDirection(std::string_view text)
{
    return ExactCodeOf<Direction>(DirectionNames(), text);
}
std::optional<Border> ExactBorder(std::string_view text)
{
    return ExactCodeOf<Border>(BorderNames(), text);
}
std::optional<Spacing> ExactSpacing(std::string_view text)
{
    return ExactCodeOf<Spacing>(SpacingNames(), text);
}

Tenths SpacingTenths(Spacing spacing)
{
    switch (spacing) {
    case Spacing::Medium:
        return Tenths(5);
    case Spacing::Wide:
        return Tenths(10);
    case Spacing::Narrow:
        break;
    }
    return Tenths(0);
}

// Trims the text before matching, which BorderOf and SpacingOf do not: there a padded name reads
// as the default.
Direction DirectionOf(std::string_view text)
{
    return ExactDirection(Trim(text)).value_or(Direction::Horizontal);
}
Border BorderOf(std::string_view text)
{
    return ExactBorder(text).value_or(Border::None);
}
Spacing SpacingOf(std::string_view text)
{
    return ExactSpacing(text).value_or(Spacing::Narrow);
}

// Peels off one field per comma and returns early when a comma is missing, keeping what was read
// so far. "0,Arial,8" has two commas, so the face is taken but the point size stays at its
// default.
FontDescriptor ParseFontDescriptor(std::string_view text)
{
    FontDescriptor font;
    text = TrimLeft(text);
    if (text.empty())
        return font;
    size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return font;
    font.charSet = static_cast<uint8_t>(ParseFieldValue(text.substr(0, comma), FieldKind::CharSet));
    text = text.substr(comma + 1);
    comma = text.find(',');
    if (comma == std::string_view::npos)
        return font;
    font.faceName = std::string(Trim(text.substr(0, comma)));
    text = text.substr(comma + 1);
    comma = text.find(',');
    if (comma == std::string_view::npos)
        return font;
    font.pointSize = PlainNumber(Trim(text.substr(0, comma)));
    // The flags are found by letter anywhere in the rest, not by position, and in either case. An
    // "n" placeholder matches none of them.
    const std::string rest = AsciiLower(text.substr(comma + 1));
    font.bold = ContainsOneByteChar(rest, 'b');
    font.italic = ContainsOneByteChar(rest, 'i');
    font.underline = ContainsOneByteChar(rest, 'u');
    font.strikeOut = ContainsOneByteChar(rest, 'd');
    // With several names present the last match in kFixedFonts wins. The text searched has been
    // lower-cased, so a name holding ASCII capitals would not be found.
    for (const FixedFontInfo& fixed : kFixedFonts)
        if (rest.find(GbkName(fixed)) != std::string::npos)
            font.fixedFont = fixed.code;
    return font;
}

// Writes all four flag places, for example "0,Arial,8,b,n,n,n", so the size is always followed by
// the comma ParseFontDescriptor needs. A comma within the face name would shift the fields behind
// it.
std::string TrueTypeFontDescriptor(int charSet, std::string_view faceName, int points, bool bold,
    bool italic, bool underline, bool strikeOut)
{
    std::string text
        = std::to_string(charSet) + "," + std::string(faceName) + "," + std::to_string(points);
    text += bold ? ",b" : ",n";
    text += italic ? ",i" : ",n";
    text += underline ? ",u" : ",n";
    text += strikeOut ? ",d" : ",n";
    return text;
}

const std::string& LengthModeName(LengthMode mode)
{
    // Stored as they are; the grid shows them in the interface's language.
    static const std::string modeNames[] = { ToGbk(UserText("Core", "自动")),
        ToGbk(UserText("Core", "居中")), ToGbk(UserText("Core", "左齐")) };
    const auto i = static_cast<size_t>(mode);
    return modeNames[i < std::size(modeNames) ? i : 0];
}

LengthSpec ParseLengthSpec(std::string_view text)
{
    LengthSpec spec;
    text = Trim(text);
    if (text.empty())
        return spec;
    int mode = -1;
    for (int i = 0; i < 3; ++i)
        if (text.substr(0, 4) == LengthModeName(static_cast<LengthMode>(i)))
            mode = i;
    if (mode < 0)
        return spec;
    spec.mode = static_cast<LengthMode>(mode);
    std::string_view rest = TrimLeft(text.substr(std::min<size_t>(5, text.size())));
    if (rest.empty())
        return spec;
    size_t comma = rest.find(',');
    if (comma != std::string_view::npos) {
        spec.labelLength
            = Millimetres(ParseFieldValue(rest.substr(0, comma), FieldKind::LabelLength));
        spec.leftMargin
            = Millimetres(ParseFieldValue(TrimLeft(rest.substr(comma + 1)), FieldKind::LeftMargin));
    } else {
        spec.labelLength = Millimetres(ParseFieldValue(rest, FieldKind::LabelLength));
    }
    return spec;
}

// Writes the form ParseLengthSpec reads, without checking ranges: a length of 5 is written as it
// is but would be read back as 150.
std::string FormatLengthSpec(const LengthSpec& spec)
{
    switch (spec.mode) {
    case LengthMode::Centred:
        return ToGbk("居中") + "," + std::to_string(spec.labelLength.value);
    case LengthMode::LeftAligned:
        return ToGbk("左齐") + "," + std::to_string(spec.labelLength.value) + ","
            + std::to_string(spec.leftMargin.value);
    case LengthMode::Automatic:
        break;
    }
    return ToGbk("自动");
}

// Every font field is overwritten, defaults included, so nothing of an earlier font survives; the
// remaining fields of the page are untouched.
void ApplyFontDescriptor(PageFormat& page, const FontDescriptor& font)
{
    page.charSet = font.charSet;
    page.faceName = font.faceName;
    page.pointSize = font.pointSize;
    page.bold = font.bold;
    page.italic = font.italic;
    page.underline = font.underline;
    page.strikeOut = font.strikeOut;
    page.fixedFont = font.fixedFont;
}

PageFormat DecodePage(const PageView& page, int counterIndex, bool measuring)
{
    PageFormat format;
    ApplyFontDescriptor(format, ParseFontDescriptor(page[PageColumn::Font]));
    format.lineCount = ParseFieldValue(page[PageColumn::Lines], FieldKind::Lines);
    format.direction = DirectionOf(page[PageColumn::Direction]);
    format.border = BorderOf(page[PageColumn::Border]);
    format.spacing = SpacingOf(page[PageColumn::Spacing]);
    const LengthSpec length = ParseLengthSpec(page[PageColumn::Length]);
    format.lengthMode = length.mode;
    format.labelLength = length.labelLength;
    format.leftMargin = length.leftMargin;
    format.repeatCount = ParseFieldValue(page[PageColumn::Repeat], FieldKind::RepeatLoose);
    ContentLines lines = SplitContentLines(
        page[PageColumn::Content], format.lineCount, counterIndex, false, measuring);
    format.line1 = std::move(lines.line1);
    format.line2 = std::move(lines.line2);
    format.counterCount = lines.counterCount;
    return format;
}

} // namespace lumtrax
