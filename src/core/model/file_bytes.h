#pragma once

// Reading files of outside data and writing files as a whole.

#include "core/model/file_error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

// Which file a path named when it was read, and whether it has changed since: the same file
// with the same size and modification time.
struct FileStamp
{
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A file of outside data opened for reading. Only a regular file is taken: a FIFO would block
// the open or never end, a device like /dev/zero would never end, so neither is waited for.
// No more than `limit` bytes are taken, and a larger file is refused before it is read.
class InputFile
{
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // False, with error() set, when the file cannot be opened, is no regular file or is
    // larger than `limit`.
    bool Open(const std::string& path, uint64_t limit = kReaderByteLimit);
    // Up to `size` bytes; 0 at the end; -1, with error() set, when reading fails or the file
    // has grown beyond the limit meanwhile.
    long Read(char* buffer, size_t size);
    void Close();

    // The file as it was opened.
    const FileStamp& stamp() const { return stamp_; }
    const FileError& error() const { return error_; }

private:
    bool Fail(FileError error);

    int fd_ = -1;
    std::string path_;
    uint64_t limit_ = 0;
    uint64_t taken_ = 0;
    FileStamp stamp_;
    FileError error_;
};

// The stamp of the file at `path` now; nothing when there is none (errno tells why).
std::optional<FileStamp> StampOf(const std::string& path);

// A file being written as a whole, so that a reader (or a crash half-way) never sees it half
// written. The bytes go to a temporary file beside the target, named after it (".NAME.XXXXXX"
// for NAME), which is flushed to the disk and then renamed over the target: until then the
// previous file stays as it was. A symbolic link is followed, also one whose file does not
// exist yet: the file it points to is written, the link stays. An existing file keeps its
// permission bits and, where the process may, its owner and group; other hard links to it keep
// the previous content, as the name now points to a new file. The process's umask is never
// changed (a new file gets it from the system as it is created).
//
// Where no temporary file may be made beside the target (a folder the user may not write to),
// an existing file that may be written is written in place: truncated to the new bytes and
// flushed; a failure then is still reported.
class OutputFile
{
public:
    // What an existing target that is no regular file (a device, a FIFO) gets.
    enum class Devices {
        Refuse, // the file is not written
        WriteThrough, // the bytes are written to it as they come
    };

    OutputFile() = default;
    ~OutputFile(); // without Commit the target stays as it was
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with error() set, when the target cannot be created or written to.
    bool Open(const std::string& path, Devices devices = Devices::Refuse);
    // Writes straight to a descriptor that is already open (standard output), named `name` in
    // errors; it is left open.
    void OpenDescriptor(int fd, const std::string& name);
    // False, with error() set, when the bytes cannot be written (a full disk).
    bool Write(std::string_view bytes);
    // Makes the written bytes the target's content; false, with error() set, when that fails.
    bool Commit();
    // Leaves the target as it was (as far as a file written in place allows).
    void Abandon();

    const FileError& error() const { return error_; }

private:
    bool Fail(int systemError);
    bool Fail(FileError error);

    int fd_ = -1;
    bool borrowed_ = false; // fd_ belongs to the caller
    std::string path_; // as given, for messages
    std::string target_; // the file written, links followed
    std::string temporary_; // empty when writing in place or through to a device
    bool inPlace_ = false;
    uint64_t written_ = 0;
    FileError error_;
};

enum class AtomicWriteResult {
    Ok,
    CannotOpen, // the target (or a temporary file beside it) cannot be created or written to
    WriteFailed, // writing, flushing or renaming failed (a full disk); the target is unchanged
};

// Writes `bytes` as the new content of `path` through an OutputFile that refuses devices;
// `error` (when given) receives the reason of a failure.
AtomicWriteResult WriteFileAtomically(
    const std::string& path, std::string_view bytes, FileError* error = nullptr);

// Every byte that an open descriptor (standard input, a pipe) gives until its end, named
// `name` in errors; nothing, with `error` (when given) set, when reading fails or more than
// `limit` bytes come, which is known after limit + 1 bytes at most (at once for a regular file).
std::optional<std::string> ReadStream(
    int fd, const std::string& name, FileError* error = nullptr, uint64_t limit = kReaderByteLimit);

// Every byte of the regular file at `path` (see InputFile); nothing, with `error` (when given)
// set, when it cannot be opened or read, is no regular file or holds more than `limit` bytes.
// `stamp` (when given) receives the file as it was read.
std::optional<std::string> ReadWholeFile(const std::string& path, FileError* error = nullptr,
    uint64_t limit = kReaderByteLimit, FileStamp* stamp = nullptr);

} // namespace lumtrax
