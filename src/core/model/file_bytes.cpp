#include "core/model/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax {
namespace {

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return AtomicWriteResult::CannotOpen;

    std::string target = path;
    struct stat linkInfo = {};
    if (::lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            target = resolved;
    }

    mode_t mode = 0;
    struct stat info = {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists) {
        if (!S_ISREG(info.st_mode) || ::access(target.c_str(), W_OK) != 0)
            return AtomicWriteResult::CannotOpen;
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    std::string temporary = FolderOf(target) + "/.lumtrax-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return AtomicWriteResult::CannotOpen;

    // Keeping the permission bits is a courtesy; failing to is no reason to lose the save.
    const bool modeKept = ::fchmod(fd, mode) == 0;
    (void)modeKept;
    bool ok = WriteAll(fd, bytes);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return AtomicWriteResult::WriteFailed;
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return AtomicWriteResult::Ok;
}

InputFile::~InputFile()
{
    Close();
}

void InputFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool InputFile::Fail(FileError error)
{
    Close();
    error_ = std::move(error);
    return false;
}

bool InputFile::Open(const std::string& path, uint64_t limit)
{
    Close();
    path_ = path;
    limit_ = limit;
    taken_ = 0;
    error_ = {};
    // Looked at before it is opened, so that no device sees an open it might act on.
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return Fail(FileError::System(path, errno));
    if (!S_ISREG(info.st_mode))
        return Fail(FileError::Of(FileProblem::NotRegular, path));
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        return Fail(FileError::System(path, errno));
    // What was opened is what counts: the path may have been replaced in between.
    if (::fstat(fd_, &info) != 0)
        return Fail(FileError::System(path, errno));
    if (!S_ISREG(info.st_mode))
        return Fail(FileError::Of(FileProblem::NotRegular, path));
    if (static_cast<uint64_t>(info.st_size) > limit)
        return Fail(FileError::Of(FileProblem::TooLarge, path));
    stamp_ = { static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
        static_cast<uint64_t>(info.st_size),
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec };
    return true;
}

long InputFile::Read(char* buffer, size_t size)
{
    if (fd_ < 0)
        return -1;
    // One byte beyond the limit is asked for, so that a file that grows past it is noticed.
    const uint64_t room = limit_ - std::min(limit_, taken_) + 1;
    size = static_cast<size_t>(std::min<uint64_t>(size, room));
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Fail(FileError::System(path_, errno));
            return -1;
        }
        taken_ += static_cast<uint64_t>(n);
        if (taken_ > limit_) {
            Fail(FileError::Of(FileProblem::TooLarge, path_));
            return -1;
        }
        return static_cast<long>(n);
    }
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp { static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
        static_cast<uint64_t>(info.st_size),
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec };
}

std::optional<std::string> ReadWholeFile(
    const std::string& path, FileError* error, uint64_t limit, FileStamp* stamp)
{
    InputFile file;
    auto fail = [&]() -> std::optional<std::string> {
        if (error)
            *error = file.error();
        return std::nullopt;
    };
    if (!file.Open(path, limit))
        return fail();
    // Read straight into the result, sized from the file; one that grows meanwhile is read to
    // its new end, within the limit.
    std::string bytes(static_cast<size_t>(file.stamp().size) + 1, '\0');
    size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(
                static_cast<size_t>(std::min<uint64_t>(bytes.size() * 2 + 65536, limit + 1)));
        const long n = file.Read(bytes.data() + done, bytes.size() - done);
        if (n < 0)
            return fail();
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    if (stamp)
        *stamp = file.stamp();
    return bytes;
}

} // namespace lumtrax
