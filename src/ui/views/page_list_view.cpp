#include "ui/views/page_list_view.h"

#include "core/document/edit_history.h"
#include "core/document/editor_state.h"
#include "core/document/page_list_operations.h"
#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "core/model/user_prompts.h"
#include "ui/views/cell_choice_editor.h"
#include "ui/views/cell_text_editor.h"
#include "ui/views/page_row_delegate.h"
#include "ui/views/page_table_model.h"
#include "ui/platform/qt_strings.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumtrax {
namespace {

// The list's font sizes count half points: 18 and 16 are 9- and 8-point text, the sizes the
// initial column widths are made for (at 18 whole points not even the page numbers fit).
constexpr int kRowFontHalfPoints = 18;
constexpr int kHeaderFontHalfPoints = 16;
constexpr int kRowPadding = 6; // dots above and below the text of a row
constexpr int kDragScrollInterval = 50; // ms between the rows a drag at the edge scrolls on

const QColor kGridColour(0, 0, 255);
const QColor kHintShadow(203, 192, 255);
const QColor kHintColour(255, 0, 0);

// Half points to pixels at a dpi, rounded as the screen fonts are.
int HalfPointsToPixels(int halfPoints, int dpi)
{
    // A half point is 1/144 inch: at 96 dpi, 18 gives 12 pixels and 16 gives 10.67, rounded to 11.
    return static_cast<int>(std::lround(halfPoints * static_cast<double>(dpi) / 144.0));
}

QFont ListFont(int halfPoints, int dpi)
{
    QFont font(QStringLiteral("宋体")); // a font's name, the same in every language
    font.setBold(true);
    font.setPixelSize(std::max(1, HalfPointsToPixels(halfPoints, dpi)));
    return font;
}

QString EmptyListHint()
{
    return PageListView::tr("当前没有页面数据，您可以按F5来添加新页面。");
}

SelectionKeys KeysOf(Qt::KeyboardModifiers modifiers)
{
    return { (modifiers & Qt::ControlModifier) != 0, (modifiers & Qt::ShiftModifier) != 0 };
}

} // namespace

PageListView::PageListView(
    EditorState& state, UserPrompts& prompts, EditHistory& history, QWidget* parent)
    : QTableView(parent)
    , state_(state)
    , gestures_(state.pages)
    , prompts_(prompts)
    , history_(history)
{
    model_ = new PageTableModel(state_, history_, this);
    delegate_ = new PageRowDelegate(this);
    setModel(model_);
    setItemDelegate(delegate_);

    // The core flags are the selection; Qt's selection model is never written.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editors open on a second click on the focused row and on Enter, never by Qt's triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false); // the blue grid is drawn over the rows
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setDragEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The list takes the focus itself on the clicks it handles, so that a click below the
    // last row leaves the focus (and an open editor) alone.
    setFocusPolicy(Qt::TabFocus);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0);

    ApplyFonts();
    ApplyColumnWidths();
    horizontalHeader()->setVisible(model_->columnCount() > 0);

    connect(model_, &PageTableModel::coreSelectionChanged, this, [this] {
        viewport()->update();
        Q_EMIT selectionStateChanged();
    });
    connect(model_, &PageTableModel::cellEdited, this, &PageListView::cellChanged);
    connect(delegate_, &PageRowDelegate::textEditorChanged, this, &PageListView::textEditorChanged);
    connect(delegate_, &PageRowDelegate::characterRefused, this, [this](const QString& character) {
        // Shown after the key has been handled; the editor keeps its text and the focus.
        QMetaObject::invokeMethod(
            this, [this, character] { ShowCharacterRefused(character); }, Qt::QueuedConnection);
    });
    connect(model_, &QAbstractItemModel::columnsInserted, this, [this] {
        ApplyColumnWidths();
        horizontalHeader()->setVisible(true);
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &PageListView::FitPageNumbers);
    connect(model_, &QAbstractItemModel::columnsRemoved, this,
        [this] { horizontalHeader()->setVisible(model_->columnCount() > 0); });
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        AbandonEdit();
        savedWidths_.clear();
        for (int c = 0; c < horizontalHeader()->count(); ++c)
            savedWidths_.push_back(horizontalHeader()->sectionSize(c));
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // A reset forgets the header's sizes: keep the user's widths while the columns stay.
        if (static_cast<int>(savedWidths_.size()) == model_->columnCount()) {
            for (int c = 0; c < model_->columnCount(); ++c)
                horizontalHeader()->resizeSection(c, savedWidths_[static_cast<size_t>(c)]);
        } else {
            ApplyColumnWidths();
        }
        FitPageNumbers();
        horizontalHeader()->setVisible(model_->columnCount() > 0);
    });
    // Rows that move under an open editor would take its text to the wrong page.
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { AbandonEdit(); });
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { AbandonEdit(); });

    dragScroll_.setInterval(kDragScrollInterval);
    connect(&dragScroll_, &QTimer::timeout, this, [this] {
        const int step = DragScrollStep();
        if (!dragSelecting_ || step == 0) {
            dragScroll_.stop();
            return;
        }
        verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
        if (moving_)
            MoveTo(dragPoint_);
        else
            DragTo(dragPoint_);
    });

    // Scrolling by the scroll bars (or the wheel) first takes the focus to the list, which ends
    // an open edit.
    for (QScrollBar* bar : { verticalScrollBar(), horizontalScrollBar() }) {
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { TakeFocusForScroll(); });
        connect(bar, &QAbstractSlider::sliderPressed, this, [this] { TakeFocusForScroll(); });
    }
}

