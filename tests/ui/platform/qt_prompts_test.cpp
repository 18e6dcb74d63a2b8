/*
 * Checks the message boxes that QtPrompts shows: their title, texts, icon and buttons, and how the
 * pressed button becomes an Answer. A prompt blocks until its box is closed, so each test first
 * arranges the reply with AnswerNextBox and then calls the prompt. The reply runs while the box is
 * open, copies what it shows into a SeenBox and closes it; the checks follow once the prompt has
 * returned.
 */
#include "ui/platform/qt_prompts.h"

#include "support/ui/modal_widget.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace lumtrax {
namespace {

// What the box showed, and the button that the test pressed in it.
struct SeenBox
{
    QString title;
    QString text;
    QString informativeText;
    // Starts as NoIcon, so a box that was never seen cannot pass for one with the right icon.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // texts, in the box's order of standard buttons
    QString defaultButton;
};

// Presses `press` (or Esc when it is NoButton) in the next message box and records it.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton press)
{
    // `seen` is captured by reference and filled only later, so it must stay alive until the
    // prompt has returned.
    test::WhenModal<QMessageBox>([&seen, press](QMessageBox* box) {
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        seen.icon = box->icon();
        // The list fixes the order in which texts are recorded, whatever the layout of the box.
        // button() gives null for a button that the box lacks, and that one is skipped.
        for (auto b : { QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel })
            if (QAbstractButton* button = box->button(b))
                seen.buttons << button->text();
        // Stays empty when the box names no default button.
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        // reject() is what Esc leads to in a dialog, so the box works out the answer for a press
        // on no button by itself.
        if (press == QMessageBox::NoButton)
            box->reject();
        else
            box->button(press)->click();
    });
}

TEST(QtPrompts, WarningAndInformationBoxes)
{
    QtPrompts prompts;
    SeenBox seen;
    // Comes before the prompt: afterwards it would be too late, as Warning returns only when the
    // box is closed.
    AnswerNextBox(seen, QMessageBox::Ok);
    prompts.Warning("页面数据超出打印机可打印的区域，格式修改取消！");
    EXPECT_EQ(seen.title, QStringLiteral("提示信息"));
    EXPECT_EQ(seen.text, QStringLiteral("页面数据超出打印机可打印的区域，格式修改取消！"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QStringList { QStringLiteral("确定") });

    // A second record, so nothing seen in the warning can satisfy the checks on the information
    // box.
    SeenBox info;
    AnswerNextBox(info, QMessageBox::Ok);
    prompts.Information("查找不到该文件");
    EXPECT_EQ(info.icon, QMessageBox::Information);
    EXPECT_EQ(info.title, QStringLiteral("提示信息"));
}

// A message about a file keeps its text and adds the file and the system's reason below it.
TEST(QtPrompts, FileWarningNamesTheFileBelowTheText)
{
    QtPrompts prompts;
    const struct
    {
        // One cause from the system, whose reason is the text of errno, and one found by the
        // program, which has its own wording. Both are shown as path, colon, reason.
        FileError cause;
        QString detail;
    } cases[] = {
        { FileError::System("/home/a/文件.lab", ENOENT),
            QStringLiteral("/home/a/文件.lab: ") + QString::fromLocal8Bit(std::strerror(ENOENT)) },
        { FileError::Of(FileProblem::NotRegular, "/tmp/fifo.lab"),
            QStringLiteral("/tmp/fifo.lab: 不是普通文件") },
    };
    for (const auto& c : cases) {
        SeenBox seen;
        AnswerNextBox(seen, QMessageBox::Ok);
        prompts.FileWarning("打开标签文件时出错。\n请查看该文件是否正在被使用。", c.cause);
        // The message itself must stay unchanged, line break included; path and reason belong in
        // the informative text.
        EXPECT_EQ(seen.text, QStringLiteral("打开标签文件时出错。\n请查看该文件是否正在被使用。"));
        EXPECT_EQ(seen.informativeText, c.detail);
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
    }
}

// One question and the reply to it. `defaultButton` matters only together with `withCancel`, since
// AskYesNo takes no default.
struct QuestionCase
{
    bool withCancel;
    Answer defaultButton;
    QMessageBox::StandardButton press; // NoButton: the box is closed with Esc
    Answer expected;
};

class QtPromptsQuestion : public ::testing::TestWithParam<QuestionCase>
{
};

TEST_P(QtPromptsQuestion, AsksWithTheQuestionIconAndGivesTheAnswer)
{
    const QuestionCase& c = GetParam();
    QtPrompts prompts;
    SeenBox seen;
    AnswerNextBox(seen, c.press);
    // The case chooses between the two questions; the checks on title and icon below hold for
    // both.
    const Answer answer = c.withCancel
        ? prompts.AskYesNoCancel("页面修改过，保存吗？", c.defaultButton)
        : prompts.AskYesNo("确定删除选中页面吗?");
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(seen.title, QStringLiteral("提示信息"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    QStringList buttons { QStringLiteral("是(&Y)"), QStringLiteral("否(&N)") };
    // The third button is expected only for the question that can be cancelled, so a stray one on
    // the plain question fails.
    if (c.withCancel)
        buttons << QStringLiteral("取消");
    EXPECT_EQ(seen.buttons, buttons);
    if (c.withCancel) {
        // Only Yes and No occur as defaults in the cases, so whatever is not No is expected to be
        // Yes.
        EXPECT_EQ(seen.defaultButton,
            c.defaultButton == Answer::No ? QStringLiteral("否(&N)") : QStringLiteral("是(&Y)"));
    }
}

// The cases with three buttons cover both defaults and all three answers. In the last one the
// default is Yes and the box is closed with Esc: the answer must be Cancel, not the default.
INSTANTIATE_TEST_SUITE_P(Answers, QtPromptsQuestion,
    ::testing::Values(QuestionCase { false, Answer::Yes, QMessageBox::Yes, Answer::Yes },
        QuestionCase { false, Answer::Yes, QMessageBox::No, Answer::No },
        QuestionCase { true, Answer::Yes, QMessageBox::Yes, Answer::Yes },
        QuestionCase { true, Answer::No, QMessageBox::No, Answer::No },
        QuestionCase { true, Answer::Yes, QMessageBox::Cancel, Answer::Cancel },
        // Esc on the three-button question cancels.
        QuestionCase { true, Answer::Yes, QMessageBox::NoButton, Answer::Cancel }));

} // namespace
} // namespace lumtrax
