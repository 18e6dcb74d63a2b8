#pragma once

// Import of page contents from a text file: every line becomes a page with the defaults of a
// new page, inserted behind the first selected row. A label file chosen for import is merged
// instead (its pages and formats, not its header).
//
// Lines: a CR ends a line and the byte after it is skipped as well (so CR LF is one line end);
// a LF alone ends a line too, as text files from Linux programs have it; a line holds at most 48
// bytes (counted raw, so a wide character can be split), the next byte starting a new line;
// inside a line a TAB becomes a blank and every other byte below 0x20 is dropped; the end of
// the file ends the last line; an empty line makes no page.

#include "core/document/editor_state.h"
#include "core/document/label_file.h"
#include "core/model/file_error.h"
#include "core/model/interface_text.h"
#include "core/model/user_prompts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

inline constexpr size_t kImportLineLimit = 48;
inline constexpr const char* kImportOpenErrorMessage
    = UserText("Core", "打开导入文件时出错。\n请查看该文件是否正在被使用。");

// The message of a file that could not be imported: the page limit's or the open message.
const char* ImportErrorMessage(const FileError& error);

// Cuts a byte stream into lines as it arrives, in chunks of any size; the result does not
// depend on where the chunks end.
class ImportLineSplitter
{
public:
    // Appends the lines completed by `chunk` (empty lines are left out).
    void Feed(std::string_view chunk, std::vector<std::string>& lines);
    // Ends the last line at the end of the data.
    void Finish(std::vector<std::string>& lines);

private:
    void EndLine(std::vector<std::string>& lines);

    std::string line_; // the kept bytes of the line so far
    size_t taken_ = 0; // raw bytes of the line so far, dropped ones included
    bool skipNext_ = false; // the byte after a CR
};

// Every page line of `bytes`.
std::vector<std::string> SplitImportLines(std::string_view bytes);

// The page lines of the text file at `path` (bytes as they stand), read in chunks; nothing,
// with `error` set, when the file cannot be read (see InputFile) or holds more than
// `lineLimit` page lines, which is known before they are all made.
std::optional<std::vector<std::string>> ReadImportLines(
    const std::string& path, size_t lineLimit, FileError* error);
// The same over bytes in memory.
std::optional<std::vector<std::string>> SplitImportLines(
    std::string_view bytes, size_t lineLimit, const std::string& path, FileError* error);

// "导入完毕！共导入N个页面数据。"
std::string ImportDoneMessage(int count);

// Inserts one page with the defaults per content behind the first selected row (which loses
// its selected and focused states), or at the end; the new rows are selected and the rows
// behind them renumbered. Returns the number of pages.
int InsertImportedPages(PageList& pages, bool& modified, std::vector<std::string> contents);

// The same for whole pages, inserted as one batch (their page numbers are set here). Returns
// the position of the first new row.
size_t InsertImportedRows(PageList& pages, bool& modified, std::vector<PageRecord> rows);

// True when the last three characters of the path are "lab" in any letter case.
bool IsLabelFileName(std::string_view path);

// The import of a file (its path as chosen; it is trimmed): a label file name goes to
// ReadLabelFile in insert mode, any other file is read in chunks and cut into lines. When
// pages were added the modified flag is set and the count message shown. A file that cannot
// be read, or that would take the document beyond kDocumentPageLimit pages, adds nothing and
// shows its message, with the file and the reason. Returns the count.
int ImportFile(EditorState& state, std::string_view path, UserPrompts& prompts);

} // namespace lumtrax
