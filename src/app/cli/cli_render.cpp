// lumtrax-cli render: one page drawn as the preview draws it, or as the graphic job sends it.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_files.h"
#include "app/cli/cli_json.h"
#include "app/cli/cli_support.h"

#include "core/document/label_file.h"
#include "core/drawing/label_drawing.h"
#include "core/model/page_list.h"
#include "core/model/print_settings.h"
#include "core/printing/graphic_job.h"
#include "core/printing/job_labels.h"
#include "core/printing/printer_raster.h"
#include "ui/platform/job_proof.h"
#include "ui/platform/label_pictures.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace lumtrax::cli {

namespace {

// Takes the measures of the drawing that made the saved picture, so RunRender must have filled the
// result in either its printer or its preview branch. They go out as one object through PrintJson.
void PrintInfo(const LabelDrawResult& r)
{
    nlohmann::ordered_json info = JsonDocument();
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
    PrintJson(info);
}

// One PNG per label of the job, in the order the job prints them.
class PngSeries : public JobLabelVisitor
{
public:
    // Keeps a reference to the pictures, not a copy, so they must outlive the series; RenderJob
    // declares them first for that reason.
    PngSeries(const QString& path, bool printerDots, LabelPictures& pictures)
        : path_(path)
        , printerDots_(printerDots)
        , pictures_(pictures)
    { }

    // Handed to WalkJobLabels, which supplies the labels. The return value is an exit code of the
    // command, since RenderJob returns the result of the walk as its own.
    int Label(const JobLabel& label) override
    {
        QImage picture;
        if (printerDots_) {
            // The dots can fail for lack of memory, which shows as an empty optional. Returning
            // here comes before written_ is raised, so a label without a picture uses up no file
            // number.
            const std::optional<PrinterImage> image = pictures_.Printer(label.page);
            if (!image) {
                PrintError(std::string(kNoImageMemoryMessage));
                return kExitNegative;
            }
            picture = HeadPictureImage(HeadPictureOf(*image));
        } else {
            picture = pictures_.Preview(label.page);
        }
        // Raised before use, so numbering starts at 1: the first label of OUT.png goes to
        // OUT-0001.png. The number counts labels of the job, not pages.
        const QString name = NumberedPath(path_, ++written_);
        return SavePng(picture, name) ? kExitOk : kExitUsage;
    }

private:
    QString path_;
    bool printerDots_;
    LabelPictures& pictures_;
    size_t written_ = 0;
};

// The exit codes told here must stay in step with the returns below: kExitNegative for missing
// memory, kExitUsage for bad options, input that cannot be read and output that cannot be written.
const CommandHelp kHelp = {
    QStringLiteral("render FILE.lab --page N -o OUT.png [--dpi N] [--printer] [--counter K] "
                   "[--info]\n"
                   "render FILE.lab --all -o OUT.pdf|OUT.png [--pages LIST] [--dpi N] [--printer]"),
    QStringLiteral("Draws a page as the preview draws it, or as the graphic job sends it to the "
                   "printer. With --all, writes the whole job as the editor's 导出为PDF... does: "
                   "every label as it will be printed, in true size; the printer's dots when the "
                   "file is in graphic mode or --printer is given."),
    { { QStringLiteral("FILE.lab"), QStringLiteral("the label file; - reads standard input") } },
    { { 0, QStringLiteral("the picture was written") },
        { 1, QStringLiteral("there was not enough memory for an image") },
        { 2,
            QStringLiteral("bad usage; the label file cannot be read or is no label file; the "
                           "output cannot be written") } },
};

// --all: every label of the job, into a PDF proof or a series of PNGs.
int RenderJob(const QCommandLineParser& parser, const QString& file, PageList& pages,
    PrintSettings& settings, int dpi)
{
    if (parser.isSet(QStringLiteral("pages"))) {
        // The number of pages bounds the list, which is why it can be parsed only after the label
        // file has been read.
        const auto rows = ParsePageList(parser.value(QStringLiteral("pages")), pages.size());
        if (!rows) {
            PrintError(QStringLiteral("render: --pages must list pages 1 to %1 (like 1,3-5)")
                           .arg(pages.size()));
            return kExitUsage;
        }
        // The list is applied as a selection on the pages together with the Selected scope. Both
        // the PDF and the PNG path get these same two objects, so they cover the same pages.
        settings.scope = PrintScope::Selected;
        pages.SelectOnly(*rows);
    }
    // The job as it will be printed: the printer's dots in graphic mode or when asked for.
    const bool printerDots
        = parser.isSet(QStringLiteral("printer")) || settings.printMode == PrintMode::Graphic;
    // The name alone picks the format: "job.PDF" gives a PDF because case is ignored, and any
    // other file name gives a series of PNGs.
    const QString output = parser.value(QStringLiteral("o"));
    // Standard output takes one file: the PDF.
    if (output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) || IsStandardOutput(output)) {
        const JobProofOptions options { ShownInputName(file), dpi, dpi, printerDots };
        // The writer leaves the FileError alone, because WriteOutput reports its own failure. That
        // is why CannotWrite below prints nothing more.
        const JobProofOutcome outcome = WriteJobProof(
            [&output](std::string_view bytes, FileError*) { return WriteOutput(output, bytes); },
            pages, settings, options);
        switch (outcome.result) {
        case JobProofResult::Written:
            return kExitOk;
        case JobProofResult::NoMemory:
            PrintError(std::string(kNoImageMemoryMessage));
            return kExitNegative;
        case JobProofResult::CannotWrite:
            break; // said by WriteOutput
        }
        // Reached when the output could not be written; the other two results have returned above.
        return kExitUsage;
    }
    LabelPictures pictures(settings.diameterTenths, dpi, dpi);
    PngSeries series(output, printerDots, pictures);
    // The walk is given the same mode the series draws in, so --printer turns a text job into a
    // graphic one here as well.
    return WalkJobLabels(
        pages, settings, printerDots ? PrintMode::Graphic : PrintMode::Text, series);
}

} // namespace

