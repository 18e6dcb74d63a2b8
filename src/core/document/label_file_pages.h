#pragma once

// A label file's pages read one after the other straight from the file, a chunk at a time, for
// a job that goes through them in order (once for every copy) and keeps none of them: what it
// holds stays the same at any page count. The pages are read as the document reader reads them.

#include "core/document/label_file.h"
#include "core/model/file_bytes.h"
#include "core/model/file_error.h"
#include "core/model/page_store.h"

#include <cstddef>
#include <optional>
#include <string>

namespace lumtrax {

class LabelFilePages
{
public:
    // The file at `path`, read from the file system as the pages are asked for.
    explicit LabelFilePages(std::string path);
    // A file's bytes already in memory (one that cannot be read twice, as standard input),
    // named `name` in errors.
    LabelFilePages(std::string bytes, std::string name);

    // The first pass over the file: the header (in `header`; its pages stay empty) and how
    // many whole pages follow, with the reader's findings in `read` (no label file, too many
    // pages, cut inside a page). False, with error() set, when the file cannot be read.
    bool Scan(LabelFileRead& read, LabelFileContents& header);
    // Back to the first page for another pass. False, with error() set, when the file cannot
    // be read again or is no longer the one scanned.
    bool Rewind();
    // The next page's texts (valid until the next call): false after the last page Scan
    // counted, and with error() set when the file could not be read or has changed.
    bool Next(PageTextViews& texts);

    // The whole pages Scan counted.
    size_t size() const { return pages_; }
    const std::optional<FileError>& error() const { return error_; }

private:
    bool Open();
    bool Fill();
    bool ReadChunk(size_t limit, bool& incomplete, bool& tooMany);
    bool Fail(FileError error);

    std::string name_;
    bool inMemory_ = false;
    InputFile file_;
    FileStamp stamp_;
    std::string buffer_;
    size_t begin_ = 0; // unread bytes of the buffer: [begin_, end_)
    size_t end_ = 0;
    bool atEnd_ = false; // the file has nothing beyond end_
    size_t firstPage_ = 0; // where the pages begin in the file
    PageStore chunk_; // the pages of the bytes read last
    size_t chunkNext_ = 0;
    size_t pages_ = 0;
    size_t next_ = 0; // pages handed out in this pass
    std::optional<FileError> error_;
};

} // namespace lumtrax