PageListView::~PageListView()
{
    // An editor closing with the window must not store into a view that is going.
    if (QWidget* editor = delegate_->OpenEditor())
        editor->disconnect(delegate_);
}

QFont PageListView::RowFont() const
{
    return ListFont(kRowFontHalfPoints, state_.dpiY);
}

QFont PageListView::HeaderFont() const
{
    return ListFont(kHeaderFontHalfPoints, state_.dpiY);
}

void PageListView::ApplyFonts()
{
    const QFont rows = RowFont();
    setFont(rows);
    horizontalHeader()->setFont(HeaderFont());
    verticalHeader()->setDefaultSectionSize(QFontMetrics(rows).height() + kRowPadding);
    FitPageNumbers();
}

void PageListView::ApplyColumnWidths()
{
    // The widths are made for the Chinese texts. A header or a name of the system's that the
    // interface shows in another, longer, language widens its column, so that it is not cut.
    const QFontMetrics rows(font());
    const QFontMetrics header(horizontalHeader()->font());
    const int rowMargins = 4 * rows.horizontalAdvance(QLatin1Char(' '));
    const int headerMargins = 4 * header.horizontalAdvance(QLatin1Char(' '));
    for (int c = 0; c < model_->columnCount() && c < kPageColumnCount; ++c) {
        const auto column = static_cast<PageColumn>(c);
        const ColumnInfo& info = PageColumnInfo(column);
        int width = info.width;
        const QString title = model_->headerData(c, Qt::Horizontal).toString();
        if (title != QString::fromUtf8(info.header))
            width = std::max(width, header.horizontalAdvance(title) + headerMargins);
        std::vector<std::string> names = DropDownItems(column);
        if (column == PageColumn::Length) {
            // The longest length texts of each mode.
            for (const LengthMode mode :
                { LengthMode::Automatic, LengthMode::Centred, LengthMode::LeftAligned })
                names.push_back(FormatLengthSpec({ mode, Millimetres(150), Millimetres(5) }));
        }
        QStringList translated;
        for (const std::string& name : names) {
            const QString shown = PageTableModel::ShownText(column, name);
            if (shown != PageTableModel::DisplayText(name)) {
                width = std::max(width, rows.horizontalAdvance(shown) + rowMargins);
                translated << GbkToQString(name);
            }
        }
        // The drop-down editor too shows the name whole, beside its arrow.
        if (info.editor == EditorKind::DropDown && !translated.isEmpty())
            width = std::max(width, PageRowDelegate::ChoiceColumnWidth(translated, font()));
        horizontalHeader()->resizeSection(c, width);
    }
    FitPageNumbers();
}