// Checks the options that need no file first, then reads the label file, then checks the page
// number against it. The picture is drawn and saved only when all of that has passed, and each
// failure returns its exit code at once.
int RunRender(const QStringList& arguments, const CliContext&)
{
    QCommandLineParser parser;
    const QList<QCommandLineOption> options = {
        { QStringLiteral("page"), QStringLiteral("the page to draw, counted from 1"),
            QStringLiteral("N") },
        { QStringLiteral("all"),
            QStringLiteral("every label of the print job instead: into a PDF when OUT ends in "
                           ".pdf, else into one PNG each (OUT-0001.png, ...)") },
        { QStringLiteral("pages"),
            QStringLiteral("with --all: only these pages, such as 1,3-5 (default all)"),
            QStringLiteral("LIST") },
        { { QStringLiteral("o"), QStringLiteral("output") },
            QStringLiteral("the PNG file to write (required); with --all a PDF or PNG files; - "
                           "writes standard output (with --all the PDF)"),
            QStringLiteral("OUT") },
        { QStringLiteral("dpi"),
            QStringLiteral("the screen's dots per inch, 1 to %1 (default %2)")
                .arg(kMaxDpi)
                .arg(kDefaultDpi),
            QStringLiteral("N") },
        { QStringLiteral("printer"),
            QStringLiteral("draw the dots the print head receives (128 rows) instead of the "
                           "preview") },
        { QStringLiteral("counter"),
            QStringLiteral("which value of the page's counter, from 0 (default 0)"),
            QStringLiteral("K") },
        { QStringLiteral("info"),
            QStringLiteral("print the drawing's measures as one JSON object") },
    };
    if (const auto status = ParseArguments(parser, arguments, kHelp, options))
        return *status;
    const bool all = parser.isSet(QStringLiteral("all"));
    // These options would have no effect with --all, so they are refused rather than silently
    // ignored.
    if (all
        && (parser.isSet(QStringLiteral("page")) || parser.isSet(QStringLiteral("counter"))
            || parser.isSet(QStringLiteral("info")))) {
        PrintError(QStringLiteral("render: --all draws every label; --page, --counter and --info "
                                  "are for one page"));
        return kExitUsage;
    }
    if (!all && parser.isSet(QStringLiteral("pages"))) {
        PrintError(QStringLiteral("render: --pages goes with --all"));
        return kExitUsage;
    }
    if ((!all && !parser.isSet(QStringLiteral("page"))) || !parser.isSet(QStringLiteral("o"))) {
        PrintError(QStringLiteral("render: --page N (or --all) and -o OUT.png are required"));
        return kExitUsage;
    }
    // Both numbers are read before either is judged. An empty result means the option was refused,
    // while a missing option yields its default.
    const std::optional<int> dpi = IntegerOption(
        parser, QStringLiteral("render"), QStringLiteral("dpi"), kDefaultDpi, 1, kMaxDpi);
    const std::optional<int> counter
        = IntegerOption(parser, QStringLiteral("render"), QStringLiteral("counter"), 0, 0, 1000000);
    if (!dpi || !counter)
        return kExitUsage;

    // Needs a positional argument to be there, so it has to stay after ParseArguments.
    const QString file = parser.positionalArguments().at(0);
    const QString output = parser.value(QStringLiteral("o"));
    // The JSON object and the PNG bytes would otherwise run together in one stream.
    if (parser.isSet(QStringLiteral("info")) && IsStandardOutput(output)) {
        PrintError(QStringLiteral("render: --info prints on standard output; give -o a file for "
                                  "the picture"));
        return kExitUsage;
    }
    // Comes before anything is written, so that the picture cannot replace the label file it is
    // drawn from.
    if (OutputIsAnInput(output, { file }))
        return kExitUsage;
    PageList pages;
    PrintSettings settings;
    if (const auto status = ReadLabelFileForCli(file, pages, settings))
        return *status;
    if (all)
        return RenderJob(parser, file, pages, settings, *dpi);

    // With no pages the upper bound would be 0, below the lower bound of 1. Raising it to 1 lets
    // --page 1 through to the clearer message below, while --page 5 is already turned away by the
    // range.
    const std::optional<int> pageNumber = IntegerOption(parser, QStringLiteral("render"),
        QStringLiteral("page"), 1, 1, static_cast<int>(std::max<size_t>(pages.size(), 1)));
    if (!pageNumber)
        return kExitUsage;
    if (pages.empty()) {
        PrintError(InputName(file) + ": holds no page");
        return kExitUsage;
    }
    // Pages are counted from 1 on the command line and from 0 in the list, so --page 3 reads index
    // 2. The range check and the test for an empty list keep the index inside the list.
    const PageView record = pages.page(static_cast<size_t>(*pageNumber - 1));

    LabelDrawResult result;
    QImage picture;
    LabelPictures pictures(settings.diameterTenths, *dpi, *dpi);
    if (parser.isSet(QStringLiteral("printer"))) {
        // Asks for the graphic mode whatever the file's settings say. Without --printer a single
        // page is drawn as a preview even when the file is in graphic mode, unlike --all, which
        // follows the settings.
        const std::optional<PrinterImage> image
            = pictures.Printer(JobPage(record, PrintMode::Graphic, *counter));
        if (!image) {
            PrintError(std::string(kNoImageMemoryMessage));
            return kExitNegative;
        }
        // The measures come from the printer's drawing here, so --info describes the same dots
        // that are saved.
        result = image->drawn;
        picture = HeadPictureImage(HeadPictureOf(*image));
    } else {
        picture = pictures.Preview(JobPage(record, PrintMode::Text, *counter), &result);
    }

    // Saving comes before the measures, so a failed save leaves no JSON on standard output that
    // would look like success.
    if (!SavePng(picture, output))
        return kExitUsage;
    if (parser.isSet(QStringLiteral("info")))
        PrintInfo(result);
    return kExitOk;
}

} // namespace lumtrax::cli
