#pragma once

// The in-place drop-down editor of the page grid: a combo box of a column's fixed values laid
// over a cell. It preselects the first item that begins with the cell's text, keeps Enter and
// Esc for itself, hands the focus back to the list when its open list closes (so a picked item
// is written at once), and ends the edit when it loses the focus. It deletes itself once the
// edit has ended.

#include <QByteArray>
#include <QComboBox>
#include <QPointer>

namespace lumtrax {

class CellChoiceEditor : public QComboBox
{
    Q_OBJECT
public:
    CellChoiceEditor(int row, int column, const QStringList& items, const std::string& initialText,
        QWidget* list, QWidget* parent);

    int row() const { return row_; }
    int column() const { return column_; }
    bool IsFinished() const { return finished_; }

    // The first item that begins with `text`, compared without regard to case; -1 for none.
    static int PreselectedIndex(const QStringList& items, const QString& text);

    // The selected item as GBK; the cell's own text when no item is selected.
    QByteArray TextGbk() const;

    void Finish(bool cancelled);

    void showPopup() override;

Q_SIGNALS:
    void editEnded(int row, int column, const QByteArray& text, bool cancelled);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void GiveFocusBack();

    int row_;
    int column_;
    QByteArray initialGbk_;
    QPointer<QWidget> list_;
    bool cancelled_ = false;
    bool finished_ = false;
    bool popupWatched_ = false;
};

} // namespace lumtrax
