// Errors about files, in every subcommand: one line "lumtrax-cli: FILE: reason" on standard
// error, exit status 2, nothing written and nothing waited for.

#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax::test {
namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name)
{
    return DataFile("documents/" + name);
}

std::string Line(const std::string& file, const std::string& reason)
{
    return "lumtrax-cli: " + file + ": " + reason + "\n";
}

// The system's reasons in English, as the program gives them with LC_ALL=C.
ProcessSetup English()
{
    ProcessSetup setup;
    setup.environment = { "LC_ALL=C" };
    return setup;
}

class CliFileErrors : public testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy_file(Fixture("three_pages.lab"), label);
        fs::create_directory(dir.File("folder.lab"));
        ASSERT_EQ(::mkfifo(dir.File("fifo.lab").c_str(), 0600), 0);
        ASSERT_EQ(::mkfifo(dir.File("fifo.txt").c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", dir.File("zero.lab"));
        fs::create_symlink("/dev/zero", dir.File("zero.txt"));
        for (const char* name : { "big.lab", "big.txt" }) {
            WriteFileBytes(dir.File(name), ReadFileBytes(label));
            fs::resize_file(dir.File(name), (128u << 20) + 1); // sparse: no disk is used
        }
    }

    // Runs the subcommand and checks the one line, the status and that nothing was written
    // to `output` (a regular file or none; empty: the subcommand writes no file).
    void ExpectError(const std::vector<std::string>& arguments, const std::string& line,
        const std::string& output)
    {
        const bool existed = !output.empty() && fs::exists(output);
        const std::string before = existed ? ReadFileBytes(output) : std::string();
        const ProcessResult r = RunCli(arguments, English());
        const std::string what = arguments[0] + " " + arguments[1];
        EXPECT_EQ(r.status, 2) << what << ": " << r.err;
        EXPECT_EQ(r.err, line) << what;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(!output.empty() && fs::exists(output), existed) << what;
        if (existed) {
            EXPECT_EQ(ReadFileBytes(output), before) << what;
        }
    }

    struct Run
    {
        std::vector<std::string> arguments;
        std::string output; // empty: none
    };
    // Each subcommand that reads a label file, on `input`, writing into this test's folder.
    std::vector<Run> EverySubcommand(const std::string& input) const
    {
        return {
            { { "show", input }, "" },
            { { "check", input }, "" },
            { { "export", input, "-o", out + ".txt" }, out + ".txt" },
            { { "print", input, "--output", out + ".bin" }, out + ".bin" },
            { { "render", input, "--page", "1", "-o", out + ".png" }, out + ".png" },
            { { "import", input, "-o", out + ".lab" }, out + ".lab" },
        };
    }

    TempDir dir;
    const std::string label = dir.File("a.lab");
    const std::string out = dir.File("out");
};

TEST_F(CliFileErrors, UnreadableInputs)
{
    const std::string notRegular = "not a regular file";
    const struct
    {
        std::string file;
        std::string reason;
        bool labelFileOnly; // no reason for decode, which reads any bytes
    } cases[] = {
        { dir.File("missing.lab"), std::strerror(ENOENT), false },
        { dir.File("folder.lab"), notRegular, false },
        { dir.File("fifo.lab"), notRegular, false }, // used to wait for a writer for ever
        { dir.File("zero.lab"), notRegular, false }, // used to read for ever
        { dir.File("big.lab"), "larger than 134217728 bytes, the limit of a file read", false },
        { Fixture("shorter_than_identification.lab"), "shorter than a label file's identification",
            true },
        { Fixture("empty.lab"), "shorter than a label file's identification", true },
        { Fixture("bad_identification.lab"), "not a label file (wrong identification)", true },
    };
    for (const auto& c : cases) {
        for (const Run& run : EverySubcommand(c.file))
            ExpectError(run.arguments, Line(c.file, c.reason), run.output);
        if (!c.labelFileOnly)
            ExpectError({ "decode", c.file }, Line(c.file, c.reason), "");
    }
    // Text files for import: the UTF-8 check read /dev/zero without end.
    for (const char* name : { "missing.txt", "fifo.txt", "zero.txt", "big.txt" }) {
        const std::string file = dir.File(name);
        const std::string reason = std::string(name) == "missing.txt" ? std::strerror(ENOENT)
            : std::string(name) == "big.txt"
            ? "larger than 134217728 bytes, the limit of a file read"
            : notRegular;
        ExpectError({ "import", file, "-o", out + ".lab" }, Line(file, reason), out + ".lab");
    }
}

TEST_F(CliFileErrors, OutputsThatCannotBeWritten)
{
    const std::string folder = dir.File("no/such");
    const std::string stream = dir.File("stream.bin");
    ASSERT_EQ(RunCli({ "print", label, "--output", stream, "--mode", "graphic" }).status, 0);
    const std::string missing = std::strerror(ENOENT);
    const std::vector<std::vector<std::string>> cases = {
        { "export", label, "-o", folder + "/out.txt" },
        { "print", label, "--output", folder + "/out.bin" },
        { "render", label, "--page", "1", "-o", folder + "/out.png" },
        { "import", label, "-o", folder + "/out.lab" },
    };
    for (const auto& arguments : cases)
        ExpectError(arguments, Line(arguments.back(), missing), arguments.back());
    ExpectError({ "decode", stream, "-o", folder + "/out.png" },
        Line(folder + "/out-0001.png", missing), folder + "/out-0001.png");
    // A device is written through; one that is full says so.
    ExpectError(
        { "print", label, "--output", "/dev/full" }, Line("/dev/full", std::strerror(ENOSPC)), "");
}

