/*
 * Gives the advance of a Latin letter and of a Chinese character, and the line height, for a font
 * at a resolution. Measure looks in the cache first and builds the font through LabelQFont only on
 * a miss; entries stay as long as the measurer does.
 */
#include "ui/platform/qt_font_measurer.h"

#include "ui/platform/label_qfont.h"

#include <QFontMetrics>
#include <QImage>

#include <cmath>

namespace lumtrax {
namespace {

std::string CacheKey(const MeasuredFont& font, int dpiX, int dpiY)
{
    std::string key;
    key.reserve(font.faceName.size() + 32);
    key += font.faceName;
    // The zero byte and the commas keep neighbouring values apart: 1 and 12 must not give the key
    // of 11 and 2.
    key += '\0';
    for (int value : { font.height, font.weight, dpiX, dpiY }) {
        key += std::to_string(value);
        key += ',';
    }
    key += font.italic ? 'i' : '-';
    key += font.underline ? 'u' : '-';
    key += font.strikeOut ? 'd' : '-';
    key += static_cast<char>(font.charSet);
    return key;
}

int DotsPerMeter(int dpi)
{
    // 203 dpi gives 203 / 0.0254 = 7992.1, rounded to 7992.
    return static_cast<int>(std::lround(dpi / 0.0254));
}

} // namespace

FontPixels QtFontMeasurer::Measure(const MeasuredFont& font, int dpiX, int dpiY)
{
    std::string key = CacheKey(font, dpiX, dpiY);
    if (auto found = cache_.find(key); found != cache_.end())
        return found->second;

    QImage surface(1, 1, QImage::Format_RGB32);
    // Without a positive resolution on both axes the image keeps its default one.
    if (dpiX > 0 && dpiY > 0) {
        surface.setDotsPerMeterX(DotsPerMeter(dpiX));
        surface.setDotsPerMeterY(DotsPerMeter(dpiY));
    }
    const QFontMetrics metrics(LabelQFont(font.faceName, font.height, font.weight, font.italic,
                                   font.underline, font.strikeOut, font.charSet),
        &surface);
    // The width of a text is its advance, the height that of its line, as a text extent is
    // measured.
    const FontPixels pixels { metrics.horizontalAdvance(QStringLiteral("A")),
        metrics.horizontalAdvance(QString(QChar(0x963F))), // 阿
        metrics.height() };
    cache_.emplace(std::move(key), pixels);
    return pixels;
}

} // namespace lumtrax
