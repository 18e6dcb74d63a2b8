#pragma once

// Paints the cells of the page grid from the core flags: the whole row highlighted when the
// page is selected (from the left edge of the first column's text to the row's end), the row
// icon in the first column, and each text on one line, vertically centred, cut with an
// ellipsis (font and content in the middle, the others at the end); a cut text shows whole in
// its tool tip. The view adds the focus frame, the grid lines and the empty-list hint.
//
// It also owns the in-place editors: a text box on the content, a drop-down list on the
// columns with fixed values. It makes them, loads the cell's text into them, lays them over
// the cell and stores what they end with through the model's setData.

#include "ui/views/row_icons.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace lumtrax {

class CellChoiceEditor;
class CellTextEditor;

class PageRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PageRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Where a cell's text goes and the text as it is shown there, cut to fit.
    static QRect TextRect(const QStyleOptionViewItem& option, const QModelIndex& index);
    static QString ShownText(const QStyleOptionViewItem& option, const QModelIndex& index);

    // No editor on a column without one, or on one too narrow to hold it (4 dots or less for
    // the text box, 9 for the drop-down list).
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // From 4 dots right of the cell's left edge to 3 dots short of its right edge (never beyond
    // the grid), one dot less high than the row; a text box that has widened keeps its width.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

    // The editor that is open, or nullptr.
    CellTextEditor* OpenTextEditor() const;
    CellChoiceEditor* OpenChoiceEditor() const;
    QWidget* OpenEditor() const;

    // The items of a column's drop-down list (UTF-8), empty for columns without one.
    static QStringList ChoiceItems(int column);
    // The width a column needs for its drop-down editor to show each of `items` (as stored)
    // whole, in the interface's language.
    static int ChoiceColumnWidth(const QStringList& items, const QFont& font);

    // Layout of the first column of a row whose cell is `cell`: the icon rectangle and the
    // left edge of the label (where the highlight starts).
    static QRect IconRect(const QRect& cell);
    static int LabelLeft(const QRect& cell);
    // The width of a first column that shows a page number `textWidth` wide whole.
    static int NumberColumnWidth(int textWidth, const QFont& font);

    // Colours of a highlighted row.
    static QColor HighlightColour(const QPalette& palette);
    static QColor HighlightTextColour(const QPalette& palette);

Q_SIGNALS:
    // The text editor refused a character GBK cannot hold.
    void characterRefused(const QString& character);
    // The open text editor's text or selection changed (what it can undo, cut or copy).
    void textEditorChanged();

protected:
    // The editors end themselves (Enter, Esc, the focus leaving them); Qt's own handling of
    // their keys and focus is not theirs.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Turns an editor's end into the view's commit and close.
    void Finished(QWidget* editor, bool cancelled);

    RowIcons icons_;
    mutable QPointer<CellTextEditor> textEditor_;
    mutable QPointer<CellChoiceEditor> choiceEditor_;
};

} // namespace lumtrax
