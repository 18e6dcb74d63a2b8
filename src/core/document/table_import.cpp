/*
 * Reads delimited text as records and makes pages of them, each row giving one or more pages or a
 * reason for skipping it. Preview and import share ForEachRow and RowBuilder, so a previewed row
 * is built just as it is imported. Cells are converted to GBK and cleaned before content is
 * composed, fit-tested and given its repeat counts. BuildTablePages collects the pages without
 * touching the document, and InsertTablePages then adds them in one go; a table that exceeds the
 * room yields no pages at all. The summary gathered on the way supplies the figures of the final
 * message.
 */
#include "core/document/table_import.h"

#include "core/document/delimited_text.h"
#include "core/document/format_commands.h"
#include "core/document/text_import.h"
#include "core/document/text_import_encoding.h"
#include "core/model/content_text.h"
#include "core/model/gbk.h"
#include "core/model/interface_text.h"

#include <algorithm>

namespace lumtrax {
namespace {

// Records looked at to tell the header.
constexpr size_t kHeaderSample = 50;
// Line numbers a message names per reason.
constexpr size_t kLinesNamed = 5;

// A byte order mark left in place would become part of the first cell. The result is a view into
// the caller's bytes.
std::string_view TableText(std::string_view bytes, TableEncoding encoding)
{
    if (encoding == TableEncoding::Utf8 && bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return bytes;
}

// A cell as page text: line breaks and TABs become blanks, other control bytes go (no byte
// below 0x20 is part of a GBK character), blanks around it are trimmed.
std::string CleanCell(std::string_view gbk)
{
    std::string out;
    out.reserve(gbk.size());
    for (size_t i = 0; i < gbk.size(); ++i) {
        const char c = gbk[i];
        if (c == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n')
            continue; // the LF behind it makes the blank
        if (c == '\r' || c == '\n' || c == '\t')
            out.push_back(' ');
        else if (static_cast<unsigned char>(c) >= 0x20)
            out.push_back(c);
    }
    // Trimming comes last, so line breaks and TABs at either end, blanks by now, go as well.
    return std::string(Trim(out));
}

// Every backslash doubled, so that the content shows it as written; the second byte of a wide
// character may be 0x5C too and is left alone.
std::string EscapeBackslashes(std::string_view gbk)
{
    std::string out;
    out.reserve(gbk.size() + 4);
    for (size_t pos = 0; pos < gbk.size();) {
        const int length = CharLengthAt(gbk, pos);
        if (length == 1 && gbk[pos] == '\\')
            out.push_back('\\');
        out.append(gbk.substr(pos, static_cast<size_t>(length)));
        pos += static_cast<size_t>(length);
    }
    return out;
}

// Builds the page of one record after another from a private copy of the template format. Options
// and fit context are held by reference and must outlive the builder.
class RowBuilder
{
public:
    RowBuilder(const TableImportOptions& options, const FitContext& fit)
        : options_(options)
        , fit_(fit)
        , format_(options.format)
    {
        format_[PageColumn::Number].clear();
        format_[PageColumn::Content].clear();
        // Parsed once here, as it serves every row when no quantity column is chosen.
        templateRepeat_ = ParseFieldValue(format_[PageColumn::Repeat], FieldKind::RepeatCount);
    }

    // The cell of a column (from 1) as GBK page text; empty when the row is shorter.
    std::string Cell(const std::vector<std::string>& fields, int column, int& replaced)
    {
        // Columns count from 1, so 0 stands for a column that is not used and yields an empty
        // cell.
        if (column < 1 || static_cast<size_t>(column) > fields.size())
            return {};
        const std::string& field = fields[static_cast<size_t>(column - 1)];
        if (options_.encoding == TableEncoding::Utf8)
            return CleanCell(converter_.Convert(field, &replaced));
        return CleanCell(field);
    }

    TableRow Build(const std::vector<std::string>& fields, size_t line)
    {
        TableRow row;
        row.line = line;
        int replaced = 0;
        const std::string line1 = Cell(fields, options_.line1Column, replaced);
        // Tested before the quantity: a row lacking its first text is reported for that alone,
        // even if its second text is filled or its quantity is bad.
        if (line1.empty()) {
            row.status = TableRowStatus::NoContent;
            return row;
        }
        const std::string line2 = Cell(fields, options_.line2Column, replaced);
        std::string content = options_.keepEscapes ? line1 : EscapeBackslashes(line1);
        // The separator is added after the cells were escaped; escaping the joined text would
        // double its backslash and show it as characters.
        if (!line2.empty())
            content += "\\n" + (options_.keepEscapes ? line2 : EscapeBackslashes(line2));
        std::optional<int> quantity = templateRepeat_;
        if (options_.quantityColumn > 0) {
            // Characters replaced in the quantity cell do not reach a page, so they stay out of
            // the row's count.
            int ignored = 0;
            std::string cell = Cell(fields, options_.quantityColumn, ignored);
            quantity = ParseQuantity(cell);
            if (!quantity) {
                row.status = TableRowStatus::BadQuantity;
                // The content and the cell as read go along with the bad status, so a preview can
                // show what was refused.
                row.page[PageColumn::Content] = std::move(content);
                row.quantityCell = std::move(cell);
                return row;
            }
        }
        // With escapes kept, the first cell can hold a line break of its own: `A\nB` makes two
        // lines without any second cell. Otherwise its backslash was doubled and only the second
        // cell can add a line.
        const bool twoLines = options_.keepEscapes
            ? !SplitContentLines(content, 2, 0, true).line2.empty()
            : !line2.empty();

        row.page = format_;
        row.page[PageColumn::Lines] = twoLines ? "2" : "1";
        if (options_.quantityColumn > 0) {
            row.repeats = SplitQuantity(*quantity);
            // ParseQuantity gives at least 1, so SplitQuantity returns at least one element and
            // front() is valid.
            row.page[PageColumn::Repeat] = std::to_string(row.repeats.front());
        } else {
            row.repeats = { templateRepeat_ };
        }
        // Line count and repeat are already in the page when it is tested. Wide characters in a 2
        // mm font count as not fitting even when the measured size would pass. The content is
        // moved into the page only afterwards, since both tests read it.
        row.fits = FitTest(row.page, PageColumn::Content, content, fit_).fits
            && !(HasWideChar(content) && Names2mmFont(row.page[PageColumn::Font]));
        row.page[PageColumn::Content] = std::move(content);
        row.replaced = replaced;
        return row;
    }

private:
    const TableImportOptions& options_;
    const FitContext& fit_;
    PageRecord format_;
    int templateRepeat_ = 1;
    LossyGbkConverter converter_;
};

// Calls `onRow` with every row that is not blank, the header left out, until it returns
// false. Returns whether the text ended inside a quoted field.
template<typename OnRow>
bool ForEachRow(std::string_view fileBytes, const TableImportOptions& options,
    const FitContext& fit, OnRow onRow)
{
    DelimitedReader reader(TableText(fileBytes, options.encoding), options.separator);
    RowBuilder builder(options, fit);
    std::vector<std::string> fields;
    bool first = true;
    while (reader.Next(fields)) {
        // Skipped before `first` is cleared, so blank records ahead of the header do not take its
        // place.
        if (IsBlankRecord(fields))
            continue;
        const bool header = first && options.header;
        first = false;
        if (header)
            continue;
        if (!onRow(builder.Build(fields, reader.RecordLine())))
            break;
    }
    // When `onRow` stopped the loop early, this tells only about the text read up to there.
    return reader.EndedInsideQuotes();
}

std::string LineList(const std::vector<size_t>& lines)
{
    std::string numbers;
    for (size_t i = 0; i < lines.size() && i < kLinesNamed; ++i) {
        if (i > 0)
            numbers += Localized(UserText("Core", "、"));
        numbers += std::to_string(lines[i]);
    }
    return LocalizedFormat(lines.size() > kLinesNamed ? UserText("Core", "（第%1行等）")
                                                      : UserText("Core", "（第%1行）"),
        { numbers });
}

} // namespace

TableDetection DetectTable(std::string_view fileBytes)
{
    TableDetection detection;
    detection.byteOrderMark = fileBytes.starts_with(kUtf8ByteOrderMark);
    // A byte order mark settles the encoding without a look at the rest. Plain ASCII is valid
    // UTF-8 and so is read as UTF-8; GBK is what remains.
    detection.encoding = detection.byteOrderMark || IsValidUtf8(fileBytes) ? TableEncoding::Utf8
                                                                           : TableEncoding::Gbk;
    const std::string_view text = TableText(fileBytes, detection.encoding);
    // The order matters: the encoding decides whether a mark is cut off, and the header can be
    // judged only once the separator splits the sample into fields.
    detection.separator = DetectSeparator(text);
    detection.header = LooksLikeHeader(FirstRecords(text, detection.separator, kHeaderSample));
    return detection;
}

TableImportOptions DetectedOptions(std::string_view fileBytes)
{
    const TableDetection detection = DetectTable(fileBytes);
    // Columns and page format keep their defaults; detection says nothing about them.
    TableImportOptions options;
    options.encoding = detection.encoding;
    options.separator = detection.separator;
    options.header = detection.header;
    return options;
}

TableImportOptions PastedLinesOptions(const PageRecord& format, bool keepEscapes)
{
    TableImportOptions options;
    options.encoding = TableEncoding::Utf8;
    // Text ahead of a TAB becomes the first line of the label and the field behind it the second.
    options.separator = kTabSeparator;
    options.header = false;
    options.line1Column = 1;
    options.line2Column = 2;
    options.keepEscapes = keepEscapes;
    options.format = format;
    return options;
}

TableShape ScanTable(std::string_view fileBytes, const TableImportOptions& options)
{
    TableShape shape;
    DelimitedReader reader(TableText(fileBytes, options.encoding), options.separator);
    std::vector<std::string> fields;
    bool first = true;
    while (reader.Next(fields)) {
        if (IsBlankRecord(fields))
            continue;
        // The widest record counts, the header included, so there can be more columns than names.
        shape.columns = std::max(shape.columns, static_cast<int>(fields.size()));
        if (first && options.header) {
            for (const std::string& field : fields)
                shape.names.push_back(options.encoding == TableEncoding::Utf8
                        ? std::string(Trim(field))
                        : GbkToUtf8(CleanCell(field)));
        } else {
            ++shape.rows;
        }
        first = false;
    }
    return shape;
}

std::vector<TableRow> PreviewTableRows(std::string_view fileBytes,
    const TableImportOptions& options, const FitContext& fit, size_t count)
{
    std::vector<TableRow> rows;
    // The callback below compares only after adding a row, so a count of 0 would otherwise return
    // one.
    if (count == 0)
        return rows;
    ForEachRow(fileBytes, options, fit, [&](TableRow row) {
        rows.push_back(std::move(row));
        return rows.size() < count;
    });
    return rows;
}

TablePages BuildTablePages(std::string_view fileBytes, const TableImportOptions& options,
    const FitContext& fit, size_t maxPages)
{
    TablePages result;
    // Most rows make one page; growing the vector row by row would move every page many times.
    const std::string_view text = TableText(fileBytes, options.encoding);
    // An estimate from the line feeds, plus one for a last line without any. Split quantities can
    // still make the vector grow.
    result.pages.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    TableImportSummary& summary = result.summary;
    summary.endedInsideQuotes = ForEachRow(fileBytes, options, fit, [&](TableRow row) {
        // Skipped rows are counted too, but take none of the room.
        ++summary.rows;
        switch (row.status) {
        case TableRowStatus::NoContent:
            summary.noContentLines.push_back(row.line);
            return true;
        case TableRowStatus::BadQuantity:
            summary.badQuantityLines.push_back(row.line);
            return true;
        case TableRowStatus::Pages:
            break;
        }
        // The whole row is tested before any of its pages is added. With room for 10 and 9 pages
        // made, a row that splits into two ends the import here.
        if (result.pages.size() + row.repeats.size() > maxPages) {
            summary.tooManyPages = true;
            return false;
        }
        summary.replacedCharacters += row.replaced;
        if (row.repeats.size() > 1)
            ++summary.rowsSplit;
        for (size_t i = 0; i < row.repeats.size(); ++i) {
            // The index is taken before the page is added and so is that page's own. One fit
            // result applies to all pages of a split row.
            if (!row.fits)
                result.notFitting.push_back(result.pages.size());
            const bool last = i + 1 == row.repeats.size();
            // Earlier rounds copy because the page is needed again; only the last may move it.
            result.pages.push_back(last ? std::move(row.page) : row.page);
            if (options.quantityColumn > 0)
                result.pages.back()[PageColumn::Repeat] = std::to_string(row.repeats[i]);
        }
        return true;
    });
    if (summary.tooManyPages) {
        // Pages and counts gathered so far are dropped. Only the refusal and the rows read, up to
        // and including the one that did not fit, are passed on.
        TableImportSummary refused;
        refused.tooManyPages = true;
        refused.rows = summary.rows;
        return { {}, {}, refused };
    }
    summary.pagesAdded = static_cast<int>(result.pages.size());
    summary.pagesNotFitting = static_cast<int>(result.notFitting.size());
    return result;
}

int InsertTablePages(PageList& pages, bool& modified, TablePages table)
{
    // Read before the pages are moved away in the next statement.
    const size_t count = table.pages.size();
    const size_t position = InsertImportedRows(pages, modified, std::move(table.pages));
    if (count > 0 && !table.notFitting.empty()) {
        std::vector<size_t> rows;
        rows.reserve(table.notFitting.size());
        // Indexes from the table become list rows by adding the position the import went to: index
        // 3 inserted at row 10 is row 13.
        for (const size_t index : table.notFitting)
            rows.push_back(position + index);
        pages.SelectOnly(rows);
    }
    return static_cast<int>(count);
}

TableImportSummary ImportTable(EditorState& state, std::string_view fileBytes,
    const TableImportOptions& options, const FitContext& fit)
{
    // Clamped so that the unsigned subtraction gives 0, not a huge room, for a list already beyond
    // the limit.
    const size_t room = kDocumentPageLimit - std::min(kDocumentPageLimit, state.pages.size());
    TablePages table = BuildTablePages(fileBytes, options, fit, room);
    // Copied first, as the table is moved into the insertion below.
    TableImportSummary summary = table.summary;
    if (!summary.tooManyPages)
        InsertTablePages(state.pages, state.modified, std::move(table));
    return summary;
}

bool HasTableImportNotes(const TableImportSummary& summary)
{
    // The number of pages added is no note, so a plain import with nothing else to tell gives
    // false.
    return summary.tooManyPages || summary.pagesNotFitting > 0 || summary.rowsSplit > 0
        || summary.SkippedRows() > 0 || summary.replacedCharacters > 0 || summary.endedInsideQuotes;
}

std::string TableImportMessage(const TableImportSummary& summary)
{
    // A refused import has only this to say; its other counts were cleared in BuildTablePages.
    if (summary.tooManyPages)
        return LocalizedFormat(
            UserText("Core", "表格的行会使页面超过%1个的上限，没有导入任何页面。"),
            { std::to_string(kDocumentPageLimit) });
    std::string message = ImportDoneMessage(summary.pagesAdded);
    if (summary.pagesNotFitting > 0)
        message += LocalizedFormat(
            UserText("Core", "\n其中%1个页面超出打印机可打印的区域，已选中这些页面。"),
            { std::to_string(summary.pagesNotFitting) });
    if (summary.rowsSplit > 0)
        message += LocalizedFormat(
            UserText("Core", "\n数量大于%1的%2行分成了多个页面，每个页面最多重复%1次。"),
            { std::to_string(kMaxRepeatPerPage), std::to_string(summary.rowsSplit) });
    if (summary.SkippedRows() > 0) {
        message += LocalizedFormat(
            UserText("Core", "\n跳过%1行："), { std::to_string(summary.SkippedRows()) });
        bool first = true;
        if (!summary.noContentLines.empty()) {
            message += LocalizedFormat(UserText("Core", "第一行内容为空%1行"),
                           { std::to_string(summary.noContentLines.size()) })
                + LineList(summary.noContentLines);
            first = false;
        }
        if (!summary.badQuantityLines.empty()) {
            // Joins the two reasons, and is left out when the first one does not appear.
            if (!first)
                message += Localized(UserText("Core", "；"));
            message += LocalizedFormat(UserText("Core", "数量不是1到%1的整数%2行"),
                           { std::to_string(kMaxTableQuantity),
                               std::to_string(summary.badQuantityLines.size()) })
                + LineList(summary.badQuantityLines);
        }
        message += Localized(UserText("Core", "。"));
    }
    if (summary.replacedCharacters > 0)
        message += LocalizedFormat(UserText("Core", "\n%1个字符不能用GBK编码表示，已替换为“?”。"),
            { std::to_string(summary.replacedCharacters) });
    if (summary.endedInsideQuotes)
        message
            += Localized(UserText("Core", "\n文件在引号内结束：最后一个字段一直读到了文件末尾。"));
    return message;
}

bool IsTableFileName(std::string_view path)
{
    // Keeps size() - 4 below from wrapping on shorter paths.
    if (path.size() < 4)
        return false;
    const std::string end = AsciiLower(path.substr(path.size() - 4));
    return end == ".csv" || end == ".tsv";
}

std::vector<int> SplitQuantity(int quantity)
{
    std::vector<int> repeats;
    // Full portions come first and the remainder last: one more than kMaxRepeatPerPage gives that
    // limit and then 1. Zero or a negative quantity gives an empty list.
    for (int left = quantity; left > 0; left -= kMaxRepeatPerPage)
        repeats.push_back(std::min(left, kMaxRepeatPerPage));
    return repeats;
}

std::optional<int> ParseQuantity(std::string_view cell)
{
    cell = Trim(cell);
    // An empty cell means one label. Rows too short to have the quantity column end up here too,
    // since Cell returns an empty text for them.
    if (cell.empty())
        return 1;
    if (cell.front() == '+')
        cell.remove_prefix(1);
    size_t pos = 0;
    long long value = 0;
    while (pos < cell.size() && cell[pos] >= '0' && cell[pos] <= '9') {
        // Held at one above the maximum, so that a long run of digits cannot overflow and is still
        // refused by the range test below.
        value = std::min<long long>(value * 10 + (cell[pos] - '0'), kMaxTableQuantity + 1LL);
        ++pos;
    }
    // No digit at the front: this refuses words, negative numbers and a plus sign on its own.
    if (pos == 0)
        return std::nullopt;
    // A zero fraction of one or two digits, as spreadsheets write whole numbers in number
    // columns; three digits behind a point or comma may be thousands ("1,000") and are refused.
    const std::string_view fraction = cell.substr(pos);
    // Thus "12.0" and "12,00" give 12, while "12.5", "12 pcs" and "12.000" are refused.
    if (!fraction.empty() && fraction != ".0" && fraction != ".00" && fraction != ",0"
        && fraction != ",00")
        return std::nullopt;
    if (value < 1 || value > kMaxTableQuantity)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace lumtrax
