#include "core/model/gbk.h"
#include "core/model/page_list.h"
#include "ui/views/page_table_model.h"
#include "ui/views/row_icons.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

namespace lumtrax {
namespace {

PageRecord Page(int number, const char* content)
{
    PageRecord page = DefaultPage(number);
    page[PageColumn::Content] = ToGbk(content);
    return page;
}

TEST(PageTableModel, PassesTheModelTesterThroughEveryKindOfChange)
{
    PageList pages;
    PageTableModel model(pages);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(model.columnCount(), 0) << "no columns before the first page";
    pages.SetUpColumns();
    pages.InsertRow(0, Page(1, "一"));
    EXPECT_EQ(model.columnCount(), kPageColumnCount);
    pages.InsertRows(1, { Page(2, "二"), Page(3, "三"), Page(4, "四") });
    pages.SetText(2, PageColumn::Border, ToGbk("方框"));
    pages.SetColumn({ 0, 2, 3 }, PageColumn::Spacing, ToGbk("宽"));
    pages.SwapPages(1, 2);
    pages.SwapPages(2, 1);
    pages.SelectOnly({ 1, 3 });
    pages.RemoveSelectedRows();
    pages.RemoveRow(0);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("三"));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("1"));
    pages.RemoveAll();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    std::vector<PageList::Row> rows(3);
    for (auto& row : rows)
        row.page = DefaultPage();
    pages.ReplaceAll(std::move(rows));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), kPageColumnCount) << "rows always come with columns";
}

TEST(PageTableModel, ShowsGbkAsUnicodeAndStoresOnlyWhatGbkCanHold)
{
    PageList pages;
    PageTableModel model(pages);
    pages.InsertRow(0, Page(1, "标签A"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("标签A"));
    EXPECT_EQ(model.index(0, 4).data().toString(), QStringLiteral("水平/水平"));
    EXPECT_EQ(model.index(0, 1).data(PageTableModel::GbkTextRole).toByteArray().toStdString(),
        ToGbk("标签A"));

    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("套管")));
    EXPECT_EQ(pages.text(0, PageColumn::Content), ToGbk("套管"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("한글")));
    EXPECT_EQ(pages.text(0, PageColumn::Content), ToGbk("套管"));

    // A control byte is shown as a blank, never as a missing glyph; the editor gets it as is.
    pages.SetText(0, PageColumn::Content, "\tA");
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral(" A"));
    EXPECT_EQ(model.index(0, 1).data(Qt::EditRole).toString(), QStringLiteral("\tA"));
}

TEST(PageTableModel, TheRowIconSumsUpLinesDirectionAndBorder)
{
    const struct
    {
        const char* lines;
        const char* direction;
        const char* border;
        int icon;
    } cases[] = {
        { "1", "水平/水平", "无", 0 }, { "2", "垂直/水平", "左尖框", 34 },
        { "1", "垂直/垂直", "方框", 7 }, { "2", "水平/水平", "右尖框", 23 },
        { "2", "垂直/水平", "花框", 30 }, // an unknown border counts as none
        { "1", " 垂直/垂直", "圆框", 2 }, // compared without trimming
        { "2 ", "水平/水平", "无", 0 }, // exactly "2"
    };
    for (const auto& c : cases) {
        PageRecord page = DefaultPage();
        page[PageColumn::Lines] = c.lines;
        page[PageColumn::Direction] = ToGbk(c.direction);
        page[PageColumn::Border] = ToGbk(c.border);
        EXPECT_EQ(RowIconIndex(page), c.icon) << c.lines << c.direction << c.border;
    }
}

QRect BoundsOf(const QImage& image, QRgb colour, int* count)
{
    QRect bounds;
    *count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                bounds |= QRect(x, y, 1, 1);
                ++*count;
            }
    return bounds;
}

TEST(RowIcons, DrawDirectionBorderAndLineCount)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    std::set<QByteArray> distinct;
    const QRgb backgrounds[3] = { RowIcons::Draw(0).pixel(3, 7), RowIcons::Draw(6).pixel(3, 7),
        RowIcons::Draw(12).pixel(3, 7) };
    EXPECT_EQ(std::set<QRgb>(backgrounds, backgrounds + 3).size(), 3u);
    for (int index = 0; index < kRowIconCount; ++index) {
        SCOPED_TRACE(index);
        const int border = index % 6, direction = index / 6 % 3, lines = index / 18 + 1;
        const QImage image = RowIcons::Draw(index);
        ASSERT_EQ(image.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "transparent around the label";
        EXPECT_EQ(qAlpha(image.pixel(15, 15)), 0);

        // Each direction has its own background.
        EXPECT_EQ(image.pixel(3, 7), backgrounds[direction]);

        int blues = 0;
        BoundsOf(image, blue, &blues);
        EXPECT_EQ(blues > 0, border != 0) << "an outline only with a border";

        int reds = 0;
        const QRect digit = BoundsOf(image, red, &reds);
        EXPECT_EQ(reds, lines == 1 ? 10 : 14);
        EXPECT_EQ(digit.height() == 7 && digit.width() < 7, direction == 0)
            << "upright, or turned on its side for the vertical directions";
        EXPECT_EQ(digit.center().x(), 7); // in the middle of the label

        distinct.insert(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kRowIconCount));
}

} // namespace
} // namespace lumtrax
