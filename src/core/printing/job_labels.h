#pragma once

// The labels a job prints, in the order they come off the printer: for every copy the job's
// rows in list order, and each page once for every value of its counter. The graphic job sends
// its images in this order; a proof of the job lays out the same labels.

#include "core/model/page_list.h"
#include "core/model/print_settings.h"
#include "core/printing/job_pages.h"

#include <cstddef>

namespace lumtrax {

// A row decoded as the graphic job reads it: the line count is 2 only for the text "2";
// direction, border and spacing must equal their names exactly (else 0). The content is not
// split; that happens per counter value.
PageFormat DecodeGraphicPage(const PageView& page);

// A row as a job of `mode` prints it for one counter value: decoded as that mode reads rows
// (DecodeGraphicPage in graphic mode, the preview's DecodePage in text mode, where the printer
// draws the labels itself), its lines expanded for `counterIndex`.
PageFormat JobPage(const PageView& page, PrintMode mode, int counterIndex);

// One label of a job: a page with its lines expanded for one counter value.
struct JobLabel
{
    int pass = 1; // the copy, from 1
    size_t row = 0; // row in the page list
    int counterIndex = 0; // 0 .. counterCount - 1; 0 for a page without counter
    PageFormat page; // JobPage of the row for counterIndex
};

class JobLabelVisitor
{
public:
    virtual ~JobLabelVisitor() = default;
    // Each returns 0 to go on; any other value ends the walk with that value.
    virtual int BeginPage(int /*pass*/, size_t /*row*/) { return 0; }
    virtual int Label(const JobLabel& label) = 0;
    virtual int EndPage(int /*pass*/, size_t /*row*/) { return 0; }
};

// Walks the labels of one row in one copy of a job of `mode` (BeginPage, a label for each
// counter value, EndPage): 0 when every label was visited, else the value that ended the walk.
int WalkRowLabels(
    const PageList& pages, size_t row, int pass, PrintMode mode, JobLabelVisitor& visitor);

// The same for a page of the job at `row`.
int WalkPageLabels(
    const PageView& page, size_t row, int pass, PrintMode mode, JobLabelVisitor& visitor);

// Walks the labels of a job of `mode` with the scope and copies of `settings`: 0 when every
// label was visited, else the value that ended the walk.
int WalkJobLabels(
    const PageList& pages, const PrintSettings& settings, PrintMode mode, JobLabelVisitor& visitor);
// The same on pages handed over one after the other (the scope is theirs), taken again for
// every copy; a copy whose pages cannot all be had ends the walk with kPagesLost.
inline constexpr int kPagesLost = -1;
int WalkJobLabels(
    JobPages& pages, const PrintSettings& settings, PrintMode mode, JobLabelVisitor& visitor);

} // namespace lumtrax
