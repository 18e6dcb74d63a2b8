/*
 * Draws one label page on a Surface and reports its size and whether it overflows. PreviewScale
 * turns the page format into dots; DrawLabel then clears the area, selects the font, finds the
 * left offset and hands the lines to the layout for the page's direction. Each layout draws its
 * text at once and returns a TextLayout, from which DrawLabel places the border and works out the
 * label length. Character metrics depend on the selected font, so measuring has to happen while it
 * is in effect.
 */
#include "core/drawing/label_drawing.h"

#include "core/model/gbk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lumtrax {

namespace {

// Truncates toward zero, so Half(-3) is -1, not -2; the centring sums below depend on this for
// text larger than its room.
constexpr int Half(int v)
{
    return v / 2;
}

// Converted once, on first use; its width stands for that of every two-byte character.
const std::string& WideReferenceChar()
{
    static const std::string text = ToGbk("阿");
    return text;
}

// Measures with the font now selected, so the label font must be in effect before the call.
LabelMetrics MeasureMetrics(Surface& surface)
{
    const TextExtent a = surface.MeasureText("A");
    const TextExtent wide = surface.MeasureText(WideReferenceChar());
    return { a.height, a.width, wide.width };
}

// Width along x of a line of upright text by its character counts, as the centred mode
// needs it before anything is measured (an empty line has the width -S).
int CountedLineWidth(std::string_view line, const LabelMetrics& m, int spacing)
{
    const int chars = CharCount(line);
    // Each two-byte character adds one byte beyond the character count: 4 bytes in 3 characters
    // make 1 wide and 2 narrow.
    const int wide = static_cast<int>(line.size()) - chars;
    const int narrow = chars - wide;
    return narrow * m.narrowAdvance + wide * m.wideAdvance + (chars - 1) * spacing;
}

// A border's entry of a per-border table (none for a code outside it).
int BorderRoom(const std::array<int, kBorderCount>& table, Border border)
{
    const auto index = static_cast<size_t>(border);
    return index < table.size() ? table[index] : 0;
}

// Calls f(character, index) for each character of a GBK text.
template<typename F> void ForEachChar(std::string_view text, F&& f)
{
    int index = 0;
    for (size_t pos = 0; pos < text.size();) {
        const int len = CharLengthAt(text, pos);
        f(text.substr(pos, static_cast<size_t>(len)), index++);
        pos += static_cast<size_t>(len);
    }
}

bool IsWide(std::string_view character)
{
    return character.size() == 2;
}

// What a layout reports back: textRight leaves out the spacing behind the last character, while
// textEnd may include it. textExtent is compared with the label height to detect overflow.
struct TextLayout
{
    int textRight = 0;
    int textEnd = 0;
    int textExtent = 0;
    int borderTop = 0;
    int borderBottom = 0;
};

struct Lines
{
    std::string_view line1;
    std::string_view line2;
    int count = 1;
};

// Text along the label.
TextLayout LayOutHorizontal(
    Surface& surface, const Lines& lines, const LabelMetrics& m, int S, int H, int x0)
{
    const int blockHeight = lines.count == 2 ? 2 * m.cell : m.cell;
    // Text taller than the label starts at the top edge instead of above it.
    const int y0 = std::max(0, Half(H - blockHeight));
    int textEnd = x0;
    for (int i = 0; i < lines.count; ++i) {
        const int y = y0 + i * m.cell;
        int pen = x0;
        ForEachChar(i == 0 ? lines.line1 : lines.line2, [&](std::string_view ch, int) {
            const int room = IsWide(ch) ? m.wideAdvance : m.narrowAdvance;
            const int cx = surface.MeasureText(ch).width;
            // Each character is centred in a fixed room, so the pen moves by the same step
            // whatever the glyph's own width: in a room of 10, a glyph 6 wide starts 2 dots in.
            surface.DrawText(pen + Half(room - cx), y, ch);
            pen += room + S;
        });
        textEnd = std::max(textEnd, pen);
    }
    TextLayout t;
    t.textEnd = textEnd;
    // The pen has also moved past the spacing behind the last character. Two characters of 10 with
    // S = 2 from x0 = 0 end at 24, and textRight is 22.
    t.textRight = textEnd - S;
    t.textExtent = blockHeight;
    t.borderTop = y0;
    t.borderBottom = y0 + blockHeight;
    return t;
}

// Turned characters one after another along the label. A line's span across the label is h,
// and 2h from its first two-byte character on.
TextLayout LayOutUpright(
    Surface& surface, const Lines& lines, const LabelMetrics& m, int S, int H, int x0)
{
    const int h = m.narrowAdvance;
    TextLayout t;
    if (lines.count != 2) {
        int span = h;
        int count = 0;
        ForEachChar(lines.line1, [&](std::string_view ch, int k) {
            if (IsWide(ch))
                span = 2 * h;
            const int cx = surface.MeasureText(ch).width;
            const int top = std::max(0, Half(H - span));
            // Turned text runs upward from its anchor, so y is the lower end of the character.
            // With H = 40, span = 20 and cx = 12, top is 10 and y is 26: the character covers 14
            // to 26, 4 dots from either side of the span.
            surface.DrawText(x0 + k * m.cell, top + span - Half(span - cx), ch);
            count = k + 1;
        });
        t.textRight = t.textEnd = x0 + count * m.cell;
        t.borderTop = Half(H - span);
        t.borderBottom = t.borderTop + span;
        t.textExtent = span;
        return t;
    }

    // The first line sits above this level and the second below, S apart. With H = 100, S = 4, h =
    // 20 and characters 12 wide, middle is 48, the first line covers 32 to 44 and the second 52 to
    // 64.
    const int middle = Half(H - S);
    int bottom1 = 0;
    int top1 = H;
    int span1 = h;
    int count1 = 0;
    ForEachChar(lines.line1, [&](std::string_view ch, int k) {
        if (IsWide(ch))
            span1 = 2 * h;
        const int cx = surface.MeasureText(ch).width;
        const int y = std::max(0, middle - Half(h - cx));
        surface.DrawText(x0 + k * m.cell, y, ch);
        bottom1 = std::max(bottom1, y);
        top1 = std::min(top1, y - cx);
        count1 = k + 1;
    });
    // With an empty first line nothing has set bottom1; the second line is placed from it and
    // takes the middle instead.
    if (bottom1 == 0)
        bottom1 = middle;

    int bottom2 = 0;
    int span2 = h;
    int count2 = 0;
    ForEachChar(lines.line2, [&](std::string_view ch, int k) {
        if (IsWide(ch))
            span2 = 2 * h;
        const int cx = surface.MeasureText(ch).width;
        const int y = std::max(0, bottom1 - Half(h - cx) + S + h);
        surface.DrawText(x0 + k * m.cell, y, ch);
        bottom2 = std::max(bottom2, y);
        count2 = k + 1;
    });

    t.textRight = t.textEnd = x0 + std::max(count1, count2) * m.cell;
    // Exceeds H once both spans and the spacing are at least 2 dots too large: spans of 20 and 20
    // with S = 4 give 42 for H = 40, which DrawLabel reports as overflow.
    t.textExtent = H - Half(H - span1 - span2 - S);
    t.borderTop = top1;
    t.borderBottom = lines.line2.empty() ? t.textExtent : bottom2;
    return t;
}

// Whole lines turned through 90 degrees, each in its own column, reading upward.
TextLayout LayOutTurned(
    Surface& surface, const Lines& lines, const LabelMetrics& m, int S, int H, int x0)
{
    struct Column
    {
        int top;
        int end;
        int bottom;
    };
    auto drawColumn = [&](std::string_view line, int x) {
        const int width = surface.MeasureText(line).width;
        const int n = CharCount(line);
        const int top = std::max(0, Half(H - (n - 1) * S - width));
        int y = top;
        // Characters are placed from the top down, but the column reads upward, so the last one
        // has to be drawn first.
        const std::string reversed = ReverseCharacters(line);
        ForEachChar(reversed, [&](std::string_view ch, int) {
            // The step comes before the drawing because the anchor is the character's lower end.
            // From top = 10, two characters of 8 with S = 2 are drawn at 18 and 28; end is then 30
            // and bottom 28.
            y += surface.MeasureText(ch).width;
            surface.DrawText(x, y, ch);
            y += S;
        });
        return Column { top, y, y - S };
    };

    TextLayout t;
    const Column first = drawColumn(lines.line1, x0);
    if (lines.count != 2) {
        t.textRight = t.textEnd = x0 + m.cell;
        t.borderTop = first.top;
        t.borderBottom = first.bottom;
        t.textExtent = first.end;
        return t;
    }
    const Column second = drawColumn(lines.line2, x0 + m.cell);
    t.textRight = t.textEnd = x0 + 2 * m.cell;
    t.borderTop = std::min(first.top, second.top);
    t.borderBottom = std::max(first.bottom, second.bottom);
    t.textExtent = std::max(first.end, second.end);
    return t;
}

// Left edge of the text, never negative. Centring needs the width before anything is drawn, so it
// is computed from character counts and metrics.
int LeftOffset(
    const PageFormat& page, const Lines& lines, const LabelMetrics& m, const LabelScale& scale)
{
    int x0 = 0;
    switch (page.lengthMode) {
    case LengthMode::Centred: {
        int width = 0;
        if (page.direction == Direction::Vertical)
            width = std::max(CharCount(lines.line1), CharCount(lines.line2)) * m.cell;
        else if (page.direction == Direction::Turned)
            width = lines.count * m.cell;
        else
            width = std::max(CountedLineWidth(lines.line1, m, scale.spacing),
                CountedLineWidth(lines.line2, m, scale.spacing));
        x0 = Half(scale.labelLength - width);
        break;
    }
    case LengthMode::LeftAligned:
        x0 = scale.leftMargin;
        break;
    case LengthMode::Automatic:
        break;
    }
    x0 = std::max(0, x0);
    // Added after the clamp: automatic length starts at 0, and the border, which reaches out to
    // the left of the text, needs this room to stay on the label.
    if (page.lengthMode == LengthMode::Automatic)
        x0 += BorderRoom(scale.borderLeftRoom, page.border);
    return x0;
}

} // namespace

