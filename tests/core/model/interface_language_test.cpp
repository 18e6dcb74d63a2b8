/*
 * Checks how the interface language is chosen from a command line value, a setting and four locale
 * variables, and how arguments are put into translated patterns. Each environment case goes
 * through both LanguageOfEnvironment and ChooseLanguage, so the two must agree when nothing
 * stronger names a language. The last test installs a text catalogue that stays in force between
 * calls, so it has to take it out again at its end.
 */
#include "core/model/interface_language.h"

#include "core/model/interface_text.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

struct EnvironmentCase
{
    LocaleEnvironment environment; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    Language expected;
};

class EnvironmentLanguage : public ::testing::TestWithParam<EnvironmentCase>
{
};

TEST_P(EnvironmentLanguage, ChineseUnlessTheEnvironmentAsksForAnotherLanguage)
{
    const EnvironmentCase& c = GetParam();
    EXPECT_EQ(LanguageOfEnvironment(c.environment), c.expected);
    // Neither the command line nor the setting names a language: the environment decides.
    EXPECT_EQ(ChooseLanguage("", "", c.environment), c.expected);
    // Codes the program has no language for count as not given. They do not select English, as a
    // foreign LANG does.
    EXPECT_EQ(ChooseLanguage("fr", "de", c.environment), c.expected);
}

constexpr Language kZh = Language::Chinese;
constexpr Language kEn = Language::English;

// The first variable that is not empty decides, even if it holds only C. LANGUAGE is the
// exception: "fr:de" names nothing the program has, so the search goes on to LANG.
INSTANTIATE_TEST_SUITE_P(Variables, EnvironmentLanguage,
    ::testing::Values(EnvironmentCase { {}, kZh }, EnvironmentCase { { "", "", "", "C" }, kZh },
        EnvironmentCase { { "", "", "", "C.UTF-8" }, kZh },
        EnvironmentCase { { "", "", "", "POSIX" }, kZh },
        EnvironmentCase { { "", "", "", "zh_CN.UTF-8" }, kZh },
        EnvironmentCase { { "", "", "", "zh_TW.Big5" }, kZh },
        EnvironmentCase { { "", "", "", "en_US.UTF-8" }, kEn },
        EnvironmentCase { { "", "", "", "EN_gb" }, kEn },
        // Another language: its readers more likely read English.
        EnvironmentCase { { "", "", "", "de_DE.UTF-8" }, kEn },
        // LC_ALL before LC_MESSAGES before LANG.
        EnvironmentCase { { "", "", "en_US.UTF-8", "zh_CN.UTF-8" }, kEn },
        EnvironmentCase { { "", "zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8" }, kZh },
        EnvironmentCase { { "", "C", "en_US.UTF-8", "en_US.UTF-8" }, kZh },
        // LANGUAGE first: the first of its languages that the program has.
        EnvironmentCase { { "en_GB:en", "", "", "zh_CN.UTF-8" }, kEn },
        EnvironmentCase { { "fr:zh_CN:en", "", "", "en_US.UTF-8" }, kZh },
        EnvironmentCase { { "fr:de", "", "", "zh_CN.UTF-8" }, kZh },
        EnvironmentCase { { ":", "", "", "en_US.UTF-8" }, kEn }));

TEST(ChooseLanguage, TheCommandLineBeforeTheSettingBeforeTheEnvironment)
{
    const LocaleEnvironment english { "", "", "", "en_US.UTF-8" };
    EXPECT_EQ(ChooseLanguage("zh", "en", english), Language::Chinese);
    EXPECT_EQ(ChooseLanguage("", "zh", english), Language::Chinese);
    // An empty environment gives Chinese, so English can only come from the argument.
    EXPECT_EQ(ChooseLanguage("en", "zh", {}), Language::English);
    EXPECT_EQ(ChooseLanguage("", "en", {}), Language::English);
    EXPECT_EQ(LanguageCode(Language::Chinese), "zh");
    EXPECT_EQ(LanguageCode(Language::English), "en");
}

// A catalogue that shows its work by upper-casing. One pattern also gets its placeholders in the
// other order, as a translation may need.
std::string Shouting(const char* text)
{
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper == "%1 OF %2 PAGES" ? "%2 PAGES, %1 DONE" : upper;
}

TEST(LocalizedFormat, TheCatalogueGivesThePatternThenTheArgumentsGoIn)
{
    EXPECT_EQ(LocalizedFormat("%1 of %2 pages", { "3", "10" }), "3 of 10 pages");
    // An argument is never read as a pattern; a number with no argument stays.
    EXPECT_EQ(LocalizedFormat("%1 then %2, %3", { "%2", "b" }), "%2 then b, %3");
    EXPECT_EQ(LocalizedFormat("100%", {}), "100%");
    SetTextCatalogue(&Shouting);
    EXPECT_EQ(Localized("page"), "PAGE");
    EXPECT_EQ(LocalizedFormat("%1 of %2 pages", { "a", "b" }), "b PAGES, a DONE");
    // Without this, later tests in the same process would get upper-case texts.
    SetTextCatalogue(nullptr);
    EXPECT_EQ(Localized(std::string("page")), "page");
}

} // namespace
} // namespace lumtrax
