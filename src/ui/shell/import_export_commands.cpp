/*
 * Connects the choosers, questions and dialogs of export and import to the core functions that do
 * the work. A command asks the services for a path, PathOf turns a cancelled or blank answer into
 * nothing, and the path goes on to a core function or to the table dialog. The imports change the
 * shared EditorState directly and then call the hooks, so that the view can follow.
 */
#include "ui/shell/import_export_commands.h"

#include "ui/platform/editor_services.h"

#include "core/document/editor_state.h"
#include "core/document/table_import.h"
#include "core/document/text_export.h"
#include "core/document/text_import.h"
#include "core/document/text_import_encoding.h"
#include "core/model/fit_test.h"
#include "core/model/gbk.h"
#include "core/model/user_prompts.h"
#include "ui/dialogs/table_import_dialog.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/qt_strings.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace lumtrax {

namespace {

// Gives the free functions below a tr() with a translation context, since they belong to no
// QObject class.
struct ImportExportTexts
{
    Q_DECLARE_TR_FUNCTIONS(ImportExportTexts)
};

} // namespace

QStringList ExportFileFilters()
{
    return { ImportExportTexts::tr("导出页面信息(*.txt)"), ImportExportTexts::tr("所有文件(*.*)") };
}

QStringList ImportFileFilters()
{
    return { ImportExportTexts::tr("文本文件(*.txt)"), ImportExportTexts::tr("页面信息文件(*.lab)"),
        ImportExportTexts::tr("所有文件(*.*)") };
}

namespace {

std::optional<QString> RunTextFileDialog(QWidget* parent, bool save)
{
    QFileDialog dialog(parent, save ? ImportExportTexts::tr("导出") : ImportExportTexts::tr("导入"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(save ? ExportFileFilters() : ImportFileFilters());
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    FitFileDialog(dialog);
    // An accepted dialog with an empty list counts as cancelled, as constFirst needs at least one
    // element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// The chosen path as the file system's bytes, without blanks around it.
std::string ChosenPath(const QString& chosen)
{
    return std::string(Trim(QStringToFileName(chosen)));
}

} // namespace

std::optional<QString> RunExportFileDialog(QWidget* parent)
{
    return RunTextFileDialog(parent, true);
}

std::optional<QString> RunImportFileDialog(QWidget* parent)
{
    return RunTextFileDialog(parent, false);
}

ImportExportCommands::ImportExportCommands(EditorState& state, UserPrompts& prompts,
    EditorServices& services, QWidget* anchor, Hooks hooks)
    : state_(state)
    , prompts_(prompts)
    , services_(services)
    , anchor_(anchor)
    , hooks_(std::move(hooks))
{ }

// anchor_ is a QPointer and turns null once its widget is destroyed; dialogs then open without a
// parent.
QWidget* ImportExportCommands::DialogParent() const
{
    return anchor_ ? anchor_->window() : nullptr;
}

std::optional<QString> ImportExportCommands::PathOf(const std::optional<QString>& chosen)
{
    // The test uses the same trimmed bytes that the file functions get, so a name of blanks alone
    // ends the command like a cancel.
    if (!chosen || ChosenPath(*chosen).empty())
        return std::nullopt;
    return chosen->trimmed();
}

bool ImportExportCommands::CanExport() const
{
    return !state_.pages.empty();
}

void ImportExportCommands::Export()
{
    if (!CanExport())
        return;
    // The scope is asked before the file, so a cancel here ends the command without opening the
    // chooser.
    const ExportScope scope = AskExportScope(state_.pages, prompts_);
    if (scope == ExportScope::Cancel)
        return;
    if (const std::optional<QString> chosen = PathOf(services_.ChooseExportFile(DialogParent())))
        ExportPages(state_.pages, ChosenPath(*chosen), scope, prompts_);
}

void ImportExportCommands::Import()
{
    if (const std::optional<QString> chosen = PathOf(services_.ChooseImportFile(DialogParent())))
        ImportFile(*chosen);
}

void ImportExportCommands::ImportFile(const QString& chosen)
{
    const std::string path = ChosenPath(chosen);
    // The file name alone picks the way, for a chosen file and a dropped one alike.
    // ImportTableFile calls the hooks itself, hence the early return.
    if (IsTableFileName(path)) {
        ImportTableFile(chosen);
        return;
    }
    ImportFileConvertingUtf8(state_, path, prompts_);
    // Also without a page read, the first selected row may have lost its selection.
    if (hooks_.pagesChanged)
        hooks_.pagesChanged();
}

void ImportExportCommands::ImportTable()
{
    if (const std::optional<QString> chosen = PathOf(services_.ChooseTableFile(DialogParent(), {})))
        ImportTableFile(*chosen);
}

void ImportExportCommands::ImportTableFile(const QString& path)
{
    if (!hooks_.fitContext)
        return;
    const FitContext fit = hooks_.fitContext();
    const std::optional<size_t> first = state_.pages.FirstSelected();
    // A copy of the first selected page's record, or nothing without a selection. The dialog gets
    // a pointer to it, so it must be declared before the dialog to outlive it.
    const std::optional<PageRecord> format
        = first ? std::optional<PageRecord>(state_.pages.page(*first).Record()) : std::nullopt;
    TableImportDialog dialog(format ? &*format : nullptr, fit, services_, DialogParent());
    if (!dialog.Load(path)) {
        prompts_.Warning(kImportOpenErrorMessage);
        return;
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The namespace is spelled out because the member ImportTable hides the free function here.
    // The import gets the same fit context as the dialog.
    const TableImportSummary summary
        = lumtrax::ImportTable(state_, dialog.FileBytes(), dialog.Options(), fit);
    if (hooks_.pagesChanged)
        hooks_.pagesChanged();
    // The selection is read again because the import may have changed it; `first` is the row from
    // before.
    if (hooks_.showRow)
        if (const std::optional<size_t> shown = state_.pages.FirstSelected())
            hooks_.showRow(*shown);
    prompts_.Information(TableImportMessage(summary));
}

} // namespace lumtrax
