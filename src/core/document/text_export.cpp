/*
 * Joins page contents into one text and writes it to a file. AskExportScope settles which pages
 * go, RowsOf turns that scope into row indexes, and the overloads taking a scope then pass on to
 * those taking rows, so both ways give the same bytes. The page list is only read.
 */
#include "core/document/text_export.h"

#include "core/model/file_bytes.h"
#include "core/model/interface_text.h"

namespace lumtrax {
namespace {

// Every scope but Selected gives all rows, Cancel included, so a caller has to stop on Cancel
// before coming here.
std::vector<size_t> RowsOf(const PageList& pages, ExportScope scope)
{
    if (scope == ExportScope::Selected)
        return pages.SelectedRows();
    std::vector<size_t> rows(pages.size());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = i;
    return rows;
}

} // namespace

ExportScope AskExportScope(const PageList& pages, UserPrompts& prompts)
{
    if (pages.SelectedCount() == 0)
        return ExportScope::All;
    switch (prompts.AskYesNoCancel(kExportScopeQuestion, Answer::No)) {
    case Answer::Yes:
        return ExportScope::Selected;
    case Answer::No:
        return ExportScope::All;
    case Answer::Cancel:
        break;
    }
    return ExportScope::Cancel;
}

std::string BuildExportText(const PageList& pages, const std::vector<size_t>& rows)
{
    // Adds up the exact length first so that the text is allocated once: contents of 3 and 5 bytes
    // need 5 + 7 = 12.
    size_t size = 0;
    for (size_t row : rows)
        size += pages.text(row, PageColumn::Content).size() + 2;
    std::string out;
    out.reserve(size);
    for (size_t row : rows) {
        out += pages.text(row, PageColumn::Content);
        out += "\r\n";
    }
    return out;
}

std::string BuildExportText(const PageList& pages, ExportScope scope)
{
    return BuildExportText(pages, RowsOf(pages, scope));
}

std::string ExportDoneMessage(int count)
{
    return LocalizedFormat(
        UserText("Core", "导出完毕！共导出%1个页面数据。"), { std::to_string(count) });
}

std::optional<FileError> SaveExportText(
    const PageList& pages, const std::string& path, const std::vector<size_t>& rows)
{
    FileError error;
    if (WriteFileAtomically(path, BuildExportText(pages, rows), &error) != AtomicWriteResult::Ok)
        return error;
    return std::nullopt;
}

// With no rows the file is still written, empty, and 0 comes back without a message; -1 is kept
// for a failed write, so callers can tell the two apart.
int ExportPages(const PageList& pages, const std::string& path, const std::vector<size_t>& rows,
    UserPrompts& prompts)
{
    if (const auto error = SaveExportText(pages, path, rows)) {
        prompts.FileWarning(kExportOpenErrorMessage, *error);
        return -1;
    }
    const int count = static_cast<int>(rows.size());
    if (count > 0)
        prompts.Information(ExportDoneMessage(count));
    return count;
}

int ExportPages(
    const PageList& pages, const std::string& path, ExportScope scope, UserPrompts& prompts)
{
    return ExportPages(pages, path, RowsOf(pages, scope), prompts);
}

} // namespace lumtrax
