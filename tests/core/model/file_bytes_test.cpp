#include "core/model/file_bytes.h"

#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Every change of the process's umask is counted: a save that sets it to 0 and back leaves a
// moment in which another thread creates files without it.
namespace {
std::atomic<int> umaskChanges { 0 };
}
extern "C" mode_t umask(mode_t mask) noexcept
{
    ++umaskChanges;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace lumtrax {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

struct stat StatOf(const fs::path& path)
{
    struct stat info = {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `save` in a child process, as "nobody" when `unprivileged` and the test runs as root
// (so that permissions apply), with writes limited to `fileSizeLimit` bytes when it is not 0.
AtomicWriteResult SaveInChild(
    const std::function<AtomicWriteResult()>& save, bool unprivileged, long fileSizeLimit = 0)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (fileSizeLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit { static_cast<rlim_t>(fileSizeLimit),
                static_cast<rlim_t>(fileSizeLimit) };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (unprivileged && ::geteuid() == 0) {
            const auto id = static_cast<uid_t>(test::NobodyId());
            if (::setgid(id) != 0 || ::setuid(id) != 0)
                ::_exit(100);
        }
        ::_exit(static_cast<int>(save()));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 100) << status;
    return static_cast<AtomicWriteResult>(WEXITSTATUS(status));
}

struct SaveCase
{
    const char* name;
    // Makes what is there before the save of folder/doc.lab.
    std::function<void(const fs::path& folder)> prepare;
    bool unprivileged;
    long fileSizeLimit;
    AtomicWriteResult result;
    // Checks what is there after it.
    std::function<void(const fs::path& folder)> check;
};

void PrintTo(const SaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class SaveCases : public testing::TestWithParam<SaveCase>
{
};

TEST_P(SaveCases, SaveLeavesTheRightFiles)
{
    const SaveCase& c = GetParam();
    TempDir dir;
    const fs::path folder = dir.path() / "work";
    fs::create_directory(folder);
    fs::permissions(
        dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::all);
    c.prepare(folder);
    const std::string path = (folder / "doc.lab").string();
    const AtomicWriteResult result = SaveInChild(
        [&] { return WriteFileAtomically(path, "new"); }, c.unprivileged, c.fileSizeLimit);
    fs::permissions(folder, fs::perms::all); // so that the check and the clean-up may look
    EXPECT_EQ(result, c.result);
    c.check(folder);
}

constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec
    | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
    | fs::perms::others_exec;

void MakeOld(const fs::path& file, fs::perms perms)
{
    WriteFileBytes(file.string(), "old");
    fs::permissions(file, perms);
}

const SaveCase kSaveCases[] = {
    // The only failure the label file allows is one of opening it: a writable file in a
    // folder that may not be written is written in place.
    { "WritableFileInAFolderThatIsNot",
        [](const fs::path& folder) {
            MakeOld(folder / "doc.lab", fs::perms::all);
            fs::permissions(folder, kReadOnlyFolder);
        },
        true, 0, AtomicWriteResult::Ok,
        [](const fs::path& folder) {
            EXPECT_EQ(ReadFileBytes((folder / "doc.lab").string()), "new");
            EXPECT_EQ(Names(folder), std::vector<std::string> { "doc.lab" });
        } },
    { "NeitherFileNorFolderWritable",
        [](const fs::path& folder) {
            MakeOld(folder / "doc.lab",
                fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            fs::permissions(folder, kReadOnlyFolder);
        },
        true, 0, AtomicWriteResult::CannotOpen,
        [](const fs::path& folder) {
            EXPECT_EQ(ReadFileBytes((folder / "doc.lab").string()), "old");
        } },
    // A link whose file is not there yet is written through, not replaced by a file.
    { "DanglingLink",
        [](const fs::path& folder) {
            fs::create_symlink("link.lab", folder / "doc.lab");
            fs::create_symlink("target.lab", folder / "link.lab");
        },
        false, 0, AtomicWriteResult::Ok,
        [](const fs::path& folder) {
            EXPECT_TRUE(fs::is_symlink(folder / "doc.lab"));
            EXPECT_TRUE(fs::is_symlink(folder / "link.lab"));
            EXPECT_EQ(ReadFileBytes((folder / "target.lab").string()), "new");
        } },
    { "LinkIntoAMissingFolder",
        [](const fs::path& folder) { fs::create_symlink("gone/target.lab", folder / "doc.lab"); },
        false, 0, AtomicWriteResult::CannotOpen,
        [](const fs::path& folder) {
            EXPECT_TRUE(fs::is_symlink(folder / "doc.lab"));
            EXPECT_EQ(Names(folder), std::vector<std::string> { "doc.lab" });
        } },
    { "PermissionBitsKept",
        [](const fs::path& folder) {
            MakeOld(folder / "doc.lab",
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        },
        false, 0, AtomicWriteResult::Ok,
        [](const fs::path& folder) {
            EXPECT_EQ(StatOf(folder / "doc.lab").st_mode & 07777, 0604u);
        } },
    { "FullDiskKeepsTheOldFile",
        [](const fs::path& folder) { MakeOld(folder / "doc.lab", fs::perms::all); }, false, 2,
        AtomicWriteResult::WriteFailed,
        [](const fs::path& folder) {
            EXPECT_EQ(ReadFileBytes((folder / "doc.lab").string()), "old");
            EXPECT_EQ(Names(folder), std::vector<std::string> { "doc.lab" });
        } },
};

INSTANTIATE_TEST_SUITE_P(Cases, SaveCases, testing::ValuesIn(kSaveCases),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Saving as root must not turn a file of someone else into root's.
TEST(OutputFileTest, OwnerIsKeptWhereTheProcessMay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TempDir dir;
    const std::string path = dir.File("doc.lab");
    WriteFileBytes(path, "old");
    const auto nobody = static_cast<uid_t>(test::NobodyId());
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new"), AtomicWriteResult::Ok);
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_uid, nobody);
    EXPECT_EQ(info.st_gid, nobody);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileBytes(path), "new");
}

// A save killed half-way leaves its temporary file: named after the file, a user sees what it
// is.
TEST(OutputFileTest, TemporaryFileIsNamedAfterTheFile)
{
    TempDir dir;
    OutputFile file;
    ASSERT_TRUE(file.Open(dir.File("Panel 3.lab")));
    ASSERT_TRUE(file.Write("half"));
    const std::vector<std::string> names = Names(dir.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(\.Panel 3\.lab\.[A-Za-z0-9]{6})")))
        << names[0];
    file.Abandon();
    EXPECT_TRUE(Names(dir.path()).empty());
}

TEST(OutputFileTest, NewFilesTakeTheUmaskWithoutChangingIt)
{
    TempDir dir;
    const mode_t saved = ::umask(027);
    const int changesBefore = umaskChanges;
    ASSERT_EQ(WriteFileAtomically(dir.File("new.lab"), "new"), AtomicWriteResult::Ok);
    EXPECT_EQ(umaskChanges, changesBefore);
    ::umask(saved);
    EXPECT_EQ(StatOf(dir.path() / "new.lab").st_mode & 07777, 0640u);
}

TEST(OutputFileTest, ErrorsNameTheFileAsGiven)
{
    TempDir dir;
    FileError error;
    const std::string missing = dir.File("no/such/doc.lab");
    EXPECT_EQ(WriteFileAtomically(missing, "x", &error), AtomicWriteResult::CannotOpen);
    EXPECT_EQ(error.Line(), missing + ": " + std::strerror(ENOENT));
    EXPECT_EQ(WriteFileAtomically(dir.path().string(), "x", &error), AtomicWriteResult::CannotOpen);
    EXPECT_EQ(error.systemError, EISDIR);
}

// Readers take regular files only, and never wait for what is not one.
TEST(InputFileTest, OnlyRegularFilesWithinTheLimitAreRead)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path() / "zero");
    WriteFileBytes(dir.File("big"), "x");
    fs::resize_file(dir.path() / "big", kReaderByteLimit + 1);
    WriteFileBytes(dir.File("limit"), "x");
    fs::resize_file(dir.path() / "limit", 1000);
    const struct
    {
        std::string path;
        FileProblem problem;
        int systemError;
        uint64_t limit;
    } cases[] = {
        { dir.File("fifo"), FileProblem::NotRegular, 0, kReaderByteLimit },
        { dir.File("zero"), FileProblem::NotRegular, 0, kReaderByteLimit },
        { dir.path().string(), FileProblem::NotRegular, 0, kReaderByteLimit },
        { dir.File("missing"), FileProblem::System, ENOENT, kReaderByteLimit },
        { dir.File("big"), FileProblem::TooLarge, 0, kReaderByteLimit },
        { dir.File("limit"), FileProblem::TooLarge, 0, 999 },
    };
    for (const auto& c : cases) {
        FileError error;
        EXPECT_FALSE(ReadWholeFile(c.path, &error, c.limit)) << c.path;
        EXPECT_EQ(error.problem, c.problem) << c.path;
        EXPECT_EQ(error.systemError, c.systemError) << c.path;
        EXPECT_EQ(error.path, c.path);
    }
    EXPECT_EQ(ReadWholeFile(dir.File("limit"), nullptr, 1000)->size(), 1000u);
}

// Standard input: whatever the descriptor is, no more than the limit is taken in.
TEST(InputFileTest, StreamsAreReadUpToTheLimit)
{
    const struct
    {
        size_t bytes;
        bool taken;
    } cases[] = { { 0, true }, { 999, true }, { 1000, true }, { 1001, false }, { 100000, false } };
    for (const auto& c : cases) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::thread writer([&] {
            // A reader that stops early gives EPIPE here, and no signal to the tests.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            const std::string bytes(c.bytes, 'x');
            size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
                if (n <= 0)
                    break; // the reader stopped
                done += static_cast<size_t>(n);
            }
            ::close(fds[1]);
            const timespec none {};
            sigtimedwait(&pipe, nullptr, &none);
        });
        FileError error;
        const std::optional<std::string> read = ReadStream(fds[0], "standard input", &error, 1000);
        ::close(fds[0]);
        writer.join();
        EXPECT_EQ(read.has_value(), c.taken) << c.bytes;
        if (read) {
            EXPECT_EQ(read->size(), c.bytes);
        } else {
            EXPECT_EQ(error.problem, FileProblem::TooLarge);
            EXPECT_EQ(error.path, "standard input");
        }
    }
}

// A pipe named by the system's own link (/dev/stdout, /dev/fd/N) has no folder beside it for
// a temporary file; it used to fail, it is written straight now. A borrowed descriptor stays
// open.
TEST(OutputFileTest, StreamsAreWrittenStraight)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    OutputFile named;
    ASSERT_TRUE(named.Open("/dev/fd/" + std::to_string(fds[1]), OutputFile::Devices::WriteThrough))
        << named.error().Line();
    EXPECT_TRUE(named.Write("ab") && named.Commit());
    OutputFile borrowed;
    borrowed.OpenDescriptor(fds[1], "standard output");
    EXPECT_TRUE(borrowed.Write("cd") && borrowed.Commit());
    EXPECT_EQ(::fcntl(fds[1], F_GETFD), 0) << "the borrowed descriptor was closed";
    ::close(fds[1]);
    char buffer[8] = {};
    EXPECT_EQ(::read(fds[0], buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "abcd");
    ::close(fds[0]);
    OutputFile refused;
    EXPECT_FALSE(refused.Open("/dev/null")); // a save never writes into a device
}

} // namespace
} // namespace lumtrax
