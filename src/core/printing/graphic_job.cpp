/*
 * Turns each label of a job into a raster image and sends it as one image command followed by
 * raw-data frames of dot columns. Run sets up the progress fields and walks the labels with a
 * Sender, whose Label step calls SendPageImage to draw and pack a page and SendImage to transmit
 * it. The labels share one drawing surface, so a page's dots are read back before the next is
 * drawn. A failed send travels up as Stopped and ends the walk.
 */
#include "core/printing/graphic_job.h"

#include "core/drawing/surface.h"

#include <algorithm>
#include <new>

namespace lumtrax {

namespace {

// The progress bar keeps its range in 16 bits.
constexpr int kProgressLimit = 0xFFFF;

// Larger values stick at the limit: 7000 finished pages give 70000, which becomes 65535.
int ProgressValue(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 0, kProgressLimit));
}

} // namespace

std::optional<PrinterImage> DrawPrinterImage(
    Surface& surface, const PageFormat& page, int diameterTenths, int dpiX, int dpiY)
{
    // The scale comes first, then the drawing, because the width is worked out from the drawing's
    // result.
    const LabelScale scale = PrinterLabelScale(page, diameterTenths, dpiX, dpiY);
    PrinterImage image;
    image.drawn = DrawLabel(surface, page, scale);
    image.width = PrinterDrawnWidth(page, image.drawn, dpiX);
    image.rows = std::min(scale.labelHeight, kHeadDots);
    image.top = HeadTop(image.rows);
    std::optional<DotBitmap> bitmap = DotBitmap::Read(surface, scale.labelLength, image.rows);
    if (!bitmap)
        return std::nullopt;
    image.bitmap = std::move(*bitmap);
    // Only whole groups of 8 columns count: a width of 94 dots gives 11 groups, and the last 6
    // columns are left out. The second bound keeps the count within the bitmap's row.
    image.groups = std::min(image.width / 8, image.bitmap.bytesPerRow());
    return image;
}

// May throw std::bad_alloc, which SendPageImage turns into its out-of-memory warning.
std::vector<uint8_t> ColumnGroups(const PrinterImage& image)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(image.groups) * kColumnGroupBytes);
    BuildColumnGroups(image.bitmap, image.groups, image.top, bytes.data());
    return bytes;
}

// Goes through the same packed bytes that a job sends, so the picture shows the same cropping and
// head position.
HeadPicture HeadPictureOf(const PrinterImage& image)
{
    const std::vector<uint8_t> groups = ColumnGroups(image);
    return ReadColumnGroups(groups.data(), static_cast<size_t>(image.groups));
}

// Sends the job's labels and keeps the dialog's fields up to date. The walk goes on while a
// step returns 0.
class GraphicJob::Sender : public JobLabelVisitor
{
public:
    static int Walk(JobResult result) { return result == JobResult::Done ? 0 : 1; }

    explicit Sender(GraphicJob& job)
        : job_(job)
        , progress_(job.context_.progress)
    { }

    int BeginPage(int, size_t row) override
    {
        // A cancel request is looked at here, before the wait cursor is set, so a page already
        // begun is not cut short by this check.
        if (job_.context_.protocol.state().cancelRequested)
            return Walk(JobResult::Stopped);
        progress_.SetCurrentPage(std::string(PageNumberText(row + 1)));
        progress_.Refresh();
        progress_.SetWaitCursor(true);
        return Walk(JobResult::Done);
    }

    int Label(const JobLabel& label) override
    {
        // The sequence field shows 1 while counter index 0 is printed.
        progress_.SetSequenceNumber(label.counterIndex + 1);
        if (label.counterIndex > 0)
            progress_.Refresh();
        const JobResult result = job_.SendPageImage(label.page.line1, label.page.line2, label.page);
        // EndPage does not follow a stopped label, so the wait cursor is taken back here.
        if (Stopped(result))
            progress_.SetWaitCursor(false);
        return Walk(result);
    }

