#include "core/document/label_file_pages.h"

#include "core/model/page_list.h"

#include <cstring>
#include <limits>

namespace lumtrax {

namespace {

// A page is eight fields of at most 65,535 bytes, each behind its length word: a buffer of a
// chunk and one page more always holds the whole of a page it starts.
constexpr size_t kLargestPage = 8 * (2 + 0xFFFF);
constexpr size_t kChunk = 1 << 18;

} // namespace

LabelFilePages::LabelFilePages(std::string path)
    : name_(std::move(path))
{ }

LabelFilePages::LabelFilePages(std::string bytes, std::string name)
    : name_(std::move(name))
    , inMemory_(true)
    , buffer_(std::move(bytes))
{ }

bool LabelFilePages::Fail(FileError error)
{
    error_ = std::move(error);
    return false;
}

bool LabelFilePages::Open()
{
    next_ = 0;
    if (inMemory_) {
        begin_ = 0;
        end_ = buffer_.size();
        atEnd_ = true;
        return true;
    }
    if (!file_.Open(name_))
        return Fail(file_.error());
    buffer_.resize(kChunk + kLargestPage);
    begin_ = end_ = 0;
    atEnd_ = false;
    return Fill();
}

bool LabelFilePages::Fill()
{
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    while (!atEnd_ && end_ < buffer_.size()) {
        const long n = file_.Read(buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0)
            return Fail(file_.error());
        if (n == 0)
            atEnd_ = true;
        end_ += static_cast<size_t>(n);
    }
    return true;
}

// Reads the whole pages of the buffer's unread bytes into the chunk, at most `limit`; false
// when no page is left (at the end, or `incomplete` when bytes that make no whole page are, or
// `tooMany` when one beyond the limit is) or the file cannot be read.
bool LabelFilePages::ReadChunk(size_t limit, bool& incomplete, bool& tooMany)
{
    chunk_ = {};
    chunkNext_ = 0;
    for (;;) {
        if (begin_ == end_ && atEnd_)
            return false;
        const std::string_view unread(buffer_.data() + begin_, end_ - begin_);
        LabelFilePagesRead read = ReadLabelFilePages(unread, limit);
        begin_ += read.used;
        if (read.tooMany) {
            tooMany = true;
            return false;
        }
        if (!read.pages.empty()) {
            chunk_ = std::move(read.pages);
            return true;
        }
        // Not a whole page with all of it in the buffer: cut or damaged, as the reader says.
        if (atEnd_ || unread.size() >= kLargestPage) {
            incomplete = true;
            return false;
        }
        if (!Fill())
            return false;
    }
}

bool LabelFilePages::Scan(LabelFileRead& read, LabelFileContents& header)
{
    read = {};
    header = {};
    pages_ = 0;
    if (!Open())
        return false;
    stamp_ = file_.stamp();
    // The header's few bytes are in the buffer unless the file ends before them.
    const std::optional<size_t> headerBytes
        = ReadLabelFileHeader(std::string_view(buffer_.data(), end_), header);
    read.status = header.status;
    if (!headerBytes)
        return true;
    firstPage_ = *headerBytes;
    begin_ = firstPage_;
    size_t pages = 0;
    bool incomplete = false;
    bool tooMany = false;
    while (ReadChunk(kDocumentPageLimit - pages, incomplete, tooMany))
        pages += chunk_.size();
    chunk_ = {};
    if (error_)
        return false;
    if (tooMany) {
        read.tooManyPages = true;
        return true;
    }
    read.incomplete = incomplete;
    read.pages = static_cast<int>(pages);
    pages_ = pages;
    return true;
}

bool LabelFilePages::Rewind()
{
    if (error_)
        return false;
    if (!Open())
        return false;
    if (!inMemory_ && !(file_.stamp() == stamp_))
        return Fail(FileError::Of(FileProblem::Changed, name_));
    begin_ = firstPage_;
    chunk_ = {};
    chunkNext_ = 0;
    return true;
}

bool LabelFilePages::Next(PageTextViews& texts)
{
    if (error_ || next_ == pages_)
        return false;
    if (chunkNext_ == chunk_.size()) {
        bool incomplete = false;
        bool tooMany = false;
        if (!ReadChunk(std::numeric_limits<size_t>::max(), incomplete, tooMany))
            return error_ ? false : Fail(FileError::Of(FileProblem::Changed, name_));
    }
    texts = chunk_.Texts(chunkNext_++);
    ++next_;
    return true;
}

} // namespace lumtrax
