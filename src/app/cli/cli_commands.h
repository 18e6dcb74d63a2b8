#pragma once

// The subcommands of lumtrax-cli. Each takes its own arguments (the subcommand name first) and
// what main() made for all of them, and returns the exit status: 0 success, 1 a negative
// result (a page that does not fit, a job that stopped early), 2 bad usage or an unreadable
// file.

#include <QStringList>

namespace lumtrax {
class SettingsFile;
}

namespace lumtrax::cli {

// What every subcommand is handed: the user's settings file (read only when a subcommand
// asks it for a key).
struct CliContext
{
    SettingsFile& settings;
};

int RunShow(const QStringList& arguments, const CliContext& context);
int RunCheck(const QStringList& arguments, const CliContext& context);
int RunPrint(const QStringList& arguments, const CliContext& context);
int RunRender(const QStringList& arguments, const CliContext& context);
int RunImport(const QStringList& arguments, const CliContext& context);
int RunExport(const QStringList& arguments, const CliContext& context);
int RunDecode(const QStringList& arguments, const CliContext& context);

} // namespace lumtrax::cli
