#pragma once

// Names where numbers are opaque: the material, the diameter and the replacement font as a
// user types them on the command line, beside the numbers the label file holds.

#include <QString>

#include <optional>

namespace lumtrax::cli {

// A material by its index (0 to 6), its name ("套管") or its ASCII name ("sleeve").
std::optional<int> MaterialOfArgument(const QString& text);
// A diameter of `material` by its position in the list (a whole number, from 0) or by its size
// in millimetres as show prints it ("6.5mm", also "6.5" or "6.5毫米"; a size needs its point or
// its unit, as a bare whole number is a position).
std::optional<int> DiameterOfArgument(int material, const QString& text);
// The list entry of a replacement font by its name ("3mm全角", "3mm全") or its ASCII alias: the
// height and h (half width) or f (full width), "2h" to "6f".
std::optional<int> ReplacementFontOfArgument(const QString& text);

// "0 套管 (sleeve), 1 热缩管 (heat-shrink), ...", for help and errors.
QString MaterialChoices();
// "0 2.5mm, 1 3.0mm, ...": the diameters of `material`.
QString DiameterChoices(int material);

} // namespace lumtrax::cli
