/*
 * Gives a test a uniquely named folder that lasts as long as its object, and moves whole files as
 * raw bytes, so that line ends compare exactly.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace lumtrax::test {

TempDir::TempDir()
{
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // and it holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "lumtrax-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error code, a folder that cannot be deleted raises no filesystem exception, which
    // would end the test program if it left a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string DataFile(const std::string& name)
{
    return std::string(LUMTRAX_TEST_DATA_DIR) + "/" + name;
}

} // namespace lumtrax::test
