// lumtrax-cli print end to end: the byte stream written to a file and sent through a FIFO
// printer named in the settings file, the options, and the usage errors.

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "core/printing/port_endpoint.h"
#include "support/loopback_printer.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax::test {
namespace {

// Builds small label files, runs lumtrax-cli print on them and compares the printer bytes with
// streams put together by hand from escape sequences. The first fixture prints to a file in its
// temporary folder; the one derived from it adds a settings file whose ports lead to a FIFO, a
// path that does not exist or a loopback server. Port tests first print the same label to the
// file, and that stream is then the expected content of the port. Exit status 2 stands for a
// request refused before printing, 1 for a job that failed or was stopped.
const std::string kEsc = "\x1b";

// The default page's group and text, between the clears and the print command.
std::string PageBytes(const std::string& text, char font = '3')
{
    // The font digit after ESC S is the one part of the prefix that varies here: '3' is the
    // default page's font, '0' the one that "2mm半" selects.
    return kEsc + "F0" + kEsc + "K0" + kEsc + "S" + font + kEsc + "G1" + kEsc + "P0" + kEsc + "Y"
        + kEsc + "R000" + kEsc + "R001" + text + kEsc + "E";
}

// Six bytes in all, which is why the graphic tests look at the first eight: the clears and the two
// bytes that begin an image.
const std::string kClears = kEsc + "D" + kEsc + "D" + kEsc + "D";

class CliPrint : public testing::Test
{
protected:
    // A label file of pages with the given contents (UTF-8) and fonts, and the mode byte.
    std::string LabelFile(const std::vector<std::string>& contents,
        const std::vector<std::string>& fonts = {}, char modeByte = 1)
    {
        std::vector<PageRecord> pages;
        for (size_t i = 0; i < contents.size(); ++i) {
            PageRecord page = DefaultPage(static_cast<int>(i) + 1);
            page[PageColumn::Content] = ToGbk(contents[i]);
            // A fonts list shorter than contents leaves the remaining pages with the default
            // page's font.
            if (i < fonts.size())
                page[PageColumn::Font] = ToGbk(fonts[i]);
            pages.push_back(page);
        }
        std::string bytes = BuildLabelFile(pages, PrintSettings {});
        // The mode is patched into the finished bytes, so a test can also store a value that is
        // neither mode: 0 is graphic, 1 is text, and 7 serves as the damaged case.
        bytes[35] = modeByte;
        // The counter gives every label file of a test its own name, so a second call does not
        // overwrite the first.
        const std::string path = dir.File("labels" + std::to_string(++files) + ".lab");
        WriteFileBytes(path, bytes);
        return path;
    }

    ProcessResult Print(const std::string& label, std::vector<std::string> options)
    {
        // Every run writes to the same path, so Stream() shows the latest job; read it before
        // printing again.
        std::vector<std::string> arguments = { "print", label, "--output", Output() };
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunCli(arguments, { "XDG_CONFIG_HOME=" + dir.File("config") });
    }

    std::string Output() const { return dir.File("stream.bin"); }
    std::string Stream() const { return ReadFileBytes(Output()); }

    TempDir dir;
    int files = 0;
};

TEST_F(CliPrint, DefaultPageGivesTheWorkedExample)
{
    const ProcessResult r = Print(LabelFile({ "ABC" }), {});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Stream(), kClears + PageBytes("ABC") + kEsc + "I0501");
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(CliPrint, OptionsShapeTheStream)
{
    const struct
    {
        const char* name;
        std::vector<std::string> options;
        std::string stream;
    } cases[] = {
        { "copies", { "--copies", "10" },
            kClears + PageBytes("A") + PageBytes("B") + kEsc + "I0510" },
        { "no clear", { "--no-clear" }, PageBytes("A") + PageBytes("B") + kEsc + "I0501" },
        { "output only", { "--output-only" }, kClears + PageBytes("A") + PageBytes("B") },
        { "material", { "--material", "6", "--diameter", "3" },
            kClears + PageBytes("A") + PageBytes("B") + kEsc + "I6301" },
        { "pages", { "--pages", "2" }, kClears + PageBytes("B") + kEsc + "I0501" },
        { "mode text", { "--mode", "text", "--pages", "1-2", "--no-clear" },
            PageBytes("A") + PageBytes("B") + kEsc + "I0501" },
    };
    const std::string label = LabelFile({ "A", "B" });
    for (const auto& c : cases) {
        const ProcessResult r = Print(label, c.options);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(Stream(), c.stream) << c.name;
    }
}

TEST_F(CliPrint, TrueTypePagesGetTheReplacementFont)
{
    const std::string label
        = LabelFile({ "A", "B" }, { "134,宋体,9,n,n,n,n", "0,Arial,12,b,n,n,n" });
    // Both options together strip the clears and the print command, which leaves the bare pages,
    // so a difference can come only from the page bytes.
    ProcessResult r = Print(label, { "--no-clear", "--output-only" });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Stream(), PageBytes("A", '3') + PageBytes("B", '3'));
    // The short and the full spelling name the same font, so both must give the digit '0'.
    for (const char* name : { "2mm半", "2mm半角" }) {
        r = Print(label, { "--no-clear", "--output-only", "--replace-font", name });
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Stream(), PageBytes("A", '0') + PageBytes("B", '0')) << name;
    }
}

