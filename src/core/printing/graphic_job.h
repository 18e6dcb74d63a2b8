#pragma once

// The graphic-mode job: every label is drawn by the program at the printer's scale and sent as
// a raster image, so any typeface, size and style prints. Each page image goes out as one
// image command followed by its column groups; there is no print command at the end.

#include "core/drawing/label_drawing.h"
#include "core/model/interface_text.h"
#include "core/model/page_record.h"
#include "core/printing/job_labels.h"
#include "core/printing/print_job.h"
#include "core/printing/printer_raster.h"

#include <optional>
#include <string>
#include <vector>

namespace lumtrax {

class Surface;

inline constexpr const char* kNoImageMemoryMessage
    = UserText("Core", "申请不到足够的内存,打印无法继续进行!");

// One page drawn at printer scale and ready to send.
struct PrinterImage
{
    LabelDrawResult drawn; // the layout's result
    int width = 0; // w: the drawn width, 94 .. 1771 dots
    int rows = 0; // h: the rows the head can take, at most 128
    int top = 0; // head dot of row 0
    int groups = 0; // G
    DotBitmap bitmap; // the first h rows of the L x H drawing
};

// Draws a page whose lines are already expanded and reads back its dots; nothing when the
// memory for them cannot be had.
std::optional<PrinterImage> DrawPrinterImage(
    Surface& surface, const PageFormat& page, int diameterTenths, int dpiX, int dpiY);

// The column groups of an image, one after another (G x 128 bytes).
std::vector<uint8_t> ColumnGroups(const PrinterImage& image);

// What the head receives of an image: its G x 8 dot columns of 128 dots.
HeadPicture HeadPictureOf(const PrinterImage& image);

class GraphicJob
{
public:
    // `surface` is the job's drawing surface: kPrinterSurfaceWidth x PrinterSurfaceHeight.
    GraphicJob(PrintJobContext& context, Surface& surface);

    // The whole job: Done when it ran to its end, Stopped when it stopped early (cancel, a
    // failed send, no memory).
    JobResult Run();

    // Draws one expanded page at printer scale and sends its image as often as the page's
    // repeat count asks.
    JobResult SendPageImage(
        const std::string& line1, const std::string& line2, const PageFormat& page);

private:
    class Sender;
    JobResult SendImage(const PrinterImage& image, const std::vector<uint8_t>& groups, int count);

    PrintJobContext& context_;
    Surface& surface_;
};

// Runs the graphic-mode job of the context on the surface.
JobResult RunGraphicJob(PrintJobContext& context, Surface& surface);

} // namespace lumtrax
