#pragma once

// A page: the nine column texts of one row of the page list, and their decoded form. All
// texts are GBK bytes.

#include "core/model/fixed_fonts.h"
#include "core/model/lengths.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

enum class PageColumn : int {
    Number = 0,
    Content,
    Font,
    Lines,
    Direction,
    Border,
    Spacing,
    Length,
    Repeat,
};
inline constexpr int kPageColumnCount = 9;

inline constexpr size_t ColumnIndex(PageColumn column)
{
    return static_cast<size_t>(column);
}

struct PageRecord
{
    std::array<std::string, kPageColumnCount> text;

    std::string& operator[](PageColumn column) { return text[ColumnIndex(column)]; }
    const std::string& operator[](PageColumn column) const { return text[ColumnIndex(column)]; }
    bool operator==(const PageRecord&) const = default;
};

// The nine texts of a page without owning them: a page of the list (valid until the list
// changes) or a PageRecord (valid while it lives).
class PageView
{
public:
    PageView() = default;
    PageView(const PageRecord& record); // NOLINT: a record reads as its view
    // Columns 1 to 8 from `texts` (content first) and the text of page number `number`.
    PageView(const std::array<std::string_view, kPageColumnCount - 1>& texts, size_t number);

    std::string_view operator[](PageColumn column) const { return texts_[ColumnIndex(column)]; }
    PageRecord Record() const;
    // Puts `text` in place of a column's text (it must outlive the view).
    void Replace(PageColumn column, std::string_view text) { texts_[ColumnIndex(column)] = text; }
    bool operator==(const PageView& other) const = default;

private:
    std::array<std::string_view, kPageColumnCount> texts_ {};
};

// The format columns (font to repeat count), and the columns a page carries without its page
// number (content and format).
inline constexpr PageColumn kFormatColumns[]
    = { PageColumn::Font, PageColumn::Lines, PageColumn::Direction, PageColumn::Border,
          PageColumn::Spacing, PageColumn::Length, PageColumn::Repeat };
inline constexpr PageColumn kPageTextColumns[]
    = { PageColumn::Content, PageColumn::Font, PageColumn::Lines, PageColumn::Direction,
          PageColumn::Border, PageColumn::Spacing, PageColumn::Length, PageColumn::Repeat };

// The defaults of a new page (empty content, "0,Arial,8,b,3mm全", "1", "水平/水平", "无", "窄",
// "自动", "1") with the given page number.
PageRecord DefaultPage(int pageNumber = 1);

// How a column is edited in place: none (only by commands), a text box, or a drop-down list.
enum class EditorKind : int { None = 0, Text = 1, DropDown = 2 };

struct ColumnInfo
{
    const char* header; // UTF-8, the header text shown in the list
    EditorKind editor;
    int width; // initial width in pixels
};
const ColumnInfo& PageColumnInfo(PageColumn column);

// Field kinds of ParseFieldValue; the numbers are their codes.
enum class FieldKind : int {
    Lines = 0,
    DirectionCode = 1,
    BorderCode = 2,
    SpacingCode = 3,
    RepeatLoose = 4,
    LabelLength = 5,
    LeftMargin = 6,
    CharSet = 7,
    RepeatCount = 8,
};

// Decodes one numeric field: leading blanks trimmed; a digit kind takes the first character,
// a number kind up to three leading decimal digits; a value outside the kind's range becomes
// its fallback.
int ParseFieldValue(std::string_view text, FieldKind kind);
int ParseFieldValue(std::string_view text, int kindCode); // a kind outside 0..8 yields 0

// The direction, border and spacing of a page. Their numbers are the codes the label file
// stores and the printer receives.
enum class Direction : int {
    Horizontal = 0, // "水平/水平": text along the label
    Vertical = 1, // "垂直/垂直": upright characters one after another, turned
    Turned = 2, // "垂直/水平": the lines turned through 90 degrees
};
enum class Border : int {
    None = 0, // "无"
    Rectangle = 1, // "方框"
    Round = 2, // "圆框"
    Pointed = 3, // "尖框"
    LeftPointed = 4, // "左尖框"
    RightPointed = 5, // "右尖框"
};
enum class Spacing : int {
    Narrow = 0, // "窄": 0 mm
    Medium = 1, // "中": 0.5 mm
    Wide = 2, // "宽": 1.0 mm
};
inline constexpr int kDirectionCount = 3;
inline constexpr int kBorderCount = 6;
inline constexpr int kSpacingCount = 3;

