#pragma once

// A print job from its start to its end, as the print job dialog and lumtrax-cli print run it:
// the job of the print mode on the pages, and for a printer port the port opened, given time
// to settle, fed by the writer thread and closed again.

#include "core/printing/port_writer.h"
#include "core/printing/print_job.h"

#include <functional>
#include <optional>
#include <string>

namespace lumtrax {

class Surface;

// The drawing surface of a graphic job, asked for (in graphic mode only) with the size it must
// have. The front end makes it; a window may keep one for its whole life.
using JobSurfaceSource = std::function<Surface&(int width, int height)>;

// Runs the job of the context's print mode with every frame going to `sink`: the text-mode job,
// or the graphic-mode job on the surface.
JobResult RunJobOfMode(PrintJobContext& context, BlockSink& sink, const JobSurfaceSource& surface);

struct PortJobOutcome
{
    PortOpenResult opened = PortOpenResult::Opened; // why the port could not be opened
    int openError = 0; // the system's error of a failed open (errno)
    PortOpenFailure openFailure; // what failed when the device or server could not be opened
    std::optional<JobResult> result; // nothing when the job did not run
    bool writerDetached = false; // the writer did not end in time and was given up
};

// kPortOpenFailedMessage, then on a second line why the port could not be opened.
std::string PortOpenFailedMessage(const PortJobOutcome& outcome);

// Opens the port device (or connects to its print server), waits the settle time of `timings`
// (both through the protocol's waiter, so that a window keeps working and a cancel can be
// asked for, which also cuts a connect short), runs the job of the print mode
// through the writer thread, and closes the port. When the port cannot be opened, the context's
// prompts show kPortOpenFailedMessage with the reason on a second line, and nothing is sent; an
// opening cancelled by the user shows nothing. `reports` is called on the writer thread (see
// PortReportCallback). With OpenFailure::Returned the message is left to the caller, which
// says it in its own form (the command line, in one line).
enum class OpenFailure { Shown, Returned };
PortJobOutcome RunPortJob(const std::string& devicePath, PortReportCallback reports,
    PrintJobContext& context, const JobSurfaceSource& surface, const PortTimings& timings = {},
    OpenFailure openFailure = OpenFailure::Shown);

} // namespace lumtrax
