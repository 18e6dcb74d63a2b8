#pragma once

// UserPrompts for tests: records every message and question and answers from a queue.

#include "core/model/user_prompts.h"

#include <deque>
#include <string>
#include <vector>

namespace lumtrax::test {

class RecordingPrompts : public UserPrompts
{
public:
    enum class Kind { Warning, Information, YesNo, YesNoCancel, Beep };
    struct Entry
    {
        Kind kind;
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    void Warning(const std::string& text) override { log.push_back({ Kind::Warning, text }); }
    // Logged as the warning it is; the file and reason are kept beside it.
    void FileWarning(const std::string& text, const FileError& cause) override
    {
        Warning(text);
        fileErrors.push_back(cause);
    }
    void Information(const std::string& text) override
    {
        log.push_back({ Kind::Information, text });
    }
    Answer AskYesNo(const std::string& text) override
    {
        log.push_back({ Kind::YesNo, text });
        return NextAnswer();
    }
    Answer AskYesNoCancel(const std::string& text, Answer) override
    {
        log.push_back({ Kind::YesNoCancel, text });
        return NextAnswer();
    }
    void Beep() override { log.push_back({ Kind::Beep, {} }); }

    // Answers given in order; Yes once they run out.
    std::deque<Answer> answers;
    std::vector<Entry> log;
    std::vector<FileError> fileErrors;

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& e : log)
            if (e.kind != Kind::Beep)
                texts.push_back(e.text);
        return texts;
    }

private:
    Answer NextAnswer()
    {
        if (answers.empty())
            return Answer::Yes;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace lumtrax::test
