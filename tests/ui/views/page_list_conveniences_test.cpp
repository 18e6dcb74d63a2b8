// What the grid offers beyond its click rules: F2 and a double click edit the current page's
// content, also on the last page; selected pages dragged by their number move where they are
// dropped, as one undo step; a font or content too long for its column is cut in the middle
// and shown whole in its tool tip.

#include "ui/views/page_grid_fixture.h"

#include "ui/views/page_row_delegate.h"
#include "ui/views/page_table_model.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

#include <vector>

namespace lumtrax::test {
namespace {

using PageListConveniences = PageGridTest;

std::vector<std::string> Contents(const PageList& pages)
{
    std::vector<std::string> texts;
    for (size_t row = 0; row < pages.size(); ++row)
        texts.emplace_back(pages.text(row, PageColumn::Content));
    return texts;
}

TEST_F(PageListConveniences, F2AndADoubleClickEditTheContentAlsoOnTheLastPage)
{
    enum class Way { F2, DoubleClickOtherColumn, DoubleClickNumber };
    const struct
    {
        const char* name;
        Way way;
    } ways[] = {
        { "F2 on the selected page", Way::F2 },
        { "double click on a cell of another column", Way::DoubleClickOtherColumn },
        { "double click on the page number", Way::DoubleClickNumber },
    };
    AddPages(3);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        for (int row : { 1, 2 }) {
            view->AbandonEdit();
            state.pages.ClearSelection();
            switch (way.way) {
            case Way::F2:
                Click(row, 4);
                QTest::keyClick(view, Qt::Key_F2);
                break;
            case Way::DoubleClickOtherColumn:
            case Way::DoubleClickNumber:
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                    CellCentre(row, way.way == Way::DoubleClickNumber ? 0 : 5));
                QApplication::processEvents();
                break;
            }
            ASSERT_EQ(state.pages.size(), 3u) << "the last page gets no page behind it";
            ASSERT_NE(view->TextEditor(), nullptr) << "row " << row;
            EXPECT_EQ(
                view->TextEditor()->text(), QString::fromStdString(Cell(row, PageColumn::Content)));
            EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { static_cast<size_t>(row) });
        }
    }
    // What is typed is stored as an edit in place: one step.
    view->AbandonEdit();
    Click(2, 1);
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_NE(view->TextEditor(), nullptr);
    QTest::keyClicks(view->TextEditor(), QStringLiteral("W9"));
    QTest::keyClick(view->TextEditor(), Qt::Key_Return);
    EXPECT_EQ(Cell(2, PageColumn::Content), "W9");
    EXPECT_EQ(history.UndoKind(), EditKind::EditCell);

    // Enter keeps its rule: on the last page it first adds one.
    Click(2, 1);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(state.pages.size(), 4u);
}

TEST_F(PageListConveniences, F2WithoutASelectedPageOpensNothing)
{
    AddPages(2);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_FALSE(view->IsEditing());
    // A double click still ends an open edit, as it always did.
    Click(0, 2);
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_TRUE(view->IsEditing());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellCentre(1, 3));
    QApplication::processEvents();
    EXPECT_FALSE(view->IsEditing());
}

// Drags with the left button from one point to another, through the points between.
void Drag(QWidget* viewport, QPoint from, QPoint to, bool release = true)
{
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    if (release)
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QApplication::processEvents();
}

TEST_F(PageListConveniences, SelectedPagesDraggedByTheirNumberMoveAsOneUndoStep)
{
    AddPages(6);
    state.pages.SetText(4, PageColumn::Border, ToGbk("圆框"));
    history.Clear();
    Click(1, 0);
    Click(4, 0, Qt::ControlModifier);
    ASSERT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 1, 4 }));
    QSignalSpy pagesChanged(view, &PageListView::pagesChanged);

    // Picked up by page 5's number, dropped into the upper half of the first row.
    const QRect first = view->visualRect(view->model()->index(0, 0));
    Drag(view->viewport(), CellCentre(4, 0), QPoint(first.center().x(), first.top() + 2));

    EXPECT_EQ(Contents(state.pages),
        (std::vector<std::string> { "page 2", "page 5", "page 1", "page 3", "page 4", "page 6" }));
    EXPECT_EQ(state.pages.text(1, PageColumn::Border), ToGbk("圆框")) << "formats go along";
    EXPECT_EQ(state.pages.text(1, PageColumn::Number), "2");
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 0, 1 }));
    EXPECT_EQ(state.pages.FocusedRow(), 1u);
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(pagesChanged.count(), 1);
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.UndoKind(), EditKind::MovePage);

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Contents(state.pages),
        (std::vector<std::string> { "page 1", "page 2", "page 3", "page 4", "page 5", "page 6" }));

    // Below the last row: behind the last page.
    state.pages.SelectOnly({ 0, 1 });
    state.pages.SetFocused(0, true);
    const QPoint below(CellCentre(0, 0).x(), view->rowViewportPosition(5) + 3 * view->rowHeight(5));
    Drag(view->viewport(), CellCentre(0, 0), below);
    EXPECT_EQ(Contents(state.pages),
        (std::vector<std::string> { "page 3", "page 4", "page 5", "page 6", "page 1", "page 2" }));
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 4, 5 }));
}

