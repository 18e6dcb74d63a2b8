/*
 * Turns labels into images for the screen and the proof, and measures labels of automatic length.
 * LabelPictures makes its preview and printer surfaces at first use and draws each later label on
 * the same ones, so results are returned as images of their own. The free functions turn the
 * head's dots into one-bit pictures.
 */
#include "ui/platform/label_pictures.h"

#include "core/drawing/measuring_surface.h"
#include "core/printing/printer_raster.h"
#include "ui/platform/qt_surface.h"

#include <algorithm>
#include <cmath>

namespace lumtrax {

namespace {

// Color index 0 is white and 1 is black, so callers set a pixel to 1 to blacken it. Sizes are
// raised to at least 1 because a QImage without width or height is null.
QImage BlackOnWhite(int width, int height)
{
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_Mono);
    image.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    image.fill(0);
    return image;
}

} // namespace

QImage HeadPictureImage(const HeadPicture& picture)
{
    QImage image = BlackOnWhite(picture.width, kHeadDots);
    for (int d = 0; d < kHeadDots; ++d)
        for (int x = 0; x < picture.width; ++x)
            if (picture.Black(x, d))
                image.setPixel(x, d, 1);
    return image;
}

// Cuts the label out of the head's full height, leaving out the dots above and below it.
QImage LabelDotsImage(const PrinterImage& image)
{
    const HeadPicture head = HeadPictureOf(image);
    const int height = image.drawn.labelHeight;
    QImage dots = BlackOnWhite(image.width, height);
    const int columns = std::min(head.width, dots.width());
    for (int d = 0; d < kHeadDots; ++d) {
        // With top 20 and a height of 100, head dots 20 to 119 become rows 0 to 99; the others are
        // skipped.
        const int row = d - image.top;
        if (row < 0 || row >= height)
            continue;
        for (int x = 0; x < columns; ++x)
            if (head.Black(x, d))
                dots.setPixel(x, row, 1);
    }
    return dots;
}

LabelPictures::LabelPictures(int diameterTenths, int dpiX, int dpiY)
    : diameterTenths_(diameterTenths)
    , dpiX_(dpiX)
    , dpiY_(dpiY)
{ }

LabelPictures::~LabelPictures() = default;

QImage LabelPictures::Preview(const PageFormat& page, LabelDrawResult* result)
{
    if (!preview_)
        preview_ = std::make_unique<QtSurface>(PreviewClearWidth(dpiX_), PreviewClearHeight(dpiY_));
    const LabelDrawResult drawn = DrawLabel(*preview_, page, diameterTenths_, dpiX_, dpiY_);
    if (result)
        *result = drawn;
    // Overflowing text widens the picture up to the surface's edge: drawn 500, label 400 and
    // surface 450 give 450. `result` keeps the unclamped sizes.
    const int width
        = std::clamp(std::max(drawn.drawnWidth, drawn.labelWidth), 1, preview_->Width());
    const int height = std::clamp(drawn.labelHeight, 1, preview_->Height());
    // The copy is needed because the next label is drawn on the same surface.
    return preview_->Image().copy(0, 0, width, height);
}

std::optional<PrinterImage> LabelPictures::Printer(const PageFormat& page)
{
    if (!printer_)
        printer_
            = std::make_unique<QtSurface>(kPrinterSurfaceWidth, PrinterSurfaceHeight(dpiX_, dpiY_));
    return DrawPrinterImage(*printer_, page, diameterTenths_, dpiX_, dpiY_);
}

// Uses the same surfaces as Preview() and Printer(), so that a length is measured with the
// resolution its label is drawn at.
int LabelPictures::LengthTenths(const PageFormat& page, bool printerDots)
{
    // The length follows from the layout alone, so the label is laid out without its dots.
    if (printerDots) {
        if (!printer_)
            printer_ = std::make_unique<QtSurface>(
                kPrinterSurfaceWidth, PrinterSurfaceHeight(dpiX_, dpiY_));
        MeasuringSurface measuring(*printer_);
        const LabelDrawResult drawn
            = DrawLabel(measuring, page, PrinterLabelScale(page, diameterTenths_, dpiX_, dpiY_));
        const int width = PrinterDrawnWidth(page, drawn, dpiX_);
        // An inch is 254 tenths of a millimetre: at 300 dpi, 600 dots give 508, or 50.8 mm.
        return static_cast<int>(std::lround(width * 254.0 / kPrinterDpi));
    }
    if (!preview_)
        preview_ = std::make_unique<QtSurface>(PreviewClearWidth(dpiX_), PreviewClearHeight(dpiY_));
    MeasuringSurface measuring(*preview_);
    return DrawLabel(measuring, page, diameterTenths_, dpiX_, dpiY_).lengthTenths;
}

} // namespace lumtrax
