#pragma once

// Every command of the editor's menu, with its menu text, shortcut text, status bar prompt
// and tool tip; the layout of the menus and of the tool bar; and the key table.

#include "core/document/edit_history.h"
#include "core/model/fixed_fonts.h"
#include "core/model/interface_language.h"
#include "core/model/page_record.h"

#include <QKeySequence>

#include <optional>
#include <span>
#include <variant>

namespace lumtrax {

enum class EditorCommand : int {
    // 文件
    FileNew,
    FileOpen,
    FileSave,
    FileSaveAs,
    PrintSetup,
    Print,
    PrinterPort,
    Export,
    ExportPdf,
    Import,
    ImportTable,
    RecentFile1,
    RecentFile2,
    RecentFile3,
    Exit,
    // 编辑
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    PasteAsPages,
    SelectAll,
    InsertPage,
    InsertSeries,
    DeleteSelected,
    DeleteAll,
    MoveUp,
    MoveDown,
    // 格式
    FontDialog,
    FixedFont2Half,
    FixedFont2Full,
    FixedFont3Half,
    FixedFont3Full,
    FixedFont6Half,
    FixedFont6Full,
    SpacingNarrow,
    SpacingMedium,
    SpacingWide,
    DirectionHorizontal,
    DirectionVertical,
    DirectionTurned,
    LinesOne,
    LinesTwo,
    BorderNone,
    BorderRectangle,
    BorderRound,
    BorderPointed,
    BorderLeftPointed,
    BorderRightPointed,
    Length,
    Repeat,
    // 查看
    ToolBar,
    StatusBar,
    BackgroundPictures,
    Sound,
    PreviewWindow,
    RefreshPreview,
    LanguageSystem,
    LanguageChinese,
    LanguageEnglish,
    // 帮助
    Manual,
    About,
};
inline constexpr int kCommandCount = static_cast<int>(EditorCommand::About) + 1;

// What a command does with an in-place edit that is open when it runs.
enum class OpenEdit {
    Keep, // leaves it open (or ends it itself where its own steps say)
    End, // ends it first: the text is stored and checked
    Drop, // drops it first: nothing of it is stored
    TextFirst, // acts on the open text editor's own text; ends a drop-down edit first
};

struct CommandInfo
{
    EditorCommand command;
    const char* text; // menu text with its access key
    const char* shortcutText; // shown after a tab in the menu; "" for none
    const char* prompt; // status bar prompt
    const char* toolTip; // "" for none
    OpenEdit openEdit = OpenEdit::End;
};

// The entry of a command.
const CommandInfo& Info(EditorCommand command);

// What a command of the format menu's selection loop sets: a spacing, a direction, a line
// count, a border or a fixed font.
struct LineCount
{
    int lines; // 1 or 2
    bool operator==(const LineCount&) const = default;
};
using FormatValue = std::variant<Spacing, Direction, LineCount, Border, const FixedFontInfo*>;
// Nothing for a command outside the selection loop.
std::optional<FormatValue> FormatValueOf(EditorCommand command);

// The step of the edit history a command's changes make (one step per command); nothing for
// undo and redo, which move through the steps.
std::optional<EditKind> StepKindOf(EditorCommand command);

// The entry of the recent-file list (0 to 2) a command opens; nothing for other commands.
std::optional<size_t> RecentFileEntry(EditorCommand command);

// The language a command of the menu 语言 / Language keeps in the settings for the next
// start: nothing for LanguageSystem (the environment's), nothing either for other commands.
bool IsLanguageCommand(EditorCommand command);
std::optional<Language> LanguageOf(EditorCommand command);

// A text of these tables (a menu text or title, a prompt, a tool tip) as the interface shows
// it.
QString CommandTableText(const char* text);

// The menu text as a QAction carries it: the text, then a tab and the shortcut text when the
// item has one.
QString MenuText(EditorCommand command);
// The same with another text before the shortcut ("撤销 删除页面").
QString MenuText(EditorCommand command, const QString& text);

// One line of a menu: an item, a separator, or the start and end of a submenu.
struct MenuLine
{
    enum class Kind { Item, Separator, SubmenuBegin, SubmenuEnd };
    Kind kind;
    EditorCommand command = EditorCommand::FileNew; // Item
    const char* title = ""; // SubmenuBegin
};

struct MenuInfo
{
    const char* title;
    std::span<const MenuLine> lines;
};

// The menus of the menu bar, left to right.
std::span<const MenuInfo> MenuBarLayout();

// The tool bar, left to right; EditorCommand::About ends it. Separators as
// MenuLine::Kind::Separator.
std::span<const MenuLine> ToolBarLayout();

struct KeyBinding
{
    QKeyCombination key;
    EditorCommand command;
};

// The keys that run commands from anywhere in the main window.
std::span<const KeyBinding> KeyTable();

} // namespace lumtrax
