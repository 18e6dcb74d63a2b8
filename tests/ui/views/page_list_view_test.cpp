/*
 * Sends mouse, wheel and key events to a page grid in a shown window and then reads the page list
 * in the state, the signals sent and the pixels painted. The state holds the pages, the selection
 * and the focused row, and the view both shows and changes them; a test may therefore write the
 * state directly and expect the view to follow. AddPages() also sets up the columns, so before its
 * first call the grid has none. Row indexes count from 0 and page numbers from 1.
 */
#include "ui/views/page_grid_fixture.h"

#include "ui/views/cell_choice_editor.h"
#include "ui/views/page_table_model.h"

#include "ui/platform/interface_translation.h"

#include <QComboBox>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <numeric>

namespace lumtrax::test {
namespace {

using PageListViewTest = PageGridTest;

// The same click has two meanings, depending on the focus before it: on another row it selects and
// focuses, on the focused row it opens the cell. Only the first kind is reported by rowClicked.
TEST_F(PageListViewTest, FirstClickSelectsTheRowAndTheSecondOpensTheCellEditor)
{
    AddPages(3);
    QSignalSpy clicked(view, &PageListView::rowClicked);

    Click(1, 1);
    EXPECT_TRUE(state.pages.IsSelected(1));
    EXPECT_EQ(state.pages.FocusedRow(), 1u);
    EXPECT_EQ(state.pages.SelectedCount(), 1u);
    EXPECT_FALSE(view->IsEditing());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);

    Click(1, 1);
    ASSERT_TRUE(view->IsEditing());
    ASSERT_NE(view->TextEditor(), nullptr);
    EXPECT_EQ(view->TextEditor()->text(), QStringLiteral("page 2"));
    EXPECT_TRUE(view->TextEditorHasFocus());
    EXPECT_TRUE(view->TextEditorHasSelection()); // the whole text, ready to be typed over
    EXPECT_EQ(clicked.count(), 1); // the list did not see the second click
}

// What the second click on each column of the focused row opens.
TEST_F(PageListViewTest, SecondClickOpensTheEditorOfTheColumnsKind)
{
    enum class Opens { Nothing, Text, Choice };
    const struct
    {
        PageColumn column;
        Opens opens;
    } cases[] = {
        { PageColumn::Number, Opens::Nothing },
        { PageColumn::Content, Opens::Text },
        { PageColumn::Font, Opens::Nothing },
        { PageColumn::Lines, Opens::Choice },
        { PageColumn::Direction, Opens::Choice },
        { PageColumn::Border, Opens::Choice },
        { PageColumn::Spacing, Opens::Choice },
        { PageColumn::Length, Opens::Nothing },
        { PageColumn::Repeat, Opens::Choice },
    };
    AddPages(2);
    for (const auto& c : cases) {
        const int column = static_cast<int>(c.column);
        SCOPED_TRACE(column);
        Click(0, column);
        EXPECT_FALSE(view->IsEditing()) << "the first click only selects";
        Click(0, column);
        EXPECT_EQ(view->TextEditor() != nullptr, c.opens == Opens::Text);
        // A drop-down counts as editing but leaves TextEditor() null, which tells the two kinds
        // apart. For Opens::Nothing both this and the check above expect false.
        EXPECT_EQ(view->IsEditing() && !view->TextEditor(), c.opens == Opens::Choice);
        view->AbandonEdit();
        QApplication::processEvents();
        // Without this click the next case's first click would land on the row that still has the
        // focus and would open the editor at once.
        Click(1, 0); // move the focus away for the next case
    }
}

TEST_F(PageListViewTest, ClickBelowTheLastRowChangesNothingNotEvenTheFocus)
{
    AddPages(2);
    QSignalSpy clicked(view, &PageListView::rowClicked);
    OpenEditor(1, 1);
    ASSERT_TRUE(view->TextEditorHasFocus());
    view->TextEditor()->setText(QStringLiteral("typed"));
    // Forgets the report of the click that selected the row, so that the count at the end is of
    // the click below the rows alone.
    clicked.clear();

    // Twenty pixels under the bottom edge of the last row, in the empty part of the viewport.
    const int below = view->rowViewportPosition(1) + view->rowHeight(1) + 20;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, below));
    QApplication::processEvents();

    EXPECT_TRUE(view->TextEditorHasFocus());
    EXPECT_EQ(view->TextEditor()->text(), QStringLiteral("typed"));
    EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { 1 });
    EXPECT_EQ(clicked.count(), 0);
    // The typed text is still in the editor and the cell still has the old one, so the click
    // neither stored nor dropped the edit.
    EXPECT_EQ(Cell(1, PageColumn::Content), "page 2");
}

