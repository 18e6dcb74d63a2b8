/*
 * Builds a small modal-style box with a picture on the left, the program's texts on the right and
 * one button that closes it; all of it happens in the constructor.
 */
#include "ui/dialogs/about_dialog.h"

#include "ui/dialogs/dialog_pictures.h"
#include "ui/dialogs/fixed_size_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumtrax {

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("关于本系统"));
    // Removes the question-mark button from the title bar, as there is no help to show.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* picture = new QLabel(this);
    picture->setPixmap(DialogPicture(QStringLiteral("about.png")));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* name = new QLabel(
        tr("Lumtrax 线缆标识打印程序  版本 %1").arg(QString::fromUtf8(LUMTRAX_VERSION)), this);
    // font() gives a read-only reference, so a copy is changed and set back.
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* text
        = new QLabel(tr("编辑套管、热缩管、透明管、标签、标志条、缠绕标签和端子排标签的页面，\n"
                        "按打印机的可打印区域检查每一处修改，\n"
                        "以文本方式或图形方式经并口送往线缆标识打印机。"),
            this);
    auto* licence = new QLabel(tr("版权所有 © Lumtrax 的开发者"), this);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addSpacing(6);
    texts->addWidget(text);
    texts->addSpacing(6);
    texts->addWidget(licence);
    // Takes up spare height so that the texts stay at the top beside the picture.
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Replaces Qt's own label, which would depend on Qt's translations being loaded.
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // Ties the dialog's size to the layout's size hint, so longer translated texts widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    MakeFixedSize(*this);
}

} // namespace lumtrax
