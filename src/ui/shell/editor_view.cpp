/*
 * Carries out the editor's commands on one EditorState and keeps the page grid, the preview and
 * the edit history in step with it. A command enters through Run, which checks that it is enabled,
 * settles an open in-place edit, opens a history step and then dispatches. Changes to the page
 * list also reach PageWatch, which starts a timer, and FollowPages then brings the preview up to
 * date when the event loop next has control. Opening, closing or replacing the document passes a
 * save question first. The grid, the observers and the command objects refer to the same state, so
 * the order in which they are made and taken down matters.
 */
#include "ui/shell/editor_view.h"

#include "core/document/document_state.h"
#include "core/document/edit_history.h"
#include "core/document/format_commands.h"
#include "core/document/label_file.h"
#include "core/document/page_list_operations.h"
#include "core/document/page_series.h"
#include "core/drawing/background_pictures.h"
#include "core/model/file_error.h"
#include "core/model/fit_test.h"
#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"
#include "core/printing/print_progress_rules.h"
#include "ui/dialogs/background_pictures_dialog.h"
#include "ui/dialogs/font_choice.h"
#include "ui/dialogs/length_dialog.h"
#include "ui/dialogs/page_series_dialog.h"
#include "ui/dialogs/print_progress_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/dialogs/printer_port_dialog.h"
#include "ui/dialogs/repeat_dialog.h"
#include "ui/platform/editor_services.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/qt_font_measurer.h"
#include "ui/platform/qt_strings.h"
#include "ui/shell/clipboard_commands.h"
#include "ui/shell/import_export_commands.h"
#include "ui/shell/pdf_export_command.h"
#include "ui/views/page_list_view.h"
#include "ui/views/preview_controller.h"
#include "ui/views/preview_window.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

#include <cmath>

