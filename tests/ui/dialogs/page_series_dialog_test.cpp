/*
 * Types page series into the dialog and checks the live sample text, the state of the OK button
 * and the PageSeries returned. The constructor's argument is the number of pages there is room
 * for. OK is enabled only while the typed values form a possible series, and Series() is empty
 * otherwise.
 */
#include "ui/dialogs/page_series_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace lumtrax {
namespace {

void Type(QSpinBox* box, int value)
{
    // Without the selection the new digits would be added to the number already in the box.
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
}

TEST(PageSeriesDialog, ShowsTheSeriesAsItIsTypedAndGivesItBack)
{
    PageSeriesDialog dialog(1000);
    dialog.show();
    QTest::keyClicks(dialog.Line1().prefix, QStringLiteral("W"));
    Type(dialog.End(), 250);
    Type(dialog.Line1().digits, 3);
    EXPECT_EQ(dialog.Sample()->text(), QStringLiteral("共250个页面：W001，W002，…，W250"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());

    dialog.SecondLine()->setChecked(true);
    dialog.Line2().prefix->insert(QStringLiteral("柜")); // typed through the input method
    // A step of 0 repeats the same number, so every page shows 柜1.
    Type(dialog.Line2().step, 0);
    EXPECT_EQ(dialog.Sample()->text(),
        QStringLiteral("共250个页面：W001 / 柜1，W002 / 柜1，…，W250 / 柜1"));

    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::optional<PageSeries> series = dialog.Series();
    ASSERT_TRUE(series);
    EXPECT_EQ(series->line1.prefix, "W");
    EXPECT_EQ(series->end, 250);
    EXPECT_EQ(series->line1.digits, 3);
    ASSERT_TRUE(series->line2);
    EXPECT_EQ(series->line2->prefix, "\xB9\xF1"); // 柜 in GBK
    EXPECT_EQ(series->line2->step, 0);
}

TEST(PageSeriesDialog, OffersNoOkForASeriesThatCannotBeMade)
{
    PageSeriesDialog dialog(100);
    dialog.show();
    Type(dialog.End(), 101); // 101 pages, room for 100
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.Sample()->text().contains(QStringLiteral("101")));
    // Exactly 100 pages still fit, and OK coming back means the next refusal is due to the suffix
    // alone.
    Type(dialog.End(), 100);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());

    // GBK has no Hangul, so this suffix cannot be converted.
    dialog.Line1().suffix->setText(QStringLiteral("한"));
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_FALSE(dialog.Series());
    dialog.Line1().suffix->clear();

    dialog.SecondLine()->setChecked(true);
    // Counting down from 1 gives 1, 0, then -1 on the third page.
    Type(dialog.Line2().step, -1); // the second line would fall below 0
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

} // namespace
} // namespace lumtrax
