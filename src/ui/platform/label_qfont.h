#pragma once

// The one place where a page's font becomes a QFont: the fit test's measurements and every
// drawing of a label use it, so that what is measured is what is drawn.

#include <QFont>

#include <cstdint>
#include <string_view>

namespace lumtrax {

// Character heights beyond this are drawn at this height; no label is that tall.
inline constexpr int kMaxLabelPixelHeight = 2000;

// A QFont for a label font.
// - `faceNameGbk`: the face name as the page stores it (GBK). A missing face resolves through
//   the substitution table (font_setup.h); glyphs it lacks come from the table's fallbacks.
// - `pixelHeight`: the character height in pixels (the em size). The sign is dropped, so the
//   negative height of a label font can be passed as it is; 0 asks for the default height.
// - `weight`: 1 to 1000 (400 regular, 700 bold); 0 means regular.
// - `charSet`: kept for the caller's sake only; the face and the fallbacks decide the glyphs.
// The angle of turned text is the painter's business, not the font's.
QFont LabelQFont(std::string_view faceNameGbk, int pixelHeight, int weight, bool italic,
    bool underline, bool strikeOut, uint8_t charSet);

} // namespace lumtrax
