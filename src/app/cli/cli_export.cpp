// lumtrax-cli export FILE.lab -o OUT.txt [--pages LIST]: page contents, one per line.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_support.h"

#include "core/document/text_export.h"

#include <cstdio>

namespace lumtrax::cli {

namespace {

const CommandHelp kHelp = {
    QStringLiteral("export FILE.lab -o OUT.txt [--pages LIST]"),
    QStringLiteral("Writes the contents of the pages to a text file, each followed by CR LF, "
                   "as the editor's 导出... writes them."),
    { { QStringLiteral("FILE.lab"), QStringLiteral("the label file") } },
    { { 0, QStringLiteral("the text file was written") },
        { 2,
            QStringLiteral("bad usage; the label file cannot be read or is no label file; the "
                           "text file cannot be written") } },
};

} // namespace

int RunExport(const QStringList& arguments, const CliContext&)
{
    QCommandLineParser parser;
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") },
        QStringLiteral("the text file to write (required)"), QStringLiteral("OUT.txt"));
    const QCommandLineOption pagesOption(QStringLiteral("pages"),
        QStringLiteral("only these pages, counted from 1, such as 1,3-5 (default all)"),
        QStringLiteral("LIST"));
    if (const auto status = ParseArguments(parser, arguments, kHelp, { output, pagesOption }))
        return *status;
    if (!parser.isSet(output)) {
        PrintError(QStringLiteral("export: -o OUT.txt is required; see lumtrax-cli export --help"));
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
