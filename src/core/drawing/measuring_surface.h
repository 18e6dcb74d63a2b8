#pragma once

// A surface that only measures: fonts and text extents come from the surface it stands in
// for, and nothing is drawn. A label laid out on it has the lengths and positions it has on
// that surface, without the cost of clearing, drawing and reading dots.

#include "core/drawing/surface.h"

namespace lumtrax {

class MeasuringSurface : public Surface
{
public:
    explicit MeasuringSurface(Surface& fonts)
        : fonts_(fonts)
    { }

    int Width() const override { return fonts_.Width(); }
    int Height() const override { return fonts_.Height(); }
    void FillRect(int, int, int, int, Colour) override { }
    bool SelectFont(const LabelFont& font) override { return fonts_.SelectFont(font); }
    void RestoreFont() override { fonts_.RestoreFont(); }
    TextExtent MeasureText(std::string_view gbk) override { return fonts_.MeasureText(gbk); }
    void DrawText(int, int, std::string_view) override { }
    void MoveTo(int, int) override { }
    void LineTo(int, int) override { }
    void Arc(int, int, int, int, int, int, int, int) override { }
    Colour DotAt(int, int) const override { return kWhite; }

private:
    Surface& fonts_;
};

} // namespace lumtrax
