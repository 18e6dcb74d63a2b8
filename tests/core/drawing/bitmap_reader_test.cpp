/*
 * Checks the bitmap reader on files built in memory, on test data and on the shipped pictures. Bmp
 * describes a file by its header fields, colour table and rows, and MakeBmp turns that into bytes
 * for DecodeBitmap; one table of cases compares the dots, another the reason for refusing a
 * damaged file. Behind these come cut and altered files, then reading from disk, where a FIFO or a
 * directory must be refused.
 */
#include "core/drawing/bitmap_reader.h"

#include "fuzz/fuzz_entry_points.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

namespace lumtrax {
namespace {

using test::TempDir;
using test::WriteFileBytes;

void Put16(std::string& s, uint32_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8 & 0xFF));
}
// The low half goes first, so 0x12345678 is written as 78 56 34 12.
void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// What goes into a crafted file. `rows` are the stored rows in file order (bottom row first
// unless the height is negative), each padded here to 4 bytes; `rawBits` replaces them (for
// run-length data).
struct Bmp
{
    // The defaults make an uncompressed 2 by 2 picture of 24 bits, so a case names only what
    // differs. Designated initializers must follow the order of these fields; moving one can break
    // the cases that name it.
    int32_t width = 2;
    int32_t height = 2;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t usedColours = 0;
    uint32_t headerSize = 40;
    std::vector<uint32_t> masks = {}; // written in the header (size >= 52) or behind a 40-byte one
    std::vector<uint32_t> table = {}; // 0xRRGGBB each
    std::vector<std::string> rows = {};
    std::string rawBits = {};
};

// Checks nothing, so a case can describe a file that contradicts itself, such as 8 bits without a
// table. headerSize must be at least 40, or fields already written would be cut off.
std::string MakeBmp(const Bmp& b)
{
    std::string info;
    Put32(info, b.headerSize);
    Put32(info, static_cast<uint32_t>(b.width));
    Put32(info, static_cast<uint32_t>(b.height));
    Put16(info, 1);
    Put16(info, b.bitCount);
    Put32(info, b.compression);
    Put32(info, 0); // image size
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, b.usedColours);
    Put32(info, 0);
    // From 52 bytes on, the header has room for three masks behind its first 40 bytes, so they go
    // in before the padding.
    if (b.headerSize >= 52)
        for (uint32_t m : b.masks)
            Put32(info, m);
    // Fills a long header with zeros: at 124 bytes and three masks, 52 are set and 72 are added. A
    // 40-byte header is already full.
    info.resize(b.headerSize, '\0');
    if (b.headerSize < 52)
        for (uint32_t m : b.masks)
            Put32(info, m);
    // A table entry is blue, green, red and a zero byte, so 0x102030 becomes 30 20 10 00.
    for (uint32_t c : b.table) {
        info.push_back(static_cast<char>(c & 0xFF));
        info.push_back(static_cast<char>(c >> 8 & 0xFF));
        info.push_back(static_cast<char>(c >> 16 & 0xFF));
        info.push_back('\0');
    }
    if (!b.rawBits.empty()) {
        info += b.rawBits;
    } else {
        for (std::string row : b.rows) {
            // Rounds up to the next multiple of four: 6 bytes become (6 + 3) / 4 * 4 = 8, and 8
            // stay 8.
            row.resize((row.size() + 3) / 4 * 4, '\0');
            info += row;
        }
    }
    std::string file = "BM";
    Put32(file, static_cast<uint32_t>(14 + info.size()));
    Put32(file, 0);
    Put32(file, 0x12345678); // the offset field, which the reader must not depend on
    return file + info;
}

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// Entry i is a grey, for example 7 gives 0x070707. Entries 5 and 200 have three different parts,
// so a mix-up of red and blue would show in the dots.
std::vector<uint32_t> Table256()
{
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i)
        t[i] = i * 0x010101u;
    t[5] = 0x112233;
    t[200] = 0x445566;
    return t;
}

// The parts within A, B and C differ from one another, so a wrong channel order changes the
// colour. K is black, which is also what dots get that the data never reaches.
constexpr uint32_t A = 0x102030, B = 0xA0B0C0, C = 0x5060F0, K = 0x000000;

