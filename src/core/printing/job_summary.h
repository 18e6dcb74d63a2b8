#pragma once

// What a print job makes, for the operator before it starts: how many labels come off the
// printer and how much material they take. The labels are those the job walks (the pages of
// its scope, each once for every value of its counter, for every copy), each printed as often
// as its repeat count says.

#include "core/model/page_list.h"
#include "core/model/print_settings.h"
#include "core/printing/job_labels.h"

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

// The summary of the job of `mode` with the scope and copies of `settings`. A centred or
// left-aligned label is as long as its length says; one of automatic length asks `lengths`
// (without one the length is not counted).
JobSummary SummarizeJob(const PageList& pages, const PrintSettings& settings, PrintMode mode,
    LabelLengthMeasure* lengths = nullptr);

} // namespace lumtrax
