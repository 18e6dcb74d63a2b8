// Reading printer streams back: the jobs' own streams decode into the frames and images that
// went in, every command is explained, and damaged bytes are reported where they stand while
// reading goes on.

#include "core/printing/stream_decoder.h"

#include "core/drawing/fake_surface.h"
#include "core/printing/graphic_job.h"
#include "core/printing/job_fixture.h"
#include "core/printing/text_job.h"
#include "fuzz/fuzz_entry_points.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lumtrax::test {
namespace {

// Kept as a std::string of its own: inside one literal the E of "\x1bE" would be read as a further
// hex digit, and with a string on the left + joins text instead of moving a pointer.
const std::string kEsc = "\x1b";

// Every item but the image data, as hex, in stream order.
std::vector<std::string> CommandAndTextBytes(const DecodedStream& decoded)
{
    // Image data is left out because a job sends it in several frames while the decoder returns it
    // as one item; the graphic test compares those blocks separately. What remains matches the
    // frames one to one.
    std::vector<std::string> bytes;
    for (const StreamItem& item : decoded.items)
        if (item.kind != StreamItemKind::ImageData)
            bytes.push_back(ToHex(item.bytes));
    return bytes;
}

std::vector<std::string> Problems(const DecodedStream& decoded)
{
    std::vector<std::string> texts;
    for (const StreamProblem& p : decoded.problems)
        texts.push_back(std::to_string(p.offset) + ": " + p.message);
    return texts;
}

TEST(StreamDecoder, TextJobRoundTrip)
{
    JobFixture f;
    f.Add(f.Page("ABC"));
    // The doubled backslashes put single ones into the content. It yields the text 电缆, a line
    // break, the text X-, a counter A10103 (fill selector 1, from 01 to 03) and the symbol at row
    // 01, column 81.
    PageRecord second = f.Page("电缆\\nX-\\A10103\\V0181");
    // Without two lines the job would send the \n of the content as plain text, and the item for
    // the second line would be missing.
    second[PageColumn::Lines] = "2";
    second[PageColumn::Border] = ToGbk("圆框");
    second[PageColumn::Spacing] = ToGbk("宽");
    second[PageColumn::Direction] = ToGbk("垂直/水平");
    second[PageColumn::Length] = ToGbk("左齐,30,5");
    second[PageColumn::Repeat] = "3";
    second[PageColumn::Font] = ToGbk("0,Impact,4,n,2mm半");
    f.Add(second);
    PageRecord third = f.Page("\\wAd");
    third[PageColumn::Length] = ToGbk("居中,40");
    f.Add(third);
    f.settings.copies = 2;
    ASSERT_EQ(RunTextJob(f.context), JobResult::Done);

    const DecodedStream decoded = DecodePrinterStream(f.Stream());
    EXPECT_EQ(CommandAndTextBytes(decoded), ToHex(f.frames));
    EXPECT_TRUE(decoded.problems.empty()) << testing::PrintToString(Problems(decoded));

    std::vector<std::string> explained;
    for (const StreamItem& item : decoded.items)
        explained.push_back(item.name + ": " + item.meaning);
    const std::vector<std::string> secondPage = {
        "direction: 2 垂直/水平",
        "border: 2 圆框",
        "font: 0 2mm半",
        "lines: 2 lines",
        "spacing: 2 宽",
        "left-aligned length: 30 mm, left-aligned with a margin of 5 mm",
        "repeat: 0 times",
        "repeat: 3 times",
        "text: \"电缆\"",
        "second line: the text that follows is the second line",
        "text: \"X-\"",
        "decimal counter: 01 to 03, filled with 0 (3 values)",
        "symbol: row 01, column 81",
        "end of page: end of page",
    };
    // Three clears come first, then the ten items of page 1: eight format commands, the text ABC
    // and the end of page. Page 2 therefore starts at item 13. The check is an ASSERT because the
    // iterators below would otherwise run past the end.
    ASSERT_GE(explained.size(), 3 + 10 + secondPage.size());
    EXPECT_EQ(std::vector<std::string>(explained.begin() + 3 + 10,
                  explained.begin() + 3 + 10 + static_cast<long>(secondPage.size())),
        secondPage);
    EXPECT_EQ(explained.front(), "clear: clear the printer's store");
    // Counted from the back: print, end of page, letter counter, the two repeat commands, then the
    // length command as sixth.
    EXPECT_EQ(explained[explained.size() - 3], "letter counter: A to d (4 values)");
    EXPECT_EQ(explained[explained.size() - 6], "centred length: 40 mm, centred");
    EXPECT_EQ(explained.back(), "print: the stored pages on 套管 6.5mm, 2 copies");

    const StreamSummary& s = decoded.summary;
    EXPECT_EQ(s.bytes, f.Stream().size());
    EXPECT_EQ(s.textPages, 3u);
    EXPECT_EQ(s.images, 0u);
    EXPECT_EQ(s.commands, decoded.items.size() - 3); // three text runs
    // Copies times (1 + 3 repeats x 3 counter values + 4 letters).
    EXPECT_EQ(s.labels, 2 * (1 + 9 + 4));
}

TEST(StreamDecoder, GraphicJobRoundTrip)
{
    JobFixture f;
    FakeSurface surface { kPrinterSurfaceWidth, PrinterSurfaceHeight(96, 96) };
    f.Add(f.Page("A"));
    PageRecord repeated = f.Page("AB");
    // Twelve labels go out as two images with counts 10 and 2, so the two pages make three images.
    repeated[PageColumn::Repeat] = "12";
    f.Add(repeated);
    SetMaterialAndDiameter(f.settings, 2, 1);
    ASSERT_EQ(RunGraphicJob(f.context, surface), JobResult::Done);

    const DecodedStream decoded = DecodePrinterStream(f.Stream());
    EXPECT_TRUE(decoded.problems.empty()) << testing::PrintToString(Problems(decoded));
    // Three clears, then each image command with its 17 data frames as one block of data.
    ASSERT_EQ(f.frames.size(), 3 + 3 * 18u);
    std::vector<std::string> commands(f.frames.begin(), f.frames.begin() + 3);
    std::vector<std::string> data;
    // One round per image: i stands on the command frame and the next 17 frames are its data, so
    // the step is 18. The ASSERT above on the frame count keeps i + 17 in range.
    for (size_t i = 3; i < f.frames.size(); i += 18) {
        commands.push_back(f.frames[i]);
        std::string block;
        for (size_t j = i + 1; j < i + 18; ++j)
            block += f.frames[j];
        data.push_back(block);
    }
    EXPECT_EQ(CommandAndTextBytes(decoded), ToHex(commands));
    std::vector<std::string> decodedData;
    for (const StreamItem& item : decoded.items)
        if (item.kind == StreamItemKind::ImageData)
            decodedData.push_back(item.bytes);
    EXPECT_EQ(decodedData, data);

    ASSERT_EQ(decoded.images.size(), 3u);
    EXPECT_EQ(decoded.images[1].count, 10);
    EXPECT_EQ(decoded.images[2].count, 2);
    // Items 0 to 2 are the clears, so item 3 is the first image. Of its 17 x 128 = 2176 bytes, 11
    // frames carry picture columns, eight columns each, which gives 88 dots; the other six are
    // lead-in and run-out.
    EXPECT_EQ(
        decoded.items[3].meaning, "标签 9.0mm, 1 time, 2176 bytes (11 column groups, 88 dots)");
    for (const StreamImage& image : decoded.images) {
        EXPECT_EQ(image.material, 2);
        EXPECT_EQ(image.diameterIndex, 1);
        EXPECT_EQ(image.announcedBytes, 17u * 128u);
        EXPECT_EQ(image.receivedBytes, image.announcedBytes);
        EXPECT_EQ(image.picture.width, 88);
    }
    EXPECT_EQ(decoded.images[1].picture, decoded.images[2].picture);
    EXPECT_NE(decoded.images[0].picture, decoded.images[1].picture);
    // The fake draws "A" as a 4 x 10 box at x = 15, y = 36 on a 9 mm label (H = 106, top -9):
    // its rows 36 to 45 land on head dots 27 to 36, and nothing else is black.
    const HeadPicture& a = decoded.images[0].picture;
    // Goes over the full 88 x 128 dots, so stray black outside the box is found too. ASSERT stops
    // at the first wrong dot instead of reporting thousands.
    for (int x = 0; x < a.width; ++x)
        for (int d = 0; d < kHeadDots; ++d)
            ASSERT_EQ(a.Black(x, d), x >= 15 && x <= 18 && d >= 27 && d <= 36) << x << "," << d;
    EXPECT_EQ(decoded.summary.labels, 1 + 12);
    EXPECT_EQ(decoded.summary.images, 3u);
}

// Every stream recorded from the command line, of both modes and all their options, reads
// without a problem.
TEST(StreamDecoder, RecordedStreamsReadCleanly)
{
    // Counted so that a folder without .stream files fails at the end instead of passing with
    // nothing checked.
    size_t streams = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataFile("streams/expected"))) {
        if (entry.path().extension() != ".stream")
            continue;
        ++streams;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadFileBytes(entry.path().string());
        const DecodedStream decoded = DecodePrinterStream(bytes);
        EXPECT_TRUE(decoded.problems.empty()) << testing::PrintToString(Problems(decoded));
        // rfind with position 0 tests for a prefix: the file name tells the mode, and the two
        // checks below demand images only in graphic streams and text pages only in the others.
        const bool graphic = entry.path().filename().string().rfind("graphic", 0) == 0;
        EXPECT_EQ(decoded.summary.images > 0, graphic);
        EXPECT_EQ(decoded.summary.textPages > 0, !graphic);
    }
    EXPECT_GT(streams, 0u);
}