TEST_F(PageListViewTest, EnterOnTheLastRowAppendsAPageAndEditsItsContent)
{
    AddPages(2);
    // A border other than the default, to tell a copy of the last page's format from a fresh
    // default page.
    state.pages.SetText(1, PageColumn::Border, ToGbk("圆框"));
    QSignalSpy pagesChanged(view, &PageListView::pagesChanged);
    Click(1, 0);
    // Writing to the page list directly does not set the flag, so the check after Enter shows that
    // the key set it.
    ASSERT_FALSE(state.modified);

    QTest::keyClick(view, Qt::Key_Return);

    ASSERT_EQ(state.pages.size(), 3u);
    // The new page equals the one before it except for two fields: the number goes on from 2 to 3
    // and the content is empty.
    PageRecord expected = state.pages.page(1).Record();
    expected[PageColumn::Number] = "3";
    expected[PageColumn::Content].clear();
    EXPECT_EQ(state.pages.page(2), expected);
    EXPECT_FALSE(state.pages.IsSelected(1));
    EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { 2 });
    EXPECT_EQ(state.pages.FocusedRow(), 2u);
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(pagesChanged.count(), 1);
    ASSERT_NE(view->TextEditor(), nullptr);
    EXPECT_TRUE(view->TextEditor()->text().isEmpty());

    // The editor sits on the new row's content.
    QTest::keyClicks(view->TextEditor(), QStringLiteral("new"));
    QTest::keyClick(view->TextEditor(), Qt::Key_Return);
    EXPECT_EQ(Cell(2, PageColumn::Content), "new");
}

TEST_F(PageListViewTest, EnterOnAnotherRowEditsItsContentWithoutAppending)
{
    AddPages(3);
    // Column 4 is clicked, yet Enter opens the content in column 1. Row 0 is not the last of
    // three, so no page is added. Key_Enter is the key of the number pad, where the test above
    // uses Key_Return.
    Click(0, 4);
    QTest::keyClick(view, Qt::Key_Enter);
    EXPECT_EQ(state.pages.size(), 3u);
    ASSERT_NE(view->TextEditor(), nullptr);
    EXPECT_EQ(view->TextEditor()->text(), QStringLiteral("page 1"));
    EXPECT_FALSE(state.modified);
}

// The reported row is held between 0 and the last one: Up on row 0 reports 0, and Down on row 2 of
// three reports 2. The signal comes even when the row cannot change.
TEST_F(PageListViewTest, ArrowKeysReportTheRowBesideTheFirstSelectedHeldToTheEnds)
{
    AddPages(3);
    QSignalSpy arrows(view, &PageListView::arrowKeyPressed);
    const struct
    {
        int selected;
        Qt::Key key;
        int reported;
    } cases[] = {
        { 0, Qt::Key_Up, 0 },
        { 0, Qt::Key_Down, 1 },
        { 1, Qt::Key_Up, 0 },
        { 2, Qt::Key_Down, 2 },
    };
    for (const auto& c : cases) {
        Click(c.selected, 0);
        // Leaves exactly the report of the key press to be counted.
        arrows.clear();
        QTest::keyClick(view, c.key);
        ASSERT_EQ(arrows.count(), 1);
        EXPECT_EQ(arrows.at(0).at(0).toInt(), c.reported);
        EXPECT_EQ(state.pages.FocusedRow(), static_cast<size_t>(c.reported))
            << "the list moved as usual";
    }
}

