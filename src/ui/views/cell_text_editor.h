#pragma once

// The in-place text editor of the page grid: a line edit laid over a cell. It keeps Enter,
// Esc, Delete and every Ctrl key for itself (so menu shortcuts act on its text), widens as
// the text grows up to the grid's right edge, refuses characters that GBK cannot hold, and
// ends the edit when it loses the focus: accepted, or cancelled after Esc. It deletes itself
// once the edit has ended.

#include <QByteArray>
#include <QLineEdit>
#include <QPointer>

namespace lumtrax {

class CellTextEditor : public QLineEdit
{
    Q_OBJECT
public:
    // `initialText` is the cell's GBK text; `list` takes the focus back when the edit ends
    // by Enter or Esc; the editor widens up to `maxRight` (in its parent's coordinates).
    CellTextEditor(int row, int column, const std::string& initialText, QWidget* list, int maxRight,
        QWidget* parent);

    int row() const { return row_; }
    int column() const { return column_; }
    bool IsFinished() const { return finished_; }

    // The text as GBK: the cell's own bytes when the text was not changed.
    QByteArray TextGbk() const;

    // Ends the edit now (accepted, or cancelled); the editor hides and deletes itself later.
    void Finish(bool cancelled);

    static constexpr int kWidthMargin = 5; // dots beyond the text when the editor widens

Q_SIGNALS:
    // The edit ended: the new GBK text, or `cancelled`.
    void editEnded(int row, int column, const QByteArray& text, bool cancelled);
    // A typed or pasted character that GBK cannot hold was refused; the text is unchanged.
    void characterRefused(const QString& character);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Widen();
    void GiveFocusBack();

    int row_;
    int column_;
    QByteArray initialGbk_;
    QString initialText_;
    QPointer<QWidget> list_;
    int maxRight_;
    bool cancelled_ = false;
    bool finished_ = false;
};

// True for the keys that stay in an in-place text editor although a shortcut uses them.
bool TextEditorKeepsKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace lumtrax
