#include "cli/cli_commands.h"
#include "cli/cli_support.h"

namespace lumtrax::cli {

int RunExport(const QStringList&)
{
    PrintError(QStringLiteral("'export' is not available in this version yet"));
    return kExitUsage;
}

} // namespace lumtrax::cli
