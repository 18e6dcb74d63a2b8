// lumtrax-cli in pipes: "-" as standard input for every input and as standard output for every
// output, outputs that are no regular files written straight, the reader's limit on standard
// input, and file names that are not UTF-8.

#include "support/fifo_printer.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace lumtrax::test {
namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name)
{
    return DataFile(name);
}

class CliPipes : public testing::Test
{
protected:
    ProcessResult Run(const std::vector<std::string>& arguments, ProcessSetup setup = {})
    {
        setup.environment.push_back("XDG_CONFIG_HOME=" + dir.File("config"));
        setup.environment.push_back("LC_ALL=C");
        return RunCli(arguments, setup);
    }

    TempDir dir;
};

// Every subcommand reads "-" as the file it names: the same output as from the file, whether
// standard input is a pipe or a file.
TEST_F(CliPipes, StandardInputStandsForEveryInput)
{
    const std::string label = Fixture("streams/graphic_formats.lab");
    const std::string stream = dir.File("job.bin");
    ASSERT_EQ(Run({ "print", label, "--output", stream }).status, 0);
    const std::string text = dir.File("lines.txt");
    WriteFileBytes(text, "W1\r\nW2\r\n");
    const std::string table = dir.File("wires.csv");
    WriteFileBytes(table, "Wire,To\nW1,X1\nW2,X2\n");
    const struct
    {
        std::string input; // what "-" stands for
        std::vector<std::string> arguments; // with "{in}" for the input
        std::string output; // the file written, if any, compared too
    } cases[] = {
        { label, { "show", "{in}", "--json" }, "" },
        { label, { "check", "{in}" }, "" },
        { label, { "print", "{in}", "--output", "{out}" }, "out.bin" },
        { label, { "render", "{in}", "--page", "2", "--printer", "-o", "{out}" }, "out.png" },
        { label, { "export", "{in}", "-o", "{out}" }, "out.txt" },
        { label, { "import", "{in}", "-o", "{out}" }, "out.lab" }, // told by its first bytes
        { text, { "import", "{in}", "-o", "{out}" }, "out.lab" },
        { table, { "import", "{in}", "--line2", "2", "-o", "{out}" }, "out.lab" },
        { stream, { "decode", "{in}" }, "" },
        { label, { "import", dir.File("lines.txt"), "--format-from", "{in}:3", "-o", "{out}" },
            "out.lab" },
    };
    for (const auto& c : cases) {
        const auto arguments = [&](const std::string& in, const std::string& out) {
            std::vector<std::string> list;
            for (const std::string& a : c.arguments)
                list.push_back(a == "{in}" ? in
                        : a == "{in}:3"    ? in + ":3"
                        : a == "{out}"     ? out
                                           : a);
            return list;
        };
        const std::string what = c.arguments[0] + " " + c.input;
        const ProcessResult fromFile = Run(arguments(c.input, dir.File("file-" + c.output)));
        ASSERT_NE(fromFile.status, 2) << what << ": " << fromFile.err;
        for (const bool pipes : { false, true }) {
            ProcessSetup setup;
            setup.input = ReadFileBytes(c.input);
            setup.pipes = pipes;
            const ProcessResult piped = Run(arguments("-", dir.File("pipe-" + c.output)), setup);
            EXPECT_EQ(piped.status, fromFile.status) << what << ": " << piped.err;
            EXPECT_EQ(piped.out, fromFile.out) << what;
            if (!c.output.empty()) {
                EXPECT_TRUE(ReadFileBytes(dir.File("pipe-" + c.output))
                    == ReadFileBytes(dir.File("file-" + c.output)))
                    << what;
            }
        }
    }
}

