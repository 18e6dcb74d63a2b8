/*
 * Brings the bytes of an imported text file to GBK and inserts them as pages. The bytes are first
 * judged to be UTF-8 or not: UTF-8 is converted, anything else passes through unchanged. The
 * conversion flag and the number of replaced characters travel with the text, so that the closing
 * message can report both. Label files are handed to ImportFile before any of this.
 */
#include "document/text_import_encoding.h"

#include "document/file_bytes.h"
#include "document/text_import.h"
#include "model/gbk.h"

namespace lumtrax {

// Walks the bytes one sequence at a time; the lead byte fixes the length and narrows the range of
// the second byte. E4 BD A0, for example, has length 3, BD lies within 80 to BF and A0 is a trail
// byte, so the walk moves on by 3. Empty input counts as valid.
bool IsValidUtf8(std::string_view bytes)
{
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto isTrail = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80; // allowed range of the second byte
        unsigned char high = 0xBF;
        // C0 and C1 could only begin overlong forms of ASCII, so the two-byte leads start at C2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90; // overlong
            else if (lead == 0xF4)
                high = 0x8F; // beyond U+10FFFF
        } else {
            return false;
        }
        // Must come before the reads below, which are not bounds-checked; a sequence cut off by
        // the end of the text is invalid.
        if (i + length > bytes.size())
            return false;
        if (at(i + 1) < low || at(i + 1) > high)
            return false;
        for (size_t k = 2; k < length; ++k)
            if (!isTrail(at(i + k)))
                return false;
        i += length;
    }
    return true;
}

bool IsUtf8ImportText(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8ByteOrderMark))
        return true;
    // Plain ASCII reads the same in both encodings, so it is left unconverted and no conversion is
    // reported.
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

int ImportFileConvertingUtf8(EditorState& state, std::string_view path, UserPrompts& prompts)
{
    const std::string name(Trim(path));
    if (name.empty())
        return 0;
    if (IsLabelFileName(name))
        return ImportFile(state, name, prompts);
    const std::optional<std::string> bytes = ReadWholeFile(name);
    if (!bytes) {
        prompts.Warning(kImportOpenErrorMessage);
        return 0;
    }
    const ImportText text = PrepareImportText(*bytes);
    const int count
        = InsertImportedPages(state.pages, state.modified, SplitImportLines(text.bytes));
    // When no page was inserted, the modified flag is not set here and no completion message
    // appears.
    if (count > 0) {
        state.modified = true;
        prompts.Information(ImportDoneMessage(count, text));
    }
    return count;
}

} // namespace lumtrax