// Name tables (GBK). A code as a file or the printer carries it gives the name of code 0 when it
// is outside the table.
const std::string& DirectionName(int code);
const std::string& BorderName(int code);
const std::string& SpacingName(int code);
inline const std::string& DirectionName(Direction direction)
{
    return DirectionName(static_cast<int>(direction));
}
inline const std::string& BorderName(Border border)
{
    return BorderName(static_cast<int>(border));
}
inline const std::string& SpacingName(Spacing spacing)
{
    return SpacingName(static_cast<int>(spacing));
}
// The space between characters: 0, 0.5 or 1.0 mm.
Tenths SpacingTenths(Spacing spacing);

// The items of a column's in-place drop-down list, in order (GBK): the line counts, the
// direction, border and spacing names, the repeat counts 1 to 100; none for other columns.
std::vector<std::string> DropDownItems(PageColumn column);

// A column text decoded: an unknown name is the first entry. Directions are compared trimmed,
// borders and spacings as they stand.
Direction DirectionOf(std::string_view text);
Border BorderOf(std::string_view text);
Spacing SpacingOf(std::string_view text);
// Exact comparison; nothing when the text is none of the names.
std::optional<Direction> ExactDirection(std::string_view text);
std::optional<Border> ExactBorder(std::string_view text);
std::optional<Spacing> ExactSpacing(std::string_view text);

struct FontDescriptor
{
    uint8_t charSet = 0;
    std::string faceName = "Arial";
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int fixedFont = 0;
};
FontDescriptor ParseFontDescriptor(std::string_view text);

// The TrueType form "%d,%s,%d,%c,%c,%c,%c" written by the font dialog.
std::string TrueTypeFontDescriptor(int charSet, std::string_view faceName, int points, bool bold,
    bool italic, bool underline, bool strikeOut);

enum class LengthMode : int {
    Automatic = 0, // "自动": as long as the text needs
    Centred = 1, // "居中": a fixed length, the text centred
    LeftAligned = 2, // "左齐": a fixed length, the text from the left margin
};

struct LengthSpec
{
    LengthMode mode = LengthMode::Automatic;
    Millimetres labelLength { 150 };
    Millimetres leftMargin { 2 };
    bool operator==(const LengthSpec&) const = default;
};
// The mode's name (GBK) that the length text begins with.
const std::string& LengthModeName(LengthMode mode);
LengthSpec ParseLengthSpec(std::string_view text);
// "自动"; "居中" and the length; "左齐", the length and the margin.
std::string FormatLengthSpec(const LengthSpec& spec);

// The decoded page.
struct PageFormat
{
    std::string line1;
    std::string line2;
    uint8_t charSet = 0;
    std::string faceName = "Arial";
    int pointSize = 8;
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    int fixedFont = 0;
    int lineCount = 1;
    Direction direction = Direction::Horizontal;
    Border border = Border::None;
    Spacing spacing = Spacing::Narrow;
    LengthMode lengthMode = LengthMode::Automatic;
    Millimetres labelLength { 150 }; // 8 to 150
    Millimetres leftMargin { 2 }; // 2 to 5
    int repeatCount = 1;
    // Number of values of the content's counter (0 without counter).
    int counterCount = 0;
};

// Puts a parsed font descriptor into the font fields of a decoded page.
void ApplyFontDescriptor(PageFormat& page, const FontDescriptor& font);

// Decodes the nine texts of a row. The content is split and expanded for the counter index;
// `measuring` switches on the widest-counter rule (used by the fit test only).
PageFormat DecodePage(const PageView& page, int counterIndex = 0, bool measuring = false);

} // namespace lumtrax
