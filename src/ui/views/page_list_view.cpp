#include "ui/views/page_list_view.h"

#include "core/document/editor_state.h"
#include "core/model/gbk.h"
#include "core/model/user_prompts.h"
#include "ui/platform/qt_prompts.h"
#include "ui/views/cell_choice_editor.h"
#include "ui/views/cell_text_editor.h"
#include "ui/views/page_row_delegate.h"
#include "ui/views/page_table_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace lumtrax {
namespace {

// The list's font sizes count half points: 18 and 16 are 9- and 8-point text, the sizes the
// initial column widths are made for (at 18 whole points not even the page numbers fit).
constexpr int kRowFontHalfPoints = 18;
constexpr int kHeaderFontHalfPoints = 16;
constexpr int kRowPadding = 6; // dots above and below the text of a row
constexpr int kEditorInset = 4; // from the cell's left edge to an editor
constexpr int kEditorShrink = 3; // an editor is this much narrower than its column
constexpr int kMinTextEditorColumn = 5; // narrower columns open no editor
constexpr int kMinChoiceEditorColumn = 10;

const QColor kGridColour(0, 0, 255);
const QColor kHintShadow(203, 192, 255);
const QColor kHintColour(255, 0, 0);

// Half points to pixels at a dpi, rounded as the screen fonts are.
int HalfPointsToPixels(int halfPoints, int dpi)
{
    return static_cast<int>(std::lround(halfPoints * static_cast<double>(dpi) / 144.0));
}

QFont ListFont(int halfPoints, int dpi)
{
    QFont font(QStringLiteral("宋体"));
    font.setBold(true);
    font.setPixelSize(std::max(1, HalfPointsToPixels(halfPoints, dpi)));
    return font;
}

QString EmptyListHint()
{
    return QStringLiteral("当前没有页面数据，您可以按F5来添加新页面。");
}

} // namespace

PageListView::PageListView(EditorState& state, QWidget* parent)
    : QTableView(parent)
    , state_(state)
{
    model_ = new PageTableModel(state_.pages, this);
    delegate_ = new PageRowDelegate(this);
    setModel(model_);
    setItemDelegate(delegate_);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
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
        if (!syncing_)
            ScheduleSelectionSync();
        viewport()->update();
        Q_EMIT selectionStateChanged();
    });
    connect(model_, &QAbstractItemModel::columnsInserted, this, [this] {
        ApplyColumnWidths();
        horizontalHeader()->setVisible(true);
    });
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
        horizontalHeader()->setVisible(model_->columnCount() > 0);
        ScheduleSelectionSync();
    });
    // Rows that move under an open editor would take its text to the wrong page.
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { AbandonEdit(); });
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { AbandonEdit(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { ScheduleSelectionSync(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { ScheduleSelectionSync(); });

    // Scrolling by the scroll bars (or the wheel) first takes the focus to the list, which ends
    // an open edit.
    for (QScrollBar* bar : { verticalScrollBar(), horizontalScrollBar() }) {
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { TakeFocusForScroll(); });
        connect(bar, &QAbstractSlider::sliderPressed, this, [this] { TakeFocusForScroll(); });
    }

    SyncSelectionFromCore();
}

PageListView::~PageListView()
{
    // The editors report to this view; let them go quietly.
    if (textEditor_)
        textEditor_->disconnect(this);
    if (choiceEditor_)
        choiceEditor_->disconnect(this);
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
}

void PageListView::ApplyColumnWidths()
{
    for (int c = 0; c < model_->columnCount() && c < kPageColumnCount; ++c)
        horizontalHeader()->resizeSection(c, PageColumnInfo(static_cast<PageColumn>(c)).width);
}

void PageListView::showEvent(QShowEvent* event)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        if (QScreen* s = screen()) {
            state_.dpiX = static_cast<int>(std::lround(s->logicalDotsPerInchX()));
            state_.dpiY = static_cast<int>(std::lround(s->logicalDotsPerInchY()));
            ApplyFonts();
        }
    }
    QTableView::showEvent(event);
}

// ---- selection ----

void PageListView::ScheduleSelectionSync()
{
    if (syncPending_)
        return;
    syncPending_ = true;
    // Coalesced: a command that changes many rows' flags costs one pass.
    QMetaObject::invokeMethod(
        this, [this] { FlushSelectionSync(); }, Qt::QueuedConnection);
}

