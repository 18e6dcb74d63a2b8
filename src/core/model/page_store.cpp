/*
 * Keeps page texts as length-prefixed records in one growing buffer, while one slot word per row
 * holds the record's offset, shifted left by two, above the row's marks in the two low bits. Reads
 * walk a record from its start, since only its beginning is known. Rewriting a page appends a new
 * record and redirects the slot; the old bytes stay where they are, counted in retiredBytes_,
 * until CompactIfWasteful copies the live records into a fresh buffer. Offsets, unlike the
 * pointers inside handed-out views, stay right when the buffer is reallocated.
 */
#include "core/model/page_store.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>

namespace lumtrax {
namespace {

constexpr size_t kTexts = kPageColumnCount - 1;

// A record is, for each text, its length (seven bits a byte, low bits first, the top bit set
// on every byte but the last) and its bytes.
size_t LengthBytes(size_t length)
{
    // This must count exactly the bytes PutLength writes, because AppendRecord sizes the buffer by
    // it: 127 takes one byte, while 300 shifts once to 2 and takes two.
    size_t bytes = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++bytes;
    }
    return bytes;
}

// Returns the place of the text's first byte. 300 is stored as 0xAC 0x02: the low seven bits of
// the first byte give 44, its top bit asks for another byte, and 2 << 7 adds 256. `in` must point
// at the start of a length.
const char* GetLength(const char* in, size_t& length)
{
    unsigned char byte = static_cast<unsigned char>(*in++);
    length = byte & 0x7F;
    for (unsigned shift = 7; byte & 0x80; shift += 7) {
        byte = static_cast<unsigned char>(*in++);
        length |= static_cast<size_t>(byte & 0x7F) << shift;
    }
    return in;
}

size_t RecordBytes(const PageTextViews& texts)
{
    size_t size = 0;
    for (std::string_view text : texts)
        size += LengthBytes(text.size()) + text.size();
    return size;
}

// Copies a text; the short ones that most texts of a page are by fixed-size moves, which
// cost less than a library call each.
void CopyText(char* out, const char* in, size_t size)
{
    if (size > 64) {
        std::memcpy(out, in, size);
    } else if (size >= 32) {
        // Two blocks from the front and two from the back cover every size from 32 to 64,
        // overlapping in the middle: for 40 bytes they write bytes 0 to 31 and 8 to 39. The
        // smaller cases do the same with one block from each end, so no byte outside the text is
        // touched.
        std::memcpy(out, in, 16);
        std::memcpy(out + 16, in + 16, 16);
        std::memcpy(out + size - 32, in + size - 32, 16);
        std::memcpy(out + size - 16, in + size - 16, 16);
    } else if (size >= 16) {
        std::memcpy(out, in, 16);
        std::memcpy(out + size - 16, in + size - 16, 16);
    } else if (size >= 8) {
        std::memcpy(out, in, 8);
        std::memcpy(out + size - 8, in + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + size - 4, in + size - 4, 4);
    } else {
        for (size_t i = 0; i < size; ++i)
            out[i] = in[i];
    }
}

void WriteRecord(char* out, const PageTextViews& texts)
{
    for (std::string_view text : texts) {
        out = PageStore::PutLength(out, text.size());
        CopyText(out, text.data(), text.size());
        out += text.size();
    }
}

} // namespace

PageTextViews PageStore::TextsOf(const PageView& page)
{
    PageTextViews texts;
    for (size_t i = 0; i < kTexts; ++i)
        texts[i] = page[static_cast<PageColumn>(i + 1)];
    return texts;
}

void PageStore::Reserve(size_t pages, size_t textBytes)
{
    slots_.reserve(pages);
    buffer_.reserve(textBytes);
}

void PageStore::Clear()
{
    slots_.clear();
    buffer_.clear();
    retiredBytes_ = 0;
}

std::string_view PageStore::Text(size_t index, PageColumn column) const
{
    if (column == PageColumn::Number)
        return {};
    // Content needs no skipping; for Lines, column 3, the loop steps over two texts first.
    const char* in = buffer_.data() + Offset(slots_[index]);
    size_t length = 0;
    for (size_t i = 1; i < ColumnIndex(column); ++i) {
        in = GetLength(in, length);
        in += length;
    }
    in = GetLength(in, length);
    return { in, length };
}

PageTextViews PageStore::Texts(size_t index) const
{
    PageTextViews texts;
    const char* in = buffer_.data() + Offset(slots_[index]);
    for (std::string_view& text : texts) {
        size_t length = 0;
        in = GetLength(in, length);
        text = { in, length };
        in += length;
    }
    return texts;
}

