#pragma once

// Reading a printer byte stream back: what the program wrote (print --output) or what a port
// received, split into its commands, text runs and images, each explained, so that a user can
// see what was sent and the tests can assert on commands instead of raw bytes. Unknown or
// damaged bytes are reported with their offset and reading goes on behind them; no input
// makes it fail.

#include "core/printing/printer_raster.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

enum class StreamItemKind {
    Command, // ESC, a letter and its parameter bytes
    Text, // a run of text bytes between commands
    ImageData, // the bytes that follow an image command
    Unknown, // bytes that are none of these
};

struct StreamItem
{
    StreamItemKind kind = StreamItemKind::Unknown;
    size_t offset = 0;
    std::string bytes; // as they stand in the stream
    char letter = 0; // Command: the command letter
    std::string name; // "clear", "print", ..., "text", "image data", "unknown"
    std::string meaning; // UTF-8: the parameters explained, the text shown
    int image = -1; // the image command and its data: index into DecodedStream::images
};

struct StreamImage
{
    size_t offset = 0; // of its command
    int material = -1; // -1 when the digit is damaged
    int diameterIndex = -1;
    int count = 0; // the repeat count of the image command
    size_t announcedBytes = 0; // the command's byte count
    size_t receivedBytes = 0; // what followed of them
    HeadPicture picture; // the column groups received, lead-in and run-out left out
};

struct StreamProblem
{
    size_t offset = 0;
    std::string message; // UTF-8
};

struct StreamSummary
{
    size_t bytes = 0;
    size_t commands = 0;
    size_t textPages = 0; // end-of-page commands
    size_t images = 0;
    // The labels the stream asks for: each image's count, and for every text page that a print
    // command prints its repeat count times the values of its counter times the copies.
    long long labels = 0;
    size_t problems = 0;
};

struct DecodedStream
{
    std::vector<StreamItem> items; // in stream order, together covering every byte
    std::vector<StreamImage> images;
    std::vector<StreamProblem> problems; // in stream order
    StreamSummary summary;
};

DecodedStream DecodePrinterStream(std::string_view stream);

// The bytes as "1B 44 ...".
std::string HexBytes(std::string_view bytes);

} // namespace lumtrax
