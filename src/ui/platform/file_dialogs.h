#pragma once

// The label file choosers of the file commands, and what every file chooser of the program
// shares.

#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

namespace lumtrax {

// QFileDialog with the filter "标签文件(*.lab)" / "所有文件(*.*)" and the default extension .lab,
// preset with `initialName`: the label file to open, or the file to save to (the user has agreed
// to replace an existing one); nothing when cancelled.
std::optional<QString> RunOpenLabelFileDialog(QWidget* parent, const QString& initialName);
std::optional<QString> RunSaveLabelFileDialog(QWidget* parent, const QString& initialName);

// The filter list of the label file choosers.
QStringList LabelFileFilters();

// Every file chooser of the program, before it runs: Qt's own dialog (where the desktop offers
// none) opens large enough and with its size, type and date columns as wide as their texts.
void FitFileDialog(QFileDialog& dialog);

} // namespace lumtrax
