// lumtrax-cli print: the editor's print job on a label file's pages, written to a file or sent
// to a printer port through the port writer.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_files.h"
#include "app/cli/cli_job_notes.h"
#include "app/cli/cli_names.h"
#include "app/cli/cli_progress.h"
#include "app/cli/cli_stop_signals.h"
#include "app/cli/cli_support.h"

#include "core/document/label_file_pages.h"
#include "core/model/file_bytes.h"
#include "core/model/gbk.h"
#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"
#include "core/printing/font_replacement.h"
#include "core/printing/immediate_sink.h"
#include "core/printing/port_report_queue.h"
#include "core/printing/print_progress_rules.h"
#include "core/printing/print_session.h"
#include "ui/platform/qt_surface.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace lumtrax::cli {

namespace {

struct PrintOptions
{
    std::optional<QString> outputPath;
    int portNumber = 0; // 1..5 with --port
    std::vector<size_t> selectedRows;
    FontReplacementChoice replacement = ChooseFontReplacement(kDefaultReplacementIndex, true);
    Answer storeAnswer = Answer::Yes;
    int dpi = 96;
    bool progress = false; // --progress
};

// The job's pages read from the label file as the job goes, once for every copy: the
// command holds a chunk of the file, never all of its pages.
class FileJobPages : public JobPages
{
public:
    // `selected`: the rows to send (ascending), or nothing for all of them.
    FileJobPages(LabelFilePages& file, std::optional<std::vector<bool>> selected)
        : file_(file)
        , selected_(std::move(selected))
    {
        count_ = file_.size();
        if (selected_)
            count_ = static_cast<size_t>(std::count(selected_->begin(), selected_->end(), true));
    }

    size_t Count() override { return count_; }
    bool Rewind() override
    {
        row_ = 0;
        return file_.Rewind();
    }
    bool Next(size_t& row, PageView& page) override
    {
        for (;;) {
            if (!file_.Next(texts_))
                return false;
            const size_t at = row_++;
            if (!selected_ || (*selected_)[at]) {
                row = at;
                page = PageView(texts_, at + 1);
                return true;
            }
        }
    }

private:
    LabelFilePages& file_;
    std::optional<std::vector<bool>> selected_;
    size_t count_ = 0;
    size_t row_ = 0; // of the next page the file gives
    PageTextViews texts_ {};
};

// The graphic job's surface, made when the job asks for it.
class CliSurface
{
public:
    Surface& operator()(int width, int height)
    {
        // The first call fixes the size; later calls hand back the same surface. The unique_ptr
        // makes this class impossible to copy, so the jobs are given it through std::ref, and it
        // has to outlive them.
        if (!surface_)
            surface_ = std::make_unique<QtSurface>(width, height);
        return *surface_;
    }

private:
    std::unique_ptr<QtSurface> surface_;
};

// The job's fields that the progress line shows: the pages begun besides the rest.
class CountedProgress : public RecordedProgress
{
public:
    void SetCurrentPage(const std::string& pageNumber) override
    {
        RecordedProgress::SetCurrentPage(pageNumber);
        ++pagesStarted;
    }

