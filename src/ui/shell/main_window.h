#pragma once

// The main window of the editor: the menu, the tool bar, the key table and the status bar
// around the editor view, the splash screen at start-up, and the close request.

#include "ui/dialogs/splash_screen.h"
#include "ui/shell/command_table.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace lumtrax {

class EditorView;
class EditorServices;
class LockIndicators;
class SettingsFile;
class UserPrompts;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `settings`, `prompts` and `services` must outlive the window.
    MainWindow(SettingsFile& settings, UserPrompts& prompts, EditorServices& services,
        QWidget* parent = nullptr);
    ~MainWindow() override;

    EditorView* view() const { return view_; }
    QAction* action(EditorCommand command) const { return actions_[static_cast<size_t>(command)]; }
    QToolBar* toolBar() const { return toolBar_; }
    QLabel* promptPane() const { return promptPane_; }
    LockIndicators* lockIndicators() const { return lockIndicators_; }
    SplashScreen* splash() const { return splash_; }
    // The actions of the key table, in its order.
    const std::vector<QAction*>& keyActions() const { return keyActions_; }

    // Shows the window and, with `splash`, the splash screen over it. The start-up message
    // follows when the splash has gone (at once without one); then `file`, when given, is
    // opened as the open command opens a chosen file.
    void Start(bool splash, const QString& file = {});

    // Applies every enabling rule, check mark and changing text to the actions now.
    void UpdateCommandStates();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped onto the window: see EditorView::TakeDroppedFiles.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildKeyTable();
    void ScheduleCommandUpdate();
    void UpdateRecentFileItems();
    // Runs a command; memory that runs out in it ends it with the memory message.
    void Trigger(EditorCommand command);
    void RunCommand(EditorCommand command);
    void ShowAbout();
    // Keeps the language of the menu 语言 / Language for the next start.
    void ChooseLanguage(EditorCommand command);

    EditorView* view_ = nullptr;
    std::array<QAction*, kCommandCount> actions_ {};
    std::vector<QAction*> keyActions_;
    std::vector<QMenu*> menus_;
    QToolBar* toolBar_ = nullptr;
    QLabel* promptPane_ = nullptr;
    LockIndicators* lockIndicators_ = nullptr;
    QPointer<SplashScreen> splash_;
    QString startupFile_;
    QTimer commandUpdate_;
};

} // namespace lumtrax
