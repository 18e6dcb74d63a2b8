#pragma once

// "导出..." and "导入..." of the editor: the scope question, the file choosers and the
// messages around the core export and import. Neither command touches the document path;
// import sets the modified flag, export does not.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lumtrax {

struct EditorState;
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
        // Ends an open in-place edit with its text kept, before the pages are read or moved.
        std::function<void()> endEdit;
        // The pages or their selection changed: repaint, look at the enabling rules again.
        std::function<void()> pagesChanged;
    };

    // `state` and `prompts` must outlive the commands; the choosers open over the window of
    // `anchor`.
    ImportExportCommands(EditorState& state, UserPrompts& prompts, QWidget* anchor, Hooks hooks);

    // Export needs a page; import is always there.
    bool CanExport() const;
    static bool CanImport() { return true; }

    void Export();
    void Import();

    // The choosers; tests answer them.
    std::function<std::optional<QString>(QWidget* parent)> chooseExportFile = RunExportFileDialog;
    std::function<std::optional<QString>(QWidget* parent)> chooseImportFile = RunImportFileDialog;

private:
    QWidget* DialogParent() const;

    EditorState& state_;
    UserPrompts& prompts_;
    QPointer<QWidget> anchor_;
    Hooks hooks_;
};

} // namespace lumtrax
