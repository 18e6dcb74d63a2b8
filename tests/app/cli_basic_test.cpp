// The command line's own behaviour: help, version and usage errors.

#include "support/process.h"

#include <gtest/gtest.h>

namespace lumtrax::test {
namespace {

TEST(CliBasic, HelpListsEverySubcommand)
{
    const ProcessResult r = RunCli({ "--help" });
    EXPECT_EQ(r.status, 0);
    for (const char* name : { "show", "check", "print", "render", "import", "export" })
        EXPECT_NE(r.out.find(std::string("  ") + name), std::string::npos) << name;
}

TEST(CliBasic, VersionPrintsTheVersion)
{
    const ProcessResult r = RunCli({ "--version" });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("lumtrax-cli ", 0), 0u);
}

TEST(CliBasic, UnknownSubcommandOrOptionIsAUsageErrorOnOneLine)
{
    for (const char* arg : { "frobnicate", "--frobnicate" }) {
        const ProcessResult r = RunCli({ arg });
        EXPECT_EQ(r.status, 2) << arg;
        EXPECT_TRUE(r.out.empty()) << arg;
        ASSERT_FALSE(r.err.empty()) << arg;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

} // namespace
} // namespace lumtrax::test
