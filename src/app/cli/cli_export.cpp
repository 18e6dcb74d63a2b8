// lumtrax-cli export FILE.lab -o OUT.txt [--pages LIST]: page contents, one per line.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_support.h"

#include "core/document/text_export.h"

#include <cstdio>

namespace lumtrax::cli {

int RunExport(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") },
        QStringLiteral("the text file to write"), QStringLiteral("OUT.txt"));
    const QCommandLineOption pagesOption(QStringLiteral("pages"),
        QStringLiteral("1-based pages and ranges, as 1,3-5"), QStringLiteral("LIST"));
    parser.addOption(output);
    parser.addOption(pagesOption);
    if (!ParseArguments(parser, arguments, 1))
        return kExitUsage;
    if (!parser.isSet(output)) {
        PrintError(QStringLiteral("export: usage: export FILE.lab -o OUT.txt [--pages LIST]"));
        return kExitUsage;
    }

    const QString input = parser.positionalArguments().first();
    if (OutputIsAnInput(parser.value(output), { input }))
        return kExitUsage;
    EditorState state;
    if (const auto status = ReadLabelFileForCli(input, state))
        return *status;

    std::vector<size_t> rows;
    if (parser.isSet(pagesOption)) {
        const auto list = ParsePageList(parser.value(pagesOption), state.pages.size());
        if (!list) {
            PrintError(QStringLiteral("export: '%1' is not a list of pages between 1 and %2")
                           .arg(parser.value(pagesOption))
                           .arg(state.pages.size()));
            return kExitUsage;
        }
        rows = *list;
    } else {
        for (size_t i = 0; i < state.pages.size(); ++i)
            rows.push_back(i);
    }

    if (const auto error
        = SaveExportText(state.pages, QStringToFileName(parser.value(output)), rows)) {
        PrintError(*error);
        return kExitUsage;
    }
    if (!rows.empty())
        std::printf("%s\n", ExportDoneMessage(static_cast<int>(rows.size())).c_str());
    return kExitOk;
}

} // namespace lumtrax::cli
