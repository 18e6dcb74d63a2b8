#include "ui/shell/application_setup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace lumtrax {
namespace {

struct ArgumentCase
{
    QStringList arguments; // after the program name
    bool splash;
    QString file; // relative to the current folder; empty for none
    bool error;
};

class StartArguments : public ::testing::TestWithParam<ArgumentCase>
{
};

TEST_P(StartArguments, SplashSwitchesAndTheFileToOpen)
{
    const ArgumentCase& c = GetParam();
    QStringList arguments { QStringLiteral("lumtrax") };
    arguments << c.arguments;
    const StartOptions options = ParseStartArguments(arguments);
    EXPECT_EQ(options.splash, c.splash);
    EXPECT_EQ(
        options.file, c.file.isEmpty() ? QString() : QDir::current().absoluteFilePath(c.file));
    EXPECT_EQ(!options.error.isEmpty(), c.error);
}

const QString L(const char* s)
{
    return QString::fromUtf8(s);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, StartArguments,
    ::testing::Values(ArgumentCase { {}, true, {}, false },
        ArgumentCase { { L("labels.lab") }, true, L("labels.lab"), false },
        ArgumentCase { { L("-Embedding") }, false, {}, false },
        ArgumentCase { { L("/automation") }, false, {}, false },
        ArgumentCase { { L("/EMBEDDING"), L("标签.lab") }, false, L("标签.lab"), false },
        // Only a switch names the word; a file of that name is a file.
        ArgumentCase { { L("Automation") }, true, L("Automation"), false },
        ArgumentCase { { L("-Embed") }, true, {}, true },
        ArgumentCase { { L("a.lab"), L("b.lab") }, true, {}, true }));

TEST(ApplicationSetup, NamesTheDesktopEntryAndGivesWindowsTheIconInEverySize)
{
    SetUpApplication(*qApp);
    // The name of the installed desktop entry, so that the desktop finds its icon for the
    // windows.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("io.github.lumtrax.Lumtrax"));
    const QIcon icon = QApplication::windowIcon();
    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage picture = icon.pixmap(size).toImage();
        ASSERT_EQ(picture.size(), QSize(size, size)) << size;
        // Drawn, not empty: the centre holds the sleeve.
        EXPECT_GT(qAlpha(picture.pixel(size / 2, size / 2)), 200) << size;
    }
}

// The environment before the program starts and the time locale Qt then reads.
struct LocaleCase
{
    const char* all;
    const char* time;
    const char* lang;
    const char* after; // LC_TIME and LC_MESSAGES afterwards; nullptr: unset
};

class ChineseLocale : public ::testing::TestWithParam<LocaleCase>
{
protected:
    static constexpr const char* kNames[] = { "LC_ALL", "LC_TIME", "LC_MESSAGES", "LANG" };
    ChineseLocale()
    {
        for (const char* name : kNames)
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
    }
    ~ChineseLocale() override
    {
        for (const char* name : kNames)
            unsetenv(name);
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }
    static void Set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_P(ChineseLocale, TimesAndUnitsBecomeChineseUnlessALocaleSaysOtherwise)
{
    const LocaleCase& c = GetParam();
    Set("LC_ALL", c.all);
    Set("LC_TIME", c.time);
    Set("LC_MESSAGES", c.time);
    Set("LANG", c.lang);
    PreferChineseLocale();
    for (const char* category : { "LC_TIME", "LC_MESSAGES" }) {
        const char* value = std::getenv(category);
        if (c.after)
            EXPECT_STREQ(value, c.after) << category;
        else
            EXPECT_EQ(value, nullptr) << category;
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, ChineseLocale,
    ::testing::Values(LocaleCase { nullptr, nullptr, nullptr, "zh_CN.UTF-8" },
        LocaleCase { nullptr, nullptr, "en_US.UTF-8", "zh_CN.UTF-8" },
        LocaleCase { nullptr, "de_DE.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8" },
        LocaleCase { nullptr, nullptr, "zh_TW.UTF-8", nullptr },
        LocaleCase { nullptr, "zh_CN.GB18030", "en_US.UTF-8", "zh_CN.GB18030" },
        LocaleCase { "C.UTF-8", nullptr, nullptr, nullptr }));

} // namespace
} // namespace lumtrax
