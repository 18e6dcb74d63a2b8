/*
 * Splits a printer byte stream into commands, text runs, image data and unknown bytes, explains
 * each in words and counts the labels the stream asks for. One Decoder walks the stream with a
 * single position, and the byte at that position picks the reader that moves it on. A command
 * takes its parameter length from a table, then Explain puts it into words and updates the page
 * and store state behind the label count. An image command goes on to ReadImage, which takes the
 * announced bytes before any reader can interpret them. Damage is noted as a problem and the walk
 * continues.
 */
#include "core/printing/stream_decoder.h"

#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "core/model/print_settings.h"
#include "core/printing/printer_protocol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace lumtrax {

namespace {

struct CommandInfo
{
    char letter;
    const char* name;
    size_t parameters; // bytes after the letter
};

// The parameter counts decide how many bytes ReadCommand gives to a command, and Explain indexes
// its parameters relying on them, so a count changed here needs the slices in Explain changed as
// well. The 9 of 'B' is one material digit, one diameter digit, two digits of count and five of
// byte count.
constexpr CommandInfo kCommands[] = {
    { 'A', "decimal counter", 5 },
    { 'B', "image", 9 },
    { 'C', "second line", 0 },
    { 'D', "clear", 0 },
    { 'E', "end of page", 0 },
    { 'F', "direction", 1 },
    { 'G', "lines", 1 },
    { 'H', "hexadecimal counter", 5 },
    { 'I', "print", 4 },
    { 'K', "border", 1 },
    { 'L', "left-aligned length", 6 },
    { 'N', "centred length", 5 },
    { 'P', "spacing", 1 },
    { 'R', "repeat", 3 },
    { 'S', "font", 1 },
    { 'V', "symbol", 4 },
    { 'W', "letter counter", 2 },
    { 'Y', "automatic length", 0 },
};

// The match is case-sensitive, so 'd' is not found. Null means an unknown letter, which
// ReadCommand turns into an Unknown item; any other result points into the constant table and
// stays valid.
const CommandInfo* FindCommand(char letter)
{
    for (const CommandInfo& c : kCommands)
        if (c.letter == letter)
            return &c;
    return nullptr;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The decimal value of the digits; nothing when one is no digit.
std::optional<int> Number(std::string_view digits)
{
    // No digits at all give 0. The callers pass five digits at most, so the value stays at 99999
    // or below and fits an int.
    int value = 0;
    for (char c : digits) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The caller must have checked that the byte is a digit of its base; any other byte gives a
// meaningless number.
int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    // Setting bit 0x20 turns an upper-case letter into lower case, so 'F' and 'f' both give 'f' -
    // 'a' + 10 = 15.
    return (c | 0x20) - 'a' + 10;
}

std::string ByteName(unsigned char c)
{
    // The text is four characters and the terminating zero. The unsigned parameter keeps bytes
    // from 0x80 up at two hexadecimal digits.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", c);
    return buffer;
}

// A parameter shown for the reader: printable ASCII as it stands, anything else as 0xNN.
std::string Shown(std::string_view bytes)
{
    std::string text;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            text.push_back(static_cast<char>(c));
        } else {
            // The brackets set a byte apart from its neighbours: '1' followed by the byte 2 reads
            // 1<0x02>.
            text += "<" + ByteName(c) + ">";
        }
    }
    return text;
}

// A text run in UTF-8 with the characters shown, in quotes.
std::string ShownText(std::string_view gbk)
{
    return "\"" + GbkToUtf8(gbk) + "\"";
}

