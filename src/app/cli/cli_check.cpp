#include "cli/cli_commands.h"
#include "cli/cli_support.h"

namespace lumtrax::cli {

int RunCheck(const QStringList&)
{
    PrintError(QStringLiteral("'check' is not available in this version yet"));
    return kExitUsage;
}

} // namespace lumtrax::cli
