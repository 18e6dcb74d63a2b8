#include "cli/cli_commands.h"
#include "cli/cli_support.h"

namespace lumtrax::cli {

int RunShow(const QStringList&)
{
    PrintError(QStringLiteral("'show' is not available in this version yet"));
    return kExitUsage;
}

} // namespace lumtrax::cli
