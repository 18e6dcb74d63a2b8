#pragma once

// Paints the cells of the page grid from the core flags: the whole row highlighted when the
// page is selected (from the left edge of the first column's text to the row's end), the row
// icon in the first column, and each text on one line, vertically centred, cut with an
// ellipsis. The view adds the focus frame, the grid lines and the empty-list hint.

#include "ui/views/row_icons.h"

#include <QStyledItemDelegate>

namespace lumtrax {

class PageRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PageRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Layout of the first column of a row whose cell is `cell`: the icon rectangle and the
    // left edge of the label (where the highlight starts).
    static QRect IconRect(const QRect& cell);
    static int LabelLeft(const QRect& cell);

    // Colours of a highlighted row.
    static QColor HighlightColour(const QPalette& palette);
    static QColor HighlightTextColour(const QPalette& palette);

private:
    RowIcons icons_;
};

} // namespace lumtrax
