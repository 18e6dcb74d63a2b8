/*
 * Hands out a list's rows from a row selection taken on first use and kept for every copy, or
 * passes on pages supplied by the caller.
 */
#include "core/printing/job_pages.h"

#include "core/printing/print_job.h"

namespace lumtrax {

PageListJobPages::PageListJobPages(const PageList& pages, PrintScope scope)
    : pages_(pages)
    , scope_(scope)
{ }

size_t PageListJobPages::Count()
{
    if (!rows_)
        rows_ = JobRows(pages_, scope_);
    return rows_->size();
}

bool PageListJobPages::Rewind()
{
    // Makes sure rows_ is filled; only the position goes back.
    Count();
    next_ = 0;
    return true;
}

bool PageListJobPages::Next(size_t& row, PageView& page)
{
    if (next_ >= Count())
        return false;
    row = (*rows_)[next_++];
    page = pages_.page(row);
    return true;
}

JobPageSource::Open::Open(const JobPageSource& source, PrintScope scope)
    : pages_(source.pages_)
{
    if (!pages_)
        listPages_.emplace(*source.list_, scope);
}

} // namespace lumtrax