std::string FitFaceName(std::string_view faceName)
{
    const size_t limit = kFaceNameField - 1;
    size_t end = 0;
    while (end < faceName.size()) {
        // Advances by whole characters, so a two-byte character that would cross the limit is
        // dropped entirely rather than cut in half.
        const size_t next = end + static_cast<size_t>(CharLengthAt(faceName, end));
        if (next > limit)
            break;
        end = next;
    }
    return std::string(faceName.substr(0, end));
}

LabelFont PageLabelFont(const PageFormat& page, int height)
{
    LabelFont font;
    font.height = height;
    // Angles are in tenths of a degree: both turned directions use a font rotated by 90 degrees
    // and differ only in layout.
    font.escapement = font.orientation = page.direction != Direction::Horizontal ? 900 : 0;
    font.weight = page.bold ? 700 : 400;
    font.italic = page.italic != 0;
    font.underline = page.underline != 0;
    font.strikeOut = page.strikeOut != 0;
    font.charSet = page.charSet;
    font.faceName = FitFaceName(page.faceName);
    return font;
}

int PreviewClearWidth(int dpiX)
{
    return TenthsToDots(Tenths(1600), dpiX);
}
int PreviewClearHeight(int dpiY)
{
    return TenthsToDots(Tenths(130), dpiY);
}

