#include "core/model/gbk.h"

#include <cerrno>
#include <iconv.h>

namespace lumtrax {

// iconv descriptors are not thread-safe, and opening one costs more than converting a page's
// texts: each thread keeps one for each direction (and a converter object its own).
class LossyGbkConverter::Iconv
{
public:
    Iconv(const char* to, const char* from)
        : cd_(iconv_open(to, from))
    { }
    ~Iconv()
    {
        if (valid())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at an invalid or unconvertible sequence and
    // leaves `in` pointing at it.
    bool Convert(const char*& in, size_t& inLeft, std::string& out)
    {
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t rc = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, sizeof buffer - outLeft);
            if (rc == static_cast<size_t>(-1)) {
                if (errno == E2BIG)
                    continue;
                return false;
            }
        }
        return true;
    }

    // Resets the shift state after a failure.
    void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

namespace {

using Iconv = LossyGbkConverter::Iconv;

// This thread's converter, in the initial state.
Iconv& GbkToUtf8Converter()
{
    thread_local Iconv conv("UTF-8", "GBK");
    if (conv.valid())
        conv.Reset();
    return conv;
}

Iconv& Utf8ToGbkConverter()
{
    thread_local Iconv conv("GBK", "UTF-8");
    if (conv.valid())
        conv.Reset();
    return conv;
}

// The lossy conversion with an open UTF-8 to GBK converter: every sequence that fails is
// replaced by one "?" and counted.
std::string ConvertLossy(Iconv& conv, std::string_view utf8, int& count)
{
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char* in = utf8.data() + pos;
        size_t inLeft = utf8.size() - pos;
        if (conv.valid() && conv.Convert(in, inLeft, out))
            break;
        if (conv.valid())
            conv.Reset();
        pos = static_cast<size_t>(in - utf8.data());
        out += '?';
        ++count;
        // Skip the one UTF-8 sequence that failed.
        unsigned char lead = static_cast<unsigned char>(utf8[pos]);
        size_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        size_t step = 1;
        while (step < len && pos + step < utf8.size()
            && (static_cast<unsigned char>(utf8[pos + step]) & 0xC0) == 0x80)
            ++step;
        pos += step;
    }
    return out;
}

// Plain ASCII is the same in GBK and in UTF-8.
bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::string GbkToUtf8(std::string_view gbk)
{
    if (IsAscii(gbk))
        return std::string(gbk);
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    Iconv& conv = GbkToUtf8Converter();
    size_t pos = 0;
    while (pos < gbk.size()) {
        // Convert character by character runs; a failure is replaced by U+FFFD and the
        // walk goes on behind the bad character.
        const char* in = gbk.data() + pos;
        size_t inLeft = gbk.size() - pos;
        if (conv.valid() && conv.Convert(in, inLeft, out))
            break;
        conv.Reset();
        pos = static_cast<size_t>(in - gbk.data());
        out += "\xEF\xBF\xBD";
        pos += static_cast<size_t>(CharLengthAt(gbk, pos));
    }
    return out;
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    Iconv& conv = Utf8ToGbkConverter();
    if (!conv.valid())
        return std::nullopt;
    const char* in = utf8.data();
    size_t inLeft = utf8.size();
    if (!conv.Convert(in, inLeft, out))
        return std::nullopt;
    return out;
}

std::string Utf8ToGbkLossy(std::string_view utf8, int* replaced)
{
    if (IsAscii(utf8)) {
        if (replaced)
            *replaced = 0;
        return std::string(utf8);
    }
    int count = 0;
    std::string out = ConvertLossy(Utf8ToGbkConverter(), utf8, count);
    if (replaced)
        *replaced = count;
    return out;
}

LossyGbkConverter::LossyGbkConverter()
    : iconv_(new Iconv("GBK", "UTF-8"))
{ }

LossyGbkConverter::~LossyGbkConverter()
{
    delete iconv_;
}

std::string LossyGbkConverter::Convert(std::string_view utf8, int* replaced)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    int count = 0;
    std::string out = ConvertLossy(*iconv_, utf8, count);
    if (replaced)
        *replaced += count;
    return out;
}

std::string_view CharAt(std::string_view text, size_t pos)
{
    return text.substr(std::min(pos, text.size()), static_cast<size_t>(CharLengthAt(text, pos)));
}

int CharCount(std::string_view text)
{
    int count = 0;
    for (size_t pos = 0; pos < text.size(); pos += static_cast<size_t>(CharLengthAt(text, pos)))
        ++count;
    return count;
}

size_t ByteLengthOfChars(std::string_view text, int k)
{
    size_t pos = 0;
    for (int i = 0; i < k && pos < text.size(); ++i)
        pos += static_cast<size_t>(CharLengthAt(text, pos));
    return pos;
}

std::string ReverseCharacters(std::string_view text)
{
    std::string out(text.size(), '\0');
    size_t end = text.size();
    for (size_t pos = 0; pos < text.size();) {
        size_t len = static_cast<size_t>(CharLengthAt(text, pos));
        end -= len;
        out.replace(end, len, text.substr(pos, len));
        pos += len;
    }
    return out;
}

std::string_view TrimLeft(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.substr(start);
}

std::string_view TrimRight(std::string_view text)
{
    // A trailing blank byte can never be the second byte of a wide character in GBK (trail
    // bytes are 0x40 and above), so trimming bytes from the right is multi-byte safe.
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

std::string_view Trim(std::string_view text)
{
    return TrimRight(TrimLeft(text));
}

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (size_t pos = 0; pos < out.size();) {
        int len = CharLengthAt(out, pos);
        if (len == 1 && out[pos] >= 'A' && out[pos] <= 'Z')
            out[pos] = static_cast<char>(out[pos] - 'A' + 'a');
        pos += static_cast<size_t>(len);
    }
    return out;
}

std::string AsciiUpper(std::string_view text)
{
    std::string out(text);
    for (size_t pos = 0; pos < out.size();) {
        int len = CharLengthAt(out, pos);
        if (len == 1 && out[pos] >= 'a' && out[pos] <= 'z')
            out[pos] = static_cast<char>(out[pos] - 'a' + 'A');
        pos += static_cast<size_t>(len);
    }
    return out;
}

} // namespace lumtrax

namespace lumtrax {

std::string ToGbk(std::string_view utf8Literal)
{
    return Utf8ToGbkLossy(utf8Literal);
}

} // namespace lumtrax
