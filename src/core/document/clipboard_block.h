#pragma once

// Pages on the clipboard: a block carried as OEM text. It starts with CR LF, then the body
// length N as a 16-bit big-endian word, the N body bytes and a zero byte. The body holds, for
// every page in list order, columns 1 to 8 (content to repeat count), each followed by CR LF.
// A CR inside a text (a label file can hold one) would end its field early and spoil every
// field behind it, so inside a text CR is carried as the bytes 10 72 ("\x10r") and the byte 10
// as 10 10; every other text goes as it stands.
//
// The gui opens and fills the clipboard; the rules of building, cutting and pasting live here.
// A cut deletes the pages only once the block has been placed on the clipboard.

#include "core/document/editor_state.h"
#include "core/model/interface_text.h"
#include "core/model/user_prompts.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

inline constexpr size_t kClipboardBodyLimit = 0xFFFF;
// The longest block: a paste never needs more of the clipboard's text than this.
inline constexpr size_t kClipboardBlockLimit = kClipboardBodyLimit + 5;
inline constexpr const char* kClipboardFormatErrorMessage
    = UserText("Core", "剪切板上数据格式错误！");
inline constexpr const char* kClipboardMoreQuestion
    = UserText("Core", "剪切板上页面数大于选中的页面数，插入多出的页面吗?");
inline constexpr const char* kClipboardTooLargeMessage = UserText(
    "Core", "选中页面的数据太多，超出了剪切板能传送的65535字节。\n请少选一些页面后再复制或剪切。");

// The pages left over would take the document beyond kDocumentPageLimit (%1); the written rows
// stay.
inline constexpr const char* kClipboardTooManyPagesMessage
    = UserText("Core", "剪切板上多出的页面会使页面超过%1个的上限，没有插入这些页面。");

// The block of the selected rows; nothing when the body would exceed 65,535 bytes (its length
// word could not say so).
std::optional<std::string> BuildClipboardBlock(const PageList& pages);

// The block for copy and cut: as above, but a selection too large for the block is refused
// with a message (nothing is to be placed, and a cut deletes nothing).
std::optional<std::string> CopySelectedPages(const PageList& pages, UserPrompts& prompts);

// The deleting half of a cut: removes the selected rows, renumbers from the first deleted
// position; no row is selected afterwards. Sets the modified flag.
void DeleteCutPages(EditorState& state);

struct PasteResult
{
    bool formatError = false; // the text was no page block; nothing changed
    size_t rowsWritten = 0; // selected rows that received at least one field
    size_t rowsInserted = 0;
    bool tooManyPages = false; // the pages left over were refused: the document would be full
};

// Pastes a block over the selected rows, in list order, field by field; a field that comes
// out empty ends the paste at once. With pages left over, asks whether to insert them behind
// the last selected row (the inserted rows start from the defaults of a new page). Written
// rows keep their page numbers and selection; inserted rows are not selected; the rows behind
// them are renumbered; pages left over that the document has no room for are refused whole,
// with a message. Sets the modified flag unless the format message was shown. Reading
// never leaves the block: one shorter than its length word says is taken as a format error.
PasteResult PasteClipboardBlock(EditorState& state, std::string_view block, UserPrompts& prompts);

} // namespace lumtrax
