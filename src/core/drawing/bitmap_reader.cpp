#include "core/drawing/bitmap_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;
// From this size on the information header holds the three colour masks itself (at 40).
constexpr size_t kHeaderWithMasksBytes = 52;

enum class Compression : uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

uint32_t U16(std::string_view b, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at]))
        | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}

uint32_t U32(std::string_view b, size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

int32_t S32(std::string_view b, size_t at)
{
    return static_cast<int32_t>(U32(b, at));
}

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// A colour-table entry: blue, green, red, reserved.
uint32_t TableColour(std::string_view b, size_t at)
{
    return Rgb(static_cast<uint8_t>(b[at + 2]), static_cast<uint8_t>(b[at + 1]),
        static_cast<uint8_t>(b[at]));
}

// One colour channel of a bit-field mask: where it starts and its largest value.
struct Channel
{
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t mask)
    {
        if (mask == 0)
            return;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++shift;
        }
        max = mask;
    }

    uint32_t Take(uint32_t pixel) const
    {
        if (max == 0)
            return 0;
        uint64_t v = (pixel >> shift) & max;
        return static_cast<uint32_t>((v * 255 + max / 2) / max);
    }
};

struct Layout
{
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    Compression compression = Compression::Rgb;
    std::vector<uint32_t> table; // the colour table of an indexed picture
    uint32_t masks[3] = { 0, 0, 0 }; // red, green, blue
};

// Output row of the file's row `row` (files store the bottom row first unless top-down).
size_t OutputRow(const Layout& l, int64_t row)
{
    return static_cast<size_t>(l.topDown ? row : l.height - 1 - row);
}

struct RowSize
{
    uint64_t stride; // rows are padded to 32 bits
    uint64_t bytes; // the bytes a row's dots take
};

RowSize UncompressedRow(const Layout& l)
{
    const uint64_t rowBits = static_cast<uint64_t>(l.width) * l.bitCount;
    return { (rowBits + 31) / 32 * 4, (rowBits + 7) / 8 };
}

// The last row may come without its padding.
bool UncompressedFits(const Layout& l, std::string_view bits)
{
    const RowSize row = UncompressedRow(l);
    return row.stride * (l.height - 1) + row.bytes <= bits.size();
}

void DecodeUncompressed(const Layout& l, std::string_view bits, BitmapImage& image)
{
    const auto [stride, rowBytes] = UncompressedRow(l);

    Channel red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]);
    if (l.compression != Compression::BitFields) {
        if (l.bitCount == 16)
            red = Channel(0x7C00), green = Channel(0x03E0), blue = Channel(0x001F);
        else if (l.bitCount == 32)
            red = Channel(0xFF0000), green = Channel(0x00FF00), blue = Channel(0x0000FF);
    }
    auto indexed
        = [&](uint32_t index) { return index < l.table.size() ? l.table[index] : Rgb(0, 0, 0); };

    for (int row = 0; row < l.height; ++row) {
        const std::string_view src = bits.substr(static_cast<size_t>(stride * row), rowBytes);
        uint32_t* out = image.dots.data() + OutputRow(l, row) * l.width;
        for (int x = 0; x < l.width; ++x) {
            switch (l.bitCount) {
            case 1:
                out[x] = indexed((static_cast<uint8_t>(src[x / 8]) >> (7 - x % 8)) & 1u);
                break;
            case 4:
                out[x] = indexed((static_cast<uint8_t>(src[x / 2]) >> (x % 2 ? 0 : 4)) & 0xFu);
                break;
            case 8:
                out[x] = indexed(static_cast<uint8_t>(src[x]));
                break;
            case 16: {
                const uint32_t p = U16(src, static_cast<size_t>(x) * 2);
                out[x] = Rgb(red.Take(p), green.Take(p), blue.Take(p));
                break;
            }
            case 24:
                out[x] = TableColour(src, static_cast<size_t>(x) * 3);
                break;
            case 32: {
                const uint32_t p = U32(src, static_cast<size_t>(x) * 4);
                out[x] = Rgb(red.Take(p), green.Take(p), blue.Take(p));
                break;
            }
            }
        }
    }
}

