/*
 * Converts page measures to printer dots, and drawn labels to the bytes the head takes.
 * PrinterLabelScale gathers the converted measures for drawing, and PrinterDrawnWidth gives the
 * width of the result. DotBitmap::Read then packs the drawing into rows of bits, which
 * BuildColumnGroups turns, eight rows at a time, into dot columns placed by the `top` offset that
 * HeadTop computes. ReadColumnGroups reverses that layout. The functions share no state, so one
 * label needs the same dpi values passed throughout.
 */
#include "core/printing/printer_raster.h"

#include "core/drawing/surface.h"
#include "core/printing/printer_protocol.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace lumtrax {

namespace {

// Drops the fraction towards zero, holding values an int cannot take to its limits, since casting
// those is undefined. The comparisons are negated so that NaN fails the first one and gives the
// lowest int.
int Truncate(double value)
{
    if (!(value > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(value < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// The automatic length counts as 150 mm.
constexpr int kAutomaticLengthMm = 150;

} // namespace

float PrinterScaleFactor(int dpiX)
{
    // A screen at 96 dpi gives 3.125; a dpi of zero or less leaves values unscaled.
    return dpiX > 0 ? static_cast<float>(kPrinterDpi) / static_cast<float>(dpiX) : 1.0f;
}

int ToPrinterDots(int value, float s)
{
    return Truncate(static_cast<float>(value) * s);
}

int PrinterSurfaceHeight(int dpiX, int dpiY)
{
    if (dpiX <= 0 || dpiY <= 0)
        return 0;
    // 13 mm x 300 / 25.4 is 39000 / 254, so equal dpi values give 153 rows. The 64-bit products
    // keep a large dpi from overflowing.
    return static_cast<int>(int64_t { 39000 } * dpiY / (int64_t { 254 } * dpiX));
}

int PrinterLabelHeight(int diameterTenths, int dpiX, int dpiY)
{
    const float s = PrinterScaleFactor(dpiX);
    // The factor 0.1 / 25.4 takes tenths of a millimetre to inches. At 96 dpi, 60 tenths give 5760
    // x 3.125 = 18000, then 70.87, so 70 dots.
    return Truncate(static_cast<float>(diameterTenths * dpiY) * s * 0.1 / 25.4);
}

int PrinterLabelLength(const PageFormat& page, int dpiX)
{
    const Millimetres length = page.lengthMode != LengthMode::Automatic
        ? page.labelLength
        : Millimetres(kAutomaticLengthMm);
    const float s = PrinterScaleFactor(dpiX);
    return Truncate(static_cast<float>(length.InTenths().value * dpiX) * s * 0.1 / 25.4);
}

LabelFont PrinterFont(const PageFormat& page, int dpiX, int dpiY)
{
    // Points to screen pixels, rounded to the nearest integer, then to printer dots.
    const int64_t scaled = static_cast<int64_t>(page.pointSize) * dpiY;
    // Adding half the divisor rounds to nearest; negative sizes are mirrored because integer
    // division truncates towards zero. At 96 dpi, 10 points give 996 / 72 = 13 pixels, then 300 x
    // 13 / 96 = 40 dots and a height of -40. Converting straight from points would give 41, so the
    // pixel step matters.
    const int64_t pixels = scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
    const int64_t dots = dpiX > 0 ? kPrinterDpi * pixels / dpiX : pixels;
    const int64_t height = std::clamp<int64_t>(
        -dots, std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max());
    return PageLabelFont(page, static_cast<int>(height));
}

LabelScale PrinterLabelScale(const PageFormat& page, int diameterTenths, int dpiX, int dpiY)
{
    const float s = PrinterScaleFactor(dpiX);
    LabelScale scale;
    // With a 96 dpi screen this is 1889 dots, the same as kPrinterSurfaceWidth.
    scale.clearWidth = Truncate(static_cast<float>(dpiX) * s * 160 / 25.4);
    scale.clearHeight = Truncate(static_cast<float>(dpiY) * s * 13 / 25.4);
    scale.font = PrinterFont(page, dpiX, dpiY);
    if (const FixedFontInfo* fixed = FixedFontByCode(page.fixedFont)) {
        scale.fixedMetrics = true;
        const int narrow = ToPrinterDots(TenthsToDots(Tenths(fixed->narrowTenths), dpiX), s);
        scale.metrics = { ToPrinterDots(TenthsToDots(Tenths(fixed->cellTenths), dpiX), s), narrow,
            2 * narrow };
    }
    scale.spacing = ToPrinterDots(TenthsToDots(SpacingTenths(page.spacing), dpiX), s);
    scale.labelHeight = PrinterLabelHeight(diameterTenths, dpiX, dpiY);
    scale.labelLength = PrinterLabelLength(page, dpiX);
    scale.leftMargin = ToPrinterDots(TenthsToDots(page.leftMargin.InTenths(), dpiX), s);
    // Truncated once and then shared by both tables: at 96 dpi, 15 and 18 dots.
    const int five = Truncate(5 * s);
    const int six = Truncate(6 * s);
    scale.borderLeftRoom = { 0, five, six, six, six, five };
    scale.borderReach = { 0, five, six, six, five, six };
    // The lengths above are already in printer dots, so the scale carries the printer's dpi, not
    // the screen's.
    scale.dpiX = kPrinterDpi;
    return scale;
}

int PrinterDrawnWidth(const PageFormat& page, const LabelDrawResult& drawn, int dpiX)
{
    const bool fixedLength = page.lengthMode != LengthMode::Automatic;
    // textRight is a dot position, so the 1 turns it into a count: 200 with a reach of 15 gives
    // 216. The limits below also apply to a fixed length; at 96 dpi they are 94 and 1771 dots.
    int w = fixedLength ? PrinterLabelLength(page, dpiX) : drawn.textRight + drawn.borderReach + 1;
    const float s = PrinterScaleFactor(dpiX);
    const double shortest = static_cast<float>(dpiX) * s * 8 / 25.4;
    const double longest = static_cast<float>(dpiX) * s * 150 / 25.4;
    if (w < shortest)
        w = Truncate(shortest);
    if (w > longest)
        w = Truncate(longest);
    return w;
}

std::optional<DotBitmap> DotBitmap::Read(const Surface& surface, int width, int rows)
{
    DotBitmap bitmap;
    bitmap.width_ = std::max(width, 0);
    bitmap.rows_ = std::max(rows, 0);
    // Rounds up to whole 16-bit words: 16 dots take 2 bytes, 17 take 4.
    bitmap.bytesPerRow_ = (bitmap.width_ + 15) / 16 * 2;
    try {
        bitmap.bits_.assign(
            static_cast<size_t>(bitmap.bytesPerRow_) * static_cast<size_t>(bitmap.rows_), 0);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
    for (int y = 0; y < bitmap.rows_; ++y)
        surface.ReadBlackBits(y,
            bitmap.bits_.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.bytesPerRow_),
            bitmap.width_);
    return bitmap;
}

int HeadTop(int h)
{
    // Division truncates towards zero, so 86, 87 and 88 rows all start at dot 0; 70 rows start at
    // dot 8 and 153 at -33.
    return (87 - h) / 2;
}

namespace {

// Turns an 8 x 8 matrix of bits: the byte of row i (row 0 in the most significant byte), bit
// 7 - k of it, moves to the byte of row k, bit 7 - i.
uint64_t Transpose8x8(uint64_t x)
{
    // Each step swaps blocks across the diagonal by XOR: single bits first, then 2 x 2 blocks,
    // then 4 x 4.
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    x ^= t ^ (t << 28);
    return x;
}

// The rows of the bitmap the head receives: dot d = r + top for bitmap row r, the last row
// never sent.
struct SentRows
{
    int first;
    int last;
};
SentRows RowsSent(const DotBitmap& bitmap, int top)
{
    // With 153 rows and top -33, rows 33 to 151 land on dots 0 to 118. When nothing is to be sent,
    // first exceeds last, and callers test for that before dividing into bands.
    return { std::max(0, -top), std::min(bitmap.rows() - 2, kHeadDots - 1 - top) };
}

// Eight dots of the head, m: the bitmap bytes of their rows in `group` (eight dot columns)
// turned into one byte per dot column, written to the group's blocks.
void BuildBand(const DotBitmap& bitmap, int group, int top, SentRows rows, int m, uint8_t* out)
{
    // The bitmap row that falls on the band's first dot, possibly outside the sent rows. With top
    // 3, band 0 has row0 -3, so row 0 goes into the fourth byte and the three dots above stay
    // blank.
    const int row0 = 8 * m - top;
    const int from = std::max(rows.first, row0);
    const int to = std::min(rows.last, row0 + 7);
    uint64_t band = 0;
    for (int r = from; r <= to; ++r)
        band |= static_cast<uint64_t>(bitmap.Row(r)[group]) << (56 - 8 * (r - row0));
    // Returning early relies on the caller having zeroed `out`.
    if (!band)
        return;
    const uint64_t columns = Transpose8x8(band);
    // Each column's 16 bytes run from the bottom of the head up: dots 0 to 7 are in byte 15, dots
    // 120 to 127 in byte 0.
    for (int k = 0; k < 8; ++k)
        out[16 * k + 15 - m] = static_cast<uint8_t>(columns >> (56 - 8 * k));
}

bool RowHasInk(const DotBitmap& bitmap, int r, int bytes)
{
    const uint8_t* row = bitmap.Row(r);
    uint64_t any = 0;
    int i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word;
        // memcpy because a row need not be aligned for a 64-bit read.
        std::memcpy(&word, row + i, sizeof word);
        any |= word;
    }
    for (; i < bytes; ++i)
        any |= row[i];
    return any != 0;
}

} // namespace

void BuildColumnGroup(const DotBitmap& bitmap, int group, int top, uint8_t* out)
{
    std::fill(out, out + kColumnGroupBytes, uint8_t { 0 });
    if (group < 0 || group >= bitmap.bytesPerRow())
        return;
    const SentRows rows = RowsSent(bitmap, top);
    if (rows.first > rows.last)
        return;
    for (int m = (rows.first + top) / 8; m <= (rows.last + top) / 8; ++m)
        BuildBand(bitmap, group, top, rows, m, out);
}

// Gives the same bytes as BuildColumnGroup called for each group, but goes band by band so a blank
// band is skipped for all groups at once. Groups past the bitmap's right edge stay zero.
void BuildColumnGroups(const DotBitmap& bitmap, int groups, int top, uint8_t* out)
{
    groups = std::max(groups, 0);
    std::fill(out, out + static_cast<size_t>(groups) * kColumnGroupBytes, uint8_t { 0 });
    const int inBitmap = std::min(groups, bitmap.bytesPerRow());
    const SentRows rows = RowsSent(bitmap, top);
    if (rows.first > rows.last || inBitmap == 0)
        return;
    for (int m = (rows.first + top) / 8; m <= (rows.last + top) / 8; ++m) {
        // Most bands of a label are blank: look at their rows once, not once per group.
        bool inked = false;
        for (int r = std::max(rows.first, 8 * m - top);
             r <= std::min(rows.last, 8 * m - top + 7) && !inked; ++r)
            inked = RowHasInk(bitmap, r, inBitmap);
        if (!inked)
            continue;
        for (int j = 0; j < inBitmap; ++j)
            BuildBand(bitmap, j, top, rows, m, out + static_cast<size_t>(j) * kColumnGroupBytes);
    }
}

HeadPicture ReadColumnGroups(const uint8_t* bytes, size_t groupCount)
{
    HeadPicture picture;
    picture.width = static_cast<int>(groupCount * 8);
    picture.dots.assign(static_cast<size_t>(picture.width) * kHeadDots, 0);
    for (size_t j = 0; j < groupCount; ++j) {
        const uint8_t* group = bytes + j * kColumnGroupBytes;
        for (int k = 0; k < 8; ++k) {
            const size_t x = 8 * j + static_cast<size_t>(k);
            // Dot 10, for example, is read from byte 14 of its column with mask 0x20. `bytes` must
            // hold groupCount x kColumnGroupBytes bytes.
            for (int d = 0; d < kHeadDots; ++d)
                if (group[16 * k + 15 - d / 8] & (0x80 >> (d % 8)))
                    picture.dots[static_cast<size_t>(d) * static_cast<size_t>(picture.width) + x]
                        = 1;
        }
    }
    return picture;
}

std::string ImageParameters(int material, int diameterIndex, int count, int groups)
{
    std::string parameters;
    parameters.push_back(DigitByte(material));
    parameters.push_back(DigitByte(diameterIndex));
    parameters += FixedDigits(count, 2);
    // The byte count includes the blank frames at both ends: 10 groups give 16 x 128 = 2048, sent
    // as "02048".
    parameters += FixedDigits((groups + kLeadInFrames + kRunOutFrames) * kColumnGroupBytes, 5);
    return parameters;
}

std::vector<int> ImageCounts(int repeatCount)
{
    std::vector<int> counts;
    for (int left = repeatCount; left > 0; left -= kMaxImageCount)
        counts.push_back(std::min(left, kMaxImageCount));
    return counts;
}

} // namespace lumtrax
