#include "core/model/content_text.h"

#include "core/model/gbk.h"
#include "core/model/user_prompts.h"

#include <cstdio>
#include <cstdlib>

namespace lumtrax {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// The parameter is unsigned because a GBK lead byte held in a signed char would be negative and
// pass as a control character.
bool IsControl(unsigned char c)
{
    return c < 0x20;
}

// The caller checks IsHexDigit first; any other character gives a meaningless number. Example: 'b'
// becomes 'B', then 11.
int HexValue(char c)
{
    c = Upper(c);
    return IsDigit(c) ? c - '0' : c - 'A' + 10;
}

// The full-width placeholder "？" that stands for a symbol in shown and measured text.
const std::string& SymbolPlaceholder()
{
    // Built on the first call and kept until the program ends, so items may hold its address.
    static const std::string placeholder = ToGbk("？");
    return placeholder;
}

// Walks one line of content, recognising the escapes at each backslash. The callback sees
// every item with its raw bytes and its output; shared by expansion and the prefix cut so that
// both recognise exactly the same escapes.
struct Item
{
    size_t rawLength;
    std::string_view literal; // output bytes when not a counter/symbol (may be empty)
    // Points into the walker or at the shared placeholder, so an item must not outlive its walker.
    const std::string* generated = nullptr; // output of a counter or symbol
};

// Keeps a view of the line and a reference to the caller's counter count; both must outlive the
// walker.
class LineWalker
{
public:
    LineWalker(
        std::string_view line, int counterIndex, int& counterCount, int lineNumber, bool measuring)
        : line_(line)
        , index_(counterIndex)
        , count_(counterCount)
        , lineNumber_(lineNumber)
        , measuring_(measuring)
    { }

    bool AtEnd() const { return pos_ >= line_.size(); }

    // The next item; advances past it.
    Item Next()
    {
        // Call this only while AtEnd is false, since the byte at the position is read unchecked.
        const size_t pos = pos_;
        const unsigned char byte = static_cast<unsigned char>(line_[pos]);
        if (byte != '\\') {
            // Two-byte characters are taken whole, because the second byte of a GBK character can
            // have the value of a backslash.
            const size_t len = static_cast<size_t>(CharLengthAt(line_, pos));
            pos_ += len;
            // A control character has raw length 1 and no output, so it vanishes from the text but
            // still counts in a raw prefix.
            if (len == 1 && IsControl(byte))
                return { 1, {} };
            return { len, line_.substr(pos, len) };
        }
        const size_t after = line_.size() - pos - 1; // bytes behind the backslash
        if (after == 0) {
            pos_ += 1;
            return { 1, line_.substr(pos, 1) };
        }
        const char c = line_[pos + 1];
        if (c == '\\') {
            pos_ += 2;
            return { 2, line_.substr(pos, 1) };
        }
        const char letter = Upper(c);
        // The escape takes 7 bytes: backslash, letter, fill selector and four digits. Example:
        // \A10112 at index 2 has fill "0" and the range 1 to 12, giving "03" and a count of 12. If
        // the selector or digits are invalid, control falls through to the end, where the
        // backslash is plain text.
        if ((letter == 'A' || letter == 'H') && after >= 6 && CounterAllowed()) {
            if (auto fill = FillText(line_[pos + 2])) {
                if (auto value
                    = FormatCounter(line_.substr(pos + 3, 4), *fill, letter, index_, measuring_)) {
                    generated_ = value->text;
                    count_ = value->count;
                    expandedHere_ = true;
                    pos_ += 7;
                    return { 7, {}, &generated_ };
                }
            }
        }
        if (letter == 'W' && after >= 3 && CounterAllowed() && IsLetter(line_[pos + 2])
            && IsLetter(line_[pos + 3])) {
            const char first = line_[pos + 2];
            const bool upper = first >= 'A' && first <= 'Z';
            // The second letter takes the case of the first, so the range stays within one
            // alphabet case. Example: \WaD runs from a to d, a count of 4, and index 2 gives "c";
            // \WDA runs downward, and index 1 gives "C".
            const char second = upper ? Upper(line_[pos + 3]) : Lower(line_[pos + 3]);
            int value;
            if (first <= second) {
                value = first + index_;
                count_ = second - first + 1;
            } else {
                value = first - index_;
                count_ = first - second + 1;
            }
            expandedHere_ = true;
            generated_.assign(1, static_cast<char>(value));
            pos_ += 4;
            return { 4, {}, &generated_ };
        }
        if (letter == 'V' && after >= 5 && IsSymbolCode(line_.substr(pos + 2, 4))) {
            pos_ += 6;
            return { 6, {}, &SymbolPlaceholder() };
        }
        // An unrecognised escape gives up just its backslash; the bytes after it are read as
        // ordinary characters by the next calls.
        pos_ += 1;
        return { 1, line_.substr(pos, 1) };
    }

private:
    bool CounterAllowed() const
    {
        if (expandedHere_)
            return false;
        return lineNumber_ == 0 || count_ == 0;
    }