// Run-length encoded 8-bit and 4-bit pictures. Dots the runs do not reach stay black. A run
// that ends early leaves the rest of the picture black; nothing is read past the bits.
void DecodeRunLength(const Layout& l, std::string_view bits, BitmapImage& image)
{
    const bool four = l.compression == Compression::Rle4;
    int64_t x = 0;
    int64_t row = 0;
    auto put = [&](uint32_t index) {
        if (x < l.width && row < l.height) {
            const uint32_t colour = index < l.table.size() ? l.table[index] : Rgb(0, 0, 0);
            image.dots[OutputRow(l, row) * l.width + static_cast<size_t>(x)] = colour;
        }
        // Past the row's end nothing more is stored; keep x from growing without bound.
        x = std::min<int64_t>(x + 1, l.width);
    };

    size_t pos = 0;
    while (pos + 2 <= bits.size() && row < l.height) {
        const uint8_t count = static_cast<uint8_t>(bits[pos]);
        const uint8_t value = static_cast<uint8_t>(bits[pos + 1]);
        pos += 2;
        if (count > 0) {
            for (int i = 0; i < count && x < l.width; ++i)
                put(four ? (i % 2 ? value & 0xFu : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of picture
            break;
        } else if (value == 2) { // move right and up
            if (pos + 2 > bits.size())
                break;
            x = std::min<int64_t>(x + static_cast<uint8_t>(bits[pos]), l.width);
            row += static_cast<uint8_t>(bits[pos + 1]);
            pos += 2;
        } else { // a literal run of `value` dots, padded to a 16-bit boundary
            const size_t bytes = four ? (value + 1u) / 2 : value;
            if (pos + bytes > bits.size())
                break;
            for (int i = 0; i < value; ++i) {
                const uint8_t b = static_cast<uint8_t>(bits[pos + (four ? i / 2 : i)]);
                put(four ? (i % 2 ? b & 0xFu : b >> 4) : b);
            }
            pos += bytes + (bytes & 1u);
        }
    }
}

std::optional<BitmapImage> Fail(BitmapError* error, BitmapError reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

std::optional<BitmapImage> DecodeBitmap(std::string_view file, BitmapError* error)
{
    if (error)
        *error = BitmapError::None;
    if (file.size() < kFileHeaderBytes)
        return Fail(error, BitmapError::TooShort);
    if (file[0] != 'B' || file[1] != 'M')
        return Fail(error, BitmapError::NoSignature);
    if (file.size() > kMaxBitmapFileBytes)
        return Fail(error, BitmapError::TooLarge);

    // Everything behind the file header: information header, colour table, bits.
    const std::string_view info = file.substr(kFileHeaderBytes);
    if (info.size() < kInfoHeaderBytes)
        return Fail(error, BitmapError::TooShort);

    // The colour table follows the information header. Headers longer than 40 bytes (the
    // later versions, which also carry the colour masks) are stepped over by their own size.
    const uint64_t headerBytes = U32(info, 0);
    if (headerBytes < kInfoHeaderBytes)
        return Fail(error, BitmapError::Unsupported);
    if (headerBytes > info.size())
        return Fail(error, BitmapError::BadHeader);

    Layout l;
    const int64_t width = S32(info, 4);
    const int64_t signedHeight = S32(info, 8);
    const int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
    l.bitCount = static_cast<int>(U16(info, 14));
    const uint32_t compression = U32(info, 16);
    const uint64_t usedColours = U32(info, 32);

    if (width <= 0 || height == 0)
        return Fail(error, BitmapError::BadHeader);
    if (width > kMaxBitmapSide || height > kMaxBitmapSide
        || static_cast<uint64_t>(width * height) > kMaxBitmapDots)
        return Fail(error, BitmapError::TooLarge);
    l.width = static_cast<int>(width);
    l.height = static_cast<int>(height);
    l.topDown = signedHeight < 0;

    switch (l.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return Fail(error, BitmapError::Unsupported);
    }
    l.compression = static_cast<Compression>(compression);
    switch (l.compression) {
    case Compression::Rgb:
        break;
    case Compression::Rle8:
    case Compression::Rle4:
        if (l.bitCount != (l.compression == Compression::Rle8 ? 8 : 4) || l.topDown)
            return Fail(error, BitmapError::Unsupported);
        break;
    case Compression::BitFields:
        if (l.bitCount != 16 && l.bitCount != 32)
            return Fail(error, BitmapError::Unsupported);
        break;
    default:
        return Fail(error, BitmapError::Unsupported);
    }

    BitmapImage image;
    image.bitCount = l.bitCount;
    image.colourCount = usedColours != 0 ? usedColours : uint64_t { 1 } << l.bitCount;

    // Entries between the header and the bits: the colour table of an indexed picture; above
    // 8 bits the used colours, after the three masks when a 40-byte header uses bit fields.
    const bool masksFollow
        = l.compression == Compression::BitFields && headerBytes < kHeaderWithMasksBytes;
    const uint64_t entries
        = l.bitCount <= 8 ? image.colourCount : usedColours + (masksFollow ? 3 : 0);
    const uint64_t bitsAt = headerBytes + entries * 4;
    if (bitsAt > info.size())
        return Fail(error, BitmapError::ShortData);

    if (l.compression == Compression::BitFields) {
        const uint64_t masksAt = masksFollow ? headerBytes : kInfoHeaderBytes;
        for (int i = 0; i < 3; ++i)
            l.masks[i] = U32(info, static_cast<size_t>(masksAt + i * 4));
    }
    const uint64_t coloursAt = headerBytes + (masksFollow ? 12 : 0);
    if (l.bitCount <= 8) {
        // Dot values cannot reach past entry 255; a longer table is stepped over.
        const uint64_t reachable = std::min<uint64_t>(entries, 256);
        for (uint64_t i = 0; i < reachable; ++i)
            l.table.push_back(TableColour(info, static_cast<size_t>(coloursAt + i * 4)));
        if (image.HasPalette())
            image.palette = l.table;
    } else if (image.HasPalette()) {
        for (uint64_t i = 0; i < usedColours; ++i)
            image.palette.push_back(TableColour(info, static_cast<size_t>(coloursAt + i * 4)));
    }

    const std::string_view bits = info.substr(static_cast<size_t>(bitsAt));
    const bool runLength = l.compression == Compression::Rle8 || l.compression == Compression::Rle4;
    if (!runLength && !UncompressedFits(l, bits))
        return Fail(error, BitmapError::ShortData);
    image.width = l.width;
    image.height = l.height;
    image.dots.assign(static_cast<size_t>(width * height), Rgb(0, 0, 0));
    if (runLength)
        DecodeRunLength(l, bits, image);
    else
        DecodeUncompressed(l, bits, image);
    return image;
}

std::optional<BitmapImage> ReadBitmapFile(const std::string& path, BitmapError* error)
{
    // Non-blocking so that a path naming a pipe cannot hang the caller; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Fail(error, BitmapError::CannotOpen);
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };

    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Fail(error, BitmapError::CannotOpen);
    const uint64_t length = static_cast<uint64_t>(st.st_size);
    if (length < kFileHeaderBytes)
        return Fail(error, BitmapError::TooShort);

    std::string bytes;
    auto readFully = [&](size_t count) {
        const size_t start = bytes.size();
        bytes.resize(start + count);
        size_t done = 0;
        while (done < count) {
            const ssize_t n = ::read(fd, bytes.data() + start + done, count - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    };

    // The file header first, so that a file that is no bitmap is not read as a whole.
    if (!readFully(kFileHeaderBytes))
        return Fail(error, BitmapError::CannotOpen);
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return Fail(error, BitmapError::NoSignature);
    if (length > kMaxBitmapFileBytes)
        return Fail(error, BitmapError::TooLarge);
    if (!readFully(static_cast<size_t>(length - kFileHeaderBytes)))
        return Fail(error, BitmapError::CannotOpen);
    return DecodeBitmap(bytes, error);
}

} // namespace lumtrax
