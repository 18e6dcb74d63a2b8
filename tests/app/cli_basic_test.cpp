// The command line's own behaviour: help, version and usage errors.

#include "support/process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lumtrax::test {
namespace {

// Runs the command-line program as a child process through RunCli and compares exit status,
// standard output and standard error. The two help tests loop over this one list, so a subcommand
// missing from it goes untested there. The version and usage tests hold their own arguments.
const char* const kSubcommands[]
    = { "show", "check", "print", "render", "import", "export", "decode" };

TEST(CliBasic, HelpListsEverySubcommand)
{
    for (const char* form : { "--help", "-h", "help" }) {
        const ProcessResult r = RunCli({ form });
        EXPECT_EQ(r.status, 0) << form;
        EXPECT_TRUE(r.err.empty()) << form << ": " << r.err;
        // The line break, two blanks and the blank behind the name tie the match to an entry of
        // the list, not to a mention in running text.
        for (const char* name : kSubcommands)
            EXPECT_NE(r.out.find(std::string("\n  ") + name + " "), std::string::npos) << name;
    }
}

// "SUBCOMMAND --help" used to be an unknown option (exit 2). Both forms print the same usage,
// options and exit statuses on standard output; --help wins over whatever else is wrong.
TEST(CliBasic, EverySubcommandHasHelp)
{
    for (const char* name : kSubcommands) {
        const ProcessResult r = RunCli({ name, "--help" });
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_TRUE(r.err.empty()) << name << ": " << r.err;
        EXPECT_EQ(r.out.rfind(std::string("Usage: lumtrax-cli ") + name + " ", 0), 0u) << r.out;
        for (const char* section :
            { "\nOptions:\n", "\nExit status:\n  0  ", "\n  2  ", "\n  -h, --help " })
            EXPECT_NE(r.out.find(section), std::string::npos) << name << " lacks " << section;
        // A line never ends on a bare number whose words go on in the next line ("0 套管
        // (sleeve)" cut behind the 0).
        std::istringstream lines(r.out);
        std::string line, next;
        std::getline(lines, line);
        for (; std::getline(lines, next); line = next) {
            const std::string last = line.substr(line.find_last_of(' ') + 1);
            const bool bareNumber
                = !last.empty() && last.find_first_not_of("0123456789") == std::string::npos;
            const bool goesOn = next.rfind(std::string(24, ' '), 0) == 0;
            EXPECT_FALSE(bareNumber && goesOn) << name << ": " << line << "\n" << next;
        }
        EXPECT_EQ(RunCli({ "help", name }).out, r.out) << name;
        EXPECT_EQ(RunCli({ name, "-h" }).out, r.out) << name;
        const ProcessResult amid = RunCli({ name, "no-such.lab", "--frobnicate", "--help" });
        EXPECT_EQ(amid.status, 0) << name;
        EXPECT_EQ(amid.out, r.out) << name;
    }
}

TEST(CliBasic, VersionPrintsTheVersion)
{
    const ProcessResult r = RunCli({ "--version" });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("lumtrax-cli ", 0), 0u);
}

TEST(CliBasic, UsageErrorsAreOneLineOnStandardError)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* hint; // where the line sends the user
    } cases[] = {
        { {}, "Usage: lumtrax-cli" },
        { { "frobnicate" }, "see lumtrax-cli --help" },
        { { "--frobnicate" }, "see lumtrax-cli --help" },
        { { "help", "frobnicate" }, "see lumtrax-cli --help" },
        { { "show", "a.lab", "--frobnicate" }, "see lumtrax-cli show --help" },
        { { "print" }, "see lumtrax-cli print --help" },
        { { "import", "-o", "x.lab" }, "see lumtrax-cli import --help" },
    };
    for (const auto& c : cases) {
        const ProcessResult r = RunCli(c.arguments);
        const std::string what = testing::PrintToString(c.arguments);
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_TRUE(r.out.empty()) << what;
        EXPECT_NE(r.err.find(c.hint), std::string::npos) << what << ": " << r.err;
        // The call without arguments may print several lines. For the others the first line break
        // must be the last character, which makes exactly one line.
        if (!c.arguments.empty()) {
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        }
    }
}

} // namespace
} // namespace lumtrax::test
