// lumtrax-cli check FILE.lab [--json] [--dpi N]: the fit test of every page's stored content,
// run as the editor runs it on an in-place edit of the content, with TrueType fonts measured
// at N dots per inch (96 unless given).

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_json.h"
#include "app/cli/cli_progress.h"
#include "app/cli/cli_support.h"

#include "core/model/fit_test.h"
#include "core/model/gbk.h"
#include "ui/platform/qt_font_measurer.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

namespace lumtrax::cli {

namespace {

// Loads one label file into an editor state, runs the fit test on every page in row order and
// prints a verdict for each, as tab-separated lines or as one JSON object. RunCheck does the whole
// job: the options are settled before the file is read, each result is collected in the loop, and
// standard output is written only after it. One flag gathers the verdicts and becomes the exit
// status, so a single page that does not fit makes the result negative.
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
    const QCommandLineOption json(QStringLiteral("json"),
        QStringLiteral("one JSON object instead (schema 1: \"fits\" for the file, and "
                       "\"pages\", each with \"page\", \"fits\" and \"content\")"));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
        QStringLiteral("the screen's dots per inch TrueType fonts are measured at, 1 to %1 "
                       "(default %2)")
            .arg(kMaxDpi)
            .arg(kDefaultDpi),
        QStringLiteral("N"));
    if (const auto status
        = ParseArguments(parser, arguments, kHelp, { json, dpi, ProgressOption() }))
        return *status;

    // The default applies when --dpi is absent. An empty result ends the run before the label file
    // is opened.
    const std::optional<int> dotsPerInch = IntegerOption(
        parser, QStringLiteral("check"), QStringLiteral("dpi"), kDefaultDpi, 1, kMaxDpi);
    if (!dotsPerInch)
        return kExitUsage;

    EditorState state;
    if (const auto status = ReadLabelFileForCli(parser.positionalArguments().first(), state))
        return *status;

    QtFontMeasurer measurer;
    // The one value serves as both resolutions of the context.
    const FitContext fit { measurer, *dotsPerInch, *dotsPerInch };
    bool allFit = true;
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    // A file of many pages takes a while; a quick one says nothing.
    ProgressLine line(
        ProgressLine::StyleFor(parser.isSet(QStringLiteral("progress"))), std::chrono::seconds(1));
    const size_t total = state.pages.size();
    const auto progressText = [&](size_t done) {
        return QCoreApplication::translate("Cli", "检查页面 %1/%2，已用 %3")
            .arg(done)
            .arg(total)
            .arg(DurationText(std::chrono::duration_cast<std::chrono::seconds>(line.Elapsed())));
    };
    // The listing comes once the progress line has ended, so that the two do not mix on one
    // terminal.
    std::string listing;
    for (size_t row = 0; row < total; ++row) {
        // `row` is the number of pages already finished, so three pages count 0/3, 1/3, 2/3, and
        // Finish() below adds 3/3.
        line.Update([&] { return progressText(row); });
        const PageView page = state.pages.page(row);
        // The page's own content is passed as the edited value, which tests it as an edit that
        // changes nothing.
        const FitResult result = FitTest(page, PageColumn::Content, page[PageColumn::Content], fit);
        // FitTest has already run at this point, so the short circuit skips no page once `allFit`
        // is false.
        allFit = allFit && result.fits;
        // The listing shows the stored Number column while the JSON entry counts rows, so the two
        // agree only where that column holds the row's position.
        const std::string number = GbkToUtf8(page[PageColumn::Number]);
        const std::string content = GbkToUtf8(result.content);
        if (parser.isSet(json)) {
            nlohmann::ordered_json entry;
            entry["page"] = row + 1; // the list numbers its pages from 1
            entry["fits"] = result.fits;
            entry["content"] = content;
            results.push_back(std::move(entry));
        } else if (result.fits) {
            listing += EscapeControlBytes(number) + "\tfits\n";
        } else {
            listing += EscapeControlBytes(number) + "\tdoes not fit\t" + EscapeControlBytes(content)
                + "\n";
        }
    }
    line.Finish([&] { return progressText(total); });
    // With --json the listing is still empty here, so this prints nothing in front of the JSON
    // object.
    std::fputs(listing.c_str(), stdout);
    if (parser.isSet(json)) {
        nlohmann::ordered_json out = JsonDocument();
        out["fits"] = allFit;
        out["pages"] = std::move(results);
        PrintJson(out);
    }
    // A file without pages leaves `allFit` true and counts as fitting.
    return allFit ? kExitOk : kExitNegative;
}

} // namespace lumtrax::cli
