#include "core/printing/graphic_job.h"

#include "core/drawing/surface.h"
#include "core/model/content_text.h"

#include <algorithm>
#include <new>

namespace lumtrax {

namespace {

// The progress bar keeps its range in 16 bits.
constexpr int kProgressLimit = 0xFFFF;

int ProgressValue(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 0, kProgressLimit));
}

int CodeOrZero(int code)
{
    return code < 0 ? 0 : code;
}

} // namespace

PageFormat DecodeGraphicPage(const PageRecord& record)
{
    PageFormat page;
    ApplyFontDescriptor(page, ParseFontDescriptor(record[PageColumn::Font]));
    page.lineCount = record[PageColumn::Lines] == "2" ? 2 : 1;
    page.direction = CodeOrZero(ExactDirectionCode(record[PageColumn::Direction]));
    page.border = CodeOrZero(ExactBorderCode(record[PageColumn::Border]));
    page.spacing = CodeOrZero(ExactSpacingCode(record[PageColumn::Spacing]));
    const LengthSpec length = ParseLengthSpec(record[PageColumn::Length]);
    page.lengthMode = length.mode;
    page.labelLength = length.labelLength;
    page.leftMargin = length.leftMargin;
    page.repeatCount = ParseFieldValue(record[PageColumn::Repeat], FieldKind::RepeatLoose);
    return page;
}

std::optional<PrinterImage> DrawPrinterImage(
    Surface& surface, const PageFormat& page, int diameterTenths, int dpiX, int dpiY)
{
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
    image.groups = std::min(image.width / 8, image.bitmap.bytesPerRow());
    return image;
}

std::vector<uint8_t> ColumnGroups(const PrinterImage& image)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(image.groups) * kColumnGroupBytes);
    for (int j = 0; j < image.groups; ++j)
        BuildColumnGroup(
            image.bitmap, j, image.top, bytes.data() + static_cast<size_t>(j) * kColumnGroupBytes);
    return bytes;
}

GraphicJob::GraphicJob(PrintJobContext& context, Surface& surface)
    : context_(context)
    , surface_(surface)
{ }

int GraphicJob::Run()
{
    const PrintSettings& settings = context_.settings;
    PrintProgress& progress = context_.progress;
    const std::vector<size_t> rows = JobRows(context_.pages, settings.scope);
    const long long perPass = static_cast<long long>(rows.size());
    progress.SetProgressRange(0, ProgressValue(perPass * std::max(settings.copies, 0) * 10));
    progress.SetProgressPosition(10);
    progress.Refresh();

    if (settings.clearPrinter && context_.protocol.SendClearSequence())
        return kJobStopped;

    long long done = 0;
    for (int pass = 1; pass <= settings.copies; ++pass) {
        for (size_t row : rows) {
            if (context_.protocol.state().cancelRequested)
                return kJobStopped;
            if (SendPage(context_.pages.page(row)))
                return kJobStopped;
            ++done;
            progress.SetCopiesPrinted(pass);
            progress.SetProgressPosition(ProgressValue(10 * done));
            progress.Refresh();
        }
    }
    return kJobDone;
}

int GraphicJob::SendPage(const PageRecord& record)
{
    PrintProgress& progress = context_.progress;
    progress.SetCurrentPage(record[PageColumn::Number]);
    progress.Refresh();

    const PageFormat page = DecodeGraphicPage(record);
    const std::string& content = record[PageColumn::Content];
    ContentLines lines = SplitContentLines(content, page.lineCount, 0, false);
    progress.SetWaitCursor(true);
    progress.SetSequenceNumber(1);
    int result = SendPageImage(lines.line1, lines.line2, page);
    const int counterCount = lines.counterCount;
    for (int k = 1; result == kJobDone && k < counterCount; ++k) {
        progress.SetSequenceNumber(k + 1);
        progress.Refresh();
        lines = SplitContentLines(content, page.lineCount, k, false);
        result = SendPageImage(lines.line1, lines.line2, page);
    }
    progress.SetWaitCursor(false);
    return result;
}

int GraphicJob::SendPageImage(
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
            groups = ColumnGroups(*image);
        } catch (const std::bad_alloc&) {
            image.reset();
        }
    }
    if (!image) {
        context_.prompts.Warning(kNoImageMemoryMessage);
        return kJobStopped;
    }
    for (int count : ImageCounts(page.repeatCount))
        if (SendImage(*image, groups, count))
            return kJobStopped;
    return kJobDone;
}

int GraphicJob::SendImage(const PrinterImage& image, const std::vector<uint8_t>& groups, int count)
{
    PrinterProtocol& protocol = context_.protocol;
    const PrintSettings& settings = context_.settings;
    if (protocol.SendCommand(Command::Image,
            ImageParameters(settings.material, settings.diameterIndex, count, image.groups)))
        return kJobStopped;
    static constexpr char kZeros[kColumnGroupBytes] = {};
    const std::string_view zeros(kZeros, kColumnGroupBytes);
    for (int i = 0; i < kLeadInFrames; ++i)
        if (protocol.SendCommand(FrameCode::RawData, zeros))
            return kJobStopped;
    for (int j = 0; j < image.groups; ++j) {
        const auto* group = reinterpret_cast<const char*>(groups.data())
            + static_cast<size_t>(j) * kColumnGroupBytes;
        if (protocol.SendCommand(FrameCode::RawData, std::string_view(group, kColumnGroupBytes)))
            return kJobStopped;
    }
    for (int i = 0; i < kRunOutFrames; ++i)
        if (protocol.SendCommand(FrameCode::RawData, zeros))
            return kJobStopped;
    return kJobDone;
}

int RunGraphicJob(PrintJobContext& context, Surface& surface)
{
    return GraphicJob(context, surface).Run();
}

} // namespace lumtrax