void PageListView::FitPageNumbers()
{
    // Beyond a few thousand pages the numbers would be cut to "9…", and they are the grid's
    // only sign of where in a long document a row stands.
    if (model_->columnCount() == 0 || state_.pages.empty())
        return;
    const QFontMetrics metrics(font());
    int digitWidth = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        digitWidth = std::max(digitWidth, metrics.horizontalAdvance(QLatin1Char(digit)));
    const auto digits = static_cast<int>(std::to_string(state_.pages.size()).size());
    const int wanted = PageRowDelegate::NumberColumnWidth(digits * digitWidth + 1, font());
    if (horizontalHeader()->sectionSize(0) < wanted)
        horizontalHeader()->resizeSection(0, wanted);
}

// ---- editing ----

bool PageListView::IsEditing() const
{
    return delegate_->OpenEditor() != nullptr;
}

bool PageListView::TextEditorHasFocus() const
{
    const CellTextEditor* editor = delegate_->OpenTextEditor();
    return editor && editor->hasFocus();
}

bool PageListView::TextEditorHasSelection() const
{
    const CellTextEditor* editor = delegate_->OpenTextEditor();
    return editor && editor->hasSelectedText();
}

QLineEdit* PageListView::TextEditor() const
{
    return delegate_->OpenTextEditor();
}

void PageListView::EndEdit()
{
    if (!IsEditing())
        return;
    setFocus(Qt::OtherFocusReason);
    // The focus change ends the edit; without one (an inactive window) end it here.
    if (CellTextEditor* editor = delegate_->OpenTextEditor())
        editor->Finish(false);
    // A drop-down ignores a loss of focus while its list is visible, so this call is what ends it.
    // For an editor that has already finished, Finish does nothing. Both editors are looked up
    // after setFocus because the focus change may have closed them.
    if (CellChoiceEditor* editor = delegate_->OpenChoiceEditor())
        editor->Finish(false);
}

