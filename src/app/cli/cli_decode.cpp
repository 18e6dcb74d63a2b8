// lumtrax-cli decode: a printer stream explained, command by command, with its images as
// pictures.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_files.h"
#include "app/cli/cli_support.h"

#include "core/model/file_bytes.h"
#include "core/printing/stream_decoder.h"
#include "ui/platform/label_pictures.h"
#include "ui/platform/proof_pdf.h"

#include "app/cli/cli_json.h"

#include <cstdio>

namespace lumtrax::cli {

namespace {

// Explains a printer stream on standard output, as a tab-separated or JSON listing, and with -o
// also draws its images into one PDF or a numbered set of PNG files. RunDecode reads all the
// bytes, has DecodePrinterStream turn them into items, images, problems and a summary, and hands
// that one result to the writers, which only read it. Items refer to images by index, and that
// index is what ties a listing entry to its picture. Pictures are written before the listing, so a
// picture that cannot be written ends the run without one.
const char* KindName(StreamItemKind kind)
{
    switch (kind) {
    case StreamItemKind::Command:
        return "command";
    case StreamItemKind::Text:
        return "text";
    case StreamItemKind::ImageData:
        return "image data";
    case StreamItemKind::Unknown:
        break;
    }
    return "unknown";
}

// The bytes of an item as hex; image data is long and stands for itself.
std::string ShownBytes(const StreamItem& item)
{
    if (item.kind == StreamItemKind::ImageData)
        return "(" + std::to_string(item.bytes.size()) + " bytes)";
    // Up to 16 bytes are shown whole; an item of 17 bytes shows its first 16 and "...". Only the
    // listing is cut this way, as the JSON form calls HexBytes on the whole item.
    if (item.bytes.size() <= 16)
        return HexBytes(item.bytes);
    return HexBytes(item.bytes.substr(0, 16)) + " ...";
}

// Only exactly 1 takes the singular, so the results read "0 images", "1 image" and "2 images".
std::string Count(size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The closing line of the listing and the heading of the PDF both use this text, so a change here
// shows in both.
std::string SummaryText(const StreamSummary& s)
{
    return Count(s.bytes, "byte", "bytes") + ", " + Count(s.commands, "command", "commands") + ", "
        + Count(s.textPages, "text page", "text pages") + ", " + Count(s.images, "image", "images")
        + ", " + Count(static_cast<size_t>(s.labels), "label", "labels") + ", "
        + (s.problems ? Count(s.problems, "problem", "problems") : std::string("no problems"));
}

// Merges two lists, items and problems, by their offsets in one pass. This relies on both being in
// rising order of offset, because neither list is searched again.
void PrintListing(const DecodedStream& decoded)
{
    // Index of the next problem to print. It only moves forward, so no problem is printed twice.
    // For an item at offset 10 with 4 bytes, problems up to offset 13 follow it, and one at offset
    // 14 waits for a later item.
    size_t problem = 0;
    for (const StreamItem& item : decoded.items) {
        std::printf("%zu\t%s\t%s\t%s\n", item.offset, ShownBytes(item).c_str(), item.name.c_str(),
            EscapeControlBytes(item.meaning).c_str());
        // The problems found in this item follow it.
        while (problem < decoded.problems.size()
            && decoded.problems[problem].offset < item.offset + item.bytes.size()) {
            std::printf("%zu\t!\tproblem\t%s\n", decoded.problems[problem].offset,
                decoded.problems[problem].message.c_str());
            ++problem;
        }
    }
    std::printf("summary\t%s\n", SummaryText(decoded.summary).c_str());
}

// Unlike the listing, this keeps the problems in an array of their own; a reader matches them to
// items by "offset" and "length".
void PrintListingJson(const DecodedStream& decoded)
{
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const StreamItem& item : decoded.items) {
        nlohmann::ordered_json entry;
        entry["offset"] = item.offset;
        entry["length"] = item.bytes.size();
        entry["kind"] = KindName(item.kind);
        entry["name"] = item.name;
        // Image data is left without "bytes"; its "length" still tells how much there was.
        if (item.kind != StreamItemKind::ImageData)
            entry["bytes"] = HexBytes(item.bytes);
        entry["meaning"] = item.meaning;
        // `image` is an index from 0, and a negative value means that the item has no image. The
        // output counts from 1, so index 0 becomes 1, the same number the PDF caption and the PNG
        // file name carry.
        if (item.image >= 0)
            entry["image"] = item.image + 1;
        items.push_back(entry);
    }
    nlohmann::ordered_json images = nlohmann::ordered_json::array();
    for (const StreamImage& image : decoded.images) {
        nlohmann::ordered_json entry;
        entry["offset"] = image.offset;
        entry["material"] = image.material;
        entry["diameter"] = image.diameterIndex;
        entry["count"] = image.count;
        // Both sizes are given, so that an image whose data came out shorter or longer than its
        // command announced can be recognised.
        entry["announcedBytes"] = image.announcedBytes;
        entry["receivedBytes"] = image.receivedBytes;
        entry["width"] = image.picture.width;
        images.push_back(entry);
    }
    nlohmann::ordered_json problems = nlohmann::ordered_json::array();
    for (const StreamProblem& p : decoded.problems)
        problems.push_back({ { "offset", p.offset }, { "message", p.message } });
    const StreamSummary& s = decoded.summary;
    nlohmann::ordered_json summary;
    summary["bytes"] = s.bytes;
    summary["commands"] = s.commands;
    summary["textPages"] = s.textPages;
    summary["images"] = s.images;
    summary["labels"] = s.labels;
    summary["problems"] = s.problems;

    // ordered_json keeps its keys in the order of insertion, so these assignments also fix the
    // order of the sections in the output.
    nlohmann::ordered_json all = JsonDocument();
    all["items"] = items;
    all["images"] = images;
    all["problems"] = problems;
    all["summary"] = summary;
    cli::PrintJson(all, 2);
}

// Every image as the head received it, in true size.
bool WriteImagesPdf(const QString& path, const QString& file, const DecodedStream& decoded)
{
    ProofPdf pdf(ShownInputName(file),
        { QString::fromStdString(SummaryText(decoded.summary)),
            QStringLiteral("每个图像按打印头收到的点阵绘制（300 dpi，128 点高），纸上 1 "
                           "毫米即标签上 1 毫米。") });
    // The loop goes over the items and not the images because the caption needs the command's
    // meaning. Taking commands alone keeps an image-data item that refers to the same picture from
    // adding it a second time.
    for (const StreamItem& item : decoded.items) {
        if (item.kind != StreamItemKind::Command || item.image < 0)
            continue;
        // The check above has ruled out negative values, which the cast would turn into a huge
        // index.
        const StreamImage& image = decoded.images[static_cast<size_t>(item.image)];
        // The repeat count is noted only when it is not 1: a count of 3 gives "×3".
        pdf.AddLabel(QStringLiteral("图像 %1　偏移 %2　%3")
                         .arg(item.image + 1)
                         .arg(image.offset)
                         .arg(QString::fromStdString(item.meaning)),
            HeadPictureImage(image.picture), kPrinterDpi,
            image.count != 1 ? QStringLiteral("×%1").arg(image.count) : QString());
    }
    return WriteOutput(path, pdf.Finish());
}

bool WriteImagesPng(const QString& path, const QString& file, const DecodedStream& decoded)
{
    // A stream without images writes no file and still succeeds. When one image fails the loop
    // stops there, and the PNG files written before it stay.
    for (size_t i = 0; i < decoded.images.size(); ++i) {
        const QString name = NumberedPath(path, i + 1);
        // The check is made on each numbered name, since those are the files written and not
        // `path` itself.
        if (OutputIsAnInput(name, { file })
            || !SavePng(HeadPictureImage(decoded.images[i].picture), name))
            return false;
    }
    return true;
}

const CommandHelp kHelp = {
    QStringLiteral("decode STREAM.bin [-o OUT.pdf|OUT.png] [--json]"),
    QStringLiteral("Explains a printer stream, as print --output writes it or as a port received "
                   "it: one line per command or text run with its offset, its bytes and its "
                   "meaning, then a summary. Unknown or damaged bytes are reported where they "
                   "stand (a \"!\" line) and reading goes on behind them."),
    { { QStringLiteral("STREAM.bin"),
        QStringLiteral("the printer stream; - reads standard input") } },
    { { 0, QStringLiteral("the stream holds no problem") },
        { 1, QStringLiteral("the stream holds unknown or damaged bytes") },
        { 2,
            QStringLiteral("bad usage; the stream cannot be read; a picture cannot be written") } },
};

} // namespace

int RunDecode(const QStringList& arguments, const CliContext&)
{
    QCommandLineParser parser;
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") },
        QStringLiteral("draw every image as the head received it into a PDF when OUT ends in "
                       ".pdf, else into one PNG each (OUT-0001.png, ...)"),
        QStringLiteral("OUT"));
    const QCommandLineOption json(
        QStringLiteral("json"), QStringLiteral("the listing as one JSON object"));
    if (const auto status = ParseArguments(parser, arguments, kHelp, { output, json }))
        return *status;

