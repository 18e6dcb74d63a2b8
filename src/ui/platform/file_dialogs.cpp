#include "ui/platform/file_dialogs.h"

#include <QFileDialog>

namespace lumtrax {

QStringList LabelFileFilters()
{
    return { QStringLiteral("标签文件(*.lab)"), QStringLiteral("所有文件(*.*)") };
}

namespace {

std::optional<QString> Run(QWidget* parent, const QString& initialName, bool save)
{
    QFileDialog dialog(parent, save ? QStringLiteral("另存为") : QStringLiteral("打开"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(LabelFileFilters());
    dialog.setDefaultSuffix(QStringLiteral("lab"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtFileDialogs::OpenLabelFile(QWidget* parent, const QString& initialName)
{
    return Run(parent, initialName, false);
}

std::optional<QString> QtFileDialogs::SaveLabelFile(QWidget* parent, const QString& initialName)
{
    return Run(parent, initialName, true);
}

} // namespace lumtrax
