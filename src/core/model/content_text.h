#pragma once

// The content language of a page: two lines joined by "\n", a literal backslash "\\", one
// automatic counter ("\A", "\H", "\W") and printer symbols ("\V"). This unit splits a content
// into its lines, expands escapes and counters, and measures and cuts raw lines.

#include "core/model/interface_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

class UserPrompts;

// Message shown when a line count other than 1 or 2 reaches the line split.
inline constexpr const char* kBadLineCountMessage = UserText("Core", "行数错误，无法显示。");

struct ContentLines
{
    std::string line1;
    std::string line2;
    int counterCount = 0; // values of the expanded counter; 0 without counter
};

// Splits a content for line count 1 or 2 (any other count is reported through `prompts`, when
// given, and taken as 1). With `raw` the lines are only split, else each is expanded with the
// counter index; both lines share one counter state. `measuring` switches on the
// widest-counter rule.
ContentLines SplitContentLines(std::string_view content, int lineCount, int counterIndex, bool raw,
    bool measuring = false, UserPrompts* prompts = nullptr);

// Expands one line (line number 0 or 1). `counterCount` is the shared counter state: read to
// decide whether line 1 may still expand a counter, and set when a counter is expanded.
std::string ExpandLine(std::string_view line, int counterIndex, int& counterCount, int lineNumber,
    bool measuring = false);

struct CounterValue
{
    std::string text;
    int count = 0;
};

// The value of a numeric counter for the index: `digits` are its four digit characters,
// `fill` the fill text ("", "0" or " "), `kind` 'A' (decimal) or 'H' (hexadecimal), either
// case. std::nullopt when the digits are not valid for the kind.
std::optional<CounterValue> FormatCounter(std::string_view digits, std::string_view fill, char kind,
    int counterIndex, bool measuring = false);

// The longest prefix of a raw line, escapes kept whole, whose expansion reaches
// `outputLimit` bytes (the last item may carry it past the limit). Counters are formed with
// the measuring switch on and index 0; `counterCount` is the shared state as in ExpandLine.
std::string PrefixByOutputLength(
    std::string_view rawLine, int outputLimit, int lineNumber, int& counterCount);

// Bytes the printer's page store takes for the content in text mode.
int StoredSize(std::string_view content);

// The fill text of a fill selector character: "0" none, "1" zero, "2" blank; nullopt for any
// other character.
std::optional<std::string_view> FillText(char selector);

// True when the four characters are a well-formed symbol code: digits r1 r2 c1 c2 with r1 and
// c1 from 0 to 8 and row and column both from 1 to 81.
bool IsSymbolCode(std::string_view fourChars);

} // namespace lumtrax