    long long pagesStarted = 0;
};

// What the whole job sends, for the progress line.
struct JobTotals
{
    long long pages = 0; // pages begun (each copy of a page in graphic mode)
    long long images = 0;
    long long blocks = 0;
    long long bytes = 0;
};

// The same job run beforehand into nothing, without pauses, every question answered as the
// real run will answer it: the image sizes, and so the blocks, are known only once drawn.
JobTotals CountJob(
    JobPages& pages, const PrintSettings& settings, const PrintOptions& options)
{
    PrintJobState state;
    NoWaitWaiter waiter;
    PrinterProtocol protocol(state, waiter, settings.printMode);
    SilentPrompts prompts(options.storeAnswer);
    FixedFontReplacement fontChoice(options.replacement);
    CountedProgress progress;
    ImmediateSink sink(state, [](std::string_view) { return true; });
    PrintJobContext context { pages, settings, protocol, prompts, progress, fontChoice, options.dpi,
        options.dpi };
    CliSurface surface;
    RunJobOfMode(context, sink, std::ref(surface));
    return { progress.pagesStarted, state.imagesSent, state.blocksSent, state.bytesSent };
}

// "页面 12/100，图像 30/250，35.2 KiB/120.0 KiB，已用 0:12，剩余约 0:40": the time left is that
// of the pauses still to come, one at least after each block (the printer's pacing, which
// makes up nearly all of a job's time).
QString JobProgressText(const JobTotals& totals, const PrintJobState& state, long long pages,
    PrintMode mode, std::chrono::steady_clock::duration elapsed)
{
    const int pause = mode == PrintMode::Graphic ? state.sleepTime : kTextModePause;
    const long long blocksLeft = std::max(totals.blocks - state.blocksSent, 0LL);
    const auto left = std::chrono::milliseconds(blocksLeft * pause);
    const QString sent
        = QStringLiteral("%1/%2").arg(ByteText(state.bytesSent), ByteText(totals.bytes));
    const QString elapsedText
        = DurationText(std::chrono::duration_cast<std::chrono::seconds>(elapsed));
    const QString leftText = DurationText(std::chrono::ceil<std::chrono::seconds>(left));
    const long long pagesShown = std::min(pages, totals.pages);
    if (mode == PrintMode::Graphic)
        return QCoreApplication::translate("Cli", "页面 %1/%2，图像 %3/%4，%5，已用 %6，剩余约 %7")
            .arg(pagesShown)
            .arg(totals.pages)
            .arg(std::min(state.imagesSent, totals.images))
            .arg(totals.images)
            .arg(sent, elapsedText, leftText);
    return QCoreApplication::translate("Cli", "页面 %1/%2，%3，已用 %4，剩余约 %5")
        .arg(pagesShown)
        .arg(totals.pages)
        .arg(sent, elapsedText, leftText);
}

// Waits as `inner` does and lets the progress line follow after each wait.
class ProgressWaiter : public TransferWaiter
{
public:
    ProgressWaiter(TransferWaiter& inner, std::function<void()> tick)
        : inner_(inner)
        , tick_(std::move(tick))
    { }
    void DispatchNextEvent() override
    {
        inner_.DispatchNextEvent();
        tick_();
    }
    void Pause(int milliseconds) override
    {
        inner_.Pause(milliseconds);
        tick_();
    }
    int64_t NowSeconds() override { return inner_.NowSeconds(); }
    void RunBlocking(
        const std::function<void()>& work, const std::function<void()>& cancel) override
    {
        inner_.RunBlocking(work, cancel);
    }

private:
    TransferWaiter& inner_;
    std::function<void()> tick_;
};

// The job's questions and messages come after the bytes sent before them have been written,
// as they would with every frame written at once; once writing has failed the job is
// cancelled, and nothing more is asked (a question is answered No).
class WrittenBeforePrompts : public UserPrompts
{
public:
    WrittenBeforePrompts(UserPrompts& prompts, GatheredWriter& gathered, PrintJobState& state)
        : prompts_(prompts)
        , gathered_(gathered)
        , state_(state)
    { }
    void Warning(const std::string& text) override
    {
        if (Written())
            prompts_.Warning(text);
    }
    void Information(const std::string& text) override
    {
        if (Written())
            prompts_.Information(text);
    }
    Answer AskYesNo(const std::string& text) override
    {
        // The prompt is reached only after a successful flush, so a question about the printer's
        // store, for example, is not put while the bytes that led to it are still held back.
        return Written() ? prompts_.AskYesNo(text) : Answer::No;
    }
    Answer AskYesNoCancel(const std::string& text, Answer defaultButton) override
    {
        // After a failed write the answer is Cancel, whatever the default button is.
        return Written() ? prompts_.AskYesNoCancel(text, defaultButton) : Answer::Cancel;
    }
    void FileWarning(const std::string& text, const FileError& cause) override
    {
        if (Written())
            prompts_.FileWarning(text, cause);
    }
    // A beep carries no text that has to keep its place behind the bytes, so it does not flush.
    void Beep() override { prompts_.Beep(); }

private:
    // Flushes what is gathered and tells whether that worked. A failure is recorded in the job's
    // shared state as a cancel request, the same flag by which the job is stopped from elsewhere,
    // so no separate error path through the job is needed.
    bool Written()
    {
        if (gathered_.Flush())
            return true;
        state_.cancelRequested = true;
        return false;
    }

