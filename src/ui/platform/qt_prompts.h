#pragma once

// The editor's messages: modal message boxes titled "提示信息", with a warning, information or
// question icon, and the warning tone.

#include "core/model/user_prompts.h"
#include "ui/platform/tone_player.h"

#include <QPointer>
#include <QWidget>

namespace lumtrax {

class QtPrompts : public UserPrompts
{
public:
    // The boxes show over `parent`; without one, over the window that is active when a box
    // shows (the main window, or a dialog open above it).
    explicit QtPrompts(QWidget* parent = nullptr)
        : parent_(parent)
    { }

    void Warning(const std::string& text) override;
    // The file and the system's reason go below the text, which stays as it is.
    void FileWarning(const std::string& text, const FileError& cause) override;
    void Information(const std::string& text) override;
    Answer AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text, Answer defaultButton = Answer::Yes) override;
    void Beep() override;

private:
    QPointer<QWidget> parent_;
    TonePlayer tone_;
};

} // namespace lumtrax
