#include "ui/views/row_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace lumtrax {
namespace {

// 5 x 7 dot patterns of the two digits, one string per dot row.
constexpr const char* kDigitOne[7] = {
    "..#..",
    ".##..",
    "..#..",
    "..#..",
    "..#..",
    "..#..",
    ".###.",
};
constexpr const char* kDigitTwo[7] = {
    ".###.",
    "#...#",
    "....#",
    "...#.",
    "..#..",
    ".#...",
    "#####",
};

QColor DirectionColour(int direction)
{
    switch (direction) {
    case 1:
        return QColor(120, 220, 120); // green
    case 2:
        return QColor(100, 230, 230); // cyan
    default:
        return QColor(192, 192, 192); // silver
    }
}

// The outline of the label for a border code; the label spans x 1..14, y 3..12.
QPainterPath LabelShape(int border)
{
    const qreal left = 1, right = 14, top = 3, bottom = 12, middle = 7.5, tip = 3;
    QPainterPath path;
    switch (border) {
    case 2: // rounded ends
        path.addRoundedRect(QRectF(left, top, right - left, bottom - top), 4.5, 4.5);
        break;
    case 3: // pointed at both ends
        path.moveTo(left, middle);
        path.lineTo(left + tip, top);
        path.lineTo(right - tip, top);
        path.lineTo(right, middle);
        path.lineTo(right - tip, bottom);
        path.lineTo(left + tip, bottom);
        path.closeSubpath();
        break;
    case 4: // pointed at the left end
        path.moveTo(left, middle);
        path.lineTo(left + tip, top);
        path.lineTo(right, top);
        path.lineTo(right, bottom);
        path.lineTo(left + tip, bottom);
        path.closeSubpath();
        break;
    case 5: // pointed at the right end
        path.moveTo(left, top);
        path.lineTo(right - tip, top);
        path.lineTo(right, middle);
        path.lineTo(right - tip, bottom);
        path.lineTo(left, bottom);
        path.closeSubpath();
        break;
    default: // none and rectangle: the plain label
        path.addRect(QRectF(left, top, right - left, bottom - top));
        break;
    }
    return path;
}

void DrawDigit(QImage& image, int lines, bool turned)
{
    const auto& pattern = lines == 2 ? kDigitTwo : kDigitOne;
    const QRgb red = qRgb(255, 0, 0);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (pattern[y][x] != '#')
                continue;
            if (turned) // a quarter turn counter-clockwise: the digit reads bottom to top
                image.setPixel(4 + y, 9 - x, red);
            else
                image.setPixel(5 + x, 4 + y, red);
        }
    }
}

} // namespace

QImage RowIcons::Draw(int index)
{
    if (index < 0 || index >= kRowIconCount)
        index = 0;
    const int border = index % 6;
    const int direction = (index / 6) % 3;
    const int lines = index >= 18 ? 2 : 1;

    QImage image(kRowIconSize, kRowIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QPainterPath shape = LabelShape(border);
        painter.fillPath(shape, DirectionColour(direction));
        if (border != 0) {
            QPen pen(QColor(0, 0, 255));
            pen.setWidthF(1.0);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Half-dot offset so the one-dot lines fall on whole pixels.
            painter.translate(0.5, 0.5);
            painter.drawPath(shape);
        }
    }
    DrawDigit(image, lines, direction != 0);
    return image;
}

RowIcons::RowIcons()
{
    icons_.reserve(kRowIconCount);
    for (int i = 0; i < kRowIconCount; ++i)
        icons_.push_back(QPixmap::fromImage(Draw(i)));
}

const QPixmap& RowIcons::Icon(int index) const
{
    if (index < 0 || index >= kRowIconCount)
        index = 0;
    return icons_[index];
}

QPixmap RowIcons::Highlighted(int index, const QColor& highlight) const
{
    if (index < 0 || index >= kRowIconCount)
        index = 0;
    if (highlight != highlightColour_ || highlighted_.isEmpty()) {
        highlightColour_ = highlight;
        highlighted_ = QVector<QPixmap>(kRowIconCount);
    }
    QPixmap& cached = highlighted_[index];
    if (cached.isNull()) {
        QImage image = Draw(index);
        QPainter painter(&image);
        // Only where the icon has colour: the transparent surround stays transparent.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor half = highlight;
        half.setAlpha(128);
        painter.fillRect(image.rect(), half);
        painter.end();
        cached = QPixmap::fromImage(image);
    }
    return cached;
}

} // namespace lumtrax
