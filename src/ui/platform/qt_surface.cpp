#include "ui/platform/qt_surface.h"

#include "core/drawing/label_drawing.h"
#include "core/model/gbk.h"
#include "ui/platform/label_qfont.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace lumtrax {

namespace {

QString FromGbk(std::string_view gbk)
{
    bool ascii = true;
    for (char c : gbk)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(gbk.data(), static_cast<qsizetype>(gbk.size()));
    const std::string utf8 = GbkToUtf8(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The parametric angle, in 1/16 degree, of where the ray from the ellipse's centre through
// (x, y) meets the ellipse; Qt's arc angles run counter-clockwise from three o'clock.
double ArcAngle(const QRectF& rect, int x, int y)
{
    const double a = std::max(rect.width() / 2.0, 0.5);
    const double b = std::max(rect.height() / 2.0, 0.5);
    const double dx = (x - rect.center().x()) / a;
    const double dy = (rect.center().y() - y) / b;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    return std::atan2(dy, dx) * 180.0 / std::numbers::pi * 16.0;
}

} // namespace

QtSurface::QtSurface(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setBackgroundMode(Qt::TransparentMode);
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    QFont initial = painter_->font();
    initial.setStyleStrategy(QFont::NoAntialias);
    fonts_.push_back({ initial, QFontMetrics(initial, &image_), false });
}

QtSurface::~QtSurface()
{
    painter_->end();
}

void QtSurface::FillRect(int x, int y, int width, int height, Colour colour)
{
    if (width <= 0 || height <= 0)
        return;
    painter_->fillRect(QRect(x, y, width, height), QColor(QRgb(colour)));
}

bool QtSurface::SelectFont(const LabelFont& font)
{
    if (!lastFont_ || !(lastFont_->first == font)) {
        QFont q = LabelQFont(font.faceName, font.height, font.weight, font.italic, font.underline,
            font.strikeOut, font.charSet);
        q.setStyleStrategy(QFont::NoAntialias);
        lastFont_.emplace(font, SelectedFont { q, QFontMetrics(q, &image_), font.Turned() });
    }
    fonts_.push_back(lastFont_->second);
    return true;
}

void QtSurface::RestoreFont()
{
    if (fonts_.size() > 1)
        fonts_.pop_back();
}

const QString& QtSurface::Text(std::string_view gbk)
{
    constexpr size_t kMaxCachedTexts = 4096;
    auto it = texts_.find(std::string(gbk));
    if (it != texts_.end())
        return it->second;
    if (texts_.size() >= kMaxCachedTexts)
        texts_.clear();
    return texts_.emplace(std::string(gbk), FromGbk(gbk)).first->second;
}

TextExtent QtSurface::MeasureText(std::string_view gbk)
{
    const SelectedFont& f = Current();
    return { f.metrics.horizontalAdvance(Text(gbk)), f.metrics.height() };
}

void QtSurface::DrawText(int x, int y, std::string_view gbk)
{
    if (gbk.empty())
        return;
    const SelectedFont& f = Current();
    painter_->setFont(f.font);
    const QString& text = Text(gbk);
    if (!f.turned) {
        painter_->drawText(x, y + f.metrics.ascent(), text);
        return;
    }
    // Turned counter-clockwise: the baseline runs up the surface and the cell lies to the
    // right of the reference point.
    painter_->save();
    painter_->translate(x, y);
    painter_->rotate(-90.0);
    painter_->drawText(0, f.metrics.ascent(), text);
    painter_->restore();
}

void QtSurface::MoveTo(int x, int y)
{
    position_ = QPoint(x, y);
}

void QtSurface::LineTo(int x, int y)
{
    const QPoint to(x, y);
    painter_->drawLine(position_, to);
    position_ = to;
}

void QtSurface::Arc(
    int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    const QRectF rect(left, top, right - left, bottom - top);
    const double start = ArcAngle(rect, xStart, yStart);
    double span = ArcAngle(rect, xEnd, yEnd) - start;
    if (span <= 0)
        span += 360.0 * 16.0;
    painter_->drawArc(QRect(left, top, right - left, bottom - top),
        static_cast<int>(std::lround(start)), static_cast<int>(std::lround(span)));
}

Colour QtSurface::DotAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return kWhite;
    return image_.pixel(x, y) & 0xFFFFFFu;
}

void QtSurface::ReadRow(int y, Colour* out, int count) const
{
    const int inside = (y < 0 || y >= image_.height()) ? 0 : std::min(count, image_.width());
    if (inside > 0) {
        const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        for (int x = 0; x < inside; ++x)
            out[x] = row[x] & 0xFFFFFFu;
    }
    std::fill(out + std::max(inside, 0), out + std::max(count, 0), kWhite);
}

QImage QtSurface::Image() const
{
    return image_.copy();
}

} // namespace lumtrax