void PageListView::FlushSelectionSync()
{
    if (!syncPending_)
        return;
    syncPending_ = false;
    SyncSelectionFromCore();
}

void PageListView::SyncSelectionFromCore()
{
    QItemSelectionModel* selection = selectionModel();
    if (!selection)
        return;
    syncing_ = true;
    const PageList& pages = state_.pages;
    const int columns = model_->columnCount();
    QItemSelection wanted;
    if (columns > 0) {
        const size_t count = pages.size();
        size_t row = 0;
        while (row < count) {
            if (!pages.IsSelected(row)) {
                ++row;
                continue;
            }
            size_t end = row;
            while (end + 1 < count && pages.IsSelected(end + 1))
                ++end;
            wanted.select(model_->index(static_cast<int>(row), 0),
                model_->index(static_cast<int>(end), columns - 1));
            row = end + 1;
        }
    }
    selection->select(wanted, QItemSelectionModel::ClearAndSelect);
    const auto focused = pages.FocusedRow();
    if (focused && columns > 0) {
        const int column = std::max(0, currentIndex().column());
        selection->setCurrentIndex(
            model_->index(static_cast<int>(*focused), column), QItemSelectionModel::NoUpdate);
    } else {
        selection->clearCurrentIndex();
    }
    syncing_ = false;
    viewport()->update();
}

void PageListView::SyncSelectionToCore()
{
    if (syncing_ || model_->InStructuralChange() || !selectionModel())
        return;
    syncing_ = true;
    std::vector<size_t> rows;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(static_cast<size_t>(r));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    state_.pages.SelectOnly(rows);
    const QModelIndex current = currentIndex();
    const auto focused = state_.pages.FocusedRow();
    if (current.isValid()) {
        if (!focused || *focused != static_cast<size_t>(current.row()))
            state_.pages.SetFocused(static_cast<size_t>(current.row()), true);
    } else if (focused) {
        state_.pages.SetFocused(*focused, false);
    }
    syncing_ = false;
}

void PageListView::selectionChanged(
    const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    SyncSelectionToCore();
}

void PageListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    SyncSelectionToCore();
    viewport()->update();
}

// ---- editing ----

bool PageListView::IsEditing() const
{
    return (textEditor_ && !textEditor_->IsFinished())
        || (choiceEditor_ && !choiceEditor_->IsFinished());
}

bool PageListView::TextEditorHasFocus() const
{
    return textEditor_ && !textEditor_->IsFinished() && textEditor_->hasFocus();
}

bool PageListView::TextEditorHasSelection() const
{
    return textEditor_ && !textEditor_->IsFinished() && textEditor_->hasSelectedText();
}

QLineEdit* PageListView::TextEditor() const
{
    if (textEditor_ && !textEditor_->IsFinished())
        return textEditor_;
    return nullptr;
}

void PageListView::EndEdit()
{
    if (!IsEditing())
        return;
    setFocus(Qt::OtherFocusReason);
    // The focus change ends the edit; without one (an inactive window) end it here.
    if (textEditor_ && !textEditor_->IsFinished())
        textEditor_->Finish(false);
    if (choiceEditor_ && !choiceEditor_->IsFinished())
        choiceEditor_->Finish(false);
}

