#pragma once

// The editor: the hub that owns the editor state and the page grid and carries out every
// command of the menu. Each command is one method; IsEnabled gives its enabling rule, which
// the main window applies to its actions whenever the selection, the list or a mode changes.

#include "core/document/edit_history.h"
#include "core/document/editor_state.h"
#include "core/model/page_record.h"
#include "ui/shell/command_table.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lumtrax {

class ClipboardCommands;
class EditorServices;
class FontMeasurer;
class ImportExportCommands;
class PdfExportCommand;
class PageListView;
class PreviewController;
class PreviewWindow;
class TransferIndicator;
struct PrintSettingsHooks;
class RecentFileList;
class SettingsFile;
class UserPrompts;
struct CommandOutcome;
struct FitContext;
struct PageFormat;
struct ChosenFont;

class EditorView : public QWidget
{
    Q_OBJECT
public:
    // `settings`, `prompts` and `services` must outlive the view.
    EditorView(SettingsFile& settings, UserPrompts& prompts, EditorServices& services,
        QWidget* parent = nullptr);
    ~EditorView() override;

    EditorState& state() { return state_; }
    const EditorState& state() const { return state_; }
    PageListView* pageList() const { return pageList_; }
    RecentFileList& recentFiles() { return *recentFiles_; }
    const RecentFileList& recentFiles() const { return *recentFiles_; }
    SettingsFile& settings() { return settings_; }
    UserPrompts& prompts() { return prompts_; }
    // Export, import and the clipboard.
    ImportExportCommands& importExport() { return *importExport_; }
    PdfExportCommand& pdfExport() { return *pdfExport_; }
    ClipboardCommands& clipboard() { return *clipboard_; }
    // Every change of the document goes into it. A command or gesture that changes pages
    // outside Run opens an EditHistory::Scope on it, so that its changes are one step.
    EditHistory& history() { return *history_; }
    // The preview window once it has been made.
    PreviewWindow* previewWindow() const;

    // The window title for the current document.
    QString Title() const;

    // The enabling rule of a command.
    bool IsEnabled(EditorCommand command) const;
    // Whether a command's menu item carries a check mark.
    bool IsChecked(EditorCommand command) const;
    // Runs a command when it is enabled.
    void Run(EditorCommand command);
    // Keeps, ends or drops an open in-place edit as the command's row in the table says (Run
    // does this first).
    void ApplyOpenEditRule(EditorCommand command);

    // File commands.
    void NewDocument();
    void OpenDocument();
    void SaveDocument();
    void SaveDocumentAs();
    void OpenRecentFile(int entry); // 0 to 2
    // The open command without its file dialog: `path` as if it had been chosen there.
    bool OpenFile(const QString& path);
    // Files dropped onto the window, when they can be taken: one label file (.lab) opens as
    // the open command opens a chosen one, after the save question; text files (.txt) and
    // tables (.csv, .tsv) are imported one after another as 导入... imports a chosen one.
    static bool CanTakeDroppedFiles(const QStringList& paths);
    void TakeDroppedFiles(const QStringList& paths);
    // The save prompt: false when the command that asked must stop.
    bool SavePrompt();
    // The main window's close request: true when the window may close.
    bool CloseRequest();
    // Writes the recent-file list back to the settings (at exit).
    void WriteRecentFilesBack();

    // Page commands.
    void InsertPage();
    // "插入序列页面...": the pages of a pattern behind the first selected page, in its format.
    void InsertSeries();
    void DeleteSelectedPages();
    void DeleteAllPages();
    void MovePageUp();
    void MovePageDown();

    // Format commands.
    void ApplyFormatCommand(EditorCommand command);
    void ChooseFont();
    void ChooseLength();
    void ChooseRepeat();

    // Undo and redo: of the last step, or of the typing in an open text editor. The step's
    // pages are selected and scrolled into view and the preview follows.
    void Undo();
    void Redo();
    // The text of the undo or redo item: "撤销 删除页面", or "撤销" alone with nothing to undo
    // or while the text editor is open.
    QString StepText(EditorCommand command) const;

    // Other commands.
    void PrintSettings();
    void ToggleSound();
    void ShowHelp();

    // The start-up message, posted once the splash screen has gone: printing is enabled and
    // the print settings command runs.
    void OnStartup();

    // What asked for a preview refresh; it decides the row shown.
    enum class PreviewOrigin { Click, ArrowKey, Other };
    // The one entry point of every preview refresh: picks the row (after a click the clicked
    // row, after an arrow key the row it moves to, else the first selected one), decodes it
    // and hands it to the preview. Nothing is sent while no row is selected.
    void UpdatePreview(PreviewOrigin origin = PreviewOrigin::Other, int row = -1);

Q_SIGNALS:
    // The document path changed: the window title must follow.
    void titleChanged(const QString& title);
    // The entries of the recent-file list changed.
    void recentFilesChanged();
    // Something that the enabling rules look at may have changed.
    void commandStateChanged();
    // The start-up message has been handled.
    void startedUp();
    // The preview window has been made (it shows next).
    void previewWindowMade(QWidget* window);
    // A refresh handed the preview this decoded page.
    void previewPageShown(const PageFormat& page);

private:
    // The edit handler, run from within the grid's setData.
    void OnCellChanged(int row, int column);
    // The document took a path: the window title and the recent-file menu follow.
    void DocumentPathTaken();
    lumtrax::FitContext FitContext() const;
    void AfterFormat(const CommandOutcome& outcome);
    void AfterStep(const std::optional<EditHistory::Outcome>& outcome);
    PrintSettingsHooks PrintHooks();
    void PagesChanged();
    // Decodes a row and hands it to the preview; remembers what was shown.
    void ShowInPreview(size_t row);
    // After any change of the pages or the selection, whatever command made it: the preview
    // shows the page UpdatePreview would pick, once it differs from what it shows.
    void FollowPages();
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    SettingsFile& settings_;
    UserPrompts& prompts_;
    EditorServices& services_;
    EditorState state_;
    std::unique_ptr<RecentFileList> recentFiles_;
    std::unique_ptr<FontMeasurer> measurer_;
    std::unique_ptr<TransferIndicator> transferIndicator_;
    std::unique_ptr<PreviewController> preview_;
    std::unique_ptr<ImportExportCommands> importExport_;
    std::unique_ptr<PdfExportCommand> pdfExport_;
    std::unique_ptr<ClipboardCommands> clipboard_;
    // Made after state_ and gone before it: it watches the pages.
    std::unique_ptr<EditHistory> history_;
    PageListView* pageList_ = nullptr;
    bool shownOnce_ = false;

    class PageWatch;
    std::unique_ptr<PageWatch> pageWatch_;
    QTimer followTimer_;
    // What the preview was last handed, and the selection it was picked from.
    struct Shown
    {
        size_t row = 0;
        PageRecord page;
        uint64_t selectionVersion = 0;
    };
    std::optional<Shown> shown_;
    bool shownForInput_ = false; // a click or arrow key chose the row itself
};

} // namespace lumtrax
