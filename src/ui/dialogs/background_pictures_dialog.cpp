/*
 * Lets the user set one background picture path for each material and stores the paths in the
 * settings file. Edits stay in the line edits until Confirm writes them all, and changed_ records
 * whether there is anything to lose, so that reject can ask first. RunBackgroundPicturesCommand
 * runs the dialog and, once it is accepted, looks the picture up again for the editor.
 */
#include "ui/dialogs/background_pictures_dialog.h"

#include "core/document/document_state.h"
#include "core/document/editor_state.h"
#include "core/model/print_settings.h"
#include "core/model/settings_file.h"
#include "ui/platform/editor_services.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/qt_strings.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumtrax {

BackgroundPicturesDialog::BackgroundPicturesDialog(
    SettingsFile& settings, EditorServices& services, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
    , services_(services)
{
    setWindowTitle(tr("设置背景图片"));

    auto* grid = new QGridLayout;
    const BkPicturePaths paths = ReadBkPicturePaths(settings_);
    // The material index ties together the path, the field, the browse button and the grid row.
    for (int m = 0; m < kMaterialCount; ++m) {
        const QString material = CoreText(MaterialName(m));
        auto* label = new QLabel(tr("%1:").arg(material), this);
        fields_[m] = new QLineEdit(FileNameToQString(paths[m]), this);
        fields_[m]->setMinimumWidth(320);
        label->setBuddy(fields_[m]);
        browse_[m] = new QPushButton(QStringLiteral("..."), this);
        // Push buttons in a dialog are auto-default unless told otherwise; switching it off here
        // and on the close button leaves Enter to the confirm button.
        browse_[m]->setAutoDefault(false);
        browse_[m]->setToolTip(tr("选择%1的图片").arg(material));
        grid->addWidget(label, m, 0);
        grid->addWidget(fields_[m], m, 1);
        grid->addWidget(browse_[m], m, 2);
        // textEdited reports typing only, not setText, so filling the fields leaves changed_ alone
        // and Browse has to set it itself.
        connect(fields_[m], &QLineEdit::textEdited, this, [this] { changed_ = true; });
        connect(browse_[m], &QPushButton::clicked, this, [this, m] { Browse(m); });
    }

    ok_ = new QPushButton(tr("确定"), this);
    ok_->setDefault(true);
    close_ = new QPushButton(tr("关闭"), this);
    close_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &BackgroundPicturesDialog::Confirm);
    // Escape and the title bar's close box also end in reject(), so the question about unsaved
    // changes covers every way of leaving without confirming.
    connect(close_, &QPushButton::clicked, this, &BackgroundPicturesDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
}

PictureFileChoice PictureFileChoiceFor(const QString& current)
{
    PictureFileChoice choice { BackgroundPicturesDialog::tr("材料图片(*.bmp)"), {} };
    const QFileInfo file(current.trimmed());
    // A blank path is tested separately because its directory would be the current one, which
    // exists. Only the folder has to exist: the path of a deleted picture still opens the dialog
    // where it used to be.
    if (!file.filePath().isEmpty() && file.dir().exists())
        choice.directory = file.dir().absolutePath();
    return choice;
}

std::optional<QString> RunPictureFileDialog(QWidget* parent, const QString& current)
{
    const PictureFileChoice choice = PictureFileChoiceFor(current);
    QFileDialog dialog(parent, BackgroundPicturesDialog::tr("打开"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(choice.nameFilter);
    // With no usable folder the dialog keeps its own starting directory.
    if (!choice.directory.isEmpty())
        dialog.setDirectory(choice.directory);
    FitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void BackgroundPicturesDialog::Browse(int material)
{
    const std::optional<QString> chosen
        = services_.ChoosePictureFile(this, fields_[material]->text());
    // Cancelling leaves both the field and changed_ as they were.
    if (!chosen)
        return;
    fields_[material]->setText(QDir::toNativeSeparators(*chosen));
    changed_ = true;
}

// Writes the paths of all materials, edited or not, and closes the dialog as accepted. The confirm
// button and the Yes answer in reject both come here.
void BackgroundPicturesDialog::Confirm()
{
    BkPicturePaths paths;
    for (int m = 0; m < kMaterialCount; ++m)
        paths[m] = QStringToFileName(fields_[m]->text());
    WriteBkPicturePaths(settings_, paths);
    accept();
}

// Closes at once when nothing was changed; otherwise the answer decides between saving, discarding
// and staying open.
void BackgroundPicturesDialog::reject()
{
    if (!changed_) {
        QDialog::reject();
        return;
    }
    QMessageBox box(QMessageBox::Question, QString(), tr("背景图片文件设置有改动，保存吗？"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.button(QMessageBox::Yes)->setText(tr("是(&Y)"));
    box.button(QMessageBox::No)->setText(tr("否(&N)"));
    box.button(QMessageBox::Cancel)->setText(tr("取消"));
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the question with Escape counts as Cancel, so the edits are not lost by it.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        Confirm();
        break;
    case QMessageBox::No:
        // The base class version is called, as calling this override again would only repeat the
        // question.
        QDialog::reject();
        break;
    default: // Cancel keeps the dialog open
        break;
    }
}

bool RunBackgroundPicturesCommand(
    QWidget* parent, EditorState& state, SettingsFile& settings, EditorServices& services)
{
    BackgroundPicturesDialog dialog(settings, services, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Runs after the dialog has written the new paths, since the lookup is given the same
    // settings. A dialog that was not accepted returns earlier and leaves the editor state alone.
    LookUpPicture(state, settings);
    return true;
}

} // namespace lumtrax
