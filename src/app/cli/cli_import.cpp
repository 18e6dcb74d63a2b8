// lumtrax-cli import INPUT... -o OUT.lab [table options]: text, table or label files into a new
// label file, as the editor's 导入... and 导入表格... take them. A .csv or .tsv file (or any
// input other than a label file once a table option is given) is read as a table.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_files.h"
#include "app/cli/cli_progress.h"
#include "app/cli/cli_support.h"

#include "core/document/delimited_text.h"
#include "core/document/label_file.h"
#include "core/document/table_import.h"
#include "core/document/text_import.h"
#include "core/document/text_import_encoding.h"
#include "core/model/file_bytes.h"
#include "ui/platform/qt_font_measurer.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <unistd.h>

namespace lumtrax::cli {
namespace {

// Gathers any number of text files, tables and label files into one page list and writes it as a
// new label file. RunImport turns the options into a TableChoices, then takes the inputs in order
// and sends each down one of three paths: label file, table or plain text. All paths add to the
// same editor state, so the order of the inputs is the order of the pages. Any failure returns
// before the output is written, and the notes and lists of pages that do not fit are held back
// until it has been.
const QString kSubcommand = QStringLiteral("import");

// The table options as given; each is left as detected when it is not.
struct TableChoices
{
    // An empty optional here and in the next two fields means that the option was not given, which
    // differs from any value it can have. ImportTableFile then keeps what it detected for that
    // file, so several tables in one run may differ.
    std::optional<TableEncoding> encoding;
    std::optional<char> separator;
    std::optional<bool> header;
    // Columns count from 1. For the second line and the quantity, 0 means that no column is used.
    int line1 = 1;
    int line2 = 0;
    int quantity = 0;
    bool keepEscapes = false;
    PageRecord format = DefaultPage();
    int dpi = kDefaultDpi;
    bool given = false; // a table option was given: every input but a label file is a table
};

// Holds the option objects themselves, so that the parser is set up and later asked with the same
// names, and the help text lists the same options.
struct TableOptionNames
{
    QCommandLineOption separator { QStringLiteral("separator"),
        QStringLiteral("the field separator of a table: , ; or tab (default detected)"),
        QStringLiteral(",|;|tab") };
    // Header and no-header are two switches because there are three cases: yes, no, and neither
    // given, which leaves it to detection.
    QCommandLineOption header { QStringLiteral("header"),
        QStringLiteral("the first row of a table names the columns (default detected)") };
    QCommandLineOption noHeader { QStringLiteral("no-header"),
        QStringLiteral("the first row of a table is a label too") };
    QCommandLineOption encoding { QStringLiteral("encoding"),
        QStringLiteral("the encoding of a table: utf-8 or gbk (default detected)"),
        QStringLiteral("utf-8|gbk") };
    QCommandLineOption line1 { QStringLiteral("line1"),
        QStringLiteral("the column of the first line, counted from 1 (default 1)"),
        QStringLiteral("N") };
    QCommandLineOption line2 { QStringLiteral("line2"),
        QStringLiteral("the column of the second line (default none)"), QStringLiteral("N") };
    QCommandLineOption quantity { QStringLiteral("quantity"),
        QStringLiteral("the column of the quantity, a whole number from 1 to 10000 that becomes "
                       "the repeat count (default none: 1)"),
        QStringLiteral("N") };
    QCommandLineOption formatFrom { QStringLiteral("format-from"),
        QStringLiteral("the new pages take the format of page PAGE (default 1) of FILE.lab "
                       "(default the format of a new page)"),
        QStringLiteral("FILE.lab[:PAGE]") };
    QCommandLineOption keepEscapes { QStringLiteral("keep-escapes"),
        QStringLiteral("a backslash in a cell starts an escape such as \\A00110 (default it "
                       "prints as itself)") };
    QCommandLineOption dpi { QStringLiteral("dpi"),
        QStringLiteral("the screen's dots per inch TrueType fonts are measured at for the fit "
                       "test, 1 to %1 (default %2)")
            .arg(kMaxDpi)
            .arg(kDefaultDpi),
        QStringLiteral("N") };

