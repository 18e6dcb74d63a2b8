// Every byte lumtrax-cli writes for the fixtures of tests/data/streams, compared with the bytes
// recorded there: printer streams of both modes with their options, exports, show, check and
// the printer's and the preview's pictures, with the exit status and both output channels.

#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace lumtrax::test {
namespace {

struct StreamCase
{
    std::string name;
    std::string outputKind; // "none", or the extension of the recorded output file
    std::vector<std::string> arguments; // with {data} and {out} still in them
};

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::vector<StreamCase> LoadCases()
{
    std::vector<StreamCase> cases;
    std::ifstream in(DataFile("streams/cases.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        if (fields.size() < 3)
            continue;
        cases.push_back({ fields[0], fields[1], { fields.begin() + 2, fields.end() } });
    }
    return cases;
}

class CliStreams : public testing::TestWithParam<StreamCase>
{
};

TEST_P(CliStreams, OutputEqualsTheRecordedBytes)
{
    const StreamCase& c = GetParam();
    TempDir dir;
    const std::string out = dir.File("out");
    std::vector<std::string> arguments;
    for (const std::string& a : c.arguments)
        arguments.push_back(Replaced(Replaced(a, "{data}", DataFile("streams")), "{out}", out));

    const ProcessResult r = RunCli(arguments, { "XDG_CONFIG_HOME=" + dir.File("config") });

    const std::string expected = DataFile("streams/expected/" + c.name);
    // File names in messages are recorded with {data} for this folder.
    EXPECT_EQ("exit: " + std::to_string(r.status) + "\n--- stdout\n" + r.out + "--- stderr\n"
            + Replaced(r.err, DataFile("streams"), "{data}"),
        ReadFileBytes(expected + ".log"));
    if (c.outputKind != "none") {
        const std::string recorded = ReadFileBytes(expected + "." + c.outputKind);
        ASSERT_FALSE(recorded.empty());
        const std::string written = ReadFileBytes(out);
        EXPECT_EQ(written.size(), recorded.size());
        EXPECT_TRUE(written == recorded)
            << "the output differs from " << expected << "." << c.outputKind;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CliStreams, testing::ValuesIn(LoadCases()),
    [](const testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

} // namespace
} // namespace lumtrax::test
