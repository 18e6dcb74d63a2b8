// lumtrax-cli export FILE.lab -o OUT.txt [--pages LIST] [--encoding gbk|utf-8]: page contents,
// one per line.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_support.h"

#include "app/cli/cli_files.h"
#include "core/document/text_export.h"
#include "core/model/gbk.h"

#include <cstdio>

namespace lumtrax::cli {

namespace {

// Writes the content of all or selected pages of a label file to a text file, one page a line, in
// GBK or UTF-8. RunExport checks the options first, then loads the file, turns the page choice
// into row indexes, builds the whole text in memory and writes it in one call. The page list can
// be checked only after loading, because its upper limit is the number of pages.
const CommandHelp kHelp = {
    QStringLiteral("export FILE.lab -o OUT.txt [--pages LIST] [--encoding gbk|utf-8]"),
    QStringLiteral("Writes the contents of the pages to a text file, each followed by CR LF, "
                   "as the editor's 导出... writes them."),
    { { QStringLiteral("FILE.lab"), QStringLiteral("the label file; - reads standard input") } },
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
        QStringLiteral("the text file to write (required); - writes standard output"),
        QStringLiteral("OUT.txt"));
    const QCommandLineOption pagesOption(QStringLiteral("pages"),
        QStringLiteral("only these pages, counted from 1, such as 1,3-5 (default all)"),
        QStringLiteral("LIST"));
    const QCommandLineOption encoding(QStringLiteral("encoding"),
        QStringLiteral("the text's encoding: gbk, as label files hold it, or utf-8 (default "
                       "gbk)"),
        QStringLiteral("gbk|utf-8"));
    if (const auto status
        = ParseArguments(parser, arguments, kHelp, { output, pagesOption, encoding }))
        return *status;
    if (!parser.isSet(output)) {
        PrintError(QStringLiteral("export: -o OUT.txt is required; see lumtrax-cli export --help"));
        return kExitUsage;
    }
    const QString encodingName = parser.value(encoding).toLower();
    // The value was put in lower case above, so UTF-8 and utf8 are accepted as well.
    const bool utf8
        = encodingName == QLatin1String("utf-8") || encodingName == QLatin1String("utf8");
    // Without the option its value matches no name, so isSet() keeps the default from being
    // reported as an error. `utf8` is then false, which selects GBK.
    if (parser.isSet(encoding) && !utf8 && encodingName != QLatin1String("gbk")) {
        PrintError(QStringLiteral("export: --encoding must be gbk or utf-8"));
        return kExitUsage;
    }

    const QString input = parser.positionalArguments().first();
    // This must come before the write at the end, which would replace the label file if both names
    // meant the same file.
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
        // These values are used as row indexes from 0, although the user counts pages from 1: page
        // 1 is row 0.
        rows = *list;
    } else {
        for (size_t i = 0; i < state.pages.size(); ++i)
            rows.push_back(i);
    }

    std::string text;
    if (utf8) {
        // Page by page, so that a byte that is no GBK cannot take a line end with it.
        for (const size_t row : rows)
            text += GbkToUtf8(state.pages.text(row, PageColumn::Content)) + "\r\n";
    } else {
        // The stored bytes are GBK already, so this branch converts nothing; the other one has to
        // add CR LF itself.
        text = BuildExportText(state.pages, rows);
    }
    // With no pages an empty text is still written, and only the note below is left out.
    if (!WriteOutput(parser.value(output), text))
        return kExitUsage;
    // Notes go to standard error, so with "-o -" this one does not end up in the exported text.
    if (!rows.empty())
        PrintNote(ExportDoneMessage(static_cast<int>(rows.size())));
    return kExitOk;
}

} // namespace lumtrax::cli
