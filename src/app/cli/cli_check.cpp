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

namespace {

const CommandHelp kHelp = {
    QStringLiteral("check FILE.lab [--json] [--dpi N]"),
    QStringLiteral("Runs the fit test on every page as stored, as the editor runs it on an edit "
                   "of the content: one line a page, \"N<TAB>fits\" or \"N<TAB>does not "
                   "fit<TAB>CONTENT\", the content cut to what fits when it is too long."),
    { { QStringLiteral("FILE.lab"), QStringLiteral("the label file; - reads standard input") } },
    { { 0, QStringLiteral("every page fits") }, { 1, QStringLiteral("a page does not fit") },
        { 2, QStringLiteral("bad usage; the file cannot be read or is no label file") } },
};

} // namespace

int RunCheck(const QStringList& arguments, const CliContext&)
{
    QCommandLineParser parser;
    const QCommandLineOption json(
        QStringLiteral("json"), QStringLiteral("one JSON object instead"));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
        QStringLiteral("the screen's dots per inch TrueType fonts are measured at, 1 to %1 "
                       "(default %2)")
            .arg(kMaxDpi)
            .arg(kDefaultDpi),
        QStringLiteral("N"));
    if (const auto status = ParseArguments(parser, arguments, kHelp, { json, dpi }))
        return *status;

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
        const PageView page = state.pages.page(row);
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
