#include "cli/cli_commands.h"
#include "cli/cli_support.h"

namespace lumtrax::cli {

int RunRender(const QStringList&)
{
    PrintError(QStringLiteral("'render' is not available in this version yet"));
    return kExitUsage;
}

} // namespace lumtrax::cli
