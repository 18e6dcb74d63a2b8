#pragma once

// What a print job says on the command line. The job asks its questions and gives its
// messages as the editor's dialogs word them ("close this window", "... [yes]"); here each
// becomes one line on standard error in the command line's own terms, naming the option that
// answered it: a note (left out with --quiet) for what the job did, an error
// ("lumtrax-cli: print: ...") for what stopped it.

#include "core/model/user_prompts.h"

#include <string>

namespace lumtrax::cli {

class JobNotes : public UserPrompts
{
public:
    // `storeAnswer` answers the questions about a full printer store (--buffer-full); with
    // `outputOnly` a Yes to the first is followed by the question whether to clear the store,
    // and that one says what happens. `currentPage` is the number (GBK) of the page the job is
    // sending, as its progress keeps it, for notes about a page.
    JobNotes(Answer storeAnswer, bool outputOnly, const std::string& currentPage)
        : storeAnswer_(storeAnswer)
        , outputOnly_(outputOnly)
        , currentPage_(currentPage)
    { }

    void Warning(const std::string& text) override;
    void FileWarning(const std::string& text, const FileError& cause) override;
    void Information(const std::string& text) override;
    Answer AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text, Answer defaultButton) override;
    void Beep() override { }

private:
    Answer storeAnswer_;
    bool outputOnly_;
    const std::string& currentPage_;
};

} // namespace lumtrax::cli
