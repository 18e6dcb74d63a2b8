#pragma once

// What `lumtrax-cli SUBCOMMAND --help` prints: the synopsis, what the subcommand does, its
// arguments, its options (from the very options its parser takes, so that the two cannot
// differ) and its exit statuses.

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace lumtrax::cli {

struct CommandHelp
{
    QString synopsis; // after "lumtrax-cli ", one usage a line
    QString summary; // what the subcommand does, one paragraph
    std::vector<std::pair<QString, QString>> arguments; // positional arguments and what they are
    std::vector<std::pair<int, QString>> exitStatuses;
};

// The help text of the subcommand with these options.
QString CommandHelpText(const CommandHelp& help, const QList<QCommandLineOption>& options);

// The options every subcommand takes besides its own: --help, and --quiet (only errors on
// standard error).
QCommandLineOption HelpOption();
QCommandLineOption QuietOption();

// --progress, for the subcommands that can take long: plain progress lines also when standard
// error is no terminal.
// `when` says for what part of the subcommand, if not for all of it.
QCommandLineOption ProgressOption(const QString& when = {});

} // namespace lumtrax::cli
