#include "core/model/settings_file.h"

#include "core/model/file_bytes.h"
#include "core/model/gbk.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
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

// Lines end with CR LF, LF or a CR alone: a line added behind one that ends in a bare CR
// would otherwise be glued onto it.
std::vector<Line> SplitLines(const std::string& content)
{
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < content.size()) {
        const size_t brk = content.find_first_of("\r\n", pos);
        if (brk == std::string::npos) {
            lines.push_back({ pos, content.size(), content.size() });
            break;
        }
        size_t end = brk + 1;
        if (content[brk] == '\r' && end < content.size() && content[end] == '\n')
            ++end;
        lines.push_back({ pos, brk, end });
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
    // Index of a section's "[name]" line, of the first line of its body and one past its last.
    struct Range
    {
        size_t header;
        size_t first;
        size_t last;
    };
    struct Section
    {
        std::string name; // lower case
        Range range;
    };

    std::string content;
    std::vector<Line> lines;
    std::vector<Section> sections; // in file order

    explicit Document(std::string text = {})
        : content(std::move(text))
        , lines(SplitLines(content))
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto name = SectionName(Text(lines[i]));
            if (!name)
                continue;
            if (!sections.empty())
                sections.back().range.last = i;
            sections.push_back({ AsciiLower(*name), { i, i + 1, lines.size() } });
        }
    }

    std::string_view Text(const Line& line) const
    {
        return std::string_view(content).substr(line.begin, line.textEnd - line.begin);
    }

    // The first section of the name; a later one of the same name is never read.
    std::optional<Range> FindSection(std::string_view section) const
    {
        const std::string name = AsciiLower(Trim(section));
        for (const Section& s : sections)
            if (s.name == name)
                return s.range;
        return std::nullopt;
    }

    std::optional<size_t> FindKey(const Range& range, std::string_view key) const
    {
        key = Trim(key);
        for (size_t i = range.first; i < range.last; ++i) {
            const auto line = KeyOf(Text(lines[i]));
            if (line && SameName(line->key, key))
                return i;
        }
        return std::nullopt;
    }

    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const
    {
        const auto range = FindSection(section);
        if (!range)
            return std::nullopt;
        const auto line = FindKey(*range, key);
        if (!line)
            return std::nullopt;
        return KeyOf(Text(lines[*line]))->value;
    }

    // The line break the file already uses, so added lines match the rest.
    std::string LineBreak() const
    {
        if (!lines.empty() && lines.front().end > lines.front().textEnd)
            return content.substr(lines.front().textEnd, lines.front().end - lines.front().textEnd);
        return "\n";
    }

    bool EndsWithoutLineBreak() const
    {
        return !lines.empty() && lines.back().end == lines.back().textEnd;
    }
};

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

bool Save(const std::string& path, std::string_view content)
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

int64_t NowNs()
{
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// File times move in coarse steps: a change made soon after a read can leave size and time as
// they were. A file modified this shortly before it was read is read again next time.
constexpr int64_t kRacyChangeNs = 2000000000;

} // namespace

struct SettingsFile::Cache
{
    bool trusted = false; // the stamp alone tells whether the file has changed since
    std::optional<FileStamp> stamp;
    Document doc;
    std::optional<FileError> error;
};

SettingsFile::SettingsFile(std::string path)
    : path_(std::move(path))
    , cache_(std::make_unique<Cache>())
{ }

SettingsFile::~SettingsFile() = default;
SettingsFile::SettingsFile(SettingsFile&&) noexcept = default;
SettingsFile& SettingsFile::operator=(SettingsFile&&) noexcept = default;

const SettingsFile::Cache& SettingsFile::Current() const
{
    Cache& cache = *cache_;
    const std::optional<FileStamp> now = StampOf(path_);
    if (!now) {
        const int error = errno;
        cache = Cache();
        // A missing file (or folder) is no error: every key reads its default.
        if (error != ENOENT && error != ENOTDIR)
            cache.error = FileError::System(path_, error);
        return cache;
    }
    if (cache.trusted && cache.stamp == now)
        return cache;

    const int64_t readAt = NowNs();
    FileError error;
    FileStamp stamp;
    std::optional<std::string> bytes = ReadWholeFile(path_, &error, kReaderByteLimit, &stamp);
    cache = Cache();
    if (!bytes) {
        cache.error = std::move(error);
        return cache;
    }
    cache.doc = Document(std::move(*bytes));
    cache.stamp = stamp;
    cache.trusted = stamp.modifiedNs < readAt - kRacyChangeNs;
    return cache;
}

bool SettingsFile::Store(std::string content)
{
    if (!Save(path_, content))
        return false;
    // What the file holds now is known, but its time is of now: it is looked at again.
    Cache& cache = *cache_;
    cache = Cache();
    cache.stamp = StampOf(path_);
    cache.doc = Document(std::move(content));
    return true;
}

std::string SettingsFile::UserFolder()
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
    return folder + "/lumtrax";
}

std::string SettingsFile::DefaultPath()
{
    return UserFolder() + "/Lumtrax.ini";
}

int SettingsFile::ReadInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto value = Current().doc.Value(section, key);
    return value ? ParseInt(*value) : defaultValue;
}

std::string SettingsFile::ReadString(
    std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const auto value = Current().doc.Value(section, key);
    return std::string(value ? *value : defaultValue);
}

std::optional<FileError> SettingsFile::ReadError() const
{
    return Current().error;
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
    const Cache& current = Current();
    if (current.error)
        return false; // a file that could not be read is not replaced by one key
    const Document& doc = current.doc;
    const std::string lineBreak = doc.LineBreak();
    const std::string keyLine = std::string(Trim(key)) + "=" + std::string(value);
    std::string content = doc.content;

    const auto range = doc.FindSection(section);
    if (!range) {
        if (doc.EndsWithoutLineBreak())
            content += lineBreak;
        if (!content.empty())
            content += lineBreak;
        content += "[" + std::string(Trim(section)) + "]" + lineBreak + keyLine + lineBreak;
        return Store(std::move(content));
    }

    if (const auto line = doc.FindKey(*range, key)) {
        const Line& l = doc.lines[*line];
        content.replace(l.begin, l.textEnd - l.begin, keyLine);
        return Store(std::move(content));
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
    return Store(std::move(content));
}

bool SettingsFile::EmptySection(std::string_view section)
{
    const Cache& current = Current();
    if (current.error)
        return false;
    const Document& doc = current.doc;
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
    return Store(std::move(kept));
}

} // namespace lumtrax
