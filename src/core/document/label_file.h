#pragma once

// The label file (.lab): the material, diameter index and print mode of the print settings
// and the pages in list order. Every item is a field: a 16-bit big-endian length word and that
// many bytes. The file opens with the 25-byte identification "THISISFORZUNLABELPROJECT" and a
// zero byte, followed by three one-byte header fields and then eight fields per page (content,
// font, lines, direction, border, spacing, length, repeat count); the page number is not
// stored and the list ends where the file ends.

#include "core/document/editor_state.h"
#include "core/model/file_error.h"
#include "core/model/interface_text.h"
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
    = UserText("Core", "打开标签文件时出错！\n请查看该文件是否正在被使用。");
inline constexpr const char* kLabelReadErrorMessage
    = UserText("Core", "打开标签文件时出错。\n请查看该文件是否正在被使用。");
inline constexpr const char* kLabelIdentificationMessage
    = UserText("Core", "标签文件标识不对。\n错误格式的标签文件。");
// A document may hold at most kDocumentPageLimit pages; a file that would exceed it is refused.
inline constexpr const char* kPageLimitMessage
    = UserText("Core", "页面太多：一个文档最多只能有1000000个页面。\n文件没有读入。");
// After reading a file cut or damaged inside a page: "文件不完整：…" with the pages read.
std::string LabelIncompleteMessage(int pagesRead);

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
    // A page was damaged or cut: the bytes did not end behind the last whole page.
    bool incomplete = false;
    // More than kDocumentPageLimit pages: none of them was taken.
    bool tooManyPages = false;
};
LabelFileContents ParseLabelFile(std::string_view bytes);
// The identification and header fields that open `bytes`, as the reader takes them: the
// status and header values of `contents` (its pages untouched); returns where the pages begin,
// or nothing when no page can follow.
std::optional<size_t> ReadLabelFileHeader(std::string_view bytes, LabelFileContents& contents);
// The whole pages that open `bytes`, at most `limit` of them, read with every normalisation of
// the reader: `used` is where the first page not read begins, `stopped` tells that a page
// there is not whole within `bytes` (cut, or damaged), `tooMany` that one beyond `limit` is.
struct LabelFilePagesRead
{
    PageStore pages;
    size_t used = 0;
    bool stopped = false;
    bool tooMany = false;
};
LabelFilePagesRead ReadLabelFilePages(std::string_view bytes, size_t limit);
// Sets the print settings from a header read in open mode, as opening the file does.
void ApplyLabelFileHeader(const LabelFileContents& contents, PrintSettings& settings,
    const std::function<void(int material)>& materialChanged = {});
// True when `bytes` open with a label file's identification field: what tells a label file
// from a text where no file name does (standard input).
bool HasLabelFileIdentification(std::string_view bytes);

// What reading a label file into a document came to, for callers that report it their own way
// (the command line).
struct LabelFileRead
{
    LabelFileContents::Status status = LabelFileContents::Status::TooShort;
    int pages = 0; // pages read (0 when none)
    bool incomplete = false; // a page was cut or damaged; the pages before it were read
    bool tooManyPages = false; // refused: the document would hold more than kDocumentPageLimit

    // Why nothing was read from the file at `path`: no label file, or too many pages.
    std::optional<FileError> Refusal(const std::string& path) const;
    // Read, but cut or damaged inside a page.
    std::optional<FileError> Damage(const std::string& path) const;
};

// Writes the document to `path` as an OutputFile does: a failed or interrupted save leaves the
// previous file intact. Returns why the file could not be written, or nothing.
std::optional<FileError> SaveLabelFile(
    const std::string& path, const PageList& pages, const PrintSettings& settings);

// SaveLabelFile, showing the write message (with the file and the reason) when it fails.
bool WriteLabelFile(const std::string& path, const PageList& pages, const PrintSettings& settings,
    UserPrompts& prompts);
bool WriteLabelFile(const std::string& path, const EditorState& state, UserPrompts& prompts);

// Told the new material when a file read in open mode sets it, so that the caller can look
// the material's background picture up again.
using MaterialChangedCallback = std::function<void(int material)>;

// Reads a label file's bytes into the document, showing nothing.
// Open mode (`insert` false): the header values become the print settings as they are read
// (also when no page follows) and the first complete page replaces every row of the list.
// Insert mode: the header is skipped; the pages go behind the first selected row, which loses
// its selected and focused states, or to the end when no row is selected, and are selected.
// Rows behind the new ones are renumbered. `modified` is set when a page is read; the caller of
// an open clears it again on success. A file that would take the document beyond
// kDocumentPageLimit pages changes nothing.
LabelFileRead ApplyLabelFileBytes(PageList& pages, PrintSettings& settings, bool& modified,
    std::string_view bytes, bool insert, const MaterialChangedCallback& materialChanged = {});

// Reads the label file at `path` as ApplyLabelFileBytes does and returns the number of pages
// read (0 when none). Shows the read message when the file cannot be read (with the file and
// the reason below it), the identification message, the page-limit message, and after a
// file cut inside a page how many pages were read.
int ReadLabelFile(PageList& pages, PrintSettings& settings, bool& modified, const std::string& path,
    bool insert, UserPrompts& prompts, const MaterialChangedCallback& materialChanged = {});
int ReadLabelFile(EditorState& state, const std::string& path, bool insert, UserPrompts& prompts,
    const MaterialChangedCallback& materialChanged = {});

// The same on bytes already in memory (the file's messages apply, except the one for a file
// that cannot be opened, and without the file's name).
int ReadLabelFileBytes(PageList& pages, PrintSettings& settings, bool& modified,
    std::string_view bytes, bool insert, UserPrompts& prompts,
    const MaterialChangedCallback& materialChanged = {});

} // namespace lumtrax
