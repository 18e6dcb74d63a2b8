#include "app/cli/cli_help.h"

#include <QRegularExpression>
#include <QStringList>

namespace lumtrax::cli {
namespace {

constexpr int kWidth = 80; // columns of the help text
constexpr int kIndent = 24; // where a description starts

// Columns a text takes on a terminal: Chinese characters take two.
int Columns(const QString& text)
{
    int columns = 0;
    for (const QChar c : text)
        columns += c.unicode() >= 0x2E80 ? 2 : 1;
    return columns;
}

// `text` in lines of at most kWidth columns, the first behind `first` (padded to `indent`
// columns, or alone on its line when longer), the others indented by `indent` columns.
QString Wrapped(const QString& first, const QString& text, int indent)
{
    QString out = first;
    int column = Columns(first);
    if (!first.isEmpty() && column + 1 >= indent) {
        out += QLatin1Char('\n');
        column = 0;
    }
    // A bare number stays on the line of the word behind it: "0 套管 (sleeve)" never splits
    // between the index and its name.
    QStringList words;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        static const QRegularExpression number(QStringLiteral("^\\d+$"));
        if (!words.isEmpty() && number.match(words.last()).hasMatch())
            words.last() += QLatin1Char(' ') + word;
        else
            words.append(word);
    }
    bool lineStarted = false;
    for (const QString& word : words) {
        const int columns = Columns(word);
        if (lineStarted && column + 1 + columns > kWidth) {
            out += QLatin1Char('\n');
            column = 0;
            lineStarted = false;
        }
        if (!lineStarted) {
            out += QString(indent - column, QLatin1Char(' '));
            column = indent;
        } else {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += columns;
        lineStarted = true;
    }
    return out + QLatin1Char('\n');
}

QString OptionNames(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = QStringLiteral("  ") + names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

} // namespace

QCommandLineOption HelpOption()
{
    return { { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("this text") };
}

QCommandLineOption QuietOption()
{
    return { { QStringLiteral("q"), QStringLiteral("quiet") },
        QStringLiteral("say nothing on standard error but errors (no notes, no progress)") };
}

QCommandLineOption ProgressOption(const QString& when)
{
    return { QStringLiteral("progress"),
        (when.isEmpty() ? QString() : when + QStringLiteral(": "))
            + QStringLiteral("progress as plain lines, also when standard error is no terminal "
                             "(on a terminal one line is redrawn in place)") };
}

QString CommandHelpText(const CommandHelp& help, const QList<QCommandLineOption>& options)
{
    QString text;
    const QStringList usages = help.synopsis.split(QLatin1Char('\n'));
    for (int i = 0; i < usages.size(); ++i)
        text += (i == 0 ? QStringLiteral("Usage: ") : QStringLiteral("       "))
            + QStringLiteral("lumtrax-cli ") + usages[i] + QLatin1Char('\n');
    text += QLatin1Char('\n') + Wrapped(QString(), help.summary, 0);
    if (!help.arguments.empty()) {
        text += QStringLiteral("\nArguments:\n");
        for (const auto& [name, what] : help.arguments)
            text += Wrapped(QStringLiteral("  ") + name, what, kIndent);
    }
    text += QStringLiteral("\nOptions:\n");
    for (const QCommandLineOption& option : options)
        text += Wrapped(OptionNames(option), option.description(), kIndent);
    if (!help.exitStatuses.empty()) {
        text += QStringLiteral("\nExit status:\n");
        // A one-digit status takes 3 columns, so an indent of 5 leaves two blanks before its
        // meaning.
        for (const auto& [status, what] : help.exitStatuses)
            text += Wrapped(QStringLiteral("  %1").arg(status), what, 5);
    }
    return text;
}

} // namespace lumtrax::cli
