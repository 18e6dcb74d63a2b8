#include "core/model/settings_file.h"

#include "core/model/file_bytes.h"
#include "core/model/gbk.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace lumtrax {
namespace {

// One line of the file: where it starts, where its text ends and where the next line starts
// (the difference is its line break, if any).
struct Line
{
    size_t begin;
    size_t textEnd;
    size_t end;
};

std::vector<Line> SplitLines(const std::string& content)
{
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < content.size()) {
        const size_t newline = content.find('\n', pos);
        const size_t end = newline == std::string::npos ? content.size() : newline + 1;
        size_t textEnd = newline == std::string::npos ? content.size() : newline;
        if (textEnd > pos && content[textEnd - 1] == '\r')
            --textEnd;
        lines.push_back({ pos, textEnd, end });
        pos = end;
    }
    return lines;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view text)
{
    text = TrimLeft(text);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    text.remove_prefix(1);
    const size_t close = text.find(']');
    return Trim(close == std::string_view::npos ? text : text.substr(0, close));
}

struct KeyLine
{
    std::string_view key;
    std::string_view value;
};

// A "key=value" line; comments (";") and lines without "=" are none.
std::optional<KeyLine> KeyOf(std::string_view text)
{
    const std::string_view trimmed = TrimLeft(text);
    if (trimmed.empty() || trimmed.front() == ';')
        return std::nullopt;
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine { Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1)) };
}

struct Document
{
    std::string content;
    std::vector<Line> lines;

    std::string_view Text(const Line& line) const
    {
        return std::string_view(content).substr(line.begin, line.textEnd - line.begin);
    }

    // Index of the first line of the first matching section's body and one past its last line.
    struct Range
    {
        size_t header;
        size_t first;
        size_t last;
    };
    std::optional<Range> FindSection(std::string_view section) const
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto name = SectionName(Text(lines[i]));
            if (!name || !SameName(*name, section))
                continue;
            size_t j = i + 1;
            while (j < lines.size() && !SectionName(Text(lines[j])))
                ++j;
            return Range { i, i + 1, j };
        }
        return std::nullopt;
    }

    std::optional<size_t> FindKey(const Range& range, std::string_view key) const
    {
        for (size_t i = range.first; i < range.last; ++i) {
            const auto line = KeyOf(Text(lines[i]));
            if (line && SameName(line->key, key))
                return i;
        }
        return std::nullopt;
    }

    // The line break the file already uses, so added lines match the rest.
    std::string LineBreak() const
    {
        if (!lines.empty() && lines.front().end > lines.front().textEnd + 1)
            return "\r\n";
        return "\n";
    }
};

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Document Load(const std::string& path)
{
    Document doc;
    doc.content = ReadWholeFile(path).value_or(std::string());
    doc.lines = SplitLines(doc.content);
    return doc;
}

// A line break inside a name or value would let the text become lines of its own (a file
// name holding "\n[Printer]\nLPT1=..." would redirect the printer), so such texts are refused.
bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool ValidSection(std::string_view section)
{
    return !Trim(section).empty() && !HasLineBreak(section)
        && section.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view key)
{
    const std::string_view trimmed = Trim(key);
    return !trimmed.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos
        && trimmed.front() != '[' && trimmed.front() != ';';
}

bool Save(const std::string& path, const std::string& content)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    return WriteFileAtomically(path, content) == AtomicWriteResult::Ok;
}

int ParseInt(std::string_view text)
{
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

} // namespace

SettingsFile::SettingsFile(std::string path)
    : path_(std::move(path))
{ }

std::string SettingsFile::DefaultPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = ::getpwuid(::getuid());
            home = user ? user->pw_dir : "";
        }
        folder = std::string(home) + "/.config";
    }
    return folder + "/lumtrax/Lumtrax.ini";
}

int SettingsFile::ReadInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const Document doc = Load(path_);
    const auto range = doc.FindSection(section);
    if (!range)
        return defaultValue;
    const auto line = doc.FindKey(*range, key);
    if (!line)
        return defaultValue;
    return ParseInt(KeyOf(doc.Text(doc.lines[*line]))->value);
}

std::string SettingsFile::ReadString(
    std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const Document doc = Load(path_);
    const auto range = doc.FindSection(section);
    if (!range)
        return std::string(defaultValue);
    const auto line = doc.FindKey(*range, key);
    if (!line)
        return std::string(defaultValue);
    return std::string(KeyOf(doc.Text(doc.lines[*line]))->value);
}

bool SettingsFile::WriteInt(std::string_view section, std::string_view key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

bool SettingsFile::WriteString(
    std::string_view section, std::string_view key, std::string_view value)
{
    if (!ValidSection(section) || !ValidKey(key) || HasLineBreak(value))
        return false;
    Document doc = Load(path_);
    const std::string lineBreak = doc.LineBreak();
    const std::string keyLine = std::string(Trim(key)) + "=" + std::string(value);
    std::string& content = doc.content;

    const auto range = doc.FindSection(section);
    if (!range) {
        if (!content.empty() && content.back() != '\n')
            content += lineBreak;
        if (!content.empty())
            content += lineBreak;
        content += "[" + std::string(Trim(section)) + "]" + lineBreak + keyLine + lineBreak;
        return Save(path_, content);
    }

    if (const auto line = doc.FindKey(*range, key)) {
        const Line& l = doc.lines[*line];
        content.replace(l.begin, l.textEnd - l.begin, keyLine);
        return Save(path_, content);
    }

    // A new key goes behind the last non-blank line of its section, so blank lines that
    // separate it from the next section stay where they are.
    size_t after = range->header;
    for (size_t i = range->first; i < range->last; ++i)
        if (!Trim(doc.Text(doc.lines[i])).empty())
            after = i;
    const Line& l = doc.lines[after];
    std::string insert = keyLine + lineBreak;
    if (l.end == l.textEnd) // the last line of a file without a final line break
        insert = lineBreak + keyLine;
    content.insert(l.end, insert);
    return Save(path_, content);
}

bool SettingsFile::EmptySection(std::string_view section)
{
    Document doc = Load(path_);
    const auto range = doc.FindSection(section);
    if (!range)
        return true;
    std::string kept;
    kept.reserve(doc.content.size());
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const Line& l = doc.lines[i];
        if (i >= range->first && i < range->last && KeyOf(doc.Text(l)))
            continue;
        kept.append(doc.content, l.begin, l.end - l.begin);
    }
    if (kept == doc.content)
        return true;
    return Save(path_, kept);
}

} // namespace lumtrax