    // Held by reference: the prompts, the writer and the state must all outlive this object. The
    // state has to be the one the job's protocol uses, or the cancel request would go unnoticed.
    UserPrompts& prompts_;
    GatheredWriter& gathered_;
    PrintJobState& state_;
};

const CommandHelp kHelp = {
    QStringLiteral("print FILE.lab (--output PATH | --port LPTn) [OPTIONS]"),
    QStringLiteral("Runs the editor's print job on the pages of a label file: the byte stream "
                   "goes to a file or through the port writer to a printer. Material, diameter "
                   "and print mode come from the file unless given. Ctrl+C (SIGINT) or SIGTERM "
                   "during --port stops the job at the next block and lets the port go; a "
                   "second one ends the program at once."),
    { { QStringLiteral("FILE.lab"), QStringLiteral("the label file; - reads standard input") } },
    { { 0, QStringLiteral("the job ran to its end") },
        { 1,
            QStringLiteral("the job stopped early (a signal, --buffer-full no, a write error) or "
                           "the port could not be opened") },
        { 2,
            QStringLiteral("bad usage; the label file cannot be read or is no label file; the "
                           "output cannot be written") } },
};

// Prints and returns the status in one step, so that a bad option can be refused in a single
// return statement.
int UsageError(const QString& message)
{
    PrintError(message);
    return kExitUsage;
}

// Looks the label file through (its header becomes the document's settings, as an open sets
// them) and applies the options; the exit status to stop with (after saying why on standard
// error) on bad usage or an unreadable file. The pages stay in the file.
std::optional<int> ReadOptions(const QStringList& arguments, EditorState& document,
    PrintOptions& options, std::optional<LabelFilePages>& file)
{
    QCommandLineParser parser;
    const QCommandLineOption output(QStringLiteral("output"),
        QStringLiteral("write the printer's byte stream to PATH (- for standard output), "
                       "without the printer's pauses"),
        QStringLiteral("PATH"));
    const QCommandLineOption port(QStringLiteral("port"),
        QStringLiteral("send it to the printer on port LPT1 to LPT5, with the printer's pauses; "
                       "the settings file names each port's device"),
        QStringLiteral("LPTn"));
    const QCommandLineOption mode(QStringLiteral("mode"),
        QStringLiteral("text: the printer's own fonts; graphic: every label as raster images "
                       "(default the file's)"),
        QStringLiteral("text|graphic"));
    const QCommandLineOption material(QStringLiteral("material"),
        QStringLiteral("the material by its index or name: %1 (default the file's)")
            .arg(MaterialChoices()),
        QStringLiteral("N|NAME"));
    const QCommandLineOption diameter(QStringLiteral("diameter"),
        QStringLiteral("the diameter by its position in the material's list, from 0, or by its "
                       "size as show prints it, such as 6.5mm (default the file's)"),
        QStringLiteral("N|SIZE"));
    const QCommandLineOption copies(QStringLiteral("copies"),
        QStringLiteral("1 to 10 copies (default 1)"), QStringLiteral("N"));
    const QCommandLineOption pageList(QStringLiteral("pages"),
        QStringLiteral("only these pages, counted from 1, such as 1,3-5 (default all)"),
        QStringLiteral("LIST"));
    const QCommandLineOption noClear(QStringLiteral("no-clear"),
        QStringLiteral("leave out the sequence that clears the printer before the job"));
    const QCommandLineOption outputOnly(QStringLiteral("output-only"),
        QStringLiteral("text mode: send the pages without the final print command"));
    const QCommandLineOption replaceFont(QStringLiteral("replace-font"),
        QStringLiteral("the printer font for pages in a TrueType font in text mode: 2mm半角, "
                       "2mm全角, 3mm半角, 3mm全角, 6mm半角 or 6mm全角, or 2h, 2f, 3h, 3f, 6h, 6f "
                       "(default 3mm全角)"),
        QStringLiteral("NAME"));
    const QCommandLineOption bufferFull(QStringLiteral("buffer-full"),
        QStringLiteral("when the printer's store is full: yes prints what it holds and goes on, "
                       "no stops the job (default yes)"),
        QStringLiteral("yes|no"));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
        QStringLiteral("the screen's dots per inch the graphic scale is worked out from, 1 to "
                       "%1 (default %2)")
            .arg(kMaxDpi)
            .arg(kDefaultDpi),
        QStringLiteral("N"));
    if (const auto status = ParseArguments(parser, arguments, kHelp,
            { output, port, mode, material, diameter, copies, pageList, noClear, outputOnly,
                replaceFont, bufferFull, dpi, ProgressOption(QStringLiteral("with --port")) }))
        return status;
    options.progress = parser.isSet(QStringLiteral("progress"));
    const QString subcommand = QStringLiteral("print");
    auto wholeNumber = [&](const QCommandLineOption& option, int low, int high) {
        return IntegerOption(parser, subcommand, option.names().first(), low, low, high);
    };

