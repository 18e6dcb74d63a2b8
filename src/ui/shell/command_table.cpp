/*
 * Describes the editor's commands as constant data: texts, shortcuts and edit handling per
 * command, the layout of menus and tool bar, and the key bindings. The window code reads the
 * layouts as flat lists and looks up each command's row through Info, which indexes by the
 * enumeration's value, so the rows must keep the enumeration's order. Further lookups turn a
 * command into the format value it sets, the kind of undo step it makes, a recent-file position or
 * a language. Texts stay in their source language here and are translated when asked for.
 */
#include "ui/shell/command_table.h"

#include "core/model/fixed_fonts.h"
#include "ui/platform/interface_translation.h"

#include <QCoreApplication>
#include <QString>

#include <array>

namespace lumtrax {

namespace {

using C = EditorCommand;
using E = OpenEdit;

// The row of the fixed-font table a command chooses.
constexpr std::optional<size_t> FixedFontIndex(EditorCommand command)
{
    // The numbers are positions in kFixedFonts, so reordering that table means changing them here
    // as well. Both the menu row and the format value of a fixed font go through this one mapping.
    switch (command) {
    case C::FixedFont2Half:
        return 0;
    case C::FixedFont2Full:
        return 1;
    case C::FixedFont3Half:
        return 2;
    case C::FixedFont3Full:
        return 3;
    case C::FixedFont6Half:
        return 4;
    case C::FixedFont6Full:
        return 5;
    default:
        return std::nullopt;
    }
}

// A fixed font's menu item says what its row of the font table says; it ends an open edit.
constexpr CommandInfo FixedFontCommand(EditorCommand command)
{
    // The index is used without a test. The command table is built at compile time, so a command
    // that is no fixed font would stop the build instead of reading past the table.
    const FixedFontInfo& font = kFixedFonts[*FixedFontIndex(command)];
    // The two empty texts mean that a fixed font has no shortcut to show and leaves the row's last
    // text blank.
    return { command, font.menuText, "", font.menuPrompt, "", E::End };
}

// The last field of each row says what the command does with an open in-place edit.
constexpr std::array<CommandInfo, kCommandCount> kCommands = { {
    { C::FileNew, QT_TRANSLATE_NOOP("Commands", "新建(&N)"), "Ctrl+N",
        QT_TRANSLATE_NOOP("Commands", "建立新文档"), QT_TRANSLATE_NOOP("Commands", "新建"),
        E::End },
    { C::FileOpen, QT_TRANSLATE_NOOP("Commands", "打开(&O)..."), "Ctrl+O",
        QT_TRANSLATE_NOOP("Commands", "打开一个现有文档"), QT_TRANSLATE_NOOP("Commands", "打开"),
        E::End },
    { C::FileSave, QT_TRANSLATE_NOOP("Commands", "保存(&S)"), "Ctrl+S",
        QT_TRANSLATE_NOOP("Commands", "保存活动文档"), QT_TRANSLATE_NOOP("Commands", "保存"),
        E::End },
    { C::FileSaveAs, QT_TRANSLATE_NOOP("Commands", "另存为(&A)..."), "",
        QT_TRANSLATE_NOOP("Commands", "将活动文档以一个新文件名保存"),
        QT_TRANSLATE_NOOP("Commands", "另存为"), E::End },
    { C::PrintSetup, QT_TRANSLATE_NOOP("Commands", "打印设置..."), "",
        QT_TRANSLATE_NOOP("Commands", "设置打印的材料，打印方式及打印内容"),
        QT_TRANSLATE_NOOP("Commands", "打印设置"), E::Keep },
    { C::Print, QT_TRANSLATE_NOOP("Commands", "打印..."), "",
        QT_TRANSLATE_NOOP("Commands", "向打印输出要打印内容"),
        QT_TRANSLATE_NOOP("Commands", "打印"), E::End },
    { C::PrinterPort, QT_TRANSLATE_NOOP("Commands", "打印机端口..."), "",
        QT_TRANSLATE_NOOP(
            "Commands", "选择打印用的端口，设置各端口的设备（本机打印机或网络打印服务器）"),
        "", E::Keep },
    { C::Export, QT_TRANSLATE_NOOP("Commands", "导出..."), "",
        QT_TRANSLATE_NOOP("Commands", "将数据导出到文件中"), QT_TRANSLATE_NOOP("Commands", "导出"),
        E::End },
    { C::ExportPdf, QT_TRANSLATE_NOOP("Commands", "导出为PDF..."), "",
        QT_TRANSLATE_NOOP("Commands", "将要打印的标签按实际大小导出为PDF文件，供打印前核对"),
        QT_TRANSLATE_NOOP("Commands", "导出为PDF"), E::End },
    { C::Import, QT_TRANSLATE_NOOP("Commands", "导入..."), "",
        QT_TRANSLATE_NOOP("Commands", "将数据从其它文件加入到当前编辑环境中"),
        QT_TRANSLATE_NOOP("Commands", "导入"), E::End },
    { C::ImportTable, QT_TRANSLATE_NOOP("Commands", "导入表格..."), "",
        QT_TRANSLATE_NOOP("Commands", "将CSV文件或电子表格文本的每一行导入为页面"),
        QT_TRANSLATE_NOOP("Commands", "导入表格"), E::End },
    // The recent-file entries show their paths; the text is that of the empty list. Each ends
    // an open edit itself once its file is found, and then asks to save because one was open.
    { C::RecentFile1, QT_TRANSLATE_NOOP("Commands", "最近打开文件"), "",
        QT_TRANSLATE_NOOP("Commands", "打开该文档"), "", E::Keep },
    { C::RecentFile2, QT_TRANSLATE_NOOP("Commands", "最近打开文件"), "",
        QT_TRANSLATE_NOOP("Commands", "打开该文档"), "", E::Keep },
    { C::RecentFile3, QT_TRANSLATE_NOOP("Commands", "最近打开文件"), "",
        QT_TRANSLATE_NOOP("Commands", "打开该文档"), "", E::Keep },
    { C::Exit, QT_TRANSLATE_NOOP("Commands", "退出(&X)"), "",
        QT_TRANSLATE_NOOP("Commands", "退出应用程序"), QT_TRANSLATE_NOOP("Commands", "退出"),
        E::End },
    // Their texts name the step they take back or do again; with the text editor open they
    // act on its text.
    { C::Undo, QT_TRANSLATE_NOOP("Commands", "撤销"), "Ctrl+Z",
        QT_TRANSLATE_NOOP("Commands", "撤销上一步修改"), QT_TRANSLATE_NOOP("Commands", "撤销"),
        E::TextFirst },
    { C::Redo, QT_TRANSLATE_NOOP("Commands", "重做"), "Ctrl+Y",
        QT_TRANSLATE_NOOP("Commands", "重做撤销了的修改"), QT_TRANSLATE_NOOP("Commands", "重做"),
        E::TextFirst },
    { C::Cut, QT_TRANSLATE_NOOP("Commands", "剪切(&T)"), "Ctrl+X",
        QT_TRANSLATE_NOOP("Commands", "剪切被选对象并将其置于剪贴板上"),
        QT_TRANSLATE_NOOP("Commands", "剪切"), E::TextFirst },
    { C::Copy, QT_TRANSLATE_NOOP("Commands", "复制(&C)"), "Ctrl+C",
        QT_TRANSLATE_NOOP("Commands", "复制被选对象并将其置于剪贴板上"),
        QT_TRANSLATE_NOOP("Commands", "复制"), E::TextFirst },
    { C::Paste, QT_TRANSLATE_NOOP("Commands", "粘贴(&P)"), "Ctrl+V",
        QT_TRANSLATE_NOOP("Commands", "插入剪贴板内容"), QT_TRANSLATE_NOOP("Commands", "粘贴"),
        E::TextFirst },
    { C::PasteAsPages, QT_TRANSLATE_NOOP("Commands", "粘贴为新页面"), "Ctrl+Shift+V",
        QT_TRANSLATE_NOOP("Commands", "将剪贴板上的每一行文本插入为一个新页面"), "", E::End },
    { C::SelectAll, QT_TRANSLATE_NOOP("Commands", "全选页面"), "Ctrl+A",
        QT_TRANSLATE_NOOP("Commands", "选中所有页面"), "", E::End },
    { C::InsertPage, QT_TRANSLATE_NOOP("Commands", "插入页面(&G)"), "  F5",
        QT_TRANSLATE_NOOP("Commands", "在当前位置的后面插入页面"),
        QT_TRANSLATE_NOOP("Commands", "插入页面"), E::End },
    { C::InsertSeries, QT_TRANSLATE_NOOP("Commands", "插入序列页面..."), "",
        QT_TRANSLATE_NOOP("Commands", "按前缀、起止数字和位数生成一组页面，插在当前页面的后面"), "",
        E::End },
    { C::DeleteSelected, QT_TRANSLATE_NOOP("Commands", "删除选中页"), "  Del",
        QT_TRANSLATE_NOOP("Commands", "删除当前页"), QT_TRANSLATE_NOOP("Commands", "删除当前页"),
        E::Drop },
    // Ends an open edit itself, once its question has been answered Yes.
    { C::DeleteAll, QT_TRANSLATE_NOOP("Commands", "删除所有页"), "",
        QT_TRANSLATE_NOOP("Commands", "删除所有的页"), QT_TRANSLATE_NOOP("Commands", "全部删除"),
        E::Keep },
    { C::MoveUp, QT_TRANSLATE_NOOP("Commands", "上移页面"), "",
        QT_TRANSLATE_NOOP("Commands", "将页面向上移动"), "", E::Drop },
    { C::MoveDown, QT_TRANSLATE_NOOP("Commands", "下移页面"), "",
        QT_TRANSLATE_NOOP("Commands", "将页面向下移动"), "", E::Drop },
    { C::FontDialog, QT_TRANSLATE_NOOP("Commands", "字体..."), "",
        QT_TRANSLATE_NOOP("Commands", "设置字体大小"), QT_TRANSLATE_NOOP("Commands", "字体"),
        E::End },
    FixedFontCommand(C::FixedFont2Half),
    FixedFontCommand(C::FixedFont2Full),
    FixedFontCommand(C::FixedFont3Half),
    FixedFontCommand(C::FixedFont3Full),
    FixedFontCommand(C::FixedFont6Half),
    FixedFontCommand(C::FixedFont6Full),
    { C::SpacingNarrow, QT_TRANSLATE_NOOP("Commands", "窄"), "",
        QT_TRANSLATE_NOOP("Commands", "字符间距为0毫米"), QT_TRANSLATE_NOOP("Commands", "窄"),
        E::End },
    { C::SpacingMedium, QT_TRANSLATE_NOOP("Commands", "中"), "",
        QT_TRANSLATE_NOOP("Commands", "字符间距为0.5毫米"), QT_TRANSLATE_NOOP("Commands", "中"),
        E::End },
    { C::SpacingWide, QT_TRANSLATE_NOOP("Commands", "宽"), "",
        QT_TRANSLATE_NOOP("Commands", "字符间距为1.0毫米"), QT_TRANSLATE_NOOP("Commands", "宽"),
        E::End },
    { C::DirectionHorizontal, QT_TRANSLATE_NOOP("Commands", "水平/水平"), "",
        QT_TRANSLATE_NOOP("Commands", "水平显示文本"), "", E::End },
    { C::DirectionVertical, QT_TRANSLATE_NOOP("Commands", "垂直/垂直"), "",
        QT_TRANSLATE_NOOP("Commands", "垂直显示文本"), "", E::End },
    { C::DirectionTurned, QT_TRANSLATE_NOOP("Commands", "垂直/水平"), "",
        QT_TRANSLATE_NOOP("Commands", "垂直/水平显示文本"), "", E::End },
    { C::LinesOne, QT_TRANSLATE_NOOP("Commands", "一行"), "",
        QT_TRANSLATE_NOOP("Commands", "只显示一行文本"), "", E::End },
    { C::LinesTwo, QT_TRANSLATE_NOOP("Commands", "两行"), "",
        QT_TRANSLATE_NOOP("Commands", "将文本在两行显示"), "", E::End },
    { C::BorderNone, QT_TRANSLATE_NOOP("Commands", "无"), "",
        QT_TRANSLATE_NOOP("Commands", "没有边框"), "", E::End },
    { C::BorderRectangle, QT_TRANSLATE_NOOP("Commands", "方框"), "",
        QT_TRANSLATE_NOOP("Commands", "在文本周围画方框"), "", E::End },
    { C::BorderRound, QT_TRANSLATE_NOOP("Commands", "圆框"), "",
        QT_TRANSLATE_NOOP("Commands", "在文本周围画圆框"), "", E::End },
    { C::BorderPointed, QT_TRANSLATE_NOOP("Commands", "尖框"), "",
        QT_TRANSLATE_NOOP("Commands", "在文本周围画尖框"), "", E::End },
    { C::BorderLeftPointed, QT_TRANSLATE_NOOP("Commands", "左尖框"), "",
        QT_TRANSLATE_NOOP("Commands", "在文本周围画左边为尖角形的边框"), "", E::End },
    { C::BorderRightPointed, QT_TRANSLATE_NOOP("Commands", "右尖框"), "",
        QT_TRANSLATE_NOOP("Commands", "在文本周围画右边为尖角形的边框"), "", E::End },
    { C::Length, QT_TRANSLATE_NOOP("Commands", "长度..."), "",
        QT_TRANSLATE_NOOP("Commands", "设置打印页面长度"), QT_TRANSLATE_NOOP("Commands", "长度"),
        E::End },
    { C::Repeat, QT_TRANSLATE_NOOP("Commands", "次数..."), "",
        QT_TRANSLATE_NOOP("Commands", "本页重复打印次数"),
        QT_TRANSLATE_NOOP("Commands", "重复次数"), E::End },
    { C::ToolBar, QT_TRANSLATE_NOOP("Commands", "工具栏(&T)"), "",
        QT_TRANSLATE_NOOP("Commands", "显示或隐藏工具栏"),
        QT_TRANSLATE_NOOP("Commands", "显隐工具栏"), E::Keep },
    { C::StatusBar, QT_TRANSLATE_NOOP("Commands", "状态栏(&S)"), "",
        QT_TRANSLATE_NOOP("Commands", "显示或隐藏状态栏"),
        QT_TRANSLATE_NOOP("Commands", "显隐状态栏"), E::Keep },
    { C::BackgroundPictures, QT_TRANSLATE_NOOP("Commands", "背景图片..."), "",
        QT_TRANSLATE_NOOP("Commands", "设置作为显示背景的打印材料图片"), "", E::Keep },
    { C::Sound, QT_TRANSLATE_NOOP("Commands", "打开声音提示"), "",
        QT_TRANSLATE_NOOP("Commands", "打开或者关闭声音提示"), "", E::Keep },
    { C::PreviewWindow, QT_TRANSLATE_NOOP("Commands", "预览窗口"), "F6",
        QT_TRANSLATE_NOOP("Commands", "显示/不显示图片预览窗口"), "", E::Keep },
    { C::RefreshPreview, QT_TRANSLATE_NOOP("Commands", "刷新预览窗口"), "",
        QT_TRANSLATE_NOOP("Commands", "刷新预览窗口上显示的图形"), "", E::Keep },
    // Each language names itself, in the menu whose title is in both; what is chosen is kept
    // for the next start.
    { C::LanguageSystem, QT_TRANSLATE_NOOP("Commands", "跟随系统"), "",
        QT_TRANSLATE_NOOP("Commands", "界面语言跟随系统的区域设置，下次启动时生效"), "", E::Keep },
    { C::LanguageChinese, "中文", "", QT_TRANSLATE_NOOP("Commands", "界面使用中文，下次启动时生效"),
        "", E::Keep },
    { C::LanguageEnglish, "English", "",
        QT_TRANSLATE_NOOP("Commands", "界面使用英文，下次启动时生效"), "", E::Keep },
    { C::Manual, QT_TRANSLATE_NOOP("Commands", "使用手册"), "",
        QT_TRANSLATE_NOOP("Commands", "联机帮助"), QT_TRANSLATE_NOOP("Commands", "使用手册"),
        E::Keep },
    { C::About, QT_TRANSLATE_NOOP("Commands", "关于(&A)..."), "",
        QT_TRANSLATE_NOOP("Commands", "显示程序信息，版本号和版权"),
        QT_TRANSLATE_NOOP("Commands", "关于"), E::Keep },
} };

// Info finds a row by the command's number, so a row in the wrong place would give a command
// another one's text and edit handling. With FileNew and FileOpen swapped, row 0 would hold
// command 1 and the result would be false.
constexpr bool InCommandOrder()
{
    // A row left out in the middle moves the later ones up by one, and the loop stops at the first
    // of them.
    for (int i = 0; i < kCommandCount; ++i)
        if (static_cast<int>(kCommands[i].command) != i)
            return false;
    return true;
}
// Checked while compiling, so a new command needs its row at the matching place before the program
// builds again.
static_assert(InCommandOrder(), "the command table follows the EditorCommand enumeration");

// The title stays empty because an item's text comes from its command's row.
constexpr MenuLine Item(EditorCommand c)
{
    return { MenuLine::Kind::Item, c, "" };
}
// FileNew merely fills the command field here and in the two submenu markers. Code that walks a
// layout has to look at the kind first, or it would take each separator for File New.
constexpr MenuLine Separator()
{
    return { MenuLine::Kind::Separator, C::FileNew, "" };
}
// Opens a submenu that runs up to the next EndSubmenu. The title is the untranslated text, so
// whoever builds the menu has to translate it.
constexpr MenuLine Submenu(const char* title)
{
    return { MenuLine::Kind::SubmenuBegin, C::FileNew, title };
}
// Closes the submenu opened last. The lists are flat, so a missing end marker would pull the items
// that follow into the submenu.
constexpr MenuLine EndSubmenu()
{
    return { MenuLine::Kind::SubmenuEnd, C::FileNew, "" };
}

// The order here is the order on screen and is independent of the enumeration. The three
// recent-file places are fixed entries, present even when fewer files are remembered.
constexpr MenuLine kFileMenu[] = {
    Item(C::FileNew),
    Item(C::FileOpen),
    Separator(),
    Item(C::FileSave),
    Item(C::FileSaveAs),
    Separator(),
    Item(C::PrintSetup),
    Item(C::Print),
    Item(C::PrinterPort),
    Separator(),
    Item(C::Export),
    Item(C::ExportPdf),
    Item(C::Import),
    Item(C::ImportTable),
    Separator(),
    Item(C::RecentFile1),
    Item(C::RecentFile2),
    Item(C::RecentFile3),
    Separator(),
    Item(C::Exit),
};

// Undo, redo, cut, copy and paste are the entries that act on the text of an open in-place editor
// first, as their rows say with TextFirst. The others end or drop the edit, or leave it to the
// command.
constexpr MenuLine kEditMenu[] = {
    Item(C::Undo),
    Item(C::Redo),
    Separator(),
    Item(C::Cut),
    Item(C::Copy),
    Item(C::Paste),
    Item(C::PasteAsPages),
    Item(C::SelectAll),
    Separator(),
    Item(C::InsertPage),
    Item(C::InsertSeries),
    Item(C::DeleteSelected),
    Item(C::DeleteAll),
    Separator(),
    Item(C::MoveUp),
    Item(C::MoveDown),
};

// Five submenus, none inside another, hold the choices that set one fixed value. FontDialog,
// Length and Repeat stand directly in the menu, as their values are not fixed by the command.
constexpr MenuLine kFormatMenu[] = {
    Item(C::FontDialog),
    Submenu(QT_TRANSLATE_NOOP("Commands", "固定字体")),
    Item(C::FixedFont2Half),
    Item(C::FixedFont2Full),
    Item(C::FixedFont3Half),
    Item(C::FixedFont3Full),
    Item(C::FixedFont6Half),
    Item(C::FixedFont6Full),
    EndSubmenu(),
    Submenu(QT_TRANSLATE_NOOP("Commands", "字间距")),
    Item(C::SpacingNarrow),
    Item(C::SpacingMedium),
    Item(C::SpacingWide),
    EndSubmenu(),
    Separator(),
    Submenu(QT_TRANSLATE_NOOP("Commands", "方向")),
    Item(C::DirectionHorizontal),
    Item(C::DirectionVertical),
    Item(C::DirectionTurned),
    EndSubmenu(),
    Submenu(QT_TRANSLATE_NOOP("Commands", "行数")),
    Item(C::LinesOne),
    Item(C::LinesTwo),
    EndSubmenu(),
    Submenu(QT_TRANSLATE_NOOP("Commands", "边框")),
    Item(C::BorderNone),
    Item(C::BorderRectangle),
    Item(C::BorderRound),
    Item(C::BorderPointed),
    Item(C::BorderLeftPointed),
    Item(C::BorderRightPointed),
    EndSubmenu(),
    Separator(),
    Item(C::Length),
    Item(C::Repeat),
};

// The language submenu's title is not marked for translation, unlike the other submenu titles, so
// it reads the same in both languages and can be found by someone who cannot read the current one.
constexpr MenuLine kViewMenu[] = {
    Item(C::ToolBar),
    Item(C::StatusBar),
    Separator(),
    Item(C::BackgroundPictures),
    Separator(),
    Item(C::Sound),
    Separator(),
    Item(C::PreviewWindow),
    Item(C::RefreshPreview),
    Separator(),
    Submenu("语言 / Language"),
    Item(C::LanguageSystem),
    Item(C::LanguageChinese),
    Item(C::LanguageEnglish),
    EndSubmenu(),
};

// The Manual entry here also has a key, F1, though its row shows no shortcut text.
constexpr MenuLine kHelpMenu[] = {
    Item(C::Manual),
    Separator(),
    Item(C::About),
};

// Left to right on the menu bar. The letters after "&" open the menus with Alt, so they have to
// differ: F, E, M, V and H.
constexpr MenuInfo kMenuBar[] = {
    { QT_TRANSLATE_NOOP("Commands", "文件(&F)"), kFileMenu },
    { QT_TRANSLATE_NOOP("Commands", "编辑(&E)"), kEditMenu },
    { QT_TRANSLATE_NOOP("Commands", "格式(&M)"), kFormatMenu },
    { QT_TRANSLATE_NOOP("Commands", "查看(&V)"), kViewMenu },
    { QT_TRANSLATE_NOOP("Commands", "帮助(&H)"), kHelpMenu },
};

// Uses the same line type as the menus but no submenus. The commands chosen here have the last
// text of their row filled in; a command that leaves it blank, such as InsertSeries, would need
// one before it joins them.
constexpr MenuLine kToolBar[] = {
    Item(C::FileNew),
    Item(C::FileOpen),
    Item(C::FileSave),
    Separator(),
    Item(C::Cut),
    Item(C::Copy),
    Item(C::Paste),
    Separator(),
    Item(C::Undo),
    Item(C::Redo),
    Separator(),
    Item(C::PrintSetup),
    Item(C::Print),
    Separator(),
    Item(C::InsertPage),
    Separator(),
    Item(C::FontDialog),
    Item(C::Length),
    Item(C::Repeat),
    Separator(),
    Item(C::About),
};

// These bindings are separate from the shortcut texts in the command table, which are only shown.
// A changed key has to be changed in both places. Some keys are bound without being shown, such as
// Ctrl+P and Ctrl+Up, and Redo has two. A combination must not appear twice, as it could not tell
// which command is meant.
constexpr KeyBinding kKeys[] = {
    { Qt::CTRL | Qt::Key_N, C::FileNew },
    { Qt::CTRL | Qt::Key_O, C::FileOpen },
    { Qt::CTRL | Qt::Key_S, C::FileSave },
    { Qt::CTRL | Qt::Key_X, C::Cut },
    { Qt::CTRL | Qt::Key_C, C::Copy },
    { Qt::CTRL | Qt::Key_V, C::Paste },
    { Qt::CTRL | Qt::SHIFT | Qt::Key_V, C::PasteAsPages },
    { QKeyCombination(Qt::Key_F5), C::InsertPage },
    { QKeyCombination(Qt::Key_Delete), C::DeleteSelected },
    { Qt::CTRL | Qt::Key_Up, C::MoveUp },
    { Qt::CTRL | Qt::Key_Down, C::MoveDown },
    { QKeyCombination(Qt::Key_F6), C::PreviewWindow },
    // The desktop's usual keys, where the table above leaves them free.
    { Qt::CTRL | Qt::Key_Z, C::Undo },
    { Qt::CTRL | Qt::Key_Y, C::Redo },
    { Qt::CTRL | Qt::SHIFT | Qt::Key_Z, C::Redo },
    { Qt::CTRL | Qt::Key_A, C::SelectAll },
    { Qt::CTRL | Qt::Key_P, C::Print },
    { Qt::CTRL | Qt::Key_Q, C::Exit },
    { QKeyCombination(Qt::Key_F1), C::Manual },
};

} // namespace

// The cast is the whole lookup and has no range check; it relies on the order checked at compile
// time. The reference points into a constant table and stays valid for the whole run.
const CommandInfo& Info(EditorCommand command)
{
    return kCommands[static_cast<size_t>(command)];
}

// Gives the value a command sets when the command alone decides it. The type held in the result
// tells which property is meant, so a caller can apply it or compare it with a page without a
// switch of its own.
std::optional<FormatValue> FormatValueOf(EditorCommand command)
{
    // Tests whether there is an index, not whether it is nonzero: FixedFont2Half has index 0 and
    // still yields the first font. The result is a pointer into the constant font table, so nobody
    // has to free it.
    if (const auto font = FixedFontIndex(command))
        return &kFixedFonts[*font];
    switch (command) {
    case C::SpacingNarrow:
        return Spacing::Narrow;
    case C::SpacingMedium:
        return Spacing::Medium;
    case C::SpacingWide:
        return Spacing::Wide;
    case C::DirectionHorizontal:
        return Direction::Horizontal;
    case C::DirectionVertical:
        return Direction::Vertical;
    case C::DirectionTurned:
        return Direction::Turned;
    case C::LinesOne:
        // Wrapped in its own type, so that a number of lines stays distinct from the other values
        // the result can hold.
        return LineCount { 1 };
    case C::LinesTwo:
        return LineCount { 2 };
    case C::BorderNone:
        return Border::None;
    case C::BorderRectangle:
        return Border::Rectangle;
    case C::BorderRound:
        return Border::Round;
    case C::BorderPointed:
        return Border::Pointed;
    case C::BorderLeftPointed:
        return Border::LeftPointed;
    case C::BorderRightPointed:
        return Border::RightPointed;
    // FontDialog, Length and Repeat land here too: they change the format, but the user picks the
    // value.
    default:
        return std::nullopt;
    }
}

// Names the undo step a command would make. Commands with a fixed format value are sorted by the
// type of that value first, so the switch below need not list them.
std::optional<EditKind> StepKindOf(EditorCommand command)
{
    if (const std::optional<FormatValue> value = FormatValueOf(command)) {
        // One overload for each type a format value can hold. std::visit accepts the visitor only
        // if it can take them all, so a type added to FormatValue needs its operator here.
        struct Kind
        {
            EditKind operator()(Spacing) const { return EditKind::Spacing; }
            EditKind operator()(Direction) const { return EditKind::Direction; }
            EditKind operator()(LineCount) const { return EditKind::Lines; }
            EditKind operator()(Border) const { return EditKind::Border; }
            EditKind operator()(const FixedFontInfo*) const { return EditKind::Font; }
        };
        return std::visit(Kind {}, *value);
    }
    switch (command) {
    // These two move through the recorded steps, so they must not count as a step of their own.
    // They are the only commands that give no kind.
    case C::Undo:
    case C::Redo:
        return std::nullopt;
    case C::FileNew: // only the print settings that follow the new document can change
    case C::PrintSetup:
    case C::Print:
        return EditKind::PrintSettings;
    // A recent file is opened like one chosen in the dialog, so both carry the same kind.
    case C::FileOpen:
    case C::RecentFile1:
    case C::RecentFile2:
    case C::RecentFile3:
        return EditKind::Open;
    case C::Import:
        return EditKind::Import;
    case C::ImportTable:
        return EditKind::ImportTable;
    case C::Cut:
        return EditKind::Cut;
    case C::Paste:
        return EditKind::Paste;
    case C::PasteAsPages:
        return EditKind::PasteAsPages;
    case C::InsertPage:
        return EditKind::InsertPage;
    case C::InsertSeries:
        return EditKind::InsertSeries;
    case C::DeleteSelected:
        return EditKind::DeletePages;
    case C::DeleteAll:
        return EditKind::DeleteAll;
    // Both directions share a kind; a step does not tell which way the page went.
    case C::MoveUp:
    case C::MoveDown:
        return EditKind::MovePage;
    // The same kind the fixed fonts get through the visitor, so a font change is named alike
    // however it was chosen.
    case C::FontDialog:
        return EditKind::Font;
    case C::Length:
        return EditKind::Length;
    case C::Repeat:
        return EditKind::Repeat;
    // Commands without a kind of their own end here, including ones such as Copy and About.
    // Getting a kind back therefore does not mean that the command changes the document.
    default:
        return EditKind::Change;
    }
}

// Counts from zero, so the first entry gives 0. Callers have to test whether the result holds a
// value, not whether that value is nonzero.
std::optional<size_t> RecentFileEntry(EditorCommand command)
{
    switch (command) {
    case C::RecentFile1:
        return 0;
    case C::RecentFile2:
        return 1;
    case C::RecentFile3:
        return 2;
    default:
        return std::nullopt;
    }
}

// Tells "follow the system" apart from commands that have nothing to do with the language, which
// LanguageOf cannot do.
bool IsLanguageCommand(EditorCommand command)
{
    return command == C::LanguageSystem || command == C::LanguageChinese
        || command == C::LanguageEnglish;
}

// Empty for LanguageSystem, meaning that no language is fixed, and equally empty for unrelated
// commands. Ask IsLanguageCommand first where the difference matters.
std::optional<Language> LanguageOf(EditorCommand command)
{
    if (command == C::LanguageChinese)
        return Language::Chinese;
    if (command == C::LanguageEnglish)
        return Language::English;
    return std::nullopt;
}

QString CommandTableText(const char* text)
{
    // The fixed fonts' items take their texts from the font table, one of core's.
    const QString shown = QCoreApplication::translate("Commands", text);
    // translate() returns the source text when it finds no translation, so an unchanged text is
    // looked up among core's texts next. A "新建" that comes back as "New" is taken at once; a fixed
    // font's text comes back unchanged and goes on to CoreText. A translation equal to its source
    // takes that second path too.
    return shown != QString::fromUtf8(text) ? shown : CoreText(text);
}

// For items whose text is fixed. The other overload serves those whose text is made at run time,
// such as an undo entry naming its step or a recent file's path.
QString MenuText(EditorCommand command)
{
    return MenuText(command, CommandTableText(Info(command).text));
}

// The given text is used as it stands, so it has to be translated already; only the shortcut comes
// from the command's row.
QString MenuText(EditorCommand command, const QString& text)
{
    const CommandInfo& info = Info(command);
    // Looks at the first character, so "no shortcut" must be an empty string in the table and not
    // a null pointer.
    if (!*info.shortcutText)
        return text;
    // Qt shows what follows a tab in the menu's shortcut column: FileNew becomes "新建(&N)", a tab
    // and "Ctrl+N". This is display only; the key itself works through the key table.
    return text + QLatin1Char('\t') + QString::fromUtf8(info.shortcutText);
}

// A view of constant data, copying nothing and valid for the whole run; the same holds for the two
// functions below.
std::span<const MenuInfo> MenuBarLayout()
{
    return kMenuBar;
}

// Holds items and separators only, so a reader of this list meets no submenu markers.
std::span<const MenuLine> ToolBarLayout()
{
    return kToolBar;
}

// Several entries can name the same command, so a search by command has to be ready for more than
// one key.
std::span<const KeyBinding> KeyTable()
{
    return kKeys;
}

} // namespace lumtrax
