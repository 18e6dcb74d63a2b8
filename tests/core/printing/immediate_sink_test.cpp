// Gathering a job's blocks into chunks: the bytes handed on are the blocks' bytes in order, in
// chunks no larger than asked for (a larger block goes on by itself), and a failed chunk ends
// the gathering.

#include "core/printing/immediate_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumtrax {
namespace {

struct Handed
{
    std::vector<std::string> chunks;
    int failAt = -1; // the chunk whose write fails
    bool Write(std::string_view bytes)
    {
        chunks.emplace_back(bytes);
        return static_cast<int>(chunks.size()) - 1 != failAt;
    }
};

TEST(GatheredWriter, HandsOnTheBlocksInChunks)
{
    struct Case
    {
        std::vector<size_t> blocks; // sizes
        std::vector<size_t> chunks; // sizes handed on
    };
    const Case cases[] = {
        { { 3, 4, 2 }, { 9 } },
        { { 4, 4, 4 }, { 8, 4 } },
        { { 5, 6 }, { 5, 6 } },
        { { 2, 20, 3 }, { 2, 20, 3 } },
        { { 10, 10 }, { 10, 10 } },
        { {}, {} },
    };
    for (const Case& c : cases) {
        Handed handed;
        GatheredWriter gathered([&handed](std::string_view b) { return handed.Write(b); }, 10);
        std::string all;
        for (size_t size : c.blocks) {
            std::string block(size, '\0');
            for (size_t i = 0; i < size; ++i)
                block[i] = static_cast<char>('a' + (all.size() + i) % 26);
            all += block;
            EXPECT_TRUE(gathered.Write(block));
        }
        EXPECT_TRUE(gathered.Flush());
        std::string joined;
        std::vector<size_t> sizes;
        for (const std::string& chunk : handed.chunks) {
            joined += chunk;
            sizes.push_back(chunk.size());
        }
        EXPECT_EQ(joined, all);
        EXPECT_EQ(sizes, c.chunks);
    }
}

TEST(GatheredWriter, AFailedChunkEndsIt)
{
    Handed handed;
    handed.failAt = 0;
    GatheredWriter gathered([&handed](std::string_view b) { return handed.Write(b); }, 10);
    EXPECT_TRUE(gathered.Write("123456"));
    EXPECT_FALSE(gathered.Write("789ab")); // the first chunk goes on, and fails
    EXPECT_FALSE(gathered.Write("c"));
    EXPECT_FALSE(gathered.Flush());
    EXPECT_EQ(handed.chunks, std::vector<std::string> { "123456" });

    Handed atTheEnd;
    atTheEnd.failAt = 0;
    GatheredWriter last([&atTheEnd](std::string_view b) { return atTheEnd.Write(b); }, 10);
    EXPECT_TRUE(last.Write("12"));
    EXPECT_FALSE(last.Flush());
}

} // namespace
} // namespace lumtrax
