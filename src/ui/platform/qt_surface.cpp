#include "ui/platform/qt_surface.h"

#include "core/drawing/label_drawing.h"
#include "core/model/gbk.h"
#include "ui/platform/label_qfont.h"
#include "ui/platform/qt_strings.h"

#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lumtrax {

namespace {

// Fonts and texts kept at most; beyond that the least needed are dropped and made again when
// asked for.
constexpr size_t kMaxFonts = 64;
constexpr size_t kMaxTextsPerFont = 4096;
// A text whose stamp would be drawn on more dots than this is drawn by Qt each time.
constexpr qint64 kMaxStampArea = 4 << 20;

#ifdef __SSE2__
constexpr std::array<uint8_t, 256> kReversedBits = [] {
    std::array<uint8_t, 256> table {};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned reversed = 0;
        for (int bit = 0; bit < 8; ++bit)
            reversed |= ((byte >> bit) & 1u) << (7 - bit);
        table[byte] = static_cast<uint8_t>(reversed);
    }
    return table;
}();
#endif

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
    return GbkToQString(gbk);
}

void SetUpPainter(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

// Qt's own drawing of a text with its cell's top-left corner at (x, y).
void PaintText(QPainter& painter, const QFont& font, bool turned, int ascent, int x, int y,
    const QString& text)
{
    painter.setFont(font);
    if (!turned) {
        painter.drawText(x, y + ascent, text);
        return;
    }
    // Turned counter-clockwise: the baseline runs up the surface and the cell lies to the
    // right of the reference point.
    painter.save();
    painter.translate(x, y);
    painter.rotate(-90.0);
    painter.drawText(0, ascent, text);
    painter.restore();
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

// The dots a one-dot pen may reach around a figure inside `box`.
QRect PenReach(const QRect& box)
{
    return box.normalized().adjusted(-2, -2, 2, 2);
}

} // namespace

QtSurface::QtSurface(int width, int height, Stamps stamps)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
    , stamps_(stamps == Stamps::On)
{
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    SetUpPainter(*painter_);
    QFont initial = painter_->font();
    initial.setStyleStrategy(QFont::NoAntialias);
    fonts_.push_back(&MakeFont(LabelFont {}, initial));
}

QtSurface::~QtSurface()
{
    painter_->end();
}

QtSurface::Font& QtSurface::MakeFont(const LabelFont& description, QFont font)
{
    QFontMetrics metrics(font, &image_);
    const int height = metrics.height();
    const int ascent = metrics.ascent();
    fontCache_.push_back(std::make_unique<Font>(
        Font { description, std::move(font), metrics, height, ascent, description.Turned(), {} }));
    return *fontCache_.back();
}

void QtSurface::Touch(const QRect& area)
{
    dirty_ |= area & image_.rect();
}

void QtSurface::FillRect(int x, int y, int width, int height, Colour colour)
{
    if (width <= 0 || height <= 0)
        return;
    const QRect rect(x, y, width, height);
    if (colour == kWhite) {
        // Outside the box everything is white already.
        const QRect area = rect & dirty_;
        if (area.isEmpty())
            return;
        painter_->fillRect(area, QColor(QRgb(colour)));
        if (rect.contains(dirty_))
            dirty_ = QRect();
        return;
    }
    painter_->fillRect(rect, QColor(QRgb(colour)));
    Touch(rect);
}

bool QtSurface::SelectFont(const LabelFont& font)
{
    // The first entry is the surface's own font, which no description names.
    for (size_t i = 1; i < fontCache_.size(); ++i)
        if (fontCache_[i]->description == font) {
            fonts_.push_back(fontCache_[i].get());
            return true;
        }
    if (fontCache_.size() > kMaxFonts)
        std::erase_if(fontCache_, [this](const std::unique_ptr<Font>& cached) {
            return cached != fontCache_.front()
                && std::find(fonts_.begin(), fonts_.end(), cached.get()) == fonts_.end();
        });
    QFont q = LabelQFont(font.faceName, font.height, font.weight, font.italic, font.underline,
        font.strikeOut, font.charSet);
    q.setStyleStrategy(QFont::NoAntialias);
    fonts_.push_back(&MakeFont(font, std::move(q)));
    return true;
}

void QtSurface::RestoreFont()
{
    if (fonts_.size() > 1)
        fonts_.pop_back();
}

QtSurface::TextEntry& QtSurface::Entry(std::string_view gbk)
{
    Font& font = Current();
    const auto it = font.texts.find(gbk);
    if (it != font.texts.end())
        return it->second;
    if (font.texts.size() >= kMaxTextsPerFont)
        font.texts.clear();
    TextEntry entry;
    entry.text = FromGbk(gbk);
    return font.texts.emplace(std::string(gbk), std::move(entry)).first->second;
}

int QtSurface::Width(const Font& font, TextEntry& entry) const
{
    if (entry.width < 0)
        entry.width = font.metrics.horizontalAdvance(entry.text);
    return entry.width;
}

TextExtent QtSurface::MeasureText(std::string_view gbk)
{
    const Font& font = Current();
    return { Width(font, Entry(gbk)), font.height };
}

// Qt draws the text once on a white scratch image with room all around it, and the dots it
// draws become the stamp. Drawn at whole-dot positions without antialiasing, a text's dots
// only move with its position, so the stamp gives the dots Qt would draw at any position.
void QtSurface::MakeStamp(const Font& font, TextEntry& entry) const
{
    entry.stamp = TextEntry::Stamp::Unusable;
    const qint64 cell = std::max(font.height, 1);
    const qint64 width = std::max(entry.width, 0);
    const qint64 pad = cell + 8;
    const qint64 along = width + 2 * pad;
    const qint64 across = cell + 2 * pad;
    if (along * across > kMaxStampArea)
        return;
    const int w = static_cast<int>(font.turned ? across : along);
    const int h = static_cast<int>(font.turned ? along : across);
    // The reference point: turned text covers x .. x + cell and y - width .. y.
    const int rx = static_cast<int>(pad);
    const int ry = static_cast<int>(font.turned ? width + pad : pad);

    QImage scratch(w, h, QImage::Format_RGB32);
    scratch.setDotsPerMeterX(image_.dotsPerMeterX());
    scratch.setDotsPerMeterY(image_.dotsPerMeterY());
    scratch.fill(Qt::white);
    {
        QPainter painter(&scratch);
        SetUpPainter(painter);
        PaintText(painter, font.font, font.turned, font.ascent, rx, ry, entry.text);
    }

    std::vector<Run> runs;
    QRect bounds;
    QRgb ink = 0;
    bool inked = false;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < w;) {
            if ((row[x] & 0xFFFFFFu) == kWhite) {
                ++x;
                continue;
            }
            const int start = x;
            for (; x < w && (row[x] & 0xFFFFFFu) != kWhite; ++x) {
                // One solid colour only: a grey dot would make the stamp depend on what lies
                // beneath it.
                if (!inked) {
                    ink = row[x];
                    inked = true;
                } else if (row[x] != ink) {
                    return;
                }
            }
            // Dots on the edge may have been cut off.
            if (y == 0 || y == h - 1 || start == 0 || x == w)
                return;
            runs.push_back({ y - ry, start - rx, x - rx });
            bounds |= QRect(start - rx, y - ry, x - start, 1);
        }
    }
    entry.runs = std::move(runs);
    entry.bounds = bounds;
    entry.ink = ink;
    entry.stamp = TextEntry::Stamp::Ready;
}