LabelScale PreviewScale(const PageFormat& page, int labelHeightTenths, int dpiX, int dpiY)
{
    LabelScale scale;
    scale.clearWidth = PreviewClearWidth(dpiX);
    scale.clearHeight = PreviewClearHeight(dpiY);
    if (const FixedFontInfo* fixed = FixedFontByCode(page.fixedFont)) {
        scale.font = PageLabelFont(page, -static_cast<int>(dpiX * fixed->heightInches));
        scale.fixedMetrics = true;
        const int narrow = TenthsToDots(Tenths(fixed->narrowTenths), dpiX);
        // Both advances are the narrow one, so two-byte characters take no more room than others.
        // With fixedMetrics set, DrawLabel uses these values instead of measuring.
        scale.metrics = { TenthsToDots(Tenths(fixed->cellTenths), dpiX), narrow, narrow };
    } else {
        // Points to pixels, rounded to the nearest integer.
        const int64_t scaled = static_cast<int64_t>(page.pointSize) * dpiY;
        // Adding 36, half of 72, rounds to nearest: 10 points at 96 dpi are 960 / 72, giving 13.
        // Negative sizes are mirrored, since integer division truncates toward zero.
        const int64_t pixels = scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
        // The lower bound is -INT32_MAX, not INT32_MIN, so the height can still be negated within
        // an int.
        scale.font = PageLabelFont(
            page, static_cast<int>(std::clamp<int64_t>(-pixels, -INT32_MAX, INT32_MAX)));
    }
    scale.spacing = TenthsToDots(SpacingTenths(page.spacing), dpiX);
    scale.labelHeight = TenthsToDots(Tenths(labelHeightTenths), dpiY);
    scale.labelLength = TenthsToDots(page.labelLength.InTenths(), dpiX);
    scale.leftMargin = TenthsToDots(page.leftMargin.InTenths(), dpiX);
    // Both tables are indexed by border code and match the distances in DrawBorder: how far a
    // shape reaches left of the text, and right of it.
    scale.borderLeftRoom = { 0, 5, 6, 6, 6, 5 };
    scale.borderReach = { 0, 5, 6, 6, 5, 6 };
    scale.dpiX = dpiX;
    return scale;
}

