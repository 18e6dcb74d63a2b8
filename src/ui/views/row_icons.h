#pragma once

// The 36 row icons of the page grid, drawn by code: a small label whose background shows the
// direction (silver, green, cyan), whose blue outline shows the border shape, with a red 1 or
// 2 for the line count, turned on its side for the vertical directions. Index = border +
// 6 * direction + 18 * (two lines). Outside the label the icon is transparent.

#include <QColor>
#include <QPixmap>
#include <QVector>

namespace lumtrax {

inline constexpr int kRowIconCount = 36;
inline constexpr int kRowIconSize = 16;

class RowIcons
{
public:
    RowIcons();

    // The icon of an index (0 for one out of range).
    const QPixmap& Icon(int index) const;
    // The icon blended at half strength with the highlight colour, as drawn on a selected
    // row.
    QPixmap Highlighted(int index, const QColor& highlight) const;

    // Draws one icon; exposed for tests and for the strip.
    static QImage Draw(int index);

private:
    QVector<QPixmap> icons_;
    mutable QVector<QPixmap> highlighted_;
    mutable QColor highlightColour_;
};

} // namespace lumtrax
