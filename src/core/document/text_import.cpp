#include "core/document/text_import.h"

#include "core/model/gbk.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace lumtrax {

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
    return "导入完毕！共导入" + std::to_string(count) + "个页面数据。";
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

size_t InsertImportedRows(PageList& pages, bool& modified, std::vector<PageRecord> rows)
{
    PageList::Batch batch(pages);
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

int ImportFile(EditorState& state, std::string_view path, UserPrompts& prompts)
{
    const std::string name(Trim(path));
    if (name.empty())
        return 0;
    int count = 0;
    if (IsLabelFileName(name)) {
        count = ReadLabelFile(state, name, true, prompts);
    } else {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            prompts.Warning(kImportOpenErrorMessage);
            return 0;
        }
        std::vector<std::string> lines;
        ImportLineSplitter splitter;
        char chunk[64 * 1024]; // any size gives the same lines
        bool failed = false;
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failed = true;
            if (n <= 0)
                break;
            splitter.Feed(std::string_view(chunk, static_cast<size_t>(n)), lines);
        }
        ::close(fd);
        if (failed) {
            // A folder, or a file that cannot be read: nothing of it is taken.
            prompts.Warning(kImportOpenErrorMessage);
            return 0;
        }
        splitter.Finish(lines);
        count = InsertImportedPages(state.pages, state.modified, std::move(lines));
    }
    if (count > 0) {
        state.modified = true;
        prompts.Information(ImportDoneMessage(count));
    }
    return count;
}

} // namespace lumtrax
