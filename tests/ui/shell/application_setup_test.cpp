#include "ui/shell/application_setup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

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
        ArgumentCase { { L("a.lab"), L("b.lab") }, true, {}, true },
        // The language was taken before the application was made; here it is only checked.
        ArgumentCase { { L("--lang"), L("en"), L("a.lab") }, true, L("a.lab"), false },
        ArgumentCase { { L("--lang=zh") }, true, {}, false },
        ArgumentCase { { L("--lang"), L("fr") }, true, {}, true },
        ArgumentCase { { L("--lang") }, true, {}, true }));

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

} // namespace
} // namespace lumtrax
