#include "document/ui/main_window.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

TEST(MainWindow, StartsUntitled)
{
    MainWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[标签打印程序] - 未命名.lab"));
    EXPECT_EQ(window.size(), QSize(800, 600));
}

} // namespace
} // namespace lumtrax
