// lumtrax-cli show FILE.lab [--json]: the header values and every page's nine column texts as
// the editor's Open leaves them.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_json.h"
#include "app/cli/cli_support.h"

#include "core/model/gbk.h"
#include "core/model/print_settings.h"

#include <cstdio>

namespace lumtrax::cli {

namespace {

// Prints one label file on standard output, either as a header line and a tab-separated line per
// page or as one JSON object. RunShow lets ParseArguments deal with help and bad usage, then has
// ReadLabelFileForCli fill an EditorState; either can end the command with its own status before
// anything from the file is printed. The material, diameter and mode names are worked out once,
// ahead of the branch on --json, so both forms agree on them.
const CommandHelp kHelp = {
    QStringLiteral("show FILE.lab [--json]"),
    QStringLiteral("Prints the material, diameter and print mode of a label file, as numbers and "
                   "names, then every page's nine columns (page number, content, font, lines, "
                   "direction, border, spacing, length, repeat count), one page a line with tabs "
                   "between them, as the editor's Open reads them. Texts are UTF-8; control "
                   "bytes are written as \\xNN."),
    { { QStringLiteral("FILE.lab"), QStringLiteral("the label file; - reads standard input") } },
    { { 0, QStringLiteral("the file was read") },
        { 2, QStringLiteral("bad usage; the file cannot be read or is no label file") } },
};

} // namespace

int RunShow(const QStringList& arguments, const CliContext&)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"),
        QStringLiteral("one JSON object instead (schema 1: the header by index and name, the "
                       "pages as objects)"));
    if (const auto status = ParseArguments(parser, arguments, kHelp, { json }))
        return *status;

    EditorState state;
    // first() needs a non-empty list: ParseArguments, with its default count of one, has already
    // returned a status for any other number of files.
    if (const auto status = ReadLabelFileForCli(parser.positionalArguments().first(), state))
        return *status;
    const PrintSettings& settings = state.printSettings;

    const int material = settings.material;
    // The index comes from the file and may lie outside the table, so MaterialName is asked only
    // within 0 to kMaterialCount - 1; otherwise the name is null in JSON and "-" in the plain
    // form.
    const bool knownMaterial = material >= 0 && material < kMaterialCount;
    // An empty list text marks a pair of material and diameter index without a size; diameterSize
    // then stays empty, which both forms print as no name.
    const std::string diameterSize = DiameterListText(material, settings.diameterIndex).empty()
        ? std::string()
        : DiameterPrintText(material, settings.diameterIndex);
    const char* mode = settings.printMode == PrintMode::Graphic ? "graphic" : "text";
    if (parser.isSet(json)) {
        // The names stand in the order of the PageColumn values, because the loop below uses one
        // index for both.
        static const char* const kColumns[kPageColumnCount] = { "number", "content", "font",
            "lines", "direction", "border", "spacing", "length", "repeat" };
        nlohmann::ordered_json pages = nlohmann::ordered_json::array();
        for (size_t row = 0; row < state.pages.size(); ++row) {
            const PageView view = state.pages.page(row);
            nlohmann::ordered_json page;
            page["number"] = row + 1; // the list numbers its pages from 1, whatever the file says
            // Starts at 1 because column 0 was just set from the row.
            for (int c = 1; c < kPageColumnCount; ++c)
                page[kColumns[c]] = GbkToUtf8(view[static_cast<PageColumn>(c)]);
            pages.push_back(std::move(page));
        }
        nlohmann::ordered_json out = JsonDocument();
        out["material"] = { { "index", material },
            { "name", knownMaterial ? nlohmann::ordered_json(MaterialName(material)) : nullptr } };
        out["diameter"] = { { "index", settings.diameterIndex },
            { "size",
                diameterSize.empty() ? nlohmann::ordered_json(nullptr)
                                     : nlohmann::ordered_json(diameterSize) } };
        out["printMode"] = mode;
        out["pages"] = std::move(pages);
        PrintJson(out);
        return kExitOk;
    }

    // The numbers as the file holds them, each followed by its name ("-" for none).
    std::printf("material=%d diameterIndex=%d printMode=%d materialName=%s diameter=%s mode=%s\n",
        material, settings.diameterIndex, static_cast<int>(settings.printMode),
        knownMaterial ? MaterialName(material) : "-",
        diameterSize.empty() ? "-" : diameterSize.c_str(), mode);
    for (size_t row = 0; row < state.pages.size(); ++row) {
        const PageView page = state.pages.page(row);
        std::string line;
        for (int i = 0; i < kPageColumnCount; ++i) {
            if (i > 0)
                line.push_back('\t');
            // A tab inside a text becomes \x09 and a line feed \x0A, so splitting at tabs gives
            // back exactly the page's columns.
            line += EscapeControlBytes(GbkToUtf8(page[static_cast<PageColumn>(i)]));
        }
        std::printf("%s\n", line.c_str());
    }
    return kExitOk;
}

} // namespace lumtrax::cli
