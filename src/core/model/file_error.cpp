/*
 * Turns a recorded file problem into the words a user reads, either in English or through the
 * interface's translations. Both texts are chosen by the same problem value, and a system error
 * takes the system's own wording in both. Nothing is stored or changed on the way, so a text can
 * be asked for repeatedly.
 */
#include "core/model/file_error.h"

#include "core/model/interface_text.h"
#include "core/model/page_list.h"

#include <cerrno>
#include <cstring>

namespace lumtrax {
namespace {

// Zero means that no error number was recorded, which strerror would not describe as a failure.
// The text is copied into a string at once because a later strerror call may overwrite its buffer.
std::string SystemText(int error)
{
    return error != 0 ? std::string(std::strerror(error)) : std::string("unknown error");
}

} // namespace

std::string FileError::Reason() const
{
    switch (problem) {
    case FileProblem::System:
        return SystemText(systemError);
    case FileProblem::NotRegular:
        return "not a regular file";
    case FileProblem::TooLarge:
        return "larger than " + std::to_string(kReaderByteLimit)
            + " bytes, the limit of a file read";
    case FileProblem::TooManyPages:
        return "more than " + std::to_string(kDocumentPageLimit)
            + " pages, the limit of a document";
    case FileProblem::TooShort:
        return "shorter than a label file's identification";
    case FileProblem::BadIdentification:
        return "not a label file (wrong identification)";
    case FileProblem::Incomplete:
        return "incomplete: " + std::to_string(count)
            + " whole page(s) read, the rest is cut off or damaged";
    case FileProblem::SameAsInput:
        return "is also an input; give another output file";
    case FileProblem::AlreadyRead:
        return "named twice; it can be read only once";
    // ENOMEM is supplied here because FileError::Of leaves systemError at 0, which would read
    // "unknown error".
    case FileProblem::OutOfMemory:
        return SystemText(ENOMEM);
    case FileProblem::Changed:
        return "changed while it was being read";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return SystemText(systemError);
}

std::string FileError::InterfaceReason() const
{
    switch (problem) {
    case FileProblem::System:
        return SystemText(systemError);
    case FileProblem::NotRegular:
        return Localized(UserText("Core", "不是普通文件"));
    case FileProblem::TooLarge:
        return LocalizedFormat(
            UserText("Core", "文件超过了%1字节的上限"), { std::to_string(kReaderByteLimit) });
    case FileProblem::TooManyPages:
        return LocalizedFormat(
            UserText("Core", "页面超过了%1个的上限"), { std::to_string(kDocumentPageLimit) });
    case FileProblem::TooShort:
        return Localized(UserText("Core", "文件太短，不是标签文件"));
    case FileProblem::BadIdentification:
        return Localized(UserText("Core", "标识不对，不是标签文件"));
    case FileProblem::Incomplete:
        // The damaged page follows the whole ones: with count 3 this names page 4, while Reason()
        // says that 3 were read.
        return LocalizedFormat(UserText("Core", "第%1个页面不完整"), { std::to_string(count + 1) });
    case FileProblem::SameAsInput:
        return Localized(UserText("Core", "输出文件与输入文件相同"));
    case FileProblem::AlreadyRead:
        return Localized(UserText("Core", "只能读一次"));
    case FileProblem::OutOfMemory:
        return Localized(UserText("Core", "内存不足"));
    case FileProblem::Changed:
        return Localized(UserText("Core", "文件在读入期间被改变了"));
    }
    return SystemText(systemError);
}

} // namespace lumtrax