std::string Plural(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Falls back step by step so that a number from the stream always gets some text: a material
// without a name is shown by its number, a negative index leaves the diameter out, and an index
// without a list entry is shown with a remark.
std::string MaterialText(int material, int diameterIndex)
{
    std::string text = MaterialName(material);
    if (text.empty())
        text = "material " + std::to_string(material);
    if (diameterIndex < 0)
        return text;
    const std::string listed = DiameterListText(material, diameterIndex);
    if (!listed.empty())
        return text + " " + DiameterPrintText(material, diameterIndex);
    return text + " diameter " + std::to_string(diameterIndex)
        + " (not in its list: " + DiameterPrintText(material, diameterIndex) + ")";
}

// Good for one stream and one call of Run. It holds only a view, so the stream must outlive it,
// while the items copy their bytes and do not depend on the stream afterwards.
class Decoder
{
public:
    explicit Decoder(std::string_view stream)
        : stream_(stream)
    { }

    DecodedStream Run()
    {
        out_.summary.bytes = stream_.size();
        // Each reader takes at least one byte and starts where the last one ended, which makes the
        // loop end and leaves no gap between items.
        while (pos_ < stream_.size()) {
            // The comparison needs the unsigned value: where char is signed, a GBK byte from 0x80
            // up would be negative and land in ReadUnknown instead of ReadText.
            const unsigned char c = static_cast<unsigned char>(stream_[pos_]);
            if (c == static_cast<unsigned char>(kEsc))
                ReadCommand();
            else if (c >= 0x20)
                ReadText();
            else
                ReadUnknown();
        }
        out_.summary.problems = out_.problems.size();
        // A member is not moved on return by itself, so std::move avoids copying all items and
        // pictures. The decoder is left without its result.
        return std::move(out_);
    }

private:
    // The reference holds only until the next Add, which may relocate the vector. Code that needs
    // the item after that must keep its index.
    StreamItem& Add(StreamItemKind kind, size_t offset, size_t length)
    {
        StreamItem item;
        item.kind = kind;
        item.offset = offset;
        item.bytes = std::string(stream_.substr(offset, length));
        out_.items.push_back(std::move(item));
        return out_.items.back();
    }

    void Problem(size_t offset, std::string message)
    {
        out_.problems.push_back({ offset, std::move(message) });
    }

    // Text bytes run to the next control byte; a lead byte takes the byte behind it along,
    // unless that one is a control byte (a character cut short).
    void ReadText()
    {
        const size_t start = pos_;
        while (pos_ < stream_.size() && static_cast<unsigned char>(stream_[pos_]) >= 0x20) {
            if (IsLeadByte(static_cast<unsigned char>(stream_[pos_])) && pos_ + 1 < stream_.size()
                && static_cast<unsigned char>(stream_[pos_ + 1]) >= 0x20)
                pos_ += 2;
            else
                ++pos_;
        }
        StreamItem& item = Add(StreamItemKind::Text, start, pos_ - start);
        item.name = "text";
        item.meaning = ShownText(item.bytes);
    }

    // Control bytes other than ESC: the encoders never send them.
    void ReadUnknown()
    {
        // Neighbouring bytes become one item and one problem, not one for each byte. An ESC ends
        // the run because a command may start there.
        const size_t start = pos_;
        while (pos_ < stream_.size() && static_cast<unsigned char>(stream_[pos_]) < 0x20
            && stream_[pos_] != kEsc)
            ++pos_;
        Unknown(start, pos_ - start);
    }

    void Unknown(size_t start, size_t length)
    {
        StreamItem& item = Add(StreamItemKind::Unknown, start, length);
        item.name = "unknown";
        // Only the first 16 bytes are spelled out, so 17 bytes show 16 and " ..."; the item itself
        // keeps them all.
        item.meaning = HexBytes(item.bytes.substr(0, 16)) + (length > 16 ? " ..." : "");
        Problem(start,
            length == 1 ? "unknown byte " + ByteName(static_cast<unsigned char>(item.bytes[0]))
                        : Plural(static_cast<long long>(length), "unknown byte", "unknown bytes"));
    }

    void ReadCommand()
    {
        const size_t start = pos_;
        // Without a byte behind the ESC there is no letter to look up, so this must come before
        // stream_[start + 1] is read.
        if (start + 1 >= stream_.size()) {
            pos_ = stream_.size();
            StreamItem& item = Add(StreamItemKind::Unknown, start, 1);
            item.name = "unknown";
            item.meaning = "1B";
            Problem(start, "ESC at the end of the stream");
            return;
        }
        const char letter = stream_[start + 1];
        const CommandInfo* info = FindCommand(letter);
        if (!info) {
            // An ESC before another ESC is a lone one; otherwise the letter is unknown too.
            const size_t length = letter == kEsc ? 1 : 2;
            // Stepping over one byte leaves the second ESC to start its own command: 1B 1B 44
            // gives one unknown byte and then the clear command.
            pos_ = start + length;
            StreamItem& item = Add(StreamItemKind::Unknown, start, length);
            item.name = "unknown";
            item.meaning = HexBytes(item.bytes);
            Problem(start,
                length == 1
                    ? "ESC without a command letter"
                    : "unknown command ESC " + ByteName(static_cast<unsigned char>(letter)));
            return;
        }

        // Parameters are printable ASCII: an ESC or the end of the stream among them means the
        // command was cut short, and reading goes on at that byte.
        size_t available = 0;
        while (available < info->parameters && start + 2 + available < stream_.size()
            && stream_[start + 2 + available] != kEsc)
            ++available;
        // With ESC N 0 2 ESC, N needs five parameters and finds two, so the item is four bytes
        // long and reading resumes at the second ESC. Other control bytes do count as parameters
        // and are left for Explain to reject.
        pos_ = start + 2 + available;
        StreamItem& item = Add(StreamItemKind::Command, start, 2 + available);
        item.letter = letter;
        item.name = info->name;
        ++out_.summary.commands;
        // This view points into the item just added, so no item may be added while it is in use.
        // Explain and Problem leave the items alone.
        const std::string_view parameters = std::string_view(item.bytes).substr(2);
        // Returning here keeps a shortened command away from Explain, so it changes no label
        // count, and a shortened 'B' reads no image data.
        if (available < info->parameters) {
            item.meaning = "cut short: " + Shown(parameters);
            Problem(start,
                std::string("ESC ") + letter + " (" + info->name + ") needs "
                    + Plural(static_cast<long long>(info->parameters), "parameter byte",
                        "parameter bytes")
                    + ", " + std::to_string(available) + " follow");
            return;
        }
        std::string problem;
        item.meaning = Explain(letter, parameters, problem);
        if (!problem.empty())
            Problem(start, std::string("ESC ") + letter + " (" + info->name + "): " + problem);
        // Explain has to run first because it fills pendingImage_. The image is read even if
        // Explain found damage; an unreadable byte count then stands as 0 and no bytes are taken
        // as data. The index is passed because ReadImage adds an item of its own.
        if (letter == 'B')
            ReadImage(start, out_.items.size() - 1);
    }

    // The meaning of a command's parameters; `problem` is set when they are damaged.
    std::string Explain(char letter, std::string_view p, std::string& problem)
    {
        // Shared by the commands with a single digit that selects a name. The names are GBK and
        // are converted because meanings are UTF-8.
        auto code = [&](int highest, const std::string& (*name)(int)) -> std::string {
            const std::optional<int> value = Number(p);
            if (!value || *value > highest) {
                problem = "expects a digit 0 to " + std::to_string(highest) + ", not " + Shown(p);
                return Shown(p);
            }
            return std::to_string(*value) + " " + GbkToUtf8(name(*value));
        };
        switch (letter) {
        case 'D':
            // Pages already ended are dropped from the label count; the repeat and counter of a
            // page still being read are kept.
            storedPages_.clear();
            return "clear the printer's store";
        case 'E':
            EndTextPage();
            return "end of page";
        case 'C':
            return "the text that follows is the second line";
        case 'Y':
            return "length follows the text";
        case 'F':
            return code(kDirectionCount - 1, DirectionName);
        case 'K':
            return code(kBorderCount - 1, BorderName);
        case 'P':
            return code(kSpacingCount - 1, SpacingName);
        case 'S': {
            const std::optional<int> value = Number(p);
            if (!value || *value >= kFixedFontCount) {
                problem = "expects a fixed font 0 to 5, not " + Shown(p);
                return Shown(p);
            }
            return std::to_string(*value) + " " + FixedFont(*value).name;
        }
        case 'G':
            if (p != "1" && p != "2") {
                problem = "expects 1 or 2, not " + Shown(p);
                return Shown(p);
            }
            return p == "1" ? "1 line" : "2 lines";
        case 'L':
        case 'N': {
            const std::optional<int> length = Number(p.substr(0, 3));
            // Only 'L' carries a margin digit; the 0 for 'N' just lets the check below pass.
            // "025003" reads as length 025, the fixed "00" and margin 3, so 25 mm with a margin of
            // 3 mm.
            const std::optional<int> margin = letter == 'L' ? Number(p.substr(5, 1)) : 0;
            if (!length || !margin || p.substr(3, 2) != "00") {
                problem = "expects the length as 3 digits, \"00\""
                    + std::string(letter == 'L' ? " and the margin digit" : "") + ", not "
                    + Shown(p);
                return Shown(p);
            }
            if (letter == 'N')
                return std::to_string(*length) + " mm, centred";
            return std::to_string(*length) + " mm, left-aligned with a margin of "
                + std::to_string(*margin) + " mm";
        }
        case 'R': {
            const std::optional<int> value = Number(p);
            if (!value) {
                problem = "expects 3 digits, not " + Shown(p);
                return Shown(p);
            }
            // A later repeat replaces an earlier one, so "000" followed by "005" leaves 5 for the
            // page.
            page_.repeat = *value;
            return Plural(*value, "time", "times");
        }
        case 'A':
        case 'H': {
            const bool hex = letter == 'H';
            // The fill digit in front is checked apart because its range is smaller. This check
            // also meets the precondition of HexValue.
            const bool digits = std::all_of(p.begin() + 1, p.end(), hex ? IsHexDigit : IsDigit);
            if (p[0] < '0' || p[0] > '2' || !digits) {
                problem = std::string("expects a fill digit 0 to 2 and four ")
                    + (hex ? "hexadecimal " : "") + "digits, not " + Shown(p);
                return Shown(p);
            }
            const int base = hex ? 16 : 10;
            const int first = HexValue(p[1]) * base + HexValue(p[2]);
            const int last = HexValue(p[3]) * base + HexValue(p[4]);
            // Both ends count and the counter may run downwards. Decimal "00125" is fill 0, then
            // 01 to 25, which is 25 values; hexadecimal "10A1F" is fill 1, then 10 to 31, which is
            // 22.
            page_.counterValues = std::abs(last - first) + 1;
            static const char* const kFill[]
                = { "no fill", "filled with 0", "filled with a blank" };
            return std::string(p.substr(1, 2)) + " to " + std::string(p.substr(3, 2)) + ", "
                + kFill[p[0] - '0'] + " (" + Plural(page_.counterValues, "value", "values") + ")";
        }
        case 'W': {
            if (!IsLetter(p[0]) || !IsLetter(p[1])) {
                problem = "expects two letters, not " + Shown(p);
                return Shown(p);
            }
            // Case is folded before subtracting, so "aD" counts a to d, 4 values.
            page_.counterValues = std::abs((p[1] | 0x20) - (p[0] | 0x20)) + 1;
            return std::string(1, p[0]) + " to " + std::string(1, p[1]) + " ("
                + Plural(page_.counterValues, "value", "values") + ")";
        }
        case 'V': {
            const std::optional<int> row = Number(p.substr(0, 2));
            const std::optional<int> column = Number(p.substr(2, 2));
            if (!row || !column || *row < 1 || *row > 81 || *column < 1 || *column > 81) {
                problem = "expects row and column 01 to 81, not " + Shown(p);
                return Shown(p);
            }
            return "row " + std::string(p.substr(0, 2)) + ", column " + std::string(p.substr(2, 2));
        }
        case 'I': {
            const std::optional<int> material = Number(p.substr(0, 1));
            const std::optional<int> diameter = Number(p.substr(1, 1));
            const std::optional<int> copies = Number(p.substr(2, 2));
            if (!material || !diameter || !copies || *material >= kMaterialCount || *copies < 1
                || *copies > 10) {
                problem = "expects a material digit 0 to 6, a diameter digit and copies 01 to "
                          "10, not "
                    + Shown(p);
                return Shown(p);
            }
            // Printing leaves the stored pages in place, so a second print command counts them
            // again. Pages of 5 and 10 labels printed in 3 copies add 45.
            long long stored = 0;
            for (long long labels : storedPages_)
                stored += labels;
            out_.summary.labels += stored * *copies;
            return "the stored pages on " + MaterialText(*material, *diameter) + ", "
                + Plural(*copies, "copy", "copies");
        }
        case 'B': {
            const std::optional<int> material = Number(p.substr(0, 1));
            const std::optional<int> diameter = Number(p.substr(1, 1));
            const std::optional<int> count = Number(p.substr(2, 2));
            const std::optional<int> bytes = Number(p.substr(4, 5));
            StreamImage image;
            // Damaged fields get neutral values, and the result is stored before the check below,
            // so ReadImage cannot pick up the values of an earlier image.
            image.material = material && *material < kMaterialCount ? *material : -1;
            image.diameterIndex = diameter ? *diameter : -1;
            image.count = count ? *count : 0;
            image.announcedBytes = bytes ? static_cast<size_t>(*bytes) : 0;
            pendingImage_ = image;
            if (image.material < 0 || !diameter || !count || !bytes) {
                problem = "expects a material digit 0 to 6, a diameter digit, two digits of count "
                          "and five of byte count, not "
                    + Shown(p);
                return Shown(p);
            }
            const size_t groups = image.announcedBytes / kColumnGroupBytes;
            const size_t frames = kLeadInFrames + kRunOutFrames;
            std::string text = MaterialText(image.material, image.diameterIndex) + ", "
                + Plural(image.count, "time", "times") + ", " + Plural(*bytes, "byte", "bytes");
            // The second condition also protects the subtraction below: the sizes are unsigned,
            // and fewer groups than lead-in and run-out together would wrap to a huge number.
            if (image.announcedBytes % kColumnGroupBytes != 0 || groups < frames) {
                problem = "the byte count " + std::to_string(*bytes)
                    + " is no whole number of 128-byte frames with lead-in and run-out";
                return text;
            }
            // A column group is counted as 8 dots, so 3 groups between lead-in and run-out are
            // shown as 24 dots.
            return text + " ("
                + Plural(static_cast<long long>(groups - frames), "column group", "column groups")
                + ", " + std::to_string((groups - frames) * 8) + " dots)";
        }
        }
        return Shown(p);
    }

    void EndTextPage()
    {
        // A page repeated 5 times with a counter from 01 to 25 stands for 125 labels. They reach
        // the summary only when a print command follows.
        storedPages_.push_back(static_cast<long long>(page_.repeat) * page_.counterValues);
        ++out_.summary.textPages;
        // Back to one repeat and one counter value, so that nothing carries over into the next
        // page.
        page_ = {};
    }

    // The bytes the image command announced follow it as they are, whatever they hold.
    void ReadImage(size_t commandOffset, size_t commandItem)
    {
        StreamImage image = pendingImage_;
        image.offset = commandOffset;
        const size_t dataStart = pos_;
        // The position never passes the end of the stream, so the subtraction cannot wrap, and a
        // short stream just yields fewer bytes.
        image.receivedBytes = std::min(image.announcedBytes, stream_.size() - dataStart);
        pos_ = dataStart + image.receivedBytes;
        // This is the place the image will have after the push_back at the end, so no image may be
        // added in between. The messages show it counted from 1.
        const int index = static_cast<int>(out_.images.size());
        out_.items[commandItem].image = index;
        ++out_.summary.images;
        // The count is added even if the data turns out to be cut short.
        out_.summary.labels += image.count;

        const std::string_view data = stream_.substr(dataStart, image.receivedBytes);
        const size_t lead = static_cast<size_t>(kLeadInFrames) * kColumnGroupBytes;
        const size_t runOut = static_cast<size_t>(kRunOutFrames) * kColumnGroupBytes;
        // An announced size too small for lead-in and run-out would wrap in the subtraction, so it
        // counts as no groups.
        const size_t announcedGroups = image.announcedBytes >= lead + runOut
            ? (image.announcedBytes - lead - runOut) / kColumnGroupBytes
            : 0;
        // Only complete groups count. If 300 bytes follow the lead-in and a group has 128, two
        // groups are read and the remaining 44 bytes are left out of the picture.
        const size_t receivedGroups = std::min(
            announcedGroups, data.size() > lead ? (data.size() - lead) / kColumnGroupBytes : 0);
        // The offset is held to the data size, so data ending inside the lead-in gives a pointer
        // at its end and zero groups.
        image.picture = ReadColumnGroups(
            reinterpret_cast<const uint8_t*>(data.data()) + std::min(lead, data.size()),
            receivedGroups);

        if (image.receivedBytes < image.announcedBytes)
            Problem(commandOffset,
                "image " + std::to_string(index + 1)
                    + " cut short: " + std::to_string(image.announcedBytes) + " bytes announced, "
                    + std::to_string(image.receivedBytes) + " follow");
        // An empty range counts as blank, so an image without data gets no complaint about its
        // lead-in.
        auto blank = [](std::string_view bytes) {
            return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
        };
        if (!blank(data.substr(0, lead)))
            Problem(dataStart, "image " + std::to_string(index + 1) + ": the lead-in is not blank");
        // The place follows from the announced groups, not the received ones, so picture data of a
        // shortened image is not mistaken for the run-out.
        const size_t runOutStart = lead + announcedGroups * kColumnGroupBytes;
        // The size check comes first because substr throws when its start lies beyond the end.
        if (runOutStart < data.size() && !blank(data.substr(runOutStart, runOut)))
            Problem(dataStart + runOutStart,
                "image " + std::to_string(index + 1) + ": the run-out is not blank");

        // Without data there is no item, since an item of length zero would cover nothing.
        if (image.receivedBytes > 0) {
            StreamItem& item = Add(StreamItemKind::ImageData, dataStart, image.receivedBytes);
            item.name = "image data";
            item.image = index;
            item.meaning = "image " + std::to_string(index + 1) + ": "
                + Plural(static_cast<long long>(receivedGroups), "column group", "column groups")
                + " between lead-in and run-out";
        }
        out_.images.push_back(std::move(image));
    }

    // The text page being read, for the count of labels.
    struct TextPage
    {
        // With both at 1, a page without repeat or counter command counts as one label.
        int repeat = 1;
        int counterValues = 1;
    };

    std::string_view stream_;
    size_t pos_ = 0;
    DecodedStream out_;
    TextPage page_;
    std::vector<long long> storedPages_; // labels of each page stored since the last clear
    // Carries the fields of an image command from Explain to ReadImage, which starts from a copy.
    StreamImage pendingImage_;
};

} // namespace

std::string HexBytes(std::string_view bytes)
{
    std::string text;
    // Two digits and a blank for each byte, one more character than the text needs in the end.
    text.reserve(bytes.size() * 3);
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", c);
        if (!text.empty())
            text.push_back(' ');
        text += buffer;
    }
    return text;
}

DecodedStream DecodePrinterStream(std::string_view stream)
{
    return Decoder(stream).Run();
}

} // namespace lumtrax
