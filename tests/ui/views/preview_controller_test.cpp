/*
 * Drives the controller that makes, shows and hides the preview window over an owner widget.
 * Opening and closing, by the controller or by the window itself, go into the DispPreview setting,
 * which decides whether the next controller opens at start. The fixture supplies state, settings
 * file, prompts and owner, and the tests build their controllers on them.
 */
#include "ui/views/preview_controller.h"

#include "core/document/editor_state.h"
#include "core/model/settings_file.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"
#include "ui/views/preview_window.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using test::TempDir;

class PreviewControllerTest : public testing::Test
{
protected:
    PreviewControllerTest()
    {
        state.dpiX = state.dpiY = 96;
        owner.setGeometry(10, 10, 640, 480); // inside the screen
    }

    // The default of -1 tells a setting not yet written from a stored 0 or 1.
    int DispPreview() const { return settings.ReadInt("Preview", "DispPreview", -1); }

    TempDir dir;
    // The file lies in dir, so dir has to be declared first and outlive it.
    SettingsFile settings { dir.File("Lumtrax.ini") };
    EditorState state;
    RecordingPrompts prompts;
    QWidget owner;
};

TEST_F(PreviewControllerTest, OpensAtStartUnlessRememberedClosed)
{
    {
        PreviewController controller(&owner, state, settings, prompts);
        controller.OpenAtStart(); // no setting yet: open
        EXPECT_TRUE(controller.IsShown());
        EXPECT_EQ(DispPreview(), 1);
        // Placed along the bottom of the view, on top and active.
        EXPECT_EQ(controller.Window()->pos(), owner.mapToGlobal(QPoint(45, 480 - 160)));
        // A width of 570 starting at x = 45 leaves 640 - 45 - 570 = 25 free on the right.
        EXPECT_EQ(controller.Window()->width(), 640 - 70);
        EXPECT_TRUE(QTest::qWaitForWindowActive(controller.Window()));
        controller.Window()->close();
        EXPECT_EQ(DispPreview(), 0);
    }
    // The first controller is gone, yet the stored 0 keeps this one closed. The window is not even
    // made, so Window() is null rather than hidden.
    PreviewController next(&owner, state, settings, prompts);
    next.OpenAtStart();
    EXPECT_EQ(next.Window(), nullptr);
    EXPECT_FALSE(next.IsShown());
}

TEST_F(PreviewControllerTest, ToggleShowsAndHidesTheSameWindow)
{
    PreviewController controller(&owner, state, settings, prompts);
    int changes = 0;
    controller.shownChanged = [&] { ++changes; };
    controller.Toggle();
    PreviewWindow* window = controller.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(controller.IsShown());
    EXPECT_EQ(DispPreview(), 1);

    controller.Toggle();
    EXPECT_FALSE(controller.IsShown());
    EXPECT_EQ(DispPreview(), 0);

    // Pages still reach the hidden window, so it is current when shown again.
    PageFormat page;
    page.line1 = "12";
    page.lengthMode = LengthMode::Centred;
    page.labelLength = Millimetres(40);
    controller.ShowPage(page);
    EXPECT_EQ(window->LastDrawing().lengthTenths, 400);

    controller.Toggle();
    EXPECT_EQ(controller.Window(), window);
    EXPECT_TRUE(controller.IsShown());
    EXPECT_EQ(DispPreview(), 1);

    const int before = changes;
    window->close(); // the close box, then the command again
    EXPECT_FALSE(controller.IsShown());
    EXPECT_EQ(changes, before + 1) << "the check mark must follow the close box";
    // Had the controller not noticed the close box, this toggle would try to hide a window already
    // hidden.
    controller.Toggle();
    EXPECT_TRUE(controller.IsShown());
    EXPECT_TRUE(prompts.log.empty());
}

// A view reaching past the screen's edges: the window is moved inside, its size kept.
TEST_F(PreviewControllerTest, StaysOnTheScreen)
{
    const QRect screen = owner.screen()->availableGeometry();
    // The usual place starts 45 to the right and 320 down from the owner's corner, so a window of
    // 570 x 110 would run past the right edge and lie wholly below the bottom one.
    owner.setGeometry(screen.right() - 300, screen.bottom() - 100, 640, 480);
    PreviewController controller(&owner, state, settings, prompts);
    controller.Toggle();
    EXPECT_EQ(controller.Window()->size(), QSize(640 - 70, 110));
    const QRect placed = controller.Window()->frameGeometry();
    EXPECT_TRUE(screen.contains(placed))
        << placed.x() << "," << placed.y() << " in " << screen.width() << "x" << screen.height();
}

// A surface too large to make: the window is not kept and a later toggle tries again.
TEST_F(PreviewControllerTest, SaysSoWhenTheWindowCannotBeMade)
{
    state.dpiX = state.dpiY = 1'000'000;
    PreviewController controller(&owner, state, settings, prompts);
    controller.Toggle();
    EXPECT_EQ(controller.Window(), nullptr);
    EXPECT_FALSE(controller.IsShown());
    ASSERT_EQ(prompts.log.size(), size_t { 1 });
    EXPECT_EQ(prompts.log[0].kind, RecordingPrompts::Kind::Warning);
    EXPECT_EQ(prompts.log[0].text, "创建预览窗口时出错！");
    // A failed attempt leaves the setting unwritten.
    EXPECT_EQ(DispPreview(), -1);

    // The same controller succeeds once the resolution is back, so the resolution is read when the
    // window is made.
    state.dpiX = state.dpiY = 96;
    controller.Toggle();
    EXPECT_TRUE(controller.IsShown());
}

} // namespace
} // namespace lumtrax
