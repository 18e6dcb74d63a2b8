#include "core/printing/job_labels.h"

#include "core/model/content_text.h"
#include "core/printing/print_job.h"

#include <algorithm>

namespace lumtrax {

namespace { } // namespace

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
    const PageView record = pages.page(row);
    JobLabel label;
    label.pass = pass;
    label.row = row;
    // Counter index 0 tells how many values the counter has.
    int count = 1;
    for (int k = 0; k < count; ++k) {
        label.counterIndex = k;
        label.page = JobPage(record, mode, k);
        if (k == 0)
            count = std::max(label.page.counterCount, 1);
        if (int result = visitor.Label(label))
            return result;
    }
    return visitor.EndPage(pass, row);
}

int WalkJobLabels(
    const PageList& pages, const PrintSettings& settings, PrintMode mode, JobLabelVisitor& visitor)
{
    const std::vector<size_t> rows = JobRows(pages, settings.scope);
    for (int pass = 1; pass <= settings.copies; ++pass)
        for (size_t row : rows)
            if (int result = WalkRowLabels(pages, row, pass, mode, visitor))
                return result;
    return 0;
}

} // namespace lumtrax
