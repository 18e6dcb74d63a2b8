// show, import and export end to end.

#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lumtrax::test {
namespace {

// The show, import and export subcommands run as processes of their own, and the tests check their
// exit status, both output streams and the files they write. The result of an import is read back
// with show --json, so a change in show can fail the import tests too. Inputs are fixtures from
// documents/ or bytes written into a temporary folder that belongs to one test. In the failures
// tested here the status is 2.
std::string Fixture(const char* name)
{
    return DataFile(std::string("documents/") + name);
}

TEST(CliShow, JsonHoldsHeaderAndNormalisedPages)
{
    const ProcessResult r = RunCli({ "show", Fixture("three_pages.lab"), "--json" });
    ASSERT_EQ(r.status, 0) << r.err;
    // Apart from the number, each field is a JSON string, even "1" for lines or "12" for repeat; a
    // JSON number there would compare unequal.
    const auto page = [](int number, const char* content, const char* font, const char* lines,
                          const char* direction, const char* border, const char* spacing,
                          const char* length, const char* repeat) {
        return nlohmann::json { { "number", number }, { "content", content }, { "font", font },
            { "lines", lines }, { "direction", direction }, { "border", border },
            { "spacing", spacing }, { "length", length }, { "repeat", repeat } };
    };
    // nlohmann::json turns a braced list into an object when each element is a pair that starts
    // with a string, and into an array otherwise. So { "index", 2 } becomes a member, while the
    // three page() results form the pages array.
    const nlohmann::json expected = {
        { "schema", 1 },
        { "material", { { "index", 2 }, { "name", "标签" } } },
        { "diameter", { { "index", 1 }, { "size", "9.0mm" } } },
        { "printMode", "graphic" },
        { "pages",
            {
                page(1, "A1", "0,Arial,8,b,3mm全", "1", "水平/水平", "无", "窄", "自动", "1"),
                page(2, "标签\\n第二行", "134,宋体,12,n,n,n,n", "2", "垂直/水平", "右尖框", "中",
                    "左齐,60,4", "12"),
                page(3, "\x01tab\there", "0,Arial,8,b,3mm全", "1", "水平/水平", "无", "窄", "自动",
                    "1"),
            } },
    };
    // Comparing parsed values leaves member order, spacing and the way control bytes are escaped
    // out of the test.
    EXPECT_EQ(nlohmann::json::parse(r.out), expected);
}

TEST(CliShow, TextListsOnePageALineWithControlBytesEscaped)
{
    // The pages before the cut are still listed, and the status stays 0.
    const ProcessResult r = RunCli({ "show", Fixture("cut_in_third_page.lab") });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
        "material=2 diameterIndex=1 printMode=0 materialName=标签 diameter=9.0mm mode=graphic\n"
        "1\tA1\t0,Arial,8,b,3mm全\t1\t水平/水平\t无\t窄\t自动\t1\n"
        "2\t标签\\n第二行\t134,宋体,12,n,n,n,n\t2\t垂直/水平\t右尖框\t中\t左齐,60,4\t12\n");

    const ProcessResult third = RunCli({ "show", Fixture("three_pages.lab") });
    // Tabs separate the columns, so a tab inside the content has to appear as \x09 or the line
    // would gain a column.
    EXPECT_NE(third.out.find("\n3\t\\x01tab\\x09here\t"), std::string::npos) << third.out;
}

