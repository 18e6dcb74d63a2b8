/*
 * Cuts text into lines and turns each line into a page of the document. ImportLineSplitter carries
 * the unfinished line from one Feed to the next, and Finish has to follow the last Feed or a final
 * line without a line end is lost. The bounded readers collect all lines before anything is
 * inserted, so a read that fails or exceeds the limit leaves the page list untouched. ImportFile
 * ties the steps together and sends label files to ReadLabelFile instead.
 */
#include "core/document/text_import.h"

#include "core/model/file_bytes.h"
#include "core/model/gbk.h"
#include "core/model/interface_text.h"

namespace lumtrax {

// An empty line adds nothing, but the raw count still starts again. The clear is needed after the
// move too, since a moved-from string has no guaranteed content.
void ImportLineSplitter::EndLine(std::vector<std::string>& lines)
{
    if (!line_.empty())
        lines.push_back(std::move(line_));
    line_.clear();
    taken_ = 0;
}

void ImportLineSplitter::Feed(std::string_view chunk, std::vector<std::string>& lines)
{
    for (const char c : chunk) {
        // The flag is a member because a CR can be the last byte of one chunk and the byte to skip
        // the first of the next.
        if (skipNext_) {
            skipNext_ = false;
            continue;
        }
        if (c == '\r') {
            EndLine(lines);
            skipNext_ = true;
            continue;
        }
        // Text files written on Linux end their lines with LF alone.
        if (c == '\n') {
            EndLine(lines);
            continue;
        }
        if (c == '\t')
            line_.push_back(' ');
        else if (static_cast<unsigned char>(c) >= 0x20)
            line_.push_back(c);
        // Dropped bytes count as well. A line of exactly 48 bytes ends here, and the CR LF behind
        // it then ends an empty line, which makes no extra page; 49 bytes give lines of 48 and 1.
        if (++taken_ == kImportLineLimit)
            EndLine(lines);
    }
}

void ImportLineSplitter::Finish(std::vector<std::string>& lines)
{
    EndLine(lines);
    skipNext_ = false;
}

std::vector<std::string> SplitImportLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    ImportLineSplitter splitter;
    splitter.Feed(bytes, lines);
    splitter.Finish(lines);
    return lines;
}

std::string ImportDoneMessage(int count)
{
    return LocalizedFormat(
        UserText("Core", "导入完毕！共导入%1个页面数据。"), { std::to_string(count) });
}

int InsertImportedPages(PageList& pages, bool& modified, std::vector<std::string> contents)
{
    std::vector<PageRecord> rows;
    rows.reserve(contents.size());
    for (std::string& content : contents) {
        rows.push_back(DefaultPage());
        rows.back()[PageColumn::Content] = std::move(content);
    }
    const int count = static_cast<int>(rows.size());
    InsertImportedRows(pages, modified, std::move(rows));
    return count;
}

// Only the first selected row loses its selection; other selected rows keep theirs. With no rows
// to insert, the position is still returned and the modified flag stays as it was.
size_t InsertImportedRows(PageList& pages, bool& modified, std::vector<PageRecord> rows)
{
    PageList::Batch batch(pages);
    // The position is worked out before the insertion: with 10 pages and row 3 the first selected,
    // the new rows start at 4; without a selection they start at 10.
    size_t position = pages.size();
    if (const auto first = pages.FirstSelected()) {
        position = *first + 1;
        pages.SetSelected(*first, false);
        pages.SetFocused(*first, false);
    }
    if (rows.empty())
        return position;
    const size_t count = rows.size();
    pages.InsertRows(position, std::move(rows));
    pages.SetSelectedRange(position, count, true);
    modified = true;
    return position;
}

bool IsLabelFileName(std::string_view path)
{
    return path.size() >= 3 && AsciiLower(path.substr(path.size() - 3)) == "lab";
}

const char* ImportErrorMessage(const FileError& error)
{
    return error.problem == FileProblem::TooManyPages ? kPageLimitMessage : kImportOpenErrorMessage;
}

namespace {

// Feeds `piece` to the splitter; false once the lines are more than the limit.
bool FeedWithin(ImportLineSplitter& splitter, std::string_view piece,
    std::vector<std::string>& lines, size_t lineLimit)
{
    // Fed in pieces, so that the lines beyond the limit are at most one piece's worth.
    constexpr size_t kPiece = 64 * 1024;
    for (size_t at = 0; at < piece.size(); at += kPiece) {
        splitter.Feed(piece.substr(at, kPiece), lines);
        if (lines.size() > lineLimit)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<std::string>> SplitImportLines(
    std::string_view bytes, size_t lineLimit, const std::string& path, FileError* error)
{
    std::vector<std::string> lines;
    ImportLineSplitter splitter;
    bool within = FeedWithin(splitter, bytes, lines, lineLimit);
    if (within) {
        splitter.Finish(lines);
        // Finish can add one more line, so the limit is checked again: with a limit of 2, "a", LF,
        // "b", LF, "c" passes the feeding with two lines and fails here with three.
        within = lines.size() <= lineLimit;
    }
    if (!within) {
        if (error)
            *error = FileError::Of(FileProblem::TooManyPages, path);
        return std::nullopt;
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadImportLines(
    const std::string& path, size_t lineLimit, FileError* error)
{
    InputFile file;
    auto fail = [&](FileError cause) -> std::optional<std::vector<std::string>> {
        if (error)
            *error = std::move(cause);
        return std::nullopt;
    };
    if (!file.Open(path))
        return fail(file.error());
    std::vector<std::string> lines;
    ImportLineSplitter splitter;
    std::string chunk(64 * 1024, '\0'); // any size gives the same lines
    for (;;) {
        const long n = file.Read(chunk.data(), chunk.size());
        if (n < 0)
            return fail(file.error()); // nothing of a file that cannot be read is taken
        if (n == 0)
            break;
        splitter.Feed(std::string_view(chunk.data(), static_cast<size_t>(n)), lines);
        // Checked after each chunk, so that a huge file is given up early instead of being read to
        // its end.
        if (lines.size() > lineLimit)
            return fail(FileError::Of(FileProblem::TooManyPages, path));
    }
    splitter.Finish(lines);
    if (lines.size() > lineLimit)
        return fail(FileError::Of(FileProblem::TooManyPages, path));
    return lines;
}

int ImportFile(EditorState& state, std::string_view path, UserPrompts& prompts)
{
    const std::string name(Trim(path));
    if (name.empty())
        return 0;
    int count = 0;
    if (IsLabelFileName(name)) {
        count = ReadLabelFile(state, name, true, prompts);
    } else {
        FileError error;
        auto lines = ReadImportLines(name, RoomForPages(state.pages), &error);
        if (!lines) {
            prompts.FileWarning(ImportErrorMessage(error), error);
            return 0;
        }
        count = InsertImportedPages(state.pages, state.modified, std::move(*lines));
    }
    // The label file branch has its modified flag set here; for text lines InsertImportedRows has
    // already done it.
    if (count > 0) {
        state.modified = true;
        prompts.Information(ImportDoneMessage(count));
    }
    return count;
}

} // namespace lumtrax
