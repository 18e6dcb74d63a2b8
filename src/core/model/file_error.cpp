#include "core/model/file_error.h"

#include "core/model/page_list.h"

#include <cerrno>
#include <cstring>

namespace lumtrax {
namespace {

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
    case FileProblem::OutOfMemory:
        return SystemText(ENOMEM);
    }
    return SystemText(systemError);
}

std::string FileError::ChineseReason() const
{
    switch (problem) {
    case FileProblem::System:
        return SystemText(systemError);
    case FileProblem::NotRegular:
        return "不是普通文件";
    case FileProblem::TooLarge:
        return "文件超过了" + std::to_string(kReaderByteLimit) + "字节的上限";
    case FileProblem::TooManyPages:
        return "页面超过了" + std::to_string(kDocumentPageLimit) + "个的上限";
    case FileProblem::TooShort:
        return "文件太短，不是标签文件";
    case FileProblem::BadIdentification:
        return "标识不对，不是标签文件";
    case FileProblem::Incomplete:
        return "第" + std::to_string(count + 1) + "个页面不完整";
    case FileProblem::SameAsInput:
        return "输出文件与输入文件相同";
    case FileProblem::AlreadyRead:
        return "只能读一次";
    case FileProblem::OutOfMemory:
        return "内存不足";
    }
    return SystemText(systemError);
}

} // namespace lumtrax
