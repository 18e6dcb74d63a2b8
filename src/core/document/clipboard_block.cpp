#include "core/document/clipboard_block.h"

namespace lumtrax {
namespace {

// Fields of the body: up to the next CR, which is skipped with the byte after it.
class FieldReader
{
public:
    explicit FieldReader(std::string_view body)
        : body_(body)
    { }

    // The next field; nothing when it comes out empty (which ends the paste).
    std::optional<std::string_view> Next()
    {
        if (pos_ >= body_.size())
            return std::nullopt;
        const size_t cr = body_.find('\r', pos_);
        const size_t end = cr == std::string_view::npos ? body_.size() : cr;
        const std::string_view field = body_.substr(pos_, end - pos_);
        pos_ = cr == std::string_view::npos ? body_.size() : cr + 2;
        if (field.empty())
            return std::nullopt;
        return field;
    }

    // True while the read position is before the body's last byte.
    bool MoreLeft() const { return pos_ + 1 < body_.size(); }

private:
    std::string_view body_;
    size_t pos_ = 0;
};

constexpr char kEscape = '\x10';

void AppendField(std::string& block, std::string_view text)
{
    for (const char c : text) {
        if (c == '\r' || c == kEscape) {
            block += kEscape;
            block += c == '\r' ? 'r' : kEscape;
        } else {
            block += c;
        }
    }
    block += "\r\n";
}

// A byte 10 before anything but "r" or another 10 is kept as it is, as a block written
// without the escapes may hold one.
std::string Unescaped(std::string_view field)
{
    if (field.find(kEscape) == std::string_view::npos)
        return std::string(field);
    std::string text;
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == kEscape && i + 1 < field.size()
            && (field[i + 1] == 'r' || field[i + 1] == kEscape)) {
            text += field[i + 1] == 'r' ? '\r' : kEscape;
            ++i;
        } else {
            text += field[i];
        }
    }
    return text;
}

} // namespace

std::optional<std::string> BuildClipboardBlock(const PageList& pages)
{
    std::string block("\r\n\0\0", 4); // the length word is filled in at the end
    for (size_t row = 0; row < pages.size(); ++row) {
        if (!pages.IsSelected(row))
            continue;
        for (PageColumn column : kPageTextColumns)
            AppendField(block, pages.text(row, column));
        if (block.size() - 4 > kClipboardBodyLimit)
            return std::nullopt;
    }
    const size_t body = block.size() - 4;
    block[2] = static_cast<char>((body >> 8) & 0xFF);
    block[3] = static_cast<char>(body & 0xFF);
    block.push_back('\0');
    return block;
}

std::optional<std::string> CopySelectedPages(const PageList& pages, UserPrompts& prompts)
{
    auto block = BuildClipboardBlock(pages);
    if (!block)
        prompts.Warning(kClipboardTooLargeMessage);
    return block;
}

void DeleteCutPages(EditorState& state)
{
    state.pages.RemoveSelectedRows();
    state.modified = true;
}

PasteResult PasteClipboardBlock(EditorState& state, std::string_view block, UserPrompts& prompts)
{
    PasteResult result;
    PageList& pages = state.pages;
    const std::vector<size_t> selected = pages.SelectedRows();
    if (selected.empty())
        return result;

    // A foreign text that happens to begin with CR LF has a length word that the text does
    // not back up; taking it as a page block would paste whatever follows.
    const bool startsRight = block.size() >= 4 && block[0] == '\r' && block[1] == '\n';
    const size_t bodyLength = startsRight
        ? (static_cast<size_t>(static_cast<unsigned char>(block[2])) << 8)
            | static_cast<unsigned char>(block[3])
        : 0;
    if (!startsRight || block.size() - 4 < bodyLength) {
        result.formatError = true;
        prompts.Information(kClipboardFormatErrorMessage);
        return result;
    }
    FieldReader reader(block.substr(4, bodyLength));
    state.modified = true;

    // The selected rows are read first and written in one change.
    std::vector<size_t> written;
    std::vector<PageRecord> writtenPages;
    bool ended = false;
    for (size_t i = 0; i < selected.size() && !ended; ++i) {
        PageRecord page = pages.page(selected[i]).Record();
        bool wrote = false;
        for (PageColumn column : kPageTextColumns) {
            const auto field = reader.Next();
            if (!field) {
                ended = true;
                break;
            }
            page[column] = Unescaped(*field);
            wrote = true;
        }
        if (wrote) {
            written.push_back(selected[i]);
            writtenPages.push_back(std::move(page));
        }
    }
    result.rowsWritten = written.size();
    pages.SetPages(written, std::move(writtenPages));
    if (ended)
        return result;

    if (!reader.MoreLeft() || prompts.AskYesNo(kClipboardMoreQuestion) != Answer::Yes)
        return result;

    const size_t first = selected.back() + 1;
    std::vector<PageRecord> inserted;
    for (bool ended = false; !ended;) {
        PageRecord page;
        for (PageColumn column : kPageTextColumns) {
            const auto field = reader.Next();
            if (!field) {
                ended = true;
                break;
            }
            if (column == PageColumn::Content)
                page = DefaultPage(static_cast<int>(first + inserted.size() + 1));
            page[column] = Unescaped(*field);
        }
        // A row is made once its first field has been read.
        if (!page[PageColumn::Number].empty())
            inserted.push_back(std::move(page));
    }
    // A document beyond the limit could be saved but not read again.
    if (inserted.size() > RoomForPages(pages)) {
        result.tooManyPages = true;
        prompts.Warning(
            LocalizedFormat(kClipboardTooManyPagesMessage, { std::to_string(kDocumentPageLimit) }));
        return result;
    }
    result.rowsInserted = inserted.size();
    pages.InsertRows(first, std::move(inserted));
    return result;
}

} // namespace lumtrax
