/*
 * Checks that the length dialog turns a preset into widget states and the widgets back into a
 * LengthSpec. The mode decides which lists can be used: 0 disables both, 1 enables the length and
 * 2 enables length and margin. Presets beyond the lists are held to their largest entries, and
 * Spec() returns the numbers whether or not their lists are enabled.
 */
#include "core/model/gbk.h"
#include "ui/dialogs/length_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

// Finds a button by its visible text, taking the first match, and gives null when there is none.
QPushButton* Button(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The cast does no range check, so callers pass only 0, 1 or 2.
LengthSpec Spec(int mode, int length, int margin)
{
    return { static_cast<LengthMode>(mode), Millimetres(length), Millimetres(margin) };
}

TEST(LengthDialog, OpensOnItsPresetWithTheListsEnabledByMode)
{
    const struct
    {
        LengthSpec preset;
        int mode;
        int length;
        int margin;
        bool lengthEnabled;
        bool marginEnabled;
    } cases[] = {
        { Spec(0, 150, 2), 0, 150, 2, false, false }, { Spec(1, 80, 2), 1, 80, 2, true, false },
        { Spec(2, 40, 3), 2, 40, 3, true, true },
        { Spec(2, 200, 9), 2, 150, 5, true, true }, // held to the lists
    };
    for (const auto& c : cases) {
        // The preset length differs in each case, so it is enough to name the one that failed.
        SCOPED_TRACE(c.preset.labelLength.value);
        LengthDialog dialog(c.preset);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("长度设置"));
        EXPECT_TRUE(dialog.ModeButton(c.mode)->isChecked());
        EXPECT_EQ(dialog.Mode(), c.mode);
        EXPECT_EQ(dialog.Length(), c.length);
        EXPECT_EQ(dialog.LengthBox()->currentText(), QString::number(c.length));
        EXPECT_EQ(dialog.Margin(), c.margin);
        EXPECT_EQ(dialog.LengthBox()->isEnabled(), c.lengthEnabled);
        EXPECT_EQ(dialog.MarginBox()->isEnabled(), c.marginEnabled);
    }
    LengthDialog dialog(Spec(0, 150, 2));
    // With 143 entries from 8 in steps of one, the last is 150, which is where the preset of 200
    // ends up.
    EXPECT_EQ(dialog.LengthBox()->count(), 143);
    EXPECT_EQ(dialog.LengthBox()->itemText(0), QStringLiteral("8"));
    EXPECT_EQ(dialog.MarginBox()->count(), 4);
    EXPECT_EQ(dialog.ModeButton(0)->text(), QStringLiteral("自动左对齐"));
    EXPECT_EQ(dialog.ModeButton(1)->text(), QStringLiteral("居中显示文本"));
    EXPECT_EQ(dialog.ModeButton(2)->text(), QStringLiteral("居左显示文本"));
}

TEST(LengthDialog, ChoosingAButtonUpdatesTheEnablingAtOnce)
{
    LengthDialog dialog(Spec(0, 150, 2));
    dialog.show();
    // Going from 2 to 1 to 0 lets each list be seen enabled before it is expected to be disabled.
    QTest::mouseClick(dialog.ModeButton(2), Qt::LeftButton);
    EXPECT_TRUE(dialog.LengthBox()->isEnabled());
    EXPECT_TRUE(dialog.MarginBox()->isEnabled());
    QTest::mouseClick(dialog.ModeButton(1), Qt::LeftButton);
    EXPECT_TRUE(dialog.LengthBox()->isEnabled());
    EXPECT_FALSE(dialog.MarginBox()->isEnabled());
    QTest::mouseClick(dialog.ModeButton(0), Qt::LeftButton);
    EXPECT_FALSE(dialog.LengthBox()->isEnabled());
}

TEST(LengthDialog, OkGivesTheChosenModeLengthAndMargin)
{
    for (int mode : { 0, 1, 2 }) {
        SCOPED_TRACE(mode);
        LengthDialog dialog(Spec(1, 80, 2));
        dialog.show();
        // For mode 1 this clicks the button that is already checked, which leaves a radio button
        // checked.
        QTest::mouseClick(dialog.ModeButton(mode), Qt::LeftButton);
        // Setting the text from code works on a disabled list too, so mode 0 also ends with 30 and
        // 4.
        dialog.LengthBox()->setCurrentText(QStringLiteral("30"));
        dialog.MarginBox()->setCurrentText(QStringLiteral("4"));
        QTest::mouseClick(Button(dialog, QStringLiteral("确定")), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Spec(), Spec(mode, 30, 4));
    }

    LengthDialog dialog(Spec(1, 80, 2));
    dialog.show();
    // The mode is changed first, so closing is seen to reject even after an edit.
    QTest::mouseClick(dialog.ModeButton(2), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, QStringLiteral("关闭")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
} // namespace lumtrax
