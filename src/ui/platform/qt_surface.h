#pragma once

// The Surface on a QImage. Text and lines are drawn without antialiasing: the printer raster
// counts every dot that is not white as black, so a grey edge would print as a black one.
//
// A print job draws thousands of labels with a handful of fonts and characters, so the surface
// keeps, per font, each text's width and the dots Qt draws for it, and stamps those dots
// instead of shaping the text again. It also keeps the box around everything drawn since the
// surface was last all white: clearing and reading back touch only that box.

#include "core/drawing/label_drawing.h"
#include "core/drawing/surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumtrax {

class QtSurface : public Surface
{
public:
    enum class Stamps {
        On,
        Off, // every text drawn by Qt itself: what the stamps must equal
    };

    // A white surface of the given size in dots.
    QtSurface(int width, int height, Stamps stamps = Stamps::On);
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void FillRect(int x, int y, int width, int height, Colour colour) override;
    bool SelectFont(const LabelFont& font) override;
    void RestoreFont() override;
    TextExtent MeasureText(std::string_view gbk) override;
    void DrawText(int x, int y, std::string_view gbk) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
        int yEnd) override;
    Colour DotAt(int x, int y) const override;
    void ReadRow(int y, Colour* out, int count) const override;
    void ReadBlackBits(int y, uint8_t* out, int count) const override;

    // A copy of the picture so far.
    QImage Image() const;

private:
    // One run of dots of a text's stamp, relative to the text's reference point.
    struct Run
    {
        int dy;
        int x0;
        int x1; // one past the last dot
    };
    struct TextEntry
    {
        QString text;
        int width = -1; // not measured yet
        enum class Stamp { Unknown, Ready, Unusable } stamp = Stamp::Unknown;
        QRgb ink = 0;
        QRect bounds; // of the runs, relative to the reference point
        std::vector<Run> runs;
    };
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view> {}(text);
        }
    };
    struct Font
    {
        LabelFont description;
        QFont font;
        QFontMetrics metrics;
        int height; // of the cell
        int ascent;
        bool turned;
        std::unordered_map<std::string, TextEntry, TextHash, std::equal_to<>> texts;
    };

    Font& Current() const { return *fonts_.back(); }
    Font& MakeFont(const LabelFont& description, QFont font);
    TextEntry& Entry(std::string_view gbk);
    int Width(const Font& font, TextEntry& entry) const;
    void MakeStamp(const Font& font, TextEntry& entry) const;
    void Touch(const QRect& area);

    QImage image_;
    bool stamps_;
    std::unique_ptr<QPainter> painter_;
    std::vector<std::unique_ptr<Font>> fontCache_; // the first is the surface's own default font
    std::vector<Font*> fonts_; // the selected fonts, innermost last
    QRect dirty_; // holds every dot that is not white
    QPoint position_;
};

} // namespace lumtrax