// "-o -" used to create a file named "-", and "-o /dev/stdout" failed (a temporary file was
// looked for beside it). Both write to standard output what the file would hold, into a pipe
// or a file.
TEST_F(CliPipes, StandardOutputStandsForEveryOutput)
{
    const std::string label = Fixture("streams/text_formats.lab");
    const struct
    {
        std::vector<std::string> arguments; // the output follows
        const char* file;
    } cases[] = {
        { { "export", label, "-o" }, "out.txt" },
        { { "export", label, "--encoding", "utf-8", "-o" }, "out-utf8.txt" },
        { { "import", Fixture("documents/import_lines.txt"), "-o" }, "out.lab" },
        { { "print", label, "--output" }, "out.bin" },
        { { "render", label, "--page", "3", "-o" }, "out.png" },
        { { "render", label, "--all", "-o" }, "out.pdf" }, // one file: the PDF
    };
    for (const auto& c : cases) {
        std::vector<std::string> toFile = c.arguments;
        toFile.push_back(dir.File(c.file));
        ASSERT_EQ(Run(toFile).status, 0) << c.file;
        const std::string expected = ReadFileBytes(dir.File(c.file));
        for (const char* name : { "-", "/dev/stdout" }) {
            for (const bool pipes : { false, true }) {
                std::vector<std::string> arguments = c.arguments;
                arguments.push_back(name);
                ProcessSetup setup;
                setup.pipes = pipes;
                const ProcessResult r = Run(arguments, setup);
                EXPECT_EQ(r.status, 0) << c.file << " " << name << ": " << r.err;
                if (std::string(c.file) == "out.pdf") {
                    // The PDF's creation date differs from one run to the next.
                    EXPECT_EQ(r.out.rfind("%PDF-", 0), 0u) << name;
                    EXPECT_EQ(r.out.size(), expected.size()) << name;
                } else {
                    EXPECT_TRUE(r.out == expected) << c.file << " " << name;
                }
            }
        }
        EXPECT_FALSE(fs::exists(dir.File("-")));
    }
}

// Character devices and FIFOs are written straight, as the job goes, never replaced by a file.
TEST_F(CliPipes, DevicesAndFifosAreWrittenStraight)
{
    const std::string label = Fixture("documents/three_pages.lab");
    int fifos = 0;
    for (const char* subcommand : { "export", "import", "print" }) {
        FifoPrinter fifo(dir.File("out" + std::to_string(++fifos) + ".fifo"));
        const std::string option = std::string(subcommand) == "print" ? "--output" : "-o";
        const ProcessResult r = Run({ subcommand, label, option, fifo.path() });
        EXPECT_EQ(r.status, 0) << subcommand << ": " << r.err;
        EXPECT_TRUE(fs::is_fifo(fifo.path())) << subcommand;
        ASSERT_EQ(Run({ subcommand, label, option, dir.File("file") }).status, 0);
        EXPECT_TRUE(fifo.Finish() == ReadFileBytes(dir.File("file"))) << subcommand;
        const ProcessResult null = Run({ subcommand, label, option, "/dev/null" });
        EXPECT_EQ(null.status, 0) << subcommand << ": " << null.err;
    }
}

// The reader's limit holds for standard input: a file is refused at once, a pipe after the
// limit and one byte more.
TEST_F(CliPipes, StandardInputBeyondTheLimitIsRefused)
{
    const std::string big = dir.File("big.lab");
    WriteFileBytes(big, ReadFileBytes(Fixture("documents/three_pages.lab")));
    fs::resize_file(big, (128u << 20) + 1); // sparse
    const std::string line
        = "lumtrax-cli: standard input: larger than 134217728 bytes, the limit of a file read\n";
    ProcessSetup file;
    file.inputFile = big;
    ProcessResult r = Run({ "show", "-" }, file);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, line);

    ProcessSetup pipe;
    pipe.pipes = true;
    pipe.input = std::string(1 << 20, 'x');
    pipe.inputRepeats = 129;
    for (const char* subcommand : { "show", "decode" }) {
        r = Run({ subcommand, "-" }, pipe);
        EXPECT_EQ(r.status, 2) << subcommand;
        EXPECT_EQ(r.err, line) << subcommand;
        EXPECT_EQ(r.out, "") << subcommand;
    }
    // Exactly the limit is taken (and found to be no label file).
    pipe.inputRepeats = 128;
    r = Run({ "show", "-" }, pipe);
    EXPECT_EQ(r.err, "lumtrax-cli: standard input: not a label file (wrong identification)\n");
}

