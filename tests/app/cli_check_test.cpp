// lumtrax-cli check end to end: the fit test of every stored page, as text and as JSON, the
// exit status and the usage errors.

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace lumtrax::test {
namespace {

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The defaults make a one-line page, so a test names only what it varies. The braces fill the
// members by position, and all three are strings: reordering them would still compile but swap
// font and content.
struct PageSpec
{
    std::string content; // UTF-8
    std::string font = "0,Arial,8,b,3mm全";
    std::string lines = "1";
};

class CliCheck : public testing::Test
{
protected:
    // Writes one page per spec, in order. The number is taken before the page is pushed, so the
    // first spec becomes page 1 and the expected reports can count from there. Text goes in as
    // GBK, while the specs hold UTF-8.
    std::string LabelFile(const std::vector<PageSpec>& specs)
    {
        std::vector<PageRecord> pages;
        for (const PageSpec& spec : specs) {
            PageRecord page = DefaultPage(static_cast<int>(pages.size()) + 1);
            page[PageColumn::Content] = ToGbk(spec.content);
            page[PageColumn::Font] = ToGbk(spec.font);
            page[PageColumn::Lines] = spec.lines;
            pages.push_back(page);
        }
        // The counter keeps a second file in the same test from overwriting the first:
        // labels1.lab, then labels2.lab.
        const std::string path = dir.File("labels" + std::to_string(++files) + ".lab");
        WriteFileBytes(path, BuildLabelFile(pages, PrintSettings {}));
        return path;
    }

    // Takes the arguments by value because the subcommand is put in front of them. The
    // configuration directory points into the test's own temporary directory, so the user's
    // settings cannot change a result.
    ProcessResult Check(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "check");
        return RunCli(arguments, { "XDG_CONFIG_HOME=" + dir.File("config") });
    }

    // Fits; too long (cut to 48); too long with a control byte; two lines too high (kept).
    std::string MixedFile()
    {
        return LabelFile({ { "A-01" }, { Repeat("B", 60) }, { "\t" + Repeat("C", 50) },
            { "电缆\\n12", "0,Arial,16,b,6mm全", "2" } });
    }

    TempDir dir;
    int files = 0;
};

TEST_F(CliCheck, ReportsEveryPageAsText)
{
    const ProcessResult r = Check({ MixedFile() });
    EXPECT_EQ(r.status, 1) << r.err;
    // A page that fits has two fields, one that does not has its content as a third. Page 3 holds
    // a tab and 50 C and keeps the tab plus 48 C, so the control byte does not count towards the
    // 48. It is written as \x09, since a raw tab would look like a field separator.
    EXPECT_EQ(r.out,
        "1\tfits\n"
        "2\tdoes not fit\t"
            + Repeat("B", 48)
            + "\n"
              "3\tdoes not fit\t\\x09"
            + Repeat("C", 48)
            + "\n"
              "4\tdoes not fit\t电缆\\n12\n");
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(CliCheck, ReportsEveryPageAsJson)
{
    const ProcessResult r = Check({ MixedFile(), "--json" });
    EXPECT_EQ(r.status, 1) << r.err;
    const nlohmann::json expected = { { "schema", 1 }, { "fits", false },
        { "pages",
            nlohmann::json::array({
                { { "page", 1 }, { "fits", true }, { "content", "A-01" } },
                { { "page", 2 }, { "fits", false }, { "content", Repeat("B", 48) } },
                { { "page", 3 }, { "fits", false }, { "content", "\t" + Repeat("C", 48) } },
                { { "page", 4 }, { "fits", false }, { "content", "电缆\\n12" } },
            }) } };
    // Compared after parsing, so key order and spacing do not matter here; the tab of page 3 comes
    // back as a real tab.
    EXPECT_EQ(nlohmann::json::parse(r.out), expected);
}

TEST_F(CliCheck, ExitsZeroWhenEveryPageFits)
{
    // The edges that still fit: empty content, exactly 48 characters, two lines in a small font,
    // and a TrueType font.
    const std::string file = LabelFile({ { "" }, { Repeat("A", 48) },
        { "AB\\nCD", "0,Arial,8,b,3mm全", "2" }, { "电缆", "134,宋体,9,n,n,n,n" } });
    for (const char* dpi : { "96", "72", "300" }) {
        const ProcessResult r = Check({ file, "--dpi", dpi });
        EXPECT_EQ(r.status, 0) << dpi << r.out << r.err;
        EXPECT_EQ(r.out, "1\tfits\n2\tfits\n3\tfits\n4\tfits\n") << dpi;
    }
    // With no pages nothing fails to fit, so the result is true and the status 0. The exact text
    // also pins the key order and the final newline.
    const ProcessResult empty = Check({ LabelFile({}), "--json" });
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "{\"schema\":1,\"fits\":true,\"pages\":[]}\n");
}

TEST_F(CliCheck, MeasuresTrueTypeFonts)
{
    // 36 points are more than 7 mm high whatever the screen.
    const ProcessResult r = Check({ LabelFile({ { "A", "134,宋体,36,n,n,n,n" } }) });
    // 36 points are half an inch, 12.7 mm.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1\tdoes not fit\tA\n");

    // A size beyond int used to wrap (4294967304 to 8) and pass for a small font.
    const ProcessResult huge = Check({ DataFile("documents/font_size_beyond_int.lab") });
    // 4294967304 is 2^32 + 8, hence the 8 when cut to 32 bits.
    EXPECT_EQ(huge.status, 1);
    // The content is empty, but the tab before it is still written.
    EXPECT_EQ(huge.out, "1\tdoes not fit\t\n");
}

TEST_F(CliCheck, UsageErrorsExitTwoWithOneLine)
{
    const std::string file = LabelFile({ { "A" } });
    const std::vector<std::vector<std::string>> cases = {
        {},
        { file, "--dpi", "0" },
        { file, "--dpi", "ninety" },
        { file, "--dpi", "-96" },
        { file, "--frobnicate" },
        { file, file },
    };
    for (const auto& arguments : cases) {
        const ProcessResult r = Check(arguments);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(arguments);
        EXPECT_TRUE(r.out.empty()) << testing::PrintToString(arguments);
        // Must stop the test here: for an empty string find gives npos and size() - 1 wraps to the
        // same value, so the next check would pass.
        ASSERT_FALSE(r.err.empty()) << testing::PrintToString(arguments);
        // The first newline is also the last character, which means exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

TEST_F(CliCheck, UnreadableFilesExitTwo)
{
    WriteFileBytes(dir.File("short.lab"), "THIS");
    WriteFileBytes(dir.File("wrong.lab"), std::string(40, 'x'));
    for (const std::string& file :
        { dir.File("missing.lab"), dir.File("short.lab"), dir.File("wrong.lab") }) {
        const ProcessResult r = Check({ file });
        EXPECT_EQ(r.status, 2) << file;
        EXPECT_TRUE(r.out.empty()) << file;
        EXPECT_FALSE(r.err.empty()) << file;
    }
}

} // namespace
} // namespace lumtrax::test
