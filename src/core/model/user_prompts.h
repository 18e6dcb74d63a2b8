#pragma once

// How core talks to the person at the machine: modal messages titled "提示信息" with a
// warning icon (errors and refusals), an information icon (results), or a question with
// Yes/No or Yes/No/Cancel. The gui shows message boxes, the CLI writes to standard error and
// answers from its flags, tests record. Texts are UTF-8, core's own in Chinese: the prompts
// look each up in the interface's language (core/model/interface_text.h).

#include "core/model/file_error.h"
#include "core/model/interface_text.h"

#include <string>

namespace lumtrax {

enum class Answer { Yes, No, Cancel };

// Shown when memory runs out in the middle of a command; the command ends, the program goes on.
inline constexpr const char* kOutOfMemoryMessage = UserText("Core", "申请不到系统运行所需的内存！");

class UserPrompts
{
public:
    virtual ~UserPrompts() = default;

    virtual void Warning(const std::string& text) = 0;
    virtual void Information(const std::string& text) = 0;
    virtual Answer AskYesNo(const std::string& text) = 0;
    virtual Answer AskYesNoCancel(const std::string& text, Answer defaultButton = Answer::Yes) = 0;

    // A warning about a file: `text` as the editor words it, `cause` the file and why. The
    // editor shows the file and the reason below the text; the command line prints them in its
    // own one-line form instead.
    virtual void FileWarning(const std::string& text, const FileError& /*cause*/) { Warning(text); }

    // The warning tone (300 Hz, 200 ms) that precedes a refusal while the sound flag is on.
    virtual void Beep() = 0;
};

// Prompts that show nothing and answer every question with a fixed answer; for callers that
// have no one to ask.
class SilentPrompts : public UserPrompts
{
public:
    explicit SilentPrompts(Answer answer = Answer::Yes)
        : answer_(answer)
    { }
    void Warning(const std::string&) override { }
    void Information(const std::string&) override { }
    Answer AskYesNo(const std::string&) override { return answer_; }
    Answer AskYesNoCancel(const std::string&, Answer) override { return answer_; }
    void Beep() override { }

private:
    Answer answer_;
};

} // namespace lumtrax
