#include "core/printing/printer_raster.h"

#include "core/drawing/surface.h"
#include "core/printing/printer_protocol.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>

namespace lumtrax {

namespace {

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
    return static_cast<int>(int64_t { 39000 } * dpiY / (int64_t { 254 } * dpiX));
}

int PrinterLabelHeight(int diameterTenths, int dpiX, int dpiY)
{
    const float s = PrinterScaleFactor(dpiX);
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
    const int five = Truncate(5 * s);
    const int six = Truncate(6 * s);
    scale.borderLeftRoom = { 0, five, six, six, six, five };
    scale.borderReach = { 0, five, six, six, five, six };
    scale.dpiX = kPrinterDpi;
    return scale;
}

int PrinterDrawnWidth(const PageFormat& page, const LabelDrawResult& drawn, int dpiX)
{
    const bool fixedLength = page.lengthMode != LengthMode::Automatic;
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
    bitmap.bytesPerRow_ = (bitmap.width_ + 15) / 16 * 2;
    std::vector<Colour> dots;
    try {
        bitmap.bits_.assign(
            static_cast<size_t>(bitmap.bytesPerRow_) * static_cast<size_t>(bitmap.rows_), 0);
        dots.resize(static_cast<size_t>(bitmap.width_));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
    for (int y = 0; y < bitmap.rows_; ++y) {
        surface.ReadRow(y, dots.data(), bitmap.width_);
        uint8_t* row = bitmap.bits_.data()
            + static_cast<size_t>(y) * static_cast<size_t>(bitmap.bytesPerRow_);
        const Colour* dot = dots.data();
        for (int x = 0; x < bitmap.width_; x += 8) {
            const int n = std::min(8, bitmap.width_ - x);
            unsigned bits = 0;
            for (int k = 0; k < n; ++k)
                bits |= static_cast<unsigned>(dot[x + k] != kWhite) << (7 - k);
            row[x / 8] = static_cast<uint8_t>(bits);
        }
    }
    return bitmap;
}

int HeadTop(int h)
{
    return (87 - h) / 2;
}

void BuildColumnGroup(const DotBitmap& bitmap, int group, int top, uint8_t* out)
{
    std::fill(out, out + kColumnGroupBytes, uint8_t { 0 });
    if (group < 0 || group >= bitmap.bytesPerRow())
        return;
    // Dot d = r + top for bitmap row r; the last row is never sent.
    const int first = std::max(0, -top);
    const int last = std::min(bitmap.rows() - 2, kHeadDots - 1 - top);
    for (int r = first; r <= last; ++r) {
        const uint8_t columns = bitmap.Row(r)[group];
        if (!columns)
            continue;
        const int d = r + top;
        const int byteInBlock = 15 - d / 8;
        const auto bit = static_cast<uint8_t>(0x80 >> (d % 8));
        for (int k = 0; k < 8; ++k)
            if (columns & (0x80 >> k))
                out[16 * k + byteInBlock] |= bit;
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
