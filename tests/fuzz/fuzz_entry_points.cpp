/*
 * Feeds arbitrary bytes to the readers of label files, import text, clipboard blocks, printer
 * streams and bitmaps, and checks what must hold for their results whatever the input. Each entry
 * point wraps the bytes in a view without copying, runs the reader and returns 0; a broken rule
 * aborts the process, which a fuzzer records as a crash. The label file and clipboard checks start
 * from the same small document, built anew for each pass so that one outcome cannot affect the
 * next.
 */
#include "fuzz/fuzz_entry_points.h"

#include "core/document/clipboard_block.h"
#include "core/document/label_file.h"
#include "core/document/text_import.h"
#include "core/drawing/bitmap_reader.h"
#include "core/printing/printer_protocol.h"
#include "core/printing/stream_decoder.h"

#include <cstdlib>
#include <string_view>

namespace lumtrax {
namespace {

// abort rather than assert, so the checks also work in builds with NDEBUG.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsOneOf(const std::string& text, const std::string& (*name)(int), int count)
{
    for (int code = 0; code < count; ++code)
        if (text == name(code))
            return true;
    return false;
}

// Two rules for the page list after an edit: the number column counts 1, 2, 3 along the rows, and
// SelectedCount agrees with the row flags counted one by one.
void RequireNumbered(const PageList& pages)
{
    size_t selected = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        Require(pages.text(i, PageColumn::Number) == std::to_string(i + 1));
        selected += pages.IsSelected(i) ? 1 : 0;
    }
    Require(selected == pages.SelectedCount());
}

// Three rows with the first and last selected.
EditorState SmallDocument()
{
    EditorState state;
    state.pages.SetUpColumns();
    for (int i = 0; i < 3; ++i)
        state.pages.InsertRow(static_cast<size_t>(i), DefaultPage(i + 1));
    state.pages.SelectOnly({ 0, 2 });
    return state;
}

} // namespace

int FuzzLabelFile(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LabelFileContents contents = ParseLabelFile(bytes);
    for (const PageRecord& page : contents.pages) {
        Require(page[PageColumn::Lines] == "1" || page[PageColumn::Lines] == "2");
        Require(IsOneOf(page[PageColumn::Direction], DirectionName, kDirectionCount));
        Require(IsOneOf(page[PageColumn::Border], BorderName, kBorderCount));
        Require(IsOneOf(page[PageColumn::Spacing], SpacingName, kSpacingCount));
        Require(page[PageColumn::Font].size() >= 13);
        Require(!page[PageColumn::Repeat].empty());
    }

    for (bool insert : { false, true }) {
        EditorState state = SmallDocument();
        SilentPrompts prompts;
        // The bytes are read again through the editing path, and both readings must find the same
        // number of pages.
        const int count = ReadLabelFileBytes(
            state.pages, state.printSettings, state.modified, bytes, insert, prompts);
        Require(count == static_cast<int>(contents.pages.size()));
        Require(state.modified == (count > 0));
        // Inserting adds to the three rows and loading replaces them, but a file without pages
        // leaves them: 5 pages give 8 or 5 rows, none gives 3.
        Require(state.pages.size() == (insert || count == 0 ? 3 : 0) + static_cast<size_t>(count));
        RequireNumbered(state.pages);
    }
    return 0;
}

int FuzzImportSplitter(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitImportLines(bytes);
    for (const std::string& line : lines) {
        Require(!line.empty() && line.size() <= kImportLineLimit);
        for (const char c : line)
            Require(static_cast<unsigned char>(c) >= 0x20);
    }
    // The first byte picks a piece size from 1 to 61, so 65 gives 1 + 4 = 5; empty input must not
    // read data[0]. Feeding in pieces must give the same lines as one call, wherever a cut falls.
    const size_t chunk = size == 0 ? 1 : 1 + data[0] % 61;
    std::vector<std::string> chunked;
    ImportLineSplitter splitter;
    for (size_t pos = 0; pos < size; pos += chunk)
        splitter.Feed(bytes.substr(pos, chunk), chunked);
    splitter.Finish(chunked);
    Require(chunked == lines);
    return 0;
}

int FuzzClipboardBlock(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (Answer answer : { Answer::Yes, Answer::No }) {
        EditorState state = SmallDocument();
        SilentPrompts prompts(answer);
        const PasteResult result = PasteClipboardBlock(state, bytes, prompts);
        // Exactly one of the two holds: a paste either changes the document or reports a format
        // error.
        Require(state.modified != result.formatError);
        Require(result.rowsWritten <= 2);
        Require(state.pages.size() == 3 + result.rowsInserted);
        // Only a Yes lets the paste add rows.
        Require(answer == Answer::Yes || result.rowsInserted == 0);
        RequireNumbered(state.pages);
        Require(state.pages.SelectedRows() == std::vector<size_t>({ 0, 2 }));
    }
    return 0;
}

int FuzzPrinterStream(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedStream decoded = DecodePrinterStream(bytes);

    // The items cover the stream, each byte once and in order.
    size_t offset = 0;
    size_t commands = 0;
    for (const StreamItem& item : decoded.items) {
        // offset is the sum of the item lengths so far, so a gap, an overlap or a wrong order
        // shows at once; the check after the loop catches a missing tail.
        Require(item.offset == offset && !item.bytes.empty());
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
    Require(offset == size);

    for (const StreamImage& image : decoded.images) {
        Require(image.receivedBytes <= image.announcedBytes && image.offset < size);
        // Columns come in groups of eight, each column with 128 dots; a width of 88 needs 11,264.
        Require(image.picture.width % 8 == 0);
        Require(image.picture.dots.size() == static_cast<size_t>(image.picture.width) * 128);
    }
    size_t last = 0;
    for (const StreamProblem& problem : decoded.problems) {
        // Problems stand in stream order; two may share an offset.
        Require(problem.offset < size && problem.offset >= last && !problem.message.empty());
        last = problem.offset;
    }
    const StreamSummary& summary = decoded.summary;
    Require(summary.bytes == size && summary.commands == commands);
    Require(summary.images == decoded.images.size() && summary.problems == decoded.problems.size());
    Require(summary.labels >= 0);
    return 0;
}

int FuzzBitmapReader(const uint8_t* data, size_t size)
{
    BitmapError error = BitmapError::None;
    const auto image
        = DecodeBitmap(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    // What every caller relies on: a picture within the limits, one dot per position, or a
    // reason for having none.
    if (image) {
        // The sides are tested for being positive before they are multiplied, and the cast makes
        // the product a size_t, so it is not computed in int.
        if (error != BitmapError::None || image->width <= 0 || image->height <= 0
            || image->width > kMaxBitmapSide || image->height > kMaxBitmapSide
            || image->dots.size() != static_cast<size_t>(image->width) * image->height
            || image->dots.size() > kMaxBitmapDots || image->palette.size() > 256)
            std::abort();
    } else if (error == BitmapError::None) {
        std::abort();
    }
    return 0;
}

} // namespace lumtrax