LabelDrawResult DrawLabel(
    Surface& surface, const PageFormat& page, int labelHeightTenths, int dpiX, int dpiY)
{
    return DrawLabel(surface, page, PreviewScale(page, labelHeightTenths, dpiX, dpiY));
}

LabelDrawResult DrawLabel(Surface& surface, const PageFormat& page, const LabelScale& scale)
{
    surface.FillRect(0, 0, scale.clearWidth, scale.clearHeight, kWhite);

    Lines lines;
    // Any line count other than 2 is drawn as a single line.
    lines.count = page.lineCount == 2 ? 2 : 1;
    lines.line1 = page.line1;
    if (lines.count == 2)
        lines.line2 = page.line2;

    const int H = scale.labelHeight;
    const int S = scale.spacing;
    int x0 = 0;
    TextLayout text;
    {
        // The inner block limits the font to measuring and text; the border is drawn after it
        // ends.
        ScopedFont font(surface, scale.font);
        const LabelMetrics m = scale.fixedMetrics ? scale.metrics : MeasureMetrics(surface);
        x0 = LeftOffset(page, lines, m, scale);
        switch (page.direction) {
        case Direction::Vertical:
            text = LayOutUpright(surface, lines, m, S, H, x0);
            break;
        case Direction::Turned:
            text = LayOutTurned(surface, lines, m, S, H, x0);
            break;
        case Direction::Horizontal:
            text = LayOutHorizontal(surface, lines, m, S, H, x0);
            break;
        }
    }

    DrawBorder(surface, page.border, x0, text.borderTop, text.textRight, text.borderBottom);

    LabelDrawResult r;
    r.textRight = text.textRight;
    r.textEnd = text.textEnd;
    r.textExtent = text.textExtent;
    r.borderTop = text.borderTop;
    r.borderBottom = text.borderBottom;
    r.borderReach = BorderRoom(scale.borderReach, page.border);

    if (page.lengthMode != LengthMode::Automatic) {
        r.drawnWidth = r.labelWidth = scale.labelLength;
        r.lengthTenths = page.labelLength.InTenths().value;
        // With a fixed length the drawing is never stretched or shortened; text that is too high,
        // or whose end plus border passes the label length, only sets the flag.
        r.overflow = r.textExtent > H || r.textEnd + r.borderReach + 1 > scale.labelLength;
    } else {
        // Dots count from 0, hence the + 1. With textRight = 100 and a reach of 5 the width is 106
        // dots, which at 96 dpi is 106 * 254 / 96 = 280 tenths.
        r.drawnWidth = r.textRight + r.borderReach + 1;
        r.lengthTenths = scale.dpiX > 0 ? r.drawnWidth * 254 / scale.dpiX : 0;
        // A short label is lengthened to 80 without being an overflow, while one cut to 1500 is.
        if (r.lengthTenths < 80)
            r.lengthTenths = 80;
        if (r.lengthTenths > 1500) {
            r.lengthTenths = 1500;
            r.overflow = true;
        }
        if (r.textExtent > H)
            r.overflow = true;
        // Computed from the limited length, so labelWidth can differ from drawnWidth.
        r.labelWidth = TenthsToDots(Tenths(r.lengthTenths), scale.dpiX);
    }
    r.drawnHeight = r.labelHeight = H;
    return r;
}

