#include "cli/cli_commands.h"
#include "cli/cli_support.h"

namespace lumtrax::cli {

int RunPrint(const QStringList&)
{
    PrintError(QStringLiteral("'print' is not available in this version yet"));
    return kExitUsage;
}

} // namespace lumtrax::cli
