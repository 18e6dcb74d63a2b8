#pragma once

// The subcommands of lumtrax-cli. Each takes its own arguments (the subcommand name first)
// and returns the exit status: 0 success, 1 a negative result (a page that does not fit, a
// job that stopped early), 2 bad usage or an unreadable file.

#include <QStringList>

namespace lumtrax::cli {

int RunShow(const QStringList& arguments);
int RunCheck(const QStringList& arguments);
int RunPrint(const QStringList& arguments);
int RunRender(const QStringList& arguments);
int RunImport(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunDecode(const QStringList& arguments);

} // namespace lumtrax::cli
