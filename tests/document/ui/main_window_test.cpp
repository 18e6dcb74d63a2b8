/*
 * Builds a main window over a settings path in a temporary folder and checks its opening title,
 * with the untitled document's name, and its 800 by 600 size.
 */
#include "document/settings_file.h"
#include "document/ui/main_window.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

TEST(MainWindow, StartsUntitled)
{
    test::TempDir dir;
    SettingsFile settings(dir.File("Lumtrax.ini"));
    test::RecordingPrompts prompts;
    MainWindow window(settings, &prompts);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[标签打印程序] - 未命名.lab"));
    EXPECT_EQ(window.size(), QSize(800, 600));
}

} // namespace
} // namespace lumtrax
