#pragma once

// A sequence of texts kept compactly, for the edit history: neighbours that are equal share one
// run, a text met shortly before is stored once, and the bytes of every run sit in one buffer.
// The fonts of 100,000 pages that are alike take a few dozen bytes instead of megabytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

class TextRuns
{
public:
    void Append(std::string_view text);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The text at `index` (below size()); valid until the next Append. Reading in order (either
    // way) takes a step from the run read last, not a search.
    std::string_view At(size_t index) const;

    void Clear();
    // Gives back the room that appending kept in reserve.
    void ShrinkToFit();
    // The heap memory held: the capacity of the buffer and of the run table.
    size_t MemoryBytes() const;

private:
    struct Run
    {
        uint64_t offset; // in bytes_
        uint32_t length;
        uint32_t first; // index of the run's first text
    };
    bool Holds(uint64_t offset, uint32_t length, std::string_view text) const;
    std::string_view TextOf(const Run& run) const
    {
        return std::string_view(bytes_).substr(run.offset, run.length);
    }

    // Texts stored lately, tried before a text is stored again.
    static constexpr size_t kRecent = 4;
    struct Stored
    {
        uint64_t offset = 0;
        uint32_t length = 0;
    };

    std::string bytes_;
    std::vector<Run> runs_;
    size_t size_ = 0;
    Stored recent_[kRecent] {};
    size_t recentCount_ = 0;
    size_t recentNext_ = 0;
    mutable size_t lastRun_ = 0;
};

} // namespace lumtrax