void PageListView::AbandonEdit()
{
    QWidget* editor = delegate_->OpenEditor();
    if (!editor)
        return;
    // Noted before Finish, which may close the editor. The focus itself moves only afterwards: an
    // editor that lost it first would finish as accepted, and its text would be stored.
    const bool hadFocus = editor->hasFocus();
    if (auto* text = qobject_cast<CellTextEditor*>(editor))
        text->Finish(true);
    else if (auto* choice = qobject_cast<CellChoiceEditor*>(editor))
        choice->Finish(true);
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

void PageListView::ScrollToRow(size_t row)
{
    if (row >= state_.pages.size() || model_->columnCount() == 0)
        return;
    // Only vertically: the horizontal position stays where the user left it.
    const int horizontal = horizontalScrollBar()->value();
    // scrollTo needs a cell, and naming column 0 would pull a list that is scrolled sideways back
    // to the left; hence the saved position.
    scrollTo(model_->index(static_cast<int>(row), 0), QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(horizontal);
}

bool PageListView::EditCell(int row, int column)
{
    // Ends the open edit even when the new cell is then refused, so a false result can still mean
    // that an earlier edit was closed.
    EndEdit();
    if (row < 0 || static_cast<size_t>(row) >= state_.pages.size() || column < 0
        || column >= model_->columnCount())
        return false;
    ScrollToRow(static_cast<size_t>(row));
    const int top = rowViewportPosition(row);
    if (top < 0 || top >= viewport()->height())
        return false; // could not be scrolled into view
    // Only the column's left edge counts. At -40 the bar goes back by 40 and the column starts at
    // the viewport's edge; at 900 in a viewport 800 wide the bar goes on by 900, as far as its
    // range allows. A column that starts in view but is cut off on the right stays put.
    const int x = columnViewportPosition(column);
    if (x < 0 || x > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x);
    // The delegate makes the editor (none on a column too narrow for it), and the view keeps
    // it on the cell's persistent index.
    edit(model_->index(row, column), QAbstractItemView::AllEditTriggers, nullptr);
    // Whether an editor was made is read from the delegate, as this overload of edit() returns
    // nothing.
    if (!IsEditing())
        return false;
    if (CellTextEditor* editor = delegate_->OpenTextEditor())
        editor->selectAll();
    return true;
}

void PageListView::SelectAllPages()
{
    gestures_.SelectAll();
}

bool PageListView::EditCellText(int row, int column)
{
    // The range test has to stand first, since the number is cast to a PageColumn for the lookup.
    // A cell with another kind of editor is refused before EditCell runs, so an open edit goes on.
    return column >= 0 && column < kPageColumnCount
        && PageColumnInfo(static_cast<PageColumn>(column)).editor == EditorKind::Text
        && EditCell(row, column);
}

bool PageListView::EditCellChoice(int row, int column)
{
    return column >= 0 && column < kPageColumnCount
        && PageColumnInfo(static_cast<PageColumn>(column)).editor == EditorKind::DropDown
        && EditCell(row, column);
}

void PageListView::ShowCharacterRefused(const QString& character)
{
    const QString text
        = tr("不能输入字符“%1”：页面文本只能包含GBK字符集中的字符。").arg(character);
    if (state_.SoundOn())
        prompts_.Beep();
    prompts_.Warning(text.toStdString());
}

void PageListView::TakeFocusForScroll()
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

// ---- mouse and keys ----

int PageListView::RowAt(const QPoint& point) const
{
    // A list without columns counts as empty space; the -1 makes ColumnAt return -1 as well.
    return model_->columnCount() > 0 ? rowAt(point.y()) : -1;
}

int PageListView::ColumnAt(const QPoint& point, int row) const
{
    return row >= 0 ? columnAt(point.x()) : -1;
}

void PageListView::mousePressEvent(QMouseEvent* event)
{
    swallowMouse_ = false;
    dragSelecting_ = false;
    movePressed_ = false;
    if (moving_)
        EndMove(false);
    const QPoint p = event->position().toPoint();
    const int row = RowAt(p);
    const int column = ColumnAt(p, row);
    // A click beside the rows (below the last one, right of the last column) does nothing.
    if (row < 0 || column < 0) {
        swallowMouse_ = true;
        event->accept();
        return;
    }
    event->accept();
    const SelectionKeys keys = KeysOf(event->modifiers());
    if (event->button() != Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        keyColumn_ = column;
        gestures_.Press(static_cast<size_t>(row), keys, event->button() == Qt::RightButton);
        return;
    }
    const auto focused = state_.pages.FocusedRow();
    const bool onFocusedRow = focused && *focused == static_cast<size_t>(row);
    if (!onFocusedRow || column == 0) {
        // Selected pages are picked up by their number to be dragged elsewhere.
        movePressed_ = column == 0 && !keys.ctrl && !keys.shift
            && state_.pages.IsSelected(static_cast<size_t>(row));
        movePoint_ = p;
        setFocus(Qt::MouseFocusReason);
        keyColumn_ = column;
        gestures_.Press(static_cast<size_t>(row), keys);
        dragSelecting_ = true;
        Q_EMIT rowClicked(row);
        return;
    }
    // A second click on a cell of the focused row: its editor, and the list does not see it.
    swallowMouse_ = true;
    EditCell(row, column);
}

void PageListView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    event->accept();
    if (swallowMouse_ || !dragSelecting_)
        return;
    dragPoint_ = event->position().toPoint();
    dragKeys_ = KeysOf(event->modifiers());
    if (movePressed_ && !moving_
        && (dragPoint_ - movePoint_).manhattanLength() >= QApplication::startDragDistance()) {
        moving_ = true;
        viewport()->setCursor(Qt::DragMoveCursor);
    }
    if (moving_)
        MoveTo(dragPoint_);
    else if (movePressed_)
        return; // not yet far enough to tell a move from a click
    else
        DragTo(dragPoint_);
    // Held at the top or bottom edge, the list scrolls on and the selection follows.
    if (DragScrollStep() == 0)
        dragScroll_.stop();
    else if (!dragScroll_.isActive())
        dragScroll_.start();
}

void PageListView::DragTo(const QPoint& point)
{
    // A point off the rows leaves the selection as the last row hit made it.
    const int row = RowAt(point);
    if (row >= 0 && ColumnAt(point, row) >= 0)
        gestures_.Drag(static_cast<size_t>(row), dragKeys_);
}

int PageListView::DragScrollStep() const
{
    // With a margin of 16 and a viewport 200 high, y below 16 gives -1 and y from 184 on gives 1.
    // Points outside the viewport count too, as a held button keeps sending moves from there.
    if (dragPoint_.y() < autoScrollMargin())
        return -1;
    if (dragPoint_.y() >= viewport()->height() - autoScrollMargin())
        return 1;
    return 0;
}

size_t PageListView::GapAt(const QPoint& point) const
{
    const int rows = model_->rowCount();
    if (rows == 0)
        return 0;
    if (point.y() < 0)
        return static_cast<size_t>(std::max(0, rowAt(0)));
    const int row = rowAt(point.y());
    if (row < 0)
        return static_cast<size_t>(rows);
    const bool lowerHalf = point.y() >= rowViewportPosition(row) + rowHeight(row) / 2;
    return static_cast<size_t>(lowerHalf ? row + 1 : row);
}

void PageListView::MoveTo(const QPoint& point)
{
    const size_t gap = GapAt(point);
    if (moveGap_ != gap) {
        moveGap_ = gap;
        viewport()->update();
    }
}

void PageListView::EndMove(bool drop)
{
    const std::optional<size_t> gap = std::exchange(moveGap_, std::nullopt);
    moving_ = false;
    movePressed_ = false;
    dragSelecting_ = false;
    dragScroll_.stop();
    viewport()->unsetCursor();
    viewport()->update();
    if (!drop || !gap)
        return;
    bool moved = false;
    {
        EditHistory::Scope step(history_, EditKind::MovePage);
        moved = MoveSelectedPagesTo(state_, *gap);
    }
    if (!moved)
        return;
    if (const auto first = state_.pages.FirstSelected())
        ScrollToRow(*first);
    Q_EMIT pagesChanged();
}

void PageListView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    dragSelecting_ = false;
    movePressed_ = false;
    dragScroll_.stop();
    if (std::exchange(swallowMouse_, false))
        return;
    if (moving_) {
        // The drag keeps the selection it picked up; the gesture ends without a click.
        gestures_.Release(std::nullopt, KeysOf(event->modifiers()));
        MoveTo(event->position().toPoint());
        EndMove(true);
        return;
    }
    const QPoint p = event->position().toPoint();
    const int row = RowAt(p);
    std::optional<size_t> released;
    if (row >= 0 && ColumnAt(p, row) >= 0)
        released = static_cast<size_t>(row);
    gestures_.Release(released, KeysOf(event->modifiers()), event->button() == Qt::RightButton);
}

void PageListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    // A double click on the list ends an open edit; otherwise it selects like a click.
    if (IsEditing()) {
        EndEdit();
        swallowMouse_ = true;
        return;
    }
    swallowMouse_ = false;
    const QPoint p = event->position().toPoint();
    const int row = RowAt(p);
    const int column = ColumnAt(p, row);
    if (row < 0 || column < 0) {
        swallowMouse_ = true;
        return;
    }
    setFocus(Qt::MouseFocusReason);
    keyColumn_ = column;
    const SelectionKeys keys = KeysOf(event->modifiers());
    gestures_.Press(static_cast<size_t>(row), keys, event->button() == Qt::RightButton);
    if (event->button() == Qt::LeftButton && !keys.ctrl && !keys.shift) {
        // A plain double click edits the page's content at once; the release belongs to it.
        gestures_.Release(static_cast<size_t>(row), keys);
        swallowMouse_ = true;
        EditCellText(row, static_cast<int>(PageColumn::Content));
        return;
    }
    dragSelecting_ = event->button() == Qt::LeftButton;
}

bool PageListView::EditCurrentContent()
{
    const auto focused = state_.pages.FocusedRow();
    const auto row = focused && state_.pages.IsSelected(*focused) ? focused
                                                                  : state_.pages.FirstSelected();
    return row && EditCellText(static_cast<int>(*row), static_cast<int>(PageColumn::Content));
}

