#pragma once

// Tables written as text (CSV and the like): records of fields split by a separator, one
// record a line. Fields follow RFC 4180: a field in double quotes may hold the separator, line
// breaks and doubled quotes ("" for one "); a quote inside an unquoted field is an ordinary
// character. A CR LF, a LF alone or a CR alone ends a record. Blanks around a field are
// trimmed.
//
// The bytes may be GBK or UTF-8: every byte the reader acts on (separators, quotes, line ends,
// blanks) is ASCII below 0x40, which is never part of a multi-byte character in either.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

// The separators a table may use.
inline constexpr char kCommaSeparator = ',';
inline constexpr char kSemicolonSeparator = ';';
inline constexpr char kTabSeparator = '\t';

class DelimitedReader
{
public:
    DelimitedReader(std::string_view text, char separator);

    // Reads the next record into `fields` (at least one field; a blank line gives one empty
    // field); false when the text has ended. A line end at the very end starts no record.
    bool Next(std::vector<std::string>& fields);

    // The line (counted from 1) on which the record last read starts.
    size_t RecordLine() const { return recordLine_; }
    // The text ended inside a quoted field: its field runs to the end of the text.
    bool EndedInsideQuotes() const { return endedInsideQuotes_; }

private:
    // Reads one field from pos_ into `field`; returns the byte that ended it (the separator,
    // '\n' for any line end, or '\0' at the end of the text).
    char ReadField(std::string& field);
    void CountLineBreaks(std::string_view part);

    std::string_view text_;
    char separator_;
    size_t pos_ = 0;
    size_t line_ = 1;
    size_t recordLine_ = 0;
    bool endedInsideQuotes_ = false;
};

// True when every field of the record is empty: a blank line, or one of separators only.
bool IsBlankRecord(const std::vector<std::string>& fields);

// The separator of a table: of comma, semicolon and tab, the one that splits the most of the
// first records into the same number of fields (more than one); on a tie the one giving more
// fields, then tab before semicolon before comma. A comma when none splits.
char DetectSeparator(std::string_view text);

// Whether the first of these records (blank ones left out) reads as a row of column names: in
// some column it holds a text without digits above values most of which have digits, and no
// name in it holds a digit or comes again below it.
bool LooksLikeHeader(const std::vector<std::vector<std::string>>& records);

// Up to `count` records from the start of the text that are not blank.
std::vector<std::vector<std::string>> FirstRecords(
    std::string_view text, char separator, size_t count);

} // namespace lumtrax
