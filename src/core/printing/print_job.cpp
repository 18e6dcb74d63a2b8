/*
 * Picks the rows to send: the list's own selection, or every index counted up from 0.
 */
#include "core/printing/print_job.h"

namespace lumtrax {

std::vector<size_t> JobRows(const PageList& pages, PrintScope scope)
{
    if (scope == PrintScope::Selected)
        return pages.SelectedRows();
    std::vector<size_t> rows(pages.size());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = i;
    return rows;
}

} // namespace lumtrax
