#pragma once

// The printer's raster: labels drawn at 300 dots per inch, turned into one bit per dot and sent
// as column groups. The head prints one column of 128 dots across the label at a time; dot 0
// is nearest the label's top edge.
//
// Drawing happens at the screen's dots per inch scaled by s = 300 / dpiX, a single-precision
// factor: a value converted with s is multiplied by it in floating point and truncated.

#include "core/drawing/label_drawing.h"
#include "core/model/page_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumtrax {

class Surface;

inline constexpr int kPrinterDpi = 300;
inline constexpr int kHeadDots = 128;
// One column group: eight dot columns of 16 bytes.
inline constexpr int kColumnGroupBytes = 128;
// Frames of zero bytes before and after the column groups.
inline constexpr int kLeadInFrames = 3;
inline constexpr int kRunOutFrames = 3;
// Width of the drawing surface of the graphic job (160 mm at 300 dots per inch).
inline constexpr int kPrinterSurfaceWidth = 1889;
// The most images one image command may repeat.
inline constexpr int kMaxImageCount = 10;

float PrinterScaleFactor(int dpiX);
// trunc(value x s).
int ToPrinterDots(int value, float s);

// Height of the graphic job's drawing surface: 13 mm at the printer's scale.
int PrinterSurfaceHeight(int dpiX, int dpiY);

// Label height H: the tube diameter or label height at printer scale.
int PrinterLabelHeight(int diameterTenths, int dpiX, int dpiY);
// Label length L from the page's length; an automatic page counts as 150 mm.
int PrinterLabelLength(const PageFormat& page, int dpiX);

// The font of the page at printer scale (fixed-font pages use their descriptor's typeface
// and size too).
LabelFont PrinterFont(const PageFormat& page, int dpiX, int dpiY);

// The numbers DrawLabel lays a page out with in graphic printing.
LabelScale PrinterLabelScale(const PageFormat& page, int diameterTenths, int dpiX, int dpiY);

// Width of the image sent for a drawn page: textRight + reach + 1 for an automatic page,
// L otherwise; held between 8 mm and 150 mm.
int PrinterDrawnWidth(const PageFormat& page, const LabelDrawResult& drawn, int dpiX);

// The first rows of a drawing, one bit per dot: each row a whole number of 16-bit words, the
// leftmost dot in the most significant bit, a bit set where the dot is black (not the
// surface's white).
class DotBitmap
{
public:
    DotBitmap() = default;
    int width() const { return width_; }
    int rows() const { return rows_; }
    int bytesPerRow() const { return bytesPerRow_; }
    const uint8_t* Row(int y) const
    {
        return bits_.data() + static_cast<size_t>(y) * static_cast<size_t>(bytesPerRow_);
    }

    // The `rows` first rows of the `width` x `rows` dots at (0, 0) of the surface; nothing
    // when the memory for them cannot be had.
    static std::optional<DotBitmap> Read(const Surface& surface, int width, int rows);

private:
    int width_ = 0;
    int rows_ = 0;
    int bytesPerRow_ = 0;
    std::vector<uint8_t> bits_;
};

// Dot of the head that row 0 of a drawing of h rows falls on: (87 - h) / 2, negative for
// labels higher than 87 dots.
int HeadTop(int h);

// Column group j (dot columns 8j .. 8j + 7) into `out` (kColumnGroupBytes bytes). Bitmap
// row r goes to dot r + top; the bitmap's last row and dots outside the head are not sent.
void BuildColumnGroup(const DotBitmap& bitmap, int group, int top, uint8_t* out);
// Column groups 0 .. groups - 1 one after another into `out` (groups x kColumnGroupBytes).
void BuildColumnGroups(const DotBitmap& bitmap, int groups, int top, uint8_t* out);

// What the head prints for a row of column groups: `width` dot columns of kHeadDots dots, dot 0
// at the top. The inverse of BuildColumnGroup, for pictures of what is sent or was received.
struct HeadPicture
{
    int width = 0;
    std::vector<uint8_t> dots; // kHeadDots rows of `width` dots; 1 where a dot is printed
    bool Black(int x, int dot) const
    {
        return dots[static_cast<size_t>(dot) * static_cast<size_t>(width) + static_cast<size_t>(x)]
            != 0;
    }
    bool operator==(const HeadPicture&) const = default;
};

// The picture of `groupCount` column groups of kColumnGroupBytes bytes each.
HeadPicture ReadColumnGroups(const uint8_t* bytes, size_t groupCount);

// The nine parameter bytes of the image command: material digit, diameter digit, then the
// count and the image byte count (groups + 6) x 128 as "%02d%05d".
std::string ImageParameters(int material, int diameterIndex, int count, int groups);

// The counts of the images that carry a repeat count: one image for every started group of
// ten repeats, each with the repeats of its own group (23 gives 10, 10, 3; 0 gives none).
std::vector<int> ImageCounts(int repeatCount);

} // namespace lumtrax