void PageListView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && moving_) {
        EndMove(false);
        event->accept();
        return;
    }
    if (key == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        EditCurrentContent();
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && state_.pages.SelectedCount() > 0) {
        EnterPressed();
        event->accept();
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !(event->modifiers() & Qt::ControlModifier)
        && !state_.pages.empty()) {
        const long last = static_cast<long>(state_.pages.size()) - 1;
        const auto first = state_.pages.FirstSelected();
        long row = first ? static_cast<long>(*first) : 0;
        if (first)
            row += key == Qt::Key_Up ? -1 : 1;
        row = std::clamp(row, 0L, last);
        Q_EMIT arrowKeyPressed(static_cast<int>(row));
    }
    if (event->matches(QKeySequence::SelectAll)) {
        gestures_.SelectAll();
        event->accept();
        return;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Select) {
        gestures_.Space(event->modifiers() & Qt::ControlModifier);
        event->accept();
        return;
    }
    // Qt's item view would copy its own current cell; the pages have the copy command.
    if (event->matches(QKeySequence::Copy)) {
        event->ignore();
        return;
    }
    if (Navigate(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool PageListView::Navigate(const QKeyEvent* event)
{
    // The result tells whether the key belongs to navigation, not whether anything moved: on an
    // empty list or at an edge it is still true, which keeps Qt from moving its own current cell.
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        return false;
    }
    const int rows = static_cast<int>(state_.pages.size());
    const int columns = model_->columnCount();
    if (rows == 0 || columns == 0)
        return true;
    const auto focused = state_.pages.FocusedRow();
    const int fromRow = focused ? static_cast<int>(*focused) : -1;
    // keyColumn_ can outlive its column: 7 in a list of 3 columns becomes 2.
    const int fromColumn = std::clamp(keyColumn_, 0, columns - 1);
    // As a table moves its current cell: without one, any key goes to the first cell.
    int row = 0;
    int column = 0;
    if (fromRow >= 0) {
        row = fromRow;
        column = fromColumn;
        switch (key) {
        case Qt::Key_Up:
            row = std::max(0, row - 1);
            break;
        case Qt::Key_Down:
            row = std::min(rows - 1, row + 1);
            break;
        case Qt::Key_Left:
            column = std::max(0, column - 1);
            break;
        case Qt::Key_Right:
            column = std::min(columns - 1, column + 1);
            break;
        case Qt::Key_Home: // the row's first cell; with Ctrl the first row's
            column = 0;
            if (ctrl)
                row = 0;
            break;
        case Qt::Key_End:
            column = columns - 1;
            if (ctrl)
                row = rows - 1;
            break;
        case Qt::Key_PageUp: {
            // Looks one viewport height above the row's bottom pixel. With rows 20 high, a
            // viewport of 200 and row 12 at y 100, that is 100 + 20 - 1 - 200 = -81, which lies in
            // row 2, ten rows up. Above the first row rowAt gives -1, taken as row 0.
            const int above
                = rowAt(rowViewportPosition(row) + rowHeight(row) - 1 - viewport()->height());
            row = above < 0 ? 0 : above;
            break;
        }
        case Qt::Key_PageDown: {
            // The same measure downwards from the row's top: row 12 at y 100 looks at 300 and
            // finds row 22; past the end, the last row is taken.
            const int below = rowAt(rowViewportPosition(row) + viewport()->height());
            row = below < 0 ? rows - 1 : below;
            break;
        }
        default:
            break;
        }
    }
    // A key that cannot move any further leaves the selection alone. Without a focused row fromRow
    // is -1, so the test fails and the first cell is reached.
    if (row == fromRow && column == fromColumn)
        return true;
    keyColumn_ = column;
    // Runs for sideways moves too, then with the row that already has the focus.
    gestures_.MoveTo(static_cast<size_t>(row), KeysOf(event->modifiers()));
    // Unlike ScrollToRow this may scroll sideways as well, to bring the new column into view.
    scrollTo(model_->index(row, column));
    return true;
}

void PageListView::keyboardSearch(const QString& search)
{
    const int rows = model_->rowCount();
    const int columns = model_->columnCount();
    if (rows == 0 || columns == 0)
        return;
    const auto focused = state_.pages.FocusedRow();
    // Letters typed in quick succession make one text; a new one starts after a pause.
    const bool fresh = search.isEmpty() || !keyboardTime_.isValid()
        || keyboardTime_.restart() > QApplication::keyboardInputInterval();
    // restart() above is reached only with a valid timer, so the very first search starts it here.
    if (!keyboardTime_.isValid())
        keyboardTime_.start();
    bool skipRow = false;
    if (fresh) {
        keyboardInput_ = search;
        // A new text begins its search after the focused row, so that a letter typed again after a
        // pause finds the next match. A growing text begins at the focused row: if that was found
        // by "a" and also fits "ab", it stays.
        skipRow = focused.has_value();
    } else {
        keyboardInput_ += search;
    }
    // The same letter again and again steps through the rows that begin with it.
    const bool sameKey = keyboardInput_.size() > 1
        && keyboardInput_.count(keyboardInput_.back()) == keyboardInput_.size();
    if (sameKey)
        skipRow = true;
    int start = focused ? static_cast<int>(*focused) : 0;
    if (skipRow)
        start = start + 1 < rows ? start + 1 : 0;
    const int column = std::clamp(keyColumn_, 0, columns - 1);
    // For "aa" the search looks for "a" again, not for a row beginning with "aa".
    const QString wanted = sameKey ? search : keyboardInput_;
    for (int i = 0; i < rows; ++i) {
        // Wraps around so that each row is tried once: from 3 of 5 rows the order is 3, 4, 0, 1,
        // 2. When the focused row was skipped, it comes last.
        const int row = (start + i) % rows;
        if (model_->index(row, column).data().toString().startsWith(wanted, Qt::CaseInsensitive)) {
            gestures_.MoveTo(static_cast<size_t>(row), {});
            scrollTo(model_->index(row, column));
            break;
        }
    }
    // Folds the repeats back into one letter, so "a", "a", "b" typed quickly goes on as "ab" and
    // not as "aab".
    if (sameKey)
        keyboardInput_ = search;
}

void PageListView::EnterPressed()
{
    std::optional<EnterRow> enter;
    {
        // The braces close this history scope before the editor opens, so text typed afterwards
        // does not fall into the scope of the inserted page.
        EditHistory::Scope step(history_, EditKind::InsertPage);
        enter = RowToEditOnEnter(state_);
    }
    if (!enter)
        return;
    // Only an appended page changes the list; otherwise Enter just edits a row that was there.
    if (enter->appended) {
        ScrollToRow(enter->row);
        Q_EMIT pagesChanged();
    }
    EditCell(static_cast<int>(enter->row), static_cast<int>(PageColumn::Content));
}

// ---- painting ----

void PageListView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    if (state_.pages.empty()) {
        PaintEmptyHint(painter);
        return;
    }
    PaintFocusFrame(painter);
    PaintGridLines(painter);
    if (moveGap_)
        PaintMoveGap(painter, *moveGap_);
}

