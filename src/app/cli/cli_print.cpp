// lumtrax-cli print: the editor's print job on a label file's pages, written to a file or sent
// to a printer port through the port writer.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "core/model/settings_file.h"
#include "core/printing/font_replacement.h"
#include "core/printing/graphic_job.h"
#include "core/printing/immediate_sink.h"
#include "core/printing/port_report_queue.h"
#include "core/printing/port_writer.h"
#include "core/printing/print_job.h"
#include "core/printing/print_progress_rules.h"
#include "core/printing/text_job.h"
#include "ui/platform/qt_surface.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace lumtrax::cli {

namespace {

using JobRunner = std::function<JobResult(PrintJobContext&)>;

// The job of a print mode.
JobRunner JobForMode(PrintMode printMode)
{
    if (printMode == PrintMode::Text)
        return RunTextJob;
    return [](PrintJobContext& context) {
        QtSurface surface(kPrinterSurfaceWidth, PrinterSurfaceHeight(context.dpiX, context.dpiY));
        return RunGraphicJob(context, surface);
    };
}

struct PrintOptions
{
    std::string labelPath;
    std::optional<std::string> outputPath;
    int portNumber = 0; // 1..5 with --port
    PrintSettings settings;
    std::vector<size_t> selectedRows;
    FontReplacementChoice replacement = ChooseFontReplacement(kDefaultReplacementIndex, true);
    Answer storeAnswer = Answer::Yes;
    int dpi = 96;
};

// A whole number within [low, high] from an option's text.
std::optional<int> IntOption(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

bool UsageError(const QString& message)
{
    PrintError(message);
    return false;
}

// Reads the label file and applies the options; false (after one line on standard error) on
// bad usage or an unreadable file.
bool ReadOptions(
    const QStringList& arguments, PageList& pages, PrintOptions& options, CliPrompts& prompts)
{
    QCommandLineParser parser;
    const QCommandLineOption output(
        QStringLiteral("output"), QStringLiteral("byte stream file"), QStringLiteral("PATH"));
    const QCommandLineOption port(
        QStringLiteral("port"), QStringLiteral("printer port"), QStringLiteral("LPTn"));
    const QCommandLineOption mode(
        QStringLiteral("mode"), QStringLiteral("text or graphic"), QStringLiteral("MODE"));
    const QCommandLineOption material(
        QStringLiteral("material"), QStringLiteral("material"), QStringLiteral("N"));
    const QCommandLineOption diameter(
        QStringLiteral("diameter"), QStringLiteral("diameter"), QStringLiteral("N"));
    const QCommandLineOption copies(
        QStringLiteral("copies"), QStringLiteral("1 to 10"), QStringLiteral("N"));
    const QCommandLineOption pageList(
        QStringLiteral("pages"), QStringLiteral("pages"), QStringLiteral("LIST"));
    const QCommandLineOption noClear(QStringLiteral("no-clear"), QStringLiteral("no clear"));
    const QCommandLineOption outputOnly(
        QStringLiteral("output-only"), QStringLiteral("no print command"));
    const QCommandLineOption replaceFont(
        QStringLiteral("replace-font"), QStringLiteral("fixed font"), QStringLiteral("NAME"));
    const QCommandLineOption bufferFull(
        QStringLiteral("buffer-full"), QStringLiteral("yes|no"), QStringLiteral("ANSWER"));
    const QCommandLineOption dpi(
        QStringLiteral("dpi"), QStringLiteral("screen dpi"), QStringLiteral("N"));
    parser.addOptions({ output, port, mode, material, diameter, copies, pageList, noClear,
        outputOnly, replaceFont, bufferFull, dpi });
    if (!ParseArguments(parser, arguments, 1))
        return false;

    if (parser.isSet(output) == parser.isSet(port))
        return UsageError(QStringLiteral("print: give either --output PATH or --port LPTn"));
    if (parser.isSet(output)) {
        options.outputPath = LocalPath(parser.value(output));
    } else {
        const std::string name = parser.value(port).trimmed().toUpper().toStdString();
        options.portNumber = PortNumber(name);
        if (!options.portNumber)
            return UsageError(QStringLiteral("print: --port must be LPT1 to LPT5"));
    }

    std::optional<PrintMode> modeValue;
    if (parser.isSet(mode)) {
        const QString text = parser.value(mode);
        if (text == QLatin1String("text"))
            modeValue = PrintMode::Text;
        else if (text == QLatin1String("graphic"))
            modeValue = PrintMode::Graphic;
        else
            return UsageError(QStringLiteral("print: --mode must be text or graphic"));
    }
    std::optional<int> materialValue;
    if (parser.isSet(material)) {
        materialValue = IntOption(parser.value(material), 0, kMaterialCount - 1);
        if (!materialValue)
            return UsageError(
                QStringLiteral("print: --material must be 0 to %1").arg(kMaterialCount - 1));
    }
    if (parser.isSet(copies)) {
        const auto value = IntOption(parser.value(copies), 1, 10);
        if (!value)
            return UsageError(QStringLiteral("print: --copies must be 1 to 10"));
        options.settings.copies = *value;
    }
    if (parser.isSet(replaceFont)) {
        const auto gbk = Utf8ToGbk(parser.value(replaceFont).trimmed().toStdString());
        const auto index = gbk ? ReplacementFontIndex(*gbk) : std::nullopt;
        if (!index)
            return UsageError(QStringLiteral("print: --replace-font must be one of 2mm半角 2mm全角 "
                                             "3mm半角 3mm全角 6mm半角 6mm全角"));
        options.replacement = ChooseFontReplacement(*index, true);
    }
    if (parser.isSet(bufferFull)) {
        const QString text = parser.value(bufferFull);
        if (text == QLatin1String("yes"))
            options.storeAnswer = Answer::Yes;
        else if (text == QLatin1String("no"))
            options.storeAnswer = Answer::No;
        else
            return UsageError(QStringLiteral("print: --buffer-full must be yes or no"));
    }
    const std::optional<int> dotsPerInch = IntegerOption(
        parser, QStringLiteral("print"), QStringLiteral("dpi"), kDefaultDpi, 1, kMaxDpi);
    if (!dotsPerInch)
        return false;
    options.dpi = *dotsPerInch;

    // The file's material, diameter and mode, as opening it in the editor sets them.
    const QString labelArgument = parser.positionalArguments().first();
    options.labelPath = LocalPath(labelArgument);
    QFile file(labelArgument);
    if (!file.open(QIODevice::ReadOnly))
        return UsageError(
            QStringLiteral("print: cannot read %1: %2").arg(labelArgument, file.errorString()));
    const QByteArray bytes = file.readAll();
    const std::string_view data(bytes.constData(), static_cast<size_t>(bytes.size()));
    const LabelFileContents contents = ParseLabelFile(data);
    if (contents.status != LabelFileContents::Status::Valid) {
        if (contents.status == LabelFileContents::Status::BadIdentification)
            prompts.Warning(kLabelIdentificationMessage);
        return UsageError(QStringLiteral("print: %1 is not a label file").arg(labelArgument));
    }
    bool modified = false;
    ReadLabelFileBytes(pages, options.settings, modified, data, false, prompts);

    PrintSettings& settings = options.settings;
    if (modeValue)
        settings.printMode = *modeValue;
    if (materialValue)
        SetMaterialAndDiameter(settings, *materialValue, settings.diameterIndex);
    if (parser.isSet(diameter)) {
        const int count = DiameterCount(settings.material);
        const auto value = IntOption(parser.value(diameter), 0, count - 1);
        if (!value)
            return UsageError(QStringLiteral("print: --diameter must be 0 to %1 for this material")
                                  .arg(count - 1));
        SetMaterialAndDiameter(settings, settings.material, *value);
    }
    if (parser.isSet(pageList)) {
        const auto rows = ParsePageList(parser.value(pageList), pages.size());
        if (!rows)
            return UsageError(QStringLiteral("print: --pages must list pages 1 to %1 (like 1,3-5)")
                                  .arg(pages.size()));
        settings.scope = PrintScope::Selected;
        options.selectedRows = *rows;
    }
    settings.clearPrinter = !parser.isSet(noClear);
    settings.outputOnly = parser.isSet(outputOnly);
    return true;
}

bool WriteAll(int fd, std::string_view block)
{
    while (!block.empty()) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        block.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// --output: every block is written at once, so the job makes no pauses.
int PrintToFile(const PrintOptions& options, const JobRunner& runJob, PrintJobContext& context,
    PrintJobState& state, CliPrompts& prompts)
{
    const std::string& path = *options.outputPath;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        PrintError(QStringLiteral("print: cannot write %1: %2")
                       .arg(QFile::decodeName(path.c_str()),
                           QString::fromLocal8Bit(std::strerror(errno))));
        return kExitUsage;
    }
    ImmediateSink sink(
        state, [fd](std::string_view block) { return WriteAll(fd, block); }, &prompts);
    context.protocol.SetSink(&sink);
    const JobResult result = runJob(context);
    context.protocol.SetSink(nullptr);
    if (::close(fd) != 0) {
        PrintError(QStringLiteral("print: writing %1 failed: %2")
                       .arg(QFile::decodeName(path.c_str()),
                           QString::fromLocal8Bit(std::strerror(errno))));
        return kExitNegative;
    }
    return result == JobResult::Done ? kExitOk : kExitNegative;
}

// --port: through the port writer with the pauses the printer is used with.
int PrintToPort(const PrintOptions& options, const JobRunner& runJob, PrintJobContext& context,
    PortReportQueue& reports, CliPrompts& prompts)
{
    const SettingsFile settingsFile(SettingsFile::DefaultPath());
    context.protocol.state().sleepTime = SleepTimeFromSettings(settingsFile);
    const std::string device = PortDevicePath(settingsFile, options.portNumber);
    if (const auto error = settingsFile.ReadError())
        PrintError(error->Line() + "; the settings' defaults are used");

    PortWriter writer(prompts, reports.Callback());
    int error = 0;
    const PortOpenResult opened = writer.OpenPort(device, &error);
    if (opened != PortOpenResult::Opened) {
        prompts.Warning(kPortOpenFailedMessage);
        PrintError(
            QStringLiteral("print: LPT%1 (%2): %3 %4")
                .arg(options.portNumber)
                .arg(QFile::decodeName(device.c_str()), QString::fromUtf8(PortOpenReason(opened)),
                    QString::fromLocal8Bit(std::strerror(error))));
        return kExitNegative;
    }
    // As the print dialog does, the job starts half a second after the port is open.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    context.protocol.SetSink(&writer);
    const JobResult result = runJob(context);
    context.protocol.SetSink(nullptr);
    writer.ClosePort();
    if (writer.WriterDetached())
        PrintError(
            QStringLiteral("print: the port writer did not end; the port was closed under it"));
    return result == JobResult::Done ? kExitOk : kExitNegative;
}

} // namespace

int RunPrint(const QStringList& arguments)
{
    PageList pages;
    PrintOptions options;
    CliPrompts fileMessages;
    if (!ReadOptions(arguments, pages, options, fileMessages))
        return kExitUsage;
    pages.SelectOnly(options.selectedRows);

    const JobRunner runJob = JobForMode(options.settings.printMode);

    CliPrompts prompts(options.storeAnswer);
    FixedFontReplacement fontChoice(options.replacement);
    RecordedProgress progress;
    PrintJobState state;
    PortReportQueue reports;
    QueuedTransferWaiter portWaiter(reports, state, [&prompts](const PortReport& report) {
        if (report.kind == PortReportKind::Error)
            prompts.Warning(kPortErrorMessage);
    });
    NoWaitWaiter fileWaiter;
    TransferWaiter& waiter = options.outputPath ? static_cast<TransferWaiter&>(fileWaiter)
                                                : static_cast<TransferWaiter&>(portWaiter);
    PrinterProtocol protocol(state, waiter, options.settings.printMode);
    PrintJobContext context { pages, options.settings, protocol, prompts, progress, fontChoice,
        options.dpi, options.dpi };

    if (options.outputPath)
        return PrintToFile(options, runJob, context, state, prompts);
    return PrintToPort(options, runJob, context, reports, prompts);
}

} // namespace lumtrax::cli
