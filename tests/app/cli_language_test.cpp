// The editor's messages that lumtrax-cli prints follow the editor's choice of language.

#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace lumtrax::test {
namespace {

// Runs lumtrax-cli import once per table row and checks the language of the summary it prints on
// standard error. A row gives environment variables, an optional settings file and leading
// arguments; the test turns them into a private configuration folder and a command line, then
// compares the message exactly. A separate test covers the values that --lang refuses.
std::string Fixture(const std::string& name)
{
    return DataFile("documents/" + name);
}

struct LanguageCase
{
    std::vector<std::string> environment;
    const char* setting; // [Preview] Language; nullptr for no settings file
    std::vector<std::string> before; // arguments before the subcommand
    const char* expected; // what the import says on standard error
};

class CliLanguage : public ::testing::TestWithParam<LanguageCase>
{
};

TEST_P(CliLanguage, TheImportSummaryComesInTheChosenLanguage)
{
    const LanguageCase& c = GetParam();
    TempDir dir;
    ProcessSetup setup;
    setup.environment = c.environment;
    setup.environment.push_back("XDG_CONFIG_HOME=" + dir.path().string());
    if (c.setting) {
        std::filesystem::create_directories(dir.path() / "lumtrax");
        WriteFileBytes(dir.File("lumtrax/Lumtrax.ini"),
            std::string("[Preview]\nLanguage=") + c.setting + "\n");
    }
    std::vector<std::string> arguments = c.before;
    // The row's own arguments go first, so --lang stands ahead of the subcommand.
    arguments.insert(
        arguments.end(), { "import", Fixture("import_lines.txt"), "-o", dir.File("out.lab") });
    const ProcessResult r = RunCli(arguments, setup);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.expected);
}

const char* const kChinese = "导入完毕！共导入6个页面数据。\n";
const char* const kEnglish = "Import finished. Pages imported: 6.\n";

// The option beats the settings file, which beats the environment: "en" in the file with --lang zh
// gives Chinese, and so does "zh" in the file with LANG=en_GB.UTF-8. Within the environment,
// LANGUAGE=en beats LANG=zh_CN.UTF-8. With nothing set the summary is Chinese.
INSTANTIATE_TEST_SUITE_P(Choices, CliLanguage,
    ::testing::Values(LanguageCase { {}, nullptr, {}, kChinese },
        LanguageCase { { "LANG=en_US.UTF-8" }, nullptr, {}, kEnglish },
        LanguageCase { { "LANG=zh_CN.UTF-8", "LANGUAGE=en" }, nullptr, {}, kEnglish },
        LanguageCase { { "LANG=zh_CN.UTF-8" }, nullptr, { "--lang", "en" }, kEnglish },
        LanguageCase { { "LANG=en_US.UTF-8" }, nullptr, { "--lang=zh" }, kChinese },
        LanguageCase { {}, "en", {}, kEnglish },
        LanguageCase { {}, "en", { "--lang", "zh" }, kChinese },
        LanguageCase { { "LANG=en_GB.UTF-8" }, "zh", {}, kChinese }));

TEST(CliLanguage, ALanguageItDoesNotHaveIsAUsageError)
{
    // The second list ends at --lang, so a missing value must give the same message as the unknown
    // "fr".
    for (const std::vector<std::string>& arguments :
        { std::vector<std::string> { "--lang", "fr", "show", Fixture("empty.lab") },
            std::vector<std::string> { "--lang" } }) {
        const ProcessResult r = RunCli(arguments, ProcessSetup {});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "lumtrax-cli: --lang must be zh or en\n");
    }
}

} // namespace
} // namespace lumtrax::test
