/*
 * Checks the table that puts the document's page list in front of Qt's views, and the small icons
 * that sum up a row. The model tests build an editor state, an edit history and a model over them,
 * change the pages through setData, document commands or the list itself, and read the result
 * back. Stored text is GBK while shown text is Unicode, so expectations are converted to suit the
 * side they check. The icon tests cover two halves that share one index: choosing it from a page's
 * fields, and drawing the picture for it.
 */
#include "core/document/edit_history.h"
#include "core/document/editor_state.h"
#include "core/document/format_commands.h"
#include "core/document/page_list_operations.h"
#include "core/model/gbk.h"
#include "core/model/page_list.h"
#include "support/recording_prompts.h"
#include "ui/platform/interface_translation.h"
#include "ui/views/page_table_model.h"
#include "ui/views/row_icons.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

namespace lumtrax {
namespace {

// Takes the content as UTF-8 and stores it as GBK, the encoding the page list holds; all other
// fields keep the defaults for that page number.
PageRecord Page(int number, const char* content)
{
    PageRecord page = DefaultPage(number);
    page[PageColumn::Content] = ToGbk(content);
    return page;
}

// The tester stays attached while the document changes every way the editor changes it: edits
// through setData, inserts, deletes, moves, a format on several rows, a file read, delete all.
TEST(PageTableModel, PassesTheModelTesterThroughEveryKindOfChange)
{
    EditorState state;
    PageList& pages = state.pages;
    EditHistory history(state);
    PageTableModel model(state, history);
    // In Fatal mode a broken model rule aborts the whole test program at the change that caused
    // it, so the steps below need no check of their own for signal order or index validity.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Answers the confirmation of both delete commands, which take it as an argument.
    SilentPrompts yes(Answer::Yes);

    EXPECT_EQ(model.columnCount(), 0) << "no columns before the first page";
    EXPECT_EQ(InsertPage(state), 0u);
    EXPECT_EQ(model.columnCount(), kPageColumnCount);
    pages.InsertRows(1, { Page(2, "二"), Page(3, "三"), Page(4, "四") });
    EXPECT_TRUE(model.setData(model.index(2, 1), QStringLiteral("编辑")));
    EXPECT_TRUE(model.setData(
        model.index(2, 5), QByteArray::fromStdString(ToGbk("方框")), PageTableModel::GbkTextRole));
    // The selection is the input of the command that follows. Row 2, the edited page, is included,
    // which is why its repeat column reads 7 at the end.
    pages.SelectOnly({ 0, 2, 3 });
    SetRepeatCount(state, 7);
    pages.SelectOnly({ 2 });
    // Up and down cancel out, so the edited page is back at row 2 before the next insert.
    ASSERT_TRUE(MovePageUp(state));
    ASSERT_TRUE(MovePageDown(state));
    InsertPage(state);
    pages.SelectOnly({ 1, 3 });
    ASSERT_TRUE(DeleteSelectedPages(state, yes));
    pages.RemoveRow(0);
    // Four rows, plus one inserted, minus two deleted, minus one removed, leaves two. Rows 1 and 0
    // above the edited page are gone, so it has come from row 2 to row 0.
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("编辑"));
    // This page was built with number 3 and now shows 1: numbers follow the position in the list,
    // not the value a page was inserted with.
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(model.index(0, 8).data().toString(), QStringLiteral("7"));
    ASSERT_TRUE(DeleteAllPages(state, yes));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    // Deleting everything also took the columns away, and nothing here sets them up again, so
    // ReplaceAll has to bring them back along with the rows.
    PageStore rows;
    for (size_t i = 0, n = 3; i < n; ++i)
        rows.Append(DefaultPage());
    pages.ReplaceAll(std::move(rows));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), kPageColumnCount) << "rows always come with columns";
}