TEST_F(CliPipes, StandardInputIsReadOnce)
{
    ProcessSetup setup;
    setup.input = "W1\r\n";
    const ProcessResult r = Run({ "import", "-", "-", "-o", dir.File("out.lab") }, setup);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lumtrax-cli: standard input: named twice; it can be read only once\n");
    EXPECT_FALSE(fs::exists(dir.File("out.lab")));
}

// Standard output that is the label file being read would destroy it; a terminal or pipe that
// is standard input and output at once loses nothing.
TEST_F(CliPipes, StandardOutputThatIsAnInputIsRefused)
{
    const std::string label = dir.File("a.lab");
    fs::copy_file(Fixture("documents/three_pages.lab"), label);
    const std::string before = ReadFileBytes(label);
    const std::string line
        = "lumtrax-cli: standard output: is also an input; give another output file\n";
    ProcessSetup appended;
    appended.outputAppendedTo = label;
    for (const auto& arguments : std::vector<std::vector<std::string>> {
             { "export", label, "-o", "-" }, { "print", label, "--output", "-" } }) {
        const ProcessResult r = Run(arguments, appended);
        EXPECT_EQ(r.status, 2) << arguments[0];
        EXPECT_EQ(r.err, line) << arguments[0];
    }
    ProcessSetup input;
    input.inputFile = label;
    const ProcessResult r = Run({ "import", "-", "-o", label }, input);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lumtrax-cli: " + label + ": is also an input; give another output file\n");
    EXPECT_EQ(ReadFileBytes(label), before);
}

// Where standard output carries something else, it takes no picture too.
TEST_F(CliPipes, StandardOutputIsNotSharedWithAListing)
{
    const std::string label = Fixture("documents/three_pages.lab");
    const std::string stream = dir.File("job.bin");
    ASSERT_EQ(Run({ "print", label, "--output", stream, "--mode", "graphic" }).status, 0);
    for (const auto& arguments :
        std::vector<std::vector<std::string>> { { "decode", stream, "-o", "-" },
            { "render", label, "--page", "1", "--info", "-o", "-" } }) {
        const ProcessResult r = Run(arguments);
        EXPECT_EQ(r.status, 2) << arguments[0];
        EXPECT_EQ(r.out, "") << arguments[0];
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// A name that is not UTF-8 used to reach the file system with U+FFFD in place of its bytes.
TEST_F(CliPipes, FileNamesAreBytes)
{
    const std::string bad = dir.File("bad\xff.lab");
    fs::copy_file(Fixture("documents/three_pages.lab"), bad);
    const ProcessResult shown = Run({ "show", bad });
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, Run({ "show", Fixture("documents/three_pages.lab") }).out);

    const std::string out = dir.File("\xb1\xea\xc7\xa9 out.txt"); // GBK bytes
    ProcessResult r = Run({ "export", bad, "-o", out });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(out));
    r = Run({ "import", out, "--format-from", bad + ":2", "-o", dir.File("x\xfe.lab") });
    EXPECT_NE(r.status, 2) << r.err; // the pages are written whether or not they fit
    EXPECT_TRUE(fs::exists(dir.File("x\xfe.lab")));
    // Messages name the file as the file system has it.
    r = Run({ "show", dir.File("gone\xff.lab") });
    EXPECT_EQ(r.err, "lumtrax-cli: " + dir.File("gone\xff.lab") + ": No such file or directory\n");
}

} // namespace
} // namespace lumtrax::test
