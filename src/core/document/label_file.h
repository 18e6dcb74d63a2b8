#pragma once

// The label file (.lab): the material, diameter index and print mode of the print settings
// and the pages in list order. Every item is a field: a 16-bit big-endian length word and that
// many bytes. The file opens with the 25-byte identification "THISISFORZUNLABELPROJECT" and a
// zero byte, followed by three one-byte header fields and then eight fields per page (content,
// font, lines, direction, border, spacing, length, repeat count); the page number is not
// stored and the list ends where the file ends.

#include "core/document/editor_state.h"
#include "core/model/page_list.h"
#include "core/model/page_record.h"
#include "core/model/print_settings.h"
#include "core/model/user_prompts.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

inline constexpr std::string_view kLabelFileIdentification = "THISISFORZUNLABELPROJECT";
inline constexpr size_t kLabelContentLimit = 1024; // content bytes written per page

// Messages of the label file (UTF-8).
inline constexpr const char* kLabelWriteErrorMessage
    = "打开标签文件时出错！\n请查看该文件是否正在被使用。";
inline constexpr const char* kLabelReadErrorMessage
    = "打开标签文件时出错。\n请查看该文件是否正在被使用。";
inline constexpr const char* kLabelIdentificationMessage
    = "标签文件标识不对。\n错误格式的标签文件。";

// The bytes of a label file holding `pages` (in row order) and the header of `settings`.
std::string BuildLabelFile(const PageList& pages, const PrintSettings& settings);
std::string BuildLabelFile(const std::vector<PageRecord>& pages, const PrintSettings& settings);

// What a label file holds, read from its bytes with every normalisation applied. Reading never
// goes past the data; any byte sequence gives a defined result.
struct LabelFileContents
{
    enum class Status {
        TooShort, // fewer than 27 bytes: no identification to check
        BadIdentification,
        Valid, // the identification is right; header and pages as far as they could be read
    };
    Status status = Status::TooShort;
    // Header values in file order; each present only when it and those before it were read.
    std::optional<int> material;
    std::optional<int> diameterIndex;
    // A mode byte other than 0 (graphic) reads as text mode, the mode shown for it.
    std::optional<PrintMode> printMode;
    // Complete pages, their page number column empty. A damaged or cut page and anything
    // behind it are dropped.
    std::vector<PageRecord> pages;
};
LabelFileContents ParseLabelFile(std::string_view bytes);

// Writes the document to `path`. The bytes go to a temporary file in the target's folder that
// then replaces the target, so a failed or interrupted save leaves the previous file intact.
// When the file cannot be written (opened, written or closed) the write message is shown and
// false returned.
bool WriteLabelFile(const std::string& path, const PageList& pages, const PrintSettings& settings,
    UserPrompts& prompts);
bool WriteLabelFile(const std::string& path, const EditorState& state, UserPrompts& prompts);

// Told the new material when a file read in open mode sets it, so that the caller can look
// the material's background picture up again.
using MaterialChangedCallback = std::function<void(int material)>;

// Reads the label file at `path` and returns the number of pages read (0 when none).
// Open mode (`insert` false): the header values become the print settings as they are read
// (also when no page follows) and the first complete page replaces every row of the list.
// Insert mode: the header is skipped; the pages go behind the first selected row, which loses
// its selected and focused states, or to the end when no row is selected, and are selected.
// Rows behind the new ones are renumbered. `modified` is set when a page is read; the caller of
// an open clears it again on success.
int ReadLabelFile(PageList& pages, PrintSettings& settings, bool& modified, const std::string& path,
    bool insert, UserPrompts& prompts, const MaterialChangedCallback& materialChanged = {});
int ReadLabelFile(EditorState& state, const std::string& path, bool insert, UserPrompts& prompts,
    const MaterialChangedCallback& materialChanged = {});

// The same on bytes already in memory (the file's messages apply, except the one for a file
// that cannot be opened).
int ReadLabelFileBytes(PageList& pages, PrintSettings& settings, bool& modified,
    std::string_view bytes, bool insert, UserPrompts& prompts,
    const MaterialChangedCallback& materialChanged = {});

} // namespace lumtrax
