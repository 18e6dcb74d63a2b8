/*
 * Gives the subcommands their messages on standard error, their argument checks, PNG output,
 * numbered file names and page lists. ParseArguments has to run before the first PrintNote, as it
 * sets the quiet flag that notes obey and errors ignore. Messages pass through BeforeLine, which
 * runs the hook left by SetBeforeEachLine. ParseArguments and IntegerOption print their own error
 * line before they report failure, while ParsePageList fails silently and leaves the message to
 * its caller.
 */
#include "app/cli/cli_support.h"

#include "app/cli/cli_files.h"
#include "core/model/file_bytes.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace lumtrax::cli {

namespace {

bool quiet = false;
std::function<void()> beforeEachLine;

void BeforeLine()
{
    // Calling an empty std::function throws, so no hook has to be tested for.
    if (beforeEachLine)
        beforeEachLine();
}

} // namespace

void PrintError(const QString& message)
{
    BeforeLine();
    std::fprintf(stderr, "lumtrax-cli: %s\n", QStringToFileName(message).c_str());
}

void PrintError(const std::string& utf8Message)
{
    PrintError(QString::fromStdString(utf8Message));
}

void PrintError(const FileError& error)
{
    // The file's name as the file system has it, the reason as the system words it.
    BeforeLine();
    // Written straight from the error's own bytes, without a detour through QString.
    std::fprintf(stderr, "lumtrax-cli: %s\n", error.Line().c_str());
}

// The hook stays until it is replaced, so whatever it captures must live that long.
void SetBeforeEachLine(std::function<void()> before)
{
    beforeEachLine = std::move(before);
}

void PrintNote(const QString& message)
{
    // Returns ahead of the hook, so a suppressed note leaves a progress line alone.
    if (quiet)
        return;
    BeforeLine();
    std::fprintf(stderr, "%s\n", QStringToFileName(message).c_str());
}

void PrintNote(const std::string& utf8Message)
{
    PrintNote(QString::fromStdString(utf8Message));
}

bool Quiet()
{
    return quiet;
}

std::optional<int> ParseArguments(QCommandLineParser& parser, const QStringList& arguments,
    const CommandHelp& help, const QList<QCommandLineOption>& options, int positionalCount)
{
    // The parser takes the first argument for the program name, so the subcommand is not counted
    // among the positional arguments.
    const QString subcommand = arguments.value(0);
    // Makes -quiet mean --quiet instead of a bundle of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QList<QCommandLineOption> all = options;
    all << QuietOption() << HelpOption();
    parser.addOptions(all);
    const bool parsed = parser.parse(arguments);
    quiet = parser.isSet(QStringLiteral("quiet"));
    // --help wins over everything else on the line, as a user who asks for it is unsure of it.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(CommandHelpText(help, all).toUtf8().constData(), stdout);
        return kExitOk;
    }
    if (!parsed) {
        QString why = parser.errorText();
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        // Both texts go into one arg call, so a "%1" typed by the user within the parser's message
        // is not replaced in turn.
        PrintError(QStringLiteral("%1: %2; see lumtrax-cli %1 --help").arg(subcommand, why));
        return kExitUsage;
    }
    const qsizetype given = parser.positionalArguments().size();
    // With kOneOrMore only an empty list is refused; otherwise the count must match exactly.
    if (positionalCount == kOneOrMore ? given == 0 : given != positionalCount) {
        PrintError(QStringLiteral("%1: expected %2; see lumtrax-cli %1 --help")
                       .arg(subcommand,
                           positionalCount == kOneOrMore ? QStringLiteral("one or more input files")
                               : positionalCount == 1
                               ? QStringLiteral("one file argument")
                               : QStringLiteral("%1 file arguments").arg(positionalCount)));
        return kExitUsage;
    }
    return std::nullopt;
}

std::optional<int> IntegerOption(const QCommandLineParser& parser, const QString& subcommand,
    const QString& name, int defaultValue, int minimum, int maximum)
{
    // The default is returned without a range check.
    if (!parser.isSet(name))
        return defaultValue;
    bool ok = false;
    // toInt also clears ok on overflow. With limits 1 and 2400, " 300 " gives 300, while "0",
    // "2401" and "3.5" are refused.
    const int value = parser.value(name).trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum) {
        PrintError(QStringLiteral("%1: --%2 must be a whole number from %3 to %4")
                       .arg(subcommand, name)
                       .arg(minimum)
                       .arg(maximum));
        return std::nullopt;
    }
    return value;
}

bool SavePng(const QImage& picture, const QString& path)
{
    // Encoded in memory first, so a failed encoding never reaches the output path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        PrintError(path + QStringLiteral(": the picture could not be encoded as PNG"));
        return false;
    }
    return WriteOutput(
        path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QString NumberedPath(const QString& path, size_t number)
{
    // Only the part after the last dot counts as suffix: "a.tar.gz" with 7 gives "a.tar-0007.gz",
    // and "out" gives "out-0007".
    const QString suffix = QFileInfo(path).suffix();
    const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return base + QStringLiteral("-%1").arg(number, 4, 10, QLatin1Char('0'))
        + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

std::optional<std::vector<size_t>> ParsePageList(const QString& text, size_t rowCount)
{
    // One item, a page or a range, with spaces allowed around the numbers. An empty item does not
    // match, so "" and "1,,3" are malformed.
    static const QRegularExpression item(QStringLiteral("^\\s*(\\d+)\\s*(?:-\\s*(\\d+)\\s*)?$"));
    std::vector<size_t> rows;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch match = item.match(part);
        if (!match.hasMatch())
            return std::nullopt;
        bool ok = true;
        const qulonglong first = match.captured(1).toULongLong(&ok);
        // ok keeps only the last conversion's result; a first number that overflows comes back as
        // 0 and is caught by first < 1.
        const qulonglong last
            = match.captured(2).isEmpty() ? first : match.captured(2).toULongLong(&ok);
        // Checked before the loop, so a huge range such as 1-999999999 is refused without filling
        // the vector.
        if (!ok || first < 1 || last < first || last > rowCount)
            return std::nullopt;
        for (qulonglong page = first; page <= last; ++page)
            rows.push_back(static_cast<size_t>(page - 1));
    }
    // unique drops only neighbouring duplicates, hence the sort: "5,1-2,2" gives 4,0,1,1, then
    // 0,1,4.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::string EscapeControlBytes(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        // Where char is signed, the bytes of a multibyte UTF-8 character are negative and would
        // pass for control bytes without the cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace lumtrax::cli
