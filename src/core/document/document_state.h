#pragma once

// The document's own state besides its pages: whether its path names an untitled document,
// the window title, the save prompt and the list of recently used files.
//
// Paths are file-system bytes (UTF-8 on Linux), also in the settings file: it stays on the
// machine that wrote it.

#include "core/document/editor_state.h"
#include "core/model/interface_text.h"
#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

inline constexpr const char* kWindowTitlePrefix = UserText("Core", "[标签打印程序] - ");
inline constexpr const char* kSavePromptQuestion = UserText("Core", "页面修改过，保存吗？");
inline constexpr const char* kRecentFileMissingMessage
    = UserText("Core", "查找不到该文件，文件可能已经被移动或者删除!");
// The File menu's item in place of the entries while there are none (shown disabled).
inline constexpr const char* kRecentFilePlaceholder = UserText("Core", "最近打开文件");
inline constexpr const char* kRecentFileSection = "Recent File List";

// True when the path ends in the untitled document's file name "未命名.lab" (in any folder).
bool IsUntitled(std::string_view path);

// "[标签打印程序] - " (in the interface's language) followed by the path. The untitled
// document's "未命名.lab" is a file name, the one the save question writes to, and stays
// as it is.
std::string WindowTitle(std::string_view path);

// The folder the program runs in, without a trailing slash (except for "/").
std::string CurrentDirectory();

// The path made absolute against `currentDirectory` and with "." and ".." resolved as text.
std::string AbsolutePath(std::string_view path, std::string_view currentDirectory);

enum class SavePromptOutcome {
    Continue, // nothing to save, or the changes are dropped: the command goes on
    Saved, // written to the document path; the modified flag is cleared
    Stop, // cancelled, or the write failed (its message has been shown)
};

// The question asked before a command drops the document: while the modified flag is set (or
// always with `askEvenIfUnmodified`), "页面修改过，保存吗？" with Yes, No and Cancel. Yes writes
// the document to its path, also an untitled one.
SavePromptOutcome RunSavePrompt(
    EditorState& state, UserPrompts& prompts, bool askEvenIfUnmodified = false);

// Up to three paths, the most recent first, kept in the settings file's section
// "Recent File List" under "File1" to "File3".
class RecentFileList
{
public:
    static constexpr size_t kMaxEntries = 3;
    static constexpr size_t kMenuPathLength = 30; // characters of a menu entry's path

    const std::vector<std::string>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Reads "File1" to "File3"; empty keys are skipped.
    void Load(const SettingsFile& settings);
    // Writes the whole list (at exit): the section's keys are replaced by the entries.
    bool Save(SettingsFile& settings) const;

    // Puts the path, made absolute, at the top. An entry equal to it without regard to
    // letter case moves to the top; otherwise the last entry drops off when the list is full.
    void Add(std::string_view path, std::string_view currentDirectory);
    void Add(std::string_view path) { Add(path, CurrentDirectory()); }

    // The menu text of entry `index` (0-based): its number 1 to 3, a blank and the path, a
    // file in `currentDirectory` by its name alone, shortened to 30 characters by leaving out
    // folders after the first "/" ("/.../labels/a.lab").
    std::string MenuText(size_t index, std::string_view currentDirectory) const;
    std::string MenuText(size_t index) const { return MenuText(index, CurrentDirectory()); }

    // After entry number `entryNumber` (1 to 3) was opened and added again, writes the new
    // order of the entries it moved past at once: for 2, "File1" and "File2"; for 3, "File1"
    // to "File3"; for 1 nothing.
    bool WriteBackAfterOpening(SettingsFile& settings, int entryNumber) const;

private:
    std::vector<std::string> entries_;
};

// The background picture of the current material becomes the current picture path.
void LookUpPicture(EditorState& state, const SettingsFile& settings);

// What follows a document's reading from or writing to `path` (new, open, save as, a recent-file
// open): the path becomes the document's, the modified flag is cleared and the path goes to the
// top of the recent-file list.
void TakeDocumentPath(EditorState& state, RecentFileList& recent, std::string_view path);

// Open and the recent-file commands: reads the label file at `path` (trimmed) in open mode, the
// background picture following the file's material. When the file held a page the document
// takes the path and true is returned; otherwise only the header values read are applied.
bool OpenDocumentAt(EditorState& state, RecentFileList& recent, std::string_view path,
    const SettingsFile& settings, UserPrompts& prompts);

// Save as: writes the document to `path` (trimmed); when that worked, the document takes the
// path. A write that fails has shown its message and changes nothing.
bool SaveDocumentAt(
    EditorState& state, RecentFileList& recent, std::string_view path, UserPrompts& prompts);

// A path shortened to at most `maxChars` characters (UTF-8) in the manner of the recent-file
// menu: the root, "..." and as many trailing components as fit; at least the file name.
std::string AbbreviatePath(std::string_view path, size_t maxChars);

} // namespace lumtrax
