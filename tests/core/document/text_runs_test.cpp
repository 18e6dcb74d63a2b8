// The history's compact texts: every text comes back as it went in, whatever repeats, and
// repeated texts cost no bytes of their own.

#include "core/document/text_runs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace lumtrax {
namespace {

TEST(TextRuns, GivesBackEveryTextInItsPlace)
{
    // Few distinct texts (runs and texts met again) and many (each one new), empty ones too.
    for (const size_t distinct : { size_t { 1 }, size_t { 3 }, size_t { 9 }, size_t { 5000 } }) {
        SCOPED_TRACE(distinct);
        std::mt19937 random(static_cast<unsigned>(distinct));
        std::vector<std::string> texts;
        TextRuns runs;
        for (int i = 0; i < 5000; ++i) {
            const size_t pick = random() % distinct;
            std::string text = pick == 0 ? std::string() : "text " + std::to_string(pick);
            if (random() % 4 == 0 && !texts.empty())
                text = texts.back();
            runs.Append(text);
            texts.push_back(std::move(text));
        }
        runs.ShrinkToFit();
        ASSERT_EQ(runs.size(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            ASSERT_EQ(runs.At(i), texts[i]) << i;
    }
}

TEST(TextRuns, RepeatedTextsAreStoredOnce)
{
    const std::string font = "0,Arial,8,b,3mm全 with a long tail past the short string";
    TextRuns same;
    for (int i = 0; i < 100'000; ++i)
        same.Append(font);
    same.ShrinkToFit();
    EXPECT_LT(same.MemoryBytes(), 200u);

    // Two fonts taking turns: one run per text, the bytes of each font once.
    TextRuns alternating;
    for (int i = 0; i < 1000; ++i)
        alternating.Append(i % 2 ? font : font + "!");
    alternating.ShrinkToFit();
    EXPECT_LT(alternating.MemoryBytes(), 1000 * 16 + 2 * font.size() + 64);
    EXPECT_EQ(alternating.At(999), font);

    alternating.Clear();
    EXPECT_TRUE(alternating.empty());
}

} // namespace
} // namespace lumtrax