// The job's questions and notes used to be the editor's dialog texts ("close this window",
// "...? [yes]"). Each is now one line in the command line's words naming the option that
// answered it: a note for what the job did (gone with --quiet), an error for what stopped it.
TEST_F(CliPrint, StoreQuestionsAreAnsweredFromTheOptionInTheCommandLinesWords)
{
    // Stored sizes 1000 each: the third page no longer fits the store.
    const std::string big(1000, 'x');
    const std::string label = LabelFile({ big, big, big });
    const std::string printedFirst = PageBytes(big) + PageBytes(big) + kEsc + "I0501" + kClears
        + PageBytes(big) + kEsc + "I0501";
    const struct
    {
        std::vector<std::string> options;
        int status;
        std::string stream;
        std::string err;
    } cases[] = {
        { { "--no-clear" }, 0, printedFirst,
            "打印机存储缓冲区已满：按 --buffer-full yes 先打印已发送的数据\n" },
        { { "--no-clear", "--quiet" }, 0, printedFirst, "" },
        { { "--no-clear", "--buffer-full", "no" }, 1, PageBytes(big) + PageBytes(big),
            "lumtrax-cli: print: 打印机存储缓冲区已满：按 --buffer-full no 停止打印\n" },
        // An error stays with --quiet.
        { { "--no-clear", "--buffer-full", "no", "-q" }, 1, PageBytes(big) + PageBytes(big),
            "lumtrax-cli: print: 打印机存储缓冲区已满：按 --buffer-full no 停止打印\n" },
        { { "--no-clear", "--output-only" }, 0,
            PageBytes(big) + PageBytes(big) + kClears + PageBytes(big),
            "打印机存储缓冲区已满：按 --buffer-full yes 清除已发送的数据后继续\n" },
    };
    for (const auto& c : cases) {
        const ProcessResult r = Print(label, c.options);
        const std::string what = testing::PrintToString(c.options);
        EXPECT_EQ(r.status, c.status) << what << ": " << r.err;
        EXPECT_EQ(Stream(), c.stream) << what;
        EXPECT_EQ(r.err, c.err) << what;
    }
    // And in English.
    const ProcessResult english
        = RunCli({ "--lang", "en", "print", label, "--output", Output(), "--no-clear" },
            { "XDG_CONFIG_HOME=" + dir.File("config") });
    EXPECT_EQ(english.err,
        "The printer's store is full: printing what was sent first, as --buffer-full yes "
        "asks\n");
}

// The command reads a label file a chunk at a time as the job goes, once for every copy; a file
// of several chunks prints what the same bytes give from standard input, where they are held
// whole, with every page chosen across the chunks' ends and in every copy.
TEST_F(CliPrint, AFileOfSeveralChunksPrintsAsItsBytesFromStandardInput)
{
    std::vector<std::string> contents;
    for (int i = 1; i <= 60000; ++i)
        contents.push_back("P" + std::to_string(i) + (i % 7 == 0 ? "\\n第二行" : " 电缆"));
    const std::string label = LabelFile(contents);
    ASSERT_GT(std::filesystem::file_size(label), 2u << 20);
    const std::vector<std::vector<std::string>> jobs = {
        { "--mode", "text", "--copies", "2" },
        { "--mode", "graphic", "--copies", "2", "--pages",
            "1,29999-30003,41000,59998-60000" },
    };
    for (const auto& options : jobs) {
        const ProcessResult fromFile = Print(label, options);
        EXPECT_EQ(fromFile.status, 0) << fromFile.err;
        const std::string stream = Stream();
        ProcessSetup setup;
        setup.environment = { "XDG_CONFIG_HOME=" + dir.File("config") };
        setup.inputFile = label;
        std::vector<std::string> arguments = { "print", "-", "--output", Output() };
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProcessResult fromInput = RunCli(arguments, setup);
        EXPECT_EQ(fromInput.status, 0) << fromInput.err;
        EXPECT_GT(stream.size(), 1000u) << options[1];
        EXPECT_TRUE(stream == Stream()) << options[1];
        EXPECT_EQ(fromFile.err, fromInput.err) << options[1];
    }
    // The chosen pages, in both copies, are those of a file that holds only them.
    std::vector<std::string> chosen;
    for (int page : { 1, 29999, 30000, 30001, 30002, 30003, 41000, 59998, 59999, 60000 })
        chosen.push_back(contents[static_cast<size_t>(page - 1)]);
    const std::string chosenStream = Stream();
    EXPECT_EQ(Print(LabelFile(chosen), { "--mode", "graphic", "--copies", "2" }).status, 0);
    EXPECT_TRUE(chosenStream == Stream());
}

