/*
 * Turns a numbering pattern into pages and puts them into the document as one table insertion.
 * Page k is computed directly from k, without a running counter, so the contents can be made in
 * any order. SeriesProblem has to pass before pages are made: the page count and the number
 * arithmetic rely on the ranges it checks. InsertPageSeries runs that check itself, builds and
 * fit-tests the pages outside the document, and hands them to InsertTablePages, which also handles
 * the selection.
 */
#include "core/document/page_series.h"

#include "core/document/page_list_operations.h"
#include "core/document/table_import.h"
#include "core/model/file_error.h"
#include "core/model/interface_text.h"

#include <algorithm>
#include <cstdlib>

namespace lumtrax {
namespace {

std::string Number(long long value, int digits)
{
    std::string text = std::to_string(value);
    // Digits are a minimum width: 7 with three digits gives 007, while 1250 keeps all four of its
    // digits.
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    return text;
}

std::string LineText(const SeriesLine& line, long long value)
{
    return line.prefix + Number(value, line.digits) + line.suffix;
}

bool InRange(long long value)
{
    return value >= 0 && value <= kMaxSeriesNumber;
}

long long Line1Value(const PageSeries& series, size_t k)
{
    // The step is a distance, so the order of start and end decides its sign. From 10 to 1 in
    // steps of 3, page 2 gets 10 - 6 = 4.
    const long long offset = static_cast<long long>(k) * series.line1.step;
    return series.end >= series.line1.start ? series.line1.start + offset
                                            : series.line1.start - offset;
}

long long Line2Value(const SeriesLine& line, size_t k)
{
    return line.start + static_cast<long long>(k) * line.step;
}

bool DigitsValid(const SeriesLine& line)
{
    return line.digits >= 1 && line.digits <= kMaxSeriesDigits;
}

} // namespace

size_t SeriesPageCount(const PageSeries& series)
{
    const SeriesLine& line = series.line1;
    if (line.step < 1 || !InRange(line.start) || !InRange(series.end))
        return 0;
    // Division drops a last step that would pass the end: 1 to 10 in steps of 4 gives 9 / 4 + 1 =
    // 3 pages, numbered 1, 5 and 9. The test above rules out a step of zero.
    return static_cast<size_t>(std::llabs(series.end - line.start) / line.step) + 1;
}

std::optional<std::string> SeriesProblem(const PageSeries& series, size_t room)
{
    const long long most = kMaxSeriesNumber;
    if (!InRange(series.line1.start) || !InRange(series.end))
        return LocalizedFormat(
            UserText("Core", "第一行的起始和结束数字应在0到%1之间。"), { std::to_string(most) });
    if (series.line1.step < 1)
        return Localized(UserText("Core", "第一行的步长应至少为1。"));
    if (!DigitsValid(series.line1) || (series.line2 && !DigitsValid(*series.line2)))
        return LocalizedFormat(
            UserText("Core", "位数应在1到%1之间。"), { std::to_string(kMaxSeriesDigits) });
    // Start, end and step have passed by now, so the count is at least 1 and count - 1 below
    // cannot wrap.
    const size_t count = SeriesPageCount(series);
    if (count > room)
        return LocalizedFormat(
            UserText("Core", "这个序列有%1个页面，超过了文档还能容纳的%2个页面。"),
            { std::to_string(count), std::to_string(room) });
    if (series.line2) {
        const SeriesLine& line2 = *series.line2;
        // The number changes by the same amount on every page, so the first and last values bound
        // all those between. Start 5 with step -2 holds for three pages (5, 3, 1) and is refused
        // for four. The limit on the step is tested before the multiplication, to keep the product
        // small.
        if (!InRange(line2.start) || std::llabs(line2.step) > most
            || !InRange(Line2Value(line2, count - 1)))
            return LocalizedFormat(UserText("Core", "第二行的数字在序列中应保持在0到%1之间。"),
                { std::to_string(most) });
    }
    return std::nullopt;
}

std::string SeriesContent(const PageSeries& series, size_t k)
{
    std::string content = LineText(series.line1, Line1Value(series, k));
    // This is a backslash and the letter n, the content's own line break escape, not a line feed
    // byte.
    if (series.line2)
        content += "\\n" + LineText(*series.line2, Line2Value(*series.line2, k));
    return content;
}

SeriesOutcome InsertPageSeries(EditorState& state, const PageSeries& series, const FitContext& fit)
{
    // The inner minimum keeps the unsigned subtraction from wrapping if the list already holds
    // more than the limit.
    const size_t room = kDocumentPageLimit - std::min(kDocumentPageLimit, state.pages.size());
    if (SeriesProblem(series, room))
        return {};
    PageRecord format = NewPageFormat(state.pages);
    format[PageColumn::Lines] = series.line2 ? "2" : "1";
    const size_t count = SeriesPageCount(series);
    TablePages made;
    made.pages.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        PageRecord page = format;
        page[PageColumn::Content] = SeriesContent(series, k);
        // Tested after the line count was set in the format, so the page is judged with its real
        // number of lines. The index stored is relative to the series; InsertTablePages adds the
        // insertion position.
        if (!FitTest(page, PageColumn::Content, page[PageColumn::Content], fit).fits)
            made.notFitting.push_back(k);
        made.pages.push_back(std::move(page));
    }
    SeriesOutcome outcome;
    // Counted before `made` is moved away in the next statement.
    outcome.pagesNotFitting = static_cast<int>(made.notFitting.size());
    outcome.pagesAdded = InsertTablePages(state.pages, state.modified, std::move(made));
    return outcome;
}

std::string SeriesMessage(const SeriesOutcome& outcome)
{
    std::string message = LocalizedFormat(
        UserText("Core", "已插入%1个页面。"), { std::to_string(outcome.pagesAdded) });
    if (outcome.pagesNotFitting > 0)
        message += LocalizedFormat(
            UserText("Core", "\n其中%1个页面超出打印机可打印的区域，已选中这些页面。"),
            { std::to_string(outcome.pagesNotFitting) });
    return message;
}

} // namespace lumtrax