TEST(CliShow, ExitStatusFollowsTheIdentification)
{
    TempDir dir;
    // The length is given because the data starts with a zero byte, at which a plain literal would
    // end. Below, 30 is 2 bytes, 24 letters and 4 more bytes, the last being 0xFF, shown as
    // material 255.
    WriteFileBytes(dir.File("short.lab"), std::string("\x00\x19THIS", 6));
    WriteFileBytes(
        dir.File("bytes.lab"), std::string("\x00\x19THISISFORZUNLABELPROJECT\x00\x00\x01\xFF", 30));
    const struct
    {
        std::string file;
        int status;
        const char* err; // a part of standard error; nullptr: nothing
    } cases[] = {
        { dir.File("missing.lab"), 2, "missing.lab: " },
        { dir.path().string(), 2, ": not a regular file\n" },
        { dir.File("short.lab"), 2, "short.lab: shorter than a label file's identification\n" },
        { Fixture("bad_identification.lab"), 2, ": not a label file (wrong identification)\n" },
        { Fixture("header_only.lab"), 0, nullptr },
        { dir.File("bytes.lab"), 0, nullptr }, // the material byte is read, the rest is cut
    };
    for (const auto& c : cases) {
        const ProcessResult r = RunCli({ "show", c.file, "--json" });
        EXPECT_EQ(r.status, c.status) << c.file;
        // An error must leave standard output empty, so a reader of the JSON gets no partial
        // document. A null err demands silence on standard error, even for bytes.lab, whose header
        // is cut.
        if (c.err) {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
            EXPECT_TRUE(r.out.empty()) << r.out;
        } else {
            EXPECT_TRUE(r.err.empty()) << r.err;
        }
    }
    const ProcessResult header = RunCli({ "show", Fixture("header_only.lab"), "--json" });
    EXPECT_EQ(nlohmann::json::parse(header.out),
        (nlohmann::json { { "schema", 1 },
            { "material", { { "index", 6 }, { "name", "端子排标签" } } },
            { "diameter", { { "index", 3 }, { "size", "9.5mm" } } }, { "printMode", "text" },
            { "pages", nlohmann::json::array() } }));
    // A material outside the table has no name, and so its diameter no size.
    const ProcessResult partial = RunCli({ "show", dir.File("bytes.lab") });
    EXPECT_EQ(partial.out,
        "material=255 diameterIndex=5 printMode=1 materialName=- diameter=- mode=text\n");
    // JSON gives null where the text form prints "-"; the indices are shown in both.
    const nlohmann::json unknown
        = nlohmann::json::parse(RunCli({ "show", dir.File("bytes.lab"), "--json" }).out);
    EXPECT_EQ(unknown["material"], (nlohmann::json { { "index", 255 }, { "name", nullptr } }));
    EXPECT_EQ(unknown["diameter"], (nlohmann::json { { "index", 5 }, { "size", nullptr } }));
}

TEST(CliImport, TextAndLabelFilesFollowOneAnother)
{
    TempDir dir;
    const std::string out = dir.File("out.lab");
    const ProcessResult r
        = RunCli({ "import", Fixture("import_lines.txt"), Fixture("three_pages.lab"), "-o", out });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Each input file reports its own count on standard error: 6 + 3 = 9 pages in the result.
    EXPECT_EQ(r.err, "导入完毕！共导入6个页面数据。\n导入完毕！共导入3个页面数据。\n");

    const ProcessResult shown = RunCli({ "show", out, "--json" });
    ASSERT_EQ(shown.status, 0);
    const nlohmann::json j = nlohmann::json::parse(shown.out);
    // The program-start settings, not those of the merged file.
    EXPECT_EQ(j["material"]["index"], 0);
    EXPECT_EQ(j["diameter"]["index"], 5);
    EXPECT_EQ(j["printMode"], "text");
    std::vector<std::string> contents;
    for (const auto& page : j["pages"])
        contents.push_back(page["content"]);
    EXPECT_EQ(contents,
        (std::vector<std::string> { "A1", "标签", std::string(48, 'x'), std::string(48, 'x'),
            "xxxx", " T", "A1", "标签\\n第二行", "\x01tab\there" }));
    // Pages are numbered anew across the inputs: the label file's third page is number 9. Index 7
    // is its second page, which keeps its own border.
    EXPECT_EQ(j["pages"][8]["number"], 9);
    EXPECT_EQ(j["pages"][7]["border"], "右尖框");
}

TEST(CliImport, Utf8TextIsConvertedToGbkAsInTheEditor)
{
    TempDir dir;
    const std::string text = dir.File("utf8.txt");
    WriteFileBytes(text, "电缆A1\r\n标签\r\n");
    const std::string out = dir.File("out.lab");
    const ProcessResult r = RunCli({ "import", text, "-o", out });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("已转换为GBK编码"), std::string::npos) << r.err;
    const ProcessResult shown = RunCli({ "show", out, "--json" });
    // show gives UTF-8 again, as JSON requires, so the contents can be compared with the literals.
    // The line end after the last line adds no third page.
    const nlohmann::json j = nlohmann::json::parse(shown.out);
    ASSERT_EQ(j["pages"].size(), 2u);
    EXPECT_EQ(j["pages"][0]["content"], "电缆A1");
    EXPECT_EQ(j["pages"][1]["content"], "标签");
}