// A page with characters the printer cannot show is named.
TEST_F(CliPrint, LeftOutCharactersNameTheirPage)
{
    const std::string label = LabelFile({ "A",
        "B\x01"
        "C" });
    const ProcessResult r = Print(label, { "--no-clear" });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "页面 2：打印机不能显示的字符已略去\n");
    EXPECT_EQ(Print(label, { "--no-clear", "--quiet" }).err, "");
}

// The port of the settings file is a FIFO that this test reads.
class CliPrintPort : public CliPrint
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.File("config/lumtrax"));
        fifo = dir.File("printer");
        // LPT2 leads to this FIFO, while LPT3 is given a path that is never created. A failed
        // assertion here keeps the test body from running.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        WriteFileBytes(dir.File("config/lumtrax/Lumtrax.ini"),
            "[Printer]\nName=LPT1\nLPT2=" + fifo + "\nLPT3=" + dir.File("gone")
                + "\nSleepTime=50\n");
    }

    ProcessResult PrintToPort(
        const std::string& label, const std::string& port, std::string& received)
    {
        // A non-blocking open for reading succeeds before any writer exists, so the reading end is
        // in place when the program opens the port.
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        std::thread reader([fd, &received] {
            // Wait for the writer to come, then read until it has gone.
            char buffer[4096];
            // A read returns 0 both before the writer has come and after it has gone. The flag
            // tells the two apart: 0 ends the loop only once data has arrived.
            bool connected = false;
            // The bound keeps a job that never writes from hanging the test: 3000 tries with 5 ms
            // pauses are about 15 seconds.
            for (int i = 0; i < 3000; ++i) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n > 0) {
                    received.append(buffer, static_cast<size_t>(n));
                    connected = true;
                } else if (n == 0 && connected) {
                    break;
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
            ::close(fd);
        });
        // RunCli returns when the program has ended, so the FIFO has to be drained by the other
        // thread meanwhile; a full FIFO would hold up the writer.
        const ProcessResult r = RunCli(
            { "print", label, "--port", port }, { "XDG_CONFIG_HOME=" + dir.File("config") });
        // The thread appends to the caller's string, so it must be finished before the caller
        // looks at it.
        reader.join();
        return r;
    }

    // Starts a job on LPT2 and, once the printer has its first bytes, sends it `signals`, a
    // moment apart; reads the port until the job lets it go.
    ProcessResult StopPortJob(
        const std::string& label, const std::vector<int>& signals, std::string& received)
    {
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ProcessSetup setup;
        setup.environment = { "XDG_CONFIG_HOME=" + dir.File("config") };
        // The program runs beside the test here, so one thread can both read the port and send the
        // signals.
        RunningProgram job(LUMTRAX_CLI_PATH, { "print", label, "--port", "lpt2" }, setup);
        char buffer[4096];
        bool signalled = false;
        for (int i = 0; i < 6000; ++i) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                received.append(buffer, static_cast<size_t>(n));
                // The flag is set after the loop, not inside it, so the whole list goes out at the
                // first bytes and later reads send nothing.
                for (size_t s = 0; !signalled && s < signals.size(); ++s) {
                    job.Signal(signals[s]);
                    // Equal signals that are still pending merge into one, so the pause gives the
                    // program time to take the first before the second is sent.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                signalled = true;
            } else if (n == 0 && signalled) {
                break; // the port was let go
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        ::close(fd);
        return job.Wait();
    }

    std::string fifo;
};

