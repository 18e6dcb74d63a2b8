/*
 * Asks which of the printer's fixed fonts replaces a page's font, and whether that holds for this
 * page or for all further ones. The answer starts as the one for a closed dialog and is
 * overwritten in Take when a button is pressed, so a valid answer can be read however the dialog
 * ended. DialogFontReplacement runs the dialog for the print job and hands that answer back.
 */
#include "ui/dialogs/font_replace_dialog.h"

#include "core/model/fixed_fonts.h"
#include "ui/dialogs/fixed_size_dialog.h"
#include "ui/platform/interface_translation.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumtrax {
namespace {

// Side of the square icon in logical pixels; the drawing coordinates in Icon are laid out for it.
constexpr int kIconSize = 32;

} // namespace

FontReplaceDialog::FontReplaceDialog(QWidget* parent)
    : QDialog(parent)
    , choice_(ClosedFontReplacementChoice())
{
    setWindowTitle(tr("字体替换"));
    setObjectName(QStringLiteral("fontReplaceDialog"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("fontReplaceIcon"));
    icon->setPixmap(Icon(devicePixelRatioF()));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("fontList"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are added in font index order, because Take passes the row number on as the font's
    // index.
    for (int i = 0; i < kReplacementFontCount; ++i)
        // The printer's name of the font, in the interface's language; the choice is its row.
        list_->addItem(CoreText(FixedFont(i).longName));
    list_->setCurrentRow(kDefaultReplacementIndex);
    // Measured after the rows exist, since an empty list has no row height. The list is made to
    // show all rows without scrolling: six rows of 18 pixels and a frame of 1 need 108 + 2 + 4 =
    // 114.
    const int rowHeight = list_->sizeHintForRow(0);
    list_->setFixedHeight(rowHeight * kReplacementFontCount + 2 * list_->frameWidth() + 4);
    // Keep one entry selected: a click with the control key must not leave the list empty.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // A control click removes the selection but leaves the current item, so that item can be
        // selected again.
        if (list_->selectedItems().isEmpty() && list_->currentItem())
            list_->currentItem()->setSelected(true);
    });

    replaceCurrent_ = new QPushButton(tr("替换当前"), this);
    replaceCurrent_->setObjectName(QStringLiteral("replaceCurrentButton"));
    replaceCurrent_->setDefault(true);
    replaceAllButton_ = new QPushButton(tr("替换全部"), this);
    replaceAllButton_->setObjectName(QStringLiteral("replaceAllButton"));
    // A push button in a dialog becomes the default while it has the focus; switching that off
    // keeps Enter from replacing the font on all pages by way of this button.
    replaceAllButton_->setAutoDefault(false);
    connect(replaceCurrent_, &QPushButton::clicked, this, [this] { Take(0); });
    connect(replaceAllButton_, &QPushButton::clicked, this, [this] { Take(1); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(replaceCurrent_);
    buttons->addWidget(replaceAllButton_);
    buttons->addStretch();

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->addWidget(icon, 0, 0, 3, 1);
    grid->addWidget(
        new QLabel(tr("以文本方式打印，字体只能是下述列表中的某个。"), this), 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("请选择替换字体："), this), 1, 1, 1, 2);
    grid->addWidget(list_, 2, 1);
    grid->addLayout(buttons, 2, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    MakeFixedSize(*this);
}

// Records the answer and closes the dialog. Without a valid row the font set at the start is kept
// and just the scope changes.
void FontReplaceDialog::Take(int replaceAll)
{
    const int row = list_->currentRow();
    if (row >= 0 && row < kReplacementFontCount)
        choice_ = ChooseFontReplacement(row, replaceAll != 0);
    else
        choice_.replaceAll = replaceAll;
    accept();
}

QPixmap FontReplaceDialog::Icon(qreal devicePixelRatio)
{
    // The pixmap is allocated in device pixels but painted in logical ones: at a ratio of 1.5 it
    // is 48 pixels wide, and the code below still draws on a 32 by 32 square.
    QPixmap pixmap(QSize(kIconSize, kIconSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The word, dark on the left and top of the square.
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRectF(0, 2, kIconSize, 16), Qt::AlignHCenter | Qt::AlignVCenter,
        tr("字体", "the word on the dialog's icon: two or three letters"));

    // The red disc with its white cross, over the lower right of the word.
    const QRectF disc(13, 13, 18, 18);
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1.2));
    p.setBrush(QColor(0xd8, 0x18, 0x18));
    p.drawEllipse(disc);
    QPen cross(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(cross);
    // The centre is (13 + 9, 13 + 9) = (22, 22), so the strokes of the cross run between 17.5 and
    // 26.5 in both directions.
    const QPointF c = disc.center();
    const qreal r = 4.5;
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
    return pixmap;
}

// The result of exec is not needed, as choice() is valid after a close as well. The parent is held
// in a QPointer, which turns null if the widget is destroyed during the job; the dialog then opens
// without a parent.
FontReplacementChoice DialogFontReplacement::AskReplacementFont()
{
    FontReplaceDialog dialog(parent_);
    dialog.exec();
    return dialog.choice();
}

} // namespace lumtrax
