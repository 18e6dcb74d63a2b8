#pragma once

// Import of tables (a wire list as CSV, or cells copied from a spreadsheet): one page per row,
// its content from one column, an optional second line from another, an optional quantity
// from a third. The editor's dialog, its paste of lines as pages and lumtrax-cli import all go
// through here.
//
// - The file is UTF-8 (with or without a byte-order mark) or GBK; UTF-8 cells are converted
//   to GBK, a character GBK cannot hold becoming "?" (counted).
// - A cell's line breaks and TABs become blanks, other control bytes are dropped, blanks
//   around it are trimmed, and a backslash is written as "\\" so that it is never read as an
//   escape (unless escapes are kept on purpose).
// - Two lines are joined with the escape "\n" and give line count 2, one line line count 1.
// - A quantity is a whole number (an empty cell counts as 1); up to 100 it is the page's repeat
//   count, above it the row becomes pages of 100 and one of the rest (250: 100, 100, 50).
// - Every page is fit-tested with its format; one that does not fit is kept whole.
// - A row without content or with a quantity that is no whole number from 1 to
//   kMaxTableQuantity is skipped; blank rows are left out without a word. The summary counts
//   all of it.

#include "core/document/editor_state.h"
#include "core/model/file_error.h"
#include "core/model/fit_test.h"
#include "core/model/page_record.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

// Repeat counts above this make several pages.
inline constexpr int kMaxRepeatPerPage = 100;
// The largest quantity a row may ask for: more is a wrong column rather than a label count.
inline constexpr int kMaxTableQuantity = 10000;

enum class TableEncoding { Utf8, Gbk };

// What the import finds in a file when nobody has chosen yet.
struct TableDetection
{
    TableEncoding encoding = TableEncoding::Utf8;
    bool byteOrderMark = false;
    char separator = ',';
    bool header = false;
};
TableDetection DetectTable(std::string_view fileBytes);

struct TableImportOptions
{
    TableEncoding encoding = TableEncoding::Utf8;
    char separator = ',';
    bool header = false; // the first row names the columns and makes no page
    int line1Column = 1; // columns from 1; 0 for none (line 1 needs one)
    int line2Column = 0;
    int quantityColumn = 0;
    bool keepEscapes = false;
    // The format columns of the new pages (its number and content are not used); the line
    // count is set from the content and the repeat count from a quantity column.
    PageRecord format = DefaultPage();
};

// The options a file is read with before anybody has chosen: detected encoding, separator
// and header, line 1 from the first column, the defaults of a new page.
TableImportOptions DetectedOptions(std::string_view fileBytes);

// The options of a paste of text lines: UTF-8, TAB-separated, no header, the second column as
// the second line.
TableImportOptions PastedLinesOptions(const PageRecord& format, bool keepEscapes);

// The rows of the file as they stand: the widest row and the column names.
struct TableShape
{
    int columns = 0; // fields of the widest row
    int rows = 0; // rows that are not blank, the header row left out
    // The header row's fields when there is a header, in UTF-8 as the file has them (names are
    // shown, never stored in a page).
    std::vector<std::string> names;
};
TableShape ScanTable(std::string_view fileBytes, const TableImportOptions& options);

enum class TableRowStatus {
    Pages, // becomes one page or more
    NoContent, // skipped: the line 1 column is empty
    BadQuantity, // skipped: the quantity is no whole number from 1 to kMaxTableQuantity
};

// One row of the file as it becomes pages.
struct TableRow
{
    size_t line = 0; // where it starts in the file, from 1
    TableRowStatus status = TableRowStatus::Pages;
    PageRecord page; // the first of its pages (number not set); of a row skipped for its
                     // quantity only the content
    std::string quantityCell; // GBK: the quantity that skipped the row
    std::vector<int> repeats; // the repeat count of each of its pages
    bool fits = true;
    int replaced = 0; // characters of its cells that became "?"
};

// The first `count` rows that are not blank (the header row left out), as the import makes
// them.
std::vector<TableRow> PreviewTableRows(std::string_view fileBytes,
    const TableImportOptions& options, const FitContext& fit, size_t count);

struct TableImportSummary
{
    int pagesAdded = 0;
    int pagesNotFitting = 0;
    int rows = 0; // rows read, blank ones and the header left out
    int rowsSplit = 0; // rows whose quantity made several pages
    std::vector<size_t> noContentLines; // lines of the rows skipped, by reason
    std::vector<size_t> badQuantityLines;
    int replacedCharacters = 0;
    bool endedInsideQuotes = false;
    // The rows would make more pages than the document may hold: none is taken.
    bool tooManyPages = false;

    int SkippedRows() const
    {
        return static_cast<int>(noContentLines.size() + badQuantityLines.size());
    }
};

struct TablePages
{
    std::vector<PageRecord> pages; // numbers not set
    std::vector<size_t> notFitting; // indexes into pages
    TableImportSummary summary;
};
// At most `maxPages` pages; more give none and set tooManyPages.
TablePages BuildTablePages(std::string_view fileBytes, const TableImportOptions& options,
    const FitContext& fit, size_t maxPages = kDocumentPageLimit);

// Inserts the pages as one batch behind the first selected row (which loses its selected and
// focused states), or at the end, and renumbers the rows behind them. The pages that do not
// fit are selected, so that they are seen; when all fit, all new pages are. Returns the
// number of pages.
int InsertTablePages(PageList& pages, bool& modified, TablePages table);

// Reads the file's rows into pages and inserts them, unless the document would then hold
// more than kDocumentPageLimit pages; the caller shows the summary.
TableImportSummary ImportTable(EditorState& state, std::string_view fileBytes,
    const TableImportOptions& options, const FitContext& fit);

// The message after an import (UTF-8): the count, then what did not fit, what was split,
// skipped or replaced.
std::string TableImportMessage(const TableImportSummary& summary);
// Whether the summary says more than the count.
bool HasTableImportNotes(const TableImportSummary& summary);

// True for a file name ending in ".csv" or ".tsv" in any letter case.
bool IsTableFileName(std::string_view path);

// The repeat counts of a quantity's pages: 250 gives 100, 100, 50.
std::vector<int> SplitQuantity(int quantity);

// A quantity cell: a whole number, written with or without a zero fraction of one or two
// digits ("2", "2.0", "2,00"); an empty cell is 1. std::nullopt when it is none, or outside 1 to
// kMaxTableQuantity.
std::optional<int> ParseQuantity(std::string_view cell);

} // namespace lumtrax
