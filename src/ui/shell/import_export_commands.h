#pragma once

// "导出...", "导入..." and "导入表格..." of the editor: the scope question, the file choosers,
// the table dialog and the messages around the core export and imports. No command touches the
// document path; the imports set the modified flag, export does not. A .csv or .tsv file
// chosen in 导入... goes to the table dialog, as 导入表格... does.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lumtrax {

class EditorServices;
struct EditorState;
struct FitContext;
class TableImportDialog;
class UserPrompts;

// The filters of the two choosers, in Qt's syntax.
QStringList ExportFileFilters();
QStringList ImportFileFilters();

// QFileDialog for the export file (default extension .txt, a question before an existing file
// is replaced) and for the import file; the chosen path, or nothing when cancelled.
std::optional<QString> RunExportFileDialog(QWidget* parent);
std::optional<QString> RunImportFileDialog(QWidget* parent);

class ImportExportCommands
{
public:
    struct Hooks
    {
        // The pages or their selection changed: repaint, look at the enabling rules again.
        std::function<void()> pagesChanged;
        // Where the fit test of imported pages measures.
        std::function<FitContext()> fitContext;
        // Brings a row into view (the first of those a table import selected).
        std::function<void(size_t row)> showRow;
    };

    // `state`, `prompts` and `services` must outlive the commands; the choosers of `services`
    // open over the window of `anchor`.
    ImportExportCommands(EditorState& state, UserPrompts& prompts, EditorServices& services,
        QWidget* anchor, Hooks hooks);

    // Export needs a page; import is always there.
    bool CanExport() const;
    static bool CanImport() { return true; }

    void Export();
    void Import();
    void ImportTable();
    // Import without its chooser: `path` as if it had been chosen there (a file dropped onto
    // the window).
    void ImportFile(const QString& path);

private:
    QWidget* DialogParent() const;
    // The path a chooser gave, without blanks around it; nothing when it was cancelled or left
    // blank.
    static std::optional<QString> PathOf(const std::optional<QString>& chosen);
    // The table dialog on a chosen file, then the import and its summary.
    void ImportTableFile(const QString& path);

    EditorState& state_;
    UserPrompts& prompts_;
    EditorServices& services_;
    QPointer<QWidget> anchor_;
    Hooks hooks_;
};

} // namespace lumtrax
