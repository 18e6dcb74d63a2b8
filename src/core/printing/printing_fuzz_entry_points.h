#pragma once

// Entry points in the form a coverage-guided fuzzer calls, for the readers of outside data in
// printing (those of documents are in core/document/fuzz_entry_points.h). Each takes any
// bytes, aborts when a rule that must hold for every input is broken, and otherwise returns 0.

#include <cstddef>
#include <cstdint>

namespace lumtrax {

// The printer stream decoder.
int FuzzPrinterStream(const uint8_t* data, size_t size);

} // namespace lumtrax
