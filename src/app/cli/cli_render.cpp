// lumtrax-cli render: one page drawn as the preview draws it, or as the graphic job sends it.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"

#include "core/document/label_file.h"
#include "core/drawing/label_drawing.h"
#include "core/model/page_list.h"
#include "core/model/print_settings.h"
#include "core/printing/graphic_job.h"
#include "core/printing/printer_raster.h"
#include "ui/platform/label_pictures.h"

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
    LabelPictures pictures(settings.diameterTenths, *dpi, *dpi);
    if (parser.isSet(QStringLiteral("printer"))) {
        const std::optional<PrinterImage> image
            = pictures.Printer(JobPage(record, PrintMode::Graphic, *counter));
        if (!image) {
            PrintError(std::string(kNoImageMemoryMessage));
            return kExitNegative;
        }
        result = image->drawn;
        picture = HeadPictureImage(HeadPictureOf(*image));
    } else {
        picture = pictures.Preview(JobPage(record, PrintMode::Text, *counter), &result);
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