void PageListView::PaintMoveGap(QPainter& painter, size_t gap)
{
    // Where the dragged pages will go: a thick line between two rows.
    const int rows = model_->rowCount();
    if (rows == 0)
        return;
    const int row = static_cast<int>(std::min(gap, static_cast<size_t>(rows)));
    int y = row < rows ? rowViewportPosition(row)
                       : rowViewportPosition(rows - 1) + rowHeight(rows - 1) - 1;
    // Red over the blue grid, and whole also at the top and bottom edges.
    y = std::clamp(y, 1, std::max(1, viewport()->height() - 2));
    painter.setPen(QPen(kHintColour, 3));
    painter.drawLine(0, y, viewport()->width(), y);
}

void PageListView::PaintEmptyHint(QPainter& painter)
{
    const QRect client = viewport()->rect();
    // Covers whatever Qt has painted. The Active colours keep the background the same when the
    // window is inactive.
    painter.fillRect(client, palette().color(QPalette::Active, QPalette::Base));
    const QString hint = EmptyListHint();
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(hint);
    const int h = metrics.height();
    const int x = (client.width() - w) / 2;
    // drawText places the baseline, not the top, hence the ascent: 300 high with text 20 high and
    // an ascent of 16 gives 140 + 16 = 156.
    const int y = (client.height() - h) / 2 + metrics.ascent();
    painter.setPen(kHintShadow);
    painter.drawText(QPoint(x + 1, y + 1), hint);
    painter.drawText(QPoint(x + 2, y + 2), hint);
    painter.setPen(kHintColour);
    painter.drawText(QPoint(x, y), hint);
}

