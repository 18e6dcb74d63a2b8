#pragma once

// Import of text files written in UTF-8. Pages hold GBK bytes, but text files from other
// programs are often UTF-8 today. A file that starts with a UTF-8 byte-order mark, or that is
// valid UTF-8 as a whole and holds a character beyond ASCII, is converted to GBK before it is
// cut into lines, so the 48-byte limit counts GBK bytes; a character GBK cannot hold becomes
// "?". GBK text of more than a few characters is practically never valid UTF-8, so every other
// file is taken byte for byte, as before.

#include "core/document/editor_state.h"
#include "core/model/file_error.h"
#include "core/model/user_prompts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Checks UTF-8 piece by piece (a character may be split between two pieces): every byte
// sequence must be a well-formed character (no overlong forms, no surrogates, nothing beyond
// U+10FFFF).
class Utf8Checker
{
public:
    void Feed(std::string_view bytes);
    bool Valid() const { return valid_; } // so far
    bool Complete() const { return valid_ && pending_ == 0; } // valid, no character cut off
    bool BeyondAscii() const { return beyondAscii_; }

private:
    bool valid_ = true;
    bool beyondAscii_ = false;
    int pending_ = 0; // continuation bytes still expected
    unsigned char low_ = 0x80; // allowed range of the next continuation byte
    unsigned char high_ = 0xBF;
};

bool IsValidUtf8(std::string_view bytes);

// True when the file is to be read as UTF-8: it starts with the byte-order mark, or it is
// valid UTF-8 and holds a byte of 0x80 or more.
bool IsUtf8ImportText(std::string_view bytes);

// The bytes that are cut into lines.
struct ImportText
{
    std::string bytes;
    bool convertedFromUtf8 = false;
    int replaced = 0; // characters that GBK cannot hold, each now "?"
};
ImportText PrepareImportText(std::string_view fileBytes);

// Whether the file at `path` is to be read as UTF-8 (as IsUtf8ImportText), read in chunks;
// std::nullopt, with `error` (when given) set, when it cannot be read (see InputFile).
std::optional<bool> IsUtf8ImportFile(const std::string& path, FileError* error = nullptr);

// The page lines of a text file for import, converted first when it is UTF-8 text.
struct ImportedLines
{
    std::vector<std::string> lines;
    ImportText text; // how it was converted (its bytes are not kept)
};
// Nothing, with `error` set, when the file cannot be read or holds more than `lineLimit` page
// lines.
std::optional<ImportedLines> ReadImportFile(
    const std::string& path, size_t lineLimit, FileError* error);
// The same for bytes already in memory (standard input), named `name` in errors.
std::optional<ImportedLines> ImportLinesOfBytes(
    std::string_view bytes, size_t lineLimit, const std::string& name, FileError* error);

// The count message; after a conversion it says so, and how many characters were replaced.
std::string ImportDoneMessage(int count, const ImportText& text);

// The import command's work on a chosen path (trimmed here): a label file name is merged in
// insert mode; any other file is read whole, converted when it is UTF-8 text, cut into lines
// and inserted behind the first selected row. When pages were added the modified flag is set
// and the count message shown. Returns the count.
int ImportFileConvertingUtf8(EditorState& state, std::string_view path, UserPrompts& prompts);

} // namespace lumtrax