struct DecodeCase
{
    const char* name;
    Bmp bmp;
    std::vector<uint32_t> expected; // 0xRRGGBB, top row first
    // The size of the colour table if there is one, otherwise 2 to the power of the bit count. At
    // 32 bits that no longer fits a 32-bit number.
    uint64_t colourCount;
    size_t paletteSize;
};

class BitmapDecode : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(BitmapDecode, GivesTheDotsTopRowFirst)
{
    const DecodeCase& c = GetParam();
    // Set to a failure first, so that None afterwards proves the reader wrote it.
    BitmapError error = BitmapError::TooShort;
    const auto image = DecodeBitmap(MakeBmp(c.bmp), &error);
    ASSERT_TRUE(image) << static_cast<int>(error);
    EXPECT_EQ(error, BitmapError::None);
    EXPECT_EQ(image->width, c.bmp.width);
    // A negative height only tells the row order; the decoded picture has a positive one.
    EXPECT_EQ(image->height, std::abs(c.bmp.height));
    std::vector<uint32_t> got;
    for (uint32_t dot : image->dots)
        got.push_back(dot & 0xFFFFFF);
    EXPECT_EQ(got, c.expected);
    for (uint32_t dot : image->dots)
        EXPECT_EQ(dot >> 24, 0xFFu) << "dots are opaque";
    EXPECT_EQ(image->colourCount, c.colourCount);
    EXPECT_EQ(image->palette.size(), c.paletteSize);
    EXPECT_EQ(image->HasPalette(), c.paletteSize > 0);
}

