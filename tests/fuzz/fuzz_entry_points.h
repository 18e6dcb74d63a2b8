#pragma once

// Entry points in the form a coverage-guided fuzzer calls (a libFuzzer target is one line
// around each), for the readers of outside data. Each takes any bytes, runs a reader over them
// and aborts when a rule that must hold for every input is broken; otherwise it returns 0.
// They are the tests', not the program's.

#include <cstddef>
#include <cstdint>

namespace lumtrax {

// The label file reader in open and insert mode.
int FuzzLabelFile(const uint8_t* data, size_t size);
// The import line splitter, whole and in chunks.
int FuzzImportSplitter(const uint8_t* data, size_t size);
// The clipboard block paste.
int FuzzClipboardBlock(const uint8_t* data, size_t size);
// The printer stream decoder.
int FuzzPrinterStream(const uint8_t* data, size_t size);
// The bitmap reader: the picture within the limits, one dot per position, or a reason for
// having none.
int FuzzBitmapReader(const uint8_t* data, size_t size);

} // namespace lumtrax
