/*
 * Stands in for a real drawing target in tests: text, lines and arcs go into public lists, fills
 * are counted, and everything but arcs is also painted into an array of dots. SelectFont pushes
 * onto a stack whose top tells DrawText whether text is turned, and RestoreFont pops it, so the
 * two have to be paired. MoveTo sets the pen position from which LineTo starts, and LineTo leaves
 * it at its end point. All painting goes through SetDot, which drops dots outside the surface.
 */
#pragma once

// A Surface with fixed metrics that records what is drawn on it. Every one-byte character is
// 4 dots wide except "i" (2), every two-byte character 9, and the cell is 10 dots high, so a
// TrueType page measures h = 4, f = 9, cell = 10. Text paints its cell black and lines paint
// their dots, so raster code can read the picture back.

#include "core/drawing/label_drawing.h"
#include "core/drawing/surface.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace lumtrax::test {

class FakeSurface : public Surface
{
public:
    static constexpr int kNarrow = 4;
    static constexpr int kThin = 2;
    static constexpr int kWide = 9;
    static constexpr int kCell = 10;

    struct TextCall
    {
        int x;
        int y;
        std::string text;
        // Taken from the font selected last, not from the DrawText call itself.
        bool turned;
        bool operator==(const TextCall&) const = default;
    };
    struct Segment
    {
        int x1, y1, x2, y2;
        bool operator==(const Segment&) const = default;
    };
    struct ArcCall
    {
        int left, top, right, bottom, xStart, yStart, xEnd, yEnd;
        bool operator==(const ArcCall&) const = default;
    };

    explicit FakeSurface(int width = 1889, int height = 153)
        : width_(width)
        , height_(height)
        , dots_(static_cast<size_t>(width) * static_cast<size_t>(height), kWhite)
    { }

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void FillRect(int x, int y, int width, int height, Colour colour) override
    {
        ++fills;
        // Kept as asked for, before clipping, so a test sees the full rectangle even where it runs
        // past the surface.
        lastFill = { x, y, width, height };
        for (int yy = y; yy < y + height; ++yy)
            for (int xx = x; xx < x + width; ++xx)
                SetDot(xx, yy, colour);
    }
    bool SelectFont(const LabelFont& font) override
    {
        fonts.push_back(font);
        turned_.push_back(font.Turned());
        return true;
    }
    void RestoreFont() override
    {
        ++restores;
        // A surplus restore is still counted, but popping an empty vector would be undefined
        // behaviour.
        if (!turned_.empty())
            turned_.pop_back();
    }
    TextExtent MeasureText(std::string_view gbk) override
    {
        int width = 0;
        for (size_t pos = 0; pos < gbk.size();) {
            // A lead byte with no partner at the end counts as one narrow character, so the loop
            // never reads past the view. "Ai" gives 4 + 2 = 6, and a pair followed by "A" gives 9
            // + 4 = 13.
            if (static_cast<unsigned char>(gbk[pos]) >= 0x81 && pos + 1 < gbk.size()) {
                width += kWide;
                pos += 2;
            } else {
                width += gbk[pos] == 'i' ? kThin : kNarrow;
                ++pos;
            }
        }
        return { width, kCell };
    }
    void DrawText(int x, int y, std::string_view gbk) override
    {
        const bool turned = !turned_.empty() && turned_.back();
        texts.push_back({ x, y, std::string(gbk), turned });
        const int w = MeasureText(gbk).width;
        // Turned text runs upward from y, so its box is one cell wide and ends just above y: "A"
        // at y = 14 covers rows 10 to 13.
        if (turned)
            PaintBox(x, y - w, kCell, w);
        else
            PaintBox(x, y, w, kCell);
    }
    void MoveTo(int x, int y) override { position_ = { x, y }; }
    void LineTo(int x, int y) override
    {
        lines.push_back({ position_.first, position_.second, x, y });
        const int steps = std::max(std::abs(x - position_.first), std::abs(y - position_.second));
        // Both end points are painted, so joined segments leave no gap at a corner.
        for (int i = 0; i <= steps; ++i) {
            // A line to its own starting point has no steps; the test avoids dividing by zero and
            // one dot is painted.
            const int px = steps ? position_.first + (x - position_.first) * i / steps : x;
            const int py = steps ? position_.second + (y - position_.second) * i / steps : y;
            SetDot(px, py, kBlack);
        }
        position_ = { x, y };
    }
    void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
        int yEnd) override
    {
        // Only recorded: the dots of an arc stay as they were, so DotAt can't be used to check
        // round ends.
        arcs.push_back({ left, top, right, bottom, xStart, yStart, xEnd, yEnd });
    }
    Colour DotAt(int x, int y) const override
    {
        // Reading outside the surface gives white, so raster code can look past an edge without a
        // check of its own.
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return kWhite;
        return dots_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    }

    void SetDot(int x, int y, Colour colour)
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        dots_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]
            = colour;
    }

    struct Rect
    {
        int x, y, width, height;
        bool operator==(const Rect&) const = default;
    };

    std::vector<TextCall> texts;
    std::vector<Segment> lines;
    std::vector<ArcCall> arcs;
    std::vector<LabelFont> fonts;
    int restores = 0;
    int fills = 0;
    Rect lastFill {};

private:
    void PaintBox(int x, int y, int width, int height)
    {
        for (int yy = y; yy < y + height; ++yy)
            for (int xx = x; xx < x + width; ++xx)
                SetDot(xx, yy, kBlack);
    }

    int width_;
    int height_;
    std::vector<Colour> dots_;
    std::vector<bool> turned_;
    std::pair<int, int> position_ { 0, 0 };
};

} // namespace lumtrax::test