TEST(PageTableModel, ShowsGbkAsUnicodeAndTakesEditsThroughSetData)
{
    EditorState state;
    PageList& pages = state.pages;
    EditHistory history(state);
    PageTableModel model(state, history);
    pages.InsertRow(0, Page(1, "标签A"));
    // Attached after the row is inserted, so the counts below cover only later changes.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The edit handler runs inside setData, on the stored text.
    std::vector<std::string> seenByHandler;
    // Reads the list at the moment of the signal. If cellEdited came before the text was stored,
    // the old label would be recorded here instead of the new one.
    QObject::connect(&model, &PageTableModel::cellEdited, [&](int row, int column) {
        seenByHandler.emplace_back(
            pages.text(static_cast<size_t>(row), static_cast<PageColumn>(column)));
    });

    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("标签A"));
    EXPECT_EQ(model.index(0, 4).data().toString(), QStringLiteral("水平/水平"));
    EXPECT_EQ(model.index(0, 1).data(PageTableModel::GbkTextRole).toByteArray().toStdString(),
        ToGbk("标签A"));

    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("套管")));
    EXPECT_EQ(pages.text(0, PageColumn::Content), ToGbk("套管"));
    EXPECT_EQ(seenByHandler, std::vector<std::string> { ToGbk("套管") });
    EXPECT_EQ(state.editedCell.previousText, ToGbk("标签A"));
    EXPECT_EQ(state.editedCell.newText, ToGbk("套管"));
    EXPECT_EQ(changed.count(), 1);

    // The same text fills the pair but is no change; a text GBK cannot hold is refused.
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("套管")));
    // Both halves of the pair now hold the same text, yet the handler and dataChanged counts
    // checked below stay at 1.
    EXPECT_EQ(state.editedCell.previousText, ToGbk("套管"));
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("한글")));
    EXPECT_EQ(pages.text(0, PageColumn::Content), ToGbk("套管"));
    EXPECT_EQ(seenByHandler.size(), 1u);
    EXPECT_EQ(changed.count(), 1);

    // Only the cells with an in-place editor are editable.
    for (int c = 0; c < kPageColumnCount; ++c) {
        // The expectation comes from the column table itself, so flags and setData are both held
        // to the same source, column by column.
        const bool editable = PageColumnInfo(static_cast<PageColumn>(c)).editor != EditorKind::None;
        EXPECT_EQ(bool(model.flags(model.index(0, c)) & Qt::ItemIsEditable), editable) << c;
        if (!editable) {
            EXPECT_FALSE(model.setData(model.index(0, c), QStringLiteral("9"))) << c;
        }
    }
    EXPECT_EQ(pages.text(0, PageColumn::Number), "1");

    // A control byte is shown as a blank, never as a missing glyph; the editor gets it as is.
    pages.SetText(0, PageColumn::Content, "\tA");
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral(" A"));
    EXPECT_EQ(model.index(0, 1).data(Qt::EditRole).toString(), QStringLiteral("\tA"));
}

