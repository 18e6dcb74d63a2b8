// lumtrax-cli render: one page drawn as the preview draws it, or as the graphic job sends it.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"

#include "core/document/label_file.h"
#include "core/drawing/label_drawing.h"
#include "core/model/content_text.h"
#include "core/model/page_list.h"
#include "core/model/print_settings.h"
#include "core/printing/graphic_job.h"
#include "core/printing/printer_raster.h"
#include "ui/platform/qt_surface.h"

#include <QImage>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

namespace lumtrax::cli {

namespace {

std::optional<std::string> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

void PrintInfo(const LabelDrawResult& r)
{
    nlohmann::ordered_json info;
    info["textRight"] = r.textRight;
    info["textEnd"] = r.textEnd;
    info["textExtent"] = r.textExtent;
    info["borderTop"] = r.borderTop;
    info["borderBottom"] = r.borderBottom;
    info["borderReach"] = r.borderReach;
    info["drawnWidth"] = r.drawnWidth;
    info["drawnHeight"] = r.drawnHeight;
    info["labelWidth"] = r.labelWidth;
    info["labelHeight"] = r.labelHeight;
    info["lengthTenths"] = r.lengthTenths;
    info["overflow"] = r.overflow;
    std::printf("%s\n", info.dump().c_str());
}

// The preview's picture: the label's part of the surface, as long as the drawing or the
// label, whichever is longer.
QImage PreviewImage(const PageFormat& page, int diameterTenths, int dpi, LabelDrawResult& result)
{
    QtSurface surface(PreviewClearWidth(dpi), PreviewClearHeight(dpi));
    result = DrawLabel(surface, page, diameterTenths, dpi, dpi);
    const int width
        = std::clamp(std::max(result.drawnWidth, result.labelWidth), 1, surface.Width());
    const int height = std::clamp(result.labelHeight, 1, surface.Height());
    return surface.Image().copy(0, 0, width, height);
}

// The head's view of the image: one column of 128 dots per dot column sent, dot 0 at the top,
// exactly the bits of the column groups.
std::optional<QImage> PrinterImageOf(
    const PageFormat& page, int diameterTenths, int dpi, LabelDrawResult& result)
{
    QtSurface surface(kPrinterSurfaceWidth, PrinterSurfaceHeight(dpi, dpi));
    const std::optional<PrinterImage> image
        = DrawPrinterImage(surface, page, diameterTenths, dpi, dpi);
    if (!image)
        return std::nullopt;
    result = image->drawn;
    const std::vector<uint8_t> groups = ColumnGroups(*image);
    QImage picture(std::max(image->groups * 8, 1), kHeadDots, QImage::Format_Mono);
    picture.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    picture.fill(0);
    for (int j = 0; j < image->groups; ++j) {
        const uint8_t* group = groups.data() + static_cast<size_t>(j) * kColumnGroupBytes;
        for (int k = 0; k < 8; ++k)
            for (int d = 0; d < kHeadDots; ++d)
                if (group[16 * k + 15 - d / 8] & (0x80 >> (d % 8)))
                    picture.setPixel(8 * j + k, d, 1);
    }
    return picture;
}

} // namespace

int RunRender(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOption(
        { QStringLiteral("page"), QStringLiteral("Page to draw (1-based)."), QStringLiteral("N") });
    parser.addOption({ { QStringLiteral("o"), QStringLiteral("output") },
        QStringLiteral("PNG file to write."), QStringLiteral("OUT.png") });
    parser.addOption({ QStringLiteral("dpi"), QStringLiteral("Screen dots per inch (96)."),
        QStringLiteral("N") });
    parser.addOption({ QStringLiteral("printer"), QStringLiteral("Draw the printer's dots.") });
    parser.addOption(
        { QStringLiteral("counter"), QStringLiteral("Counter index (0)."), QStringLiteral("K") });
    parser.addOption({ QStringLiteral("info"), QStringLiteral("Print the drawing's result.") });
    if (!ParseArguments(parser, arguments, 1))
        return kExitUsage;
    if (!parser.isSet(QStringLiteral("page")) || !parser.isSet(QStringLiteral("o"))) {
        PrintError(QStringLiteral("render: --page N and -o OUT.png are required"));
        return kExitUsage;
    }
    const std::optional<int> dpi = IntegerOption(
        parser, QStringLiteral("render"), QStringLiteral("dpi"), kDefaultDpi, 1, kMaxDpi);
    const std::optional<int> counter
        = IntegerOption(parser, QStringLiteral("render"), QStringLiteral("counter"), 0, 0, 1000000);
    if (!dpi || !counter)
        return kExitUsage;

    const QString file = parser.positionalArguments().at(0);
    const std::optional<std::string> bytes = ReadBytes(LocalPath(file));
    if (!bytes) {
        PrintError(QStringLiteral("%1: cannot be read").arg(file));
        return kExitUsage;
    }
    if (ParseLabelFile(*bytes).status != LabelFileContents::Status::Valid) {
        PrintError(QStringLiteral("%1: not a label file").arg(file));
        return kExitUsage;
    }
    PageList pages;
    PrintSettings settings;
    bool modified = false;
    SilentPrompts silent;
    ReadLabelFileBytes(pages, settings, modified, *bytes, false, silent);

    const std::optional<int> pageNumber = IntegerOption(parser, QStringLiteral("render"),
        QStringLiteral("page"), 1, 1, static_cast<int>(std::max<size_t>(pages.size(), 1)));
    if (!pageNumber)
        return kExitUsage;
    if (pages.empty()) {
        PrintError(QStringLiteral("%1: holds no page").arg(file));
        return kExitUsage;
    }
    const PageRecord& record = pages.page(static_cast<size_t>(*pageNumber - 1));

    LabelDrawResult result;
    QImage picture;
    if (parser.isSet(QStringLiteral("printer"))) {
        PageFormat page = DecodeGraphicPage(record);
        const ContentLines lines
            = SplitContentLines(record[PageColumn::Content], page.lineCount, *counter, false);
        page.line1 = lines.line1;
        page.line2 = lines.line2;
        page.counterCount = lines.counterCount;
        std::optional<QImage> image = PrinterImageOf(page, settings.diameterTenths, *dpi, result);
        if (!image) {
            PrintError(std::string(kNoImageMemoryMessage));
            return kExitNegative;
        }
        picture = std::move(*image);
    } else {
        picture = PreviewImage(DecodePage(record, *counter), settings.diameterTenths, *dpi, result);
    }

    const QString output = parser.value(QStringLiteral("o"));
    if (!picture.save(output, "PNG")) {
        PrintError(QStringLiteral("%1: cannot be written").arg(output));
        return kExitUsage;
    }
    if (parser.isSet(QStringLiteral("info")))
        PrintInfo(result);
    return kExitOk;
}

} // namespace lumtrax::cli