    std::string_view line_;
    size_t pos_ = 0;
    int index_;
    int& count_;
    int lineNumber_;
    bool measuring_;
    bool expandedHere_ = false;
    std::string generated_;
};

} // namespace

std::optional<std::string_view> FillText(char selector)
{
    switch (selector) {
    case '0':
        return std::string_view();
    case '1':
        return std::string_view("0");
    case '2':
        return std::string_view(" ");
    default:
        return std::nullopt;
    }
}

bool IsSymbolCode(std::string_view s)
{
    if (s.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!IsDigit(s[i]))
            return false;
    if (s[0] > '8' || s[2] > '8')
        return false;
    // Example: "0181" is row 1, column 81 and passes; "0082" fails on row 0.
    const int row = (s[0] - '0') * 10 + (s[1] - '0');
    const int column = (s[2] - '0') * 10 + (s[3] - '0');
    return row >= 1 && row <= 81 && column >= 1 && column <= 81;
}

std::optional<CounterValue> FormatCounter(
    std::string_view digits, std::string_view fill, char kind, int counterIndex, bool measuring)
{
    if (digits.size() < 4)
        return std::nullopt;
    kind = Upper(kind);
    int start;
    int end;
    int base;
    if (kind == 'A') {
        for (int i = 0; i < 4; ++i)
            if (!IsDigit(digits[i]))
                return std::nullopt;
        start = (digits[0] - '0') * 10 + (digits[1] - '0');
        end = (digits[2] - '0') * 10 + (digits[3] - '0');
        base = 10;
    } else if (kind == 'H') {
        for (int i = 0; i < 4; ++i)
            if (!IsHexDigit(digits[i]))
                return std::nullopt;
        start = HexValue(digits[0]) * 16 + HexValue(digits[1]);
        end = HexValue(digits[2]) * 16 + HexValue(digits[3]);
        base = 16;
    } else {
        return std::nullopt;
    }
    // Measured at its widest: a counter that grows from one digit to two is filled with a
    // blank, so the fit test reserves room for its widest value.
    std::string fillText(fill);
    if (measuring && fill.empty() && start < base && end >= base)
        fillText = " ";

    CounterValue result;
    result.count = std::abs(end - start) + 1;
    // The range may run downward: 05 to 03 has count 3 and gives 5, 4, 3. The index is not limited
    // here, so an index of count or more leaves the range.
    const int value = end >= start ? start + counterIndex : start - counterIndex;
    char buffer[32];
    const char* format = base == 10 ? "%d" : "%X";
    std::snprintf(buffer, sizeof buffer, format, value);
    // Fill goes before one-digit values only. For 01 to 12 without fill, index 0 gives "1", or "
    // 1" when measuring.
    if (value >= base)
        result.text = buffer;
    else
        result.text = fillText + buffer;
    return result;
}

std::string ExpandLine(
    std::string_view line, int counterIndex, int& counterCount, int lineNumber, bool measuring)
{
    std::string out;
    out.reserve(line.size());
    LineWalker walker(line, counterIndex, counterCount, lineNumber, measuring);
    while (!walker.AtEnd()) {
        const Item item = walker.Next();
        if (item.generated)
            out += *item.generated;
        else
            out += item.literal;
    }
    return out;
}

