/*
 * Splits delimited text into records and guesses a table's separator and whether its first row
 * names the columns. DelimitedReader moves one position forward through the text: Next gathers a
 * record by calling ReadField until the byte that ended a field is not the separator, and both
 * keep the line count in step. The two guesses work on samples: DetectSeparator draws one for each
 * candidate through FirstRecords, while LooksLikeHeader judges the records it is handed, which
 * must already be split with the right separator.
 */
#include "core/document/delimited_text.h"

#include "core/model/gbk.h"

#include <algorithm>
#include <array>
#include <map>

namespace lumtrax {
namespace {

// Records looked at to tell the separator and the header.
constexpr size_t kSampleRecords = 50;

bool HasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void TrimInPlace(std::string& text)
{
    const std::string_view trimmed = Trim(text);
    if (trimmed.size() == text.size())
        return;
    // Trim's result points into the text itself, so its offset can be computed. The tail is cut
    // before the front, as erasing the front first would shift the offset of the end.
    const size_t start = static_cast<size_t>(trimmed.data() - text.data());
    text.erase(start + trimmed.size());
    text.erase(0, start);
}

} // namespace

DelimitedReader::DelimitedReader(std::string_view text, char separator)
    : text_(text)
    , separator_(separator)
{ }

void DelimitedReader::CountLineBreaks(std::string_view part)
{
    for (size_t i = 0; i < part.size(); ++i) {
        // CR LF is one break; so is a CR or a LF alone.
        if (part[i] == '\n' || (part[i] == '\r' && (i + 1 >= part.size() || part[i + 1] != '\n')))
            ++line_;
    }
}

// Builds the field piece by piece: "a""b"c before a comma adds a, one quote and b, then the c
// behind the closing quote, giving a"bc. Trimming comes last, so blanks just inside the quotes go
// as well.
char DelimitedReader::ReadField(std::string& field)
{
    field.clear();
    const size_t size = text_.size();
    // Blanks before an opening quote do not keep it from opening the field.
    size_t p = pos_;
    // A tab is skipped as a blank only while it is not the separator; otherwise empty columns of a
    // tab-separated table would vanish.
    while (p < size && (text_[p] == ' ' || (text_[p] == '\t' && separator_ != '\t')))
        ++p;
    if (p < size && text_[p] == '"') {
        ++p;
        for (;;) {
            const size_t quote = text_.find('"', p);
            if (quote == std::string_view::npos) {
                // With no closing quote left, the rest of the text becomes this field and reading
                // ends here.
                const std::string_view rest = text_.substr(p);
                CountLineBreaks(rest);
                field.append(rest);
                endedInsideQuotes_ = true;
                pos_ = size;
                TrimInPlace(field);
                return '\0';
            }
            const std::string_view part = text_.substr(p, quote - p);
            CountLineBreaks(part);
            field.append(part);
            if (quote + 1 < size && text_[quote + 1] == '"') {
                field.push_back('"');
                p = quote + 2;
                continue;
            }
            p = quote + 1;
            break;
        }
    }
    // An unquoted field, or what follows a closing quote up to the separator, taken as it is.
    size_t end = p;
    while (end < size && text_[end] != separator_ && text_[end] != '\r' && text_[end] != '\n')
        ++end;
    field.append(text_.substr(p, end - p));
    TrimInPlace(field);
    if (end >= size) {
        pos_ = size;
        return '\0';
    }
    const char stop = text_[end];
    pos_ = end + 1;
    if (stop == separator_)
        return stop;
    // The LF of a CR LF is consumed here, or the next call would read it as an extra blank line.
    if (stop == '\r' && pos_ < size && text_[pos_] == '\n')
        ++pos_;
    ++line_;
    return '\n';
}

bool DelimitedReader::Next(std::vector<std::string>& fields)
{
    if (pos_ >= text_.size())
        return false;
    // Taken before the fields are read, because line breaks inside quotes advance line_ within the
    // record.
    recordLine_ = line_;
    size_t count = 0;
    for (;;) {
        // The caller's strings are reused from record to record; the vector grows only when a
        // record is wider than it.
        if (count == fields.size())
            fields.emplace_back();
        const char stop = ReadField(fields[count++]);
        if (stop != separator_)
            break;
        // A separator as the last byte still opens an (empty) last field.
        if (pos_ >= text_.size()) {
            if (count == fields.size())
                fields.emplace_back();
            fields[count++].clear();
            break;
        }
    }
    // Drops fields left over from a wider record read earlier into the same vector.
    fields.resize(count);
    return true;
}

bool IsBlankRecord(const std::vector<std::string>& fields)
{
    return std::all_of(
        fields.begin(), fields.end(), [](const std::string& field) { return field.empty(); });
}

std::vector<std::vector<std::string>> FirstRecords(
    std::string_view text, char separator, size_t count)
{
    std::vector<std::vector<std::string>> records;
    DelimitedReader reader(text, separator);
    std::vector<std::string> fields;
    // Blank records do not count towards the limit, and reading stops once enough are found, so a
    // long text is not read to its end.
    while (records.size() < count && reader.Next(fields))
        if (!IsBlankRecord(fields))
            records.push_back(fields);
    return records;
}

char DetectSeparator(std::string_view text)
{
    // In order of preference on a tie.
    constexpr std::array<char, 3> candidates
        = { kTabSeparator, kSemicolonSeparator, kCommaSeparator };
    char best = kCommaSeparator;
    size_t bestScore = 0;
    size_t bestFields = 0;
    for (const char separator : candidates) {
        std::map<size_t, size_t> records; // records by their number of fields
        for (const auto& record : FirstRecords(text, separator, kSampleRecords))
            ++records[record.size()];
        size_t score = 0;
        size_t fields = 0;
        for (const auto& [width, count] : records) {
            // Widths come in ascending order from the map. Single-field records never score, and
            // of two equally frequent widths the larger wins.
            if (width > 1 && (count > score || (count == score && width > fields))) {
                score = count;
                fields = width;
            }
        }
        // Ten records split alike score 10 and beat nine alike, whatever their widths. On a full
        // tie the earlier candidate stays, so the order of the array matters.
        if (score > bestScore || (score == bestScore && score > 0 && fields > bestFields)) {
            best = separator;
            bestScore = score;
            bestFields = fields;
        }
    }
    return best;
}

bool LooksLikeHeader(const std::vector<std::vector<std::string>>& records)
{
    if (records.size() < 2)
        return false;
    const std::vector<std::string>& names = records.front();
    bool evidence = false;
    for (size_t column = 0; column < names.size(); ++column) {
        const std::string& name = names[column];
        if (name.empty())
            continue;
        // One name with a digit rules out a header for the whole table, whatever the other columns
        // show.
        if (HasDigit(name))
            return false;
        size_t values = 0;
        size_t withDigits = 0;
        for (size_t row = 1; row < records.size(); ++row) {
            if (column >= records[row].size() || records[row][column].empty())
                continue;
            const std::string& value = records[row][column];
            if (value == name)
                return false;
            ++values;
            if (HasDigit(value))
                ++withDigits;
        }
        // Half is enough: 2 of 4 values with digits count as evidence, 1 of 3 do not. The loop
        // goes on, since a later column can still rule the header out.
        if (values > 0 && withDigits * 2 >= values)
            evidence = true;
    }
    return evidence;
}

} // namespace lumtrax
