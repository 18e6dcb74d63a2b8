#pragma once

// A page: the nine column texts of one row of the page list, and their decoded form. All
// texts are GBK bytes.

#include "core/model/fixed_fonts.h"

#include <array>
#include <cstdint>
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

// Name tables (GBK). Code to name gives the name of code 0 for an unknown code; name to code
// gives 0 for an unknown name. Directions are compared trimmed, borders and spacings as they
// stand.
inline constexpr int kDirectionCount = 3;
inline constexpr int kBorderCount = 6;
inline constexpr int kSpacingCount = 3;
const std::string& DirectionName(int code);
const std::string& BorderName(int code);
const std::string& SpacingName(int code);
int DirectionCode(std::string_view text);
int BorderCode(std::string_view text);
int SpacingCode(std::string_view text);
// The items of a column's in-place drop-down list, in order (GBK): the line counts, the
// direction, border and spacing names, the repeat counts 1 to 100; none for other columns.
std::vector<std::string> DropDownItems(PageColumn column);
// Exact comparison; -1 when the text is none of the names.
int ExactDirectionCode(std::string_view text);
int ExactBorderCode(std::string_view text);
int ExactSpacingCode(std::string_view text);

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

enum class LengthMode : int { Automatic = 0, Centred = 1, LeftAligned = 2 };

struct LengthSpec
{
    int mode = 0; // LengthMode
    int labelLength = 150; // mm
    int leftMargin = 2; // mm
};
LengthSpec ParseLengthSpec(std::string_view text);
std::string FormatLengthSpec(int mode, int length, int margin);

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
    int direction = 0;
    int border = 0;
    int spacing = 0;
    int lengthMode = 0;
    int labelLength = 150;
    int leftMargin = 2;
    int repeatCount = 1;
    // Number of values of the content's counter (0 without counter).
    int counterCount = 0;
};

// Puts a parsed font descriptor into the font fields of a decoded page.
void ApplyFontDescriptor(PageFormat& page, const FontDescriptor& font);

// Decodes the nine texts of a row. The content is split and expanded for the counter index;
// `measuring` switches on the widest-counter rule (used by the fit test only).
PageFormat DecodePage(const PageRecord& page, int counterIndex = 0, bool measuring = false);

} // namespace lumtrax
