// Drawing through the Qt surface: what holds whatever font the machine resolves.

#include "ui/platform/qt_surface.h"

#include "core/drawing/label_drawing.h"
#include "core/model/gbk.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace lumtrax {
namespace {

constexpr int kDpi = 96;

struct Bounds
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// The box around every dot that is not white, within (0, 0)-(width, height).
Bounds InkBounds(const Surface& surface, int width, int height)
{
    Bounds b;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (surface.DotAt(x, y) != kWhite) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Every white dot reachable from (x, y) through white neighbours (four directions).
std::vector<bool> FloodWhite(const Surface& surface, int x, int y)
{
    const int w = surface.Width();
    const int h = surface.Height();
    std::vector<bool> seen(static_cast<size_t>(w * h), false);
    std::deque<std::pair<int, int>> queue { { x, y } };
    while (!queue.empty()) {
        auto [px, py] = queue.front();
        queue.pop_front();
        if (px < 0 || py < 0 || px >= w || py >= h)
            continue;
        const size_t i = static_cast<size_t>(py * w + px);
        if (seen[i] || surface.DotAt(px, py) != kWhite)
            continue;
        seen[i] = true;
        queue.push_back({ px + 1, py });
        queue.push_back({ px - 1, py });
        queue.push_back({ px, py + 1 });
        queue.push_back({ px, py - 1 });
    }
    return seen;
}

PageFormat Page(std::string line1, int border = 0, int direction = 0)
{
    PageFormat page;
    page.line1 = std::move(line1);
    page.border = static_cast<Border>(border);
    page.direction = static_cast<Direction>(direction);
    page.faceName = "Arial";
    page.pointSize = 12;
    return page;
}

TEST(QtSurface, TextAndLinesAreBlackOrWhiteOnly)
{
    QtSurface surface(PreviewClearWidth(kDpi), PreviewClearHeight(kDpi));
    PageFormat page = Page("Sample 12" + ToGbk("电缆"), 2);
    page.italic = 1;
    DrawLabel(surface, page, 65, kDpi, kDpi);
    page.direction = Direction::Turned;
    DrawLabel(surface, page, 65, kDpi, kDpi);
    int black = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const Colour c = surface.DotAt(x, y);
            ASSERT_TRUE(c == kWhite || c == kBlack) << x << "," << y << " " << std::hex << c;
            black += c == kBlack;
        }
    EXPECT_GT(black, 20);
}

TEST(QtSurface, TextStaysInItsCellInBothOrientations)
{
    for (const bool turned : { false, true }) {
        SCOPED_TRACE(turned);
        QtSurface surface(400, 200);
        LabelFont font;
        font.height = -40;
        font.faceName = "Arial";
        font.escapement = font.orientation = turned ? 900 : 0;
        ScopedFont selected(surface, font);
        const TextExtent extent = surface.MeasureText("HH");
        ASSERT_GT(extent.width, 0);
        ASSERT_GT(extent.height, 0);
        surface.DrawText(100, 150, "HH");
        const Bounds ink = InkBounds(surface, surface.Width(), surface.Height());
        ASSERT_FALSE(ink.Empty());
        if (turned) {
            // Runs upward from the reference point, the cell to its right.
            EXPECT_GE(ink.left, 100);
            EXPECT_LT(ink.right, 100 + extent.height);
            EXPECT_GE(ink.top, 150 - extent.width);
            EXPECT_LT(ink.bottom, 150);
            EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left); // the long side runs along y
        } else {
            EXPECT_GE(ink.left, 100);
            EXPECT_LT(ink.right, 100 + extent.width);
            EXPECT_GE(ink.top, 150);
            EXPECT_LT(ink.bottom, 150 + extent.height);
            EXPECT_GT(ink.right - ink.left, ink.bottom - ink.top);
        }
    }
}