namespace lumtrax {

namespace {

// The sound switch is kept in the settings under this section; the constructor reads it and
// ToggleSound writes it.
constexpr const char* kPreviewSection = "Preview";
constexpr const char* kSoundKey = "Sound";
constexpr const char* kHelpFile = "Lumtrax2.chm";
// QT_TRANSLATE_NOOP only marks the text for translation; tr() looks it up where it is shown, so
// the context named here must stay that of the class.
constexpr const char* kHelpMissingMessage
    = QT_TRANSLATE_NOOP("lumtrax::EditorView", "找不到系统帮助文件Lumtrax2.chm!");
constexpr const char* kManualNotOpenedMessage
    = QT_TRANSLATE_NOOP("lumtrax::EditorView", "没有能打开使用手册的浏览器。\n使用手册在：");

// The list fills the view with its own frame pushed out of sight, and is never smaller than
// 90 x 60.
constexpr int kListMinWidth = 90;
constexpr int kListMinHeight = 60;

std::string Trimmed(const std::string& text)
{
    return std::string(Trim(text));
}

} // namespace

// Hears every change of the pages and of the selection; the preview follows them once the
// command that made them is done.
class EditorView::PageWatch : public PageListObserver
{
public:
    explicit PageWatch(QTimer& timer)
        : timer_(timer)
    { }
    void PagesChanged(const PageListChange&) override { Later(); }
    void SelectionChanged() override { Later(); }
    void ColumnsSetUpChanged() override { Later(); }

private:
    // A running timer is left alone, so a command that changes fifty pages and the selection still
    // leads to one timeout and one look at the preview.
    void Later()
    {
        if (!timer_.isActive())
            timer_.start();
    }
    QTimer& timer_;
};

EditorView::EditorView(
    SettingsFile& settings, UserPrompts& prompts, EditorServices& services, QWidget* parent)
    : QWidget(parent)
    , settings_(settings)
    , prompts_(prompts)
    , services_(services)
    , recentFiles_(std::make_unique<RecentFileList>())
    , measurer_(std::make_unique<QtFontMeasurer>())
    , transferIndicator_(std::make_unique<TransferIndicator>())
{
    state_.sound = settings_.ReadInt(kPreviewSection, kSoundKey, 1);
    // The screen's resolution, which the fit test and the grid's fonts are measured at; read
    // again from the view's own screen when it is first shown.
    state_.dpiX = logicalDpiX();
    state_.dpiY = logicalDpiY();
    LookUpPicture(state_, settings_);
    recentFiles_->Load(settings_);

    preview_ = std::make_unique<PreviewController>(this, state_, settings_, prompts_);
    preview_->shownChanged = [this] { Q_EMIT commandStateChanged(); };
    preview_->made = [this](PreviewWindow* window) { Q_EMIT previewWindowMade(window); };
    // With an interval of 0 the timeout comes as soon as the event loop has control again,
    // normally after the running command has returned. A dialog's own event loop lets it fire as
    // well, so FollowPages must cope with a command that is still half way.
    followTimer_.setSingleShot(true);
    followTimer_.setInterval(0);
    connect(&followTimer_, &QTimer::timeout, this, &EditorView::FollowPages);
    pageWatch_ = std::make_unique<PageWatch>(followTimer_);
    state_.pages.AddObserver(*pageWatch_);

    // The history must exist before the grid, which is given a reference to it.
    history_ = std::make_unique<EditHistory>(state_);
    pageList_ = new PageListView(state_, prompts_, *history_, this);
    setFocusProxy(pageList_);

    connect(pageList_, &PageListView::rowClicked, this,
        [this](int row) { UpdatePreview(PreviewOrigin::Click, row); });
    connect(pageList_, &PageListView::arrowKeyPressed, this,
        [this](int row) { UpdatePreview(PreviewOrigin::ArrowKey, row); });
    connect(pageList_, &PageListView::cellChanged, this, &EditorView::OnCellChanged);
    connect(pageList_, &PageListView::pagesChanged, this, &EditorView::commandStateChanged);
    connect(
        pageList_, &PageListView::selectionStateChanged, this, &EditorView::commandStateChanged);
    // Undo and redo follow the text editor's own text while it is open.
    connect(pageList_, &PageListView::textEditorChanged, this, &EditorView::commandStateChanged);

    // The hooks call FitContext() each time a command needs one instead of keeping a result, so
    // the resolution that showEvent stores later is taken up.
    importExport_ = std::make_unique<ImportExportCommands>(state_, prompts_, services_, this,
        ImportExportCommands::Hooks { [this] { PagesChanged(); }, [this] { return FitContext(); },
            [this](size_t row) { pageList_->ScrollToRow(row); } });
    pdfExport_ = std::make_unique<PdfExportCommand>(state_, prompts_, services_, this);
    clipboard_ = std::make_unique<ClipboardCommands>(state_, *pageList_, prompts_,
        ClipboardCommands::Hooks { [this] { PagesChanged(); },
            [this] { Q_EMIT commandStateChanged(); }, [this] { return FitContext(); } });
}

EditorView::~EditorView()
{
    // Unregistered while the list and the watch both still exist; afterwards a change in the list
    // no longer reaches the timer.
    state_.pages.RemoveObserver(*pageWatch_);
    // The grid's model watches state_.pages; Qt would delete the grid with the other children
    // only after state_ is gone.
    delete pageList_;
    pageList_ = nullptr;
}

QString EditorView::Title() const
{
    return FileNameToQString(WindowTitle(state_.documentPath));
}

// ---- enabling ----

PreviewWindow* EditorView::previewWindow() const
{
    return preview_->Window();
}

// Answers for the preview window alone; for the other checkable commands false here says nothing
// about their state.
bool EditorView::IsChecked(EditorCommand command) const
{
    return command == EditorCommand::PreviewWindow && preview_->IsShown();
}

// The switch has no default label, so a command added without a case ends at the final false and
// Run refuses it. The answer is worked out afresh from the state at each call, and
// commandStateChanged is the signal to ask again.
bool EditorView::IsEnabled(EditorCommand command) const
{
    const PageList& pages = state_.pages;
    switch (command) {
    case EditorCommand::FileNew:
    case EditorCommand::FileOpen:
    case EditorCommand::Exit:
    case EditorCommand::InsertSeries:
    case EditorCommand::PrintSetup:
    case EditorCommand::Sound:
    case EditorCommand::Manual:
    case EditorCommand::About:
    case EditorCommand::ToolBar:
    case EditorCommand::StatusBar:
    case EditorCommand::LanguageSystem:
    case EditorCommand::LanguageChinese:
    case EditorCommand::LanguageEnglish:
        return true;
    case EditorCommand::FileSave:
    case EditorCommand::FileSaveAs:
        return !pages.empty();
    // Follows the same choice as Undo() below: while a text editor is open its own typing counts,
    // even when the history has steps to take back. Redo works alike.
    case EditorCommand::Undo:
        if (const QLineEdit* editor = pageList_->TextEditor())
            return editor->isUndoAvailable();
        return history_->CanUndo();
    case EditorCommand::Redo:
        if (const QLineEdit* editor = pageList_->TextEditor())
            return editor->isRedoAvailable();
        return history_->CanRedo();
    case EditorCommand::RecentFile1:
    case EditorCommand::RecentFile2:
    case EditorCommand::RecentFile3:
        // These three commands have an entry, so the optional can be read without a test. With two
        // files in the list, entry 1 is enabled and entry 2 is not, since 2 < 2 is false.
        return *RecentFileEntry(command) < recentFiles_->size();
    case EditorCommand::InsertPage:
        return CanInsertPage(pages);
    case EditorCommand::DeleteSelected:
        return CanDeleteSelectedPages(pages);
    case EditorCommand::DeleteAll:
        return CanDeleteAllPages(pages);
    case EditorCommand::SelectAll:
        return !pages.empty();
    case EditorCommand::MoveUp:
        return CanMovePageUp(pages);
    case EditorCommand::MoveDown:
        return CanMovePageDown(pages);

    case EditorCommand::Print:
        // Printing waits for the start-up message and needs a page.
        return state_.printEnabled && !pages.empty();
    case EditorCommand::Export:
        return importExport_->CanExport();
    case EditorCommand::ExportPdf:
        return pdfExport_->CanRun();
    case EditorCommand::Import:
    case EditorCommand::ImportTable:
        return importExport_->CanImport();
    case EditorCommand::Cut:
        return clipboard_->CanCut();
    case EditorCommand::Copy:
        return clipboard_->CanCopy();
    case EditorCommand::Paste:
        return clipboard_->CanPaste();
    case EditorCommand::PasteAsPages:
        return clipboard_->CanPasteAsPages();
    case EditorCommand::BackgroundPictures:
    case EditorCommand::PreviewWindow:
    case EditorCommand::PrinterPort:
        return true;
    case EditorCommand::RefreshPreview:
        return preview_->IsShown();

    case EditorCommand::FontDialog:
        return CanChooseFont(pages.SelectedCount(), state_.printSettings.printMode);
    case EditorCommand::FixedFont2Half:
    case EditorCommand::FixedFont2Full:
    case EditorCommand::FixedFont3Half:
    case EditorCommand::FixedFont3Full:
    case EditorCommand::FixedFont6Half:
    case EditorCommand::FixedFont6Full:
        return CanChooseFixedFont(pages.SelectedCount(), state_.printSettings.printMode);
    case EditorCommand::SpacingNarrow:
    case EditorCommand::SpacingMedium:
    case EditorCommand::SpacingWide:
    case EditorCommand::DirectionHorizontal:
    case EditorCommand::DirectionVertical:
    case EditorCommand::DirectionTurned:
    case EditorCommand::LinesOne:
    case EditorCommand::LinesTwo:
    case EditorCommand::BorderNone:
    case EditorCommand::BorderRectangle:
    case EditorCommand::BorderRound:
    case EditorCommand::BorderPointed:
    case EditorCommand::BorderLeftPointed:
    case EditorCommand::BorderRightPointed:
    case EditorCommand::Length:
    case EditorCommand::Repeat:
        return CanFormatSelection(pages.SelectedCount());
    }
    return false;
}

void EditorView::Run(EditorCommand command)
{
    // Tested before the open edit is touched, so a disabled command leaves the user's typing as it
    // is.
    if (!IsEnabled(command))
        return;
    // Comes before the step is opened; in the other order, the text stored by ending an edit would
    // be mixed into the command's own step.
    ApplyOpenEditRule(command);
    // Everything the command changes is one step (an edit it ends first is one of its own).
    std::optional<EditHistory::Scope> step;
    // Undo and redo have no kind, so no step is open while they move through the history. For the
    // others the scope lasts until Run returns and covers whichever case is taken.
    if (const std::optional<EditKind> kind = StepKindOf(command))
        step.emplace(*history_, *kind);
    switch (command) {
    case EditorCommand::Undo:
        Undo();
        break;
    case EditorCommand::Redo:
        Redo();
        break;
    case EditorCommand::FileNew:
        NewDocument();
        break;
    case EditorCommand::FileOpen:
        OpenDocument();
        break;
    case EditorCommand::FileSave:
        SaveDocument();
        break;
    case EditorCommand::FileSaveAs:
        SaveDocumentAs();
        break;
    case EditorCommand::RecentFile1:
    case EditorCommand::RecentFile2:
    case EditorCommand::RecentFile3:
        OpenRecentFile(static_cast<int>(*RecentFileEntry(command)));
        break;
    case EditorCommand::PrintSetup:
        PrintSettings();
        break;
    case EditorCommand::Print:
        services_.RunPrint(
            window(), state_, settings_, *transferIndicator_, PrintHooks(), prompts_);
        break;
    case EditorCommand::PrinterPort:
        RunPrinterPortCommand(window(), settings_, prompts_);
        break;
    case EditorCommand::InsertPage:
        InsertPage();
        break;
    case EditorCommand::InsertSeries:
        InsertSeries();
        break;
    case EditorCommand::DeleteSelected:
        DeleteSelectedPages();
        break;
    case EditorCommand::DeleteAll:
        DeleteAllPages();
        break;
    case EditorCommand::SelectAll:
        pageList_->SelectAllPages();
        UpdatePreview();
        break;
    case EditorCommand::MoveUp:
        MovePageUp();
        break;
    case EditorCommand::MoveDown:
        MovePageDown();
        break;
    case EditorCommand::Sound:
        ToggleSound();
        break;
    case EditorCommand::Manual:
        ShowHelp();
        break;
    case EditorCommand::BackgroundPictures:
        if (RunBackgroundPicturesCommand(window(), state_, settings_, services_))
            UpdatePreview();
        break;
    case EditorCommand::PreviewWindow:
        preview_->Toggle();
        UpdatePreview();
        break;
    case EditorCommand::RefreshPreview:
        preview_->Refresh();
        break;
    case EditorCommand::FontDialog:
        ChooseFont();
        break;
    case EditorCommand::Length:
        ChooseLength();
        break;
    case EditorCommand::Repeat:
        ChooseRepeat();
        break;
    case EditorCommand::Export:
        importExport_->Export();
        break;
    case EditorCommand::ExportPdf:
        pdfExport_->Run();
        break;
    case EditorCommand::Import:
        importExport_->Import();
        break;
    case EditorCommand::ImportTable:
        importExport_->ImportTable();
        break;
    case EditorCommand::Cut:
        clipboard_->Cut();
        break;
    case EditorCommand::Copy:
        clipboard_->Copy();
        break;
    case EditorCommand::Paste:
        clipboard_->Paste();
        break;
    case EditorCommand::PasteAsPages:
        clipboard_->PasteAsPages();
        break;
    // The spacing, direction, line count, border and fixed font commands arrive here and share one
    // path. Commands with neither a case nor a format value, such as Exit, ToolBar, StatusBar,
    // About and the languages, change nothing here and just lead to the signal.
    default:
        if (FormatValueOf(command))
            ApplyFormatCommand(command);
        break;
    }
    Q_EMIT commandStateChanged();
}

// ---- in-place edits ----

void EditorView::ApplyOpenEditRule(EditorCommand command)
{
    // TakeDroppedFiles calls this too, because a drop does the work of a command without passing
    // through Run.
    switch (Info(command).openEdit) {
    case OpenEdit::Keep:
        break;
    case OpenEdit::End:
        pageList_->EndEdit();
        break;
    case OpenEdit::Drop:
        pageList_->AbandonEdit();
        break;
    // With a text editor open nothing happens here, as the command will act on that editor's text;
    // ending the edit would take the text away from it. A drop-down edit has no such text and is
    // ended.
    case OpenEdit::TextFirst:
        if (!pageList_->TextEditor())
            pageList_->EndEdit();
        break;
    }
}

// The grid reports row and column as int. Negative values are turned away before the casts, as -1
// would become a huge size_t, and the column must name a PageColumn.
void EditorView::OnCellChanged(int row, int column)
{
    if (row < 0 || column < 0 || column >= kPageColumnCount)
        return;
    const EditOutcome outcome = HandleCellEdit(
        state_, static_cast<size_t>(row), static_cast<PageColumn>(column), FitContext(), prompts_);
    if (outcome.refreshPreview)
        UpdatePreview();
    Q_EMIT commandStateChanged();
}

// ---- files ----

void EditorView::DocumentPathTaken()
{
    // The functions that change the path are also handed the recent-file list, so the title and
    // the recent files are announced together.
    Q_EMIT titleChanged(Title());
    Q_EMIT recentFilesChanged();
}

void EditorView::PagesChanged()
{
    // The grid paints on its viewport, so that is the widget to update. The preview is not touched
    // here: it follows through PageWatch, or by a separate call of UpdatePreview.
    pageList_->viewport()->update();
    Q_EMIT commandStateChanged();
}

bool EditorView::SavePrompt()
{
    // The question takes the focus from an open editor, which ends the edit: Yes saves the
    // edited text too.
    pageList_->EndEdit();
    // True means go on, both after a save and when nothing was saved; Stop is the one answer that
    // keeps the caller from replacing the document.
    return RunSavePrompt(state_, prompts_) != SavePromptOutcome::Stop;
}

// The discard ends with its block, before the signals go out, so that whoever asks about undo in
// answer to them meets the new document's history. The print settings come last and so apply to
// the empty, untitled document.
void EditorView::NewDocument()
{
    if (!SavePrompt())
        return;
    {
        // The pages dropped are not kept: the new document has a history of its own.
        EditHistory::Discard fresh(*history_);
        state_.pages.RemoveAll();
        TakeDocumentPath(state_, *recentFiles_, kUntitledPath);
    }
    DocumentPathTaken();
    PagesChanged();
    PrintSettings();
}

void EditorView::OpenDocument()
{
    if (!SavePrompt())
        return;
    // The path is read after the save question, because saving an untitled document may just have
    // given it a name.
    std::optional<QString> chosen
        = services_.ChooseLabelFileToOpen(window(), FileNameToQString(state_.documentPath));
    if (!chosen)
        return;
    OpenFile(*chosen);
}

namespace {

bool HasSuffix(const QString& path, const char* suffix)
{
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

bool IsLabelFilePath(const QString& path)
{
    return HasSuffix(path, ".lab");
}

bool IsImportFilePath(const QString& path)
{
    return HasSuffix(path, ".txt") || HasSuffix(path, ".csv") || HasSuffix(path, ".tsv");
}

} // namespace

// Accepts either a single label file or one or more import files, never a mixture: "a.lab" with
// "b.txt" is refused, "b.TXT" with "c.csv" is taken. The test for an empty list is needed because
// all_of is true for an empty range.
bool EditorView::CanTakeDroppedFiles(const QStringList& paths)
{
    if (paths.size() == 1 && IsLabelFilePath(paths.front()))
        return true;
    return !paths.isEmpty() && std::all_of(paths.begin(), paths.end(), IsImportFilePath);
}

void EditorView::TakeDroppedFiles(const QStringList& paths)
{
    if (!CanTakeDroppedFiles(paths))
        return;
    // Looking at the first path is enough: the check above lets a label file through only when it
    // is alone.
    if (IsLabelFilePath(paths.front())) {
        ApplyOpenEditRule(EditorCommand::FileOpen);
        if (SavePrompt())
            OpenFile(paths.front());
        return;
    }
    ApplyOpenEditRule(EditorCommand::Import);
    for (const QString& path : paths) {
        // Each file gets a step of its own, so undo takes back a drop of three files one file at a
        // time.
        EditHistory::Scope step(*history_, EditKind::Import);
        importExport_->ImportFile(path);
    }
}

// Does not ask about unsaved changes; OpenDocument and TakeDroppedFiles have done so before they
// call it. The history is cleared only after a successful open, as its steps belong to the earlier
// document, and a failed open leaves them. The repaint happens in both cases, while the title and
// recent files are announced only on success.
bool EditorView::OpenFile(const QString& chosen)
{
    EditHistory::Scope step(*history_, EditKind::Open);
    const bool opened
        = OpenDocumentAt(state_, *recentFiles_, QStringToFileName(chosen), settings_, prompts_);
    if (opened)
        history_->Clear();
    PagesChanged();
    if (opened)
        DocumentPathTaken();
    return opened;
}

// An untitled document has no file to write to and goes through the file choice. The modified flag
// falls only after a successful write, so after a failed one the save question still comes.
void EditorView::SaveDocument()
{
    if (IsUntitled(state_.documentPath)) {
        SaveDocumentAs();
        return;
    }
    if (WriteLabelFile(state_.documentPath, state_, prompts_))
        state_.modified = false;
}

void EditorView::SaveDocumentAs()
{
    std::optional<QString> chosen
        = services_.ChooseLabelFileToSave(window(), FileNameToQString(state_.documentPath));
    // A cancelled choice or a failed save leaves the title and the recent files unannounced.
    if (chosen && SaveDocumentAt(state_, *recentFiles_, QStringToFileName(*chosen), prompts_))
        DocumentPathTaken();
}

// The entry counts from 0. A missing file is reported before the open edit is ended and before the
// save question, so such a choice leaves the document and the typing alone.
void EditorView::OpenRecentFile(int entry)
{
    if (entry < 0 || static_cast<size_t>(entry) >= recentFiles_->size())
        return;
    // A copy, not a reference into the list: OpenDocumentAt is given the same list to change while
    // it still needs this path.
    const std::string path = Trimmed(recentFiles_->entries()[static_cast<size_t>(entry)]);
    if (!QFileInfo::exists(FileNameToQString(path))) {
        prompts_.Information(kRecentFileMissingMessage);
        return;
    }
    // An open edit makes the question come even for an unchanged document: the edited text
    // would otherwise be dropped without asking.
    const bool editing = pageList_->IsEditing();
    // The flag above has to be read before this call, after which no edit is open any more.
    pageList_->EndEdit();
    if (RunSavePrompt(state_, prompts_, editing) == SavePromptOutcome::Stop)
        return;
    EditHistory::Scope step(*history_, EditKind::Open);
    const bool opened = OpenDocumentAt(state_, *recentFiles_, path, settings_, prompts_);
    if (opened)
        history_->Clear();
    PagesChanged();
    if (!opened)
        return;
    DocumentPathTaken();
    // The position is passed counted from 1, so the second recent file, entry 1 here, goes in as
    // 2.
    recentFiles_->WriteBackAfterOpening(settings_, entry + 1);
}

// Returns false when the window must stay open. After a save the document's path joins the recent
// files in memory; WriteRecentFilesBack is what puts the list into the settings. The last return
// is for a value outside the enumeration.
bool EditorView::CloseRequest()
{
    pageList_->EndEdit();
    switch (RunSavePrompt(state_, prompts_)) {
    case SavePromptOutcome::Stop:
        return false;
    case SavePromptOutcome::Saved:
        recentFiles_->Add(state_.documentPath);
        Q_EMIT recentFilesChanged();
        return true;
    case SavePromptOutcome::Continue:
        return true;
    }
    return true;
}

void EditorView::WriteRecentFilesBack()
{
    recentFiles_->Save(settings_);
}

// ---- pages ----

void EditorView::InsertPage()
{
    // The qualified name is needed: inside the class, plain InsertPage means this member function
    // and hides the free function that does the work. The same holds for the deleting and moving
    // commands below.
    const std::optional<size_t> row = lumtrax::InsertPage(state_);
    if (!row)
        return;
    pageList_->ScrollToRow(*row);
    PagesChanged();
}

void EditorView::InsertSeries()
{
    // Page counts are unsigned, so the limit is capped before subtracting. If the limit were 100
    // and the list held 120 pages, this gives 100 - 100 = 0 where a plain subtraction would wrap
    // to a huge number.
    const size_t room = kDocumentPageLimit - std::min(kDocumentPageLimit, state_.pages.size());
    const std::optional<PageSeries> series = RunPageSeriesDialog(window(), room);
    if (!series)
        return;
    const SeriesOutcome outcome = InsertPageSeries(state_, *series, FitContext());
    PagesChanged();
    if (const std::optional<size_t> first = state_.pages.FirstSelected())
        pageList_->ScrollToRow(*first);
    UpdatePreview();
    // The message comes last, when the grid and the preview already show the new pages it speaks
    // of.
    if (outcome.pagesNotFitting > 0)
        prompts_.Information(SeriesMessage(outcome));
}

void EditorView::DeleteSelectedPages()
{
    if (lumtrax::DeleteSelectedPages(state_, prompts_))
        PagesChanged();
}

void EditorView::DeleteAllPages()
{
    // Ending the edit is handed over as a callback, which leaves it to the deletion's own steps
    // when, and whether, the open edit is ended.
    if (lumtrax::DeleteAllPages(state_, prompts_, [this] { pageList_->EndEdit(); }))
        PagesChanged();
}

void EditorView::MovePageUp()
{
    // Nothing is repainted when the page could not move. The row is asked for after the move, so
    // the grid scrolls to where the selection now is.
    if (lumtrax::MovePageUp(state_)) {
        if (auto row = state_.pages.FirstSelected())
            pageList_->ScrollToRow(*row);
        PagesChanged();
    }
}

void EditorView::MovePageDown()
{
    if (lumtrax::MovePageDown(state_)) {
        if (auto row = state_.pages.FirstSelected())
            pageList_->ScrollToRow(*row);
        PagesChanged();
    }
}

// ---- format ----

FitContext EditorView::FitContext() const
{
    return FitContextOf(state_, *measurer_);
}

// A format function reports what it touched and this carries it out, so the preview is not redrawn
// for a change that does not show in it.
void EditorView::AfterFormat(const CommandOutcome& outcome)
{
    if (outcome.refreshPreview)
        UpdatePreview();
    if (outcome.repaintList)
        pageList_->viewport()->update();
}

void EditorView::ApplyFormatCommand(EditorCommand command)
{
    // Tested again although Run has done so, because ending the open edit lies between the two
    // tests.
    if (!IsEnabled(command))
        return;
    const std::optional<FormatValue> value = FormatValueOf(command);
    if (!value)
        return;
    // The type needs its full name here, since the member function FitContext hides it inside the
    // class.
    const lumtrax::FitContext fit = FitContext();
    // One overload for each alternative of FormatValue: std::visit picks it by the type held, so a
    // Border leads to SetBorder and a LineCount to SetLineCount. A new alternative without an
    // overload does not compile. The members are references, which is enough because the visitor
    // is used up within the statement below. The fixed font's pointer is dereferenced and must not
    // be null.
    struct Apply
    {
        EditorState& state;
        const lumtrax::FitContext& fit;
        UserPrompts& prompts;
        CommandOutcome operator()(Spacing s) { return SetSpacing(state, s, fit, prompts); }
        CommandOutcome operator()(Direction d) { return SetDirection(state, d, fit, prompts); }
        CommandOutcome operator()(LineCount n)
        {
            return SetLineCount(state, n.lines, fit, prompts);
        }
        CommandOutcome operator()(Border b) { return SetBorder(state, b, fit, prompts); }
        CommandOutcome operator()(const FixedFontInfo* f)
        {
            return SetFixedFont(state, f->code, fit, prompts);
        }
    };
    AfterFormat(std::visit(Apply { state_, fit, prompts_ }, *value));
}

void EditorView::ChooseFont()
{
    if (!IsEnabled(EditorCommand::FontDialog))
        return;
    const std::optional<ChosenFont> chosen
        = services_.ChooseFont(window(), FontDialogPreset(state_), state_.dpiY);
    // A cancelled dialog is passed on as an empty choice, not returned on early, so SetChosenFont
    // decides what the cancel means for the list and the preview. Length and repeat count go the
    // same way.
    AfterFormat(SetChosenFont(state_, chosen, FitContext(), prompts_));
}

void EditorView::ChooseLength()
{
    if (!IsEnabled(EditorCommand::Length))
        return;
    // The dialog lives in its own block and is gone before SetLength runs, which may put up a
    // message of its own.
    std::optional<LengthSpec> chosen;
    {
        LengthDialog dialog(LengthDialogPreset(state_), window());
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.Spec();
    }
    AfterFormat(SetLength(state_, chosen, FitContext(), prompts_));
}

void EditorView::ChooseRepeat()
{
    if (!IsEnabled(EditorCommand::Repeat))
        return;
    std::optional<int> chosen;
    {
        RepeatDialog dialog(RepeatDialogPreset(state_), window());
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.Count();
    }
    AfterFormat(SetRepeatCount(state_, chosen));
}

// ---- other commands ----

PrintSettingsHooks EditorView::PrintHooks()
{
    // The hooks capture this view, so they must not be kept longer than it lives. The material's
    // number goes unused because the lookup reads it from the state.
    PrintSettingsHooks hooks;
    // The print settings hold the new material by then.
    hooks.lookUpPicture = [this](int) { LookUpPicture(state_, settings_); };
    hooks.updatePreview = [this] { UpdatePreview(); };
    return hooks;
}

void EditorView::PrintSettings()
{
    // OnStartup comes here without passing through Run, so the step is opened here as well.
    EditHistory::Scope step(*history_, EditKind::PrintSettings);
    services_.RunPrintSettings(window(), state_, settings_, PrintHooks());
    Q_EMIT commandStateChanged();
}

// ---- undo and redo ----

void EditorView::Undo()
{
    // An open text editor takes back its own typing, as a text box does.
    if (QLineEdit* editor = pageList_->TextEditor()) {
        editor->undo();
        return;
    }
    AfterStep(history_->Undo());
}

void EditorView::Redo()
{
    // While a text editor is open the key belongs to it even when it has nothing to redo; the page
    // history is not used as a second choice.
    if (QLineEdit* editor = pageList_->TextEditor()) {
        editor->redo();
        return;
    }
    AfterStep(history_->Redo());
}

// Brings the window in line with a step just taken back or repeated; an empty outcome means there
// was none. The picture is looked up before the preview is drawn, since a changed header may call
// for another one.
void EditorView::AfterStep(const std::optional<EditHistory::Outcome>& outcome)
{
    if (!outcome)
        return;
    if (outcome->headerChanged)
        LookUpPicture(state_, settings_);
    if (outcome->shownRow)
        pageList_->ScrollToRow(*outcome->shownRow);
    PagesChanged();
    UpdatePreview();
}

QString EditorView::StepText(EditorCommand command) const
{
    const QString text = CommandTableText(Info(command).text);
    // The text editor's own typing has no name.
    if (pageList_->TextEditor())
        return text;
    std::optional<EditKind> kind;
    if (command == EditorCommand::Undo)
        kind = history_->UndoKind();
    else if (command == EditorCommand::Redo)
        kind = history_->RedoKind();
    // The result is the menu text, a space and the step's name. Without a step, or for a command
    // other than undo and redo, the kind stays empty and the plain menu text is returned.
    return kind ? text + QLatin1Char(' ') + CoreText(EditKindName(*kind)) : text;
}

void EditorView::ToggleSound()
{
    // Flips between 1 and 0; a hand-written value other than 1 (which counts as on) becomes 1.
    state_.sound = state_.sound == 1 ? 0 : 1;
    settings_.WriteInt(kPreviewSection, kSoundKey, state_.sound);
}

void EditorView::ShowHelp()
{
    // A help file in the current folder comes first; else the installed manual. Where no viewer
    // takes the help file, the manual is the next best.
    const QFileInfo help(QString::fromUtf8(kHelpFile));
    // A relative name, so it is looked for in the current folder; the viewer gets the absolute
    // path, which does not depend on its own folder.
    if (help.exists() && services_.OpenInViewer(help.absoluteFilePath()))
        return;
    const QString manual = services_.InstalledManual();
    if (manual.isEmpty() || !QFileInfo::exists(manual)) {
        prompts_.Warning(tr(kHelpMissingMessage).toStdString());
        return;
    }
    // The message ends with the manual's path, so that the user can open it by hand.
    if (!services_.OpenInViewer(manual))
        prompts_.Warning(
            QString(tr(kManualNotOpenedMessage) + QDir::toNativeSeparators(manual)).toStdString());
}

void EditorView::OnStartup()
{
    // Set before the print settings open, because until then IsEnabled refuses Print. The
    // commandStateChanged at the end of PrintSettings then lets the menus find it enabled.
    state_.printEnabled = true;
    PrintSettings();
    Q_EMIT startedUp();
}

// ---- preview ----

void EditorView::UpdatePreview(PreviewOrigin origin, int row)
{
    // With nothing selected the preview keeps the page it has, even for a click. The test also
    // guarantees that FirstSelected below has a value.
    const PageList& pages = state_.pages;
    if (pages.SelectedCount() == 0 || pages.empty())
        return;
    size_t shown = *pages.FirstSelected();
    // A click or an arrow key reports its row before the selection has moved there, so the row is
    // used instead of the first selected page. It is held to the last page: with 5 pages, row 7
    // becomes 4.
    if ((origin == PreviewOrigin::Click || origin == PreviewOrigin::ArrowKey) && row >= 0) {
        shown = std::min(static_cast<size_t>(row), pages.size() - 1);
        // The selection the click or key makes next is that of this row.
        shownForInput_ = true;
    }
    ShowInPreview(shown);
}

void EditorView::ShowInPreview(size_t row)
{
    const PageList& pages = state_.pages;
    // Remembers what is on show for FollowPages to compare with. The page is stored as a record, a
    // copy, because a view into the list would change along with it and no difference would ever
    // be found.
    shown_ = Shown { row, pages.page(row).Record(), pages.selectionVersion() };
    const PageFormat page = DecodePage(pages.page(row), 0);
    preview_->ShowPage(page);
    Q_EMIT previewPageShown(page);
}

namespace {

// The columns the preview draws: all but the page number and the repeat count.
bool SameDrawing(const PageView& a, const PageView& b)
{
    // Leaving out the page number and the repeat count means that a page which only gets a new
    // number, or is printed more often, is not drawn again.
    for (int column = 0; column < kPageColumnCount; ++column) {
        const auto c = static_cast<PageColumn>(column);
        if (c != PageColumn::Number && c != PageColumn::Repeat && a[c] != b[c])
            return false;
    }
    return true;
}

} // namespace

// Called by the timer after changes to the pages or the selection, and draws only where the
// preview would otherwise be out of date. With the selection unchanged it stays on the row shown,
// which need not be the first selected one.
void EditorView::FollowPages()
{
    const PageList& pages = state_.pages;
    // A click has drawn its page already, and the selection it then makes must not lead back to
    // the first selected page. If the page was shown at selection version 7 and the click made it
    // 8, 8 is recorded as belonging to the page shown and nothing is drawn. The exchange clears
    // the flag at once, so it excuses a single run. A page whose content changed meanwhile goes on
    // to the tests below.
    if (std::exchange(shownForInput_, false) && shown_) {
        shown_->selectionVersion = pages.selectionVersion();
        if (shown_->row < pages.size() && SameDrawing(pages.page(shown_->row), shown_->page))
            return;
    }
    if (pages.SelectedCount() == 0)
        return;
    // The order of the tests matters: shown_ is read only once it is known to hold something. A
    // row beyond the end means the page shown was removed, and the first selected page takes its
    // place.
    if (!shown_ || shown_->selectionVersion != pages.selectionVersion()
        || shown_->row >= pages.size()) {
        UpdatePreview();
        return;
    }
    // The same selection: the page shown may have changed (a format, a paste, an edit).
    if (!SameDrawing(pages.page(shown_->row), shown_->page))
        ShowInPreview(shown_->row);
}

// ---- layout ----

void EditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    // The view's first showing: the dpi of the screen it is on, which the grid's fonts follow;
    // the preview opens as the settings say, once the main window is up, so that a window
    // manager stacks it above the main window, not below.
    shownOnce_ = true;
    if (const QScreen* shown = screen()) {
        state_.dpiX = static_cast<int>(std::lround(shown->logicalDotsPerInchX()));
        state_.dpiY = static_cast<int>(std::lround(shown->logicalDotsPerInchY()));
        pageList_->ApplyFonts();
    }
    // Queued, so it runs after this event has been dealt with. With the view as its context, the
    // call is dropped if the view is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { preview_->OpenAtStart(); }, Qt::QueuedConnection);
}

void EditorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With a frame of 1 and a view 300 wide, the list starts at -1 and is 302 wide, so its inside
    // covers exactly 0 to 300. A view of 50 by 40 would give 52 by 42, which the minimum raises to
    // 90 by 60; the view then cuts off what sticks out.
    const int frame = pageList_->frameWidth();
    pageList_->setGeometry(-frame, -frame, std::max(width() + 2 * frame, kListMinWidth),
        std::max(height() + 2 * frame, kListMinHeight));
}

} // namespace lumtrax
