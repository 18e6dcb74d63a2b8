#pragma once

// What went wrong with a file, as the readers and writers report it: the file's name, the
// system's error number where there is one, and otherwise what this program found wrong with
// the file. The command line prints it as "FILE: reason"; the editor shows its own message
// with this as a second line.

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumtrax {

// The most bytes any reader of outside data takes in (label file, text import, clipboard,
// settings file, pictures). Larger input is refused before anything is allocated for it.
inline constexpr uint64_t kReaderByteLimit = 128ull << 20;

enum class FileProblem {
    System, // the system's error number says what it is
    NotRegular, // a folder, FIFO or device where a file's bytes are expected
    TooLarge, // more than kReaderByteLimit bytes
    TooManyPages, // the document would hold more than kDocumentPageLimit pages (page_list.h)
    TooShort, // shorter than a label file's identification
    BadIdentification, // not a label file
    Incomplete, // a label file cut or damaged inside a page; `count` whole pages were read
    SameAsInput, // an output that is also one of the inputs
    AlreadyRead, // a stream (standard input) named again after it was read to its end
    OutOfMemory,
    Changed, // a file read twice was no longer the same the second time
};

struct FileError
{
    FileProblem problem = FileProblem::System;
    std::string path; // file-system bytes
    int systemError = 0; // errno, with FileProblem::System
    size_t count = 0; // pages, with FileProblem::Incomplete

    static FileError System(std::string path, int systemError)
    {
        return { FileProblem::System, std::move(path), systemError, 0 };
    }
    static FileError Of(FileProblem problem, std::string path, size_t count = 0)
    {
        return { problem, std::move(path), 0, count };
    }

    // The reason in English, for the command line; the system's own text where there is one.
    std::string Reason() const;
    // The reason in the interface's language (Chinese unless another is installed), for the
    // editor's messages.
    std::string InterfaceReason() const;
    // "FILE: reason".
    std::string Line() const { return path + ": " + Reason(); }
    std::string InterfaceLine() const { return path + ": " + InterfaceReason(); }
};

} // namespace lumtrax
