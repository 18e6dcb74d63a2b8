// Progress of lumtrax-cli on a terminal: print --port redraws one line in place while the job
// runs against a FIFO printer, --progress writes plain lines for a log, --quiet shows nothing,
// and a quick check or import stays silent. Standard error is a pseudo-terminal here.

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "support/fifo_printer.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace lumtrax::test {
namespace {

struct TerminalResult
{
    int status = -1;
    std::string terminal; // what the program wrote on standard error, a terminal
};

// Runs lumtrax-cli with standard error on a pseudo-terminal in raw mode (so that the bytes
// arrive as written) and standard output to /dev/null.
TerminalResult RunOnTerminal(
    const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    int master = -1;
    int slave = -1;
    termios raw {};
    cfmakeraw(&raw);
    if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(master);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(slave, 2);
        for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES" })
            unsetenv(name);
        setenv("LANG", "C.UTF-8", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        for (const std::string& e : environment)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv { const_cast<char*>(LUMTRAX_CLI_PATH) };
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(LUMTRAX_CLI_PATH, argv.data());
        ::_exit(127);
    }
    ::close(slave);
    TerminalResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0)
            result.terminal.append(buffer, static_cast<size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break; // EIO once the program has closed the terminal
    }
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class CliProgress : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.File("config/lumtrax"));
        WriteFileBytes(dir.File("config/lumtrax/Lumtrax.ini"),
            "[Printer]\nLPT2=" + printer.path() + "\nSleepTime=50\n");
        // Text mode, three pages of 1000 bytes each: the store is full before the third.
        std::vector<PageRecord> pages;
        for (int i = 1; i <= 3; ++i) {
            PageRecord page = DefaultPage(i);
            page[PageColumn::Content] = std::string(1000, 'x');
            pages.push_back(page);
        }
        WriteFileBytes(label, BuildLabelFile(pages, PrintSettings {}));
        ASSERT_EQ(RunCli({ "print", label, "--output", stream }, Environment()).status, 0);
    }

    std::vector<std::string> Environment() const
    {
        return { "XDG_CONFIG_HOME=" + dir.File("config") };
    }

    TempDir dir;
    FifoPrinter printer { dir.File("printer") };
    std::string label = dir.File("labels.lab");
    std::string stream = dir.File("stream.bin");
};

// The line is redrawn in place ("\r" ... erase to the end), counts up to every page and byte
// of the job, and ends with a line end; the note about the full store stands on a line of its
// own in between; the printer gets the same bytes as without the line.
TEST_F(CliProgress, PortJobRedrawsOneLineOnATerminal)
{
    const TerminalResult r = RunOnTerminal({ "print", label, "--port", "LPT2" }, Environment());
    EXPECT_EQ(r.status, 0) << r.terminal;
    EXPECT_EQ(printer.Finish(), ReadFileBytes(stream));
    const std::string& t = r.terminal;

    const std::regex drawn("\r页面 ([0-9]+)/3，([0-9.]+ (?:B|KiB))/([0-9.]+ KiB)，已用 "
                           "[0-9]+:[0-9]{2}，剩余约 ([0-9]+):([0-9]{2})\x1b\\[K");
    std::vector<std::smatch> lines;
    for (auto it = std::sregex_iterator(t.begin(), t.end(), drawn); it != std::sregex_iterator();
         ++it)
        lines.push_back(*it);
    ASSERT_GE(lines.size(), 3u) << t;
    EXPECT_EQ(lines.front()[1], "0");
    const std::smatch& last = lines.back();
    EXPECT_EQ(last[1], "3");
    EXPECT_EQ(last[2], last[3]); // every byte sent
    EXPECT_EQ(last[4].str() + ":" + last[5].str(), "0:00");
    // The first line foresees the pauses of all the blocks to come: some seconds at 50 ms each.
    EXPECT_NE(lines.front()[4].str() + ":" + lines.front()[5].str(), "0:00");
    EXPECT_EQ(t.substr(static_cast<size_t>(last.position() + last.length())), "\n");

    const std::string note = "打印机存储缓冲区已满：按 --buffer-full yes 先打印已发送的数据\n";
    const size_t at = t.find(note);
    ASSERT_NE(at, std::string::npos) << t;
    EXPECT_EQ(t.substr(at - 4, 4), "\r\x1b[K") << "the line is taken away before the note";
    EXPECT_EQ(t.find('\n'), at + note.size() - 1) << "no line before the note ended";
}

// A port that cannot be opened: its error is the last line on the terminal, not a progress
// line drawn again behind it.
TEST_F(CliProgress, AnErrorStaysTheLastLine)
{
    WriteFileBytes(dir.File("config/lumtrax/Lumtrax.ini"),
        "[Printer]\nLPT3=" + dir.File("gone") + "\nSleepTime=50\n");
    const TerminalResult r = RunOnTerminal({ "print", label, "--port", "LPT3" }, Environment());
    EXPECT_EQ(r.status, 1) << r.terminal;
    const size_t error = r.terminal.find("lumtrax-cli: ");
    ASSERT_NE(error, std::string::npos) << r.terminal;
    EXPECT_EQ(r.terminal.find('\n'), r.terminal.size() - 1) << r.terminal; // one line, the last
    EXPECT_NE(r.terminal.find("gone"), std::string::npos) << r.terminal;
    // Whatever stood before it was taken away first.
    EXPECT_TRUE(error == 0 || r.terminal.substr(error - 4, 4) == "\r\x1b[K") << r.terminal;
}

// --quiet hides the line (and the note); a quick check and import on a terminal say nothing.
TEST_F(CliProgress, QuietAndQuickRunsShowNothing)
{
    const struct
    {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        { { "print", label, "--port", "LPT2", "--quiet" }, 0 },
        { { "check", label }, 1 }, // the pages are too long for a label
        { { "check", label, "--json", "--progress" }, 1 },
        { { "import", label, "-o", dir.File("copy.lab"), "-q" }, 0 },
    };
    for (const auto& c : cases) {
        const TerminalResult r = RunOnTerminal(c.arguments, Environment());
        EXPECT_EQ(r.status, c.status) << c.arguments[0];
        EXPECT_EQ(r.terminal, "") << testing::PrintToString(c.arguments);
    }
    EXPECT_EQ(printer.Finish(), ReadFileBytes(stream));
}

// For a log: plain lines with --progress, however standard error is taken (a file here),
// the first at the start and the last with the whole job.
TEST_F(CliProgress, ProgressOptionWritesPlainLines)
{
    ProcessSetup setup;
    setup.environment = Environment();
    const ProcessResult r
        = RunProgram(LUMTRAX_CLI_PATH, { "print", label, "--port", "LPT2", "--progress" }, setup);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("页面 0/3，0 B/", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("打印机存储缓冲区已满"), std::string::npos) << r.err;
    const size_t lastLine = r.err.rfind('\n', r.err.size() - 2) + 1;
    EXPECT_EQ(r.err.substr(lastLine, r.err.find("，", lastLine) - lastLine), "页面 3/3") << r.err;
    EXPECT_NE(r.err.find("剩余约 0:00\n", lastLine), std::string::npos) << r.err;
    EXPECT_EQ(printer.Finish(), ReadFileBytes(stream));
}

} // namespace
} // namespace lumtrax::test
