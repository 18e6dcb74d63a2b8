// The editor in English: started with --lang en, from an English locale, or from the setting
// that the menu 查看 → 语言 / Language keeps; and that menu.

#include "support/process.h"
#include "ui/platform/interface_translation.h"
#include "ui/shell/shell_fixture.h"
#include "ui/views/page_table_model.h"
#include "ui/views/preview_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>

namespace lumtrax {
namespace {

using test::ShellTest;
using C = EditorCommand;

// Top-level titles only, in menu bar order and with their "&" mnemonics, so that a single joined
// string checks wording, order and access keys.
QStringList MenuTitles(const MainWindow& window)
{
    QStringList titles;
    for (QAction* top : window.menuBar()->actions())
        titles << top->text();
    return titles;
}

// Takes the locale variables out of the environment for the length of a test and puts them back
// afterwards, so that a result depends only on what the test sets and not on the machine it runs
// on.
class EditorLanguage : public ShellTest
{
protected:
    EditorLanguage()
    {
        for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" }) {
            // The value is copied before the variable is removed, because the pointer from getenv
            // need not stay valid after that.
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
            unsetenv(name);
        }
    }
    ~EditorLanguage() override
    {
        // All four are removed first: a test may have set one that was unset before, and such a
        // variable has no entry in `saved_` to restore it from.
        for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
            unsetenv(name);
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }
    // The language main() starts the editor in with these arguments after the program name.
    Language Start(std::vector<const char*> arguments)
    {
        // Puts a program name in front, as in the argv of main. The list is a copy, so the
        // caller's arguments stay as they are.
        arguments.insert(arguments.begin(), "lumtrax");
        return StartLanguage(
            static_cast<int>(arguments.size()), const_cast<char**>(arguments.data()), settings);
    }

private:
    // Holds only the variables that were set, so an unset variable is not brought back as an empty
    // one.
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(EditorLanguage, StartedWithLangEnTheMenusAndTheStatusBarAreEnglish)
{
    // A Chinese locale, so that English can only come from the option, which has to win over it.
    setenv("LANG", "zh_CN.UTF-8", 1);
    // The translation is set up before the window is first used, so that the window's texts are
    // English from the start.
    const InterfaceTranslation translation(Start({ "--lang", "en" }));
    EXPECT_EQ(MenuTitles(window()).join(QLatin1Char(' ')),
        QStringLiteral("&File &Edit For&mat &View &Help"));
    EXPECT_EQ(window().action(C::FileSaveAs)->text(), QStringLiteral("Save &As..."));
    EXPECT_EQ(window().action(C::FixedFont3Full)->text(), QStringLiteral("3 mm Full-Width"));
    // The item names what a click will do: the sound is on at the start, so it offers to turn it
    // off.
    EXPECT_EQ(window().action(C::Sound)->text(), QStringLiteral("Turn Warning Sound Off"));
    EXPECT_EQ(window().promptPane()->text(), QStringLiteral("Ready"));
}

// Every text of the menus with their tool tips and status-bar prompts, as "where: text".
void GatherMenuTexts(const QList<QAction*>& actions, const QString& where, QStringList& texts)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        // The path grows with each level, for example "menu > &File > &Open...", so that a text
        // found in Chinese can be traced to its item.
        const QString here = where + QStringLiteral(" > ") + action->text();
        texts << here << here + QStringLiteral(" (tip): ") + action->toolTip()
              << here + QStringLiteral(" (prompt): ") + action->statusTip();
        if (QMenu* menu = action->menu())
            GatherMenuTexts(menu->actions(), here, texts);
    }
}

