#pragma once

// The texts of many pages, kept compactly: every page's eight texts (content to repeat count)
// lie one behind the other in one buffer, each behind its length, and a row is one 64-bit
// word: its record's place in the buffer and the mark the page list uses for the selected
// state. A minimal page takes about 50 bytes instead of nine strings' 300 and more; inserting,
// removing or moving rows moves 8 bytes a row. The page number is not kept: it is the row's
// place.
//
// Views handed out (Text, View) point into the buffer and hold until the store next changes.
// Rewriting a page's text puts a new record at the end of the buffer; the space of old records
// is taken back when it outweighs the live texts.

#include "core/model/page_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

// The texts of columns 1 to 8 of one page, content first.
using PageTextViews = std::array<std::string_view, kPageColumnCount - 1>;

class PageStore
{
public:
    static constexpr uint8_t kSelectedMark = 1;

    PageStore() = default;

    size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    void Reserve(size_t pages, size_t textBytes);
    void Clear();

    // Column 1 to 8 of page `index`; column 0 (the number) reads empty.
    std::string_view Text(size_t index, PageColumn column) const;
    PageTextViews Texts(size_t index) const;
    // The page with `number` as its page number.
    PageView View(size_t index, size_t number) const { return PageView(Texts(index), number); }

    // Adds a page at the end, unmarked (its page number, if any, is not kept).
    void Append(const PageTextViews& texts);
    void Append(const PageView& page);

    // Replaces one text of page `index`, or all of them.
    void SetText(size_t index, PageColumn column, std::string_view text);
    void SetTexts(size_t index, const PageTextViews& texts);
    // The texts of two pages change places; the marks stay where they are.
    void SwapTexts(size_t a, size_t b);

    // Makes room for `count` empty, unmarked pages at `position`.
    void InsertEmpty(size_t position, size_t count);
    // Moves the pages of `other` in at `position` (their marks come along); `other` is left empty.
    void InsertFrom(size_t position, PageStore&& other);
    // Moves the pages of `other` in so that its i-th page stands at `positions[i]` afterwards
    // (ascending, one for each of its pages): one pass, however scattered.
    void InsertFrom(const std::vector<size_t>& positions, PageStore&& other);
    // Removes the pages at `ascending` (sorted, no repeats).
    void Erase(const std::vector<size_t>& ascending);

    uint8_t Marks(size_t index) const { return static_cast<uint8_t>(slots_[index] & kMarkMask); }
    bool HasMark(size_t index, uint8_t mark) const { return (slots_[index] & mark) != 0; }
    void SetMark(size_t index, uint8_t mark, bool on)
    {
        slots_[index] = on ? (slots_[index] | mark) : (slots_[index] & ~uint64_t { mark });
    }
    // Clears `mark` on every page.
    void ClearMark(uint8_t mark);
    size_t CountMarked(uint8_t mark) const;

    // Takes back the space of rewritten and removed pages once it outweighs the live ones. Left
    // to the caller, so that views it holds stay valid through a series of changes.
    void CompactIfWasteful();

    static PageTextViews TextsOf(const PageView& page);

    // Puts a text's length as a record holds it (one byte below 128, at most three for the
    // longest text of a label file) and returns where its bytes go.
    static char* PutLength(char* out, size_t length)
    {
        while (length >= 0x80) {
            *out++ = static_cast<char>((length & 0x7F) | 0x80);
            length >>= 7;
        }
        *out++ = static_cast<char>(length);
        return out;
    }

    // Appends pages whose records the caller writes straight into the buffer, for a reader
    // that makes many pages from bytes of its own (a record: the eight texts, content first,
    // each behind its PutLength). Room() gives space at the end, the caller writes one record
    // there and hands its end to EndPage(). The space not used goes with the writer; nothing
    // else may change the store while one is alive.
    class RecordWriter
    {
    public:
        explicit RecordWriter(PageStore& store)
            : store_(store)
            , used_(store.buffer_.size())
        { }
        ~RecordWriter() { store_.buffer_.resize(used_); }
        RecordWriter(const RecordWriter&) = delete;
        RecordWriter& operator=(const RecordWriter&) = delete;

        // At least `bytes` writable bytes from the returned place on, where the next record
        // begins. A place handed out before is no longer valid.
        char* Room(size_t bytes)
        {
            if (store_.buffer_.size() - used_ < bytes)
                Grow(bytes);
            return store_.buffer_.data() + used_;
        }
        // The record written from the last Room() up to `end` becomes the last page.
        void EndPage(const char* end)
        {
            store_.slots_.push_back(uint64_t { used_ } << 2);
            used_ = static_cast<size_t>(end - store_.buffer_.data());
        }

    private:
        void Grow(size_t bytes);

        PageStore& store_;
        size_t used_;
    };

    // Bytes the store holds for its pages (rows and texts, counting room reserved).
    size_t MemoryBytes() const { return slots_.capacity() * sizeof(uint64_t) + buffer_.capacity(); }

private:
    static constexpr uint64_t kMarkMask = 3;
    static uint64_t Offset(uint64_t slot) { return slot >> 2; }
    size_t RecordSize(uint64_t offset) const;
    // Writes a record of `texts` at the end of the buffer and returns its offset. The texts may
    // point into the buffer itself.
    uint64_t AppendRecord(const PageTextViews& texts);
    void Retire(uint64_t slot);
    // Appends the buffer of `other` and returns how far its offsets move.
    uint64_t TakeBuffer(PageStore& other);

    std::vector<uint64_t> slots_;
    std::string buffer_;
    size_t retiredBytes_ = 0; // bytes of records no slot points to
};

} // namespace lumtrax
