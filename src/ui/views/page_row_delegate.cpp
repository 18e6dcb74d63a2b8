/*
 * Draws the cells of the page grid and runs their in-place editors. Painting, tooltips and column
 * widths share the same geometry helpers, so a text is measured in the rectangle it is drawn in.
 * An edit starts in createEditor, which makes a text box or a drop-down by the column's kind;
 * setEditorData loads the cell's GBK bytes into it, and the editor's own finished signal leads to
 * Finished. That asks the view to commit, which comes back through setModelData, and then to
 * close. The delegate remembers the last editor of each kind, and the Open... methods report it
 * only while its edit is unfinished.
 */
#include "ui/views/page_row_delegate.h"

#include "ui/views/cell_choice_editor.h"
#include "ui/views/cell_text_editor.h"
#include "ui/views/page_table_model.h"

#include "core/model/page_record.h"
#include "ui/platform/qt_strings.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace lumtrax {

namespace {
constexpr int kIconIndent = 2; // from the row's left edge to the icon
constexpr int kIconGap = 2; // from the icon to the label
constexpr int kEditorInset = 4; // from the cell's left edge to an editor
constexpr int kEditorShrink = 3; // an editor is this much narrower than its column
// updateEditorGeometry takes 3 from the column's width, so the narrowest column allowed here, 5,
// still gives a text editor 2 wide.
constexpr int kMinTextEditorColumn = 5; // narrower columns open no editor
constexpr int kMinChoiceEditorColumn = 10;

// The cell's text as the model's GBK bytes, not the display string, so nothing is converted on the
// way to an editor. A cell without data gives an empty string.
std::string GbkOf(const QModelIndex& index)
{
    return index.data(PageTableModel::GbkTextRole).toByteArray().toStdString();
}
} // namespace

PageRowDelegate::PageRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

// Centred on the row's height; paint draws the pixmap at this rectangle's top left corner.
QRect PageRowDelegate::IconRect(const QRect& cell)
{
    const int top = cell.top() + (cell.height() - kRowIconSize) / 2;
    return QRect(cell.left() + kIconIndent, top, kRowIconSize, kRowIconSize);
}

// Where the icon's strip ends and the label's background begins. NumberColumnWidth relies on this
// being a fixed distance from the cell's left edge.
int PageRowDelegate::LabelLeft(const QRect& cell)
{
    return cell.left() + kIconIndent + kRowIconSize + kIconGap;
}

QColor PageRowDelegate::HighlightColour(const QPalette& palette)
{
    // The selection is shown the same with and without the focus.
    return palette.color(QPalette::Active, QPalette::Highlight);
}

QColor PageRowDelegate::HighlightTextColour(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::HighlightedText);
}

// The selected state comes from the model's SelectedRole, not from option.state, which follows
// Qt's selection model. The painter is shared with the other cells, so its font and pen are put
// back at the end.
void PageRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const bool highlighted = index.data(PageTableModel::SelectedRole).toBool();
    const QColor text = highlighted ? HighlightTextColour(option.palette)
                                    : option.palette.color(QPalette::Active, QPalette::Text);
    const QColor background = highlighted ? HighlightColour(option.palette)
                                          : option.palette.color(QPalette::Active, QPalette::Base);
    const QRect cell = option.rect;

    if (index.column() == 0) {
        const int labelLeft = LabelLeft(cell);
        // The strip under the icon keeps the base colour even in a selected row; only the part
        // from the label on is highlighted. The icon itself shows the selection through its
        // highlighted variant.
        painter->fillRect(QRect(cell.left(), cell.top(), labelLeft - cell.left(), cell.height()),
            option.palette.color(QPalette::Active, QPalette::Base));
        // QRect::right() is the last pixel inside the cell, hence the + 1 here and in TextRect.
        painter->fillRect(
            QRect(labelLeft, cell.top(), cell.right() - labelLeft + 1, cell.height()), background);
        const int iconIndex = index.data(PageTableModel::IconIndexRole).toInt();
        const QRect iconRect = IconRect(cell);
        if (highlighted)
            painter->drawPixmap(
                iconRect.topLeft(), icons_.Highlighted(iconIndex, HighlightColour(option.palette)));
        else
            painter->drawPixmap(iconRect.topLeft(), icons_.Icon(iconIndex));
    } else {
        painter->fillRect(cell, background);
    }
    const QRect textRect = TextRect(option, index);

    const QString shown = ShownText(option, index);
    // In a column narrower than its margins TextRect has no positive width, and nothing is
    // written.
    if (!shown.isEmpty() && textRect.width() > 0) {
        painter->setFont(option.font);
        painter->setPen(text);
        // Only the horizontal alignment is the model's; the text is always centred vertically.
        const auto alignment
            = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
        painter->drawText(textRect, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    }
    painter->restore();
}

