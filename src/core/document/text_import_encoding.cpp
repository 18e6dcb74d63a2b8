/*
 * Decides whether import text is UTF-8 and, if so, converts it to GBK before it is cut into lines.
 * Utf8Checker tests the bytes as a stream; a file is first checked in chunks, then either read
 * again in chunks as it stands or loaded whole and converted. The ImportText that travels with the
 * lines tells the closing message whether a conversion took place and how many characters were
 * replaced.
 */
#include "core/document/text_import_encoding.h"

#include "core/document/text_import.h"
#include "core/model/file_bytes.h"
#include "core/model/gbk.h"
#include "core/model/interface_text.h"

namespace lumtrax {

// pending_ holds the continuation bytes still due, low_ and high_ the range allowed for the next
// one. As members they outlast a call, so a sequence may be split between chunks. E4 BD A0 sets
// pending_ to 2, then 1, then 0. Once valid_ is false, further bytes are ignored.
void Utf8Checker::Feed(std::string_view bytes)
{
    for (const char c : bytes) {
        if (!valid_)
            return;
        const auto b = static_cast<unsigned char>(c);
        if (pending_ > 0) {
            if (b < low_ || b > high_) {
                valid_ = false;
                return;
            }
            --pending_;
            low_ = 0x80; // only the second byte of a sequence has a narrower range
            high_ = 0xBF;
            continue;
        }
        if (b < 0x80)
            continue;
        beyondAscii_ = true;
        low_ = 0x80;
        high_ = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            pending_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            pending_ = 2;
            if (b == 0xE0)
                low_ = 0xA0; // overlong
            else if (b == 0xED)
                high_ = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            pending_ = 3;
            if (b == 0xF0)
                low_ = 0x90; // overlong
            else if (b == 0xF4)
                high_ = 0x8F; // beyond U+10FFFF
        } else {
            // Reached by a stray continuation byte (80 to BF), by C0 and C1, which could only
            // start overlong forms, and by F5 and above, which lie beyond Unicode.
            valid_ = false;
        }
    }
}

bool IsValidUtf8(std::string_view bytes)
{
    Utf8Checker checker;
    checker.Feed(bytes);
    return checker.Complete();
}

bool IsUtf8ImportText(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8ByteOrderMark))
        return true;
    bool beyondAscii = false;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            beyondAscii = true;
            break;
        }
    }
    // Plain ASCII answers false: its bytes are the same in GBK, so there is nothing to convert.
    return beyondAscii && IsValidUtf8(bytes);
}

ImportText PrepareImportText(std::string_view fileBytes)
{
    ImportText text;
    if (!IsUtf8ImportText(fileBytes)) {
        text.bytes = std::string(fileBytes);
        return text;
    }
    // The mark is taken off before the conversion, or it would end up in the content of the first
    // page.
    if (fileBytes.starts_with(kUtf8ByteOrderMark))
        fileBytes.remove_prefix(kUtf8ByteOrderMark.size());
    text.convertedFromUtf8 = true;
    // Behind a byte-order mark a malformed sequence is replaced like a character GBK lacks.
    text.bytes = Utf8ToGbkLossy(fileBytes, &text.replaced);
    return text;
}

std::string ImportDoneMessage(int count, const ImportText& text)
{
    std::string message = ImportDoneMessage(count);
    if (!text.convertedFromUtf8)
        return message;
    message += Localized(UserText("Core", "\n导入文件是UTF-8编码的文本，已转换为GBK编码。"));
    if (text.replaced > 0)
        message
            += LocalizedFormat(UserText("Core", "\n其中%1个字符不能用GBK编码表示，已替换为“?”。"),
                { std::to_string(text.replaced) });
    return message;
}

std::optional<bool> IsUtf8ImportFile(const std::string& path, FileError* error)
{
    InputFile file;
    if (!file.Open(path)) {
        if (error)
            *error = file.error();
        return std::nullopt;
    }
    Utf8Checker checker;
    std::string chunk(64 * 1024, '\0');
    bool first = true;
    bool byteOrderMark = false;
    // Ends at the first malformed byte, at the end of the file or at a byte-order mark. The mark
    // decides by itself, so what follows it is not checked here.
    while (checker.Valid()) {
        const long n = file.Read(chunk.data(), chunk.size());
        if (n < 0) {
            if (error)
                *error = file.error();
            return std::nullopt;
        }
        if (n == 0)
            break;
        const std::string_view part(chunk.data(), static_cast<size_t>(n));
        if (first)
            byteOrderMark = part.starts_with(kUtf8ByteOrderMark);
        first = false;
        if (byteOrderMark)
            break;
        checker.Feed(part);
    }
    // Complete is asked only after the last chunk, because a sequence may still be open between
    // chunks.
    return byteOrderMark || (checker.Complete() && checker.BeyondAscii());
}

std::optional<ImportedLines> ReadImportFile(
    const std::string& path, size_t lineLimit, FileError* error)
{
    // Checked first in chunks, so that the byte-for-byte import of a large file keeps reading
    // in chunks too; only a UTF-8 file is read whole to be converted.
    const std::optional<bool> utf8 = IsUtf8ImportFile(path, error);
    // An empty optional means that the file could not be read, with the error already filled in; a
    // contained false means that it is to be taken byte for byte.
    if (!utf8)
        return std::nullopt;
    ImportedLines result;
    if (!*utf8) {
        auto lines = ReadImportLines(path, lineLimit, error);
        if (!lines)
            return std::nullopt;
        result.lines = std::move(*lines);
        return result;
    }
    const std::optional<std::string> bytes = ReadWholeFile(path, error);
    if (!bytes)
        return std::nullopt;
    return ImportLinesOfBytes(*bytes, lineLimit, path, error);
}

std::optional<ImportedLines> ImportLinesOfBytes(
    std::string_view bytes, size_t lineLimit, const std::string& name, FileError* error)
{
    ImportedLines result;
    result.text = PrepareImportText(bytes);
    // Splitting after the conversion makes the 48-byte limit count GBK bytes: 20 Chinese
    // characters of three bytes each in UTF-8 take 60 bytes, but 40 in GBK, and so stay one line.
    auto lines = SplitImportLines(result.text.bytes, lineLimit, name, error);
    if (!lines)
        return std::nullopt;
    result.lines = std::move(*lines);
    // The lines own their bytes by now, so the converted text is released; the conversion flag and
    // the replacement count stay for the message.
    result.text.bytes.clear();
    return result;
}

int ImportFileConvertingUtf8(EditorState& state, std::string_view path, UserPrompts& prompts)
{
    const std::string name(Trim(path));
    if (name.empty())
        return 0;
    // Label files are handed over before any encoding check, and ImportFile shows their count
    // message itself.
    if (IsLabelFileName(name))
        return ImportFile(state, name, prompts);
    FileError error;
    std::optional<ImportedLines> read = ReadImportFile(name, RoomForPages(state.pages), &error);
    if (!read) {
        prompts.FileWarning(ImportErrorMessage(error), error);
        return 0;
    }
    const int count = InsertImportedPages(state.pages, state.modified, std::move(read->lines));
    if (count > 0) {
        state.modified = true;
        prompts.Information(ImportDoneMessage(count, read->text));
    }
    return count;
}

} // namespace lumtrax
