#pragma once

// The pages a print job sends, handed to it one after the other for every copy: the rows of a
// page list in the job's scope, or pages read as the job goes (a label file that is never held
// whole), so that a job needs no list of all its pages.

#include "core/model/page_list.h"
#include "core/model/page_record.h"
#include "core/model/print_settings.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace lumtrax {

class JobPages
{
public:
    virtual ~JobPages() = default;
    // How many pages one copy of the job sends.
    virtual size_t Count() = 0;
    // Starts a copy at its first page; false when the pages cannot be had again.
    virtual bool Rewind() = 0;
    // The next page of the copy and its row (its page number less one); the page holds until
    // the next call. False after the last page, or when the pages cannot be read any further.
    virtual bool Next(size_t& row, PageView& page) = 0;
};

// The rows of a page list in list order: all of them, or the selected ones.
class PageListJobPages : public JobPages
{
public:
    PageListJobPages(const PageList& pages, PrintScope scope);
    size_t Count() override;
    bool Rewind() override;
    bool Next(size_t& row, PageView& page) override;

private:
    const PageList& pages_;
    PrintScope scope_;
    std::optional<std::vector<size_t>> rows_; // taken when the job first asks
    size_t next_ = 0;
};

// Where a job takes its pages from: a page list (the job sends the rows of its scope) or pages
// handed over one after the other, which are the job's already.
class JobPageSource
{
public:
    JobPageSource(const PageList& pages) // NOLINT: a list is the usual source
        : list_(&pages)
    { }
    JobPageSource(JobPages& pages) // NOLINT
        : pages_(&pages)
    { }

    // The pages of a job of `scope` for as long as this lives.
    class Open
    {
    public:
        Open(const JobPageSource& source, PrintScope scope);
        JobPages& operator*() { return pages_ ? *pages_ : *listPages_; }
        JobPages* operator->() { return &**this; }

    private:
        std::optional<PageListJobPages> listPages_;
        JobPages* pages_ = nullptr;
    };

private:
    const PageList* list_ = nullptr;
    JobPages* pages_ = nullptr;
};

} // namespace lumtrax
