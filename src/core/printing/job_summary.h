#pragma once

// What a print job makes, for the operator before it starts: how many labels come off the
// printer and how much material they take. The labels are those the job walks (the pages of
// its scope, each once for every value of its counter, for every copy), each printed as often
// as its repeat count says.

#include "core/model/page_list.h"
#include "core/model/print_settings.h"
#include "core/printing/job_labels.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumtrax {

// The length along the tape of one label of automatic length as the job prints it, in tenths
// of a millimetre: it depends on the text, so it is drawn or measured.
class LabelLengthMeasure
{
public:
    virtual ~LabelLengthMeasure() = default;
    virtual int AutomaticLengthTenths(const PageFormat& page) = 0;
};

struct JobSummary
{
    long long labels = 0; // different labels: a repeated one counts once
    long long printed = 0; // labels printed, repeats and copies included
    long long lengthTenths = 0; // the printed labels laid end to end; 0 without a measure
};

// A centred or left-aligned label is as long as its length says; one of automatic length asks
// the measure (without one its length is not counted).

// The summary of a job worked out a few rows at a time, so that an interface can spread it
// over its event loop and drop it when the choice it was made for changes. `pages` must
// outlive it. Labels of automatic length that look alike (same lines and format) are measured
// once.
class JobSummarizer
{
public:
    JobSummarizer(const PageList& pages, const PrintSettings& settings, PrintMode mode,
        LabelLengthMeasure* lengths = nullptr);
    // The same, with a measure that lives as long as the computation.
    JobSummarizer(const PageList& pages, const PrintSettings& settings, PrintMode mode,
        std::unique_ptr<LabelLengthMeasure> lengths);
    ~JobSummarizer();
    JobSummarizer(const JobSummarizer&) = delete;
    JobSummarizer& operator=(const JobSummarizer&) = delete;

    // Works through up to `rows` more rows of the job's scope; true once every row is done.
    bool Advance(size_t rows);
    bool Done() const { return next_ >= rows_.size(); }
    size_t RowsDone() const { return next_; }
    size_t RowCount() const { return rows_.size(); }
    // The job's summary, complete once Done.
    JobSummary Summary() const;

private:
    class Summer;

    const PageList& pages_;
    PrintMode mode_;
    long long copies_;
    std::vector<size_t> rows_;
    size_t next_ = 0;
    std::unique_ptr<LabelLengthMeasure> ownedLengths_;
    std::unique_ptr<Summer> summer_;
};

// The summary of the job of `mode` with the scope and copies of `settings`, at once.
JobSummary SummarizeJob(const PageList& pages, const PrintSettings& settings, PrintMode mode,
    LabelLengthMeasure* lengths = nullptr);

} // namespace lumtrax
