/*
 * Decodes page rows into labels and drives a visitor through them, nested as copy, row and counter
 * value. The two row walkers differ only in where the page comes from and share one loop over its
 * counter values; the list form of the job walk wraps its rows as pages and runs the other form. A
 * nonzero visitor result stops every level at once and is returned unchanged.
 */
#include "core/printing/job_labels.h"

#include "core/model/content_text.h"
#include "core/printing/print_job.h"

#include <algorithm>

namespace lumtrax {

namespace {

// The labels of a page begun (BeginPage was called), then EndPage.
int WalkLabelsOf(
    const PageView& record, size_t row, int pass, PrintMode mode, JobLabelVisitor& visitor)
{
    JobLabel label;
    label.pass = pass;
    label.row = row;
    // Counter index 0 tells how many values the counter has.
    int count = 1;
    // The first pass always runs and replaces the bound: a counterCount of 3 gives indices 0, 1
    // and 2, while 0 still gives one label. Later passes leave the bound alone.
    for (int k = 0; k < count; ++k) {
        label.counterIndex = k;
        label.page = JobPage(record, mode, k);
        if (k == 0)
            count = std::max(label.page.counterCount, 1);
        if (int result = visitor.Label(label))
            return result;
    }
    // Reached only when every label returned 0, so a page stopped midway gets no EndPage.
    return visitor.EndPage(pass, row);
}

} // namespace

PageFormat DecodeGraphicPage(const PageView& record)
{
    PageFormat page;
    ApplyFontDescriptor(page, ParseFontDescriptor(record[PageColumn::Font]));
    page.lineCount = record[PageColumn::Lines] == "2" ? 2 : 1;
    page.direction = ExactDirection(record[PageColumn::Direction]).value_or(Direction::Horizontal);
    page.border = ExactBorder(record[PageColumn::Border]).value_or(Border::None);
    page.spacing = ExactSpacing(record[PageColumn::Spacing]).value_or(Spacing::Narrow);
    const LengthSpec length = ParseLengthSpec(record[PageColumn::Length]);
    page.lengthMode = length.mode;
    page.labelLength = length.labelLength;
    page.leftMargin = length.leftMargin;
    page.repeatCount = ParseFieldValue(record[PageColumn::Repeat], FieldKind::RepeatLoose);
    return page;
}

PageFormat JobPage(const PageView& record, PrintMode mode, int counterIndex)
{
    if (mode != PrintMode::Graphic)
        return DecodePage(record, counterIndex);
    PageFormat page = DecodeGraphicPage(record);
    // The split needs the line count decoded above, so DecodeGraphicPage has to run first.
    ContentLines lines
        = SplitContentLines(record[PageColumn::Content], page.lineCount, counterIndex, false);
    page.line1 = std::move(lines.line1);
    page.line2 = std::move(lines.line2);
    page.counterCount = lines.counterCount;
    return page;
}

int WalkRowLabels(
    const PageList& pages, size_t row, int pass, PrintMode mode, JobLabelVisitor& visitor)
{
    if (int result = visitor.BeginPage(pass, row))
        return result;
    return WalkLabelsOf(pages.page(row), row, pass, mode, visitor);
}

int WalkPageLabels(
    const PageView& page, size_t row, int pass, PrintMode mode, JobLabelVisitor& visitor)
{
    if (int result = visitor.BeginPage(pass, row))
        return result;
    return WalkLabelsOf(page, row, pass, mode, visitor);
}

int WalkJobLabels(
    const PageList& pages, const PrintSettings& settings, PrintMode mode, JobLabelVisitor& visitor)
{
    PageListJobPages rows(pages, settings.scope);
    return WalkJobLabels(rows, settings, mode, visitor);
}

int WalkJobLabels(
    JobPages& pages, const PrintSettings& settings, PrintMode mode, JobLabelVisitor& visitor)
{
    // Taken once for all copies. As Next is called just this often, a false from it means a lost
    // page, not the end: 5 pages and 2 copies make 10 calls.
    const size_t count = pages.Count();
    // With copies at 0 or less no page is taken and the result is 0.
    for (int pass = 1; pass <= settings.copies; ++pass) {
        if (!pages.Rewind())
            return kPagesLost;
        size_t row = 0;
        PageView page;
        for (size_t i = 0; i < count; ++i) {
            if (!pages.Next(row, page))
                return kPagesLost;
            if (int result = WalkPageLabels(page, row, pass, mode, visitor))
                return result;
        }
    }
    return 0;
}

} // namespace lumtrax