TEST(QtSurface, SquareBorderFrameAndWhiteAround)
{
    QtSurface surface(PreviewClearWidth(kDpi), PreviewClearHeight(kDpi));
    surface.FillRect(0, 0, surface.Width(), surface.Height(), kBlack); // cleared by the drawing
    const LabelDrawResult r = DrawLabel(surface, Page("AB"), 65, kDpi, kDpi);
    const LabelDrawResult framed = DrawLabel(surface, Page("AB", 1), 65, kDpi, kDpi);
    EXPECT_EQ(framed.textRight, r.textRight + 5);

    const int top = framed.borderTop - 3;
    const int bottom = framed.borderBottom + 2;
    const int right = framed.textRight + 4;
    ASSERT_GE(top, 0);
    ASSERT_LT(bottom, framed.labelHeight);
    for (int x = 0; x <= right; ++x) {
        EXPECT_EQ(surface.DotAt(x, top), kBlack) << x;
        EXPECT_EQ(surface.DotAt(x, bottom), kBlack) << x;
    }
    for (int y = top; y <= bottom; ++y) {
        EXPECT_EQ(surface.DotAt(0, y), kBlack) << y;
        EXPECT_EQ(surface.DotAt(right, y), kBlack) << y;
    }
    // The drawn width covers the frame with one dot to spare; nothing lies beyond it.
    EXPECT_EQ(framed.drawnWidth, right + 2);
    const Bounds ink = InkBounds(surface, surface.Width(), surface.Height());
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, right);
    EXPECT_EQ(ink.top, top);
    EXPECT_EQ(ink.bottom, bottom);
}

TEST(QtSurface, EmptyPageIsWhiteAndEightMillimetresLong)
{
    QtSurface surface(PreviewClearWidth(kDpi), PreviewClearHeight(kDpi));
    const LabelDrawResult r = DrawLabel(surface, Page(""), 65, kDpi, kDpi);
    EXPECT_TRUE(InkBounds(surface, surface.Width(), surface.Height()).Empty());
    EXPECT_EQ(r.lengthTenths, 80);
    EXPECT_EQ(r.labelWidth, 30);
    EXPECT_EQ(r.labelHeight, 24);
    EXPECT_FALSE(r.overflow);
}

