// The folders of src/ are layers: a file includes headers of its own folder and of the layers
// below it, never of a layer above it or of a folder beside it. The order is written here once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// From the bottom up; the folders of one row stand beside each other.
const std::vector<std::vector<std::string>> kLayers = {
    { "core/model" }, // the page record and what everything shares
    { "core/drawing" }, // a label on a surface, the bitmap reader
    { "core/printing", "core/document" }, // protocol, raster, jobs, port; files and edits
    { "ui/platform" }, // the Qt implementations of the core's interfaces
    { "ui/dialogs", "ui/views", "app/cli" }, // windows and widgets; the command line
    { "ui/shell" }, // the main window and its commands
    { "app" }, // main() of both programs
};

std::optional<size_t> LayerOf(const std::string& folder)
{
    for (size_t i = 0; i < kLayers.size(); ++i)
        for (const std::string& f : kLayers[i])
            if (f == folder)
                return i;
    return std::nullopt;
}

// Empty when `from` may include a header of `to`, else why not.
std::string Violation(const std::string& from, const std::string& to)
{
    const auto a = LayerOf(from);
    const auto b = LayerOf(to);
    if (!a)
        return "folder " + from + " has no place in the layer order";
    if (!b)
        return "folder " + to + " has no place in the layer order";
    if (from == to || *b < *a)
        return {};
    return *b == *a ? "includes " + to + ", a folder beside it"
                    : "includes " + to + ", a layer above it";
}

TEST(Layers, TheRuleAllowsOnlyDownwardIncludes)
{
    EXPECT_EQ(Violation("core/document", "core/model"), "");
    EXPECT_EQ(Violation("ui/shell", "ui/shell"), "");
    EXPECT_EQ(Violation("app", "core/printing"), "");
    EXPECT_NE(Violation("core/model", "core/document"), "");
    EXPECT_NE(Violation("core/printing", "core/document"), "");
    EXPECT_NE(Violation("ui/views", "ui/dialogs"), "");
    EXPECT_NE(Violation("app/cli", "ui/dialogs"), "");
    EXPECT_NE(Violation("core/model", "somewhere/else"), "");
}

TEST(Layers, EveryIncludeOfTheSourcesFollowsTheOrder)
{
    const fs::path root = LUMTRAX_SOURCE_DIR;
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const std::regex qt(R"(^\s*#\s*include\s*<Q)");
    std::vector<std::string> faults;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        ++files;
        const std::string name = fs::relative(entry.path(), root).generic_string();
        const std::string folder = fs::path(name).parent_path().generic_string();
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string where = name + ":" + std::to_string(number) + ": ";
            std::smatch m;
            if (folder.rfind("core/", 0) == 0 && std::regex_search(line, qt))
                faults.push_back(where + "the core includes Qt");
            if (!std::regex_search(line, m, quoted))
                continue;
            const std::string header = m[1];
            if (!fs::exists(root / header)) {
                faults.push_back(where + header + " is not a header under src/");
                continue;
            }
            const std::string why
                = Violation(folder, fs::path(header).parent_path().generic_string());
            if (!why.empty())
                faults.push_back(where + why + " (" + header + ")");
        }
    }
    EXPECT_GT(files, 0u) << root;
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

} // namespace
