// Every command of the editor, run for real with whatever dialog it opens closed again: none
// may crash or leave the window unusable, in either print mode.

#include "ui/shell/qt_editor_services.h"
#include "ui/shell/shell_fixture.h"

#include "ui/shell/command_table.h"

#include <QDialog>
#include <QTimer>

namespace lumtrax::test {
namespace {

class CommandSmokeTest : public ShellTest, public ::testing::WithParamInterface<PrintMode>
{
};

TEST_P(CommandSmokeTest, EveryEnabledCommandRuns)
{
    // Closes any dialog that start-up or the command under way opens (print settings, print
    // job, length, repeat, font, pictures, about, file choosers).
    QTimer closer;
    int closed = 0;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++closed;
            dialog->reject();
        }
    });
    closer.start(5);

    const QString file = QString::fromStdString(WriteLabel("three.lab", { "A1", "B2", "C3" }));
    // The real dialogs open, each closed by the timer above.
    QtEditorServices realServices;
    MainWindow window(settings, prompts, realServices);
    window.show();
    window.Start(false, file);
    QApplication::processEvents();

    auto& state = window.view()->state();
    state.printSettings.printMode = GetParam();
    int ran = 0;
    for (int c = 0; c < kCommandCount; ++c) {
        const auto command = static_cast<EditorCommand>(c);
        if (command == EditorCommand::Exit)
            continue;
        // Each command meets the same document (New and the deletions empty it).
        if (state.pages.size() != 3) {
            ASSERT_TRUE(window.view()->OpenFile(file));
        }
        state.printSettings.printMode = GetParam();
        state.pages.SelectOnly({ 1 });
        state.pages.SetFocused(1, true);
        window.UpdateCommandStates();
        QAction* action = window.action(command);
        if (!action->isEnabled())
            continue;
        action->trigger();
        QApplication::processEvents();
        ++ran;
    }
    EXPECT_GT(ran, 40);
    EXPECT_GT(closed, 0);
    EXPECT_TRUE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    PrintModes, CommandSmokeTest, ::testing::Values(PrintMode::Graphic, PrintMode::Text));

} // namespace
} // namespace lumtrax::test