// The names the system stores in Chinese are shown in the interface's language; what is
// the page's own (its text, its font, a text that only looks like a name) stays as it is.
TEST(PageTableModel, ShowsTheSystemsOwnNamesInTheInterfacesLanguageAndDataAsItIs)
{
    // The column decides whether a text is a name: "无" becomes "None" as a border but stays as it
    // is as content. In a length only the part before the first comma is translated, so "居中,30"
    // gives "Centred,30".
    const struct
    {
        PageColumn column;
        const char* stored;
        const char* english;
    } cases[] = {
        { PageColumn::Direction, "垂直/水平", "Vertical/Horizontal" },
        { PageColumn::Border, "右尖框", "Right-Pointed Box" },
        { PageColumn::Border, "无", "None" },
        { PageColumn::Spacing, "中", "Medium" },
        { PageColumn::Length, "自动", "Auto" },
        { PageColumn::Length, "居中,30", "Centred,30" },
        { PageColumn::Length, "左齐,30,2", "Left,30,2" },
        { PageColumn::Border, "框", "框" }, // no name
        { PageColumn::Spacing, "中间", "中间" }, // begins with a name, is none
        { PageColumn::Length, "长度", "长度" },
        { PageColumn::Content, "无", "无" }, // a page's text, however it reads
        { PageColumn::Number, "中", "中" },
        { PageColumn::Font, "134,宋体,12,n,n,n,n", "134,宋体,12,n,n,n,n" },
        { PageColumn::Repeat, "2", "2" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string gbk = ToGbk(c.stored);
        // Must run before the translation below is created. That object works only while it lives
        // and ends with each pass of the loop, so the next case starts in Chinese again.
        EXPECT_EQ(PageTableModel::ShownText(c.column, gbk), QString::fromUtf8(c.stored));
        const InterfaceTranslation english(Language::English);
        EXPECT_EQ(PageTableModel::ShownText(c.column, gbk), QString::fromUtf8(c.english));
    }

    // The grid shows them so and keeps what is stored.
    EditorState state;
    EditHistory history(state);
    PageTableModel model(state, history);
    PageRecord page = Page(1, "无");
    page[PageColumn::Border] = ToGbk("右尖框");
    state.pages.SetUpColumns();
    state.pages.InsertRow(0, page);
    // Created after the row is stored and the model is built, so the English texts below can only
    // come from translating at the time of reading.
    const InterfaceTranslation english(Language::English);
    const int border = static_cast<int>(PageColumn::Border);
    EXPECT_EQ(model.index(0, border).data().toString(), QStringLiteral("Right-Pointed Box"));
    EXPECT_EQ(model.index(0, border).data(PageTableModel::GbkTextRole).toByteArray().toStdString(),
        ToGbk("右尖框"));
    EXPECT_EQ(model.index(0, static_cast<int>(PageColumn::Content)).data().toString(),
        QStringLiteral("无"));
    EXPECT_EQ(model.headerData(border, Qt::Horizontal).toString(), QStringLiteral("Border"));
}

TEST(PageTableModel, TheRowIconSumsUpLinesDirectionAndBorder)
{
    // The index is border + 6 * direction + 18 for two lines. For example 34 is 18 + 2 * 6 + 4,
    // and 23 is 18 + 0 + 5. A value that is not recognised contributes 0, as the last three rows
    // show.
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

// Finds the smallest rectangle around the pixels that match exactly, alpha included, and sets
// count to their number. Without a match the rectangle is null and the count 0.
QRect BoundsOf(const QImage& image, QRgb colour, int* count)
{
    QRect bounds;
    *count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                // Uniting with a null rectangle yields the other one, so the first match needs no
                // special case.
                bounds |= QRect(x, y, 1, 1);
                ++*count;
            }
    return bounds;
}

TEST(RowIcons, DrawDirectionBorderAndLineCount)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    std::set<QByteArray> distinct;
    // Icons 0, 6 and 12 have no border and one line and differ only in direction. The sampled
    // pixel has to stay clear of outline and digit, because it is compared for every index below.
    const QRgb backgrounds[3] = { RowIcons::Draw(0).pixel(3, 7), RowIcons::Draw(6).pixel(3, 7),
        RowIcons::Draw(12).pixel(3, 7) };
    // Without three different colours the background check in the loop could not tell the
    // directions apart.
    EXPECT_EQ(std::set<QRgb>(backgrounds, backgrounds + 3).size(), 3u);
    for (int index = 0; index < kRowIconCount; ++index) {
        SCOPED_TRACE(index);
        // Takes the index apart again: 34 gives border 34 % 6 = 4, direction 34 / 6 % 3 = 2 and 34
        // / 18 + 1 = 2 lines.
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
        // The digits are told apart by their number of red dots: 10 for the "1", 14 for the "2".
        EXPECT_EQ(reds, lines == 1 ? 10 : 14);
        // Compares two truth values, so it also fails when a digit that should be turned is still
        // upright.
        EXPECT_EQ(digit.height() == 7 && digit.width() < 7, direction == 0)
            << "upright, or turned on its side for the vertical directions";
        // The centre is in whole pixels and rounds down, so columns 6 to 8 and columns 6 to 9 both
        // give 7.
        EXPECT_EQ(digit.center().x(), 7); // in the middle of the label

        // The byte array copies the pixels, so the entry stays valid after the image goes at the
        // end of the pass.
        distinct.insert(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    // A set drops duplicates, so a full count proves that no two indexes draw the same picture.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kRowIconCount));
}

} // namespace
} // namespace lumtrax
