#include "ui/dialogs/splash_screen.h"
#include "ui/shell/shell_fixture.h"
#include "ui/shell/toolbar_icons.h"
#include "ui/views/lock_indicators.h"
#include "ui/views/preview_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include <sys/stat.h>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using test::ShellTest;
using C = EditorCommand;

// One line per visible menu entry: indented by depth, "---" for a separator, otherwise the
// text (a tab and the shortcut text when it has one) and the status prompt. Tool tips show on
// the tool bar and are checked there.
void DumpMenu(const QMenu* menu, int depth, QString& out)
{
    for (QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        out += QString(depth * 2, QLatin1Char(' '));
        if (action->isSeparator())
            out += QStringLiteral("---\n");
        else if (action->menu())
            out += action->text() + QStringLiteral(" >\n");
        else
            out += action->text() + QStringLiteral(" | ") + action->statusTip() + QLatin1Char('\n');
        if (action->menu())
            DumpMenu(action->menu(), depth + 1, out);
    }
}

TEST_F(ShellTest, MenusHoldEveryItemWithItsShortcutTextAndPrompt)
{
    QString dump;
    for (QAction* top : window().menuBar()->actions()) {
        dump += top->text() + QLatin1Char('\n');
        DumpMenu(top->menu(), 1, dump);
    }
    const char* expected = R"(文件(&F)
  新建(&N)	Ctrl+N | 建立新文档
  打开(&O)...	Ctrl+O | 打开一个现有文档
  ---
  保存(&S)	Ctrl+S | 保存活动文档
  另存为(&A)... | 将活动文档以一个新文件名保存
  ---
  打印设置... | 设置打印的材料，打印方式及打印内容
  打印... | 向打印输出要打印内容
  打印机端口... | 选择打印用的端口，设置各端口的设备（本机打印机或网络打印服务器）
  ---
  导出... | 将数据导出到文件中
  导出为PDF... | 将要打印的标签按实际大小导出为PDF文件，供打印前核对
  导入... | 将数据从其它文件加入到当前编辑环境中
  导入表格... | 将CSV文件或电子表格文本的每一行导入为页面
  ---
  最近打开文件 | 打开该文档
  ---
  退出(&X) | 退出应用程序
编辑(&E)
  撤销	Ctrl+Z | 撤销上一步修改
  重做	Ctrl+Y | 重做撤销了的修改
  ---
  剪切(&T)	Ctrl+X | 剪切被选对象并将其置于剪贴板上
  复制(&C)	Ctrl+C | 复制被选对象并将其置于剪贴板上
  粘贴(&P)	Ctrl+V | 插入剪贴板内容
  粘贴为新页面	Ctrl+Shift+V | 将剪贴板上的每一行文本插入为一个新页面
  全选页面	Ctrl+A | 选中所有页面
  ---
  插入页面(&G)	  F5 | 在当前位置的后面插入页面
  插入序列页面... | 按前缀、起止数字和位数生成一组页面，插在当前页面的后面
  删除选中页	  Del | 删除当前页
  删除所有页 | 删除所有的页
  ---
  上移页面 | 将页面向上移动
  下移页面 | 将页面向下移动
格式(&M)
  字体... | 设置字体大小
  固定字体 >
    2毫米半角 | 字体大小为2毫米半角
    2毫米全角 | 字体大小为2毫米全角
    3毫米半角 | 字体大小为3毫米半角
    3毫米全角 | 字体大小为3毫米全角
    6毫米半角 | 字体大小为6毫米半角
    6毫米全角 | 字体大小为6毫米全角
  字间距 >
    窄 | 字符间距为0毫米
    中 | 字符间距为0.5毫米
    宽 | 字符间距为1.0毫米
  ---
  方向 >
    水平/水平 | 水平显示文本
    垂直/垂直 | 垂直显示文本
    垂直/水平 | 垂直/水平显示文本
  行数 >
    一行 | 只显示一行文本
    两行 | 将文本在两行显示
  边框 >
    无 | 没有边框
    方框 | 在文本周围画方框
    圆框 | 在文本周围画圆框
    尖框 | 在文本周围画尖框
    左尖框 | 在文本周围画左边为尖角形的边框
    右尖框 | 在文本周围画右边为尖角形的边框
  ---
  长度... | 设置打印页面长度
  次数... | 本页重复打印次数
查看(&V)
  工具栏(&T) | 显示或隐藏工具栏
  状态栏(&S) | 显示或隐藏状态栏
  ---
  背景图片... | 设置作为显示背景的打印材料图片
  ---
  关闭声音提示 | 打开或者关闭声音提示
  ---
  预览窗口	F6 | 显示/不显示图片预览窗口
  刷新预览窗口 | 刷新预览窗口上显示的图形
  ---
  语言 / Language >
    跟随系统 | 界面语言跟随系统的区域设置，下次启动时生效
    中文 | 界面使用中文，下次启动时生效
    English | 界面使用英文，下次启动时生效
帮助(&H)
  使用手册 | 联机帮助
  ---
  关于(&A)... | 显示程序信息，版本号和版权
)";
    EXPECT_EQ(dump.toStdString(), expected);
    // Format items never carry a check mark.
    EXPECT_FALSE(window().action(C::SpacingWide)->isCheckable());
}

