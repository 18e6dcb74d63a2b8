// lumtrax-cli import of tables (wire lists as CSV) end to end.

#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace lumtrax::test {
namespace {

using Strings = std::vector<std::string>;

nlohmann::json Shown(const std::string& lab)
{
    // A failed run is only recorded here and the helper goes on. Output that is not JSON then
    // makes parse throw, which gtest reports as a failure of the calling test.
    const ProcessResult shown = RunCli({ "show", lab, "--json" });
    EXPECT_EQ(shown.status, 0) << shown.err;
    return nlohmann::json::parse(shown.out);
}

// Content, line count and repeat count of every page.
std::vector<Strings> Pages(const std::string& lab)
{
    std::vector<Strings> pages;
    const nlohmann::json shown = Shown(lab);
    // The three values are converted to std::string, so counts are compared as texts such as "2";
    // a JSON number in their place would throw a type error.
    for (const auto& page : shown["pages"])
        pages.push_back({ page["content"], page["lines"], page["repeat"] });
    return pages;
}

TEST(CliTableImport, AWireListAsItComesBecomesItsLabels)
{
    TempDir dir;
    const std::string out = dir.File("cabinet.lab");
    const ProcessResult r = RunCli({ "import", DataFile("tables/cabinet_wires.csv"), "--line2", "3",
        "--quantity", "6", "-o", out });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // The report goes to standard error while standard output stays empty. It gives the number of
    // lines skipped as well as their places in the file.
    EXPECT_EQ(r.err,
        "导入完毕！共导入297个页面数据。\n跳过3行：第一行内容为空3行（第119、160、211行）。\n");
    const std::vector<Strings> pages = Pages(out);
    ASSERT_EQ(pages.size(), 297u);
    // The content holds a backslash and an n as two characters, the mark between the two lines of
    // a label. The last page has a single part, so its line count is 1 although --line2 was given.
    EXPECT_EQ(pages.front(), (Strings { "L1\\n-Q1:1", "2", "2" }));
    EXPECT_EQ(pages.back(), (Strings { "-X1:10", "1", "1" }));
}

TEST(CliTableImport, OptionsOverrideWhatIsDetected)
{
    TempDir dir;
    const std::string csv = dir.File("list.txt");
    // Semicolons, but read with commas: the decimal comma splits the second column.
    WriteFileBytes(csv, "Wire;Qty\r\nW1;1,5\r\nW2\\x;250\r\n");
    const std::string out = dir.File("out.lab");

    ProcessResult r = RunCli({ "import", csv, "--separator", ",", "--no-header", "-o", out });
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the text before the first comma is used: "W1;1,5" gives "W1;1". The header line becomes
    // a page because of --no-header, the repeat count is 1 without --quantity, and the single
    // backslash of the third line is doubled in the content.
    EXPECT_EQ(Pages(out),
        (std::vector<Strings> {
            { "Wire;Qty", "1", "1" }, { "W1;1", "1", "1" }, { "W2\\\\x;250", "1", "1" } }));

    r = RunCli(
        { "import", csv, "--separator", ";", "--quantity", "2", "--keep-escapes", "-o", out });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("数量大于100的1行分成了多个页面"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("数量不是1到10000的整数1行（第2行）"), std::string::npos) << r.err;
    EXPECT_EQ(Pages(out),
        (std::vector<Strings> {
            { "W2\\x", "1", "100" }, { "W2\\x", "1", "100" }, { "W2\\x", "1", "50" } }));
}

TEST(CliTableImport, GbkAndTheFormatOfAnotherFilesPage)
{
    TempDir dir;
    const std::string csv = dir.File("gbk.csv");
    WriteFileBytes(csv, "\xB5\xE7\tM1\r\n"); // 电 in GBK
    const std::string out = dir.File("out.lab");
    const ProcessResult r = RunCli({ "import", csv, "--encoding", "gbk", "--line2", "2",
        "--format-from", DataFile("documents/three_pages.lab") + ":2", "-o", out });
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json page = Shown(out)["pages"][0];
    // The whole object is compared, so a missing or an extra key fails too. Content and page
    // number come from the import, the rest of the format from page 2 of the other file, its
    // repeat count included, as no --quantity is given.
    EXPECT_EQ(page,
        (nlohmann::json { { "number", 1 }, { "content", "电\\nM1" },
            { "font", "134,宋体,12,n,n,n,n" }, { "lines", "2" }, { "direction", "垂直/水平" },
            { "border", "右尖框" }, { "spacing", "中" }, { "length", "左齐,60,4" },
            { "repeat", "12" } }));
}

TEST(CliTableImport, APageThatDoesNotFitIsWrittenWholeAndGivesExitOne)
{
    TempDir dir;
    const std::string csv = dir.File("long.csv");
    const std::string longWire(60, 'W');
    WriteFileBytes(csv, "W1\r\n" + longWire + "\r\n");
    const std::string out = dir.File("out.lab");
    const ProcessResult r = RunCli({ "import", csv, "-o", out });
    // Status 1 means the file was written although a page does not fit; the refused runs of the
    // last test give 2 and write no file.
    EXPECT_EQ(r.status, 1) << r.err;
    // The page named, not "selected" as the editor's message would have it; the reason stays
    // with --quiet.
    EXPECT_EQ(r.err,
        "导入完毕！共导入2个页面数据。\nlumtrax-cli: import: " + csv
            + ": 页面 2 超出打印机可打印的区域\n");
    const ProcessResult quiet = RunCli({ "import", csv, "-o", out, "--quiet" });
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.err, "lumtrax-cli: import: " + csv + ": 页面 2 超出打印机可打印的区域\n");
    EXPECT_EQ(Pages(out), (std::vector<Strings> { { "W1", "1", "1" }, { longWire, "1", "1" } }));
}

TEST(CliTableImport, BadOptionsAndFilesWriteNothing)
{
    TempDir dir;
    const std::string csv = dir.File("a.csv");
    // Three columns when split at the semicolons. The --quantity 4 case below depends on that
    // count, and on the separator being found without an option.
    WriteFileBytes(csv, "W1;X;2\r\n");
    const std::string out = dir.File("out.lab");
    const struct
    {
        Strings arguments;
        const char* err;
    } cases[] = {
        { { "--separator", "|" }, "--separator must be , ; or tab" },
        { { "--encoding", "latin1" }, "--encoding must be utf-8 or gbk" },
        { { "--header", "--no-header" }, "exclude each other" },
        { { "--line1", "0" }, "--line1 must be a whole number" },
        { { "--quantity", "4" }, "has 3 column(s); --quantity 4 is beyond them" },
        { { "--format-from", dir.File("missing.lab") }, "missing.lab: " },
        { { "--format-from", DataFile("documents/three_pages.lab") + ":9" }, "has no page 9" },
    };
    // All cases share one output path and none may create it, so a file written by one case would
    // also fail the checks of the cases after it.
    for (const auto& c : cases) {
        Strings arguments { "import", csv, "-o", out };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult r = RunCli(arguments);
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.err;
    }
    const ProcessResult missing = RunCli({ "import", dir.File("none.csv"), "-o", out });
    EXPECT_EQ(missing.status, 2);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the program name and the path.
    EXPECT_EQ(missing.err.rfind("lumtrax-cli: " + dir.File("none.csv") + ": ", 0), 0u)
        << missing.err;
    EXPECT_NE(missing.err.find("lumtrax-cli: " + dir.File("none.csv") + ": "), std::string::npos)
        << missing.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace
} // namespace lumtrax::test