    // An option added above must be listed here too, or the parser does not know it and rejects it
    // on the command line.
    QList<QCommandLineOption> All() const
    {
        return { separator, header, noHeader, encoding, line1, line2, quantity, formatFrom,
            keepEscapes, dpi };
    }
};

const CommandHelp kHelp = {
    QStringLiteral("import INPUT... -o OUT.lab [TABLE OPTIONS]"),
    QStringLiteral("Reads text files, tables and label files, in the order given, into a new "
                   "label file. A text file gives one page a line (at most 48 bytes; CR LF, LF "
                   "and CR each end a line; a TAB becomes a blank; UTF-8 text is converted to "
                   "GBK). A .csv or .tsv file, or with any table option every input but a label "
                   "file, is a table: one page a row, the first line from one column, a second "
                   "line and a quantity from others. A label file's pages are merged, not its "
                   "header. Every page of a table is fit-tested."),
    { { QStringLiteral("INPUT"),
        QStringLiteral("a text file, a table (.csv, .tsv) or a label file "
                       "(.lab)") } },
    { { 0, QStringLiteral("the label file was written") },
        { 1, QStringLiteral("it was written, but a page of a table does not fit") },
        { 2,
            QStringLiteral("bad usage; an input cannot be read; the label file cannot be "
                           "written") } },
};

// Upper limit for a column number while the options are read, before any table is open. Whether
// the column exists in a given table is checked in ImportTableFile.
constexpr int kMaxColumn = 100000;

// Accepts the character itself or its name in any case, so "semicolon" works where a shell would
// take a bare ; as the end of the command. An empty result means an unknown name and not "detect",
// so the caller asks only when the option is set.
std::optional<char> ParseSeparator(const QString& text)
{
    const QString name = text.toLower();
    if (name == QLatin1String(",") || name == QLatin1String("comma"))
        return kCommaSeparator;
    if (name == QLatin1String(";") || name == QLatin1String("semicolon"))
        return kSemicolonSeparator;
    if (name == QLatin1String("tab") || name == QLatin1String("\t"))
        return kTabSeparator;
    return std::nullopt;
}

// As with the separator, an empty result means a name that is not known, not a request to detect
// the encoding.
std::optional<TableEncoding> ParseEncoding(const QString& text)
{
    const QString name = text.toLower();
    if (name == QLatin1String("utf-8") || name == QLatin1String("utf8"))
        return TableEncoding::Utf8;
    if (name == QLatin1String("gbk"))
        return TableEncoding::Gbk;
    return std::nullopt;
}

// The format of page PAGE of a label file; false after printing why there is none.
bool ReadFormatFrom(const QString& spec, PageRecord& format)
{
    // Until a page suffix is recognised, the whole text is the file name and the page is 1.
    QString file = spec;
    int page = 1;
    // Not a regular expression: a name that is no UTF-8 holds lone surrogates, which it refuses.
    const qsizetype colon = spec.lastIndexOf(QLatin1Char(':'));
    // "a.lab:3" gives "3", while "a.lab" and "a.lab:" both give an empty text and so have no page
    // suffix.
    const QString digits = colon >= 0 ? spec.mid(colon + 1) : QString();
    const bool allDigits = !digits.isEmpty()
        && std::all_of(digits.begin(), digits.end(),
            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    // A file that exists under the full name wins: if "a.lab:3" is itself a file, its page 1 is
    // taken. Only when there is no such file is the text split into "a.lab" and page 3.
    if (allDigits && ::access(QStringToFileName(spec).c_str(), F_OK) != 0) {
        file = spec.left(colon);
        bool ok = false;
        // Digits that exceed an int, such as 99999999999, fail here and become page 0, which the
        // range check below refuses.
        page = digits.toInt(&ok);
        if (!ok)
            page = 0;
    }
    // A state of its own, so that the pages and settings of the format file do not get into the
    // document being built.
    EditorState source;
    if (ReadLabelFileForCli(file, source))
        return false;
    // The test for values below 1 comes first, so the cast never sees a negative number. A file
    // without pages is refused here for every page number.
    if (page < 1 || static_cast<size_t>(page) > source.pages.size()) {
        PrintError(QStringLiteral("%1: --format-from: %2 has no page %3")
                       .arg(kSubcommand, FileNameToQStringKeepingBytes(InputName(file)))
                       .arg(page));
        return false;
    }
    // Pages count from 1 and rows from 0. The record is taken out of the view because `source`
    // ends with this function.
    format = source.pages.page(static_cast<size_t>(page - 1)).Record();
    return true;
}

// Turns the parsed options into a TableChoices, or prints why it cannot and returns nothing. It
// looks at no input, so what it decides holds for every table of the run.
std::optional<TableChoices> ReadTableChoices(
    const QCommandLineParser& parser, const TableOptionNames& names)
{
    TableChoices choices;
    // --dpi is missing from this list on purpose of effect: given alone it leaves a text file a
    // text file, while --line1 2 makes the same file a table.
    for (const QCommandLineOption* option :
        { &names.separator, &names.header, &names.noHeader, &names.encoding, &names.line1,
            &names.line2, &names.quantity, &names.formatFrom, &names.keepEscapes })
        choices.given = choices.given || parser.isSet(option->names().first());

    if (parser.isSet(names.separator)) {
        choices.separator = ParseSeparator(parser.value(names.separator));
        if (!choices.separator) {
            PrintError(QStringLiteral("%1: --separator must be , ; or tab").arg(kSubcommand));
            return std::nullopt;
        }
    }
    if (parser.isSet(names.encoding)) {
        choices.encoding = ParseEncoding(parser.value(names.encoding));
        if (!choices.encoding) {
            PrintError(QStringLiteral("%1: --encoding must be utf-8 or gbk").arg(kSubcommand));
            return std::nullopt;
        }
    }
    if (parser.isSet(names.header) && parser.isSet(names.noHeader)) {
        PrintError(
            QStringLiteral("%1: --header and --no-header exclude each other").arg(kSubcommand));
        return std::nullopt;
    }
    // When exactly one of the two is set, --header gives true and --no-header gives false. With
    // neither, the optional stays empty.
    if (parser.isSet(names.header) || parser.isSet(names.noHeader))
        choices.header = parser.isSet(names.header);

    // The lowest number a user may give is 1, so a 0 in the results below stands for an option
    // that was not given.
    const auto column = [&](const QString& name, int defaultValue) {
        return IntegerOption(parser, kSubcommand, name, defaultValue, 1, kMaxColumn);
    };
    const std::optional<int> line1 = column(QStringLiteral("line1"), 1);
    const std::optional<int> line2 = column(QStringLiteral("line2"), 0);
    const std::optional<int> quantity = column(QStringLiteral("quantity"), 0);
    const std::optional<int> dpi
        = IntegerOption(parser, kSubcommand, QStringLiteral("dpi"), kDefaultDpi, 1, kMaxDpi);
    if (!line1 || !line2 || !quantity || !dpi)
        return std::nullopt;
    choices.line1 = *line1;
    choices.line2 = *line2;
    choices.quantity = *quantity;
    choices.dpi = *dpi;
    choices.keepEscapes = parser.isSet(names.keepEscapes);
    // Done last, as it is the only step here that reads a file; mistakes in the other options are
    // found before that.
    if (parser.isSet(names.formatFrom)
        && !ReadFormatFrom(parser.value(names.formatFrom), choices.format))
        return std::nullopt;
    return choices;
}

// Splits at LF and drops it. "a\nb" gives two lines, a text that ends in LF gives an empty last
// line, and an empty text gives one empty line, so the result always has at least one element.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The condition both finds the next LF and stores its position in `end`; the step then moves
    // `start` behind it.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // What follows the last LF, or the whole text when there is none.
    lines.push_back(text.substr(start));
    return lines;
}

// "import: wires.csv: 页面 3, 7 超出打印机可打印的区域" for the rows (from 0) that do not fit; a
// long list is cut.
QString NotFittingLine(const QString& input, const std::vector<size_t>& rows)
{
    // Up to 20 page numbers are written out; with 21 rows the first 20 are followed by "…".
    constexpr size_t kShown = 20;
    QStringList numbers;
    for (size_t i = 0; i < rows.size() && i < kShown; ++i)
        numbers << QString::number(rows[i] + 1);
    if (rows.size() > kShown)
        numbers << QStringLiteral("…");
    return QStringLiteral("%1: %2: ")
               .arg(kSubcommand, FileNameToQStringKeepingBytes(InputName(input)))
        + QCoreApplication::translate("Cli", "页面 %1 超出打印机可打印的区域")
              .arg(numbers.join(QStringLiteral(", ")));
}

// Reads one table into the pages; its summary, or std::nullopt after printing why the file
// cannot be taken.
std::optional<TableImportSummary> ImportTableFile(EditorState& state, const QString& input,
    const std::string& bytes, const TableChoices& choices, FontMeasurer& measurer)
{
    // Detection fills in every option first, and the choices given on the command line then
    // replace single values.
    TableImportOptions options = DetectedOptions(bytes);
    options.encoding = choices.encoding.value_or(options.encoding);
    options.separator = choices.separator.value_or(options.separator);
    options.header = choices.header.value_or(options.header);
    options.line1Column = choices.line1;
    options.line2Column = choices.line2;
    options.quantityColumn = choices.quantity;
    options.keepEscapes = choices.keepEscapes;
    options.format = choices.format;

    // A column that no row reaches is a wrong number, not a table of empty cells.
    const TableShape shape = ScanTable(bytes, options);
    // Pairs each column with the option it came from, so that the message can name the option to
    // correct. The shape was scanned with the final options, since the separator decides how many
    // columns there are.
    const std::pair<const char*, int> mapped[] = { { "line1", options.line1Column },
        { "line2", options.line2Column }, { "quantity", options.quantityColumn } };
    for (const auto& [name, value] : mapped) {
        // With three columns, --line2 3 passes and --line2 4 is refused. An unused column is 0 and
        // never exceeds the count, and a table in which no column was found skips the check.
        if (shape.columns > 0 && value > shape.columns) {
            PrintError(QStringLiteral("%1: %2 has %3 column(s); --%4 %5 is beyond them")
                           .arg(kSubcommand, FileNameToQStringKeepingBytes(InputName(input)))
                           .arg(shape.columns)
                           .arg(QLatin1String(name))
                           .arg(value));
            return std::nullopt;
        }
    }

    const FitContext fit { measurer, choices.dpi, choices.dpi };
    const TableImportSummary summary = ImportTable(state, bytes, options, fit);
    // Too many pages ends the whole import: the caller returns on the empty result and no label
    // file is written, whatever was read before.
    if (summary.tooManyPages) {
        PrintError(FileError::Of(FileProblem::TooManyPages, InputName(input)));
        return std::nullopt;
    }
    return summary;
}

} // namespace

int RunImport(const QStringList& arguments, const CliContext&)
{
    QCommandLineParser parser;
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") },
        QStringLiteral("the label file to write (required); - writes standard output"),
        QStringLiteral("OUT.lab"));
    const TableOptionNames tableNames;
    // kOneOrMore lets several inputs through, and the use of inputs.last() further down depends on
    // there being at least one.
    if (const auto status = ParseArguments(parser, arguments, kHelp,
            QList { output } + tableNames.All() + QList { ProgressOption() }, kOneOrMore))
        return *status;
    const QStringList inputs = parser.positionalArguments();
    if (!parser.isSet(output)) {
        PrintError(QStringLiteral("import: -o OUT.lab is required; see lumtrax-cli import --help"));
        return kExitUsage;
    }
    // Settled before any input is opened, so a wrong option stops the run while nothing has been
    // read except a --format-from file.
    const std::optional<TableChoices> table = ReadTableChoices(parser, tableNames);
    if (!table)
        return kExitUsage;