TEST_F(EditorLanguage, InEnglishTheWindowShowsNoChineseButThePagesData)
{
    const InterfaceTranslation translation(Language::English);
    // Chinese in the texts and the font (data), and the system's own names, stored in
    // Chinese, in the format columns.
    std::vector<PageRecord> records = Pages({ "标签一", "A2" });
    // The font is page data and may stay Chinese on screen. Direction, border, spacing and length
    // are names of the program's own, which must be shown in English though they are stored in
    // Chinese.
    records[0][PageColumn::Font] = ToGbk("134,宋体,12,n,n,n,n");
    records[0][PageColumn::Direction] = ToGbk("垂直/水平");
    records[0][PageColumn::Border] = ToGbk("右尖框");
    records[0][PageColumn::Spacing] = ToGbk("中");
    records[0][PageColumn::Length] = ToGbk("左齐,30,2");
    const std::string file = dir.File("mixed.lab");
    test::WriteFileBytes(file, BuildLabelFile(records, PrintSettings {}));
    Open(file);
    // With rows missing, the loop over the cells would have less to find and could pass for the
    // wrong reason.
    ASSERT_EQ(pages().size(), 2u);

    QStringList texts;
    texts << QStringLiteral("title: ") + window().windowTitle();
    GatherMenuTexts(window().menuBar()->actions(), QStringLiteral("menu"), texts);
    for (QToolBar* bar : window().findChildren<QToolBar*>()) {
        texts << QStringLiteral("tool bar: ") + bar->windowTitle();
        for (QAction* action : bar->actions())
            texts << QStringLiteral("tool bar (tip): ") + action->toolTip();
    }
    for (QLabel* pane : window().statusBar()->findChildren<QLabel*>())
        texts << QStringLiteral("status bar: ") + pane->text();
    const QAbstractItemModel* model = grid().model();
    for (int c = 0; c < model->columnCount(); ++c) {
        texts << QStringLiteral("header: ") + model->headerData(c, Qt::Horizontal).toString();
        // Skips only the cells: the headings of these two columns are already gathered and must be
        // in English.
        if (c == static_cast<int>(PageColumn::Content) || c == static_cast<int>(PageColumn::Font))
            continue; // the page's own data
        for (int r = 0; r < model->rowCount(); ++r)
            texts << QStringLiteral("cell %1,%2: ").arg(r).arg(c)
                    + model->index(r, c).data().toString();
    }
    Trigger(C::PreviewWindow);
    if (PreviewWindow* preview = view().previewWindow()) {
        texts << QStringLiteral("preview: ") + preview->windowTitle();
        for (QCheckBox* box : preview->findChildren<QCheckBox*>())
            texts << QStringLiteral("preview: ") + box->text();
    }
    Trigger(C::Manual); // no manual here: a message
    for (const auto& entry : prompts.log)
        texts << QStringLiteral("message: ") + QString::fromStdString(entry.text);

    // Each language names itself, in a menu titled in both.
    const QStringList bilingual = { QStringLiteral("中文"), QStringLiteral("语言 / Language") };
    // Three ranges: CJK punctuation such as "。" (U+3002), the ideographs such as "线" (U+7EBF), and
    // full-width forms such as "：" (U+FF1A). A leftover Chinese punctuation mark is thus found
    // even in an otherwise English text.
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    QStringList found;
    // Works on a copy, from which the two allowed names are cut. Any other Chinese in the same
    // text still counts.
    for (QString text : texts) {
        for (const QString& name : bilingual)
            text.replace(name, QString());
        if (text.contains(chinese))
            found << text;
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    // The gathering saw the window's texts.
    EXPECT_TRUE(texts.contains(QStringLiteral("menu > &File > &Open...\tCtrl+O")))
        << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(prompts.log.empty());
    // Shown in English, the names are still stored as they were.
    EXPECT_EQ(pages().text(0, PageColumn::Border), ToGbk("右尖框"));
    EXPECT_EQ(pages().text(0, PageColumn::Length), ToGbk("左齐,30,2"));
}

// The step's name comes from core and is looked up in the catalogue like the item's own text.
TEST_F(EditorLanguage, TheUndoAndRedoItemsNameTheStepInEnglish)
{
    const InterfaceTranslation translation(Start({ "--lang", "en" }));
    Open(WriteLabel("two.lab", { "A1", "B2" }));
    Select({ 1 });
    Trigger(C::DeleteSelected);
    // Undo and Redo take their wording from the history, so the states are updated before the
    // texts are read.
    window().UpdateCommandStates();
    EXPECT_EQ(window().action(C::Undo)->text(), QStringLiteral("Undo Delete Pages\tCtrl+Z"));
    // The tool tip names the same step without the tab and the shortcut.
    EXPECT_EQ(window().action(C::Undo)->toolTip(), QStringLiteral("Undo Delete Pages"));
    Trigger(C::Undo);
    window().UpdateCommandStates();
    EXPECT_EQ(window().action(C::Redo)->text(), QStringLiteral("Redo Delete Pages\tCtrl+Y"));
    // The only step has moved over to Redo, so Undo falls back to its plain name.
    EXPECT_EQ(window().action(C::Undo)->text(), QStringLiteral("Undo\tCtrl+Z"));
}

TEST_F(EditorLanguage, AnEnglishLocaleGivesEnglishAndTheKeptChoiceOverridesIt)
{
    setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_EQ(Start({}), Language::English);
    // No --lang is given here, so the kept "zh" is weighed against the en_GB locale alone, and
    // wins.
    ASSERT_TRUE(settings.WriteString("Preview", "Language", "zh"));
    const InterfaceTranslation translation(Start({}));
    EXPECT_EQ(MenuTitles(window()).join(QLatin1Char(' ')),
        QStringLiteral("文件(&F) 编辑(&E) 格式(&M) 查看(&V) 帮助(&H)"));
}

TEST_F(EditorLanguage, TheMenuKeepsTheChoiceForTheNextStartAndSaysWhenItChangesTheLanguage)
{
    // This locale names no language and leads to Chinese, as the last check shows. The window
    // therefore starts in Chinese, with no choice kept and the system item checked.
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_TRUE(window().action(C::LanguageSystem)->isChecked());

    Trigger(C::LanguageEnglish);
    EXPECT_EQ(settings.ReadString("Preview", "Language"), "en");
    EXPECT_TRUE(window().action(C::LanguageEnglish)->isChecked());
    EXPECT_FALSE(window().action(C::LanguageSystem)->isChecked());
    using Kind = test::RecordingPrompts::Kind;
    // The notice comes in Chinese, the language the window still shows; the choice takes effect at
    // the next start.
    const std::vector<test::RecordingPrompts::Entry> told
        = { { Kind::Information, "下次启动时界面将使用英文。" } };
    EXPECT_EQ(prompts.log, told);
    EXPECT_EQ(Start({}), Language::English);
    // The window itself stays as it started.
    EXPECT_EQ(window().action(C::FileNew)->text(), QStringLiteral("新建(&N)\tCtrl+N"));

    // Back to the language it shows: nothing to say.
    Trigger(C::LanguageChinese);
    EXPECT_EQ(settings.ReadString("Preview", "Language"), "zh");
    // The same list as before: choosing the language already shown adds no message.
    EXPECT_EQ(prompts.log, told);

    Trigger(C::LanguageSystem);
    // The default "unset" tells an empty stored value from a missing key. Going back to the system
    // stores an empty text, after which the locale decides again.
    EXPECT_EQ(settings.ReadString("Preview", "Language", "unset"), "");
    EXPECT_TRUE(window().action(C::LanguageSystem)->isChecked());
    EXPECT_EQ(Start({}), Language::Chinese);
}

struct HelpCase
{
    // Variables as NAME=value. The cases leave LANGUAGE, LC_ALL and LC_MESSAGES empty, so that
    // LANG alone names the locale.
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
    const char* description; // the first line of the help's description
};

class EditorHelpLanguage : public ::testing::TestWithParam<HelpCase>
{
};

// The program itself: its help is the first thing it says in the chosen language.
TEST_P(EditorHelpLanguage, TheProgramSpeaksTheLanguageItChose)
{
    const HelpCase& c = GetParam();
    test::TempDir home;
    test::ProcessSetup setup;
    setup.environment = c.environment;
    // An empty configuration directory of its own, so that no language kept by the user running
    // the tests can decide.
    setup.environment.push_back("XDG_CONFIG_HOME=" + home.path().string());
    // Qt's offscreen platform lets the program run without a display.
    setup.environment.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--help");
    const test::ProcessResult run = test::RunProgram(LUMTRAX_EDITOR_PATH, arguments, setup);
    EXPECT_EQ(run.status, 0) << run.err;
    // Looks for a part of the output, so a case may give just the beginning of the description.
    EXPECT_NE(run.out.find(c.description), std::string::npos) << run.out;
}

// The first two cases let the locale decide, Chinese for C and English for en_US. The other two
// set the option against the locale, once in each spelling: "--lang en" and "--lang=zh".
INSTANTIATE_TEST_SUITE_P(Starts, EditorHelpLanguage,
    ::testing::Values(HelpCase { { "LANG=C.UTF-8", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=" }, {},
                          "标签打印程序：编辑并打印线缆标识页面。" },
        HelpCase { { "LANG=en_US.UTF-8", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=" }, {},
            "Label printing program: edit and print cable-marking labels." },
        HelpCase { { "LANG=C.UTF-8", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=" }, { "--lang", "en" },
            "Label printing program" },
        HelpCase { { "LANG=en_US.UTF-8", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=" }, { "--lang=zh" },
            "标签打印程序" }));

} // namespace
} // namespace lumtrax
