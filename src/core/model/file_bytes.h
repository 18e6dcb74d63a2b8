#pragma once

// Whole-file reads and writes of the document unit.
//
// Replacing a file so that a reader (or a crash half-way) never sees it half written: the new
// bytes go to a temporary file in the target's folder, are flushed to the disk, and the
// temporary file is then renamed over the target. Until the rename the previous file stays as
// it was.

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

enum class AtomicWriteResult {
    Ok,
    CannotOpen, // the target (or a temporary file beside it) cannot be created or written to
    WriteFailed, // writing, flushing or renaming failed (a full disk); the target is unchanged
};

// Writes `bytes` as the new content of `path`. An existing target keeps its permission bits;
// a symbolic link is followed, so the file it points to is replaced, not the link. An existing
// target that may not be written to counts as CannotOpen, as it would for a plain open.
AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Every byte of the regular file at `path` (see InputFile); nothing, with `error` (when given)
// set, when it cannot be opened or read, is no regular file or holds more than `limit` bytes.
// `stamp` (when given) receives the file as it was read.
std::optional<std::string> ReadWholeFile(const std::string& path, FileError* error = nullptr,
    uint64_t limit = kReaderByteLimit, FileStamp* stamp = nullptr);

} // namespace lumtrax
