#include "core/model/gbk.h"
#include "ui/dialogs/length_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

QPushButton* Button(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

TEST(LengthDialog, OpensOnThePagesLengthWithTheListsEnabledByMode)
{
    const struct
    {
        const char* text;
        int mode;
        int length;
        int margin;
        bool lengthEnabled;
        bool marginEnabled;
    } cases[] = {
        { "自动", 0, 150, 2, false, false }, { "居中,80", 1, 80, 2, true, false },
        { "左齐,40,3", 2, 40, 3, true, true },
        { "左齐,200,9", 2, 150, 2, true, true }, // out of range: the fallbacks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LengthDialog dialog(ToGbk(c.text));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("长度设置"));
        EXPECT_TRUE(dialog.ModeButton(c.mode)->isChecked());
        EXPECT_EQ(dialog.Mode(), c.mode);
        EXPECT_EQ(dialog.Length(), c.length);
        EXPECT_EQ(dialog.LengthBox()->currentText(), QString::number(c.length));
        EXPECT_EQ(dialog.Margin(), c.margin);
        EXPECT_EQ(dialog.LengthBox()->isEnabled(), c.lengthEnabled);
        EXPECT_EQ(dialog.MarginBox()->isEnabled(), c.marginEnabled);
    }
    LengthDialog dialog(ToGbk("自动"));
    EXPECT_EQ(dialog.LengthBox()->count(), 143);
    EXPECT_EQ(dialog.LengthBox()->itemText(0), QStringLiteral("8"));
    EXPECT_EQ(dialog.MarginBox()->count(), 4);
    EXPECT_EQ(dialog.ModeButton(0)->text(), QStringLiteral("自动左对齐"));
    EXPECT_EQ(dialog.ModeButton(1)->text(), QStringLiteral("居中显示文本"));
    EXPECT_EQ(dialog.ModeButton(2)->text(), QStringLiteral("居左显示文本"));
}

TEST(LengthDialog, ChoosingAButtonUpdatesTheEnablingAtOnce)
{
    LengthDialog dialog(ToGbk("自动"));
    dialog.show();
    QTest::mouseClick(dialog.ModeButton(2), Qt::LeftButton);
    EXPECT_TRUE(dialog.LengthBox()->isEnabled());
    EXPECT_TRUE(dialog.MarginBox()->isEnabled());
    QTest::mouseClick(dialog.ModeButton(1), Qt::LeftButton);
    EXPECT_TRUE(dialog.LengthBox()->isEnabled());
    EXPECT_FALSE(dialog.MarginBox()->isEnabled());
    QTest::mouseClick(dialog.ModeButton(0), Qt::LeftButton);
    EXPECT_FALSE(dialog.LengthBox()->isEnabled());
}

TEST(LengthDialog, OkGivesTheChosenTextAndCloseThePagesOwn)
{
    const struct
    {
        int mode;
        const char* result;
    } cases[] = { { 0, "自动" }, { 1, "居中,30" }, { 2, "左齐,30,4" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        LengthDialog dialog(ToGbk("居中,80"));
        dialog.show();
        QTest::mouseClick(dialog.ModeButton(c.mode), Qt::LeftButton);
        dialog.LengthBox()->setCurrentText(QStringLiteral("30"));
        dialog.MarginBox()->setCurrentText(QStringLiteral("4"));
        QTest::mouseClick(Button(dialog, QStringLiteral("确定")), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.ResultText(), ToGbk(c.result));
    }

    LengthDialog dialog(ToGbk("居中,80"));
    dialog.show();
    QTest::mouseClick(dialog.ModeButton(2), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, QStringLiteral("关闭")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.ResultText(), ToGbk("居中,80"));
}

} // namespace
} // namespace lumtrax