void PageListView::AbandonEdit()
{
    if (!IsEditing())
        return;
    const bool hadFocus
        = (textEditor_ && textEditor_->hasFocus()) || (choiceEditor_ && choiceEditor_->hasFocus());
    if (textEditor_ && !textEditor_->IsFinished())
        textEditor_->Finish(true);
    if (choiceEditor_ && !choiceEditor_->IsFinished())
        choiceEditor_->Finish(true);
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

void PageListView::ScrollToRow(size_t row)
{
    if (row >= state_.pages.size() || model_->columnCount() == 0)
        return;
    // Only vertically: the horizontal position stays where the user left it.
    const int horizontal = horizontalScrollBar()->value();
    scrollTo(model_->index(static_cast<int>(row), 0), QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(horizontal);
}

QStringList PageListView::ChoiceItems(int column)
{
    switch (static_cast<PageColumn>(column)) {
    case PageColumn::Lines:
        return { QStringLiteral("1"), QStringLiteral("2") };
    case PageColumn::Direction:
        return { QStringLiteral("水平/水平"), QStringLiteral("垂直/垂直"),
            QStringLiteral("垂直/水平") };
    case PageColumn::Border:
        return { QStringLiteral("无"), QStringLiteral("方框"), QStringLiteral("圆框"),
            QStringLiteral("尖框"), QStringLiteral("左尖框"), QStringLiteral("右尖框") };
    case PageColumn::Spacing:
        return { QStringLiteral("窄"), QStringLiteral("中"), QStringLiteral("宽") };
    case PageColumn::Repeat: {
        QStringList items;
        items.reserve(100);
        for (int i = 1; i <= 100; ++i)
            items.push_back(QString::number(i));
        return items;
    }
    default:
        return {};
    }
}

bool PageListView::EditorRect(int row, int column, int minWidth, QRect* rect)
{
    if (row < 0 || static_cast<size_t>(row) >= state_.pages.size())
        return false;
    if (column < 0 || column >= model_->columnCount())
        return false;
    const int width = columnWidth(column);
    if (width < minWidth)
        return false;
    ScrollToRow(static_cast<size_t>(row));
    const int top = rowViewportPosition(row);
    if (top < 0 || top >= viewport()->height())
        return false; // could not be scrolled into view
    int x = columnViewportPosition(column);
    if (x < 0 || x > viewport()->width()) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x);
        x = columnViewportPosition(column);
    }
    const int left = x + kEditorInset;
    const int right = std::min(left + width - kEditorShrink, viewport()->width());
    *rect = QRect(left, top, std::max(1, right - left), rowHeight(row) - 1);
    return true;
}

bool PageListView::EditCellText(int row, int column)
{
    FlushSelectionSync();
    EndEdit();
    QRect rect;
    if (!EditorRect(row, column, kMinTextEditorColumn, &rect))
        return false;
    auto* editor = new CellTextEditor(row, column,
        state_.pages.text(static_cast<size_t>(row), static_cast<PageColumn>(column)), this,
        viewport()->width(), viewport());
    editor->setFont(font());
    editor->setGeometry(rect);
    connect(editor, &CellTextEditor::editEnded, this, &PageListView::OnEditEnded);
    connect(editor, &CellTextEditor::characterRefused, this, [this](const QString& character) {
        // Shown after the key has been handled; the editor keeps its text and the focus.
        QMetaObject::invokeMethod(
            this, [this, character] { ShowCharacterRefused(character); }, Qt::QueuedConnection);
    });
    textEditor_ = editor;
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    return true;
}

