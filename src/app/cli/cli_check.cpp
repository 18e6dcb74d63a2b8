// lumtrax-cli check FILE.lab [--json] [--dpi N]: the fit test of every page's stored content,
// run as the editor runs it on an in-place edit of the content, with TrueType fonts measured
// at N dots per inch (96 unless given).

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_support.h"

#include "core/model/fit_test.h"
#include "core/model/gbk.h"
#include "ui/platform/qt_font_measurer.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace lumtrax::cli {
int RunCheck(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("a JSON array"));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
        QStringLiteral("the screen's dots per inch (96)"), QStringLiteral("N"));
    parser.addOption(json);
    parser.addOption(dpi);
    if (!ParseArguments(parser, arguments, 1))
        return kExitUsage;

    const std::optional<int> dotsPerInch = IntegerOption(
        parser, QStringLiteral("check"), QStringLiteral("dpi"), kDefaultDpi, 1, kMaxDpi);
    if (!dotsPerInch)
        return kExitUsage;

    EditorState state;
    if (const auto status = ReadLabelFileForCli(parser.positionalArguments().first(), state))
        return *status;

    QtFontMeasurer measurer;
    const FitContext fit { measurer, *dotsPerInch, *dotsPerInch };
    bool allFit = true;
    nlohmann::json results = nlohmann::json::array();
    for (size_t row = 0; row < state.pages.size(); ++row) {
        const PageRecord& page = state.pages.page(row);
        const FitResult result = FitTest(page, PageColumn::Content, page[PageColumn::Content], fit);
        allFit = allFit && result.fits;
        const std::string number = GbkToUtf8(page[PageColumn::Number]);
        const std::string content = GbkToUtf8(result.content);
        if (parser.isSet(json)) {
            results.push_back(
                { { "page", number }, { "fits", result.fits }, { "content", content } });
        } else if (result.fits) {
            std::printf("%s\tfits\n", EscapeControlBytes(number).c_str());
        } else {
            std::printf("%s\tdoes not fit\t%s\n", EscapeControlBytes(number).c_str(),
                EscapeControlBytes(content).c_str());
        }
    }
    if (parser.isSet(json))
        std::printf(
            "%s\n", results.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return allFit ? kExitOk : kExitNegative;
}

} // namespace lumtrax::cli
