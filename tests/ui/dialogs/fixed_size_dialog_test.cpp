/*
 * Shows five dialogs one after the other and checks that each asks the window manager for a close
 * button but no minimise or maximise button, and that its minimum, maximum and current sizes
 * agree.
 */
#include "core/model/settings_file.h"
#include "support/temp_dir.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/font_replace_dialog.h"
#include "ui/dialogs/length_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/dialogs/repeat_dialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lumtrax {
namespace {

// A window manager shows a minimise and a maximise button on a dialog unless it is told the
// dialog has neither; these dialogs only ever have the size of their contents.
TEST(FixedSizeDialogs, OfferNeitherMinimiseNorMaximiseAndKeepTheirSize)
{
    test::TempDir dir;
    // Declared before the makers because the last one captures it by reference, and after `dir` so
    // that the folder outlasts it.
    SettingsFile settings(dir.File("Lumtrax.ini"));
    // A dialog is built when the loop reaches its maker, so one is open at a time. The pointers
    // convert to QDialog, whose virtual destructor deletes the real type.
    const std::function<std::unique_ptr<QDialog>()> makers[] = {
        [] { return std::make_unique<AboutDialog>(); },
        [] { return std::make_unique<FontReplaceDialog>(); },
        [] {
            return std::make_unique<LengthDialog>(
                LengthSpec { LengthMode::Centred, Millimetres(30), Millimetres(2) });
        },
        [] { return std::make_unique<RepeatDialog>(3); },
        [&] { return std::make_unique<PrintSettingsDialog>(PrintSetupFields {}, settings); },
    };
    for (const auto& make : makers) {
        const std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        // Flags and sizes are read once the window is on screen. If it does not appear, the ASSERT
        // ends the whole test and the remaining dialogs go unchecked.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        const Qt::WindowFlags flags = dialog->windowFlags();
        const QString name = QString::fromUtf8(dialog->metaObject()->className());
        // Without this hint Qt may add its default title bar buttons by itself.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << name.toStdString();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << name.toStdString();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << name.toStdString();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << name.toStdString();
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << name.toStdString();
        EXPECT_EQ(dialog->size(), dialog->minimumSize()) << name.toStdString();
    }
}

} // namespace
} // namespace lumtrax