TEST_F(ShellTest, ToolBarHoldsItsButtonsWithDrawnIconsInOrder)
{
    QToolBar* bar = window().toolBar();
    QStringList tips;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) {
            tips << QStringLiteral("|");
            continue;
        }
        tips << action->toolTip();
        const QPixmap icon = action->icon().pixmap(QSize(kToolIconWidth, kToolIconHeight));
        EXPECT_FALSE(icon.isNull()) << action->toolTip().toStdString();
    }
    EXPECT_EQ(tips.join(QLatin1Char(' ')),
        QStringLiteral("新建 打开 保存 | 剪切 复制 粘贴 | 撤销 重做 | 打印设置 打印 | 插入页面 | "
                       "字体 长度 重复次数 | 关于"));
    EXPECT_EQ(bar->iconSize(), QSize(16, 15));
    EXPECT_TRUE(bar->isMovable());
    EXPECT_TRUE(bar->isFloatable());
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_EQ(window().toolBarArea(bar), Qt::TopToolBarArea);

    // Icons that look alike would be no help: every button's picture is its own.
    std::vector<QImage> seen;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        QImage image = action->icon().pixmap(QSize(16, 15)).toImage();
        for (const QImage& other : seen)
            EXPECT_NE(image, other) << action->toolTip().toStdString();
        seen.push_back(image);
    }
}

TEST_F(ShellTest, StatusBarShowsReadyThenPromptsAndTheThreeLockPanes)
{
    QStatusBar* bar = window().statusBar();
    EXPECT_EQ(window().promptPane()->text(), QStringLiteral("就绪"));
    EXPECT_TRUE(window().promptPane()->isVisible());
    LockIndicators* locks = window().lockIndicators();
    EXPECT_EQ(locks->pane(LockKey::CapsLock)->text(), QStringLiteral("大写"));
    EXPECT_EQ(locks->pane(LockKey::NumLock)->text(), QStringLiteral("数字"));
    EXPECT_EQ(locks->pane(LockKey::ScrollLock)->text(), QStringLiteral("滚动"));
    for (LockKey key : { LockKey::CapsLock, LockKey::NumLock, LockKey::ScrollLock }) {
        EXPECT_TRUE(locks->pane(key)->isVisible());
        // The offscreen platform does not tell the lock states: the panes stay dim.
        EXPECT_FALSE(locks->IsLit(key));
    }

    // A prompt covers the ready text while it shows, which comes back afterwards.
    QStatusTipEvent tip(window().action(C::FileNew)->statusTip());
    QApplication::sendEvent(&window(), &tip);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("建立新文档"));
    EXPECT_FALSE(window().promptPane()->isVisible());
    QStatusTipEvent none { QString() };
    QApplication::sendEvent(&window(), &none);
    EXPECT_TRUE(window().promptPane()->isVisible());
}