// Draws the outline around the text box given by its edges. Straight sides lie 5 dots left and 4
// right of the text; round and pointed ends reach at most 6 dots beyond it.
void DrawBorder(Surface& surface, Border shape, int left, int top, int right, int bottom)
{
    if (shape == Border::None)
        return;
    const int T = std::max(0, top - 3);
    const int Bm = bottom + 2;
    const int r = Half(Bm - T);
    const int XL = std::max(0, left - 5);
    const int XR = right + 4;
    int Ls = std::max(0, left);
    int Rs = right;
    if (r > 6) {
        // A tall end has a large radius, so its base moves inward over the text to keep the reach
        // at 6. For top = 10 and bottom = 30, T is 7, Bm 32 and r 12; Ls becomes left + 6 and the
        // tip lies at left - 6.
        Ls = left + (r - 6);
        Rs = right - (r - 6);
    }

    // Needs at least one point; a closed shape repeats its first point at the end.
    auto polyline = [&](std::initializer_list<std::pair<int, int>> points) {
        auto it = points.begin();
        surface.MoveTo(it->first, it->second);
        for (++it; it != points.end(); ++it)
            surface.LineTo(it->first, it->second);
    };

    switch (shape) {
    case Border::Rectangle:
        polyline({ { XL, T }, { XR, T }, { XR, Bm }, { XL, Bm }, { XL, T } });
        break;
    case Border::Round:
        polyline({ { Ls, T }, { Rs, T } });
        polyline({ { Ls, Bm }, { Rs, Bm } });
        // The start and end points are swapped between the two arcs: top to bottom gives the left
        // half, bottom to top the right.
        surface.Arc(Ls - r, T, Ls + r, Bm, Ls, T, Ls, Bm);
        surface.Arc(Rs - r, T, Rs + r, Bm, Rs, Bm, Rs, T);
        break;
    case Border::Pointed:
        // The right tip is measured from the top and the left from the bottom, so with an odd
        // height they differ by one dot: T = 7 and Bm = 32 put them at 19 and 20.
        polyline({ { Ls, T }, { Rs, T }, { Rs + r, T + r }, { Rs, Bm }, { Ls, Bm },
            { Ls - r, Bm - r }, { Ls, T } });
        break;
    case Border::LeftPointed:
        polyline({ { Ls, T }, { XR, T }, { XR, Bm }, { Ls, Bm }, { Ls - r, Bm - r }, { Ls, T } });
        break;
    case Border::RightPointed:
        polyline({ { XL, T }, { Rs, T }, { Rs + r, T + r }, { Rs, Bm }, { XL, Bm }, { XL, T } });
        break;
    default:
        break;
    }
}

} // namespace lumtrax