struct DamagedCase
{
    // Becomes part of the gtest name, so it may hold only letters, digits and underscores and must
    // be unique within the suite.
    const char* name;
    std::string stream;
    std::vector<std::string> problems; // "offset: message"
    std::vector<std::string> names; // of the items, in order
};

class DamagedStream : public testing::TestWithParam<DamagedCase>
{
};

TEST_P(DamagedStream, IsReportedAndReadingGoesOn)
{
    const DamagedCase& c = GetParam();
    const DecodedStream decoded = DecodePrinterStream(c.stream);
    EXPECT_EQ(Problems(decoded), c.problems);
    std::vector<std::string> names;
    for (const StreamItem& item : decoded.items)
        names.push_back(item.name);
    EXPECT_EQ(names, c.names);
    // The same bytes go through the fuzz entry point, which returns 0 or aborts the whole test
    // program when a decoder rule is broken.
    EXPECT_EQ(
        FuzzPrinterStream(reinterpret_cast<const uint8_t*>(c.stream.data()), c.stream.size()), 0);
}

// A good command placed after the damage: if it comes out as its own item, reading has gone on. It
// must stand below kEsc, since constants in one file are initialised in order of definition.
const std::string kEnd = kEsc + "E";
// Built by count, as a literal would end at its first zero byte.
const std::string kLeadIn(3 * 128, '\0');