void PageListView::PaintGridLines(QPainter& painter)
{
    const int columns = horizontalHeader()->count();
    if (columns == 0)
        return;
    const QRect client = viewport()->rect();
    painter.setPen(QPen(kGridColour, 0));
    // Lines counted from the viewport's top meet the row edges because all rows are equally high
    // and scroll by whole rows. They run on below the last page: a height of 100 with rows of 24
    // gives lines at 24, 48, 72 and 96.
    const int d = rowHeight(0);
    if (d > 0) {
        for (int k = 1, fit = client.height() / d; k <= fit; ++k)
            painter.drawLine(0, k * d, client.right(), k * d);
    }
    // Starts left of the viewport by the scrolled distance: scrolled by 30, columns of 50 and 80
    // end at 20 and 100.
    int x = -horizontalOffset();
    for (int c = 0; c < columns; ++c) {
        x += horizontalHeader()->sectionSize(c);
        if (x >= client.right())
            break;
        painter.drawLine(x, 0, x, client.bottom());
    }
}

void PageListView::PaintFocusFrame(QPainter& painter)
{
    const auto focused = state_.pages.FocusedRow();
    // While an editor holds the focus the list does not, so no frame is drawn around the row being
    // edited.
    if (!focused || !hasFocus() || model_->columnCount() == 0)
        return;
    const int row = static_cast<int>(*focused);
    const int top = rowViewportPosition(row);
    if (top < -rowHeight(row) || top > viewport()->height())
        return;
    const QRect first(columnViewportPosition(0), top, columnWidth(0), rowHeight(row));
    const int last = model_->columnCount() - 1;
    const int right = columnViewportPosition(last) + columnWidth(last) - 1;
    const int left = PageRowDelegate::LabelLeft(first);
    const QRect frame(left, top, right - left + 1, rowHeight(row) - 1);
    // The frame takes the text colour of its row, so that it shows against the highlight as well
    // as the plain background.
    const bool selected = state_.pages.IsSelected(*focused);
    QPen pen(selected ? PageRowDelegate::HighlightTextColour(palette())
                      : palette().color(QPalette::Active, QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // An outline reaches one pixel beyond the size given, so the rectangle shrinks by one: a row
    // 24 high at y 48 is framed on pixels 48 to 70.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

} // namespace lumtrax
