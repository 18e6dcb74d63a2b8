#pragma once

// A temporary folder removed with everything in it when the object goes.

#include <filesystem>
#include <string>
#include <vector>

namespace lumtrax::test {

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string ReadFileBytes(const std::string& path);
// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// A fixture in tests/data.
std::string DataFile(const std::string& name);

} // namespace lumtrax::test
