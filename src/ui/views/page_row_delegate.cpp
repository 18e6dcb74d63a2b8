#include "ui/views/page_row_delegate.h"

#include "ui/views/page_table_model.h"

#include <QPainter>

namespace lumtrax {

namespace {
constexpr int kIconIndent = 2; // from the row's left edge to the icon
constexpr int kIconGap = 2; // from the icon to the label
} // namespace

PageRowDelegate::PageRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

QRect PageRowDelegate::IconRect(const QRect& cell)
{
    const int top = cell.top() + (cell.height() - kRowIconSize) / 2;
    return QRect(cell.left() + kIconIndent, top, kRowIconSize, kRowIconSize);
}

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
    const int blanks = 2 * QFontMetrics(option.font).horizontalAdvance(QLatin1Char(' '));

    QRect textRect;
    if (index.column() == 0) {
        const int labelLeft = LabelLeft(cell);
        painter->fillRect(QRect(cell.left(), cell.top(), labelLeft - cell.left(), cell.height()),
            option.palette.color(QPalette::Active, QPalette::Base));
        painter->fillRect(
            QRect(labelLeft, cell.top(), cell.right() - labelLeft + 1, cell.height()), background);
        const int iconIndex = index.data(PageTableModel::IconIndexRole).toInt();
        const QRect iconRect = IconRect(cell);
        if (highlighted)
            painter->drawPixmap(
                iconRect.topLeft(), icons_.Highlighted(iconIndex, HighlightColour(option.palette)));
        else
            painter->drawPixmap(iconRect.topLeft(), icons_.Icon(iconIndex));
        textRect = QRect(labelLeft, cell.top(), cell.right() - labelLeft + 1, cell.height())
                       .adjusted(blanks / 2, 0, -blanks, 0);
    } else {
        painter->fillRect(cell, background);
        textRect = cell.adjusted(blanks, 0, -blanks, 0);
    }

    const QString display = index.data(Qt::DisplayRole).toString();
    if (!display.isEmpty() && textRect.width() > 0) {
        painter->setFont(option.font);
        painter->setPen(text);
        const QFontMetrics metrics(option.font);
        const QString shown = metrics.elidedText(display, Qt::ElideRight, textRect.width());
        const auto alignment
            = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
        painter->drawText(textRect, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    }
    painter->restore();
}

QSize PageRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QFontMetrics metrics(option.font);
    return QSize(metrics.horizontalAdvance(QLatin1Char(' ')) * 4, metrics.height() + 6);
}

} // namespace lumtrax