bool PageListView::EditCellChoice(int row, int column)
{
    FlushSelectionSync();
    EndEdit();
    const QStringList items = ChoiceItems(column);
    QRect rect;
    if (!EditorRect(row, column, kMinChoiceEditorColumn, &rect))
        return false;
    auto* editor = new CellChoiceEditor(row, column, items,
        state_.pages.text(static_cast<size_t>(row), static_cast<PageColumn>(column)), this,
        viewport());
    editor->setFont(font());
    editor->setGeometry(rect);
    if (QAbstractItemView* list = editor->view())
        list->setMinimumWidth(columnWidth(column));
    connect(editor, &CellChoiceEditor::editEnded, this, &PageListView::OnEditEnded);
    choiceEditor_ = editor;
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void PageListView::OnEditEnded(int row, int column, const QByteArray& text, bool cancelled)
{
    const bool valid = row >= 0 && static_cast<size_t>(row) < state_.pages.size() && column >= 0
        && column < kPageColumnCount;
    if (!cancelled && valid) {
        const auto r = static_cast<size_t>(row);
        const auto c = static_cast<PageColumn>(column);
        std::string newText = text.toStdString();
        state_.editedCell.previousText = state_.pages.text(r, c);
        state_.editedCell.newText = newText;
        if (newText != state_.editedCell.previousText) {
            state_.pages.SetText(r, c, std::move(newText));
            // Posted: the handler validates after the list has stored and redrawn the cell.
            QMetaObject::invokeMethod(
                this, [this, row, column] { Q_EMIT cellChanged(row, column); },
                Qt::QueuedConnection);
        }
    }
    if (valid && model_->columnCount() > 0)
        viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
}

void PageListView::ShowCharacterRefused(const QString& character)
{
    const QString text
        = QStringLiteral("不能输入字符“%1”：页面文本只能包含GBK字符集中的字符。").arg(character);
    if (!prompts_) {
        ownPrompts_ = std::make_unique<QtPrompts>(this);
        prompts_ = ownPrompts_.get();
    }
    if (state_.SoundOn())
        prompts_->Beep();
    prompts_->Warning(text.toStdString());
}

void PageListView::TakeFocusForScroll()
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

// ---- mouse and keys ----

void PageListView::mousePressEvent(QMouseEvent* event)
{
    FlushSelectionSync();
    swallowMouse_ = false;
    const QPoint p = event->position().toPoint();
    const int row = model_->columnCount() > 0 ? rowAt(p.y()) : -1;
    const int column = row >= 0 ? columnAt(p.x()) : -1;
    // A click beside the rows (below the last one, right of the last column) does nothing.
    if (row < 0 || column < 0) {
        swallowMouse_ = true;
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        QTableView::mousePressEvent(event);
        return;
    }
    const auto focused = state_.pages.FocusedRow();
    const bool onFocusedRow = focused && *focused == static_cast<size_t>(row);
    if (!onFocusedRow || column == 0) {
        setFocus(Qt::MouseFocusReason);
        QTableView::mousePressEvent(event);
        // The clicked row is the focused one whatever the modifiers did to its selection.
        if (!state_.pages.IsFocused(static_cast<size_t>(row)))
            state_.pages.SetFocused(static_cast<size_t>(row), true);
        Q_EMIT rowClicked(row);
        return;
    }
    // A second click on a cell of the focused row: its editor, and the list does not see it.
    swallowMouse_ = true;
    event->accept();
    switch (PageColumnInfo(static_cast<PageColumn>(column)).editor) {
    case EditorKind::Text:
        EditCellText(row, column);
        break;
    case EditorKind::DropDown:
        EditCellChoice(row, column);
        break;
    case EditorKind::None:
        break;
    }
}

void PageListView::mouseMoveEvent(QMouseEvent* event)
{
    if (swallowMouse_ && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void PageListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (swallowMouse_) {
        swallowMouse_ = false;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void PageListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the list ends an open edit; otherwise it selects like a click.
    if (IsEditing()) {
        EndEdit();
        swallowMouse_ = true;
        event->accept();
        return;
    }
    FlushSelectionSync();
    swallowMouse_ = false;
    const QPoint p = event->position().toPoint();
    const int row = model_->columnCount() > 0 ? rowAt(p.y()) : -1;
    if (row < 0 || columnAt(p.x()) < 0) {
        swallowMouse_ = true;
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    QTableView::mousePressEvent(event);
}

void PageListView::keyPressEvent(QKeyEvent* event)
{
    FlushSelectionSync();
    const int key = event->key();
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
    QTableView::keyPressEvent(event);
}

void PageListView::EnterPressed()
{
    PageList& pages = state_.pages;
    const auto first = pages.FirstSelected();
    if (!first)
        return;
    const size_t b = *first;
    const size_t n = pages.size();
    if (b + 1 != n) {
        EditCellText(static_cast<int>(b), static_cast<int>(PageColumn::Content));
        return;
    }
    // Enter on the last page appends one with its format and an empty content.
    PageRecord page = pages.page(b);
    page[PageColumn::Number] = std::to_string(n + 1);
    page[PageColumn::Content].clear();
    pages.InsertRow(n, std::move(page));
    pages.SetSelected(b, false);
    pages.SetFocused(b, false);
    pages.SetSelected(n, true);
    pages.SetFocused(n, true);
    state_.modified = true;
    FlushSelectionSync();
    ScrollToRow(n);
    Q_EMIT pagesChanged();
    EditCellText(static_cast<int>(n), static_cast<int>(PageColumn::Content));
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
}

void PageListView::PaintEmptyHint(QPainter& painter)
{
    const QRect client = viewport()->rect();
    painter.fillRect(client, palette().color(QPalette::Active, QPalette::Base));
    const QString hint = EmptyListHint();
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(hint);
    const int h = metrics.height();
    const int x = (client.width() - w) / 2;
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
    const int d = rowHeight(0);
    if (d > 0) {
        for (int k = 1, fit = client.height() / d; k <= fit; ++k)
            painter.drawLine(0, k * d, client.right(), k * d);
    }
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
    const bool selected = state_.pages.IsSelected(*focused);
    QPen pen(selected ? PageRowDelegate::HighlightTextColour(palette())
                      : palette().color(QPalette::Active, QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

} // namespace lumtrax