    if (parser.isSet(output) == parser.isSet(port))
        return UsageError(QStringLiteral("print: give either --output PATH or --port LPTn"));
    if (parser.isSet(output)) {
        options.outputPath = parser.value(output);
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
        materialValue = MaterialOfArgument(parser.value(material));
        if (!materialValue)
            return UsageError(
                QStringLiteral("print: --material must be one of %1").arg(MaterialChoices()));
    }
    std::optional<int> copiesValue;
    if (parser.isSet(copies)) {
        copiesValue = wholeNumber(copies, 1, 10);
        if (!copiesValue)
            return kExitUsage;
    }
    if (parser.isSet(replaceFont)) {
        const auto index = ReplacementFontOfArgument(parser.value(replaceFont));
        if (!index)
            return UsageError(QStringLiteral("print: --replace-font must be one of 2mm半角 2mm全角 "
                                             "3mm半角 3mm全角 6mm半角 6mm全角 (or 2h 2f 3h 3f 6h "
                                             "6f)"));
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
    const std::optional<int> dotsPerInch
        = IntegerOption(parser, subcommand, QStringLiteral("dpi"), kDefaultDpi, 1, kMaxDpi);
    if (!dotsPerInch)
        return kExitUsage;
    options.dpi = *dotsPerInch;

    // The file's material, diameter and mode, as opening it in the editor sets them.
    const QString labelFile = parser.positionalArguments().first();
    if (parser.isSet(output) && OutputIsAnInput(parser.value(output), { labelFile }))
        return kExitUsage;
    if (IsStandardInput(labelFile)) {
        // Standard input cannot be read twice: its bytes are kept.
        FileError error;
        std::optional<std::string> bytes = ReadInput(labelFile, &error);
        if (!bytes) {
            PrintError(error);
            return kExitUsage;
        }
        file.emplace(std::move(*bytes), InputName(labelFile));
    } else {
        file.emplace(InputName(labelFile));
    }
    LabelFileRead read;
    LabelFileContents header;
    if (!file->Scan(read, header)) {
        PrintError(*file->error());
        return kExitUsage;
    }
    if (const auto refusal = read.Refusal(InputName(labelFile))) {
        PrintError(*refusal);
        return kExitUsage;
    }
    if (const auto damage = read.Damage(InputName(labelFile)))
        PrintError(*damage);
    ApplyLabelFileHeader(header, document.printSettings);

    PrintSettings& settings = document.printSettings;
    if (modeValue)
        settings.printMode = *modeValue;
    if (materialValue)
        SetMaterialAndDiameter(settings, *materialValue, settings.diameterIndex);
    if (copiesValue)
        settings.copies = *copiesValue;
    if (parser.isSet(diameter)) {
        const auto value = DiameterOfArgument(settings.material, parser.value(diameter));
        if (!value)
            return UsageError(QStringLiteral("print: --diameter of %1 must be one of %2")
                                  .arg(QString::fromUtf8(MaterialName(settings.material)),
                                      DiameterChoices(settings.material)));
        SetMaterialAndDiameter(settings, settings.material, *value);
    }
    if (parser.isSet(pageList)) {
        const auto rows = ParsePageList(parser.value(pageList), file->size());
        if (!rows)
            return UsageError(QStringLiteral("print: --pages must list pages 1 to %1 (like 1,3-5)")
                                  .arg(file->size()));
        settings.scope = PrintScope::Selected;
        options.selectedRows = *rows;
    }
    settings.clearPrinter = !parser.isSet(noClear);
    settings.outputOnly = parser.isSet(outputOnly);
    return std::nullopt;
}

// --output: every block is written at once, so the job makes no pauses. The file is written
// as every output is: a job that fails to write it leaves the previous file as it was. A
// device or FIFO named there is written to as the job goes.
int PrintToFile(const QString& path, PrintJobContext& context, const LabelFilePages& labels)
{
    OutputFile file;
    if (!OpenOutput(file, path))
        return kExitUsage;
    // A failed write is a file error here, not the printer's communication error.
    GatheredWriter gathered([&file](std::string_view bytes) { return file.Write(bytes); });
    ImmediateSink sink(context.protocol.state(),
        [&gathered](std::string_view block) { return gathered.Write(block); });
    WrittenBeforePrompts prompts(context.prompts, gathered, context.protocol.state());
    PrintJobContext job { context.pages, context.settings, context.protocol, prompts,
        context.progress, context.fontPrompt, context.dpiX, context.dpiY };
    CliSurface surface;
    const JobResult result = RunJobOfMode(job, sink, std::ref(surface));
    gathered.Flush();
    if (labels.error()) {
        // The label file could not be read to its end: the output is left as it was.
        PrintError(*labels.error());
        return kExitUsage;
    }
    if (!file.Commit()) { // also after a failed write
        PrintError(file.error());
        return kExitUsage;
    }
    return result == JobResult::Done ? kExitOk : kExitNegative;
}

// --port: through the port writer with the waits and pauses the printer is used with.
int PrintToPort(const SettingsFile& settingsFile, int portNumber, PrintJobContext& context,
    PortReportQueue& reports)
{
    context.protocol.state().sleepTime = SleepTimeFromSettings(settingsFile);
    const std::string device = PortDevicePath(settingsFile, portNumber);
    if (const auto error = settingsFile.ReadError())
        PrintError(error->Line() + "; the settings' defaults are used");

    CliSurface surface;
    const PortJobOutcome outcome = RunPortJob(
        device, reports.Callback(), context, std::ref(surface), {}, OpenFailure::Returned);
    if (outcome.opened != PortOpenResult::Opened) {
        // One line, naming the device or server and why (the errno alone does not say it for
        // a host name that did not resolve).
        const std::string why = outcome.opened == PortOpenResult::CannotOpenPort
            ? DescribePortOpenFailure(outcome.openFailure)
            : device + ": " + PortOpenReason(outcome.opened) + " "
                + std::strerror(outcome.openError);
        if (outcome.openFailure.kind != PortOpenFailure::Kind::Cancelled
            && !context.protocol.state().cancelRequested)
            PrintError(why);
        return kExitNegative;
    }
    if (outcome.writerDetached)
        PrintError(
            QStringLiteral("print: the port writer did not end; the port was closed under it"));
    return outcome.result == JobResult::Done ? kExitOk : kExitNegative;
}

} // namespace

