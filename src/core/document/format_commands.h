#pragma once

// The rules of the format menu and of in-place edits: every change of a page is checked
// before it is stored (no wide characters under a 2 mm fixed font, then the fit test). The
// gui routes the commands here and does what the outcome asks (refresh the preview with the
// first selected page, repaint the list); dialogs are the gui's, their texts come from here.

#include "core/document/editor_state.h"
#include "core/model/fit_test.h"
#include "core/model/interface_text.h"
#include "core/model/page_record.h"
#include "core/model/user_prompts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

// Refusals (UTF-8).
inline constexpr const char* kWideCharUnder2mmMessage
    = UserText("Core", "字体为2mm大小的字符串不能包含汉字,修改被取消！");
inline constexpr const char* k2mmWithWideCharMessage
    = UserText("Core", "包含汉字的页面字体大小不能设置为2mm！");
inline constexpr const char* kFormatRefusedMessage
    = UserText("Core", "页面数据超出打印机可打印的区域，格式修改取消！");
inline constexpr const char* kContentCutMessage
    = UserText("Core", "页面数据长度超过打印机限定长度，丢掉多出部分！");
inline constexpr const char* kFontRefusedMessage
    = UserText("Core", "页面数据超出打印机可打印的区域，字体修改取消！");
inline constexpr const char* kLengthRefusedMessage
    = UserText("Core", "页面数据超出打印机可打印的区域，长度修改取消！");

// The fit test as the editor runs it: on the screen's dots per inch.
inline FitContext FitContextOf(const EditorState& state, FontMeasurer& measurer)
{
    return { measurer, state.dpiX, state.dpiY };
}

// True when a font descriptor names a 2 mm fixed font, under which a content may hold no wide
// character.
bool Names2mmFont(std::string_view descriptor);

// Enabling rules. Spacing, direction, line count, border, length and repeat count need a
// selected page; the font dialog also the graphic print mode, the fixed fonts the text mode.
bool CanFormatSelection(size_t selectedCount);
bool CanChooseFont(size_t selectedCount, PrintMode printMode);
bool CanChooseFixedFont(size_t selectedCount, PrintMode printMode);

// What the caller does after a command.
struct CommandOutcome
{
    bool refreshPreview = false; // with the first selected page
    bool repaintList = false;
    size_t changedRows = 0;
    bool refused = false; // a row refused: it and the rows behind it are unchanged
};

// The commands that share the selection loop: the column text is formed once and written into
// every selected row in list order after its checks; the first refusal beeps (sound on), shows
// the command's message and ends the command, rows already changed keep the new text. Each
// stored row sets the modified flag.
CommandOutcome SetSpacing(
    EditorState& state, Spacing spacing, const FitContext& fit, UserPrompts& prompts);
CommandOutcome SetDirection(
    EditorState& state, Direction direction, const FitContext& fit, UserPrompts& prompts);
CommandOutcome SetLineCount(
    EditorState& state, int lineCount, const FitContext& fit, UserPrompts& prompts);
CommandOutcome SetBorder(
    EditorState& state, Border border, const FitContext& fit, UserPrompts& prompts);
// `fixedFontCode`: 20, 21, 30, 31, 60 or 61 (any other code does nothing).
CommandOutcome SetFixedFont(
    EditorState& state, int fixedFontCode, const FitContext& fit, UserPrompts& prompts);

// The font dialog's font, as a logical font: a negative height asks for that character height
// in pixels of the screen's vertical dpi.
struct ChosenFont
{
    int charSet = 0;
    std::string faceName; // GBK
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const ChosenFont&) const = default;
};
// The font the dialog opens on: that of the one selected page; none with several selected.
std::optional<ChosenFont> FontDialogPreset(const EditorState& state);
// The TrueType descriptor "%d,%s,%d,%c,%c,%c,%c": points from the height at `dpiY`, rounded;
// "b" only for weight 700. SetChosenFont converts with the screen's state.dpiY.
std::string ChosenFontDescriptor(const ChosenFont& font, int dpiY);
// After the font dialog: `chosen` is std::nullopt when it was cancelled; the preset itself
// (FontDialogPreset, one page selected) changes nothing either. The preview is refreshed
// either way.
CommandOutcome SetChosenFont(EditorState& state, const std::optional<ChosenFont>& chosen,
    const FitContext& fit, UserPrompts& prompts);

// The length dialog: its preset is the first selected page's length; its result text is
// "自动", "居中,L" or "左齐,L,M", or, closed with "关闭" (std::nullopt), the first selected
// page's own length text. That text goes to every selected page through the loop.
LengthSpec LengthDialogPreset(const EditorState& state);
std::string LengthDialogText(const EditorState& state, const std::optional<LengthSpec>& chosen);
CommandOutcome SetLength(EditorState& state, const std::optional<LengthSpec>& chosen,
    const FitContext& fit, UserPrompts& prompts);

// The repeat dialog: preset 1 to 100 from the first selected page; the result is the chosen
// count, or (closed with "关闭") the first selected page's own repeat text. Written into every
// selected page without a fit test and without refreshing the preview.
int RepeatDialogPreset(const EditorState& state);
std::string RepeatDialogText(const EditorState& state, const std::optional<int>& chosen);
CommandOutcome SetRepeatCount(EditorState& state, const std::optional<int>& chosen);

// The end of an in-place edit that came with a text: the cell's previous and new text are kept
// in state.editedCell, and a changed text is stored. True when it changed; HandleCellEdit then
// checks it.
bool StoreCellEdit(EditorState& state, size_t row, PageColumn column, std::string text);

// An in-place edit of (row, column): the cell holds state.editedCell.newText, the previous
// text is state.editedCell.previousText. The edit is accepted, or refused and the previous
// text put back, or (a content too long) stored cut to what fits. A content whose text is too
// high for the print band (or whose columns are too wide) is put back like any other refused
// cell: cutting it would not make it fit.
enum class EditAction {
    Accepted,
    Restored,
    Shortened, // the cut content is stored
    Ignored, // the row no longer exists
};
struct EditOutcome
{
    EditAction action = EditAction::Ignored;
    bool refreshPreview = false; // with the first selected page
};
EditOutcome HandleCellEdit(
    EditorState& state, size_t row, PageColumn column, const FitContext& fit, UserPrompts& prompts);

} // namespace lumtrax
