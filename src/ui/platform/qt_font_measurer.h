#pragma once

// Measures a page's TrueType font with Qt, as the font is drawn (LabelQFont), on an image of
// the given dots per inch. Every font and dpi is measured once: the editor runs the fit test
// on every edit.

#include "core/model/font_measurer.h"

#include <string>
#include <unordered_map>

namespace lumtrax {

class QtFontMeasurer : public FontMeasurer
{
public:
    FontPixels Measure(const MeasuredFont& font, int dpiX, int dpiY) override;

    size_t CachedFonts() const { return cache_.size(); }

private:
    std::unordered_map<std::string, FontPixels> cache_;
};

} // namespace lumtrax
