#pragma once

// A series of pages made from a pattern, for the ranges the content counters cannot hold
// (theirs end at 99) and for labels that each need a page of their own: a prefix, a number
// that runs from a start to an end in steps, written with at least so many digits (zeros in
// front), and a suffix. An optional second line has a pattern of its own whose number moves
// on by its own step with every page. "W" 1 to 250, three digits, gives W001 ... W250.
//
// Prefix and suffix are content text as typed into a cell: a backslash begins an escape there
// too.

#include "core/document/editor_state.h"
#include "core/model/fit_test.h"
#include "core/model/page_record.h"

#include <cstddef>
#include <optional>
#include <string>

namespace lumtrax {

// Numbers of a series are 0 to kMaxSeriesNumber, written with up to kMaxSeriesDigits digits.
inline constexpr long long kMaxSeriesNumber = 999'999'999;
inline constexpr int kMaxSeriesDigits = 9;

struct SeriesLine
{
    std::string prefix; // GBK
    long long start = 1;
    // Line 1: the distance between two numbers, 1 or more (the direction comes from start and
    // end). Line 2: added on every page; 0 keeps the number, a negative step counts down.
    long long step = 1;
    int digits = 1; // at least this many digits, zeros in front (1 for none)
    std::string suffix; // GBK
};

struct PageSeries
{
    SeriesLine line1;
    long long end = 1; // the last number line 1 may reach
    std::optional<SeriesLine> line2;
};

// Why a series cannot be made (UTF-8), or nothing when it can. `room` is how many pages the
// document can still take.
std::optional<std::string> SeriesProblem(const PageSeries& series, size_t room);

// The number of pages: every step from start towards end that does not pass it. 0 for a
// series with a problem of its own.
size_t SeriesPageCount(const PageSeries& series);

// The content of page k (from 0): line 1, and "\n" and line 2 when there is one.
std::string SeriesContent(const PageSeries& series, size_t k);

struct SeriesOutcome
{
    int pagesAdded = 0;
    int pagesNotFitting = 0;
};

// Makes the pages in the format of a new page (NewPageFormat) (line count 2 with a second line,
// else 1), fit-tests each with its content, and inserts them as one batch behind the first selected
// page (or at the end); the new pages are selected, or only those that do not fit when some do not.
// Nothing is inserted when the series has a problem.
SeriesOutcome InsertPageSeries(EditorState& state, const PageSeries& series, const FitContext& fit);

// The message after the insertion (UTF-8).
std::string SeriesMessage(const SeriesOutcome& outcome);

} // namespace lumtrax
