// lumtrax-cli print through a real print server: Debian's p910nd on 127.0.0.1:9100 with its
// printer pointed at a file. What it writes there must be what --output writes. The port is
// fixed, so these tests run alone (RUN_SERIAL).
//
// p910nd keeps a lock file in /var/lock/p910nd and has no option to put it elsewhere; it runs
// in a user and mount namespace of its own (unshare), with a private /var/lock, so that it
// needs neither root nor a change to the machine.

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumtrax::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kServer = "/usr/sbin/p910nd";

// The inode of the socket listening on 127.0.0.1:9100, or 0.
unsigned long ListenerInode()
{
    std::ifstream tcp("/proc/net/tcp");
    std::string line;
    std::getline(tcp, line); // the heading
    while (std::getline(tcp, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
        unsigned long inode = 0;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid
            >> timeout >> inode;
        if (local == "0100007F:238C" && state == "0A")
            return inode;
    }
    return 0;
}

// True when one of the process's descriptors is the socket with that inode.
bool Holds(pid_t pid, unsigned long inode)
{
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        char target[64] = {};
        const std::string link = folder + "/" + entry->d_name;
        if (::readlink(link.c_str(), target, sizeof target - 1) > 0 && wanted == target)
            found = true;
    }
    ::closedir(dir);
    return found;
}

class PrintServer : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(kServer))
            << kServer << " is missing; scripts/install-deps.sh installs the package p910nd";
        WriteFileBytes(printed_, "");
        std::filesystem::create_directories(dir.File("config/lumtrax"));
        WriteFileBytes(dir.File("config/lumtrax/Lumtrax.ini"),
            "[Printer]\nName=LPT1\nLPT1=socket://127.0.0.1:9100\nSleepTime=50\n");

        // Another program (or another run of this test) may hold the port for a while.
        std::string log;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!Start(log)) {
            if (log.find("Address already in use") == std::string::npos)
                GTEST_SKIP() << "p910nd could not be started in a namespace of its own: " << log;
            if (std::chrono::steady_clock::now() > deadline)
                GTEST_SKIP() << "port 9100 on 127.0.0.1 stayed in use by another program";
            std::this_thread::sleep_for(500ms);
        }
    }

    void TearDown() override
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Starts the server; false, with what it said, when it ended instead of listening.
    bool Start(std::string& log)
    {
        const std::string logPath = dir.File("p910nd.log");
        const std::string script = "mount -t tmpfs tmpfs /var/lock && mkdir /var/lock/p910nd "
                                   "&& exec "
            + std::string(kServer) + " -d -f \"$0\" -i 127.0.0.1 0";
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execlp("unshare", "unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                script.c_str(), printed_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                log = ReadFileBytes(logPath);
                return false;
            }
            const unsigned long inode = ListenerInode();
            if (inode && Holds(pid_, inode))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        log = "it did not listen within 10 seconds";
        return false;
    }

    // The job through the server, and what the server wrote once it has it all.
    std::string ThroughServer(const std::string& label, const std::string& expected,
        const std::vector<std::string>& options)
    {
        ::truncate(printed_.c_str(), 0);
        std::vector<std::string> arguments { "print", label, "--port", "LPT1" };
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProcessResult r = RunCli(arguments, { "XDG_CONFIG_HOME=" + dir.File("config") });
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        // The server writes on after the job has closed its connection.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::filesystem::file_size(printed_) < expected.size()
            && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        return ReadFileBytes(printed_);
    }

    std::string FileOutput(const std::string& label, const std::vector<std::string>& options)
    {
        const std::string out = dir.File("output.bin");
        std::vector<std::string> arguments { "print", label, "--output", out };
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProcessResult r = RunCli(arguments, { "XDG_CONFIG_HOME=" + dir.File("config") });
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadFileBytes(out);
    }

    std::string Label(PrintMode printMode)
    {
        std::vector<PageRecord> pages;
        for (const char* content : { "AB\\nCD", "X\\A10103", "端子 12", "L1 N PE" }) {
            PageRecord page = DefaultPage(static_cast<int>(pages.size()) + 1);
            page[PageColumn::Content] = ToGbk(content);
            pages.push_back(page);
        }
        pages[2][PageColumn::Font] = ToGbk("134,宋体,10,n,n,n,n");
        PrintSettings settings;
        settings.printMode = printMode;
        const std::string path
            = dir.File("labels" + std::to_string(static_cast<int>(printMode)) + ".lab");
        WriteFileBytes(path, BuildLabelFile(pages, settings));
        return path;
    }

    TempDir dir;
    std::string printed_ = dir.File("printer.bin");
    pid_t pid_ = -1;
};

TEST_F(PrintServer, TextAndGraphicJobsArriveAsTheFileOutputHasThem)
{
    const struct
    {
        PrintMode mode;
        std::vector<std::string> options;
    } jobs[]
        = { { PrintMode::Text, { "--copies", "2" } }, { PrintMode::Graphic, { "--dpi", "96" } } };
    for (const auto& job : jobs) {
        const std::string label = Label(job.mode);
        const std::string expected = FileOutput(label, job.options);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(ThroughServer(label, expected, job.options) == expected)
            << (job.mode == PrintMode::Text ? "text" : "graphic") << " mode";
    }
}

} // namespace
} // namespace lumtrax::test