// The core flags are the one selection: the rows show them, the keys and clicks change them,
// and Qt's own selection model is never written.
TEST_F(PageListViewTest, TheCoreFlagsAreTheSelectionTheRowsShowAndTheKeysChange)
{
    AddPages(5);
    QSignalSpy changed(view, &PageListView::selectionStateChanged);
    state.pages.SelectOnly({ 1, 3 });
    state.pages.SetFocused(3, true);
    // At least one, as the two calls above may be reported together or one by one.
    EXPECT_GE(changed.count(), 1);
    const QImage image = view->viewport()->grab().toImage();
    // Pixels are compared through the mask 0xFFFFFF, which drops the alpha byte and leaves red,
    // green and blue.
    const QRgb highlight = view->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    for (int row = 0; row < 5; ++row) {
        // Two pixels inside the column's left edge, to meet the row's ground and not the ink of
        // its text.
        const QPoint inside(view->columnViewportPosition(2) + 2, CellCentre(row, 2).y());
        EXPECT_EQ((image.pixel(inside) & 0xFFFFFF) == (highlight & 0xFFFFFF), row == 1 || row == 3)
            << row;
    }

    // Shift+Down extends the selection from the focused row.
    view->setFocus();
    // The focused row 3 is the fixed end and row 4 the new one. Row 1 drops out, because the
    // extended range replaces the earlier selection instead of joining it.
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(state.pages.FocusedRow(), 4u);
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 3, 4 }));

    // Ctrl+click adds a row.
    Click(0, 0, Qt::ControlModifier);
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 0, 3, 4 }));
    EXPECT_EQ(state.pages.FocusedRow(), 0u);
    EXPECT_FALSE(view->selectionModel()->hasSelection());
}

TEST_F(PageListViewTest, DraggingSelectsTheRowsFromThePressedOne)
{
    AddPages(6);
    // No event falls on row 2, since the pointer jumps from row 1 to row 3. It is selected all the
    // same, so the range has to be filled from the pressed row to the pointer's row.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellCentre(1, 2));
    QTest::mouseMove(view->viewport(), CellCentre(3, 4));
    QTest::mouseMove(view->viewport(), CellCentre(4, 2));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellCentre(4, 2));
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 1, 2, 3, 4 }));
    EXPECT_EQ(state.pages.FocusedRow(), 4u);
    EXPECT_FALSE(view->IsEditing()) << "a drag is no second click";

    // Held below the last row in view, the list scrolls on and the selection grows with it.
    AddPages(60);
    view->scrollToTop();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    // Two pixels above the lower edge, so still inside the viewport but close enough to the edge
    // to make the list scroll.
    const QPoint below(CellCentre(0, 1).x(), view->viewport()->height() - 2);
    QTest::mouseMove(view->viewport(), below);
    // No further mouse event is sent during the wait; the scrolling has to go on by itself while
    // the button is held.
    ASSERT_TRUE(QTest::qWaitFor([this] { return view->verticalScrollBar()->value() >= 3; }));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, below);
    const int scrolled = view->verticalScrollBar()->value();
    const size_t last = *state.pages.FocusedRow();
    // The focus must have followed the scrolling to the row that now lies under the resting
    // pointer.
    EXPECT_EQ(static_cast<int>(last), view->rowAt(below.y()));
    // The rows 2 to last are last - 1 in number: with last = 20 the range holds 19 entries, from 2
    // to 20.
    std::vector<size_t> range(last - 1);
    std::iota(range.begin(), range.end(), 2);
    EXPECT_EQ(state.pages.SelectedRows(), range);
    // Gives a scroll that was still running the time to show itself.
    QTest::qWait(150);
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled) << "the release stops it";
}