class FakeLockSource : public LockStateSource
{
public:
    explicit FakeLockSource(std::optional<LockStates>* states)
        : states_(states)
    { }
    std::optional<LockStates> Read() override { return *states_; }

private:
    std::optional<LockStates>* states_;
};

TEST(LockIndicators, LightTheKeysThatAreOnAndDimTheOthers)
{
    QStatusBar bar;
    std::optional<LockStates> states = LockStates { { true, false, true } };
    LockIndicators locks(&bar, std::make_unique<FakeLockSource>(&states));
    EXPECT_TRUE(locks.IsLit(LockKey::CapsLock));
    EXPECT_FALSE(locks.IsLit(LockKey::NumLock));
    EXPECT_TRUE(locks.IsLit(LockKey::ScrollLock));
    EXPECT_TRUE(locks.pane(LockKey::CapsLock)->isEnabled());
    EXPECT_FALSE(locks.pane(LockKey::NumLock)->isEnabled());

    states = LockStates { { false, true, false } };
    locks.Refresh();
    EXPECT_FALSE(locks.IsLit(LockKey::CapsLock));
    EXPECT_TRUE(locks.IsLit(LockKey::NumLock));

    // A source that stops answering leaves every pane dim rather than stale.
    states.reset();
    locks.Refresh();
    EXPECT_FALSE(locks.pane(LockKey::NumLock)->isEnabled());
}

TEST_F(ShellTest, ToolBarAndStatusBarTogglesCarryCheckMarks)
{
    EXPECT_TRUE(window().action(C::ToolBar)->isChecked());
    Trigger(C::ToolBar);
    EXPECT_FALSE(window().toolBar()->isVisible());
    EXPECT_FALSE(window().action(C::ToolBar)->isChecked());
    Trigger(C::StatusBar);
    EXPECT_FALSE(window().statusBar()->isVisible());
    EXPECT_FALSE(window().action(C::StatusBar)->isChecked());
    Trigger(C::StatusBar);
    EXPECT_TRUE(window().action(C::StatusBar)->isChecked());
}

struct SoundCase
{
    std::optional<int> stored; // Preview/Sound before the start; nothing: no settings file
    const char* textAtStart;
    std::vector<int> writtenByToggles; // Preview/Sound after each choice of the item
};

class SoundToggleTest : public ShellTest, public ::testing::WithParamInterface<SoundCase>
{
};

TEST_P(SoundToggleTest, TextFollowsTheFlagAndEachChoiceIsWrittenAtOnce)
{
    const SoundCase& c = GetParam();
    if (c.stored)
        settings.WriteInt("Preview", "Sound", *c.stored);
    QAction* item = window().action(C::Sound);
    window().UpdateCommandStates();
    EXPECT_EQ(item->text(), QString::fromUtf8(c.textAtStart));
    for (int written : c.writtenByToggles) {
        Trigger(C::Sound);
        EXPECT_EQ(settings.ReadInt("Preview", "Sound", -1), written);
        EXPECT_EQ(state().sound, written);
        EXPECT_EQ(item->text(),
            written ? QStringLiteral("关闭声音提示") : QStringLiteral("打开声音提示"));
    }
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundToggleTest,
    ::testing::Values(SoundCase { std::nullopt, "关闭声音提示", { 0, 1 } },
        SoundCase { 1, "关闭声音提示", { 0, 1, 0 } }, SoundCase { 0, "打开声音提示", { 1, 0 } },
        // A hand-written 5 counts as on; the first choice writes 1 (still on), the next 0.
        SoundCase { 5, "关闭声音提示", { 1, 0 } }));