// OneBit: the lower row A0 starts with the bits 1 0 1 and gives B A B, the upper one, 60, gives A
// B B. SixteenBitFieldsFiveSixFive: 0x8410 holds 16, 32 and 16, which scale from 31 and 63 up to
// 255 as 84, 82 and 84 in hex. RunLengthFourWithDelta: a literal run of three gives C B C, the
// move 0, 1 goes one row up in the same column 3, and one dot of B follows there.
INSTANTIATE_TEST_SUITE_P(Depths, BitmapDecode,
    testing::Values(DecodeCase { "OneBit",
                        { .width = 3,
                            .bitCount = 1,
                            .table = { A, B },
                            .rows = { Bytes({ 0xA0 }), Bytes({ 0x60 }) } },
                        { A, B, B, B, A, B }, 2, 2 },
        DecodeCase { "FourBitUsedColours",
            { .width = 3,
                .bitCount = 4,
                .usedColours = 3,
                .table = { A, B, C },
                .rows = { Bytes({ 0x01, 0x20 }), Bytes({ 0x22, 0x00 }) } },
            { C, C, A, A, B, C }, 3, 3 },
        // Used-colour count 0: a table of 256 entries; an index past the table gives black.
        DecodeCase { "EightBitFullTable",
            { .bitCount = 8,
                .table = Table256(),
                .rows = { Bytes({ 5, 200 }), Bytes({ 200, 7 }) } },
            { 0x445566, 0x070707, 0x112233, 0x445566 }, 256, 256 },
        DecodeCase { "EightBitIndexPastShortTable",
            { .width = 1,
                .height = 1,
                .bitCount = 8,
                .usedColours = 2,
                .table = { A, B },
                .rows = { Bytes({ 9 }) } },
            { K }, 2, 2 },
        DecodeCase { "SixteenBitFiveFiveFive",
            { .bitCount = 16,
                .rows = { Bytes({ 0x00, 0x7C, 0xE0, 0x03 }), Bytes({ 0x1F, 0x00, 0xFF, 0x7F }) } },
            { 0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00 }, 65536, 0 },
        DecodeCase { "SixteenBitFieldsFiveSixFive",
            { .width = 3,
                .height = 1,
                .bitCount = 16,
                .compression = 3,
                .masks = { 0xF800, 0x07E0, 0x001F },
                .rows = { Bytes({ 0xE0, 0x07, 0x00, 0xF8, 0x10, 0x84 }) } },
            { 0x00FF00, 0xFF0000, 0x848284 }, 65536, 0 },
        DecodeCase { "TwentyFourBit",
            { .rows = { Bytes({ 0x30, 0x20, 0x10, 0xC0, 0xB0, 0xA0 }),
                  Bytes({ 0xF0, 0x60, 0x50, 0, 0, 0 }) } },
            { C, K, A, B }, 1u << 24, 0 },
        DecodeCase { "TwentyFourBitTopDown",
            { .height = -2,
                .rows = { Bytes({ 0x30, 0x20, 0x10, 0xC0, 0xB0, 0xA0 }),
                    Bytes({ 0xF0, 0x60, 0x50, 0, 0, 0 }) } },
            { A, B, C, K }, 1u << 24, 0 },
        // Used colours above 8 bits come before the bits and make a palette.
        DecodeCase { "TwentyFourBitWithUsedColours",
            { .width = 1,
                .height = 1,
                .usedColours = 2,
                .table = { A, B },
                .rows = { Bytes({ 0xF0, 0x60, 0x50 }) } },
            { C }, 2, 2 },
        DecodeCase { "ThirtyTwoBitIgnoresFourthByte",
            { .width = 1,
                .height = 1,
                .bitCount = 32,
                .rows = { Bytes({ 0x30, 0x20, 0x10, 0x77 }) } },
            { A }, 1ull << 32, 0 },
        DecodeCase { "ThirtyTwoBitFieldsRgbx",
            { .width = 1,
                .height = 1,
                .bitCount = 32,
                .compression = 3,
                .masks = { 0x000000FF, 0x0000FF00, 0x00FF0000 },
                .rows = { Bytes({ 0x10, 0x20, 0x30, 0x00 }) } },
            { A }, 1ull << 32, 0 },
        // A 124-byte header carries its masks itself; the bits follow it directly.
        DecodeCase { "ThirtyTwoBitFieldsLongHeader",
            { .width = 2,
                .height = 1,
                .bitCount = 32,
                .compression = 3,
                .headerSize = 124,
                .masks = { 0x00FF0000, 0x0000FF00, 0x000000FF },
                .rows = { Bytes({ 0x30, 0x20, 0x10, 0xFF, 0xC0, 0xB0, 0xA0, 0xFF }) } },
            { A, B }, 1ull << 32, 0 },
        DecodeCase { "EightBitLongHeader",
            { .width = 1,
                .height = 1,
                .bitCount = 8,
                .usedColours = 2,
                .headerSize = 108,
                .table = { A, B },
                .rows = { Bytes({ 1 }) } },
            { B }, 2, 2 },
        // Runs, an end of line, a literal run padded to 16 bits, the end; dot 3 is never
        // reached and stays black.
        DecodeCase { "RunLengthEight",
            { .width = 4,
                .bitCount = 8,
                .compression = 1,
                .usedColours = 3,
                .table = { A, B, C },
                .rawBits = Bytes({ 3, 1, 0, 0, 0, 3, 2, 1, 2, 0, 0, 1 }) },
            { C, B, C, K, B, B, B, K }, 3, 3 },
        DecodeCase { "RunLengthFourWithDelta",
            { .width = 4,
                .bitCount = 4,
                .compression = 2,
                .usedColours = 3,
                .table = { A, B, C },
                .rawBits = Bytes({ 0, 3, 0x21, 0x20, 0, 2, 0, 1, 1, 0x10, 0, 1 }) },
            { K, K, K, B, C, B, C, K }, 3, 3 }),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

struct RefuseCase
{
    const char* name;
    std::string bytes;
    BitmapError error;
};

// Overwrites one 4-byte field, counted from the info header behind the 14 bytes of the file
// header: 0 is the header size, 4 the width, 8 the height. The file keeps its length, so the
// header can contradict the bytes behind it.
std::string WithHeaderField(std::string file, size_t infoOffset, uint32_t value)
{
    std::string v;
    Put32(v, value);
    file.replace(14 + infoOffset, 4, v);
    return file;
}

// 70 bytes: 14 and 40 of headers, then two rows of 6 bytes padded to 8.
const std::string kGood
    = MakeBmp({ .rows = { Bytes({ 1, 2, 3, 4, 5, 6 }), Bytes({ 7, 8, 9, 10, 11, 12 }) } });

class BitmapRefuse : public testing::TestWithParam<RefuseCase>
{
};

TEST_P(BitmapRefuse, FailsWithTheReason)
{
    BitmapError error = BitmapError::None;
    EXPECT_FALSE(DecodeBitmap(GetParam().bytes, &error));
    EXPECT_EQ(error, GetParam().error);
}

// BitsCut takes off the two padding bytes and one byte of the last dot. LyingSize claims rows of
// 3000 bytes where 16 are there in all. 0xFFFFFFFE as a signed width is -2, and 0x80000000 is a
// height whose positive counterpart does not fit a signed 32-bit number. TableCut needs 256
// entries of 4 bytes and has 4 bytes; in HugeColourTable the size of the table in bytes does not
// fit 32 bits.
INSTANTIATE_TEST_SUITE_P(Damaged, BitmapRefuse,
    testing::Values(RefuseCase { "Empty", "", BitmapError::TooShort },
        RefuseCase { "ShorterThanFileHeader", kGood.substr(0, 13), BitmapError::TooShort },
        RefuseCase { "BadSignature", "BN" + kGood.substr(2), BitmapError::NoSignature },
        RefuseCase { "InfoHeaderCut", kGood.substr(0, 14 + 39), BitmapError::TooShort },
        RefuseCase { "BitsCut", kGood.substr(0, kGood.size() - 3), BitmapError::ShortData },
        // A header that claims a picture far bigger than the bytes behind it.
        RefuseCase { "LyingSize", WithHeaderField(kGood, 4, 1000), BitmapError::ShortData },
        RefuseCase { "HugeSize", WithHeaderField(WithHeaderField(kGood, 4, 30000), 8, 30000),
            BitmapError::TooLarge },
        RefuseCase { "WiderThanLimit", WithHeaderField(kGood, 4, 40000), BitmapError::TooLarge },
        RefuseCase {
            "NegativeWidth", WithHeaderField(kGood, 4, 0xFFFFFFFE), BitmapError::BadHeader },
        RefuseCase { "ZeroHeight", WithHeaderField(kGood, 8, 0), BitmapError::BadHeader },
        RefuseCase {
            "MostNegativeHeight", WithHeaderField(kGood, 8, 0x80000000), BitmapError::TooLarge },
        RefuseCase {
            "HeaderSizePastEnd", WithHeaderField(kGood, 0, 0xFFFFFFF0), BitmapError::BadHeader },
        RefuseCase { "CoreHeader", WithHeaderField(kGood, 0, 12), BitmapError::Unsupported },
        RefuseCase { "HugeColourTable",
            MakeBmp({ .width = 1,
                .height = 1,
                .bitCount = 8,
                .usedColours = 0xFFFFFFFF,
                .rows = { Bytes({ 0 }) } }),
            BitmapError::ShortData },
        RefuseCase { "TableCut",
            MakeBmp({ .width = 1, .height = 1, .bitCount = 8, .rows = { Bytes({ 0 }) } }),
            BitmapError::ShortData },
        RefuseCase { "BitCountSeven",
            MakeBmp({ .bitCount = 7, .rows = { Bytes({ 0 }), Bytes({ 0 }) } }),
            BitmapError::Unsupported },
        RefuseCase { "JpegInside",
            MakeBmp({ .compression = 4, .rows = { Bytes({ 0 }), Bytes({ 0 }) } }),
            BitmapError::Unsupported },
        RefuseCase { "BitFieldsOnEightBit",
            MakeBmp({ .width = 1,
                .height = 1,
                .bitCount = 8,
                .compression = 3,
                .table = Table256(),
                .rows = { Bytes({ 0 }) } }),
            BitmapError::Unsupported },
        RefuseCase { "TopDownRunLength",
            MakeBmp({ .width = 1,
                .height = -1,
                .bitCount = 8,
                .compression = 1,
                .table = Table256(),
                .rawBits = Bytes({ 0, 1 }) }),
            BitmapError::Unsupported }),
    [](const testing::TestParamInfo<RefuseCase>& info) { return std::string(info.param.name); });

// Run-length data that stops in the middle of a literal run or a move: what was decoded
// stays, the rest is black, and nothing past the bytes is read.
TEST(BitmapRunLength, CutDataLeavesTheRestBlack)
{
    // All three begin with a run of two dots of B. Then comes a literal run of five with a single
    // byte behind it, a move without its second number, or a zero without its code. The single
    // byte stands for B too, yet its dot stays black: a literal run that is cut short is not
    // drawn.
    for (std::string bits :
        { Bytes({ 2, 1, 0, 5, 1 }), Bytes({ 2, 1, 0, 2, 1 }), Bytes({ 2, 1, 0 }) }) {
        const auto image = DecodeBitmap(MakeBmp({ .width = 4,
            .height = 1,
            .bitCount = 8,
            .compression = 1,
            .usedColours = 2,
            .table = { A, B },
            .rawBits = bits }));
        ASSERT_TRUE(image);
        std::vector<uint32_t> got;
        for (uint32_t dot : image->dots)
            got.push_back(dot & 0xFFFFFF);
        EXPECT_EQ(got, (std::vector<uint32_t> { B, B, K, K }));
    }
}

// Every prefix and every one-byte corruption of a few valid files either decodes or fails;
// the sanitizer build turns any read past the bytes into a failure here.
TEST(BitmapRobustness, PrefixesAndCorruptionsAreSafe)
{
    const std::string files[] = {
        kGood,
        MakeBmp({ .width = 4,
            .bitCount = 8,
            .compression = 1,
            .usedColours = 3,
            .table = { A, B, C },
            .rawBits = Bytes({ 3, 1, 0, 0, 0, 3, 2, 1, 2, 0, 0, 1 }) }),
        MakeBmp({ .width = 3,
            .height = 1,
            .bitCount = 16,
            .compression = 3,
            .masks = { 0xF800, 0x07E0, 0x001F },
            .rows = { Bytes({ 1, 2, 3, 4, 5, 6 }) } }),
        MakeBmp({ .width = 3,
            .bitCount = 1,
            .table = { A, B },
            .rows = { Bytes({ 0xA0 }), Bytes({ 0x60 }) } }),
    };
    for (const std::string& file : files) {
        for (size_t n = 0; n <= file.size(); ++n)
            FuzzBitmapReader(reinterpret_cast<const uint8_t*>(file.data()), n);
        for (size_t i = 0; i < file.size(); ++i) {
            // Zero, one, the largest signed byte, the sign bit alone and all bits set: values that
            // can turn sizes into zero, negative or very large ones.
            for (int value : { 0x00, 0x01, 0x7F, 0x80, 0xFF }) {
                std::string bad = file;
                bad[i] = static_cast<char>(value);
                if (auto image = DecodeBitmap(bad)) {
                    // Whichever altered header is accepted, the dots must match the size it
                    // reports. The cast comes first, so the product is not worked out in int.
                    EXPECT_EQ(
                        image->dots.size(), static_cast<size_t>(image->width) * image->height);
                }
            }
        }
    }
}

TEST(BitmapFile, ReadsWhatDecodeReads)
{
    TempDir dir;
    const std::string path = dir.File("图片.bmp");
    WriteFileBytes(path, kGood);
    const auto fromFile = ReadBitmapFile(path);
    const auto fromBytes = DecodeBitmap(kGood);
    ASSERT_TRUE(fromFile);
    ASSERT_TRUE(fromBytes);
    EXPECT_EQ(fromFile->dots, fromBytes->dots);
}

TEST(BitmapFile, RefusesWhatIsNotARegularBitmapFile)
{
    TempDir dir;
    WriteFileBytes(dir.File("short.bmp"), "BM\x01");
    // 28 bytes, enough for the file header but not for the info header behind it. The reason is
    // still the signature, so that has to be looked at before the second length.
    WriteFileBytes(dir.File("text.bmp"), "this is not a picture at all");
    ASSERT_EQ(::mkfifo(dir.File("pipe.bmp").c_str(), 0600), 0);

    const struct
    {
        std::string path;
        BitmapError error;
    } cases[] = {
        { dir.File("missing.bmp"), BitmapError::CannotOpen },
        { dir.path().string(), BitmapError::CannotOpen },
        { dir.File("pipe.bmp"), BitmapError::CannotOpen }, // must not wait for a writer
        { dir.File("short.bmp"), BitmapError::TooShort },
        { dir.File("text.bmp"), BitmapError::NoSignature },
    };
    for (const auto& c : cases) {
        BitmapError error = BitmapError::None;
        EXPECT_FALSE(ReadBitmapFile(c.path, &error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

// Files written the way other programs write them.
TEST(BitmapFile, ReadsTheFixtures)
{
    constexpr uint32_t R = 0xC80000, Bl = 0x0000C8, W = 0xFFFFFF;
    std::vector<uint32_t> v5;
    // Rows step green by 80 and columns step blue by 60, with red fixed at 0x64. The shift binds
    // tighter than the or, and the largest values, 160 and 180, stay below 256, so no channel runs
    // into the next: the last dot is 0x64A0B4.
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            v5.push_back(0x640000 | y * 80 << 8 | x * 60);
    const struct
    {
        const char* name;
        int width, height;
        std::vector<uint32_t> dots;
    } cases[] = {
        { "bmp/rle8_6x3.bmp", 6, 3, { Bl, Bl, Bl, K, K, K, Bl, R, Bl, K, K, R, R, R, R, R, R, R } },
        { "bmp/v5_bitfields32_4x3.bmp", 4, 3, v5 },
        { "bmp/mono_10x2.bmp", 10, 2,
            { K, W, K, W, K, W, K, W, K, K, W, K, W, K, W, K, W, K, W, W } },
    };
    for (const auto& c : cases) {
        BitmapError error = BitmapError::None;
        const auto image = ReadBitmapFile(test::DataFile(c.name), &error);
        ASSERT_TRUE(image) << c.name << " error " << static_cast<int>(error);
        EXPECT_EQ(image->width, c.width) << c.name;
        EXPECT_EQ(image->height, c.height) << c.name;
        std::vector<uint32_t> got;
        for (uint32_t dot : image->dots)
            got.push_back(dot & 0xFFFFFF);
        EXPECT_EQ(got, c.dots) << c.name;
    }
}

// The entry point over every fixture of the project, whole and cut at every length.
TEST(BitmapRobustness, FuzzEntryPointOverEveryFixture)
{
    // Counted so that an empty data folder fails the test instead of passing it without a single
    // try.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LUMTRAX_TEST_DATA_DIR)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const std::string bytes = test::ReadFileBytes(entry.path().string());
        for (size_t n = 0; n <= bytes.size(); ++n) {
            // Up to 4096 each length is tried, after that only those within 64 bytes of the end,
            // which keeps large files from taking too long. For 10000 bytes that is 0 to 4096 and
            // 9936 to 10000.
            if (n > 4096 && n + 64 < bytes.size())
                continue;
            EXPECT_EQ(FuzzBitmapReader(reinterpret_cast<const uint8_t*>(bytes.data()), n), 0);
        }
    }
    EXPECT_GT(files, 0);
}

// The pictures shipped for the materials all load.
TEST(BitmapFile, ShippedMaterialPicturesLoad)
{
    // Goes up two levels from the data folder and down again into resources. A slash at the end of
    // LUMTRAX_TEST_DATA_DIR would use up one of the two steps.
    const std::filesystem::path folder
        = std::filesystem::path(LUMTRAX_TEST_DATA_DIR).parent_path().parent_path() / "resources"
        / "materials";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".bmp")
            continue;
        ++count;
        BitmapError error = BitmapError::None;
        const auto image = ReadBitmapFile(entry.path().string(), &error);
        EXPECT_TRUE(image) << entry.path() << " error " << static_cast<int>(error);
    }
    // The count catches a missing picture, which the loop alone would not notice; it has to change
    // when one is added.
    EXPECT_EQ(count, 7);
}

} // namespace
} // namespace lumtrax