TEST_F(CliPrintPort, PortStreamEqualsTheFileStream)
{
    const std::string label = LabelFile({ "AB\\nCD", "X\\A10110" });
    ASSERT_EQ(Print(label, {}).status, 0);
    std::string received;
    // The port name is given in lower case on purpose; it must find the LPT2 entry of the
    // settings.
    const ProcessResult r = PrintToPort(label, "lpt2", received);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(received, Stream());
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(CliPrintPort, PortThatCannotBeOpenedStopsTheJob)
{
    // The expected line is built in this process, so LC_ALL=C keeps the program's system message
    // in the untranslated wording.
    const ProcessResult r = RunCli({ "print", LabelFile({ "A" }), "--port", "LPT3" },
        { "XDG_CONFIG_HOME=" + dir.File("config"), "LC_ALL=C" });
    EXPECT_EQ(r.status, 1);
    // One line that names the device and the system's reason.
    EXPECT_EQ(r.err,
        "lumtrax-cli: "
            + DescribePortOpenFailure(
                { PortOpenFailure::Kind::Device, ENOENT, 0, dir.File("gone") })
            + "\n");
}

// Ctrl+C or SIGTERM used to kill a port job at once, mid-image and without a word. The job
// now stops at the next block, as 取消打印 stops it, the port is let go, one line says so, and
// the exit status is 1; a second signal ends the program at once.
TEST_F(CliPrintPort, StopSignalsEndTheJobAtTheNextBlock)
{
    // Replaces the settings from SetUp with a longer SleepTime, 300 instead of 50, so that the job
    // is still under way when the signal arrives.
    WriteFileBytes(dir.File("config/lumtrax/Lumtrax.ini"),
        "[Printer]\nName=LPT1\nLPT2=" + fifo + "\nSleepTime=300\n");
    std::vector<std::string> contents;
    for (int i = 1; i <= 20; ++i)
        contents.push_back("W" + std::to_string(i));
    const std::string label = LabelFile(contents, {}, 0); // graphic: many blocks with pauses
    ASSERT_EQ(Print(label, {}).status, 0);
    const std::string whole = Stream();

    for (const int signal : { SIGINT, SIGTERM }) {
        std::string received;
        const ProcessResult r = StopPortJob(label, { signal }, received);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err,
            std::string("lumtrax-cli: print: stopped by ")
                + (signal == SIGINT ? "SIGINT" : "SIGTERM") + "; the port was closed\n");
        // Fewer bytes than the full stream show that the job stopped early; the comparison after
        // it shows that what did arrive is an unaltered beginning of that stream.
        EXPECT_LT(received.size(), whole.size());
        EXPECT_EQ(whole.substr(0, received.size()), received); // whole blocks, nothing else
    }

    std::string received;
    const ProcessResult twice = StopPortJob(label, { SIGINT, SIGINT }, received);
    // After the second signal the program is ended by SIGINT itself, so the signal is checked here
    // rather than an exit status.
    EXPECT_EQ(twice.signal, SIGINT) << twice.status << " " << twice.err;
}

TEST_F(CliPrintPort, ANetworkPortGetsTheFileStreamOrSaysWhyNot)
{
    LoopbackPrinter server;
    LoopbackPrinter refusing(LoopbackPrinter::Mode::Refuse);
    // Replaces the settings from SetUp: LPT4 gets the address of a server that accepts the job,
    // LPT5 one that refuses the connection.
    WriteFileBytes(dir.File("config/lumtrax/Lumtrax.ini"),
        "[Printer]\nLPT4=" + server.address() + "\nLPT5=" + refusing.address()
            + "\nSleepTime=50\n");
    const std::string label = LabelFile({ "AB\\nCD", "X\\A10110" });
    ASSERT_EQ(Print(label, {}).status, 0);

    ProcessResult r
        = RunCli({ "print", label, "--port", "LPT4" }, { "XDG_CONFIG_HOME=" + dir.File("config") });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // The server's bytes are compared with the file written by the Print call above, so a network
    // port must carry exactly the same stream.
    EXPECT_EQ(server.Finish(), Stream());

    r = RunCli({ "print", label, "--port", "LPT5" }, { "XDG_CONFIG_HOME=" + dir.File("config") });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("lumtrax-cli: 127.0.0.1:" + std::to_string(refusing.port()), 0), 0u)
        << r.err;
    EXPECT_NE(r.err.find(std::strerror(ECONNREFUSED)), std::string::npos) << r.err;
    // The first line break is also the last character, which proves that the message is a single,
    // finished line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err; // one line
}

} // namespace
} // namespace lumtrax::test