// The margins are counted in spaces of the row's font: two on each side, but in the first column
// one after the icon's strip and two at the right. NumberColumnWidth is the inverse of the
// first-column case, so the two must change together.
QRect PageRowDelegate::TextRect(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect cell = option.rect;
    const int blanks = 2 * QFontMetrics(option.font).horizontalAdvance(QLatin1Char(' '));
    if (index.column() == 0) {
        const int labelLeft = LabelLeft(cell);
        return QRect(labelLeft, cell.top(), cell.right() - labelLeft + 1, cell.height())
            .adjusted(blanks / 2, 0, -blanks, 0);
    }
    return cell.adjusted(blanks, 0, -blanks, 0);
}

int PageRowDelegate::NumberColumnWidth(int textWidth, const QFont& font)
{
    // TextRect of the first column, solved for the cell's width.
    const int blanks = 2 * QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    // An empty QRect starts at 0, so LabelLeft gives the strip's width alone. With a space 4 wide
    // and a text of 30, the column needs the strip plus 4 + 30 + 8.
    return LabelLeft(QRect()) + blanks / 2 + textWidth + blanks;
}

// Used by paint and helpEvent alike, so the tooltip's test for a cut text agrees with what is on
// the screen.
QString PageRowDelegate::ShownText(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QString display = index.data(Qt::DisplayRole).toString();
    // A font descriptor and a content differ most at their ends ("6mm半", "6mm全"; the last
    // number of a wire): those are cut in the middle.
    const auto column = static_cast<PageColumn>(index.column());
    const Qt::TextElideMode mode = column == PageColumn::Font || column == PageColumn::Content
        ? Qt::ElideMiddle
        : Qt::ElideRight;
    return QFontMetrics(option.font).elidedText(display, mode, TextRect(option, index).width());
}

bool PageRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The whole text of a cell that shows it cut.
    const QString display = index.data(Qt::DisplayRole).toString();
    if (display.isEmpty() || ShownText(option, index) == display) {
        // Removes a tip still showing from another cell; returning true marks the event as
        // handled.
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), display, view->viewport(), option.rect);
    return true;
}

// The same for every cell whatever its text: four spaces wide, and the font's height plus 6.
QSize PageRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QFontMetrics metrics(option.font);
    return QSize(metrics.horizontalAdvance(QLatin1Char(' ')) * 4, metrics.height() + 6);
}

// ---- editors ----

QStringList PageRowDelegate::ChoiceItems(int column)
{
    QStringList items;
    // Checked before the cast to PageColumn; a column outside the grid has no items.
    if (column < 0 || column >= kPageColumnCount)
        return items;
    for (const std::string& item : DropDownItems(static_cast<PageColumn>(column)))
        items.push_back(GbkToQString(item));
    return items;
}

int PageRowDelegate::ChoiceColumnWidth(const QStringList& items, const QFont& font)
{
    // Measured on a box of the editor's kind: the text, the arrow and the frame.
    CellChoiceEditor probe(QPersistentModelIndex(), items, nullptr, nullptr);
    // The font must be set before sizeHint is read, as the hint is measured with it. A hint of 60
    // gives a column of 67, in which updateEditorGeometry makes the box 64 wide.
    probe.setFont(font);
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return probe.sizeHint().width() + kEditorInset + kEditorShrink;
}

