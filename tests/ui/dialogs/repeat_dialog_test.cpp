/*
 * Checks that the repeat dialog holds its preset within 1 to 100, and that OK accepts the count
 * chosen in the box while the close button rejects.
 */
#include "ui/dialogs/repeat_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

// Buttons are matched by their exact visible text, so a changed caption leaves nothing clicked.
void ClickButton(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            QTest::mouseClick(button, Qt::LeftButton);
}

TEST(RepeatDialog, OpensOnItsPresetHeldToOneToHundred)
{
    // Values outside the range move to the nearer end: 0 becomes 1 and 250 becomes 100.
    const struct
    {
        int preset;
        int count;
    } cases[] = { { 7, 7 }, { 100, 100 }, { 1, 1 }, { 0, 1 }, { 250, 100 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        RepeatDialog dialog(c.preset);
        EXPECT_EQ(dialog.Count(), c.count);
        EXPECT_EQ(dialog.CountBox()->currentText(), QString::number(c.count));
    }
    RepeatDialog dialog(1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("页面重复次数"));
    EXPECT_EQ(dialog.CountBox()->count(), 100);
    EXPECT_EQ(dialog.CountBox()->itemText(99), QStringLiteral("100"));
}

TEST(RepeatDialog, OkGivesTheChosenCount)
{
    RepeatDialog ok(1);
    ok.show();
    // The list starts at 1, so index 41 is the count 42.
    ok.CountBox()->setCurrentIndex(41);
    ClickButton(ok, QStringLiteral("确定"));
    EXPECT_EQ(ok.result(), QDialog::Accepted);
    EXPECT_EQ(ok.Count(), 42);

    RepeatDialog closed(1);
    closed.show();
    closed.CountBox()->setCurrentIndex(41);
    ClickButton(closed, QStringLiteral("关闭"));
    EXPECT_EQ(closed.result(), QDialog::Rejected);
}

} // namespace
} // namespace lumtrax
