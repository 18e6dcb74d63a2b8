/*
 * Checks how the interface language is chosen and what follows from it: the locale variables set
 * before Qt reads them, the language picked from command line, setting and locale, and the
 * translations in force while an InterfaceTranslation lives. The environment is shared by the
 * whole process, so the tests that change it first hold an Environment object, which restores the
 * old values when it goes out of scope.
 */
#include "ui/platform/interface_translation.h"

#include "core/model/interface_text.h"
#include "core/model/settings_file.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace lumtrax {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment
{
public:
    // Saves only the variables that are set. Values are copied into strings, because the pointer
    // from getenv may not outlive a later setenv.
    explicit Environment(std::vector<const char*> names)
        : names_(std::move(names))
    {
        for (const char* name : names_)
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
    }
    ~Environment()
    {
        // Everything is removed first and the saved values are then put back, so a variable that
        // was unset before the test is unset again afterwards.
        for (const char* name : names_)
            unsetenv(name);
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }
    // nullptr removes the variable, which differs from setting it to an empty text.
    static void Set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    // Keeps the bare pointers, so the names must outlive the object; string literals do.
    std::vector<const char*> names_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

// The environment before the program starts and the time locale Qt then reads.
struct LocaleCase
{
    // The language of the interface, which PrepareLocale is given.
    Language language;
    const char* all;
    const char* time; // LC_TIME and LC_MESSAGES
    const char* lang;
    const char* after; // LC_TIME and LC_MESSAGES afterwards; nullptr: unset
};

class InterfaceLocale : public ::testing::TestWithParam<LocaleCase>
{
protected:
    // A member of the fixture, so each case saves the variables before its body runs and restores
    // them after it, even when a check fails.
    Environment environment_ { { "LC_ALL", "LC_TIME", "LC_MESSAGES", "LANG" } };
};

TEST_P(InterfaceLocale, TimesAndUnitsFollowTheInterfaceUnlessLcAllSaysOtherwise)
{
    const LocaleCase& c = GetParam();
    // All four are set or removed in every case, so nothing from the environment of the test run
    // gets in.
    Environment::Set("LC_ALL", c.all);
    Environment::Set("LC_TIME", c.time);
    Environment::Set("LC_MESSAGES", c.time);
    Environment::Set("LANG", c.lang);
    PrepareLocale(c.language);
    for (const char* category : { "LC_TIME", "LC_MESSAGES" }) {
        const char* value = std::getenv(category);
        if (c.after)
            EXPECT_STREQ(value, c.after) << category;
        else
            EXPECT_EQ(value, nullptr) << category;
    }
}

constexpr Language kZh = Language::Chinese;
constexpr Language kEn = Language::English;

// A Chinese interface replaces de_DE.UTF-8 by zh_CN.UTF-8 but leaves zh_CN.GB18030 alone, and with
// LANG at zh_TW.UTF-8 it sets nothing, as that is Chinese already. An English interface keeps
// de_DE.UTF-8 and replaces only Chinese locales, by C.UTF-8. Where LC_ALL is set, both variables
// stay unset, since LC_ALL would override them.
INSTANTIATE_TEST_SUITE_P(Environments, InterfaceLocale,
    ::testing::Values(LocaleCase { kZh, nullptr, nullptr, nullptr, "zh_CN.UTF-8" },
        LocaleCase { kZh, nullptr, nullptr, "en_US.UTF-8", "zh_CN.UTF-8" },
        LocaleCase { kZh, nullptr, "de_DE.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8" },
        LocaleCase { kZh, nullptr, nullptr, "zh_TW.UTF-8", nullptr },
        LocaleCase { kZh, nullptr, "zh_CN.GB18030", "en_US.UTF-8", "zh_CN.GB18030" },
        LocaleCase { kZh, "C.UTF-8", nullptr, nullptr, nullptr },
        // English on a Chinese desktop: Chinese dates and units would stand in English
        // dialogs.
        LocaleCase { kEn, nullptr, nullptr, "zh_CN.UTF-8", "C.UTF-8" },
        LocaleCase { kEn, nullptr, "zh_TW.UTF-8", "en_GB.UTF-8", "C.UTF-8" },
        LocaleCase { kEn, nullptr, nullptr, "en_GB.UTF-8", nullptr },
        LocaleCase { kEn, nullptr, "de_DE.UTF-8", nullptr, "de_DE.UTF-8" },
        LocaleCase { kEn, "zh_CN.UTF-8", nullptr, nullptr, nullptr }));

TEST(StartLanguage, TheCommandLineComesBeforeTheSettingAndTheSettingBeforeTheLocale)
{
    Environment environment({ "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" });
    // Cleared because they take precedence over LANG, which alone is to decide here.
    for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES" })
        unsetenv(name);
    setenv("LANG", "en_US.UTF-8", 1);
    test::TempDir dir;
    SettingsFile settings(dir.File("Lumtrax.ini"));
    // Puts the program's name in front, as argv[0] is not an argument. The vector is taken by
    // value, so the insertion touches only this call's copy.
    auto start = [&](std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "lumtrax");
        return StartLanguage(
            static_cast<int>(arguments.size()), const_cast<char**>(arguments.data()), settings);
    };
    EXPECT_EQ(start({}), Language::English);
    EXPECT_EQ(start({ "--lang", "zh" }), Language::Chinese);
    // A file name before the option does not end the search for it, and the form with "=" is
    // accepted too.
    EXPECT_EQ(start({ "a.lab", "--lang=zh" }), Language::Chinese);
    // Past "--" every word is a file.
    EXPECT_EQ(start({ "--", "--lang", "zh" }), Language::English);
    // From here the setting says Chinese while LANG still says English, so each result shows which
    // of them won.
    ASSERT_TRUE(settings.WriteString("Preview", "Language", "zh"));
    EXPECT_EQ(start({}), Language::Chinese);
    EXPECT_EQ(start({ "--lang", "en" }), Language::English);
    // A value that names no language counts for nothing (the command line refuses it).
    EXPECT_EQ(start({ "--lang", "fr" }), Language::Chinese);
    // With the setting blanked, LANG decides again.
    ASSERT_TRUE(settings.WriteString("Preview", "Language", ""));
    EXPECT_EQ(start({}), Language::English);
}

