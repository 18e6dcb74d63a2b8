// The bash completion of lumtrax-cli (resources/completion/lumtrax-cli): it loads in a plain
// bash, completes the subcommands, every option that each subcommand's --help lists, the
// values of the options that take names, and files of the kind each argument is.

#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace lumtrax::test {
namespace {

// Each test starts a fresh bash without startup files, sources the script at this path and checks
// what it offers. Complete() stands in for readline: it fills COMP_WORDS and COMP_CWORD, calls the
// completion function by name and returns COMPREPLY as a set. Some expectations are read from the
// program's own --help, so an option listed there but unknown to the script fails a test. File
// names are completed from the fixture's temporary folder, which a test fills first.
const std::string kCompletion
    = std::string(LUMTRAX_SOURCE_DIR) + "/../resources/completion/lumtrax-cli";

class CliCompletion : public testing::Test
{
protected:
    // The completions bash offers for the command line `words` (the last one being completed),
    // run in the test's folder.
    std::set<std::string> Complete(const std::vector<std::string>& words)
    {
        // The quotes keep an empty word as an array element of its own. Words must not hold a
        // single quote. { "lumtrax-cli", "ch" } gives two elements, so COMP_CWORD is 2 - 1 = 1,
        // the word "ch".
        std::string array;
        for (const std::string& w : words)
            array += " '" + w + "'";
        // The steps are joined by &&, so the completion function has to return 0 for the offers to
        // be printed. The cd comes before source, so a relative kCompletion would be looked up in
        // the test's folder.
        const ProcessResult r = RunProgram("/bin/bash",
            { "--norc", "--noprofile", "-c",
                "cd '" + dir.path().string() + "' && source '" + kCompletion + "' && COMP_WORDS=("
                    + array + ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1))"
                    + " && _lumtrax_cli && printf '%s\\n' \"${COMPREPLY[@]}\"" },
            ProcessSetup {});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::set<std::string> offered;
        std::istringstream lines(r.out);
        // With an empty COMPREPLY printf still prints one blank line; skipping it makes "no
        // offers" an empty set.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                offered.insert(line);
        return offered;
    }

    TempDir dir;
};

TEST_F(CliCompletion, LoadsAndCompletesTheSubcommands)
{
    // Complete() calls the function directly and would not notice a missing registration; complete
    // -p prints it.
    const ProcessResult loaded = RunProgram("/bin/bash",
        { "--norc", "--noprofile", "-c",
            "source '" + kCompletion + "' && complete -p lumtrax-cli" },
        ProcessSetup {});
    EXPECT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.out, "complete -F _lumtrax_cli lumtrax-cli\n");
    EXPECT_EQ(loaded.err, "");

    EXPECT_EQ(Complete({ "lumtrax-cli", "ch" }), (std::set<std::string> { "check" }));
    // The global option and its value have to be skipped to find that the fourth word is the
    // subcommand.
    EXPECT_EQ(
        Complete({ "lumtrax-cli", "--lang", "en", "pr" }), (std::set<std::string> { "print" }));
    // Every subcommand that --help lists, at the start and after "help".
    const std::string help = RunCli({ "--help" }).out;
    std::set<std::string> subcommands;
    const std::regex listed("\n  ([a-z]+) ");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), listed);
         it != std::sregex_iterator(); ++it)
        subcommands.insert((*it)[1]);
    // Without this count, a changed help layout that the pattern no longer matches would leave the
    // loop below with nothing to check.
    ASSERT_EQ(subcommands.size(), 7u) << help;
    const std::set<std::string> first = Complete({ "lumtrax-cli", "" });
    for (const std::string& s : subcommands) {
        EXPECT_TRUE(first.count(s)) << s;
        EXPECT_TRUE(Complete({ "lumtrax-cli", "help", "" }).count(s)) << s;
    }
}

// The options of each subcommand as its --help lists them: none left out.
TEST_F(CliCompletion, OffersEveryOptionOfEachSubcommand)
{
    for (const char* subcommand :
        { "show", "check", "print", "render", "import", "export", "decode" }) {
        const std::string help = RunCli({ subcommand, "--help" }).out;
        const std::set<std::string> offered
            = Complete({ "lumtrax-cli", subcommand, "x.lab", "--" });
        const std::regex option("(?:^|[ ,])(--[a-z][a-z0-9-]*)");
        // Starting at the heading keeps options named in the text above it out of the count. If
        // the heading is missing, find gives npos and substr throws, which fails the test.
        const std::string options = help.substr(help.find("\nOptions:\n"));
        int seen = 0;
        for (auto it = std::sregex_iterator(options.begin(), options.end(), option);
             it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            // The search covers the whole text, not this match's position, so an option with its
            // own entry is counted again where a description names it.
            if (options.find("\n  " + name) == std::string::npos
                && options.find(", " + name) == std::string::npos)
                continue; // named in a description, not an option of its own
            ++seen;
            EXPECT_TRUE(offered.count(name)) << subcommand << " " << name;
        }
        // Fewer than two matches mean that the pattern no longer fits the help text.
        EXPECT_GT(seen, 1) << subcommand;
    }
}

TEST_F(CliCompletion, CompletesValuesAndFilesOfTheirKind)
{
    // All files are empty, so only their names can tell the kinds apart. No case expects e.png.
    for (const char* file : { "a.lab", "b.txt", "c.bin", "d.csv", "e.png" })
        WriteFileBytes(dir.File(file), "");
    const struct
    {
        std::vector<std::string> words;
        std::set<std::string> offered;
    } cases[] = {
        { { "lumtrax-cli", "show", "" }, { "a.lab" } },
        { { "lumtrax-cli", "import", "" }, { "a.lab", "b.txt", "d.csv" } },
        { { "lumtrax-cli", "decode", "" }, { "c.bin" } },
        { { "lumtrax-cli", "import", "b.txt", "--format-from", "" }, { "a.lab" } },
        { { "lumtrax-cli", "print", "a.lab", "--mode", "" }, { "text", "graphic" } },
        { { "lumtrax-cli", "print", "a.lab", "--material", "t" }, { "transparent", "terminal" } },
        { { "lumtrax-cli", "print", "a.lab", "--replace-font", "3" },
            { "3h", "3f", "3mm半角", "3mm全角" } },
        { { "lumtrax-cli", "print", "a.lab", "--port", "" },
            { "LPT1", "LPT2", "LPT3", "LPT4", "LPT5" } },
        { { "lumtrax-cli", "export", "a.lab", "--encoding", "" }, { "gbk", "utf-8" } },
        { { "lumtrax-cli", "--lang", "" }, { "zh", "en" } },
    };
    // The sets must be equal: an extra offer fails just as a missing one does.
    for (const auto& c : cases)
        EXPECT_EQ(Complete(c.words), c.offered) << testing::PrintToString(c.words);
    // Every material's ASCII name.
    const std::set<std::string> materials
        = Complete({ "lumtrax-cli", "print", "a.lab", "--material", "" });
    // Only membership is checked here, so the script may offer further names.
    for (const char* name :
        { "sleeve", "heat-shrink", "label", "strip", "transparent", "wrap", "terminal", "套管" })
        EXPECT_TRUE(materials.count(name)) << name;
}

} // namespace
} // namespace lumtrax::test