ContentLines SplitContentLines(std::string_view content, int lineCount, int counterIndex, bool raw,
    bool measuring, UserPrompts* prompts)
{
    if (lineCount != 1 && lineCount != 2) {
        if (prompts)
            prompts->Warning(kBadLineCountMessage);
        lineCount = 1;
    }
    ContentLines lines;
    if (lineCount == 1) {
        // With one line, \n does not split; expansion later shows it as a backslash and an n.
        lines.line1 = std::string(content);
    } else {
        size_t pos = 0;
        while (pos < content.size()) {
            const unsigned char byte = static_cast<unsigned char>(content[pos]);
            if (byte == '\\') {
                if (pos + 1 >= content.size()) {
                    lines.line1 += '\\';
                    break;
                }
                const char next = content[pos + 1];
                if (next == 'n' || next == 'N') {
                    lines.line2 = std::string(content.substr(pos + 2));
                    break;
                }
                if (next == '\\') {
                    // Both backslashes are kept for the expansion to reduce to one. Taking them as
                    // a pair also stops the second from joining a following n as a line break.
                    lines.line1 += "\\\\";
                    pos += 2;
                    continue;
                }
                lines.line1 += '\\';
                pos += 1;
                continue;
            }
            const size_t len = static_cast<size_t>(CharLengthAt(content, pos));
            if (len == 2 || !IsControl(byte))
                lines.line1 += content.substr(pos, len);
            pos += len;
        }
    }
    if (!raw) {
        int count = 0;
        lines.line1 = ExpandLine(lines.line1, counterIndex, count, 0, measuring);
        lines.line2 = ExpandLine(lines.line2, counterIndex, count, 1, measuring);
        lines.counterCount = count;
    }
    return lines;
}

std::string PrefixByOutputLength(
    std::string_view rawLine, int outputLimit, int lineNumber, int& counterCount)
{
    size_t raw = 0;
    int output = 0;
    LineWalker walker(rawLine, 0, counterCount, lineNumber, true);
    // The limit is tested before each item, so a limit of 0 or less gives an empty prefix.
    // Example: with limit 3, ab\V0101 is kept whole, because the symbol's two bytes raise the
    // output from 2 to 4.
    while (output < outputLimit && !walker.AtEnd()) {
        const Item item = walker.Next();
        raw += item.rawLength;
        output += static_cast<int>(item.generated ? item.generated->size() : item.literal.size());
        // A backslash as the last byte ends the walk.
        if (item.rawLength == 1 && !item.generated && item.literal == "\\" && walker.AtEnd())
            break;
    }
    return std::string(rawLine.substr(0, raw));
}

int StoredSize(std::string_view content)
{
    int size = 0;
    bool counterSeen = false;
    bool lineBreakSeen = false;
    size_t pos = 0;
    while (pos < content.size()) {
        const unsigned char byte = static_cast<unsigned char>(content[pos]);
        if (byte != '\\') {
            const size_t len = static_cast<size_t>(CharLengthAt(content, pos));
            if (len == 2)
                size += 2;
            else if (!IsControl(byte))
                size += 1;
            pos += len;
            continue;
        }
        const size_t after = content.size() - pos - 1;
        if (after == 0) {
            size += 1;
            break;
        }
        const char c = content[pos + 1];
        const char letter = Upper(c);
        if (c == '\\') {
            size += 1;
            pos += 2;
            continue;
        }
        if (letter == 'N') {
            // The first line break takes one byte. A later one is no break but plain text, a
            // backslash and a letter, hence 2.
            size += lineBreakSeen ? 2 : 1;
            lineBreakSeen = true;
            pos += 2;
            continue;
        }
        // FormatCounter is called just to validate the digits. After the first counter, further
        // ones are counted as plain text, as in the expansion.
        if ((letter == 'A' || letter == 'H') && !counterSeen && after >= 6
            && FillText(content[pos + 2])
            && FormatCounter(content.substr(pos + 3, 4), "", letter, 0)) {
            const bool noFill = content[pos + 2] == '0';
            // One byte is enough when there is no fill and both ends have a leading zero: \A00109
            // takes 1, while \A00112 and \A10109 take 2.
            size += noFill && content[pos + 3] == '0' && content[pos + 5] == '0' ? 1 : 2;
            counterSeen = true;
            pos += 7;
            continue;
        }
        if (letter == 'W' && !counterSeen && after >= 3 && IsLetter(content[pos + 2])
            && IsLetter(content[pos + 3])) {
            size += 1;
            counterSeen = true;
            pos += 4;
            continue;
        }
        if (letter == 'V' && after >= 5 && IsSymbolCode(content.substr(pos + 2, 4))) {
            size += 2;
            pos += 6;
            continue;
        }
        size += 1; // any other backslash; the character after it is counted normally
        pos += 1;
    }
    return size;
}

} // namespace lumtrax
