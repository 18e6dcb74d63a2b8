/*
 * Totals a job by walking one copy of its labels and multiplying by the number of copies at the
 * end. Advance feeds rows to a visitor that holds the running totals, and Summary scales a copy of
 * them. Automatic lengths come from the measure and are remembered under a byte key of the label's
 * look, so that equal labels can share one measurement.
 */
#include "core/printing/job_summary.h"

#include "core/printing/print_job.h"

#include <limits>

namespace lumtrax {

namespace {

// Everything of a decoded label that its drawing can depend on; the repeat count only says how
// often it is printed.
std::string LookKey(const PageFormat& page)
{
    std::string key;
    key.reserve(page.line1.size() + page.line2.size() + page.faceName.size() + 64);
    // The size goes in front so that neighbouring texts cannot run together: "ab" and "c" give
    // another key than "a" and "bc".
    auto text = [&key](const std::string& s) {
        const size_t size = s.size();
        key.append(reinterpret_cast<const char*>(&size), sizeof size);
        key += s;
    };
    auto number
        = [&key](int value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    text(page.line1);
    text(page.line2);
    text(page.faceName);
    for (int value : { int { page.charSet }, page.pointSize, int { page.bold }, int { page.italic },
             int { page.underline }, int { page.strikeOut }, page.fixedFont, page.lineCount,
             static_cast<int>(page.direction), static_cast<int>(page.border),
             static_cast<int>(page.spacing), static_cast<int>(page.lengthMode),
             page.labelLength.value, page.leftMargin.value, page.counterCount })
        number(value);
    return key;
}

// Bounds what the lengths remembered take when nearly every label differs.
constexpr size_t kRememberedLengths = 16384;

} // namespace

class JobSummarizer::Summer : public JobLabelVisitor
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
            length = Measured(page);
        // A label of 500 tenths with a repeat count of 3 adds 1500; an automatic one without a
        // measure adds 0.
        summary.lengthTenths += length * page.repeatCount;
        return 0;
    }

    JobSummary summary;

private:
    int Measured(const PageFormat& page)
    {
        std::string key = LookKey(page);
        if (auto found = known_.find(key); found != known_.end())
            return found->second;
        // A full table is emptied whole; the totals stay right, as a forgotten length is just
        // measured again.
        if (known_.size() >= kRememberedLengths)
            known_.clear();
        const int length = lengths_->AutomaticLengthTenths(page);
        known_.emplace(std::move(key), length);
        return length;
    }

    LabelLengthMeasure* lengths_;
    std::unordered_map<std::string, int> known_;
};

JobSummarizer::JobSummarizer(const PageList& pages, const PrintSettings& settings, PrintMode mode,
    LabelLengthMeasure* lengths)
    : pages_(pages)
    , mode_(mode)
    , copies_(settings.copies < 1 ? 0 : settings.copies)
    , rows_(JobRows(pages, settings.scope))
    , summer_(std::make_unique<Summer>(lengths))
{ }

JobSummarizer::JobSummarizer(const PageList& pages, const PrintSettings& settings, PrintMode mode,
    std::unique_ptr<LabelLengthMeasure> lengths)
    : JobSummarizer(pages, settings, mode, lengths.get())
{
    // The summer already holds the plain pointer; moving the owner leaves the measure where it is,
    // so that pointer stays valid.
    ownedLengths_ = std::move(lengths);
}

// Defined here, where Summer is a complete type, because unique_ptr needs that to delete it.
JobSummarizer::~JobSummarizer() = default;

// The rows left are compared first because next_ + rows could wrap for a huge `rows`. With 10
// rows, 8 done and 5 asked for, 2 < 5 makes the end 10.
bool JobSummarizer::Advance(size_t rows)
{
    // Every copy prints the same labels: one is walked and counted as often as there are.
    const size_t end = rows_.size() - next_ < rows ? rows_.size() : next_ + rows;
    for (; next_ < end; ++next_)
        WalkRowLabels(pages_, rows_[next_], 1, mode_, *summer_);
    return Done();
}

JobSummary JobSummarizer::Summary() const
{
    // Scaled on a copy, so that calling this again, or before Done, does not disturb the running
    // totals.
    JobSummary summary = summer_->summary;
    summary.labels *= copies_;
    summary.printed *= copies_;
    summary.lengthTenths *= copies_;
    return summary;
}

JobSummary SummarizeJob(const PageList& pages, const PrintSettings& settings, PrintMode mode,
    LabelLengthMeasure* lengths)
{
    JobSummarizer summarizer(pages, settings, mode, lengths);
    summarizer.Advance(std::numeric_limits<size_t>::max());
    return summarizer.Summary();
}

} // namespace lumtrax