// A record carries no total, so its size is found by stepping over its eight texts. `offset` must
// be the start of a record.
size_t PageStore::RecordSize(uint64_t offset) const
{
    const char* begin = buffer_.data() + offset;
    const char* in = begin;
    for (size_t i = 0; i < kTexts; ++i) {
        size_t length = 0;
        in = GetLength(in, length);
        in += length;
    }
    return static_cast<size_t>(in - begin);
}

uint64_t PageStore::AppendRecord(const PageTextViews& texts)
{
    // Most texts are shorter than 128 bytes, their lengths one byte each.
    size_t size = kTexts;
    bool short_ = true;
    for (std::string_view text : texts) {
        size += text.size();
        short_ &= text.size() < 0x80;
    }
    // A text of 128 bytes or more needs a longer length, so the sum with eight one-byte lengths no
    // longer holds and the size is counted anew.
    if (!short_)
        size = RecordBytes(texts);
    const uint64_t offset = buffer_.size();
    const char* data = buffer_.data();
    // SetText passes views of the row's other texts, which lie in this very buffer. The function
    // objects order pointers into unrelated memory too, for which the plain operators promise no
    // consistent result. Empty texts don't count, as nothing is read from them.
    const auto aliased = [&] {
        return std::any_of(texts.begin(), texts.end(), [&](std::string_view text) {
            return !text.empty() && std::greater_equal<const char*>()(text.data(), data)
                && std::less<const char*>()(text.data(), data + buffer_.size());
        });
    };
    if (buffer_.capacity() < buffer_.size() + size && aliased()) {
        // Growing the buffer would move the texts being copied: copy them out first.
        std::string record(size, '\0');
        WriteRecord(record.data(), texts);
        buffer_.append(record);
        return offset;
    }
    // Either the capacity suffices, so the resize leaves the texts where they are, or none of them
    // lies in the buffer. `out` is taken only afterwards because the buffer may move.
    buffer_.resize(buffer_.size() + size);
    char* out = buffer_.data() + offset;
    if (!short_) {
        WriteRecord(out, texts);
        return offset;
    }
    for (std::string_view text : texts) {
        *out++ = static_cast<char>(text.size());
        CopyText(out, text.data(), text.size());
        out += text.size();
    }
    return offset;
}

void PageStore::RecordWriter::Grow(size_t bytes)
{
    // Made ready a slice at a time, so that the zeros put in are still in the cache when the
    // records overwrite them; the buffer's own growth stays geometric.
    constexpr size_t kSlice = size_t { 1 } << 16;
    // The size is counted from used_, the end of the finished records, so unused space from an
    // earlier slice is overwritten instead of left as a gap.
    store_.buffer_.resize(used_ + std::max(bytes, kSlice));
}

void PageStore::Append(const PageTextViews& texts)
{
    if (slots_.size() == slots_.capacity())
        slots_.reserve(std::max<size_t>(16, 2 * slots_.size()));
    slots_.push_back(AppendRecord(texts) << 2);
}

void PageStore::Append(const PageView& page)
{
    Append(TextsOf(page));
}

// Only counts the record as dead; its bytes stay, so views into it are not disturbed. It must run
// while the record is still in the buffer, since its size is read from there.
void PageStore::Retire(uint64_t slot)
{
    retiredBytes_ += RecordSize(Offset(slot));
}

void PageStore::SetTexts(size_t index, const PageTextViews& texts)
{
    const uint64_t old = slots_[index];
    const uint64_t offset = AppendRecord(texts);
    // The row keeps its marks and only its offset changes. Appending left the old record's offset
    // valid, so it can still be measured for Retire.
    slots_[index] = (offset << 2) | (old & kMarkMask);
    Retire(old);
}

void PageStore::SetText(size_t index, PageColumn column, std::string_view text)
{
    if (column == PageColumn::Number)
        return;
    PageTextViews texts = Texts(index);
    texts[ColumnIndex(column) - 1] = text;
    SetTexts(index, texts);
}

void PageStore::SwapTexts(size_t a, size_t b)
{
    const uint64_t marksA = slots_[a] & kMarkMask;
    const uint64_t marksB = slots_[b] & kMarkMask;
    // The whole words change places, then each row gets its own marks back; no text is copied.
    std::swap(slots_[a], slots_[b]);
    slots_[a] = (slots_[a] & ~kMarkMask) | marksA;
    slots_[b] = (slots_[b] & ~kMarkMask) | marksB;
}