// Each case starts from a click on the first column of row 2 of sixty.
TEST_F(PageListViewTest, KeysMoveTheFocusAndTheSelectionAsAListDoes)
{
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = {};
    };
    std::vector<size_t> all(60);
    std::iota(all.begin(), all.end(), 0);
    // Typed digits join into one number: 1 and 5 find page 15, which is row 14, while 1 alone
    // would mean row 0. Ctrl+End and Shift+Ctrl+Home move the focus to 59 and 0 but leave row 2
    // selected. Ctrl+A selects all rows and leaves the focus on row 2.
    const struct
    {
        const char* what;
        std::vector<Key> keys;
        std::vector<size_t> selected;
        size_t focused;
    } cases[] = {
        { "Down", { { Qt::Key_Down } }, { 3 }, 3 },
        { "Ctrl+End moves the focus only", { { Qt::Key_End, Qt::ControlModifier } }, { 2 }, 59 },
        { "Shift+Ctrl+Home", { { Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier } }, { 2 },
            0 },
        { "Ctrl+Down then Ctrl+Space adds a row",
            { { Qt::Key_Down, Qt::ControlModifier }, { Qt::Key_Space, Qt::ControlModifier } },
            { 2, 3 }, 3 },
        { "Shift+Down twice",
            { { Qt::Key_Down, Qt::ShiftModifier }, { Qt::Key_Down, Qt::ShiftModifier } },
            { 2, 3, 4 }, 4 },
        { "typing a page number", { { Qt::Key_1 }, { Qt::Key_5 } }, { 14 }, 14 },
        { "Ctrl+A", { { Qt::Key_A, Qt::ControlModifier } }, all, 2 },
    };
    AddPages(60);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case such as Ctrl+End may have scrolled row 2 out of view, where the click
        // would miss it.
        view->scrollToTop();
        Click(2, 0);
        for (const Key& k : c.keys)
            QTest::keyClick(view, k.key, k.modifiers);
        EXPECT_EQ(state.pages.SelectedRows(), c.selected);
        EXPECT_EQ(state.pages.FocusedRow(), c.focused);
    }

    // Page Down goes a page of rows further and selects that row alone.
    view->scrollToTop();
    Click(2, 0);
    QTest::keyClick(view, Qt::Key_PageDown);
    const size_t paged = *state.pages.FocusedRow();
    // The division gives the whole rows in view, and one row less is accepted as a page: with 12
    // rows in view, the focus must reach at least row 2 + 12 - 1 = 13.
    EXPECT_GE(paged, 2u + static_cast<size_t>(view->viewport()->height() / view->rowHeight(0)) - 1);
    EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { paged });
}

TEST_F(PageListViewTest, ScrollingEndsAnOpenEditAndKeepsItsText)
{
    AddPages(60);
    QSignalSpy changed(view, &PageListView::cellChanged);
    OpenEditor(0, 1);
    // The editor opens with its whole text selected, so the keys replace "page 1" instead of
    // adding to it.
    QTest::keyClicks(view->TextEditor(), QStringLiteral("xyz"));

    // Moves the bar itself by one page, with no mouse event on the list, so the edit can only have
    // ended because of the scrolling.
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();

    EXPECT_FALSE(view->IsEditing());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(Cell(0, PageColumn::Content), "xyz");
    EXPECT_EQ(changed.count(), 1);

    // The wheel on the list scrolls it through its scroll bar, and so ends the edit too.
    view->scrollToTop();
    OpenEditor(1, 1);
    ASSERT_TRUE(view->IsEditing());
    const QPoint at = CellCentre(3, 2);
    // An angle delta of -120 is one notch of a common wheel, turned towards the user, which
    // scrolls down.
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers at once and no events are processed after it, so the edit has to be
    // over when the call returns.
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
}

TEST_F(PageListViewTest, RowsMovingUnderAnOpenEditorCancelTheEdit)
{
    AddPages(3);
    QSignalSpy changed(view, &PageListView::cellChanged);
    OpenEditor(2, 1);
    QTest::keyClicks(view->TextEditor(), QStringLiteral("lost"));

    // A page inserted above would otherwise take the text to the wrong row.
    state.pages.InsertRow(0, DefaultPage());
    QApplication::processEvents();
    EXPECT_FALSE(view->IsEditing());
    // The insertion moves each page down by one: the edited "page 3" is now at row 3 and "page 2"
    // at row 2, where the editor was opened. Neither has taken the typed text.
    EXPECT_EQ(Cell(2, PageColumn::Content), "page 2");
    EXPECT_EQ(Cell(3, PageColumn::Content), "page 3");

    OpenEditor(1, 1);
    // Removing the edited row itself must cancel as well, and neither cancelled edit may send
    // cellChanged.
    state.pages.RemoveAll();
    QApplication::processEvents();
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PageListViewTest, ColumnsHeadersWidthsAndFontsAreSetUpWithTheFirstPage)
{
    EXPECT_EQ(view->model()->columnCount(), 0);
    EXPECT_FALSE(view->horizontalHeader()->isVisible());
    AddPages(1);
    ASSERT_EQ(view->model()->columnCount(), kPageColumnCount);
    EXPECT_TRUE(view->horizontalHeader()->isVisible());
    for (int c = 0; c < kPageColumnCount; ++c) {
        const ColumnInfo& info = PageColumnInfo(static_cast<PageColumn>(c));
        EXPECT_EQ(view->model()->headerData(c, Qt::Horizontal).toString(),
            QString::fromUtf8(info.header));
        EXPECT_EQ(view->columnWidth(c), info.width);
    }
    // The view's owner reads the screen's dpi into the state; the 9- and 8-point fonts follow.
    const int dpi = qRound(view->screen()->logicalDotsPerInchY());
    state.dpiX = state.dpiY = dpi;
    view->ApplyFonts();
    // A point is 1/72 inch: at 96 dpi 9 points make 12 pixels, and 8 points make 10.67, rounded to
    // 11.
    EXPECT_EQ(view->font().pixelSize(), qRound(9.0 * dpi / 72));
    EXPECT_EQ(view->horizontalHeader()->font().pixelSize(), qRound(8.0 * dpi / 72));
    EXPECT_TRUE(view->font().bold());
    // family() returns the name that was asked for, also where the system draws a substitute font.
    EXPECT_EQ(view->font().family(), QStringLiteral("宋体"));

    // At that size the default page's texts fit the initial widths, none cut.
    AddPages(1);
    const QFontMetrics metrics(view->font());
    // The width of four blanks stands for the free space a cell needs around its text.
    const int margins = 4 * metrics.horizontalAdvance(QLatin1Char(' '));
    // Column 0 is left out, as it also draws an icon beside its number.
    for (int c = 1; c < kPageColumnCount; ++c) {
        const QString text = view->model()->index(0, c).data().toString();
        EXPECT_LE(metrics.horizontalAdvance(text) + margins, view->columnWidth(c)) << c;
        const QString header = view->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LT(QFontMetrics(view->horizontalHeader()->font()).horizontalAdvance(header),
            view->columnWidth(c))
            << c;
    }
}

