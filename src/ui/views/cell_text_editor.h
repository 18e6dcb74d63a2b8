#pragma once

// The in-place text editor of the page grid: a line edit laid over a cell. It keeps Enter,
// Esc, Delete and every Ctrl key for itself (so menu shortcuts act on its text), widens as
// the text grows up to the grid's right edge, refuses characters that GBK cannot hold, and
// finishes when it loses the focus: accepted, or cancelled after Esc. The grid's delegate
// makes it, stores its text and lets it go.

#include <QByteArray>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>

namespace lumtrax {

class CellTextEditor : public QLineEdit
{
    Q_OBJECT
public:
    // `list` takes the focus back when the edit ends by Enter or Esc; the editor widens up to
    // its parent's right edge.
    CellTextEditor(const QPersistentModelIndex& cell, QWidget* list, QWidget* parent);

    const QPersistentModelIndex& cell() const { return cell_; }
    bool IsFinished() const { return finished_; }

    // Shows the cell's GBK text; only the first time, so that a change of the cell under the
    // open editor does not overwrite what is being typed.
    void Load(const std::string& gbk);

    // The text as GBK: the cell's own bytes when the text was not changed.
    QByteArray TextGbk() const;

    // Ends the edit now (accepted, or cancelled).
    void Finish(bool cancelled);

    static constexpr int kWidthMargin = 5; // dots beyond the text when the editor widens

Q_SIGNALS:
    // The edit ended; a cancelled one stores nothing.
    void finished(bool cancelled);
    // A typed or pasted character that GBK cannot hold was refused; the text is unchanged.
    void characterRefused(const QString& character);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Widen();
    void GiveFocusBack();

    QPersistentModelIndex cell_;
    QByteArray initialGbk_;
    QString initialText_;
    QPointer<QWidget> list_;
    bool loaded_ = false;
    bool cancelled_ = false;
    bool finished_ = false;
};

// True for the keys that stay in an in-place text editor although a shortcut uses them.
bool TextEditorKeepsKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace lumtrax
