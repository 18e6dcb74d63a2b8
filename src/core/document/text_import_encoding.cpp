#include "core/document/text_import_encoding.h"

#include "core/document/text_import.h"
#include "core/model/file_bytes.h"
#include "core/model/gbk.h"

#include <cstdio>

namespace lumtrax {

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
    return beyondAscii && IsValidUtf8(bytes);
}

ImportText PrepareImportText(std::string_view fileBytes)
{
    ImportText text;
    if (!IsUtf8ImportText(fileBytes)) {
        text.bytes = std::string(fileBytes);
        return text;
    }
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
    message += "\n导入文件是UTF-8编码的文本，已转换为GBK编码。";
    if (text.replaced > 0)
        message
            += "\n其中" + std::to_string(text.replaced) + "个字符不能用GBK编码表示，已替换为“?”。";
    return message;
}

std::optional<bool> IsUtf8ImportFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    Utf8Checker checker;
    std::string chunk(64 * 1024, '\0');
    bool first = true;
    bool byteOrderMark = false;
    while (checker.Valid()) {
        const size_t n = std::fread(chunk.data(), 1, chunk.size(), file);
        if (n == 0)
            break;
        const std::string_view part(chunk.data(), n);
        if (first)
            byteOrderMark = part.starts_with(kUtf8ByteOrderMark);
        first = false;
        if (byteOrderMark)
            break;
        checker.Feed(part);
    }
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError)
        return std::nullopt;
    return byteOrderMark || (checker.Complete() && checker.BeyondAscii());
}

int ImportFileConvertingUtf8(EditorState& state, std::string_view path, UserPrompts& prompts)
{
    const std::string name(Trim(path));
    if (name.empty())
        return 0;
    if (IsLabelFileName(name))
        return ImportFile(state, name, prompts);
    // Checked first in chunks, so that the byte-for-byte import of a large file keeps reading
    // in chunks too; only a UTF-8 file is read whole to be converted.
    const std::optional<bool> utf8 = IsUtf8ImportFile(name);
    if (utf8 && !*utf8)
        return ImportFile(state, name, prompts);
    const std::optional<std::string> bytes = utf8 ? ReadWholeFile(name) : std::nullopt;
    if (!bytes) {
        prompts.Warning(kImportOpenErrorMessage);
        return 0;
    }
    const ImportText text = PrepareImportText(*bytes);
    const int count
        = InsertImportedPages(state.pages, state.modified, SplitImportLines(text.bytes));
    if (count > 0) {
        state.modified = true;
        prompts.Information(ImportDoneMessage(count, text));
    }
    return count;
}

} // namespace lumtrax