// The widths are made for the Chinese names; in English the longer names and headers widen
// their columns instead of being cut.
TEST_F(PageListViewTest, InEnglishTheLongestNamesAndHeadersFitTheirColumns)
{
    const InterfaceTranslation english(Language::English);
    const int dpi = qRound(view->screen()->logicalDotsPerInchY());
    state.dpiX = state.dpiY = dpi;
    view->ApplyFonts();
    AddPages(1);
    // The cells are filled with the stored Chinese names, while data() below returns the text as
    // shown: "右尖框" is measured as "Right-Pointed Box".
    state.pages.SetText(0, PageColumn::Direction, ToGbk("水平/水平"));
    state.pages.SetText(0, PageColumn::Border, ToGbk("右尖框"));
    state.pages.SetText(0, PageColumn::Spacing, ToGbk("中"));
    state.pages.SetText(0, PageColumn::Length, ToGbk("左齐,150,5"));
    const QFontMetrics metrics(view->font());
    const int margins = 4 * metrics.horizontalAdvance(QLatin1Char(' '));
    for (int c = 1; c < kPageColumnCount; ++c) {
        if (c == static_cast<int>(PageColumn::Content) || c == static_cast<int>(PageColumn::Font))
            continue; // the page's own texts, cut as in Chinese
        const QString text = view->model()->index(0, c).data().toString();
        EXPECT_LE(metrics.horizontalAdvance(text) + margins, view->columnWidth(c)) << c;
        const QString header = view->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LT(QFontMetrics(view->horizontalHeader()->font()).horizontalAdvance(header),
            view->columnWidth(c))
            << c;
    }
    // Shows that the loop above measured translated names; with the shorter Chinese ones it could
    // pass without proving anything.
    EXPECT_EQ(view->model()->index(0, static_cast<int>(PageColumn::Direction)).data().toString(),
        QStringLiteral("Horizontal/Horizontal"));

    // The drop-down editors hold their longest names beside the arrow.
    view->resize(3000, view->height()); // every column in sight
    for (const PageColumn column : { PageColumn::Direction, PageColumn::Border }) {
        SCOPED_TRACE(static_cast<int>(column));
        OpenEditor(0, static_cast<int>(column));
        CellChoiceEditor* editor = nullptr;
        // The editor dropped in the round before may still be a child of the view, so only an
        // unfinished one counts.
        for (CellChoiceEditor* open : view->findChildren<CellChoiceEditor*>())
            if (!open->IsFinished())
                editor = open;
        ASSERT_NE(editor, nullptr);
        EXPECT_GE(editor->width(), editor->sizeHint().width());
        view->AbandonEdit();
        QApplication::processEvents();
    }
}

// Counts the pixels of one colour in a region of an image.
int CountPixels(const QImage& image, const QRect& region, QRgb colour)
{
    int count = 0;
    // Clipped to the image, because pixel() must not be asked for a point outside it and callers
    // pass regions that reach over the edge. right() and bottom() name the last pixels inside,
    // hence the <= in the loops; a region wholly outside counts 0.
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                ++count;
    return count;
}

