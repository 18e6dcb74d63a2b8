/*
 * Decides whether a page fits by decoding it with the candidate text in place, finding the room
 * one character takes, and comparing each line with the label length and the print band. Character
 * sizes come from the fixed font table or, for other fonts, from the caller's measurer, converted
 * from pixels to tenths of a mm. Lines are measured in expanded form, as they print, but a content
 * that is too long is cut in its raw form so that its escapes survive.
 */
#include "core/model/fit_test.h"

#include "core/model/content_text.h"
#include "core/model/gbk.h"

#include <array>
#include <cstdlib>

namespace lumtrax {
namespace {

// The result is used as a divisor, so zero and negative values must not get through.
int ValidDpi(int dpi)
{
    return dpi >= 1 ? dpi : kStartDpi;
}

// a × b / c rounded half away from zero; c > 0.
long long MulDivRounded(long long a, long long b, long long c)
{
    // Half the divisor is added to the magnitude before dividing, and the sign is put back last.
    // For 12 points at 86 dpi, 12 × 86 = 1032 and (1032 + 36) / 72 gives 14.
    const long long product = a * b;
    const long long magnitude = (std::llabs(product) + c / 2) / c;
    return product < 0 ? -magnitude : magnitude;
}

int ClampToInt(long long value)
{
    // The bound lies well inside int, so the narrowing cast cannot change the value.
    constexpr long long limit = 1LL << 30;
    return static_cast<int>(value > limit ? limit : value < -limit ? -limit : value);
}

// A descriptor with a fixed-font size that is not looked for by name ("2mm全" among them)
// takes the metrics of that unlisted row.
CharMetrics OtherFixedMetrics()
{
    for (const FixedFontInfo& font : kFixedFonts)
        if (!font.fitListed)
            return { font.fitNarrow, font.fitWide, font.fitHeight };
    return {};
}

const std::string& HalfWidthMarker()
{
    // Descriptors are searched as GBK bytes, so the marker is converted too, once, on the first
    // call. Its letters must stay lower case because FitMetrics lowers the descriptor first.
    static const std::string marker = ToGbk("mm半");
    return marker;
}

const std::string& FullWidthMarker()
{
    static const std::string marker = ToGbk("mm全");
    return marker;
}

// Line measures of an expanded line: n characters in b bytes.
struct LineMeasure
{
    long long chars = 0;
    long long wideChars = 0;
    long long narrowChars = 0;
};

LineMeasure Measure(std::string_view line)
{
    LineMeasure m;
    m.chars = CharCount(line);
    // A character takes one or two bytes, so each byte beyond the character count belongs to a
    // wide one: 5 bytes holding 3 characters are 2 wide and 1 narrow.
    m.wideChars = static_cast<long long>(line.size()) - m.chars;
    m.narrowChars = m.chars - m.wideChars;
    return m;
}

long long RunLength(const LineMeasure& m, const CharMetrics& metrics, int gap)
{
    // Gaps stand between characters only, hence one fewer than there are characters; an empty line
    // comes out as minus one gap.
    return m.narrowChars * metrics.narrow + m.wideChars * metrics.wide + (m.chars - 1) * gap;
}

long long CrossWidth(const LineMeasure& m, const CharMetrics& metrics)
{
    // A column is as wide as its widest character, so a single two-byte character is enough to
    // make it wide.
    return m.wideChars == 0 ? metrics.narrow : metrics.wide;
}

long long Advance(int charLength, const CharMetrics& metrics)
{
    return charLength == 2 ? metrics.wide : metrics.narrow;
}

// Output bytes of the first characters of an expanded line that keep a running total, started
// at `start`, within `limit`; `gap` is added after every character taken.
size_t BytesWithin(
    std::string_view line, long long start, long long limit, int gap, const CharMetrics& metrics)
{
    long long total = start;
    size_t pos = 0;
    while (total < limit && pos < line.size()) {
        const int length = CharLengthAt(line, pos);
        total += Advance(length, metrics);
        // A character that ends exactly at the limit is still taken. With start 40, limit 100,
        // wide characters of 30 and gap 2, the first ends at 70 and the second would end at 102,
        // so 2 bytes are returned.
        if (total > limit)
            break;
        pos += static_cast<size_t>(length);
        total += gap;
    }
    return pos;
}

struct Geometry
{
    long long available = kAutomaticLength; // L
    long long margin = 0; // M
    long long border = 0; // B
    int gap = 0; // G
};

Geometry GeometryOf(const PageFormat& page)
{
    // The defaults already describe an automatic label: 1500 long, without a margin. The left
    // margin counts only when the text is left aligned.
    Geometry g;
    switch (page.lengthMode) {
    case LengthMode::Centred:
        g.available = page.labelLength.InTenths().value;
        break;
    case LengthMode::LeftAligned:
        g.available = page.labelLength.InTenths().value;
        g.margin = page.leftMargin.InTenths().value;
        break;
    case LengthMode::Automatic:
        break;
    }
    g.border = page.border != Border::None ? kBorderAllowance : 0;
    g.gap = SpacingTenths(page.spacing).value;
    return g;
}

} // namespace

int PixelHeightForPoints(int points, int dpi)
{
    return ClampToInt(-MulDivRounded(points, ValidDpi(dpi), 72));
}

int PointsForPixelHeight(int height, int dpi)
{
    // Widened before the sign is dropped, because the lowest int has no positive counterpart in
    // int.
    return ClampToInt(MulDivRounded(std::llabs(static_cast<long long>(height)), 72, ValidDpi(dpi)));
}

MeasuredFont MeasuredFontOf(const PageFormat& page, int dpiY)
{
    MeasuredFont font;
    font.faceName = page.faceName;
    font.height = PixelHeightForPoints(page.pointSize, dpiY);
    font.weight = page.bold ? 700 : 400;
    font.italic = page.italic != 0;
    font.underline = page.underline != 0;
    font.strikeOut = page.strikeOut != 0;
    font.charSet = page.charSet;
    return font;
}

CharMetrics FitMetrics(
    const PageFormat& page, std::string_view fontDescriptor, const FitContext& context)
{
    // Matched as the descriptor decodes: without regard to the case of its letters.
    const std::string descriptor = AsciiLower(fontDescriptor);
    if (descriptor.find(HalfWidthMarker()) != std::string::npos
        || descriptor.find(FullWidthMarker()) != std::string::npos) {
        // The rows are searched in their order; the last name found wins.
        CharMetrics metrics = OtherFixedMetrics();
        for (const FixedFontInfo& font : kFixedFonts)
            if (font.fitListed && descriptor.find(GbkName(font)) != std::string::npos)
                metrics = { font.fitNarrow, font.fitWide, font.fitHeight };
        // Still the unlisted row's metrics when no listed name was found.
        return metrics;
    }
    const int dpiX = ValidDpi(context.dpiX);
    const int dpiY = ValidDpi(context.dpiY);
    const FontPixels pixels = context.measurer.Measure(MeasuredFontOf(page, dpiY), dpiX, dpiY);
    // An inch is 254 tenths of a mm, and the division drops the remainder: 12 pixels at 86 dpi
    // become 3048 / 86 = 35.
    return { ClampToInt(pixels.widthA * 254LL / dpiX), ClampToInt(pixels.widthWide * 254LL / dpiX),
        ClampToInt(pixels.heightA * 254LL / dpiY) };
}

FitResult FitTest(const PageView& stored, PageColumn column, std::string_view candidate,
    const FitContext& context)
{
    FitResult result;
    const bool replaces = column != PageColumn::Number && column != PageColumn::Repeat;
    const std::string_view content
        = column == PageColumn::Content ? candidate : stored[PageColumn::Content];
    result.content = std::string(content);
    if (content.empty())
        return result;

    PageView page = stored;
    if (replaces)
        page.Replace(column, candidate);
    // Decoded after the replacement, so a candidate font, direction or length already governs the
    // measuring below.
    const PageFormat format = DecodePage(page, 0, true);
    const CharMetrics metrics = FitMetrics(format, page[PageColumn::Font], context);
    const Geometry g = GeometryOf(format);

    const int usedLines = format.lineCount == 2 ? 2 : 1;
    const std::string* expanded[2] = { &format.line1, &format.line2 };
    LineMeasure measures[2];
    // The second entry stays true for a one-line page, so it cannot fail the length test.
    bool lineFits[2] = { true, true };
    for (int i = 0; i < usedLines; ++i) {
        measures[i] = Measure(*expanded[i]);
        // Vertical text stacks characters along the label, so their heights add up. A turned line
        // runs across the tape and is held against the band instead of the label length.
        switch (format.direction) {
        case Direction::Vertical:
            lineFits[i] = measures[i].chars * metrics.height + g.border + g.margin + kEndAllowance
                <= g.available;
            break;
        case Direction::Turned:
            lineFits[i] = RunLength(measures[i], metrics, g.gap) <= kPrintBand;
            break;
        default:
            lineFits[i]
                = g.border + RunLength(measures[i], metrics, g.gap) + g.margin + kEndAllowance
                <= g.available;
            break;
        }
    }
    const bool lengthFits = lineFits[0] && lineFits[1];

    switch (format.direction) {
    case Direction::Vertical:
        // Two vertical lines stand side by side as columns, with one gap between them.
        result.bandFits = usedLines == 1
            ? CrossWidth(measures[0], metrics) <= kPrintBand
            : CrossWidth(measures[0], metrics) + CrossWidth(measures[1], metrics) + g.gap
                <= kPrintBand;
        break;
    case Direction::Turned:
        break; // a turned line's run is its extent across the tape, tested above
    default:
        result.bandFits = metrics.height * static_cast<long long>(usedLines) <= kPrintBand;
        break;
    }

    result.fits = lengthFits && result.bandFits;
    result.failure = !lengthFits ? FitFailure::Length
        : !result.bandFits       ? FitFailure::Band
                                 : FitFailure::None;
    // A failure of the band alone returns the content whole.
    if (lengthFits || column != PageColumn::Content)
        return result;

    // Cut each line that is too long to the characters that fit, then the raw line to the
    // prefix that yields them, escapes kept whole. The counter state runs on from line 1 into
    // line 2 as it does when the content is split.
    const ContentLines raw = SplitContentLines(content, format.lineCount, 0, true);
    const std::string* rawLines[2] = { &raw.line1, &raw.line2 };
    std::string cut[2];
    int counterCount = 0;
    for (int i = 0; i < usedLines; ++i) {
        if (lineFits[i]) {
            cut[i] = *rawLines[i];
            ExpandLine(cut[i], 0, counterCount, i, true);
            continue;
        }
        const std::string& line = *expanded[i];
        size_t bytes = 0;
        switch (format.direction) {
        case Direction::Vertical: {
            const long long room = g.available - g.border - g.margin - kEndAllowance;
            // The room can be negative on a short label, which leaves no characters. With length
            // 300, a border and no margin it is 300 - 30 - 40 = 230, so 6 characters of height 35
            // fit.
            const long long count = metrics.height > 0 ? room / metrics.height : 0;
            bytes = count >= 1 ? ByteLengthOfChars(line, ClampToInt(count)) : 0;
            break;
        }
        case Direction::Turned:
            bytes = BytesWithin(line, 0, kPrintBand, 0, metrics);
            break;
        default:
            // The total starts with the same allowances as the length test. On a bordered label of
            // 200 without margin or gap it starts at 70, so 8 narrow characters of 15 reach 190
            // and a ninth would reach 205.
            bytes = BytesWithin(
                line, g.border + g.margin + kEndAllowance, g.available, g.gap, metrics);
            break;
        }
        // The byte count refers to expanded text, while the prefix is taken from the raw line.
        cut[i] = PrefixByOutputLength(*rawLines[i], static_cast<int>(bytes), i, counterCount);
    }
    // The separator is a backslash and the letter n, not a newline byte, and it stays even when a
    // line was cut to nothing.
    result.content = usedLines == 2 ? cut[0] + "\\n" + cut[1] : cut[0];
    // The fits and failure fields keep describing the uncut candidate; the shortened content is
    // not tested again.
    result.shortened = true;
    return result;
}

} // namespace lumtrax