int RunPrint(const QStringList& arguments, const CliContext& cli)
{
    EditorState document;
    PrintOptions options;
    std::optional<LabelFilePages> file;
    if (const auto status = ReadOptions(arguments, document, options, file))
        return *status;
    const PrintSettings& settings = document.printSettings;
    std::optional<std::vector<bool>> selected;
    if (settings.scope == PrintScope::Selected) {
        selected.emplace(file->size(), false);
        for (size_t row : options.selectedRows)
            (*selected)[row] = true;
        options.selectedRows = {};
    }
    FileJobPages pages(*file, std::move(selected));

    FixedFontReplacement fontChoice(options.replacement);
    CountedProgress progress;
    JobNotes prompts(options.storeAnswer, settings.outputOnly, progress.currentPage);
    PrintJobState state;
    PortReportQueue reports;
    QueuedTransferWaiter portWaiter(reports, state, [&prompts](const PortReport& report) {
        if (report.kind == PortReportKind::Error)
            prompts.Warning(kPortErrorMessage);
    });
    NoWaitWaiter fileWaiter;
    if (options.outputPath) {
        PrinterProtocol protocol(state, fileWaiter, settings.printMode);
        PrintJobContext context { pages, settings, protocol, prompts, progress, fontChoice,
            options.dpi, options.dpi };
        return PrintToFile(*options.outputPath, context, *file);
    }

    // A job on a printer runs for as long as the printer's pauses take: a line shows how far
    // it has come and how long the pauses still to come will take.
    ProgressLine line(ProgressLine::StyleFor(options.progress));
    std::optional<JobTotals> totals;
    if (!line.Hidden())
        totals = CountJob(pages, settings, options);
    const auto progressText = [&] {
        return JobProgressText(
            *totals, state, progress.pagesStarted, settings.printMode, line.Elapsed());
    };
    // Ctrl+C stops it as 取消打印 does.
    const StopSignals signals;
    StopOnSignalWaiter stopWaiter(portWaiter, state, signals);
    ProgressWaiter waiter(stopWaiter, [&] {
        if (totals)
            line.Update(progressText);
    });
    PrinterProtocol protocol(state, waiter, settings.printMode);
    PrintJobContext context { pages, settings, protocol, prompts, progress, fontChoice,
        options.dpi, options.dpi };
    const int status = PrintToPort(cli.settings, options.portNumber, context, reports);
    if (totals)
        line.Finish(progressText);
    if (const int signal = signals.Received()) {
        PrintError(QStringLiteral("print: stopped by %1; the port was closed")
                       .arg(QLatin1String(StopSignalName(signal))));
        return kExitNegative;
    }
    if (file->error()) {
        // The label file could not be read to its end: the job stopped there.
        PrintError(*file->error());
        return kExitUsage;
    }
    return status;
}

} // namespace lumtrax::cli
