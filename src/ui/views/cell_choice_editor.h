#pragma once

// The in-place drop-down editor of the page grid: a combo box of a column's fixed values laid
// over a cell. It preselects the first item that begins with the cell's text, keeps Enter and
// Esc for itself, hands the focus back to the list when its open list closes (so a picked item
// is stored at once), and finishes when it loses the focus. The grid's delegate makes it,
// stores its choice and lets it go.

#include <QByteArray>
#include <QComboBox>
#include <QPersistentModelIndex>
#include <QPointer>

namespace lumtrax {

class CellChoiceEditor : public QComboBox
{
    Q_OBJECT
public:
    // `items` are the values as the cell stores them; the list shows the system's own names
    // among them in the interface's language.
    CellChoiceEditor(const QPersistentModelIndex& cell, const QStringList& items, QWidget* list,
        QWidget* parent);

    const QPersistentModelIndex& cell() const { return cell_; }
    bool IsFinished() const { return finished_; }

    // The first item that begins with `text`, compared without regard to case; -1 for none.
    static int PreselectedIndex(const QStringList& items, const QString& text);

    // Takes the cell's GBK text and preselects its item; only the first time.
    void Load(const std::string& gbk);

    // The selected item as GBK; the cell's own text when no item is selected.
    QByteArray TextGbk() const;

    void Finish(bool cancelled);

    void showPopup() override;

Q_SIGNALS:
    void finished(bool cancelled);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void GiveFocusBack();

    QPersistentModelIndex cell_;
    QByteArray initialGbk_;
    QPointer<QWidget> list_;
    bool loaded_ = false;
    bool cancelled_ = false;
    bool finished_ = false;
    bool popupWatched_ = false;
};

} // namespace lumtrax
