/*
 * Builds the open and save choosers for label files on one shared path: Run sets up a QFileDialog,
 * passes it through FitFileDialog, shows it modally and returns the chosen path or nothing. The
 * two public functions differ in a single flag. FitFileDialog measures sample texts to set the
 * column widths at once, then leaves a handler behind that corrects the type column whenever a
 * folder has been loaded.
 */
#include "ui/platform/file_dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <initializer_list>

namespace lumtrax {

struct FileDialogTexts
{
    Q_DECLARE_TR_FUNCTIONS(FileDialogTexts)
};

QStringList LabelFileFilters()
{
    return { FileDialogTexts::tr("标签文件(*.lab)"), FileDialogTexts::tr("所有文件(*.*)") };
}

void FitFileDialog(QFileDialog& dialog)
{
    constexpr int kWidth = 800;
    constexpr int kHeight = 480;
    // Grows the dialog and never shrinks it: a width of 1000 stays, one of 640 becomes 800.
    dialog.resize(std::max(dialog.width(), kWidth), std::max(dialog.height(), kHeight));
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return; // the desktop's own dialog
    // The columns as Qt's file list fills them: sizes and dates in the system's locale.
    const QLocale locale = QLocale::system();
    const QFontMetrics metrics(view->font());
    const int room = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin)
        + metrics.horizontalAdvance(QStringLiteral("MM"));
    auto widest = [&](std::initializer_list<QString> texts) {
        int width = 0;
        for (const QString& text : texts)
            width = std::max(width, metrics.horizontalAdvance(text));
        return width + room;
    };
    // Samples near the widest of their kind: 1023 is still written in bytes, and one byte below
    // 1024 * 1024 * 1024 is still written in the unit below, with four digits before the decimals.
    const int size = widest(
        { locale.formattedDataSize(1023), locale.formattedDataSize(1024LL * 1024 * 1024 - 1) });
    const int type = widest({ FileDialogTexts::tr("CSV 文件") });
    // Day, month, hour and minute all have two digits here, so a format without leading zeros is
    // measured at its longest.
    const int date = widest({ locale.toString(
        QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat) });
    QHeaderView* header = view->header();
    // The name column takes the spare width, so the last column must not stretch as well or the
    // date would lose its measured width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    const int widths[] = { size, type, date };
    for (int column = 1; column <= 3 && column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, widths[column - 1]);
    }
    // The names of the file types are many; the column takes the widest of a folder once it
    // has been read, up to a limit.
    if (auto* files = qobject_cast<QFileSystemModel*>(view->model())) {
        // The view is the context object, so the connection ends with it and the captured pointer
        // stays valid. The width is captured by value because this function has returned by the
        // time a folder is loaded.
        QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view, type] {
            constexpr int kMostTypeWidth = 260;
            const int column = 2;
            view->resizeColumnToContents(column);
            QHeaderView* header = view->header();
            // Contents 400 wide give a column of 260; contents narrower than the measured type
            // text give the width of that text.
            header->resizeSection(
                column, std::clamp(header->sectionSize(column), type, kMostTypeWidth));
        });
    }
}

namespace {

std::optional<QString> Run(QWidget* parent, const QString& initialName, bool save)
{
    QFileDialog dialog(parent, save ? FileDialogTexts::tr("另存为") : FileDialogTexts::tr("打开"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(LabelFileFilters());
    dialog.setDefaultSuffix(QStringLiteral("lab"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    FitFileDialog(dialog);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    // The check for an empty list comes before constFirst, which needs at least one element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> RunOpenLabelFileDialog(QWidget* parent, const QString& initialName)
{
    return Run(parent, initialName, false);
}

std::optional<QString> RunSaveLabelFileDialog(QWidget* parent, const QString& initialName)
{
    return Run(parent, initialName, true);
}

} // namespace lumtrax
