#pragma once

// Whole-file reads and writes of the document unit.
//
// Replacing a file so that a reader (or a crash half-way) never sees it half written: the new
// bytes go to a temporary file in the target's folder, are flushed to the disk, and the
// temporary file is then renamed over the target. Until the rename the previous file stays as
// it was.

#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

enum class AtomicWriteResult {
    Ok,
    CannotOpen, // the target (or a temporary file beside it) cannot be created or written to
    WriteFailed, // writing, flushing or renaming failed (a full disk); the target is unchanged
};

// Writes `bytes` as the new content of `path`. An existing target keeps its permission bits;
// a symbolic link is followed, so the file it points to is replaced, not the link. An existing
// target that may not be written to counts as CannotOpen, as it would for a plain open.
AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Every byte of the file; nothing when it cannot be opened or read (a folder, say).
std::optional<std::string> ReadWholeFile(const std::string& path);

} // namespace lumtrax
