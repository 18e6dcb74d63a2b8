#pragma once

// Entry points in the form a coverage-guided fuzzer calls (a libFuzzer target is one line
// around each). Each takes any bytes, runs a reader of outside data over them and aborts when
// a rule that must hold for every input is broken; otherwise it returns 0.

#include <cstddef>
#include <cstdint>

namespace lumtrax {

// The label file reader in open and insert mode.
int FuzzLabelFile(const uint8_t* data, size_t size);
// The import line splitter, whole and in chunks.
int FuzzImportSplitter(const uint8_t* data, size_t size);
// The clipboard block paste.
int FuzzClipboardBlock(const uint8_t* data, size_t size);

} // namespace lumtrax
