/*
 * Stores a sequence of texts as runs: a run holds the index of its first text and points into one
 * shared byte buffer. Append extends the last run, reuses bytes of a recently stored text, or
 * stores new bytes. At maps an index back to its run, remembering that run for the next read.
 * Offsets stay valid because the buffer only grows until Clear.
 */
#include "core/document/text_runs.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace lumtrax {

void TextRuns::Append(std::string_view text)
{
    assert(text.size() <= UINT32_MAX && size_ < UINT32_MAX);
    const auto index = static_cast<uint32_t>(size_++);
    const auto length = static_cast<uint32_t>(text.size());
    // An equal neighbour needs no new run: size_ has grown, and the run reaches up to the next
    // run's first index. A, A, B, A gives runs starting at 0, 2 and 3 over the bytes "AB".
    if (!runs_.empty() && Holds(runs_.back().offset, runs_.back().length, text))
        return;
    for (size_t i = 0; i < recentCount_; ++i) {
        const Stored& stored = recent_[i];
        if (Holds(stored.offset, stored.length, text)) {
            runs_.push_back({ stored.offset, length, index });
            return;
        }
    }
    const uint64_t offset = bytes_.size();
    bytes_.append(text);
    runs_.push_back({ offset, length, index });
    recent_[recentNext_] = { offset, length };
    recentNext_ = (recentNext_ + 1) % kRecent;
    recentCount_ = std::min(recentCount_ + 1, kRecent);
}

bool TextRuns::Holds(uint64_t offset, uint32_t length, std::string_view text) const
{
    // Numbered texts of one length mostly differ in their last byte: it is looked at first.
    if (length != text.size())
        return false;
    if (length == 0)
        return true;
    const char* stored = bytes_.data() + offset;
    return stored[length - 1] == text.back() && std::memcmp(stored, text.data(), length) == 0;
}

std::string_view TextRuns::At(size_t index) const
{
    assert(index < size_);
    // False past the end of the table, so the last run counts as having no successor.
    const auto starts
        = [this](size_t run, size_t at) { return run < runs_.size() && runs_[run].first <= at; };
    size_t run = lastRun_;
    if (starts(run, index) && !starts(run + 1, index)) {
        // The run read last.
    } else if (starts(run + 1, index) && !starts(run + 2, index)) {
        ++run;
    } else if (run > 0 && starts(run - 1, index) && !starts(run, index)) {
        --run;
    } else {
        // The last run that starts at or before the index.
        const auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
            [](size_t wanted, const Run& r) { return wanted < r.first; });
        run = static_cast<size_t>(after - runs_.begin()) - 1;
    }
    lastRun_ = run;
    return TextOf(runs_[run]);
}

void TextRuns::Clear()
{
    bytes_.clear();
    runs_.clear();
    size_ = 0;
    // Old entries would point at offsets in the emptied buffer.
    recentCount_ = 0;
    recentNext_ = 0;
    lastRun_ = 0;
}

void TextRuns::ShrinkToFit()
{
    bytes_.shrink_to_fit();
    runs_.shrink_to_fit();
}

size_t TextRuns::MemoryBytes() const
{
    // A short string's bytes sit inside the object: no heap then.
    const size_t buffer = bytes_.capacity() > std::string().capacity() ? bytes_.capacity() + 1 : 0;
    return buffer + runs_.capacity() * sizeof(Run);
}

} // namespace lumtrax