// Writing over one of the inputs would lose it: the header of a label file silently reset by
// import, a label file replaced by text, printer bytes or a picture.
TEST_F(CliFileErrors, OutputThatIsAnInputIsRefused)
{
    const std::string text = dir.File("a.txt");
    WriteFileBytes(text, "W1\r\n");
    ASSERT_EQ(::link(label.c_str(), dir.File("hard.lab").c_str()), 0);
    const std::string reason = "is also an input; give another output file";
    const struct
    {
        std::vector<std::string> arguments;
        std::string output;
    } cases[] = {
        { { "import", label, "-o", label }, label },
        { { "import", text, label, "-o", dir.path().string() + "/./a.lab" },
            dir.path().string() + "/./a.lab" },
        { { "import", text, "-o", text }, text },
        { { "export", label, "-o", dir.File("hard.lab") }, dir.File("hard.lab") },
        { { "print", label, "--output", label }, label },
        { { "render", label, "--page", "1", "-o", label }, label },
    };
    for (const auto& c : cases)
        ExpectError(c.arguments, Line(c.output, reason), c.output);
}

// A full disk while writing: the previous file stays, nothing is said to have succeeded, and
// no temporary file is left behind.
TEST_F(CliFileErrors, FullDiskKeepsThePreviousFile)
{
    std::string lines;
    for (int i = 0; i < 3000; ++i)
        lines += "W" + std::to_string(i) + "\r\n";
    const std::string text = dir.File("lines.txt");
    WriteFileBytes(text, lines);
    const std::string many = dir.File("many.lab");
    ASSERT_EQ(RunCli({ "import", text, "-o", many }).status, 0);

    const fs::path outputs = dir.path() / "outputs";
    fs::create_directory(outputs);
    const struct
    {
        std::vector<std::string> arguments;
    } cases[] = {
        { { "import", text, "-o", (outputs / "old.lab").string() } },
        { { "export", many, "-o", (outputs / "old.txt").string() } },
        { { "print", many, "--output", (outputs / "old.bin").string() } },
    };
    ProcessSetup fullDisk = English();
    fullDisk.fileSizeLimit = 1000;
    for (const auto& c : cases) {
        const std::string output = c.arguments.back();
        WriteFileBytes(output, "old");
        const ProcessResult r = RunCli(c.arguments, fullDisk);
        EXPECT_EQ(r.status, 2) << c.arguments[0] << ": " << r.err;
        // The error alone: nothing was said to be done before it.
        EXPECT_EQ(r.err, Line(output, std::strerror(EFBIG))) << c.arguments[0];
        EXPECT_EQ(r.out, "") << c.arguments[0];
        EXPECT_EQ(ReadFileBytes(output), "old") << c.arguments[0];
    }
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(outputs)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 3u); // the three old files, no temporary one
}

// More pages than a document may hold are refused before they are made.
TEST_F(CliFileErrors, ImportBeyondThePageLimitIsRefused)
{
    std::string lines;
    lines.reserve(2000002);
    for (int i = 0; i <= 1000000; ++i)
        lines += "x\n";
    const std::string text = dir.File("lines.txt");
    WriteFileBytes(text, lines);
    ExpectError({ "import", text, "-o", out + ".lab" },
        Line(text, "more than 1000000 pages, the limit of a document"), out + ".lab");
}

// Input within the limits can still be more than the machine holds: the allocation that
// fails ends the subcommand with one line instead of an abort.
TEST_F(CliFileErrors, MemoryRunningOutEndsTheSubcommandWithOneLine)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps more than any limit this test could set";
#endif
    std::string file = ReadFileBytes(Fixture("header_only.lab"));
    const std::string minimal("\0\0\0\0\0\x01\x01\0\x01\0\0\x01\0\0\x01\0\0\0\0\0", 20);
    file.reserve(file.size() + minimal.size() * 1000000);
    for (int i = 0; i < 1000000; ++i)
        file += minimal;
    WriteFileBytes(label, file);
    ProcessSetup small = English();
    // Enough to start (about 80 MB of mappings), too little for a million pages, which take
    // about 150 MB of address space in all.
    small.addressSpaceLimit = 110l << 20;
    const ProcessResult r = RunCli({ "show", label }, small);
    EXPECT_EQ(r.status, 2) << r.signal;
    EXPECT_EQ(r.err, "lumtrax-cli: show: out of memory\n");
}

TEST_F(CliFileErrors, FileCutInsideAPageIsReadWithOneWarning)
{
    const std::string cut = Fixture("cut_in_third_page.lab");
    const std::string warning
        = Line(cut, "incomplete: 2 whole page(s) read, the rest is cut off or damaged");
    const struct
    {
        std::vector<std::string> arguments;
        std::string done; // what the subcommand says it did, behind the warning
    } cases[] = {
        { { "show", cut }, "" },
        { { "export", cut, "-o", out + ".txt" }, "导出完毕！共导出2个页面数据。\n" },
        { { "print", cut, "--output", out + ".bin" }, "" },
        { { "import", cut, "-o", out + ".lab" }, "导入完毕！共导入2个页面数据。\n" },
    };
    for (const auto& c : cases) {
        const ProcessResult r = RunCli(c.arguments, English());
        EXPECT_EQ(r.status, 0) << c.arguments[0] << ": " << r.err;
        EXPECT_EQ(r.err, warning + c.done) << c.arguments[0];
    }
    // The two whole pages were imported: the header line and one line each.
    const ProcessResult shown = RunCli({ "show", out + ".lab" });
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), 3) << shown.out;
}

} // namespace
} // namespace lumtrax::test