// Returning null tells the view that no editor opens: for a column outside the grid, one whose
// kind is None, or one too narrow.
QWidget* PageRowDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() < 0 || index.column() >= kPageColumnCount)
        return nullptr;
    // The view behind the viewport the editors sit on takes the focus back.
    QWidget* list = parent->parentWidget() ? parent->parentWidget() : parent;
    // Qt declares this method const, but the connections need a non-const receiver whose Finished
    // emits signals. As the connections' context, the delegate also ends them when it is
    // destroyed.
    auto* self = const_cast<PageRowDelegate*>(this);
    const int width = option.rect.width();
    switch (PageColumnInfo(static_cast<PageColumn>(index.column())).editor) {
    case EditorKind::Text: {
        if (width < kMinTextEditorColumn)
            return nullptr;
        auto* editor = new CellTextEditor(index, list, parent);
        editor->setFont(option.font);
        connect(editor, &CellTextEditor::finished, self,
            [self, editor](bool cancelled) { self->Finished(editor, cancelled); });
        connect(
            editor, &CellTextEditor::characterRefused, self, &PageRowDelegate::characterRefused);
        connect(editor, &QLineEdit::textChanged, self, &PageRowDelegate::textEditorChanged);
        connect(editor, &QLineEdit::selectionChanged, self, &PageRowDelegate::textEditorChanged);
        textEditor_ = editor;
        return editor;
    }
    case EditorKind::DropDown: {
        if (width < kMinChoiceEditorColumn)
            return nullptr;
        auto* editor = new CellChoiceEditor(index, ChoiceItems(index.column()), list, parent);
        editor->setFont(option.font);
        // The box is narrower than its column; the list that drops down is at least the column's
        // full width.
        if (QAbstractItemView* items = editor->view())
            items->setMinimumWidth(width);
        connect(editor, &CellChoiceEditor::finished, self,
            [self, editor](bool cancelled) { self->Finished(editor, cancelled); });
        choiceEditor_ = editor;
        return editor;
    }
    case EditorKind::None:
        break;
    }
    return nullptr;
}

void PageRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* text = qobject_cast<CellTextEditor*>(editor))
        text->Load(GbkOf(index));
    else if (auto* choice = qobject_cast<CellChoiceEditor*>(editor))
        choice->Load(GbkOf(index));
}

// Called by the view in answer to commitData. The bytes go back under the same role that
// setEditorData read them from.
void PageRowDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* text = qobject_cast<CellTextEditor*>(editor))
        model->setData(index, text->TextGbk(), PageTableModel::GbkTextRole);
    else if (auto* choice = qobject_cast<CellChoiceEditor*>(editor))
        model->setData(index, choice->TextGbk(), PageTableModel::GbkTextRole);
}

void PageRowDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QRect cell = option.rect;
    const int limit = editor->parentWidget() ? editor->parentWidget()->width() : cell.right() + 1;
    const int left = cell.left() + kEditorInset;
    // Stops at the viewport's edge. A cell at 100 that is 80 wide gives an editor from 104 to 181,
    // so 77 wide, if the viewport reaches that far.
    int right = std::min(left + cell.width() - kEditorShrink, limit);
    // A text editor already on the screen may be wider than its cell; a new layout keeps that
    // width, up to the viewport's edge, instead of shrinking it while the user types.
    if (qobject_cast<CellTextEditor*>(editor) && editor->isVisible())
        right = std::max(right, std::min(left + editor->width(), limit));
    // A width of at least 1 holds even when the cell starts beyond the viewport's edge. The cell's
    // last row of pixels stays uncovered.
    editor->setGeometry(QRect(left, cell.top(), std::max(1, right - left), cell.height() - 1));
}

// The view installs the delegate as a filter on its editors, and Qt's own version ends an edit on
// Tab, Enter, Escape or loss of focus. Passing everything on leaves that to the editors, whose
// finished signal is then the one way an edit ends here.
bool PageRowDelegate::eventFilter(QObject*, QEvent*)
{
    return false;
}

// The order matters: the view reads the editor's text during commitData and releases the editor on
// closeEditor. A cancelled edit skips the commit, so the model is not touched. NoHint keeps the
// view from opening an editor on a neighbouring cell.
void PageRowDelegate::Finished(QWidget* editor, bool cancelled)
{
    if (!cancelled)
        Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// The view deletes a closed editor later, from the event loop, so one that has finished can still
// exist; IsFinished keeps it from being taken for an open edit.
CellTextEditor* PageRowDelegate::OpenTextEditor() const
{
    return textEditor_ && !textEditor_->IsFinished() ? textEditor_.data() : nullptr;
}

CellChoiceEditor* PageRowDelegate::OpenChoiceEditor() const
{
    return choiceEditor_ && !choiceEditor_->IsFinished() ? choiceEditor_.data() : nullptr;
}

// The open editor of either kind, or null when no edit is going on.
QWidget* PageRowDelegate::OpenEditor() const
{
    if (CellTextEditor* text = OpenTextEditor())
        return text;
    return OpenChoiceEditor();
}

} // namespace lumtrax
