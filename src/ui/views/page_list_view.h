#pragma once

// The page grid: one row per page, nine columns, rows drawn by PageRowDelegate, the in-place
// editors laid over a cell, and the click, Enter and scrolling rules of the list. The core
// PageList (in EditorState) holds the texts and the selected/focused flags; the view mirrors
// its selection into Qt's selection model and writes every user change back.

#include "core/model/page_record.h"

#include <QPointer>
#include <QTableView>

#include <cstddef>
#include <memory>
#include <vector>

class QLineEdit;

namespace lumtrax {

struct EditorState;
class UserPrompts;
class QtPrompts;
class PageTableModel;
class PageRowDelegate;
class CellTextEditor;
class CellChoiceEditor;

class PageListView : public QTableView
{
    Q_OBJECT
public:
    PageListView(EditorState& state, QWidget* parent);
    ~PageListView() override;

    // Where refusals of typed characters are shown (message boxes over the list when not set).
    void SetPrompts(UserPrompts* prompts) { prompts_ = prompts; }

    bool IsEditing() const;
    bool TextEditorHasFocus() const;
    bool TextEditorHasSelection() const;
    QLineEdit* TextEditor() const; // the open text editor, for cut/copy/paste on its text
    // Ends an open edit: the focus goes back to the list and the editor's text is accepted.
    void EndEdit();
    // Cancels an open edit: nothing is stored and no report is sent.
    void AbandonEdit();
    void ScrollToRow(size_t row);

    // Open an in-place editor on a cell; false when none can be opened there (a row out of
    // range, a column outside the header or too narrow: 4 dots or less for text, 9 for the
    // drop-down).
    bool EditCellText(int row, int column);
    bool EditCellChoice(int row, int column);

    // The items of a column's drop-down list (UTF-8), empty for columns without one.
    static QStringList ChoiceItems(int column);

    PageTableModel* pageModel() const { return model_; }
    EditorState& state() const { return state_; }

    // The fonts of the rows and of the header at the state's dpi ("宋体", bold, 9 and 8 points).
    QFont RowFont() const;
    QFont HeaderFont() const;

Q_SIGNALS:
    void rowClicked(int row); // a click that selected a row: the row under the mouse
    // Up or down arrow: the row above or below the first selected one, held to the ends.
    void arrowKeyPressed(int row);
    // Posted after an edit stored a changed text; state.editedCell holds both texts.
    void cellChanged(int row, int column);
    void pagesChanged(); // the list itself changed pages (Enter on the last row appended one)
    void selectionStateChanged(); // selected or focused rows changed

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void selectionChanged(
        const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void ApplyFonts();
    void ApplyColumnWidths();
    void SyncSelectionFromCore();
    void ScheduleSelectionSync();
    void FlushSelectionSync();
    void SyncSelectionToCore();
    bool EditorRect(int row, int column, int minWidth, QRect* rect);
    void OnEditEnded(int row, int column, const QByteArray& text, bool cancelled);
    void ShowCharacterRefused(const QString& character);
    void TakeFocusForScroll();
    void EnterPressed();
    void PaintEmptyHint(QPainter& painter);
    void PaintGridLines(QPainter& painter);
    void PaintFocusFrame(QPainter& painter);

    EditorState& state_;
    PageTableModel* model_ = nullptr;
    PageRowDelegate* delegate_ = nullptr;
    UserPrompts* prompts_ = nullptr;
    std::unique_ptr<QtPrompts> ownPrompts_;
    QPointer<CellTextEditor> textEditor_;
    QPointer<CellChoiceEditor> choiceEditor_;
    bool syncing_ = false;
    bool syncPending_ = false;
    bool swallowMouse_ = false;
    bool shownOnce_ = false;
    std::vector<int> savedWidths_;
};

} // namespace lumtrax
