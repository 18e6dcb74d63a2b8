#pragma once

// The page grid: one row per page, nine columns, rows drawn and cells edited in place by
// PageRowDelegate, and the click, Enter and scrolling rules of the list. The core PageList (in
// EditorState) holds the texts and the selected and focused flags, and they are the only
// selection: the mouse and the keys change them through SelectionGestures, the rows are
// painted from them, and Qt's own selection model stays empty. Beyond the click rules, F2 and a
// double click edit the current page's content, and selected pages dragged by their number
// (the first column) move to where they are dropped.

#include "core/model/page_record.h"
#include "core/model/selection_gestures.h"

#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;

namespace lumtrax {

struct EditorState;
class UserPrompts;
class PageTableModel;
class PageRowDelegate;
class EditHistory;

class PageListView : public QTableView
{
    Q_OBJECT
public:
    // `prompts` shows the refusals of typed characters; the grid's own changes (an edit in
    // place, the page Enter appends) go into `history` as steps.
    PageListView(EditorState& state, UserPrompts& prompts, EditHistory& history, QWidget* parent);
    ~PageListView() override;

    bool IsEditing() const;
    bool TextEditorHasFocus() const;
    bool TextEditorHasSelection() const;
    QLineEdit* TextEditor() const; // the open text editor, for cut/copy/paste on its text
    // Ends an open edit: the focus goes back to the list, the editor's text is stored and the
    // edit handler (cellChanged) has run when this returns.
    void EndEdit();
    // Cancels an open edit: nothing is stored and no report is sent.
    void AbandonEdit();
    void ScrollToRow(size_t row);
    // Every page selected, as Ctrl+A in the list does.
    void SelectAllPages();
    // F2: the text editor on the content of the current page (the focused one when it is
    // selected, else the first selected), the last page too; false when none is selected.
    bool EditCurrentContent();

    // Open an in-place editor on a cell of that kind; false when none can be opened there (a
    // row out of range, a column outside the header or too narrow: 4 dots or less for text, 9
    // for the drop-down).
    bool EditCellText(int row, int column);
    bool EditCellChoice(int row, int column);

    PageTableModel* pageModel() const { return model_; }
    EditorState& state() const { return state_; }

    // The fonts of the rows and of the header at the state's dpi ("宋体", bold, 9 and 8 points).
    QFont RowFont() const;
    QFont HeaderFont() const;
    // Sets the fonts at the state's dpi again, once its owner has read the screen's.
    void ApplyFonts();

    // Typing letters moves to the next row whose text in the current column begins with them.
    void keyboardSearch(const QString& search) override;

Q_SIGNALS:
    void rowClicked(int row); // a click that selected a row: the row under the mouse
    // Up or down arrow: the row above or below the first selected one, held to the ends.
    void arrowKeyPressed(int row);
    // An edit stored a changed text; state.editedCell holds both texts. Emitted from within
    // the edit's end, so the handler checks the edit before anything else happens.
    void cellChanged(int row, int column);
    // The list itself changed pages: Enter on the last row appended one, or pages were dragged.
    void pagesChanged();
    void selectionStateChanged(); // selected or focused rows changed
    void textEditorChanged(); // the open text editor's text or selection changed

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyColumnWidths();
    // Widens (never narrows) the first column to show the largest page number whole.
    void FitPageNumbers();
    bool EditCell(int row, int column);
    // The row and column under a point of the viewport; -1 for none.
    int RowAt(const QPoint& point) const;
    int ColumnAt(const QPoint& point, int row) const;
    // Arrows, page keys, Home and End: the focus moves and the selection follows the rules of
    // SelectionGestures. False for any other key.
    bool Navigate(const QKeyEvent* event);
    // A drag that selects: the row under the point, and which way the list scrolls on by
    // itself while the pointer is held at its top or bottom edge (0: not at all).
    void DragTo(const QPoint& point);
    int DragScrollStep() const;
    // Selected pages picked up by their number: the gap between rows they would drop into
    // (0 .. rows), following the pointer; the drop moves them there as one step.
    size_t GapAt(const QPoint& point) const;
    void MoveTo(const QPoint& point);
    void EndMove(bool drop);
    void PaintMoveGap(QPainter& painter, size_t gap);
    void ShowCharacterRefused(const QString& character);
    void TakeFocusForScroll();
    void EnterPressed();
    void PaintEmptyHint(QPainter& painter);
    void PaintGridLines(QPainter& painter);
    void PaintFocusFrame(QPainter& painter);

    EditorState& state_;
    PageTableModel* model_ = nullptr;
    PageRowDelegate* delegate_ = nullptr;
    SelectionGestures gestures_;
    UserPrompts& prompts_;
    EditHistory& history_;
    bool swallowMouse_ = false;
    bool dragSelecting_ = false; // a left press on a row, which a move extends
    QPoint dragPoint_;
    SelectionKeys dragKeys_;
    QTimer dragScroll_;
    bool movePressed_ = false; // a plain press on the number of a selected page
    bool moving_ = false; // ... that has moved far enough to be a drag of the pages
    QPoint movePoint_;
    std::optional<size_t> moveGap_;
    int keyColumn_ = 0; // the column the keys and the type-ahead work in
    QString keyboardInput_;
    QElapsedTimer keyboardTime_;
    std::vector<int> savedWidths_;
};

} // namespace lumtrax