// The editor alone reads the dpi, from the screen it is shown on; the fit test and the grid's
// fonts follow it.
TEST_F(ShellTest, TheEditorReadsTheScreensDpiWhenFirstShown)
{
    const QScreen* screen = view().screen();
    ASSERT_TRUE(screen);
    const int dpi = qRound(screen->logicalDotsPerInchY());
    EXPECT_EQ(state().dpiX, qRound(screen->logicalDotsPerInchX()));
    EXPECT_EQ(state().dpiY, dpi);
    EXPECT_EQ(grid().font().pixelSize(), qRound(9.0 * dpi / 72));
    EXPECT_EQ(grid().horizontalHeader()->font().pixelSize(), qRound(8.0 * dpi / 72));
}

TEST_F(ShellTest, SplashSwallowsTheFirstKeyThenTheStartUpRuns)
{
    window().Start(true);
    QPointer<SplashScreen> splash = window().splash();
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->size(), QSize(390, 260));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(state().printEnabled);
    EXPECT_FALSE(Enabled(C::Print));

    QTest::keyClick(&grid(), Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(pages().empty()) << "the key that closed the splash reached the editor";
    EXPECT_TRUE(!splash || !splash->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().printEnabled; }));
    EXPECT_EQ(printSettingsRuns, 1);

    // The next key is the editor's.
    EXPECT_FALSE(Enabled(C::Print)) << "printing needs a page";
    QTest::keyClick(&grid(), Qt::Key_F5);
    EXPECT_EQ(pages().size(), 1u);
    EXPECT_TRUE(Enabled(C::Print));
    Trigger(C::Print);
    EXPECT_EQ(printRuns, 1);
}

TEST_F(ShellTest, SplashClosesOnAMouseClickAndOnItsTimer)
{
    window().Start(true);
    ASSERT_TRUE(window().splash());
    QTest::mouseClick(window().splash(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().printEnabled; }));

    auto* second = SplashScreen::ShowOver(&window());
    ASSERT_TRUE(second);
    QPointer<SplashScreen> guard = second;
    bool closed = false;
    QObject::connect(second, &SplashScreen::closed, [&] { closed = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, SplashScreen::kDisplayMilliseconds + 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !guard; }));
}

TEST_F(ShellTest, StartWithoutSplashStillEnablesPrintingAndOpensTheNamedFile)
{
    const std::string file = WriteLabel("start.lab", { "A1", "A2" });
    window().Start(false, QString::fromStdString(file));
    EXPECT_FALSE(window().splash());
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().printEnabled; }));
    EXPECT_EQ(printSettingsRuns, 1);
    (void)QTest::qWaitFor([&] { return pages().size() == 2u; }); // compared below
    EXPECT_EQ(pages().size(), 2u);
    EXPECT_EQ(state().documentPath, file);
    EXPECT_FALSE(state().modified);
}

TEST_F(ShellTest, HelpOpensTheManualFromTheCurrentFolderOrSaysItIsMissing)
{
    Trigger(C::Manual);
    EXPECT_EQ(prompts.log,
        (std::vector<test::RecordingPrompts::Entry> {
            { test::RecordingPrompts::Kind::Warning, "找不到系统帮助文件Lumtrax2.chm!" } }));
    EXPECT_TRUE(HelpOpened().isEmpty());

    test::WriteFileBytes(dir.File("Lumtrax2.chm"), "ITSF");
    prompts.log.clear();
    Trigger(C::Manual);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(HelpOpened().toStdString(), dir.File("Lumtrax2.chm"));
}

// Help opens a help file of the current folder first, else the installed manual; where no
// viewer takes the help file, the manual is the next best.
struct HelpCase
{
    const char* name;
    bool helpFile; // Lumtrax2.chm in the current folder
    bool manual; // the installed manual exists
    bool viewerTakesHelpFile;
    bool viewerTakesManual;
    std::vector<std::string> opened; // file names tried, in order
    std::string warning; // empty for none; "<manual>" stands for the manual's path
};