void PageStore::InsertEmpty(size_t position, size_t count)
{
    assert(position <= slots_.size());
    if (count == 0)
        return;
    const uint64_t first = buffer_.size();
    // An empty page is eight zero bytes, each the length of an empty text. With the buffer at 100,
    // three pages start at 100, 108 and 116.
    buffer_.append(count * kTexts, '\0');
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(position), count, 0);
    for (size_t i = 0; i < count; ++i)
        slots_[position + i] = (first + i * kTexts) << 2;
}

void PageStore::InsertFrom(size_t position, PageStore&& other)
{
    assert(position <= slots_.size());
    if (other.empty())
        return;
    if (empty() && buffer_.empty()) {
        *this = std::move(other);
        // Moving copies the plain retiredBytes_ and leaves the moved-from buffer in an unspecified
        // state; clearing makes `other` a properly empty store.
        other.Clear();
        return;
    }
    const uint64_t shift = TakeBuffer(other);
    // Adding the shift above the two low bits moves the offset and leaves the marks alone.
    for (uint64_t& slot : other.slots_)
        slot += shift << 2;
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(position), other.slots_.begin(),
        other.slots_.end());
    other.Clear();
}

void PageStore::InsertFrom(const std::vector<size_t>& positions, PageStore&& other)
{
    assert(positions.size() == other.size());
    assert(std::is_sorted(positions.begin(), positions.end()));
    if (other.empty())
        return;
    const uint64_t shift = TakeBuffer(other);
    const size_t oldSize = slots_.size();
    slots_.resize(oldSize + other.size());
    // From the back: each old row moves up by the new rows in front of it.
    size_t in = oldSize;
    size_t out = slots_.size();
    // Rows A B C with X and Y going to 1 and 3: C moves to 4, Y goes to 3, B moves to 2, X goes to
    // 1, and A stays. Working downwards, no old row is overwritten before it has been moved.
    for (size_t i = positions.size(); i-- > 0;) {
        while (out > positions[i] + 1)
            slots_[--out] = slots_[--in];
        slots_[--out] = other.slots_[i] + (shift << 2);
    }
    other.Clear();
}

uint64_t PageStore::TakeBuffer(PageStore& other)
{
    const uint64_t shift = buffer_.size();
    buffer_.append(other.buffer_);
    // The dead records of `other` are copied along with its live ones, so they must be counted
    // here too.
    retiredBytes_ += other.retiredBytes_;
    return shift;
}

void PageStore::Erase(const std::vector<size_t>& ascending)
{
    assert(std::is_sorted(ascending.begin(), ascending.end()));
    if (ascending.empty())
        return;
    // One pass that closes the gaps, however many rows go.
    size_t out = ascending.front();
    size_t next = 0;
    // Rows before the first erased one stay untouched. Erasing 1 and 3 of five rows moves row 2 to
    // 1 and row 4 to 2, leaving three. A repeated index would hold `next` back, and the rows
    // listed after it would stay.
    for (size_t in = ascending.front(); in < slots_.size(); ++in) {
        if (next < ascending.size() && ascending[next] == in) {
            Retire(slots_[in]);
            ++next;
            continue;
        }
        slots_[out++] = slots_[in];
    }
    slots_.resize(out);
    // Without rows every record is dead, so the buffer is emptied at once instead of waiting for
    // compaction.
    if (slots_.empty())
        Clear();
}

void PageStore::ClearMark(uint8_t mark)
{
    // `mark` must lie within kMarkMask; a higher bit would change the row's offset.
    for (uint64_t& slot : slots_)
        slot &= ~uint64_t { mark };
}

size_t PageStore::CountMarked(uint8_t mark) const
{
    // A `mark` of several bits counts the rows that have at least one of them.
    return static_cast<size_t>(std::count_if(
        slots_.begin(), slots_.end(), [mark](uint64_t slot) { return (slot & mark) != 0; }));
}

void PageStore::CompactIfWasteful()
{
    // Taken back once the dead records outweigh the live ones (and are worth the pass), so
    // that rewriting every page costs at most one more pass over them later.
    if (retiredBytes_ < (1u << 16) || retiredBytes_ * 2 < buffer_.size())
        return;
    std::string compact;
    // What is not retired is live, so this is the final size, provided retiredBytes_ has been kept
    // exact.
    compact.reserve(buffer_.size() - retiredBytes_);
    // Records are copied in row order, whatever order they were written in. Each slot gets its new
    // offset and keeps its marks, but views into the old buffer end here.
    for (uint64_t& slot : slots_) {
        const uint64_t offset = Offset(slot);
        const size_t size = RecordSize(offset);
        const uint64_t moved = compact.size();
        compact.append(buffer_, offset, size);
        slot = (moved << 2) | (slot & kMarkMask);
    }
    buffer_ = std::move(compact);
    retiredBytes_ = 0;
}

} // namespace lumtrax