// Every shape is a closed outline that reaches exactly as far as its outline says.
TEST(QtSurface, BorderOutlinesAreClosed)
{
    // Box (30, 20)-(120, 44): T = 17, Bm = 46, r = 14 > 6, so shaped ends start at 38 and 112
    // and reach 14 beyond them; square ends at 25 and 124.
    struct Case
    {
        int shape;
        int left, right;
    };
    const Case cases[]
        = { { 1, 25, 124 }, { 2, 24, 126 }, { 3, 24, 126 }, { 4, 24, 124 }, { 5, 25, 126 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        QtSurface surface(200, 80);
        DrawBorder(surface, static_cast<Border>(c.shape), 30, 20, 120, 44);
        const Bounds ink = InkBounds(surface, surface.Width(), surface.Height());
        EXPECT_EQ(ink.top, 17);
        EXPECT_EQ(ink.bottom, 46);
        EXPECT_NEAR(ink.left, c.left, 1);
        EXPECT_NEAR(ink.right, c.right, 1);
        const std::vector<bool> inside = FloodWhite(surface, 75, 32);
        EXPECT_FALSE(inside[0]) << "the outline leaks";
        EXPECT_TRUE(inside[static_cast<size_t>(32 * surface.Width() + 75)]);
    }
}

// The fonts and texts of labels that the stamps must draw dot for dot as Qt does: faces with
// and without hinting, bold, italic overhangs, underline and strike-out, wide characters, a
// size that Qt draws as outlines, and texts of several characters.
struct StampCase
{
    const char* face;
    int height;
    bool bold, italic, underline, strikeOut;
    const char* text; // UTF-8
};
const StampCase kStampCases[] = {
    { "Arial", -33, true, false, false, false, "X1-7" },
    { "DejaVu Serif", -50, true, true, false, false, "fgj" },
    { "DejaVu Serif", -58, false, true, true, false, "Ag" },
    { "Liberation Mono", -42, false, false, false, true, "Mo" },
    { "宋体", -42, false, false, false, false, "电缆" },
    { "WenQuanYi Zen Hei", -46, false, false, true, true, "配A" },
    { "DejaVu Sans", -167, true, false, false, false, "B" },
    { "Impact", -16, false, false, false, false, "i" },
};

TEST(QtSurface, StampsDrawWhatQtDraws)
{
    // Inside, and cut at each edge of the surface.
    const QPoint places[] = { { 60, 70 }, { -9, -12 }, { 280, 150 }, { 0, 0 }, { 150, -30 } };
    for (const StampCase& c : kStampCases)
        for (const bool turned : { false, true }) {
            SCOPED_TRACE(std::string(c.face) + " " + c.text + (turned ? " turned" : ""));
            LabelFont font;
            font.height = c.height;
            font.weight = c.bold ? 700 : 400;
            font.italic = c.italic;
            font.underline = c.underline;
            font.strikeOut = c.strikeOut;
            font.faceName = ToGbk(c.face);
            font.escapement = font.orientation = turned ? 900 : 0;
            QtSurface stamped(320, 180);
            QtSurface drawn(320, 180, QtSurface::Stamps::Off);
            for (QtSurface* surface : { &stamped, &drawn }) {
                ScopedFont selected(*surface, font);
                // Each character once by itself, then the whole text, at every place.
                for (const QPoint& at : places) {
                    const std::string text = ToGbk(c.text);
                    for (size_t pos = 0; pos < text.size();
                         pos += static_cast<size_t>(CharLengthAt(text, pos)))
                        surface->DrawText(
                            at.x() + 25 * static_cast<int>(pos), at.y() + 90, CharAt(text, pos));
                    surface->DrawText(at.x(), at.y(), text);
                }
            }
            ASSERT_EQ(stamped.Image(), drawn.Image());
        }
}

PageFormat FixtureLikePage(int variant)
{
    PageFormat page = Page(variant % 2 ? "W12" + ToGbk("线缆") : "Ag-7", variant % 6, variant % 3);
    page.lineCount = 1 + variant % 2;
    page.line2 = ToGbk("第二") + "x";
    page.faceName = variant % 4 == 0 ? ToGbk("宋体") : "DejaVu Serif";
    page.italic = variant % 3 == 0;
    page.pointSize = 8 + 3 * (variant % 5);
    page.spacing = static_cast<Spacing>(variant % 3);
    page.lengthMode = static_cast<LengthMode>(variant % 3);
    page.labelLength = Millimetres(30 + variant);
    return page;
}

// A label drawn over another leaves nothing of it behind, however much wider, higher or more
// coloured the first was: only what was drawn is cleared, and reading back skips only white.
TEST(QtSurface, EachLabelIsDrawnAsOnAFreshSurface)
{
    const int dpi = 300;
    QtSurface reused(PreviewClearWidth(dpi), PreviewClearHeight(dpi));
    for (int variant = 0; variant < 12; ++variant) {
        SCOPED_TRACE(variant);
        if (variant == 5)
            reused.FillRect(-20, 40, 3000, 12, 0x336699);
        if (variant == 8)
            reused.FillRect(0, 0, 100, 20, kWhite); // a clear of part of the drawing
        const PageFormat page = FixtureLikePage(variant);
        QtSurface fresh(reused.Width(), reused.Height(), QtSurface::Stamps::Off);
        EXPECT_EQ(DrawLabel(reused, page, 65, dpi, dpi), DrawLabel(fresh, page, 65, dpi, dpi));
        ASSERT_EQ(reused.Image(), fresh.Image());
        // The bits read back, beyond the surface too, are those of the dots.
        const int count = reused.Width() + 13;
        std::vector<uint8_t> bits(static_cast<size_t>(count + 7) / 8);
        std::vector<uint8_t> dots(bits.size());
        for (int y = -1; y <= reused.Height(); ++y) {
            reused.ReadBlackBits(y, bits.data(), count);
            reused.Surface::ReadBlackBits(y, dots.data(), count);
            ASSERT_EQ(bits, dots) << "row " << y;
        }
    }
}

TEST(QtSurface, ImageIsACopy)
{
    QtSurface surface(10, 10);
    const QImage before = surface.Image();
    surface.FillRect(0, 0, 10, 10, kBlack);
    EXPECT_EQ(before.pixel(5, 5) & 0xFFFFFFu, kWhite);
    EXPECT_EQ(surface.Image().pixel(5, 5) & 0xFFFFFFu, kBlack);
}

} // namespace
} // namespace lumtrax