class HelpCommand : public ShellTest, public ::testing::WithParamInterface<HelpCase>
{
};

TEST_P(HelpCommand, OpensTheHelpFileOrTheInstalledManual)
{
    const HelpCase& c = GetParam();
    const std::string manual = dir.File("manual/index.html");
    std::filesystem::create_directories(dir.File("manual"));
    if (c.manual)
        test::WriteFileBytes(manual, "<html></html>");
    if (c.helpFile)
        test::WriteFileBytes(dir.File("Lumtrax2.chm"), "ITSF");
    services.manual = QString::fromStdString(manual);
    std::vector<std::string> opened;
    services.viewer = [&](const QString& path) {
        opened.push_back(std::filesystem::path(path.toStdString()).filename().string());
        return path.endsWith(QStringLiteral(".chm")) ? c.viewerTakesHelpFile : c.viewerTakesManual;
    };
    Trigger(C::Manual);
    EXPECT_EQ(opened, c.opened);
    std::vector<test::RecordingPrompts::Entry> expected;
    if (!c.warning.empty()) {
        std::string text = c.warning;
        if (const size_t at = text.find("<manual>"); at != std::string::npos)
            text.replace(at, 8, manual);
        expected.push_back({ test::RecordingPrompts::Kind::Warning, text });
    }
    EXPECT_EQ(prompts.log, expected);
}

const char* const kHelpMissing = "找不到系统帮助文件Lumtrax2.chm!";
const char* const kNoBrowser = "没有能打开使用手册的浏览器。\n使用手册在：<manual>";

