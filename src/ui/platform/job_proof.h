#pragma once

// The proof of a print job before it is printed: every label the job prints (counters
// expanded, copies one after another, a repeated label once with its count beside it), drawn
// as it will be printed, in true size, into a PDF. Graphic mode draws the dots the printer head
// receives; text mode, where the printer sets the text in its own fonts, the preview's drawing.

#include "core/model/file_error.h"
#include "core/model/page_list.h"
#include "core/model/print_settings.h"
#include "core/printing/job_summary.h"

#include <QString>

#include <functional>
#include <memory>
#include <string_view>

namespace lumtrax {

struct JobProofOptions
{
    QString title; // names the document in the header
    // The screen's dots per inch, from which the graphic job works out its scale.
    int dpiX = 96;
    int dpiY = 96;
    // Draw the printer head's dots, as the graphic job sends them; else the preview's drawing.
    bool printerDots = false;
};

enum class JobProofResult { Written, NoMemory, CannotWrite };

struct JobProofOutcome
{
    JobProofResult result = JobProofResult::Written;
    long long labels = 0; // the labels drawn, a repeated one once
    int pdfPages = 0;
    FileError error; // why the file could not be written, with CannotWrite
};

// The proof of the job of `settings` (its material, scope and copies) over `pages`.
JobProofOutcome WriteJobProof(const QString& path, const PageList& pages,
    const PrintSettings& settings, const JobProofOptions& options);

// The same, its bytes handed to `write`, which says why they could not be written.
using ProofBytesWriter = std::function<bool(std::string_view bytes, FileError* error)>;
JobProofOutcome WriteJobProof(const ProofBytesWriter& write, const PageList& pages,
    const PrintSettings& settings, const JobProofOptions& options);

// What the job of `settings` (its mode, material, scope and copies) makes: its labels and the
// material they take, each label of automatic length drawn as the job of its mode draws it
// (graphic mode: the printer head's image; text mode: the preview) at the screen's dpi.
JobSummary SummarizeDrawnJob(
    const PageList& pages, const PrintSettings& settings, int dpiX, int dpiY);
// The same worked out a few rows at a time; `pages` must outlive it.
std::unique_ptr<JobSummarizer> StartDrawnJobSummary(
    const PageList& pages, const PrintSettings& settings, int dpiX, int dpiY);

} // namespace lumtrax
