#include "core/document/label_file.h"

#include "core/model/file_bytes.h"
#include "core/model/gbk.h"
#include "core/model/interface_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumtrax {
namespace {

constexpr size_t kMaxFieldLength = 0xFFFF;
// Counts the closing zero byte, so the identification text itself takes 24 bytes.
constexpr size_t kIdentificationLength = 25;
// In bytes after trimming; ReadPage replaces a shorter font descriptor with the default font.
constexpr size_t kMinimumFontLength = 13;

// ---- writing ----

void PutWord(std::string& out, size_t value)
{
    // High byte first, as FieldReader::Word expects: 300 is written as 0x01 0x2C.
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

void PutText(std::string& out, std::string_view text)
{
    // A length word cannot say more than 65,535; a longer text is cut rather than written
    // with a length that lies about it.
    text = text.substr(0, std::min(text.size(), kMaxFieldLength));
    // Taken after the cut, so the word matches the bytes that follow it.
    PutWord(out, text.size());
    out.append(text);
}

void PutByte(std::string& out, uint8_t value)
{
    // Even a single byte carries a length word: the value 2 becomes the bytes 00 01 02.
    PutWord(out, 1);
    out.push_back(static_cast<char>(value));
}

void PutPage(std::string& out, const PageView& page)
{
    const std::string_view content = page[PageColumn::Content];
    PutText(out, content.substr(0, std::min(content.size(), kLabelContentLimit)));
    PutText(out, Trim(page[PageColumn::Font]));
    // The first character's digit value, as one byte: "1" and "2" give 1 and 2.
    const std::string_view lines = Trim(page[PageColumn::Lines]);
    PutByte(out, static_cast<uint8_t>((lines.empty() ? 0 : lines.front()) - '0'));
    // A text that is none of the names is written as code 0.
    PutByte(out,
        static_cast<uint8_t>(
            ExactDirection(Trim(page[PageColumn::Direction])).value_or(Direction::Horizontal)));
    PutByte(out,
        static_cast<uint8_t>(ExactBorder(Trim(page[PageColumn::Border])).value_or(Border::None)));
    PutByte(out,
        static_cast<uint8_t>(
            ExactSpacing(Trim(page[PageColumn::Spacing])).value_or(Spacing::Narrow)));
    PutText(out, Trim(page[PageColumn::Length]));
    PutText(out, Trim(page[PageColumn::Repeat]));
}

// `reserve` only sizes the buffer and has no effect on the bytes written.
std::string BuildHeader(const PrintSettings& settings, size_t reserve)
{
    std::string out;
    out.reserve(reserve);
    // The word announces 25 bytes, so the identification and the zero byte appended next must add
    // up to exactly that, or the fields behind them would be read from the wrong place.
    PutWord(out, kIdentificationLength);
    out.append(kLabelFileIdentification);
    out.push_back('\0');
    PutByte(out, static_cast<uint8_t>(settings.material));
    PutByte(out, static_cast<uint8_t>(settings.diameterIndex));
    PutByte(out, static_cast<uint8_t>(settings.printMode));
    return out;
}

size_t EstimatedSize(const PageView& page)
{
    size_t size = 8 * 2 + 4;
    for (PageColumn c :
        { PageColumn::Content, PageColumn::Font, PageColumn::Length, PageColumn::Repeat })
        size += page[c].size();
    return size;
}

// ---- reading ----

// Where the first zero byte of `text` is (its size without one), sixteen or eight bytes at a
// time: the texts of a page are short and many, a library call for each costs more than the
// search.
inline size_t FirstZero(std::string_view text)
{
    const char* data = text.data();
    size_t pos = 0;
#if defined(__SSE2__)
    for (; pos + 16 <= text.size(); pos += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        const int zeros = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
        if (zeros != 0)
            return pos + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(zeros)));
    }
#endif
    for (; pos + 8 <= text.size(); pos += 8) {
        uint64_t word;
        std::memcpy(&word, data + pos, 8);
        if (((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0)
            break;
    }
    for (; pos < text.size(); ++pos)
        if (data[pos] == '\0')
            return pos;
    return text.size();
}

// Whether `text` opens with the four bytes of `prefix` (a two-character GBK name).
inline bool OpensWith(std::string_view text, std::string_view prefix)
{
    if (text.size() < 4 || prefix.size() != 4)
        return text.starts_with(prefix);
    uint32_t a;
    uint32_t b;
    std::memcpy(&a, text.data(), 4);
    std::memcpy(&b, prefix.data(), 4);
    return a == b;
}

class FieldReader
{
public:
    // Keeps a view and copies nothing: the bytes must outlive the reader and the views it hands
    // out.
    explicit FieldReader(std::string_view bytes)
        : bytes_(bytes)
    { }

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::string_view Rest() const { return bytes_.substr(pos_); }

    std::optional<size_t> Word()
    {
        // pos_ never passes the end, so the subtraction cannot wrap around; the same holds in
        // Bytes.
        if (bytes_.size() - pos_ < 2)
            return std::nullopt;
        const size_t value = (static_cast<unsigned char>(bytes_[pos_]) << 8)
            | static_cast<unsigned char>(bytes_[pos_ + 1]);
        pos_ += 2;
        return value;
    }

    std::optional<std::string_view> Bytes(size_t count)
    {
        if (bytes_.size() - pos_ < count)
            return std::nullopt;
        const std::string_view out = bytes_.substr(pos_, count);
        pos_ += count;
        return out;
    }

    // A byte field: length word 1 and its byte.
    std::optional<uint8_t> Byte()
    {
        const auto length = Word();
        // Another length means damage. The length word is already consumed by then, so the reader
        // cannot be used to continue after a failure.
        if (!length || *length != 1)
            return std::nullopt;
        const auto byte = Bytes(1);
        if (!byte)
            return std::nullopt;
        return static_cast<uint8_t>(byte->front());
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

// Whether `needle` occurs in `text` at a character boundary.
bool ContainsAtBoundary(std::string_view text, std::string_view needle)
{
    // A quick way out for the common miss; a hit still has to be confirmed by the walk below.
    if (text.find(needle) == std::string_view::npos)
        return false;
    // Steps by whole characters, because in GBK the second byte of one character and the first
    // byte of the next can together look like a character of the needle.
    for (size_t pos = 0; pos + needle.size() <= text.size();
         pos += static_cast<size_t>(CharLengthAt(text, pos)))
        if (text.compare(pos, needle.size(), needle) == 0)
            return true;
    return false;
}

// The repeat count a text holds (leading blanks skipped, up to three decimal digits), or
// nothing without a digit.
std::optional<int> LeadingNumber(std::string_view text)
{
    text = TrimLeft(text);
    int value = 0;
    size_t digits = 0;
    // Stopping at three digits keeps the value at 999 or below, so it cannot overflow. "12x" gives
    // 12 and "x12" gives nothing.
    for (; digits < 3 && digits < text.size() && text[digits] >= '0' && text[digits] <= '9';
         ++digits)
        value = value * 10 + (text[digits] - '0');
    if (digits == 0)
        return std::nullopt;
    return value;
}

const std::string& DefaultFont()
{
    // Converted once, on the first call, and shared by reference afterwards.
    static const std::string font = ToGbk("0,Arial,8,b,3mm全");
    return font;
}

inline bool IsBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A text as a record holds it (its length, then its bytes), ready to be put with one move.
struct RecordText
{
    static constexpr size_t kRoom = 32;
    std::array<char, kRoom> bytes {};
    size_t size = 0;

    RecordText() = default;
    explicit RecordText(std::string_view text)
    {
        // The tables' names and the replacement texts are short; a longer one would not fit.
        if (text.size() + 1 > kRoom)
            std::abort();
        char* out = PageStore::PutLength(bytes.data(), text.size());
        std::memcpy(out, text.data(), text.size());
        size = static_cast<size_t>(out - bytes.data()) + text.size();
    }
    char* PutAt(char* out) const
    {
        std::memcpy(out, bytes.data(), kRoom);
        return out + size;
    }
};

// A name table of the page record, indexed by the code a file holds; a code outside the table
// gives the name of code 0.
class NameRecords
{
public:
    NameRecords(const std::string& (*name)(int), int count)
    {
        for (int code = 0; code < 256; ++code)
            names_[static_cast<size_t>(code)] = RecordText(name(code < count ? code : 0));
    }
    const RecordText& operator[](uint8_t code) const { return names_[code]; }

private:
    std::array<RecordText, 256> names_;
};

// Where one page's fields lie in the file; `end` is just behind the page.
struct PageFields
{
    std::string_view content, font, length, repeat;
    uint8_t lines = 0, direction = 0, border = 0, spacing = 0;
    const char* end = nullptr;
};

// Finds the fields of the page at `in` (its length words checked, nothing read yet); false when
// the page is damaged or cut before `last`.
inline bool FindPage(const char* in, const char* last, PageFields& page)
{
    const auto text = [&in, last](std::string_view& out) {
        if (last - in < 2)
            return false;
        const size_t length = (static_cast<size_t>(static_cast<unsigned char>(in[0])) << 8)
            | static_cast<unsigned char>(in[1]);
        if (static_cast<size_t>(last - in - 2) < length)
            return false;
        out = { in + 2, length };
        in += 2 + length;
        return true;
    };
    if (!text(page.content) || !text(page.font))
        return false;
    // The four byte fields: each the length word 1 and its byte.
    if (last - in < 12)
        return false;
    for (int field = 0; field < 4; ++field)
        if (in[3 * field] != 0 || in[3 * field + 1] != 1)
            return false;
    page.lines = static_cast<uint8_t>(in[2]);
    page.direction = static_cast<uint8_t>(in[5]);
    page.border = static_cast<uint8_t>(in[8]);
    page.spacing = static_cast<uint8_t>(in[11]);
    in += 12;
    if (!text(page.length) || !text(page.repeat))
        return false;
    page.end = in;
    return true;
}

// Bytes a record may take beyond the bytes of its page in the file: four names and replaced
// texts in place of short fields, a third length byte for texts of 16 KB and more, and what
// the text moves write past a text's end.
constexpr size_t kRecordSlack = 8 * RecordText::kRoom + 64;

// Puts a text field into a record at `out` (its length, then its bytes up to its first zero
// byte) and returns the text as put there. Bytes past the text's end may be written, up to
// 16; the field is read past its end only where the bytes up to `last` allow it.
inline std::string_view PutFieldText(char* out, std::string_view field, const char* last)
{
    const size_t size = field.size();
#if defined(__SSE2__)
    // Short fields with room behind them (all but the last bytes of a file): copied and
    // searched in one pass, sixteen bytes at a time.
    if (size < 0x80 && static_cast<size_t>(last - field.data()) >= size + 16) {
        char* text = out + 1;
        size_t length = size;
        for (size_t at = 0; at < size; at += 16) {
            const __m128i bytes
                = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field.data() + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(text + at), bytes);
            const unsigned zeros = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
            if (zeros != 0) {
                length = std::min(size, at + static_cast<size_t>(std::countr_zero(zeros)));
                break;
            }
        }
        *out = static_cast<char>(length);
        return { text, length };
    }
#endif
    const size_t length = FirstZero(field);
    char* text = PageStore::PutLength(out, length);
    std::memcpy(text, field.data(), length);
    return { text, length };
}

// Puts `text` in place of the record's last text, which began at `out`.
inline char* ReplaceText(char* out, std::string_view text)
{
    char* bytes = PageStore::PutLength(out, text.size());
    std::memcpy(bytes, text.data(), text.size());
    return bytes + text.size();
}

// Writes one page's record at `out`, normalised, and returns its end. `last` is the end of the
// file's bytes.
char* PutPageRecord(char* out, const PageFields& page, const char* last)
{
    static const std::string centred = ToGbk("居中");
    static const std::string leftAligned = ToGbk("左齐");
    static const std::string automatic = ToGbk("自动");
    static const RecordText automaticRecord(automatic);
    static const RecordText oneRecord("1");
    static const RecordText linesRecords[2] = { RecordText("1"), RecordText("2") };
    static const NameRecords directions(DirectionName, kDirectionCount);
    static const NameRecords borders(BorderName, kBorderCount);
    static const NameRecords spacings(SpacingName, kSpacingCount);

    std::string_view text = PutFieldText(out, page.content, last);
    out = const_cast<char*>(text.data() + text.size());

    // A font the editor wrote has no blanks at its ends and is long enough: kept as put.
    char* begin = out;
    text = PutFieldText(out, page.font, last);
    out = const_cast<char*>(text.data() + text.size());
    if (text.size() < kMinimumFontLength || IsBlankByte(text.front()) || IsBlankByte(text.back())) {
        const std::string_view trimmed = Trim(page.font.substr(0, text.size()));
        out = ReplaceText(begin, trimmed.size() < kMinimumFontLength ? DefaultFont() : trimmed);
    }

    out = linesRecords[page.lines == 2 ? 1 : 0].PutAt(out);
    out = directions[page.direction].PutAt(out);
    out = borders[page.border].PutAt(out);
    out = spacings[page.spacing].PutAt(out);

    // A length the editor wrote is "自动" or opens with its mode: known without a search.
    begin = out;
    text = PutFieldText(out, page.length, last);
    out = const_cast<char*>(text.data() + text.size());
    if (!OpensWith(text, centred) && !OpensWith(text, leftAligned)
        && (text.size() != automatic.size() || !OpensWith(text, automatic))
        && !ContainsAtBoundary(text, centred) && !ContainsAtBoundary(text, leftAligned))
        out = automaticRecord.PutAt(begin);

    begin = out;
    text = PutFieldText(out, page.repeat, last);
    out = const_cast<char*>(text.data() + text.size());
    const bool oneDigit = text.size() == 1 && text[0] >= '1' && text[0] <= '9';
    if (!oneDigit) {
        const auto count = LeadingNumber(text);
        if (!count || *count < 1 || *count > 100)
            out = oneRecord.PutAt(begin);
    }
    return out;
}

// Reads the identification and the header fields into `contents`; true when pages may follow.
bool ReadHeader(FieldReader& reader, LabelFileContents& contents)
{
    // A file that ends within the identification returns with the status at its initial value,
    // while a wrong length or text sets BadIdentification.
    const auto idLength = reader.Word();
    if (!idLength)
        return false;
    if (*idLength != kIdentificationLength) {
        contents.status = LabelFileContents::Status::BadIdentification;
        return false;
    }
    const auto id = reader.Bytes(kIdentificationLength);
    if (!id)
        return false;
    // Both the text and the closing zero must match.
    if (id->substr(0, kLabelFileIdentification.size()) != kLabelFileIdentification
        || id->back() != '\0') {
        contents.status = LabelFileContents::Status::BadIdentification;
        return false;
    }
    // Set before the settings are read, so a file cut within them still counts as valid. The
    // settings read up to the cut are filled in and the others stay unset.
    contents.status = LabelFileContents::Status::Valid;

    const auto material = reader.Byte();
    if (!material)
        return false;
    contents.material = *material;
    const auto diameter = reader.Byte();
    if (!diameter)
        return false;
    contents.diameterIndex = *diameter;
    const auto mode = reader.Byte();
    if (!mode)
        return false;
    // Zero is the graphic mode; each other value is taken as text mode.
    contents.printMode = *mode == 0 ? PrintMode::Graphic : PrintMode::Text;
    return true;
}

struct PageCount
{
    size_t pages = 0;
    bool incomplete = false; // bytes are left that make no whole page
};

// The complete pages from the reader's position on; counted first so that the pages' storage
// is made once, at its full size, and a file beyond the page limit is refused before anything
// is made for it.
PageCount CountPages(const FieldReader& reader)
{
    PageCount count;
    const std::string_view bytes = reader.Rest();
    const char* const last = bytes.data() + bytes.size();
    PageFields page;
    for (const char* in = bytes.data(); in != last; in = page.end) {
        if (!FindPage(in, last, page)) {
            count.incomplete = true;
            break;
        }
        ++count.pages;
    }
    return count;
}

// Reads the complete pages from the reader's position on, in one pass: what they take is
// made as they are read, while their bytes are in the cache. More than `limit` pages is
// refused as soon as the one too many is read, so nothing beyond a full document is made.
struct ReadResult
{
    PageStore pages;
    bool incomplete = false; // bytes are left that make no whole page
    bool tooMany = false;
    size_t used = 0; // where the first page not read begins
};
ReadResult ReadPages(const FieldReader& reader, size_t limit)
{
    ReadResult result;
    const std::string_view bytes = reader.Rest();
    const char* in = bytes.data();
    const char* const last = bytes.data() + bytes.size();
    // Names put in for codes take a little more than the file's byte fields; the length words
    // take less.
    result.pages.Reserve(bytes.size() / 24, bytes.size() + bytes.size() / 4);
    {
        PageStore::RecordWriter writer(result.pages);
        PageFields page;
        while (in != last) {
            if (!FindPage(in, last, page)) {
                result.incomplete = true;
                break;
            }
            if (result.pages.size() == limit) {
                result.tooMany = true;
                break;
            }
            char* out = writer.Room(static_cast<size_t>(page.end - in) + kRecordSlack);
            writer.EndPage(PutPageRecord(out, page, last));
            in = page.end;
        }
    }
    result.used = static_cast<size_t>(in - bytes.data());
    return result;
}

} // namespace

std::string BuildLabelFile(const std::vector<PageRecord>& pages, const PrintSettings& settings)
{
    // The header's size: 2 + 25 bytes for the identification and 3 for each of the three byte
    // fields.
    size_t reserve = 36;
    for (const PageRecord& page : pages)
        reserve += EstimatedSize(page);
    std::string out = BuildHeader(settings, reserve);
    for (const PageRecord& page : pages)
        PutPage(out, page);
    return out;
}

std::string BuildLabelFile(const PageList& pages, const PrintSettings& settings)
{
    size_t reserve = 36;
    for (size_t row = 0; row < pages.size(); ++row)
        reserve += EstimatedSize(pages.page(row));
    std::string out = BuildHeader(settings, reserve);
    for (size_t row = 0; row < pages.size(); ++row)
        PutPage(out, pages.page(row));
    return out;
}

LabelFileContents ParseLabelFile(std::string_view bytes)
{
    LabelFileContents result;
    FieldReader reader(bytes);
    if (!ReadHeader(reader, result))
        return result;
    const PageCount count = CountPages(reader);
    result.incomplete = count.incomplete;
    if (count.pages > kDocumentPageLimit) {
        result.tooManyPages = true;
        return result;
    }
    const PageStore store = ReadPages(reader, count.pages).pages;
    result.pages.reserve(store.size());
    for (size_t i = 0; i < store.size(); ++i) {
        result.pages.push_back(store.View(i, 0).Record());
        result.pages.back()[PageColumn::Number].clear();
    }
    return result;
}

std::optional<size_t> ReadLabelFileHeader(std::string_view bytes, LabelFileContents& contents)
{
    FieldReader reader(bytes);
    if (!ReadHeader(reader, contents))
        return std::nullopt;
    return bytes.size() - reader.Rest().size();
}

LabelFilePagesRead ReadLabelFilePages(std::string_view bytes, size_t limit)
{
    ReadResult found = ReadPages(FieldReader(bytes), limit);
    return { std::move(found.pages), found.used, found.incomplete, found.tooMany };
}

void ApplyLabelFileHeader(const LabelFileContents& contents, PrintSettings& settings,
    const std::function<void(int material)>& materialChanged)
{
    if (contents.material) {
        SetMaterialAndDiameter(settings, *contents.material, settings.diameterIndex);
        if (materialChanged)
            materialChanged(settings.material);
    }
    if (contents.diameterIndex)
        SetMaterialAndDiameter(settings, settings.material, *contents.diameterIndex);
    if (contents.printMode)
        settings.printMode = *contents.printMode;
}

// Looks at the header only. A file cut right after its identification still gives true, and
// damaged pages make no difference.
bool HasLabelFileIdentification(std::string_view bytes)
{
    LabelFileContents contents;
    FieldReader reader(bytes);
    ReadHeader(reader, contents);
    return contents.status == LabelFileContents::Status::Valid;
}

std::string LabelIncompleteMessage(int pagesRead)
{
    if (pagesRead == 0)
        return Localized(
            UserText("Core", "文件不完整：第一个页面的数据不完整或已损坏，没有读入页面。"));
    return LocalizedFormat(
        UserText("Core", "文件不完整：只读入了前%1个页面，其后的页面数据不完整或已损坏。"),
        { std::to_string(pagesRead) });
}

std::optional<FileError> LabelFileRead::Refusal(const std::string& path) const
{
    // A bad status comes before the page limit, as pages are counted only once the identification
    // is valid.
    switch (status) {
    case LabelFileContents::Status::TooShort:
        return FileError::Of(FileProblem::TooShort, path);
    case LabelFileContents::Status::BadIdentification:
        return FileError::Of(FileProblem::BadIdentification, path);
    case LabelFileContents::Status::Valid:
        break;
    }
    if (tooManyPages)
        return FileError::Of(FileProblem::TooManyPages, path);
    return std::nullopt;
}

std::optional<FileError> LabelFileRead::Damage(const std::string& path) const
{
    // A file over the limit is refused whole, so it is reported through Refusal and not as a
    // partly read one.
    if (!incomplete || tooManyPages)
        return std::nullopt;
    return FileError::Of(FileProblem::Incomplete, path, static_cast<size_t>(pages));
}

std::optional<FileError> SaveLabelFile(
    const std::string& path, const PageList& pages, const PrintSettings& settings)
{
    FileError error;
    if (WriteFileAtomically(path, BuildLabelFile(pages, settings), &error) != AtomicWriteResult::Ok)
        return error;
    return std::nullopt;
}

bool WriteLabelFile(const std::string& path, const PageList& pages, const PrintSettings& settings,
    UserPrompts& prompts)
{
    // The user sees a message only on failure; the result is true when the file was written.
    const std::optional<FileError> error = SaveLabelFile(path, pages, settings);
    if (error)
        prompts.FileWarning(kLabelWriteErrorMessage, *error);
    return !error;
}

bool WriteLabelFile(const std::string& path, const EditorState& state, UserPrompts& prompts)
{
    return WriteLabelFile(path, state.pages, state.printSettings, prompts);
}

LabelFileRead ApplyLabelFileBytes(PageList& pages, PrintSettings& settings, bool& modified,
    std::string_view bytes, bool insert, const MaterialChangedCallback& materialChanged)
{
    LabelFileRead read;
    LabelFileContents contents;
    FieldReader reader(bytes);
    const bool pagesMayFollow = ReadHeader(reader, contents);
    read.status = contents.status;
    if (contents.status != LabelFileContents::Status::Valid)
        return read;

    ReadResult found = pagesMayFollow
        ? ReadPages(reader, insert ? RoomForPages(pages) : kDocumentPageLimit)
        : ReadResult {};
    if (found.tooMany) {
        read.tooManyPages = true; // refused whole, before anything changes
        return read;
    }
    read.incomplete = found.incomplete;
    const size_t pageCount = found.pages.size();

    // With a valid identification the insertion point is fixed first: the row it follows
    // gives up its selection even when the file brings no page.
    PageList::Batch batch(pages);
    size_t position = pages.size();
    if (insert) {
        if (const auto first = pages.FirstSelected()) {
            position = *first + 1;
            pages.SetSelected(*first, false);
            pages.SetFocused(*first, false);
        }
    } else {
        ApplyLabelFileHeader(contents, settings, materialChanged);
    }
    if (pageCount == 0)
        return read;
    if (!insert) {
        // The old rows stay until the first complete page is known; then all of them go.
        pages.ReplaceAll(std::move(found.pages));
    } else {
        pages.InsertRows(position, std::move(found.pages));
        pages.SetSelectedRange(position, pageCount, true);
    }
    modified = true;
    read.pages = static_cast<int>(pageCount);
    return read;
}

namespace {

// The messages of a read: with the file's name where it is known.
void ShowReadMessages(const LabelFileRead& read, const std::string* path, UserPrompts& prompts)
{
    // Falls back to the plain warning when there is no path or no cause to name.
    auto show = [&](const char* text, const std::optional<FileError>& cause) {
        if (path && cause)
            prompts.FileWarning(text, *cause);
        else
            prompts.Warning(text);
    };
    // Empty for a read from bytes; the causes built with it are then not shown, as `show` tests
    // the path.
    const std::string name = path ? *path : std::string();
    if (read.status == LabelFileContents::Status::BadIdentification)
        show(kLabelIdentificationMessage, read.Refusal(name));
    if (read.tooManyPages)
        show(kPageLimitMessage, read.Refusal(name));
    if (const auto damage = read.Damage(name)) {
        // Kept in a local so that the pointer passed on stays valid during the call.
        const std::string text = LabelIncompleteMessage(read.pages);
        show(text.c_str(), damage);
    }
}

} // namespace

// For bytes that come without a file, so the messages carry no name. Returns the number of pages
// taken in, 0 when refused.
int ReadLabelFileBytes(PageList& pages, PrintSettings& settings, bool& modified,
    std::string_view bytes, bool insert, UserPrompts& prompts,
    const MaterialChangedCallback& materialChanged)
{
    const LabelFileRead read
        = ApplyLabelFileBytes(pages, settings, modified, bytes, insert, materialChanged);
    ShowReadMessages(read, nullptr, prompts);
    return read.pages;
}

int ReadLabelFile(PageList& pages, PrintSettings& settings, bool& modified, const std::string& path,
    bool insert, UserPrompts& prompts, const MaterialChangedCallback& materialChanged)
{
    FileError error;
    const auto bytes = ReadWholeFile(path, &error);
    // A file that cannot be read changes nothing and is reported with the cause from
    // ReadWholeFile.
    if (!bytes) {
        prompts.FileWarning(kLabelReadErrorMessage, error);
        return 0;
    }
    const LabelFileRead read
        = ApplyLabelFileBytes(pages, settings, modified, *bytes, insert, materialChanged);
    ShowReadMessages(read, &path, prompts);
    return read.pages;
}

int ReadLabelFile(EditorState& state, const std::string& path, bool insert, UserPrompts& prompts,
    const MaterialChangedCallback& materialChanged)
{
    // Passes the editor's own members by reference, so the read changes the state directly.
    return ReadLabelFile(
        state.pages, state.printSettings, state.modified, path, insert, prompts, materialChanged);
}

} // namespace lumtrax