    // The output is compared with all inputs, not just the first, because any of them could be the
    // file about to be replaced.
    if (OutputIsAnInput(parser.value(output), inputs))
        return kExitUsage;

    EditorState state; // an empty list and the program-start print settings
    // One measurer serves the fit tests of all tables.
    QtFontMeasurer measurer;
    // Adds up over all tables and decides the exit status at the end.
    int notFitting = 0;
    // Said only once the label file is written: a count is no result before that.
    std::vector<std::string> counts;
    std::vector<std::string> tableSummaries;
    std::vector<QString> notFittingLines;
    // Many inputs or long tables take a while; a quick import says nothing.
    ProgressLine line(
        ProgressLine::StyleFor(parser.isSet(QStringLiteral("progress"))), std::chrono::seconds(1));
    // Reads `state` and `line` through references, so the page count and the time are those at the
    // moment the text is built.
    const auto progressText = [&](qsizetype done, const QString& input) {
        return QCoreApplication::translate("Cli", "导入 %1/%2：%3，%4 个页面，已用 %5")
            .arg(done)
            .arg(inputs.size())
            .arg(FileNameToQStringKeepingBytes(InputName(input)))
            .arg(state.pages.size())
            .arg(DurationText(std::chrono::duration_cast<std::chrono::seconds>(line.Elapsed())));
    };
    qsizetype started = 0;
    for (const QString& input : inputs) {
        // Counted before the input is read, so the progress line names the input being worked on:
        // the first of three shows 1/3.
        ++started;
        line.Update([&] { return progressText(started, input); });
        // Each input follows the ones before it; in the editor the imported rows would stay
        // selected and the next import would go behind the first of them.
        state.pages.ClearSelection();
        const std::string path = QStringToFileName(input);
        // Standard input has no name to tell its kind: a label file is told by its first bytes.
        std::optional<std::string> piped;
        // Standard input can be read only once, so its bytes are kept in `piped` and each of the
        // three paths below works on them instead of reading again.
        if (IsStandardInput(input)) {
            FileError error;
            piped = ReadInput(input, &error);
            if (!piped) {
                PrintError(error);
                return kExitUsage;
            }
        }
        // Label files are sorted out first, so table options never apply to them. A named file is
        // judged by its name alone.
        if (piped ? HasLabelFileIdentification(*piped) : IsLabelFileName(path)) {
            int count = 0;
            // `true` selects insert mode: the pages are added and the file's header does not
            // replace the print settings. The status comes back with its message already printed.
            if (const auto status = piped
                    ? ApplyLabelFileForCli(
                        *piped, InputName(input), state.pages, state.printSettings, true, &count)
                    : ReadLabelFileForCli(input, state.pages, state.printSettings, true, &count))
                return *status;
            // A label file without pages is accepted but leaves no note.
            if (count > 0)
                counts.push_back(ImportDoneMessage(count));
            continue;
        }
        // A piped table has no file name to be recognised by, so it is taken as one only when a
        // table option was given; otherwise it is read as text.
        if (table->given || (!piped && IsTableFileName(path))) {
            FileError error;
            const std::optional<std::string> bytes = piped ? piped : ReadInput(input, &error);
            if (!bytes) {
                PrintError(error);
                return kExitUsage;
            }
            const auto summary = ImportTableFile(state, input, *bytes, *table, measurer);
            // The reason has been printed by ImportTableFile, so only the exit status is left to
            // set.
            if (!summary)
                return kExitUsage;
            notFitting += summary->pagesNotFitting;
            // Core's summary, one fact a line, but for the pages that do not fit: the editor
            // selects them, the command line names them (in an error line, as they make the
            // exit status 1).
            std::vector<std::string> facts = SplitLines(TableImportMessage(*summary));
            // Relies on the message having its line about pages that do not fit in second place,
            // directly behind the first fact. If TableImportMessage changes its order, this index
            // has to follow.
            if (summary->pagesNotFitting > 0 && facts.size() > 1) {
                facts.erase(facts.begin() + 1);
                // The selection holds the rows of this table that do not fit. It must be read now,
                // as the next input starts by clearing it.
                notFittingLines.push_back(NotFittingLine(input, state.pages.SelectedRows()));
            }
            tableSummaries.insert(tableSummaries.end(), facts.begin(), facts.end());
            continue;
        }
        FileError error;
        // RoomForPages is asked anew for each input, because the pages taken from earlier ones
        // have used up part of the limit.
        std::optional<ImportedLines> read = piped
            ? ImportLinesOfBytes(*piped, RoomForPages(state.pages), InputName(input), &error)
            : ReadImportFile(path, RoomForPages(state.pages), &error);
        if (!read) {
            PrintError(error);
            return kExitUsage;
        }
        // Only `lines` is moved from; `read->text` is untouched and still valid for the message
        // below.
        const int count = InsertImportedPages(state.pages, state.modified, std::move(read->lines));
        if (count > 0)
            counts.push_back(ImportDoneMessage(count, read->text));
    }
    line.Finish([&] { return progressText(inputs.size(), inputs.last()); });
    // The settings written are those the state started with, as label files were read in insert
    // mode. This is the first point at which the output is touched.
    if (!WriteOutput(parser.value(output), BuildLabelFile(state.pages, state.printSettings)))
        return kExitUsage;
    // Table notes come first, then the pages that do not fit, then the counts of text and label
    // files, so the messages are grouped by kind and not by input.
    for (const std::string& summary : tableSummaries)
        PrintNote(summary);
    for (const QString& notFittingLine : notFittingLines)
        PrintError(notFittingLine);
    for (const std::string& count : counts)
        PrintNote(count);
    // Status 1 here does not mean that the import failed: the label file has been written with the
    // pages that do not fit in it.
    return notFitting > 0 ? kExitNegative : kExitOk;
}

} // namespace lumtrax::cli
