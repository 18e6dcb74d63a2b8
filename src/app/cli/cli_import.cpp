#include "cli/cli_commands.h"
#include "cli/cli_support.h"

namespace lumtrax::cli {

int RunImport(const QStringList&)
{
    PrintError(QStringLiteral("'import' is not available in this version yet"));
    return kExitUsage;
}

} // namespace lumtrax::cli
