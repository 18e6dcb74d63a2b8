#pragma once

// Draws one page to scale on a Surface: its text in the page's font, direction, line count and
// spacing, placed by its length mode, and its border. Reports the room the drawing took, the
// length an automatic page needs and whether the text overflows its label.
//
// The preview draws at screen resolution (DrawLabel with the dots per inch); graphic printing
// lays out with the same rules at the printer's scale by handing its own LabelScale.
//
// Coordinates are dots of the surface: x along the label from its left end, y across it from
// its top edge. All arithmetic is on 32-bit integers; "half" truncates toward zero.

#include "core/drawing/surface.h"
#include "core/model/page_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumtrax {

// The face field of a font description holds 31 bytes and the terminating zero.
inline constexpr size_t kFaceNameField = 32;

// A logical font description.
struct LabelFont
{
    int height = 0; // negative: that character height; positive: that cell height; 0: default
    int width = 0; // 0: the typeface's natural width
    int escapement = 0; // angle of the text line, tenths of a degree
    int orientation = 0; // angle of each character, tenths of a degree
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 1; // draft
    uint8_t pitchAndFamily = 0;
    std::string faceName; // GBK, at most kFaceNameField - 1 bytes

    bool Turned() const { return escapement == 900; }
    bool operator==(const LabelFont&) const = default;
};

// A face name cut to fit the face field: at most 31 bytes, never inside a two-byte character.
std::string FitFaceName(std::string_view faceName);

// The label font of a page with the height and angle given; the other fields from the page.
LabelFont PageLabelFont(const PageFormat& page, int height);

// The metrics of one drawing, in dots.
struct LabelMetrics
{
    int cell = 0; // how far a line reaches across the label; the step of turned characters
    int narrowAdvance = 0; // h: room of a one-byte character along the line
    int wideAdvance = 0; // f: room of a two-byte character
    bool operator==(const LabelMetrics&) const = default;
};

struct LabelDrawResult
{
    int textRight = 0;
    int textEnd = 0;
    int textExtent = 0;
    int borderTop = 0;
    int borderBottom = 0;
    int borderReach = 0;
    int drawnWidth = 0;
    int drawnHeight = 0;
    int labelWidth = 0;
    int labelHeight = 0;
    int lengthTenths = 0;
    bool overflow = false;
    bool operator==(const LabelDrawResult&) const = default;
};

// The numbers a drawing is laid out with. The preview's come from PreviewScale; graphic
// printing builds its own at printer scale.
struct LabelScale
{
    int clearWidth = 0; // the area filled white first, from (0, 0)
    int clearHeight = 0;
    LabelFont font;
    bool fixedMetrics = false; // use `metrics` as they stand instead of measuring the font
    LabelMetrics metrics;
    int spacing = 0; // S, added between characters
    int labelHeight = 0; // H
    int labelLength = 0; // L, for the centred and left-aligned modes
    int leftMargin = 0; // the left offset of the left-aligned mode
    std::array<int, kBorderCount> borderLeftRoom {}; // automatic mode: x0 moves right by this
    std::array<int, kBorderCount> borderReach {}; // room behind textRight for the right end
    int dpiX = 96; // turns the drawn width of an automatic page into tenths of a millimetre
};

// The size of the area a preview drawing fills: 160 mm by 13 mm.
int PreviewClearWidth(int dpiX);
int PreviewClearHeight(int dpiY);

LabelScale PreviewScale(const PageFormat& page, int labelHeightTenths, int dpiX, int dpiY);

// Draws the page at the preview's scale.
LabelDrawResult DrawLabel(
    Surface& surface, const PageFormat& page, int labelHeightTenths, int dpiX, int dpiY);
// Draws the page with the numbers given.
LabelDrawResult DrawLabel(Surface& surface, const PageFormat& page, const LabelScale& scale);

// Draws the border shape a little outside the box (left, top)-(right, bottom); Border::None (or
// a code outside the table) draws nothing.
void DrawBorder(Surface& surface, Border shape, int left, int top, int right, int bottom);

} // namespace lumtrax
