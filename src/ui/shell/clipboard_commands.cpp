/*
 * Moves pages and text between the editor and the desktop clipboard. Copy and cut turn the
 * selected pages into a block and a plain text inside one QMimeData; paste reads the bytes back
 * and leaves their interpretation to PasteClipboardBlock. An open text editor takes cut, copy and
 * paste for itself, so each of these asks for it first. The Can functions answer the enabling
 * questions, and the hooks tell the owner when pages changed or when those questions need asking
 * again.
 */
#include "ui/shell/clipboard_commands.h"

#include "core/document/clipboard_block.h"
#include "core/document/editor_state.h"
#include "core/document/table_import.h"
#include "core/model/fit_test.h"
#include "core/model/gbk.h"
#include "core/model/user_prompts.h"
#include "ui/platform/qt_strings.h"
#include "ui/views/page_list_view.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

namespace lumtrax {

QString PagesMimeType()
{
    return QStringLiteral("application/x-lumtrax-pages");
}

// The block's bytes are copied, so the result does not depend on the string. A flag, not an empty
// text, tells whether a newline is due, because a selected page may have empty content: contents
// "" and "B" give "\nB", which keeps one line for each page.
QMimeData* MakePagesMimeData(const std::string& block, const PageList& pages)
{
    auto* data = new QMimeData;
    data->setData(PagesMimeType(), QByteArray(block.data(), static_cast<qsizetype>(block.size())));
    QString text;
    bool first = true;
    for (size_t row = 0; row < pages.size(); ++row) {
        if (!pages.IsSelected(row))
            continue;
        if (!first)
            text += QLatin1Char('\n');
        first = false;
        text += GbkToQString(pages.text(row, PageColumn::Content));
    }
    data->setText(text);
    return data;
}

// The limit counts bytes for the page block but UTF-16 units for text, since the text is cut
// before it is converted.
std::optional<std::string> PasteSourceBytes(const QMimeData* data)
{
    if (!data)
        return std::nullopt;
    // No block is longer than kClipboardBlockLimit: more of a large text is never needed.
    if (data->hasFormat(PagesMimeType()))
        return data->data(PagesMimeType())
            .left(static_cast<qsizetype>(kClipboardBlockLimit))
            .toStdString();
    if (data->hasText())
        return Utf8ToGbkLossy(
            data->text().left(static_cast<qsizetype>(kClipboardBlockLimit)).toStdString());
    return std::nullopt;
}

// Looks at the offered formats without fetching the data, so true does not mean that a paste will
// succeed.
bool OffersPastableData(const QMimeData* data)
{
    return data && (data->hasFormat(PagesMimeType()) || data->hasText());
}

namespace {

QClipboard* Clipboard()
{
    return QGuiApplication::clipboard();
}

} // namespace

ClipboardCommands::ClipboardCommands(
    EditorState& state, PageListView& list, UserPrompts& prompts, Hooks hooks)
    : state_(state)
    , list_(list)
    , prompts_(prompts)
    , hooks_(std::move(hooks))
{
    // Cut and copy follow the text editor's selection, which no other change announces.
    focusConnection_ = QObject::connect(
        qApp, &QApplication::focusChanged, &list_, [this](QWidget*, QWidget*) { WatchEditor(); });
}

// The connections have the list as their context and would last as long as it does, while their
// lambdas capture this object; they must go with it.
ClipboardCommands::~ClipboardCommands()
{
    QObject::disconnect(focusConnection_);
    QObject::disconnect(selectionConnection_);
}

// Runs on each change of focus, which is how a newly opened text editor is noticed. The same
// editor is not connected twice. watchedEditor_ is a QPointer and turns null when its editor is
// deleted, so a new editor at the same address is not taken for the old one.
void ClipboardCommands::WatchEditor()
{
    QLineEdit* editor = list_.TextEditor();
    if (!editor || editor == watchedEditor_)
        return;
    QObject::disconnect(selectionConnection_);
    watchedEditor_ = editor;
    selectionConnection_ = QObject::connect(editor, &QLineEdit::selectionChanged, &list_, [this] {
        if (hooks_.stateChanged)
            hooks_.stateChanged();
    });
}

bool ClipboardCommands::CanCut() const
{
    if (state_.pages.SelectedCount() == 0)
        return false;
    if (!list_.IsEditing())
        return true;
    return list_.TextEditorHasSelection();
}

bool ClipboardCommands::CanPaste() const
{
    if (state_.pages.SelectedCount() == 0)
        return false;
    const QClipboard* clipboard = Clipboard();
    return clipboard && OffersPastableData(clipboard->mimeData());
}

// Unlike OffersPastableData this fetches the text, because an empty one would give no pages.
bool ClipboardCommands::CanPasteAsPages() const
{
    const QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText() && !data->text().isEmpty();
}

bool ClipboardCommands::PlaceSelectedPages()
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard || state_.pages.SelectedCount() == 0)
        return false;
    // The block is made before the clipboard is touched: when none comes back, the earlier
    // clipboard content stays and Cut deletes nothing.
    const std::optional<std::string> block = CopySelectedPages(state_.pages, prompts_);
    if (!block)
        return false;
    // The clipboard takes ownership of the mime data.
    clipboard->setMimeData(MakePagesMimeData(*block, state_.pages));
    return true;
}

void ClipboardCommands::Copy()
{
    if (QLineEdit* editor = list_.TextEditor()) {
        editor->copy();
        return;
    }
    PlaceSelectedPages();
}

void ClipboardCommands::Cut()
{
    if (QLineEdit* editor = list_.TextEditor()) {
        editor->cut();
        return;
    }
    // The pages go only once they are on the clipboard.
    if (!PlaceSelectedPages())
        return;
    DeleteCutPages(state_);
    if (hooks_.pagesChanged)
        hooks_.pagesChanged();
}

void ClipboardCommands::Paste()
{
    if (QLineEdit* editor = list_.TextEditor()) {
        editor->paste();
        return;
    }
    const QClipboard* clipboard = Clipboard();
    if (!clipboard || state_.pages.SelectedCount() == 0)
        return;
    const std::optional<std::string> bytes = PasteSourceBytes(clipboard->mimeData());
    if (!bytes)
        return;
    // The bytes may be ordinary text that is no block; deciding that, and telling the user through
    // the prompts, is left to this call. The pagesChanged hook runs afterwards whatever came of
    // it.
    PasteClipboardBlock(state_, *bytes, prompts_);
    if (hooks_.pagesChanged)
        hooks_.pagesChanged();
}

void ClipboardCommands::PasteAsPages()
{
    const QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText() || !hooks_.fitContext)
        return;
    // Our own pages come with their contents as text, escapes and all: those are kept.
    const bool ownPages = data->hasFormat(PagesMimeType());
    // The format is copied out of the first selected page before ImportTable changes the list. The
    // fitContext hook is the one this command cannot do without, hence the test above;
    // pagesChanged may be left empty.
    const std::optional<size_t> first = state_.pages.FirstSelected();
    const PageRecord format = first ? state_.pages.page(*first).Record() : DefaultPage();
    const TableImportSummary summary = ImportTable(state_, data->text().toStdString(),
        PastedLinesOptions(format, ownPages), hooks_.fitContext());
    if (hooks_.pagesChanged)
        hooks_.pagesChanged();
    if (HasTableImportNotes(summary))
        prompts_.Information(TableImportMessage(summary));
}

} // namespace lumtrax
