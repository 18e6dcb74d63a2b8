/*
 * Shows the core's messages in modal boxes and hands the user's choice back as an Answer. The
 * message methods all go through ShowBox, which returns only once the box is closed; the two
 * questions translate its button with ToAnswer. Beep shows no box and goes to the tone player.
 */
#include "ui/platform/qt_prompts.h"

#include "ui/platform/interface_translation.h"
#include "ui/platform/qt_strings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

namespace lumtrax {

namespace {

struct Prompts
{
    // Gives the free functions here a tr() with a translation context of its own.
    Q_DECLARE_TR_FUNCTIONS(Prompts)
};

QString Title()
{
    return Prompts::tr("提示信息");
}

// The parent is null when none was given, and also once that window has been destroyed, since
// parent_ is a QPointer; the active window then takes its place.
QMessageBox::StandardButton ShowBox(QWidget* parent, QMessageBox::Icon icon,
    const std::string& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, const QString& detail = {})
{
    // Core's texts are looked up whole; a text core put together is in the interface's
    // language already and stands as it is.
    QMessageBox box(
        icon, Title(), CoreText(text), buttons, parent ? parent : QApplication::activeWindow());
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    // The buttons in the interface's language, also where Qt's own translation is missing.
    const struct
    {
        QMessageBox::StandardButton button;
        QString text;
    } kTexts[] = { { QMessageBox::Ok, Prompts::tr("确定") },
        { QMessageBox::Yes, Prompts::tr("是(&Y)") }, { QMessageBox::No, Prompts::tr("否(&N)") },
        { QMessageBox::Cancel, Prompts::tr("取消") } };
    // A box has no button object for a choice it was not given, so the table can list all four and
    // the missing ones are skipped.
    for (const auto& t : kTexts)
        if (QAbstractButton* b = box.button(t.button))
            b->setText(t.text);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton ToButton(Answer answer)
{
    switch (answer) {
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    }
    // Reached only by a value outside the three answers.
    return QMessageBox::Yes;
}

Answer ToAnswer(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel; // Esc or the close button
    }
}

} // namespace

void QtPrompts::Warning(const std::string& text)
{
    ShowBox(parent_, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompts::FileWarning(const std::string& text, const FileError& cause)
{
    // The cause is passed apart from the text, because CoreText looks the text up whole and an
    // added path would spoil the match.
    const QString detail = FileNameToQString(cause.path) + QStringLiteral(": ")
        + QString::fromStdString(cause.InterfaceReason());
    ShowBox(parent_, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok, detail);
}

void QtPrompts::Information(const std::string& text)
{
    ShowBox(parent_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

Answer QtPrompts::AskYesNo(const std::string& text)
{
    // Closing the box is "not Yes": a two-button question treats it as No.
    Answer answer = ToAnswer(ShowBox(parent_, QMessageBox::Question, text,
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes));
    return answer == Answer::Yes ? Answer::Yes : Answer::No;
}

Answer QtPrompts::AskYesNoCancel(const std::string& text, Answer defaultButton)
{
    // Cancel is passed on as it is, so the caller can tell it from No; the default only chooses
    // the button that Enter presses.
    return ToAnswer(ShowBox(parent_, QMessageBox::Question, text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, ToButton(defaultButton)));
}

void QtPrompts::Beep()
{
    tone_.Beep();
}

} // namespace lumtrax
