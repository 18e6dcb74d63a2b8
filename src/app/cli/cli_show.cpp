// lumtrax-cli show FILE.lab [--json]: the header values and every page's nine column texts as
// the editor's Open leaves them.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_support.h"

#include "core/model/gbk.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace lumtrax::cli {

namespace {

const CommandHelp kHelp = {
    QStringLiteral("show FILE.lab [--json]"),
    QStringLiteral("Prints the material, diameter and print mode of a label file, then every "
                   "page's nine columns (page number, content, font, lines, direction, border, "
                   "spacing, length, repeat count), one page a line with tabs between them, as "
                   "the editor's Open reads them. Texts are UTF-8; control bytes are written as "
                   "\\xNN."),
    { { QStringLiteral("FILE.lab"), QStringLiteral("the label file; - reads standard input") } },
    { { 0, QStringLiteral("the file was read") },
        { 2, QStringLiteral("bad usage; the file cannot be read or is no label file") } },
};

} // namespace

int RunShow(const QStringList& arguments, const CliContext&)
{
    QCommandLineParser parser;
    const QCommandLineOption json(
        QStringLiteral("json"), QStringLiteral("one JSON object instead"));
    if (const auto status = ParseArguments(parser, arguments, kHelp, { json }))
        return *status;

    EditorState state;
    if (const auto status = ReadLabelFileForCli(parser.positionalArguments().first(), state))
        return *status;
    const PrintSettings& settings = state.printSettings;

    if (parser.isSet(json)) {
        nlohmann::json pages = nlohmann::json::array();
        for (size_t row = 0; row < state.pages.size(); ++row) {
            const PageView page = state.pages.page(row);
            nlohmann::json columns = nlohmann::json::array();
            for (int i = 0; i < kPageColumnCount; ++i)
                columns.push_back(GbkToUtf8(page[static_cast<PageColumn>(i)]));
            pages.push_back(std::move(columns));
        }
        const nlohmann::json out = {
            { "material", settings.material },
            { "diameterIndex", settings.diameterIndex },
            { "printMode", static_cast<int>(settings.printMode) },
            { "pages", std::move(pages) },
        };
        std::printf(
            "%s\n", out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        return kExitOk;
    }

    std::printf("material=%d diameterIndex=%d printMode=%d\n", settings.material,
        settings.diameterIndex, static_cast<int>(settings.printMode));
    for (size_t row = 0; row < state.pages.size(); ++row) {
        const PageView page = state.pages.page(row);
        std::string line;
        for (int i = 0; i < kPageColumnCount; ++i) {
            if (i > 0)
                line.push_back('\t');
            line += EscapeControlBytes(GbkToUtf8(page[static_cast<PageColumn>(i)]));
        }
        std::printf("%s\n", line.c_str());
    }
    return kExitOk;
}

} // namespace lumtrax::cli
