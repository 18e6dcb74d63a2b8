#include "core/model/file_bytes.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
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

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

// The file a path leads to through symbolic links, also when the last of them points to a
// file that does not exist yet; nothing (errno set) for a loop of links.
std::optional<std::string> FollowLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info = {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path; // what is not there is where the file will be made
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0)
            return std::nullopt;
        link.resize(static_cast<size_t>(n));
        path = !link.empty() && link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    errno = ELOOP;
    return std::nullopt;
}

FileStamp StampFrom(const struct stat& info)
{
    return { static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
        static_cast<uint64_t>(info.st_size),
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec };
}

// Six letters or digits, for a temporary file's name.
std::string RandomSuffix()
{
    static constexpr char kLetters[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<unsigned> counter { 0 };
        const uint64_t seed = static_cast<uint64_t>(::getpid()) * 1000003u
            ^ static_cast<uint64_t>(std::time(nullptr)) ^ (counter++ * 2654435761u);
        for (size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
    std::string suffix;
    for (const unsigned char b : bytes)
        suffix.push_back(kLetters[b % (sizeof kLetters - 1)]);
    return suffix;
}

} // namespace

OutputFile::~OutputFile()
{
    Abandon();
}

bool OutputFile::Fail(int systemError)
{
    return Fail(FileError::System(path_, systemError));
}

bool OutputFile::Fail(FileError error)
{
    Abandon();
    error_ = std::move(error);
    return false;
}

void OutputFile::Abandon()
{
    if (fd_ >= 0 && !borrowed_)
        ::close(fd_);
    fd_ = -1;
    borrowed_ = false;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool OutputFile::Open(const std::string& path, Devices devices)
{
    Abandon();
    path_ = path;
    inPlace_ = false;
    written_ = 0;
    error_ = {};
    if (path.empty())
        return Fail(ENOENT);
    // A device or FIFO reached through a link of the system's own (/dev/stdout, /dev/fd/N) is
    // opened as the system resolves it: its link names no file beside which to write.
    struct stat direct = {};
    if (devices == Devices::WriteThrough && ::stat(path.c_str(), &direct) == 0
        && !S_ISREG(direct.st_mode) && !S_ISDIR(direct.st_mode)) {
        target_ = path;
        fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        return fd_ >= 0 || Fail(errno);
    }
    const std::optional<std::string> target = FollowLinks(path);
    if (!target)
        return Fail(errno);
    target_ = *target;

    struct stat info = {};
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    if (!exists && errno != ENOENT)
        return Fail(errno);
    if (exists && S_ISDIR(info.st_mode))
        return Fail(EISDIR);
    if (exists && !S_ISREG(info.st_mode)) {
        if (devices == Devices::Refuse)
            return Fail(FileError::Of(FileProblem::NotRegular, path));
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        return fd_ >= 0 || Fail(errno);
    }
    if (exists && ::access(target_.c_str(), W_OK) != 0)
        return Fail(errno);

    // Named after the file, so that one left by a crash shows what it belongs to.
    const std::string folder = FolderOf(target_);
    const std::string name = NameOf(target_).substr(0, 200);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = folder + "/." + name + "." + RandomSuffix();
        // A new file takes the umask as the system applies it; an existing one its own bits.
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
            exists ? 0600 : 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        if (!exists || (error != EACCES && error != EPERM))
            return Fail(error);
        // The folder may not be written to, the file may: it is written where it is.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0)
            return Fail(errno);
        inPlace_ = true;
        return true;
    }
    if (exists) {
        // Courtesies where the process may: failing them is no reason to lose the save. The
        // owner first, as a change of owner clears the set-id bits.
        const bool ownerKept = ::fchown(fd_, info.st_uid, info.st_gid) == 0
            || ::fchown(fd_, static_cast<uid_t>(-1), info.st_gid) == 0;
        const bool modeKept = ::fchmod(fd_, info.st_mode & 07777) == 0;
        (void)ownerKept;
        (void)modeKept;
    }
    return true;
}

void OutputFile::OpenDescriptor(int fd, const std::string& name)
{
    Abandon();
    path_ = target_ = name;
    inPlace_ = false;
    written_ = 0;
    error_ = {};
    fd_ = fd;
    borrowed_ = true;
}

bool OutputFile::Write(std::string_view bytes)
{
    if (fd_ < 0)
        return false;
    if (!WriteAll(fd_, bytes))
        return Fail(errno);
    written_ += bytes.size();
    return true;
}

bool OutputFile::Commit()
{
    if (fd_ < 0)
        return false;
    if (borrowed_) {
        // What is written to a stream has gone; the descriptor stays its owner's.
        fd_ = -1;
        borrowed_ = false;
        return true;
    }
    const bool device = temporary_.empty() && !inPlace_;
    if (inPlace_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0)
        return Fail(errno);
    // A device or FIFO has nothing to flush to a disk.
    if (!device && ::fsync(fd_) != 0)
        return Fail(errno);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        return Fail(errno);
    if (temporary_.empty())
        return true;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail(errno);
    temporary_.clear();
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

AtomicWriteResult WriteFileAtomically(
    const std::string& path, std::string_view bytes, FileError* error)
{
    OutputFile file;
    if (!file.Open(path)) {
        if (error)
            *error = file.error();
        return AtomicWriteResult::CannotOpen;
    }
    if (!file.Write(bytes) || !file.Commit()) {
        if (error)
            *error = file.error();
        return AtomicWriteResult::WriteFailed;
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
    stamp_ = StampFrom(info);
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
    return StampFrom(info);
}

std::optional<std::string> ReadStream(
    int fd, const std::string& name, FileError* error, uint64_t limit)
{
    auto fail = [&](FileError why) -> std::optional<std::string> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0
        && static_cast<uint64_t>(info.st_size) > limit)
        return fail(FileError::Of(FileProblem::TooLarge, name));
    std::string bytes;
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > limit)
                return fail(FileError::Of(FileProblem::TooLarge, name));
            bytes.resize(
                static_cast<size_t>(std::min<uint64_t>(bytes.size() * 2 + 65536, limit + 1)));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A descriptor left non-blocking by whoever handed it over is waited on.
            pollfd ready { fd, POLLIN, 0 };
            ::poll(&ready, 1, -1);
            continue;
        }
        if (n < 0)
            return fail(FileError::System(name, errno));
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
        if (done > limit)
            return fail(FileError::Of(FileProblem::TooLarge, name));
    }
    bytes.resize(done);
    return bytes;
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
