#pragma once

// What the fit test needs to know about a TrueType font: three measurements in pixels, taken
// by the platform (the gui measures with Qt; tests use fakes).

#include <cstdint>
#include <string>

namespace lumtrax {

// A page's TrueType font as the fit test creates it.
struct MeasuredFont
{
    std::string faceName; // GBK, as the page stores it
    int height = 0; // negative: the character height in pixels
    int weight = 400; // 700 bold, 400 regular
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charSet = 0;

    bool operator==(const MeasuredFont&) const = default;
};

// Extents of single characters along the baseline, and the height of the text line. Turning
// the text through 90 degrees changes neither, so the font carries no angle.
struct FontPixels
{
    int widthA = 0; // width of "A"
    int widthWide = 0; // width of "阿"
    int heightA = 0; // height of "A"

    bool operator==(const FontPixels&) const = default;
};

class FontMeasurer
{
public:
    virtual ~FontMeasurer() = default;

    // Measures the font on a surface of the given dots per inch. Called for every fit test of
    // a TrueType page, so implementations keep what they measured.
    virtual FontPixels Measure(const MeasuredFont& font, int dpiX, int dpiY) = 0;
};

} // namespace lumtrax