TEST(InterfaceTranslation, EnglishTranslatesTheInterfaceAndCoreAndGoesAwayAgain)
{
    const char* save = "保存(&S)";
    const char* prompt = "字体大小为3毫米全角";
    // Without a translation installed, Qt gives back the source text, which is the Chinese one.
    ASSERT_EQ(QCoreApplication::translate("Commands", save), QString::fromUtf8(save));
    {
        const InterfaceTranslation english(Language::English);
        EXPECT_EQ(ShownLanguage(), Language::English);
        EXPECT_EQ(QCoreApplication::translate("Commands", save), QStringLiteral("&Save"));
        // The same text through both functions for core messages: CoreText gives a QString,
        // Localized a std::string.
        EXPECT_EQ(CoreText(prompt), QStringLiteral("Printer font 3 mm, full-width characters"));
        EXPECT_EQ(Localized(prompt), "Printer font 3 mm, full-width characters");
        EXPECT_EQ(QLocale().language(), QLocale::English);
        {
            // Nested on purpose: the inner object takes over while it lives, and its end must
            // bring back English, not the state before both.
            const InterfaceTranslation chinese(Language::Chinese);
            EXPECT_EQ(Localized(prompt), prompt);
            EXPECT_EQ(QLocale().language(), QLocale::Chinese);
        }
        EXPECT_EQ(Localized(prompt), "Printer font 3 mm, full-width characters");
    }
    // After the outer object is gone, Chinese is reported again and texts come back untranslated.
    EXPECT_EQ(ShownLanguage(), Language::Chinese);
    EXPECT_EQ(QCoreApplication::translate("Commands", save), QString::fromUtf8(save));
    EXPECT_EQ(Localized(prompt), prompt);
}

} // namespace
} // namespace lumtrax