TEST_F(PageListViewTest, AnEmptyListShowsTheHintCentredInRed)
{
    const QImage image = view->viewport()->grab().toImage();
    // Red ink, also where the glyphs' edges blend it with the ground.
    auto isRed = [](QRgb p) { return qRed(p) >= 200 && qGreen(p) < 160 && qBlue(p) < 160; };
    // The bounds start reversed, so that the first red pixel sets all four. If none is found,
    // right stays -1 and the assertion after the loops stops the test.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isRed(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0) << "no red hint";
    const QFontMetrics metrics(view->font());
    const int w
        = metrics.horizontalAdvance(QStringLiteral("当前没有页面数据，您可以按F5来添加新页面。"));
    // The red text starts where a text of its measured size is centred, and stays in it.
    const int x = (image.width() - w) / 2;
    const int y = (image.height() - metrics.height()) / 2;
    // The ink of the first character does not start exactly at its cell's edge, so a few pixels
    // are allowed.
    EXPECT_NEAR(left, x, 3);
    EXPECT_LE(right, x + w);
    // The text ends in a full stop whose ink need not fill its cell, so reaching nine tenths of
    // the measured width is enough.
    EXPECT_GT(right, x + w * 9 / 10);
    EXPECT_GE(top, y);
    EXPECT_LE(bottom, y + metrics.height());
    // This colour fails isRed by its green of 192, so the shadow did not widen the bounds measured
    // above.
    EXPECT_GT(CountPixels(image, image.rect(), qRgb(203, 192, 255)), 0) << "the shadow";
    EXPECT_EQ(CountPixels(image, image.rect(), qRgb(0, 0, 255)), 0) << "no grid lines";
}

TEST_F(PageListViewTest, RowsShowBlueGridLinesBetweenRowsAndColumns)
{
    AddPages(1);
    const QImage image = view->viewport()->grab().toImage();
    const QRgb blue = qRgb(0, 0, 255);
    const int d = view->rowHeight(0);
    // A full line under each row height, also below the last row.
    EXPECT_EQ(CountPixels(image, QRect(0, d, image.width(), 1), blue), image.width());
    // There is one page only, so this line lies under a row that does not exist: with rows 20
    // high, the lines are at 20 and 40.
    EXPECT_EQ(CountPixels(image, QRect(0, 2 * d, image.width(), 1), blue), image.width());
    // A line at the right edge of each column, top to bottom.
    const int x = view->columnWidth(0);
    EXPECT_EQ(CountPixels(image, QRect(x, 0, 1, image.height()), blue), image.height());
    // A spot three pixels beside the column line and five under the row line must not be blue;
    // otherwise a blue ground would satisfy the counts above.
    EXPECT_EQ(CountPixels(image, QRect(x - 3, 2 * d + 5, 1, 1), blue), 0);
    // Starts right of the first column, whose icon has red in it. The region is wider than what
    // remains of the image, which CountPixels() cuts off.
    EXPECT_EQ(
        CountPixels(image, QRect(x + 1, 0, image.width(), image.height()), qRgb(255, 0, 0)), 0)
        << "no hint (the icon's digit is red)";
}

TEST_F(PageListViewTest, ASelectedRowIsHighlightedFromTheFirstColumnsTextToTheRowsEnd)
{
    AddPages(2);
    // The click is on column 3 while the pixels are read in columns 0 and 2, so the highlight has
    // to span the row and not just the clicked cell.
    Click(0, 3);
    const QImage image = view->viewport()->grab().toImage();
    const QRgb highlight = view->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    // The middle of row 0; one row height more gives the middle of row 1.
    const int y = view->rowHeight(0) / 2;
    EXPECT_NE(image.pixel(0, y) & 0xFFFFFF, highlight & 0xFFFFFF) << "left of the icon";
    EXPECT_EQ(image.pixel(view->columnViewportPosition(2) + 2, y) & 0xFFFFFF, highlight & 0xFFFFFF);
    EXPECT_NE(image.pixel(view->columnViewportPosition(2) + 2, view->rowHeight(0) + y) & 0xFFFFFF,
        highlight & 0xFFFFFF)
        << "the unselected row";
}

} // namespace
} // namespace lumtrax::test
