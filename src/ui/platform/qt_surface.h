#pragma once

// The Surface on a QImage. Text and lines are drawn without antialiasing: the printer raster
// counts every dot that is not white as black, so a grey edge would print as a black one.

#include "core/drawing/label_drawing.h"
#include "core/drawing/surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumtrax {

class QtSurface : public Surface
{
public:
    // A white surface of the given size in dots.
    QtSurface(int width, int height);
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

    // A copy of the picture so far.
    QImage Image() const;

private:
    struct SelectedFont
    {
        QFont font;
        QFontMetrics metrics;
        bool turned;
    };
    const SelectedFont& Current() const { return fonts_.back(); }
    const QString& Text(std::string_view gbk);

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::vector<SelectedFont> fonts_; // the first is the surface's own default font
    // Pages of one job keep asking for the same font and the same characters; resolving a
    // font and converting a character each time would cost more than drawing them.
    std::optional<std::pair<LabelFont, SelectedFont>> lastFont_;
    std::unordered_map<std::string, QString> texts_;
    QPoint position_;
};

} // namespace lumtrax