TEST_F(PageListConveniences, OnlyTheNumberOfASelectedPageStartsAMoveAndEscCancelsIt)
{
    AddPages(5);
    history.Clear();
    const std::vector<std::string> before = Contents(state.pages);

    // From an unselected page's number the drag selects, as before.
    Drag(view->viewport(), CellCentre(1, 0), CellCentre(3, 0));
    EXPECT_EQ(Contents(state.pages), before);
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 1, 2, 3 }));

    // From another column of a selected page it selects too.
    Drag(view->viewport(), CellCentre(2, 4), CellCentre(4, 4));
    EXPECT_EQ(Contents(state.pages), before);
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 2, 3, 4 }));

    // Esc while dragging: nothing moves and the selection stays.
    Drag(view->viewport(), CellCentre(3, 0), CellCentre(0, 0), false);
    // A red line marks the gap they would drop into: below the first row, whose lower half
    // the pointer is in.
    const int gapY = view->rowViewportPosition(1);
    const auto red = [this, gapY] {
        const QColor c = view->viewport()->grab().toImage().pixelColor(40, gapY);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    EXPECT_TRUE(red());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(red());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    EXPECT_EQ(Contents(state.pages), before);
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 2, 3, 4 }));
    EXPECT_FALSE(state.modified);
    EXPECT_EQ(history.UndoCount(), 0u);

    // Dropped where they stand: no change, no step.
    Drag(view->viewport(), CellCentre(3, 0),
        CellCentre(3, 0) + QPoint(0, 1 + view->rowHeight(3) / 2));
    EXPECT_EQ(Contents(state.pages), before);
    EXPECT_FALSE(state.modified);
}

TEST_F(PageListConveniences, ALongFontOrContentIsCutInTheMiddleAndShownWholeInItsToolTip)
{
    AddPages(3);
    state.pages.SetText(0, PageColumn::Font, ToGbk("0,Arial,16,b,6mm全"));
    state.pages.SetText(1, PageColumn::Font, ToGbk("0,Arial,16,b,6mm半"));
    state.pages.SetText(1, PageColumn::Content, "W001-X1:1-K1:A1-long-content-text-end9");
    const int font = static_cast<int>(PageColumn::Font);
    view->horizontalHeader()->resizeSection(font, 90);
    view->horizontalHeader()->resizeSection(static_cast<int>(PageColumn::Content), 120);
    QApplication::processEvents();

    auto shown = [this](int row, PageColumn column) {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        const QModelIndex index = view->model()->index(row, static_cast<int>(column));
        option.rect = view->visualRect(index);
        return PageRowDelegate::ShownText(option, index);
    };
    const QString full = shown(0, PageColumn::Font);
    const QString half = shown(1, PageColumn::Font);
    ASSERT_TRUE(full.contains(QChar(0x2026))) << "the column is too narrow for the test";
    EXPECT_TRUE(full.endsWith(QStringLiteral("6mm全"))) << full.toStdString();
    EXPECT_TRUE(half.endsWith(QStringLiteral("6mm半"))) << half.toStdString();
    EXPECT_TRUE(full.startsWith(QStringLiteral("0,A")));
    const QString content = shown(1, PageColumn::Content);
    EXPECT_TRUE(
        content.startsWith(QStringLiteral("W0")) && content.endsWith(QStringLiteral("end9")))
        << content.toStdString();
    EXPECT_EQ(shown(2, PageColumn::Content), QStringLiteral("page 3")) << "what fits stays whole";

    auto toolTip = [this](int row, PageColumn column) {
        QToolTip::hideText();
        static_cast<void>(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        const QPoint at = CellCentre(row, static_cast<int>(column));
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(toolTip(0, PageColumn::Font), QStringLiteral("0,Arial,16,b,6mm全"));
    EXPECT_EQ(
        toolTip(1, PageColumn::Content), QStringLiteral("W001-X1:1-K1:A1-long-content-text-end9"));
    EXPECT_EQ(toolTip(2, PageColumn::Content), QString()) << "a text shown whole has no tip";
}

// The last page number shows whole, however long the document, whether its pages come in
// (F5, an import, a paste) or take the place of all others (opening a file, undo); a short
// document keeps the first column as it is made, and a column the user widened is not narrowed.
TEST_F(PageListConveniences, TheFirstColumnWidensToShowTheLargestPageNumber)
{
    const int numbers = static_cast<int>(PageColumn::Number);
    const int madeWidth = PageColumnInfo(PageColumn::Number).width;
    const struct
    {
        size_t pages;
        bool replacingAll;
    } cases[] = { { 9, false }, { 100000, false }, { 100000, true }, { 1000000, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + (c.replacingAll ? " replacing all" : ""));
        state.pages.RemoveAll(); // the columns come back as they are made
        PageStore pages;
        const PageRecord minimal = DefaultPage();
        for (size_t i = 0; i < c.pages; ++i)
            pages.Append(minimal);
        if (c.replacingAll) {
            AddPages(1);
            state.pages.ReplaceAll(std::move(pages));
        } else {
            state.pages.InsertRows(0, std::move(pages));
        }
        QApplication::processEvents();

        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        const QModelIndex last = view->model()->index(static_cast<int>(c.pages) - 1, numbers);
        option.rect = view->visualRect(last);
        EXPECT_EQ(PageRowDelegate::ShownText(option, last).toStdString(), std::to_string(c.pages));
        if (c.pages < 10) {
            EXPECT_EQ(view->columnWidth(numbers), madeWidth);
        }
    }

    view->horizontalHeader()->resizeSection(numbers, 400);
    AddPages(1);
    EXPECT_EQ(view->columnWidth(numbers), 400) << "never narrowed";
}

} // namespace
} // namespace lumtrax::test
