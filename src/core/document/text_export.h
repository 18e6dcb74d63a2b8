#pragma once

// Export of page contents to a text file: each exported page's content (GBK bytes as they
// stand) followed by CR LF, in list order; nothing else.

#include "core/model/file_error.h"
#include "core/model/interface_text.h"
#include "core/model/page_list.h"
#include "core/model/user_prompts.h"

#include <optional>
#include <string>
#include <vector>

namespace lumtrax {

inline constexpr const char* kExportScopeQuestion = UserText(
    "Core", "           请选择导出页面内容范围。\n[是]导出选中的页面内容，[否]导出全部页面内容。");
inline constexpr const char* kExportOpenErrorMessage
    = UserText("Core", "打开导出文件时出错！\n请查看该文件是否正在被使用。");

enum class ExportScope { All, Selected, Cancel };

// With a page selected, asks whether the selected pages (Yes) or all pages (No, the default
// button) are exported; Cancel stops. Without a selection all pages go, unasked.
ExportScope AskExportScope(const PageList& pages, UserPrompts& prompts);

// The export text of the given rows (in the order given), of the selected rows or of all rows.
std::string BuildExportText(const PageList& pages, const std::vector<size_t>& rows);
std::string BuildExportText(const PageList& pages, ExportScope scope);

// "导出完毕！共导出N个页面数据。" in the interface's language.
std::string ExportDoneMessage(int count);

// Writes the export text of the rows to `path` as an OutputFile does (a failed write leaves
// the previous file as it was). Returns why the file could not be written, or nothing.
std::optional<FileError> SaveExportText(
    const PageList& pages, const std::string& path, const std::vector<size_t>& rows);

// SaveExportText, then the count message when a page was written. Returns the number of pages
// written, or -1 with the open message (and the file and the reason) when the file cannot be
// written.
int ExportPages(const PageList& pages, const std::string& path, const std::vector<size_t>& rows,
    UserPrompts& prompts);
int ExportPages(
    const PageList& pages, const std::string& path, ExportScope scope, UserPrompts& prompts);

} // namespace lumtrax