    int EndPage(int pass, size_t) override
    {
        progress_.SetWaitCursor(false);
        // Counts pages over all passes: with 3 pages and 2 copies the range is 0 to 60 and the
        // last page sets 60.
        ++done_;
        progress_.SetCopiesPrinted(pass);
        progress_.SetProgressPosition(ProgressValue(10 * done_));
        progress_.Refresh();
        return Walk(JobResult::Done);
    }

private:
    GraphicJob& job_;
    PrintProgress& progress_;
    long long done_ = 0;
};

GraphicJob::GraphicJob(PrintJobContext& context, Surface& surface)
    : context_(context)
    , surface_(surface)
{ }

JobResult GraphicJob::Run()
{
    const PrintSettings& settings = context_.settings;
    PrintProgress& progress = context_.progress;
    JobPageSource::Open pages(context_.pages, settings.scope);
    const long long perPass = static_cast<long long>(pages->Count());
    progress.SetProgressRange(0, ProgressValue(perPass * std::max(settings.copies, 0) * 10));
    progress.SetProgressPosition(10);
    progress.Refresh();

    if (settings.clearPrinter && Stopped(context_.protocol.SendClearSequence()))
        return JobResult::Stopped;

    Sender sender(*this);
    return WalkJobLabels(*pages, settings, PrintMode::Graphic, sender) == 0
        ? JobResult::Done
        : JobResult::Stopped;
}

JobResult GraphicJob::SendPageImage(
    const std::string& line1, const std::string& line2, const PageFormat& format)
{
    PageFormat page = format;
    page.line1 = line1;
    page.line2 = line2;
    std::optional<PrinterImage> image = DrawPrinterImage(
        surface_, page, context_.settings.diameterTenths, context_.dpiX, context_.dpiY);
    std::vector<uint8_t> groups;
    if (image) {
        try {
            // The groups are packed once, before anything is sent, so running out of memory leaves
            // no half-sent image.
            groups = ColumnGroups(*image);
        } catch (const std::bad_alloc&) {
            image.reset();
        }
    }
    if (!image) {
        context_.prompts.Warning(kNoImageMemoryMessage);
        return JobResult::Stopped;
    }
    // Each count sends the complete image again from the same bytes.
    for (int count : ImageCounts(page.repeatCount))
        if (Stopped(SendImage(*image, groups, count)))
            return JobResult::Stopped;
    return JobResult::Done;
}

JobResult GraphicJob::SendImage(
    const PrinterImage& image, const std::vector<uint8_t>& groups, int count)
{
    PrinterProtocol& protocol = context_.protocol;
    const PrintSettings& settings = context_.settings;
    // The command announces only the image's own groups; the blank lead-in and run-out frames are
    // not in that number.
    if (Stopped(protocol.SendCommand(Command::Image,
            ImageParameters(settings.material, settings.diameterIndex, count, image.groups))))
        return JobResult::Stopped;
    static constexpr char kZeros[kColumnGroupBytes] = {};
    // The length is given explicitly because a view made from the pointer alone would end at the
    // first zero byte.
    const std::string_view zeros(kZeros, kColumnGroupBytes);
    for (int i = 0; i < kLeadInFrames; ++i)
        if (Stopped(protocol.SendCommand(FrameCode::RawData, zeros)))
            return JobResult::Stopped;
    for (int j = 0; j < image.groups; ++j) {
        // Group j starts at j x 128, so group 10 begins at byte 1280; `groups` must hold
        // image.groups x 128 bytes.
        const auto* group = reinterpret_cast<const char*>(groups.data())
            + static_cast<size_t>(j) * kColumnGroupBytes;
        if (Stopped(protocol.SendCommand(
                FrameCode::RawData, std::string_view(group, kColumnGroupBytes))))
            return JobResult::Stopped;
    }
    for (int i = 0; i < kRunOutFrames; ++i)
        if (Stopped(protocol.SendCommand(FrameCode::RawData, zeros)))
            return JobResult::Stopped;
    return JobResult::Done;
}

JobResult RunGraphicJob(PrintJobContext& context, Surface& surface)
{
    return GraphicJob(context, surface).Run();
}

} // namespace lumtrax