TEST(CliImport, LinuxLineEndsSplitLinesAsInTheEditor)
{
    TempDir dir;
    const std::string text = dir.File("a.txt");
    WriteFileBytes(text, "W1-01\nW1-02\n电缆A\n");
    const std::string mixed = dir.File("mixed.txt");
    // A carriage return ends the line and takes the next byte with it, whatever that is: the line
    // feed after B, but the X after C, so "C\rXD" gives C and D. The empty line before E makes no
    // page, and E counts without a line end.
    WriteFileBytes(mixed, "A\nB\r\nC\rXD\n\nE");
    const std::string out = dir.File("a.lab");
    const ProcessResult r = RunCli({ "import", text, mixed, "-o", out });
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(RunCli({ "show", out, "--json" }).out);
    std::vector<std::string> contents;
    for (const auto& page : j["pages"])
        contents.push_back(page["content"]);
    EXPECT_EQ(contents,
        (std::vector<std::string> { "W1-01", "W1-02", "电缆A", "A", "B", "C", "D", "E" }));
}

TEST(CliImport, UnreadableInputWritesNothing)
{
    TempDir dir;
    const std::string out = dir.File("out.lab");
    const ProcessResult r = RunCli({ "import", dir.File("none.txt"), "-o", out });
    EXPECT_EQ(r.status, 2);
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // reason after it open.
    EXPECT_EQ(r.err.rfind("lumtrax-cli: " + dir.File("none.txt") + ": ", 0), 0u) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    // Leaving out the inputs or the -o option gives the same status as an unreadable file.
    EXPECT_EQ(RunCli({ "import", "-o", out }).status, 2);
    EXPECT_EQ(RunCli({ "import", Fixture("import_lines.txt") }).status, 2);
}

TEST(CliExport, AllOrListedPagesWithCrLf)
{
    TempDir dir;
    const std::string out = dir.File("out.txt");
    ProcessResult r = RunCli({ "export", Fixture("three_pages.lab"), "-o", out });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "导出完毕！共导出3个页面数据。\n");
    // The backslash and the n are two ordinary characters of the content; export writes them as
    // they are and does not break the line there.
    const std::string second = "\xB1\xEA\xC7\xA9\\n\xB5\xDA\xB6\xFE\xD0\xD0"; // GBK
    // Control bytes go out raw here, unlike in the text listing of show, and the last page ends
    // with CR LF too.
    EXPECT_EQ(ReadFileBytes(out), "A1\r\n" + second + "\r\n\x01tab\there\r\n");

    // Pages come out in document order, not in the order listed: "3,1-2" gives the same bytes as a
    // full export.
    r = RunCli({ "export", Fixture("three_pages.lab"), "-o", out, "--pages", "3,1-2" });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFileBytes(out), "A1\r\n" + second + "\r\n\x01tab\there\r\n");
    r = RunCli({ "export", Fixture("three_pages.lab"), "-o", out, "--pages", "2" });
    // The file held three pages before; nothing of them may remain after the single one.
    EXPECT_EQ(ReadFileBytes(out), second + "\r\n");

    // In turn: below the first page, beyond the third and last, a range running backwards, and no
    // number. The output is a name not used before, because out already exists and could not show
    // that nothing was written.
    for (const char* bad : { "0", "4", "2-1", "x" }) {
        const ProcessResult e = RunCli(
            { "export", Fixture("three_pages.lab"), "-o", dir.File("b.txt"), "--pages", bad });
        EXPECT_EQ(e.status, 2) << bad;
        EXPECT_FALSE(std::filesystem::exists(dir.File("b.txt"))) << bad;
    }
    EXPECT_EQ(RunCli({ "export", Fixture("bad_identification.lab"), "-o", out }).status, 2);
    EXPECT_EQ(RunCli({ "export", Fixture("three_pages.lab") }).status, 2);
}

} // namespace
} // namespace lumtrax::test
