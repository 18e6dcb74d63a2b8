#pragma once

// Reads Windows bitmap files (".bmp"), the material pictures of the preview. The file is read
// as a whole: the 14-byte file header with the signature "BM", then the information header,
// its colour table and the pixel bits. Where the bits start is worked out from the
// information header and the colour table; the file header's offset field is not used.
//
// Depths 1, 4 and 8 (uncompressed or run-length encoded), 16 and 32 (plain or with bit-field
// masks) and 24 are decoded. Every size taken from the headers is checked against the bytes
// that are there and against fixed limits before anything is allocated, so a damaged or
// hostile file is refused instead of read past its end or allowed to allocate without bound.

#include "core/model/file_error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumtrax {

// Limits of what the reader accepts. A material picture is shown a few hundred dots wide;
// these leave ample room for photographs.
inline constexpr uint64_t kMaxBitmapFileBytes = kReaderByteLimit; // as every reader
inline constexpr int kMaxBitmapSide = 32768;
inline constexpr uint64_t kMaxBitmapDots = 1ull << 24;

enum class BitmapError {
    None = 0,
    CannotOpen, // the file does not open or cannot be read
    TooShort, // fewer than 14 bytes, or no room for the information header
    NoSignature, // the file does not begin with "BM"
    TooLarge, // the file or the picture exceeds the limits above
    BadHeader, // sizes in the information header that cannot be right
    Unsupported, // a depth or compression this reader does not decode
    ShortData, // the colour table or the pixel bits run past the end of the file
};

// A decoded picture: width by height dots, the top row first, each dot 0xFFRRGGBB.
struct BitmapImage
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> dots;

    int bitCount = 0;
    // The used-colour count of the header, or 2 to the power of the bit count when that is 0.
    uint64_t colourCount = 0;
    // With 256 colours or fewer: the colour table as a palette (0xFFRRGGBB each); else empty.
    std::vector<uint32_t> palette;
    bool HasPalette() const { return colourCount <= 256; }

    uint32_t Dot(int x, int y) const { return dots[static_cast<size_t>(y) * width + x]; }
};

// Decodes the bytes of a whole bitmap file. On failure returns std::nullopt and, when
// `error` is given, the reason.
std::optional<BitmapImage> DecodeBitmap(std::string_view fileBytes, BitmapError* error = nullptr);

// Reads and decodes the file at `path` (file-system bytes).
std::optional<BitmapImage> ReadBitmapFile(const std::string& path, BitmapError* error = nullptr);

} // namespace lumtrax
