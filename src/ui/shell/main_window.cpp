/*
 * Builds the main window around one EditorView and keeps its actions in step with it. Menus and
 * tool bar share one QAction per command, while the key table has actions of its own. A triggered
 * action goes through Trigger to RunCommand, which handles the window's own commands and passes
 * the rest to the view's Run; UpdateCommandStates then sets enabling, check marks and texts again.
 * Signals of the view, the focus and the clipboard ask for the same update through a timer. Start
 * shows the window and leaves the start-up message and a file to open to the event loop.
 */
#include "ui/shell/main_window.h"

#include "core/document/document_state.h"
#include "core/model/settings_file.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/splash_screen.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/qt_strings.h"
#include "ui/shell/editor_view.h"
#include "ui/shell/toolbar_icons.h"
#include "ui/views/lock_indicators.h"
#include "ui/views/page_list_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <new>

namespace lumtrax {

namespace {

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

bool IsRecentFile(EditorCommand c)
{
    return RecentFileEntry(c).has_value();
}

// The commands the window carries out itself rather than through the view's Run.
bool IsWindowCommand(EditorCommand c)
{
    return c == EditorCommand::Exit || c == EditorCommand::ToolBar || c == EditorCommand::StatusBar
        || c == EditorCommand::About || IsRecentFile(c) || IsLanguageCommand(c);
}

} // namespace

MainWindow::MainWindow(
    SettingsFile& settings, UserPrompts& prompts, EditorServices& services, QWidget* parent)
    : QMainWindow(parent)
{
    setWindowIcon(ApplicationIcon());
    view_ = new EditorView(settings, prompts, services, this);
    setCentralWidget(view_);

    // A single shot with no delay joins a burst of signals into one update: three signals within
    // one event lead to one run of UpdateCommandStates when control is back in the event loop.
    commandUpdate_.setSingleShot(true);
    commandUpdate_.setInterval(0);
    connect(&commandUpdate_, &QTimer::timeout, this, &MainWindow::UpdateCommandStates);

    // The actions come first, because the menus and the tool bar look them up by command.
    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildKeyTable();

    setWindowTitle(view_->Title());
    connect(view_, &EditorView::titleChanged, this, &QWidget::setWindowTitle);
    connect(view_, &EditorView::recentFilesChanged, this, &MainWindow::UpdateRecentFileItems);
    connect(view_, &EditorView::commandStateChanged, this, &MainWindow::ScheduleCommandUpdate);
    // The keys run their commands also while the preview is the active window.
    connect(view_, &EditorView::previewWindowMade, this, [this](QWidget* preview) {
        // The preview gets the same action objects, so enabling or disabling a key takes effect in
        // both windows. The list is read when the preview is made, after BuildKeyTable has filled
        // it.
        preview->addActions({ keyActions_.begin(), keyActions_.end() });
    });
    // The enabling of cut and copy follows the in-place editor's focus and text selection.
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::ScheduleCommandUpdate);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &MainWindow::ScheduleCommandUpdate);

    // Label files and text files can be dropped onto the window.
    setAcceptDrops(true);

    // The size is set before the move because the position is worked out from it. On a free area
    // of 1920 by 1080 at the origin, the centre (959, 539) less the window's own (399, 299) puts
    // the corner at (560, 240).
    resize(kWindowWidth, kWindowHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    UpdateRecentFileItems();
    UpdateCommandStates();
}

MainWindow::~MainWindow()
{
    // Taking the window and its children down still reports focus and visibility changes;
    // they must not reach the members that are already gone.
    disconnect(qApp, nullptr, this, nullptr);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        disconnect(clipboard, nullptr, this, nullptr);
    // Tool bar, view and menus are child objects that the base class destructors delete, which run
    // after the members of this class, the update timer among them, have been destroyed.
    toolBar_->disconnect(this);
    view_->disconnect(this);
    for (QMenu* menu : menus_)
        menu->disconnect(this);
}

