#pragma once

// The raster canvas a label is drawn on: one dot per pixel, (0, 0) the top-left corner, x to
// the right along the label, y down across it. The gui implements it with a QImage; tests use
// fakes with fixed metrics.

#include <cstdint>
#include <string_view>

namespace lumtrax {

struct LabelFont;

// A colour as 0xRRGGBB.
using Colour = uint32_t;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;

struct TextExtent
{
    int width = 0; // along the baseline
    int height = 0; // the font's cell height
    bool operator==(const TextExtent&) const = default;
};

class Surface
{
public:
    virtual ~Surface() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Fills the rectangle (clipped to the surface).
    virtual void FillRect(int x, int y, int width, int height, Colour colour) = 0;

    // Makes a font from the description and selects it, keeping the one it replaces. When the
    // font cannot be made the current font stays in use and false is returned. Each call is
    // paired with one RestoreFont.
    virtual bool SelectFont(const LabelFont& font) = 0;
    // Selects the font that the matching SelectFont replaced and releases the one it made.
    virtual void RestoreFont() = 0;

    // Width and height of a GBK text in the selected font.
    virtual TextExtent MeasureText(std::string_view gbk) = 0;

    // Draws a GBK text in black without background. (x, y) is the top-left corner of the text's
    // cell in the font's own orientation: upright text covers x .. x + width and y .. y + cell
    // height; text turned through 90 degrees runs upward, covering x .. x + cell height and
    // y - width .. y.
    virtual void DrawText(int x, int y, std::string_view gbk) = 0;

    // Lines and arcs are drawn with a solid black pen one dot wide.
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // The arc of the ellipse inside (left, top)-(right, bottom), counter-clockwise from where
    // the ray from the centre through (xStart, yStart) meets it to where the ray through
    // (xEnd, yEnd) does.
    virtual void Arc(
        int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
        = 0;

    // The colour of one dot; white outside the surface.
    virtual Colour DotAt(int x, int y) const = 0;
    // The first `count` dots of row y (count at most Width()).
    virtual void ReadRow(int y, Colour* out, int count) const
    {
        for (int x = 0; x < count; ++x)
            out[x] = DotAt(x, y);
    }
    // The first `count` dots of row y as (count + 7) / 8 bytes, the leftmost dot in the most
    // significant bit, a bit set where the dot is not white; dots outside the surface are
    // white. This is what the printer raster reads, so a surface may answer it without
    // looking at dots it knows to be white.
    virtual void ReadBlackBits(int y, uint8_t* out, int count) const
    {
        Colour dots[64];
        for (int x = 0; x < count; x += 64) {
            const int n = count - x < 64 ? count - x : 64;
            for (int k = 0; k < n; ++k)
                dots[k] = DotAt(x + k, y);
            for (int k = 0; k < n; k += 8) {
                unsigned bits = 0;
                for (int b = 0; b < 8 && k + b < n; ++b)
                    bits |= static_cast<unsigned>(dots[k + b] != kWhite) << (7 - b);
                out[(x + k) / 8] = static_cast<uint8_t>(bits);
            }
        }
    }
};

// Selects a font for the length of a scope.
class ScopedFont
{
public:
    ScopedFont(Surface& surface, const LabelFont& font)
        : surface_(surface)
        , made_(surface.SelectFont(font))
    { }
    ~ScopedFont() { surface_.RestoreFont(); }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

    bool made() const { return made_; }

private:
    Surface& surface_;
    bool made_;
};

} // namespace lumtrax