    const QString file = parser.positionalArguments().first();
    // Tested before the input is read, so a refused call consumes nothing from a pipe.
    if (parser.isSet(output) && IsStandardOutput(parser.value(output))) {
        PrintError(QStringLiteral("decode: the listing goes to standard output; give -o a file "
                                  "for the pictures"));
        return kExitUsage;
    }
    FileError error;
    const std::optional<std::string> bytes = ReadInput(file, &error);
    if (!bytes) {
        PrintError(error);
        return kExitUsage;
    }
    const DecodedStream decoded = DecodePrinterStream(*bytes);

    if (parser.isSet(output)) {
        const QString path = parser.value(output);
        // The ending is compared without regard to case, so OUT.PDF also gives a PDF; any other
        // name is taken as the pattern for PNG files.
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            if (!WriteImagesPng(path, file, decoded))
                return kExitUsage;
        } else if (OutputIsAnInput(path, { file }) || !WriteImagesPdf(path, file, decoded)) {
            // The order within the condition matters: the check for an output that is also the
            // input must come before the write. For PNG files WriteImagesPng does the same check
            // itself.
            return kExitUsage;
        }
    }

    if (parser.isSet(json))
        PrintListingJson(decoded);
    else
        PrintListing(decoded);
    // Problems change only the exit status; the listing has been printed in full by now.
    return decoded.problems.empty() ? kExitOk : kExitNegative;
}

} // namespace lumtrax::cli
