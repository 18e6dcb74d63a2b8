/*
 * Keeps the document's path, its modified flag and the recent-file list in step as label files are
 * opened and saved. OpenDocumentAt and SaveDocumentAt reach TakeDocumentPath only after the file
 * was read or written, so a failed attempt does not enter the list. RunSavePrompt writes to the
 * path the document already has and therefore leaves the list alone. RecentFileList changes in
 * memory through Add; the settings see the new order only through Save or WriteBackAfterOpening.
 */
#include "core/document/document_state.h"

#include "core/document/label_file.h"
#include "core/drawing/background_pictures.h"
#include "core/model/gbk.h"
#include "core/model/interface_text.h"

#include <filesystem>
#include <unistd.h>

namespace lumtrax {
namespace {

// Turns a 0-based index into a 1-based key: 0 gives "File1".
std::string KeyOf(size_t index)
{
    return "File" + std::to_string(index + 1);
}

// Paths are compared as the system's users expect of file names: without regard to the case
// of ASCII letters. Byte-wise, since the bytes of UTF-8 sequences are never letters.
bool SamePathIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

size_t Utf8Length(std::string_view text)
{
    size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the first byte of each one is
    // counted.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string WithoutTrailingSlash(std::string_view dir)
{
    std::string out(dir);
    // The length test keeps "/" itself from becoming empty.
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

} // namespace

bool IsUntitled(std::string_view path)
{
    return path.ends_with(kUntitledPath);
}

std::string WindowTitle(std::string_view path)
{
    return Localized(kWindowTitlePrefix) + std::string(path);
}

std::string CurrentDirectory()
{
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::current_path(ec);
    // A folder that cannot be determined is reported through ec and gives "/", so callers still
    // get an absolute path.
    return ec ? std::string("/") : WithoutTrailingSlash(dir.string());
}

std::string AbsolutePath(std::string_view path, std::string_view currentDirectory)
{
    std::filesystem::path p { std::string(path) };
    if (!p.is_absolute())
        p = std::filesystem::path(std::string(currentDirectory)) / p;
    // Works on the text alone: the file need not exist and symbolic links are not followed.
    // "../b.lab" against "/home/x" becomes "/home/b.lab".
    return WithoutTrailingSlash(p.lexically_normal().string());
}

// Depends on the material in the print settings, so it has to run again whenever that changes.
void LookUpPicture(EditorState& state, const SettingsFile& settings)
{
    state.picturePath = BkPicturePath(settings, state.printSettings.material);
}

void TakeDocumentPath(EditorState& state, RecentFileList& recent, std::string_view path)
{
    state.documentPath = std::string(path);
    state.modified = false;
    recent.Add(path);
}

bool OpenDocumentAt(EditorState& state, RecentFileList& recent, std::string_view path,
    const SettingsFile& settings, UserPrompts& prompts)
{
    const std::string file(Trim(path));
    if (file.empty())
        return false;
    // The picture lookup is passed in as a callback so that it can run during the read. A result
    // of 0 means no page was read, and the document keeps its old path.
    if (ReadLabelFile(state, file, false, prompts, [&](int) { LookUpPicture(state, settings); })
        == 0)
        return false;
    TakeDocumentPath(state, recent, file);
    return true;
}

bool SaveDocumentAt(
    EditorState& state, RecentFileList& recent, std::string_view path, UserPrompts& prompts)
{
    const std::string file(Trim(path));
    if (file.empty() || !WriteLabelFile(file, state, prompts))
        return false;
    TakeDocumentPath(state, recent, file);
    return true;
}

SavePromptOutcome RunSavePrompt(EditorState& state, UserPrompts& prompts, bool askEvenIfUnmodified)
{
    if (!state.modified && !askEvenIfUnmodified)
        return SavePromptOutcome::Continue;
    switch (prompts.AskYesNoCancel(kSavePromptQuestion, Answer::Yes)) {
    case Answer::Cancel:
        return SavePromptOutcome::Stop;
    case Answer::No:
        return SavePromptOutcome::Continue;
    case Answer::Yes:
        break;
    }
    // A failed write returns Stop with the flag still set, so the calling command does not drop
    // unsaved changes.
    if (!WriteLabelFile(state.documentPath, state, prompts))
        return SavePromptOutcome::Stop;
    state.modified = false;
    return SavePromptOutcome::Saved;
}

void RecentFileList::Load(const SettingsFile& settings)
{
    entries_.clear();
    for (size_t i = 0; i < kMaxEntries; ++i) {
        std::string path = settings.ReadString(kRecentFileSection, KeyOf(i));
        // Gaps close up: with "File1" empty, the path under "File2" becomes the first entry.
        if (!path.empty())
            entries_.push_back(std::move(path));
    }
}

bool RecentFileList::Save(SettingsFile& settings) const
{
    // Emptying the section first removes keys that a longer, older list left behind.
    bool ok = settings.EmptySection(kRecentFileSection);
    // The write stands before "&& ok" so that the remaining entries are still written after one
    // fails.
    for (size_t i = 0; i < entries_.size(); ++i)
        ok = settings.WriteString(kRecentFileSection, KeyOf(i), entries_[i]) && ok;
    return ok;
}

void RecentFileList::Add(std::string_view path, std::string_view currentDirectory)
{
    path = Trim(path);
    if (path.empty())
        return;
    // This copy is made before the list changes, so `path` may point into one of the entries.
    std::string absolute = AbsolutePath(path, currentDirectory);
    size_t found = 0;
    while (found < entries_.size() && !SamePathIgnoringCase(entries_[found], absolute))
        ++found;
    // With a, b, c in the list, adding c gives c, a, b, while adding d gives d, a, b. A match is
    // replaced by the new spelling of the path, not just moved.
    if (found < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found));
    else if (entries_.size() == kMaxEntries)
        entries_.pop_back();
    entries_.insert(entries_.begin(), std::move(absolute));
}

std::string RecentFileList::MenuText(size_t index, std::string_view currentDirectory) const
{
    // at() throws std::out_of_range for an index beyond the list.
    const std::string& path = entries_.at(index);
    std::string_view shown = path;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
        const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        // The name is cut from a view of the stored entry; substr on the string itself would leave
        // `shown` pointing at a destroyed temporary.
        if (SamePathIgnoringCase(folder, WithoutTrailingSlash(currentDirectory)))
            shown = std::string_view(path).substr(slash + 1);
    }
    return std::to_string(index + 1) + " " + AbbreviatePath(shown, kMenuPathLength);
}

bool RecentFileList::WriteBackAfterOpening(SettingsFile& settings, int entryNumber) const
{
    // Opening the first entry again leaves the order as it was, so there is nothing to write.
    if (entryNumber < 2)
        return true;
    bool ok = true;
    // Moving entry n to the top shifts only those before it, so the keys after n are still right.
    for (size_t i = 0; i < static_cast<size_t>(entryNumber) && i < entries_.size(); ++i)
        ok = settings.WriteString(kRecentFileSection, KeyOf(i), entries_[i]) && ok;
    return ok;
}

std::string AbbreviatePath(std::string_view path, size_t maxChars)
{
    if (Utf8Length(path) <= maxChars)
        return std::string(path);
    const size_t lastSlash = path.rfind('/');
    // Without a folder there is nothing to leave out, so a bare name comes back whole even when it
    // is too long.
    if (lastSlash == std::string_view::npos)
        return std::string(path);
    const std::string_view name = path.substr(lastSlash + 1);
    const std::string_view root = path.starts_with('/') ? path.substr(0, 1) : std::string_view();
    constexpr std::string_view ellipsis = "...";
    // "<root>.../<name>" is the shortest form; when even that is too long, the name alone.
    if (Utf8Length(root) + ellipsis.size() + 1 + Utf8Length(name) > maxChars)
        return std::string(name);
    // Drop leading folders until "<root>...<tail>" fits; the tail starts at a "/".
    size_t tail = path.find('/', root.size());
    // At 20 characters, "/home/user/labels/a.lab" first tries the tail "/user/labels/a.lab" (22 in
    // all), then "/labels/a.lab" (17), giving "/.../labels/a.lab". The check above guarantees that
    // the last tail fits, so the search always ends at a slash.
    while (Utf8Length(root) + ellipsis.size() + Utf8Length(path.substr(tail)) > maxChars)
        tail = path.find('/', tail + 1);
    return std::string(root) + std::string(ellipsis) + std::string(path.substr(tail));
}

} // namespace lumtrax
