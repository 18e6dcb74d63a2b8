#pragma once

// Cut, copy and paste of the editor. Pages travel through the desktop clipboard as the page
// block, exactly as core builds it, under a MIME type of the program's own, and beside it as
// plain text (the contents, one per line) so that other programs get something readable.
// Paste takes the page block first, then plain text, which is read as a block and so refused
// unless it is one. While the in-place text editor is open the three commands act on its text.
// "粘贴为新页面" reads plain text as new pages instead: one page per line, a second
// TAB-separated column (as spreadsheets copy cells) as the second line.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QMimeData;
class QLineEdit;

namespace lumtrax {

struct EditorState;
struct FitContext;
class PageList;
class PageListView;
class UserPrompts;

// The MIME type of the page block on the clipboard.
QString PagesMimeType();

// What copy and cut place on the clipboard: `block` under PagesMimeType() and the contents
// of the selected rows as plain text. The caller owns the result.
QMimeData* MakePagesMimeData(const std::string& block, const PageList& pages);

// The bytes a paste reads: the page block when offered, else the plain text as GBK (a
// character GBK cannot hold as "?"); nothing when the clipboard offers neither.
std::optional<std::string> PasteSourceBytes(const QMimeData* data);

// True when the clipboard offers the page block or text.
bool OffersPastableData(const QMimeData* data);

class ClipboardCommands
{
public:
    struct Hooks
    {
        // The pages changed: repaint, look at the enabling rules again.
        std::function<void()> pagesChanged;
        // Something the enabling rules look at changed (the text editor's selection).
        std::function<void()> stateChanged;
        // Where the fit test of pasted pages measures.
        std::function<FitContext()> fitContext;
    };

    // `state`, `list` and `prompts` must outlive the commands.
    ClipboardCommands(EditorState& state, PageListView& list, UserPrompts& prompts, Hooks hooks);
    ~ClipboardCommands();
    ClipboardCommands(const ClipboardCommands&) = delete;
    ClipboardCommands& operator=(const ClipboardCommands&) = delete;

    // Cut and copy: a page is selected and either no cell is being edited or the text editor
    // has selected text. Paste: a page is selected and the clipboard offers something to paste.
    bool CanCut() const;
    bool CanCopy() const { return CanCut(); }
    bool CanPaste() const;
    // The clipboard offers text.
    bool CanPasteAsPages() const;

    void Cut();
    void Copy();
    void Paste();
    // Ends an open edit (its text kept), then inserts the text's lines as pages behind the
    // first selected page, in its format (the defaults without a selection). A message comes
    // only when a page does not fit or a line was skipped or changed.
    void PasteAsPages();

private:
    // Places the selected pages on the clipboard; false when nothing was placed.
    bool PlaceSelectedPages();
    void WatchEditor();

    EditorState& state_;
    PageListView& list_;
    UserPrompts& prompts_;
    Hooks hooks_;
    QPointer<QLineEdit> watchedEditor_;
    QMetaObject::Connection focusConnection_;
    QMetaObject::Connection selectionConnection_;
};

} // namespace lumtrax
