#pragma once

// A FontMeasurer for core tests: sizes in proportion to the font's character height, and a
// record of what was asked.

#include "core/model/font_measurer.h"

#include <cstdlib>
#include <vector>

namespace lumtrax::test {

class FakeFontMeasurer : public FontMeasurer
{
public:
    // Per pixel of character height: "A" is half as wide, "阿" as wide, the line 6/5 as high.
    FontPixels Measure(const MeasuredFont& font, int dpiX, int dpiY) override
    {
        asked.push_back({ font, dpiX, dpiY });
        const int h = std::abs(font.height);
        return { h / 2, h, h * 6 / 5 };
    }

    struct Request
    {
        MeasuredFont font;
        int dpiX;
        int dpiY;
    };
    std::vector<Request> asked;
};

} // namespace lumtrax::test
