#pragma once

// Whether a page, with one proposed column text in place, still fits what the printer can
// print: the print band across the tape (7.0 mm) and the label length. For an edited content
// that is too long it also gives the content cut to what fits. Lengths are tenths of a mm.

#include "core/model/font_measurer.h"
#include "core/model/page_record.h"

#include <string>
#include <string_view>

namespace lumtrax {

inline constexpr int kPrintBand = 70;
inline constexpr int kEndAllowance = 40;
inline constexpr int kBorderAllowance = 30;
inline constexpr int kAutomaticLength = 1500;

// The dots per inch of the screen while the view has not been shown yet.
inline constexpr int kStartDpi = 86;

// Where TrueType fonts are measured: the screen's dots per inch (a value below 1 is taken as
// kStartDpi).
struct FitContext
{
    FontMeasurer& measurer;
    int dpiX = kStartDpi;
    int dpiY = kStartDpi;
};

enum class FitFailure {
    None,
    Length, // a line is too long for the label (a turned line: too long for the band)
    Band, // the text is too high (or its columns too wide) for the print band
};

struct FitResult
{
    bool fits = true;
    FitFailure failure = FitFailure::None; // the test that refused, in the order they run
    // Whether the band test passes, also when a length test failed first. A content that
    // fails it cannot be made to fit by cutting it.
    bool bandFits = true;
    // The content as the test returns it: cut when an edited content was too long (column
    // Content and a length failure), else the page's content with the candidate in place.
    std::string content;
    bool shortened = false;
};

// One character's room along the line and the character height.
struct CharMetrics
{
    int narrow = 0; // W1: a one-byte character
    int wide = 0; // W2: a two-byte character
    int height = 0; // H
    bool operator==(const CharMetrics&) const = default;
};

// The fit test of `page` with `candidate` in place of column `column` (Number and Repeat
// change nothing). A page whose content is empty fits at once.
FitResult FitTest(
    const PageView& page, PageColumn column, std::string_view candidate, const FitContext& context);

// The metrics the fit test uses for a decoded page whose font column is `fontDescriptor`:
// the fixed table when the descriptor names a fixed font size ("mm半", "mm全"), else the
// measured TrueType font converted to tenths of a mm.
CharMetrics FitMetrics(
    const PageFormat& page, std::string_view fontDescriptor, const FitContext& context);

// The font a TrueType page is measured with.
MeasuredFont MeasuredFontOf(const PageFormat& page, int dpiY);

// -(points × dpi / 72), rounded to the nearest integer: the height asking for a character
// height of that many points. And back: the points of such a height (sign dropped).
int PixelHeightForPoints(int points, int dpi);
int PointsForPixelHeight(int height, int dpi);

} // namespace lumtrax