// Makes one action per command and stores it under the command's numeric value, so the values must
// run from 0 to kCommandCount - 1 without gaps.
void MainWindow::BuildActions()
{
    for (int i = 0; i < kCommandCount; ++i) {
        const auto command = static_cast<EditorCommand>(i);
        const CommandInfo& info = Info(command);
        auto* action = new QAction(MenuText(command), this);
        action->setStatusTip(CommandTableText(info.prompt));
        // The first character is tested: with an empty tool tip the action keeps the one Qt
        // derives from its text. The pointer itself must not be null.
        if (*info.toolTip)
            action->setToolTip(CommandTableText(info.toolTip));
        QIcon icon = ToolBarIcon(command);
        if (!icon.isNull()) {
            action->setIcon(icon);
            action->setIconVisibleInMenu(false);
        }
        // The signal must be triggered, not toggled: setChecked does not emit triggered, so
        // UpdateCommandStates can set check marks without running commands.
        connect(action, &QAction::triggered, this, [this, command] { Trigger(command); });
        actions_[static_cast<size_t>(i)] = action;
    }
    action(EditorCommand::ToolBar)->setCheckable(true);
    action(EditorCommand::StatusBar)->setCheckable(true);
    action(EditorCommand::PreviewWindow)->setCheckable(true);
    // An action group is exclusive by default: checking one language unchecks the other two, so
    // UpdateCommandStates needs to check just one.
    auto* languages = new QActionGroup(this);
    for (EditorCommand c : { EditorCommand::LanguageSystem, EditorCommand::LanguageChinese,
             EditorCommand::LanguageEnglish }) {
        action(c)->setCheckable(true);
        languages->addAction(action(c));
    }
}

void MainWindow::BuildMenus()
{
    for (const MenuInfo& menuInfo : MenuBarLayout()) {
        QMenu* menu = menuBar()->addMenu(CommandTableText(menuInfo.title));
        menus_.push_back(menu);
        // `target` is where lines are added at the moment: the menu itself, or the submenu between
        // its begin and end lines. Submenus hang on `menu` and their end returns to it, so the
        // layout can nest one level deep.
        QMenu* target = menu;
        for (const MenuLine& line : menuInfo.lines) {
            switch (line.kind) {
            case MenuLine::Kind::Item:
                target->addAction(action(line.command));
                break;
            case MenuLine::Kind::Separator:
                target->addSeparator();
                break;
            case MenuLine::Kind::SubmenuBegin:
                target = menu->addMenu(CommandTableText(line.title));
                // Submenus are kept too, so that they get the update before opening and are
                // disconnected in the destructor.
                menus_.push_back(target);
                break;
            case MenuLine::Kind::SubmenuEnd:
                target = menu;
                break;
            }
        }
    }
    // The rules are looked at again just before a menu opens, as an idle update would.
    for (QMenu* menu : menus_)
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);
}

