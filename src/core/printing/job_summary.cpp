#include "core/printing/job_summary.h"

namespace lumtrax {

namespace {

class Summer : public JobLabelVisitor
{
public:
    explicit Summer(LabelLengthMeasure* lengths)
        : lengths_(lengths)
    { }

    int Label(const JobLabel& label) override
    {
        const PageFormat& page = label.page;
        ++summary.labels;
        summary.printed += page.repeatCount;
        long long length = 0;
        if (page.lengthMode != LengthMode::Automatic)
            length = page.labelLength.InTenths().value;
        else if (lengths_)
            length = lengths_->AutomaticLengthTenths(page);
        summary.lengthTenths += length * page.repeatCount;
        return 0;
    }

    JobSummary summary;

private:
    LabelLengthMeasure* lengths_;
};

} // namespace

JobSummary SummarizeJob(
    const PageList& pages, const PrintSettings& settings, PrintMode mode, LabelLengthMeasure* lengths)
{
    // Every copy prints the same labels: one is walked and counted as often as there are.
    PrintSettings once = settings;
    once.copies = 1;
    Summer summer(lengths);
    WalkJobLabels(pages, once, mode, summer);
    const long long copies = settings.copies < 1 ? 0 : settings.copies;
    JobSummary summary = summer.summary;
    summary.labels *= copies;
    summary.printed *= copies;
    summary.lengthTenths *= copies;
    return summary;
}

} // namespace lumtrax
