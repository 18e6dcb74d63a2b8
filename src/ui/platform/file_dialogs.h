#pragma once

// The file choosers of the file commands, behind an interface so that tests can answer them.

#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

namespace lumtrax {

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // The chosen label file to open, or nothing when cancelled. `initialName` is preset.
    virtual std::optional<QString> OpenLabelFile(QWidget* parent, const QString& initialName) = 0;
    // The chosen file to save to (the user has agreed to replace an existing one), or nothing.
    virtual std::optional<QString> SaveLabelFile(QWidget* parent, const QString& initialName) = 0;
};

// QFileDialog with the filter "标签文件(*.lab)" / "所有文件(*.*)" and the default extension .lab.
class QtFileDialogs : public FileDialogs
{
public:
    std::optional<QString> OpenLabelFile(QWidget* parent, const QString& initialName) override;
    std::optional<QString> SaveLabelFile(QWidget* parent, const QString& initialName) override;
};

// The filter list of the label file choosers.
QStringList LabelFileFilters();

// Every file chooser of the program, before it runs: Qt's own dialog (where the desktop offers
// none) opens large enough and with its size, type and date columns as wide as their texts.
void FitFileDialog(QFileDialog& dialog);

} // namespace lumtrax
