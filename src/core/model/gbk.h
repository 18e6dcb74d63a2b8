#pragma once

// Page texts, label files, the settings file and the printer stream are GBK byte strings.
// This unit is the one place that converts them to and from UTF-8, and it holds the
// character model every layout rule counts with: a byte of 0x81 or more starts a two-byte
// ("wide") character, every other byte (0x80 included) is a one-byte character.

#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

// GBK bytes to UTF-8. Bytes that are not valid GBK become U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK; std::nullopt when the text holds a character GBK cannot represent
// (or is not valid UTF-8).
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// UTF-8 to GBK, each character GBK cannot hold replaced by "?". `replaced` (when given)
// receives the number of replacements.
std::string Utf8ToGbkLossy(std::string_view utf8, int* replaced = nullptr);

// Utf8ToGbkLossy for many short texts (the cells of a table): one converter is opened for all
// of them, and pure ASCII is copied without converting.
class LossyGbkConverter
{
public:
    LossyGbkConverter();
    ~LossyGbkConverter();
    LossyGbkConverter(const LossyGbkConverter&) = delete;
    LossyGbkConverter& operator=(const LossyGbkConverter&) = delete;

    // Adds the number of replacements to `replaced` when given.
    std::string Convert(std::string_view utf8, int* replaced = nullptr);

    class Iconv; // glibc's converter, kept out of the header

private:
    Iconv* iconv_;
};

inline bool IsLeadByte(unsigned char byte)
{
    return byte >= 0x81;
}

// Length of the character at `pos`: 2 for a lead byte with a byte after it, 1 for any other
// byte (also a lead byte that is the last byte of the text), 0 at or past the end.
inline int CharLengthAt(std::string_view text, size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size())
        return 2;
    return 1;
}

// The character at `pos` (its one or two bytes); empty at or past the end.
std::string_view CharAt(std::string_view text, size_t pos);

// Number of characters in the text.
int CharCount(std::string_view text);

// Number of bytes of the first k characters (all of the text if it has fewer).
size_t ByteLengthOfChars(std::string_view text, int k);

// The characters in reverse order; a wide character keeps its two bytes in their order.
std::string ReverseCharacters(std::string_view text);

// True when the text holds a wide character.
inline bool HasWideChar(std::string_view text)
{
    return static_cast<size_t>(CharCount(text)) != text.size();
}

// Removes blanks (space, tab, CR, LF, VT, FF) on the left, the right or both sides.
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);

// ASCII lower/upper case; bytes of wide characters are left alone.
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

} // namespace lumtrax

namespace lumtrax {

// GBK bytes of a UTF-8 literal that is known to be convertible (the system's own names and
// texts, written as UTF-8 in the sources).
std::string ToGbk(std::string_view utf8Literal);

} // namespace lumtrax