void MainWindow::BuildToolBar()
{
    toolBar_ = new QToolBar(tr("工具栏"), this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setIconSize(QSize(kToolIconWidth, kToolIconHeight));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (const MenuLine& line : ToolBarLayout()) {
        if (line.kind == MenuLine::Kind::Separator)
            toolBar_->addSeparator();
        else
            toolBar_->addAction(action(line.command));
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
    // The tool bar can also be shown or hidden without the menu command, for instance from the
    // main window's context menu; its check mark follows through this signal.
    connect(toolBar_, &QToolBar::visibilityChanged, this, &MainWindow::ScheduleCommandUpdate);
}

void MainWindow::BuildStatusBar()
{
    promptPane_ = new QLabel(tr("就绪"), statusBar());
    // An explicit minimum replaces the label's own size hint as the lower bound, so a long prompt
    // does not keep the window from getting narrower.
    promptPane_->setMinimumWidth(1);
    // The prompt pane: status prompts of menu items and buttons cover it while they show.
    statusBar()->addWidget(promptPane_, 1);
    lockIndicators_ = new LockIndicators(statusBar(), MakeX11LockStateSource());
}

void MainWindow::BuildKeyTable()
{
    // Key actions are appended in table order. UpdateCommandStates relies on keyActions_[i]
    // belonging to entry i of KeyTable().
    for (const KeyBinding& binding : KeyTable()) {
        auto* key = new QAction(this);
        key->setShortcut(QKeySequence(binding.key));
        key->setShortcutContext(Qt::WindowShortcut);
        const EditorCommand command = binding.command;
        connect(key, &QAction::triggered, this, [this, command] { Trigger(command); });
        addAction(key);
        keyActions_.push_back(key);
    }
}

void MainWindow::ScheduleCommandUpdate()
{
    // A request made while an update is pending needs nothing more: the pending run reads the
    // state as it is by then.
    if (!commandUpdate_.isActive())
        commandUpdate_.start();
}

void MainWindow::UpdateCommandStates()
{
    // A direct call does the work of a pending update, so that one is dropped.
    commandUpdate_.stop();
    for (int i = 0; i < kCommandCount; ++i) {
        const auto command = static_cast<EditorCommand>(i);
        // Recent-file items are left out because UpdateRecentFileItems enables them; setting them
        // here could undo its disabled placeholder.
        if (!IsRecentFile(command))
            action(command)->setEnabled(view_->IsEnabled(command));
    }
    // Qt flips a checkable action by itself when it is clicked, so the marks are set again from
    // what is really visible.
    action(EditorCommand::ToolBar)->setChecked(toolBar_->isVisible());
    action(EditorCommand::StatusBar)->setChecked(statusBar()->isVisible());
    action(EditorCommand::PreviewWindow)
        ->setChecked(view_->IsChecked(EditorCommand::PreviewWindow));
    // The undo and redo items name the step they take back or do again.
    for (const EditorCommand step : { EditorCommand::Undo, EditorCommand::Redo }) {
        const QString text = view_->StepText(step);
        action(step)->setText(MenuText(step, text));
        action(step)->setToolTip(text);
    }
    // The text names what the command will do, which is the opposite of the present setting.
    action(EditorCommand::Sound)
        ->setText(view_->state().SoundOn() ? tr("关闭声音提示") : tr("打开声音提示"));
    // The mark shows the stored choice, which may differ from the language on screen until the
    // next start. A stored name that gives no language marks the system entry.
    const std::string kept = view_->settings().ReadString(kLanguageSection, kLanguageKey);
    const std::optional<Language> next = LanguageOfName(kept);
    action(!next                         ? EditorCommand::LanguageSystem
            : *next == Language::Chinese ? EditorCommand::LanguageChinese
                                         : EditorCommand::LanguageEnglish)
        ->setChecked(true);
    const auto keys = KeyTable();
    for (size_t i = 0; i < keyActions_.size(); ++i)
        keyActions_[i]->setEnabled(view_->IsEnabled(keys[i].command));
}

void MainWindow::UpdateRecentFileItems()
{
    const RecentFileList& recent = view_->recentFiles();
    const EditorCommand entries[]
        = { EditorCommand::RecentFile1, EditorCommand::RecentFile2, EditorCommand::RecentFile3 };
    const size_t count = recent.size();
    // With two files, items 1 and 2 show them and item 3 is hidden. With none, item 1 stays
    // visible but disabled with its text from the command table, and the others are hidden.
    // Entries beyond the third get no item.
    for (size_t i = 0; i < std::size(entries); ++i) {
        QAction* item = action(entries[i]);
        if (i < count) {
            // The entry's number is its access key.
            item->setText(QLatin1Char('&') + FileNameToQString(recent.MenuText(i)));
            item->setEnabled(true);
            item->setVisible(true);
        } else if (i == 0) {
            item->setText(CommandTableText(Info(entries[i]).text));
            item->setEnabled(false);
            item->setVisible(true);
        } else {
            item->setVisible(false);
        }
    }
}

// The common way in for menu items, tool buttons and keys. The states are updated at once, also
// after the out-of-memory warning, so the actions match whatever the command left behind.
void MainWindow::Trigger(EditorCommand command)
{
    try {
        RunCommand(command);
    } catch (const std::bad_alloc&) {
        // Input within the limits can still be more than this machine holds: the command
        // ends, the document stays open.
        view_->prompts().Warning(kOutOfMemoryMessage);
    }
    UpdateCommandStates();
}

void MainWindow::RunCommand(EditorCommand command)
{
    // The view's Run meets an open edit as the command table says; so do the window's own.
    if (IsWindowCommand(command))
        view_->ApplyOpenEditRule(command);
    switch (command) {
    case EditorCommand::Exit:
        // Closing goes through closeEvent, so this command asks the same questions as the window's
        // close button.
        close();
        break;
    case EditorCommand::ToolBar:
        // The new state comes from the tool bar itself and not from the action, whose check mark
        // Qt has already flipped by now.
        toolBar_->setVisible(!toolBar_->isVisible());
        break;
    case EditorCommand::StatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        break;
    case EditorCommand::About:
        ShowAbout();
        break;
    case EditorCommand::LanguageSystem:
    case EditorCommand::LanguageChinese:
    case EditorCommand::LanguageEnglish:
        ChooseLanguage(command);
        break;
    default:
        view_->Run(command);
        break;
    }
}

void MainWindow::ChooseLanguage(EditorCommand command)
{
    const std::optional<Language> chosen = LanguageOf(command);
    SettingsFile& settings = view_->settings();
    // The choice is stored first. If that fails, the warning names the settings file and no
    // message about the next start follows.
    if (!settings.WriteString(
            kLanguageSection, kLanguageKey, chosen ? LanguageCode(*chosen) : std::string_view())) {
        view_->prompts().Warning(tr("无法保存设置文件。\n").toStdString() + settings.path());
        return;
    }
    // Works out which language the next start would show, with the locale environment taken into
    // account. The system entry can therefore also lead to a message, but only if the result
    // differs from the language shown now.
    const Language next = lumtrax::ChooseLanguage(
        {}, chosen ? LanguageCode(*chosen) : std::string_view(), LocaleEnvironment::Current());
    if (next != ShownLanguage())
        view_->prompts().Information((next == Language::English ? tr("下次启动时界面将使用英文。")
                                                                : tr("下次启动时界面将使用中文。"))
                                         .toStdString());
}

void MainWindow::ShowAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::Start(bool splash, const QString& file)
{
    startupFile_ = file;
    // Connected before anything can post the start-up message. The file is opened once the view
    // reports that message as handled, so its questions do not mix with the start-up command.
    connect(
        view_, &EditorView::startedUp, this,
        [this] {
            if (startupFile_.isEmpty())
                return;
            // This call does not pass through Trigger, so it needs its own handler; an exception
            // must not leave a slot into Qt's event loop.
            try {
                // The exchange empties startupFile_ before the file is opened, so the path is used
                // once.
                view_->OpenFile(std::exchange(startupFile_, QString()));
            } catch (const std::bad_alloc&) {
                view_->prompts().Warning(kOutOfMemoryMessage);
            }
        },
        Qt::SingleShotConnection);
    show();
    if (const auto error = view_->settings().ReadError())
        view_->prompts().FileWarning(kSettingsUnreadableMessage, *error);
    if (splash)
        splash_ = SplashScreen::ShowOver(this);
    // The pointer is tested and not the `splash` argument, so the start-up message is also posted
    // when ShowOver gives no screen.
    if (splash_) {
        connect(
            splash_, &SplashScreen::closed, view_, &EditorView::OnStartup, Qt::QueuedConnection);
    } else {
        // Without a splash screen the start-up message is posted as soon as the window shows.
        QMetaObject::invokeMethod(view_, &EditorView::OnStartup, Qt::QueuedConnection);
    }
}

namespace {

// Gives the dropped paths, or an empty list as soon as one entry is not a local file: two local
// files and one web address give nothing, not the two files.
QStringList LocalFiles(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        paths.push_back(url.toLocalFile());
    }
    return paths;
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // An event that is not accepted here tells the drag source that the window does not take the
    // data.
    if (EditorView::CanTakeDroppedFiles(LocalFiles(event->mimeData())))
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (EditorView::CanTakeDroppedFiles(LocalFiles(event->mimeData())))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = LocalFiles(event->mimeData());
    // The paths are read from the drop event itself and tested again, not remembered from the drag
    // events before it.
    if (!EditorView::CanTakeDroppedFiles(paths))
        return;
    event->acceptProposedAction();
    // The questions and dialogs come once the drag has ended.
    QMetaObject::invokeMethod(
        view_, [view = view_, paths] { view->TakeDroppedFiles(paths); }, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The view decides first. After a refusal the window stays open and the recent-file list is
    // not written.
    if (!view_->CloseRequest()) {
        event->ignore();
        return;
    }
    view_->WriteRecentFilesBack();
    event->accept();
}

} // namespace lumtrax
