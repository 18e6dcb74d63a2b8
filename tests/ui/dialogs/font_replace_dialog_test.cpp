/*
 * Drives the font replacement dialog with simulated clicks and keys and checks what choice()
 * reports afterwards. Picking a row in the list changes nothing by itself; the button pressed next
 * stores the row's name in shortened form with its two flags and closes the dialog. Leaving by
 * Escape keeps the fields the dialog started with. The start state and the drawn icon are checked
 * separately.
 */
#include "ui/dialogs/font_replace_dialog.h"

#include "core/model/gbk.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace lumtrax {
namespace {

struct ReplaceCase
{
    int row;
    const char* button;
    const char* font; // UTF-8
    int replaceAll, fullWidth;
};

TEST(FontReplaceDialog, TheButtonsTakeTheChosenNameShortenedToFiveBytes)
{
    // The digits and "mm" take three bytes and the GBK character two, so row 3 gives the five
    // bytes of "3mm全" where the list shows the seven of "3mm全角". The odd rows are the full-width
    // ones.
    const ReplaceCase cases[] = {
        { 0, "replaceCurrentButton", "2mm半", 0, 0 },
        { 5, "replaceAllButton", "6mm全", 1, 1 },
        { 3, "replaceCurrentButton", "3mm全", 0, 1 },
        { 2, "replaceAllButton", "3mm半", 1, 0 },
    };
    for (const auto& c : cases) {
        FontReplaceDialog dialog;
        dialog.show();
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("fontList"));
        ASSERT_NE(list, nullptr);
        // Item rectangles are in viewport coordinates, and the viewport is what receives a list's
        // mouse events.
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(c.row)).center());
        QTest::mouseClick(
            dialog.findChild<QPushButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.choice().replacementFont, ToGbk(c.font)) << c.font;
        EXPECT_EQ(dialog.choice().replaceAll, c.replaceAll) << c.font;
        EXPECT_EQ(dialog.choice().fullWidth, c.fullWidth) << c.font;
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(FontReplaceDialog, StartsWithTheSixNamesAndThreeMillimetreFullWidthSelected)
{
    FontReplaceDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("字体替换"));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("fontList"));
    ASSERT_NE(list, nullptr);
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    EXPECT_EQ(names,
        (QStringList { QStringLiteral("2mm半角"), QStringLiteral("2mm全角"),
            QStringLiteral("3mm半角"), QStringLiteral("3mm全角"), QStringLiteral("6mm半角"),
            QStringLiteral("6mm全角") }));
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_TRUE(list->item(3)->isSelected());
    auto* current = dialog.findChild<QPushButton*>(QStringLiteral("replaceCurrentButton"));
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isDefault());
    // One matching label is enough, whatever the order in which the labels are found.
    bool textsShown = false;
    for (auto* label : dialog.findChildren<QLabel*>())
        textsShown
            |= label->text() == QStringLiteral("以文本方式打印，字体只能是下述列表中的某个。");
    EXPECT_TRUE(textsShown);
}

TEST(FontReplaceDialog, ClosingWithoutAButtonKeepsTheInitialFields)
{
    FontReplaceDialog dialog;
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("fontList"));
    // Row 0 differs from the initial row 3, so a choice stored on selection would show up below.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The untouched field holds the full seven-byte name, not the five-byte form a button stores.
    EXPECT_EQ(dialog.choice().replacementFont, ToGbk("3mm全角"));
    EXPECT_EQ(dialog.choice().replaceAll, 0);
    EXPECT_EQ(dialog.choice().fullWidth, 1);
}

TEST(FontReplaceDialog, IconIsARedDiscWithAWhiteCross)
{
    const QImage icon = FontReplaceDialog::Icon().toImage();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const QColor centre = icon.pixelColor(22, 22); // the cross meets in the disc's centre
    EXPECT_GT(centre.lightness(), 230);
    const QColor disc = icon.pixelColor(22, 15); // between the cross's arms
    EXPECT_GT(disc.red(), 180);
    // White has a high red value too; the low green is what tells the disc from the cross.
    EXPECT_LT(disc.green(), 60);
}

} // namespace
} // namespace lumtrax