void QtSurface::DrawText(int x, int y, std::string_view gbk)
{
    if (gbk.empty())
        return;
    Font& font = Current();
    TextEntry& entry = Entry(gbk);
    if (stamps_ && entry.stamp == TextEntry::Stamp::Unknown) {
        Width(font, entry);
        MakeStamp(font, entry);
    }
    if (!stamps_ || entry.stamp != TextEntry::Stamp::Ready) {
        PaintText(*painter_, font.font, font.turned, font.ascent, x, y, entry.text);
        Touch(image_.rect());
        return;
    }
    const qint64 width = image_.width();
    const qint64 height = image_.height();
    uchar* bits = image_.bits();
    const qsizetype bytesPerLine = image_.bytesPerLine();
    for (const Run& run : entry.runs) {
        const qint64 row = qint64 { y } + run.dy;
        if (row < 0 || row >= height)
            continue;
        const qint64 from = std::max<qint64>(0, qint64 { x } + run.x0);
        const qint64 to = std::min<qint64>(width, qint64 { x } + run.x1);
        if (from >= to)
            continue;
        auto* dots = reinterpret_cast<QRgb*>(bits + row * bytesPerLine);
        std::fill(dots + from, dots + to, entry.ink);
    }
    const qint64 left = qint64 { x } + entry.bounds.left();
    const qint64 top = qint64 { y } + entry.bounds.top();
    if (left < width && top < height && left + entry.bounds.width() > 0
        && top + entry.bounds.height() > 0)
        Touch(QRect(static_cast<int>(std::max<qint64>(left, 0)),
            static_cast<int>(std::max<qint64>(top, 0)),
            static_cast<int>(
                std::min<qint64>(left + entry.bounds.width(), width) - std::max<qint64>(left, 0)),
            static_cast<int>(
                std::min<qint64>(top + entry.bounds.height(), height) - std::max<qint64>(top, 0))));
}

void QtSurface::MoveTo(int x, int y)
{
    position_ = QPoint(x, y);
}

void QtSurface::LineTo(int x, int y)
{
    const QPoint to(x, y);
    painter_->drawLine(position_, to);
    Touch(PenReach(QRect(position_, to)));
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
    const QRect box(left, top, right - left, bottom - top);
    painter_->drawArc(
        box, static_cast<int>(std::lround(start)), static_cast<int>(std::lround(span)));
    Touch(PenReach(box));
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

void QtSurface::ReadBlackBits(int y, uint8_t* out, int count) const
{
    if (count <= 0)
        return;
    std::memset(out, 0, static_cast<size_t>(count + 7) / 8);
    if (dirty_.isEmpty() || y < dirty_.top() || y > dirty_.bottom())
        return;
    const int end = std::min(count, image_.width());
    const int to = std::min(dirty_.right() + 1, end);
    const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    int x = dirty_.left() & ~7;
#ifdef __SSE2__
    // Eight dots at a time: compared with white, the comparison's signs gathered into a byte
    // (the leftmost dot in bit 0) and the byte's bits reversed.
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 8 <= end && x < to; x += 8) {
        const __m128i left
            = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), colour);
        const __m128i right
            = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 4)), colour);
        const int white = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(left, colour)))
            | _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(right, colour))) << 4;
        out[x / 8] = kReversedBits[~white & 0xFF];
    }
#endif
    for (; x < to; x += 8) {
        const int n = std::min(8, end - x);
        unsigned bits = 0;
        for (int k = 0; k < n; ++k)
            bits |= static_cast<unsigned>((row[x + k] & 0xFFFFFFu) != kWhite) << (7 - k);
        out[x / 8] = static_cast<uint8_t>(bits);
    }
}

QImage QtSurface::Image() const
{
    return image_.copy();
}

} // namespace lumtrax
