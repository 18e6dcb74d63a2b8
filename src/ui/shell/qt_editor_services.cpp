/*
 * Answers each request of the EditorServices interface by passing it to a dialog function, a print
 * command or a system call, and returns the result unchanged. The class has no fields of its own:
 * state, settings and hooks pass through as references, and no call depends on an earlier one.
 * Commands that hold only the interface, as PdfExportCommand does, can therefore run with another
 * implementation.
 */
#include "ui/shell/qt_editor_services.h"

#include "ui/dialogs/background_pictures_dialog.h"
#include "ui/dialogs/font_choice.h"
#include "ui/dialogs/print_progress_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/dialogs/table_import_dialog.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/installed_data.h"
#include "ui/shell/import_export_commands.h"
#include "ui/shell/pdf_export_command.h"

#include <QDesktopServices>
#include <QUrl>

#include <ctime>

namespace lumtrax {

std::optional<QString> QtEditorServices::ChooseLabelFileToOpen(
    QWidget* parent, const QString& initialName)
{
    return RunOpenLabelFileDialog(parent, initialName);
}

std::optional<QString> QtEditorServices::ChooseLabelFileToSave(
    QWidget* parent, const QString& initialName)
{
    return RunSaveLabelFileDialog(parent, initialName);
}

std::optional<QString> QtEditorServices::ChooseExportFile(QWidget* parent)
{
    return RunExportFileDialog(parent);
}

std::optional<QString> QtEditorServices::ChooseImportFile(QWidget* parent)
{
    return RunImportFileDialog(parent);
}

std::optional<QString> QtEditorServices::ChooseTableFile(QWidget* parent, const QString& current)
{
    return RunTableFileDialog(parent, current);
}

std::optional<QString> QtEditorServices::ChoosePdfFile(QWidget* parent, const QString& initialName)
{
    // PdfExportCommand::Run arrives here through the interface, so RunPdfFileDialog must show the
    // dialog itself; calling ChoosePdfFile from there would recurse without end.
    return RunPdfFileDialog(parent, initialName);
}

std::optional<QString> QtEditorServices::ChoosePictureFile(QWidget* parent, const QString& current)
{
    return RunPictureFileDialog(parent, current);
}

std::optional<ChosenFont> QtEditorServices::ChooseFont(
    QWidget* parent, const std::optional<ChosenFont>& preset, int dpiY)
{
    return RunFontChoiceDialog(parent, preset, dpiY);
}

bool QtEditorServices::RunPrintSettings(
    QWidget* parent, EditorState& state, SettingsFile& settings, const PrintSettingsHooks& hooks)
{
    return RunPrintSettingsCommand(parent, state, settings, hooks);
}

void QtEditorServices::RunPrint(QWidget* parent, EditorState& state, SettingsFile& settings,
    TransferIndicator& indicator, const PrintSettingsHooks& hooks, UserPrompts& prompts)
{
    // Passes itself along so that the print command can use the other services while it runs.
    RunPrintCommand(parent, state, settings, indicator, hooks, prompts, *this);
}

QString QtEditorServices::InstalledManual()
{
    return InstalledManualPath();
}

bool QtEditorServices::OpenInViewer(const QString& path)
{
    // fromLocalFile keeps characters with a meaning in URLs as part of the path: in
    // "/docs/a#1.pdf" the "#1" would otherwise be read as a fragment.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int64_t QtEditorServices::NowSeconds()
{
    // This is wall-clock time in whole seconds, so it can step backwards when the system clock is
    // set.
    return static_cast<int64_t>(std::time(nullptr));
}

} // namespace lumtrax