INSTANTIATE_TEST_SUITE_P(Cases, HelpCommand,
    ::testing::Values(HelpCase { "ManualOnly", false, true, true, true, { "index.html" }, "" },
        HelpCase { "HelpFileFirst", true, true, true, true, { "Lumtrax2.chm" }, "" },
        HelpCase { "NoViewerForTheHelpFile", true, true, false, true,
            { "Lumtrax2.chm", "index.html" }, "" },
        HelpCase {
            "NoBrowserForTheManual", false, true, true, false, { "index.html" }, kNoBrowser },
        HelpCase { "Neither", false, false, true, true, {}, kHelpMissing },
        HelpCase { "HelpFileUnopenedAndNoManual", true, false, false, true, { "Lumtrax2.chm" },
            kHelpMissing }),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

// The keys the key table leaves free do what they do on any desktop: Ctrl+P prints, F1 opens
// the manual, Ctrl+A selects every page (in the in-place editor: its text), Ctrl+Q quits.
TEST_F(ShellTest, TheDesktopsUsualKeysRunTheirCommands)
{
    Open(WriteLabel("three.lab", { "a", "b", "c" }));
    state().printEnabled = true;
    test::WriteFileBytes(dir.File("Lumtrax2.chm"), "ITSF");
    Select({ 1 });
    QTest::keyClick(&grid(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printRuns, 1);
    QTest::keyClick(&grid(), Qt::Key_F1);
    EXPECT_EQ(HelpOpened().toStdString(), dir.File("Lumtrax2.chm"));

    ASSERT_TRUE(grid().EditCellText(1, 1));
    QLineEdit* editor = grid().TextEditor();
    editor->setText(QStringLiteral("typed"));
    editor->deselect();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("typed"));
    EXPECT_EQ(pages().SelectedCount(), 1u);
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::keyClick(&grid(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pages().SelectedCount(), 3u);

    QTest::keyClick(&grid(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(prompts.log.empty());
}

TEST_F(ShellTest, PreviewOpensAtStartAndF6TogglesItWithItsCheckMark)
{
    window();
    EXPECT_TRUE(window().action(EditorCommand::PreviewWindow)->isChecked())
        << "no settings: the preview opens at start";
    EXPECT_TRUE(Enabled(EditorCommand::RefreshPreview));
    QTest::keyClick(&grid(), Qt::Key_F6);
    window().UpdateCommandStates();
    EXPECT_FALSE(window().action(EditorCommand::PreviewWindow)->isChecked());
    EXPECT_FALSE(Enabled(EditorCommand::RefreshPreview));
    EXPECT_EQ(settings.ReadInt("Preview", "DispPreview", -1), 0);
    Trigger(EditorCommand::PreviewWindow);
    EXPECT_TRUE(window().action(EditorCommand::PreviewWindow)->isChecked());
    EXPECT_EQ(settings.ReadInt("Preview", "DispPreview", -1), 1);
}

// Only F6 and the preview's own close box remember it closed; quitting leaves it as it was.
TEST_F(ShellTest, QuittingWithThePreviewOpenKeepsItOpenForTheNextStart)
{
    ASSERT_TRUE(view().IsChecked(C::PreviewWindow));
    // As the program runs: the event loop ends once the last window has closed.
    QTimer::singleShot(0, &window(), [this] { Trigger(C::Exit); });
    QTimer guard;
    guard.callOnTimeout(qApp, [] { QCoreApplication::exit(1); });
    guard.start(10'000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(settings.ReadInt("Preview", "DispPreview", -1), 1);

    QEventLoop after; // the event loop can run again for the tests that follow
    QTimer::singleShot(0, &after, [&] { after.exit(7); });
    EXPECT_EQ(after.exec(), 7);
}

// Asked to quit from outside (the session ends) with unsaved pages, the user keeps working.
TEST_F(ShellTest, AQuitRefusedAtTheSavePromptLeavesThePreviewOpen)
{
    ASSERT_TRUE(view().IsChecked(C::PreviewWindow));
    state().modified = true;
    prompts.answers = { Answer::Cancel };
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    ASSERT_TRUE(window().isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view().IsChecked(C::PreviewWindow); }));
    EXPECT_EQ(settings.ReadInt("Preview", "DispPreview", -1), 1);
}

// Made while the main window was still being shown, the preview came up below it under a
// window manager; F6 then hid what could not be seen.
TEST_F(ShellTest, AtStartThePreviewComesUpOverTheMainWindowAndTakesTheKeys)
{
    MainWindow main(settings, prompts, services);
    main.Start(false);
    EXPECT_EQ(main.view()->previewWindow(), nullptr) << "made once the main window is up";
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.view()->IsChecked(C::PreviewWindow); }));
    QWidget* preview = main.view()->previewWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(preview));

    QTest::keyClick(preview, Qt::Key_F6); // the key table works from the preview too
    EXPECT_FALSE(main.view()->IsChecked(C::PreviewWindow));
    EXPECT_EQ(settings.ReadInt("Preview", "DispPreview", -1), 0);
}

TEST_F(ShellTest, PreviewStaysClosedAtStartWhenTheSettingsSaySo)
{
    settings.WriteInt("Preview", "DispPreview", 0);
    EXPECT_FALSE(window().action(EditorCommand::PreviewWindow)->isChecked());
    EXPECT_FALSE(Enabled(EditorCommand::RefreshPreview));
}

// A settings file that is a FIFO used to hang the editor before its window showed.
TEST_F(ShellTest, UnreadableSettingsStartWithTheDefaultsAndOneWarning)
{
    ASSERT_EQ(::mkfifo(settings.path().c_str(), 0600), 0);
    window().Start(false, QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().printEnabled; }));
    EXPECT_TRUE(window().action(EditorCommand::PreviewWindow)->isChecked()); // DispPreview 1
    ASSERT_EQ(prompts.fileErrors.size(), 1u);
    EXPECT_EQ(prompts.log.front(),
        (RecordingPrompts::Entry { RecordingPrompts::Kind::Warning, kSettingsUnreadableMessage }));
    EXPECT_EQ(prompts.fileErrors.front().path, settings.path());
    EXPECT_EQ(prompts.fileErrors.front().problem, FileProblem::NotRegular);
}

} // namespace
} // namespace lumtrax
