#pragma once

// Pictures of labels for the eye: a page as the preview draws it, and the dots the printer
// head receives for it, drawn by the same code the preview and the graphic job use.

#include "core/drawing/label_drawing.h"
#include "core/model/page_record.h"
#include "core/printing/graphic_job.h"
#include "core/printing/printer_raster.h"

#include <QImage>

#include <memory>
#include <optional>

namespace lumtrax {

class QtSurface;

// The head's dots, one column per dot column sent and dot 0 at the top, black on white.
QImage HeadPictureImage(const HeadPicture& picture);

// The dots of an image as they land on the label: drawn width w by label height H, label row
// r carrying head dot r + top (the row the head never sends stays white).
QImage LabelDotsImage(const PrinterImage& image);

// Draws the pages of one material at one screen resolution, keeping its surfaces from page to
// page (fonts and characters stay cached in them).
class LabelPictures
{
public:
    LabelPictures(int diameterTenths, int dpiX, int dpiY);
    ~LabelPictures();
    LabelPictures(const LabelPictures&) = delete;
    LabelPictures& operator=(const LabelPictures&) = delete;

    // As the preview draws the page: the label's part of the surface, as long as the drawing
    // or the label, whichever is longer.
    QImage Preview(const PageFormat& page, LabelDrawResult* result = nullptr);
    // As the graphic job draws and sends the page (lines already expanded); nothing when the
    // memory for its dots cannot be had.
    std::optional<PrinterImage> Printer(const PageFormat& page);
    // The length along the tape the page's label takes, in tenths of a mm: the width of the
    // graphic job's image at the printer's resolution, or the preview's length. It is laid
    // out without drawing a dot.
    int LengthTenths(const PageFormat& page, bool printerDots);

private:
    int diameterTenths_;
    int dpiX_;
    int dpiY_;
    std::unique_ptr<QtSurface> preview_;
    std::unique_ptr<QtSurface> printer_;
};

} // namespace lumtrax
