// The fuzz entry points over every fixture in tests/data, whole and cut at every length, so
// that the readers of outside data meet real files and every way they can end early.

#include "fuzz/fuzz_entry_points.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lumtrax {
namespace {

std::vector<std::string> Fixtures()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LUMTRAX_TEST_DATA_DIR))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    return files;
}

TEST(FuzzEntryPoints, EveryFixtureAndEveryPrefixOfIt)
{
    const auto files = Fixtures();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = test::ReadFileBytes(file);
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        // Of a large file only the prefixes near its start and its end, to keep the run short.
        for (size_t length = 0; length <= bytes.size(); ++length) {
            if (length > 4096 && length + 64 < bytes.size())
                continue;
            EXPECT_EQ(FuzzLabelFile(data, length), 0);
            EXPECT_EQ(FuzzImportSplitter(data, length), 0);
            EXPECT_EQ(FuzzClipboardBlock(data, length), 0);
            EXPECT_EQ(FuzzPrinterStream(data, length), 0);
        }
    }
}

} // namespace
} // namespace lumtrax
