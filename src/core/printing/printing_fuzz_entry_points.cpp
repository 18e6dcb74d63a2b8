/*
 * Decodes arbitrary bytes as a printer stream and checks that the result agrees with the input and
 * with itself. The first pass walks the items and counts the commands, the next ones check images
 * and problems, and the end compares the summary with those totals. A broken rule aborts the
 * process, which a fuzzer records as a crash.
 */
#include "core/printing/printing_fuzz_entry_points.h"

#include "core/printing/printer_protocol.h"
#include "core/printing/stream_decoder.h"

#include <cstdlib>
#include <string_view>

namespace lumtrax {
namespace {

void Require(bool condition)
{
    // Unlike assert, this still checks in builds that define NDEBUG.
    if (!condition)
        std::abort();
}

} // namespace

int FuzzPrinterStream(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedStream decoded = DecodePrinterStream(bytes);

    // The items cover the stream, each byte once and in order.
    size_t offset = 0;
    size_t commands = 0;
    for (const StreamItem& item : decoded.items) {
        Require(item.offset == offset && !item.bytes.empty());
        // substr shortens a range that runs past the end, so an item longer than the remaining
        // input compares unequal.
        Require(bytes.substr(item.offset, item.bytes.size()) == item.bytes);
        offset += item.bytes.size();
        switch (item.kind) {
        case StreamItemKind::Command:
            ++commands;
            Require(
                item.bytes.size() >= 2 && item.bytes[0] == kEsc && item.bytes[1] == item.letter);
            break;
        case StreamItemKind::Text:
            for (char c : item.bytes)
                Require(static_cast<unsigned char>(c) >= 0x20);
            break;
        case StreamItemKind::ImageData:
            Require(item.image >= 0 && static_cast<size_t>(item.image) < decoded.images.size());
            break;
        case StreamItemKind::Unknown:
            break;
        }
    }
    // The loop shows there are no gaps; this shows no tail is left over. Empty input passes only
    // with no items.
    Require(offset == size);

    for (const StreamImage& image : decoded.images) {
        Require(image.receivedBytes <= image.announcedBytes && image.offset < size);
        Require(image.picture.width % 8 == 0);
        Require(image.picture.dots.size() == static_cast<size_t>(image.picture.width) * 128);
    }
    size_t last = 0;
    for (const StreamProblem& problem : decoded.problems) {
        // Problems may share an offset but must not go backwards.
        Require(problem.offset < size && problem.offset >= last && !problem.message.empty());
        last = problem.offset;
    }
    const StreamSummary& summary = decoded.summary;
    Require(summary.bytes == size && summary.commands == commands);
    Require(summary.images == decoded.images.size() && summary.problems == decoded.problems.size());
    Require(summary.labels >= 0);
    return 0;
}

} // namespace lumtrax