// An image header is ESC, B and nine digits, 11 bytes in all: material, diameter, two digits of
// count, five of byte count. Hence the lead-in that is not blank is reported at offset 11.
// ImageCutShort announces 896 bytes and supplies 384 + 1 = 385. The control byte literal is split
// before CD because C and D would join the hex escape.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStream,
    testing::Values(DamagedCase { "LoneEscAtTheEnd", "AB" + kEsc,
                        { "2: ESC at the end of the stream" }, { "text", "unknown" } },
        DamagedCase { "UnknownLetter", kEsc + "Z" + kEnd, { "0: unknown command ESC 0x5A" },
            { "unknown", "end of page" } },
        DamagedCase { "EscBeforeEsc", kEsc + kEnd, { "0: ESC without a command letter" },
            { "unknown", "end of page" } },
        DamagedCase { "CommandCutByTheNextOne", kEsc + "R0" + kEnd,
            { "0: ESC R (repeat) needs 3 parameter bytes, 1 follow" },
            { "repeat", "end of page" } },
        DamagedCase { "CommandCutByTheEnd", "X" + kEsc + "I05",
            { "1: ESC I (print) needs 4 parameter bytes, 2 follow" }, { "text", "print" } },
        DamagedCase { "CodeOutOfRange", kEsc + "F9" + kEnd,
            { "0: ESC F (direction): expects a digit 0 to 2, not 9" },
            { "direction", "end of page" } },
        DamagedCase { "ControlBytesInText",
            std::string("AB\x07\x07"
                        "CD",
                6),
            { "2: 2 unknown bytes" }, { "text", "unknown", "text" } },
        DamagedCase { "BadCopies", kEsc + "I0500",
            { "0: ESC I (print): expects a material digit 0 to 6, a diameter digit and copies 01 "
              "to 10, not 0500" },
            { "print" } },
        DamagedCase { "ImageCutShort", kEsc + "B050100896" + kLeadIn + "\x01",
            { "0: image 1 cut short: 896 bytes announced, 385 follow" },
            { "image", "image data" } },
        DamagedCase { "ImageByteCountNotFrames",
            kEsc + "B050100100" + std::string(100, '\0') + kEnd,
            { "0: ESC B (image): the byte count 100 is no whole number of 128-byte frames with "
              "lead-in and run-out" },
            { "image", "image data", "end of page" } },
        DamagedCase { "ImageHeaderDamaged", kEsc + "B05010x768" + kEnd,
            { "0: ESC B (image): expects a material digit 0 to 6, a diameter digit, two digits "
              "of count and five of byte count, not 05010x768" },
            { "image", "end of page" } },
        DamagedCase { "LeadInNotBlank", kEsc + "B050100768" + "\x05" + std::string(767, '\0'),
            { "11: image 1: the lead-in is not blank" }, { "image", "image data" } }),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// Every byte of real streams replaced by bytes that break them in different ways: the decoder
// keeps to its rules (the fuzz entry point checks them) whatever it meets.
TEST(StreamDecoder, NoByteOfAJobStreamCanBreakIt)
{
    JobFixture text;
    PageRecord page = text.Page("电缆\\A00110");
    page[PageColumn::Length] = ToGbk("左齐,30,5");
    text.Add(page);
    ASSERT_EQ(RunTextJob(text.context), JobResult::Done);
    JobFixture graphic;
    FakeSurface surface { kPrinterSurfaceWidth, PrinterSurfaceHeight(96, 96) };
    graphic.Add(graphic.Page("AB"));
    ASSERT_EQ(RunGraphicJob(graphic.context, surface), JobResult::Done);

    for (const std::string& stream : { text.Stream(), graphic.Stream() }) {
        for (size_t at = 0; at < stream.size(); ++at) {
            // ESC starts a command in the wrong place, zero is a control byte in text, 0xFF is a
            // high byte, 9 is a digit that can be out of range, and B is a letter where digits may
            // stand.
            for (char replacement : { '\x1b', '\0', '\xff', '9', 'B' }) {
                std::string damaged = stream;
                damaged[at] = replacement;
                ASSERT_EQ(FuzzPrinterStream(
                              reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size()),
                    0);
            }
        }
    }
}

} // namespace
} // namespace lumtrax::test
