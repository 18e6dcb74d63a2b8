#include "ui/views/cell_choice_editor.h"

#include "ui/views/cell_editor_keys.h"

#include "core/model/gbk.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/qt_strings.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace lumtrax {

CellChoiceEditor::CellChoiceEditor(
    const QPersistentModelIndex& cell, const QStringList& items, QWidget* list, QWidget* parent)
    : QComboBox(parent)
    , cell_(cell)
    , list_(list)
{
    setEditable(false);
    // A short list under the field (about five rows), not a menu over the whole screen.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMaxVisibleItems(5);
    // The items show the names in the interface's language; the cell keeps the stored one.
    for (const QString& item : items)
        addItem(CoreText(item.toStdString()), item);
}

void CellChoiceEditor::Load(const std::string& gbk)
{
    if (loaded_)
        return;
    loaded_ = true;
    initialGbk_ = QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
    const QString initial = GbkToQString(gbk);
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.push_back(itemData(i).toString());
    setCurrentIndex(PreselectedIndex(items, initial));
    // With no item matching, the field still shows the cell's text, and leaving the editor
    // without a choice keeps it.
    setPlaceholderText(initial);
}

int CellChoiceEditor::PreselectedIndex(const QStringList& items, const QString& text)
{
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

QByteArray CellChoiceEditor::TextGbk() const
{
    if (currentIndex() < 0)
        return initialGbk_;
    const auto gbk = QStringToGbk(currentData().toString());
    if (!gbk) // the items are the system's own names and numbers, all GBK
        return initialGbk_;
    return QByteArray(gbk->data(), static_cast<qsizetype>(gbk->size()));
}

bool CellChoiceEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QComboBox::event(event);
}

void CellChoiceEditor::showPopup()
{
    QComboBox::showPopup();
    // The popup's window is made on first use; watch it close, by a pick or a dismissal.
    if (!popupWatched_ && view() && view()->window() != window()) {
        view()->window()->installEventFilter(this);
        popupWatched_ = true;
    }
}

bool CellChoiceEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && view() && watched == view()->window()) {
        // After the current event, so that a picked item is already the current one.
        QTimer::singleShot(0, this, [this] {
            if (!finished_)
                GiveFocusBack();
        });
    }
    return QComboBox::eventFilter(watched, event);
}

void CellChoiceEditor::keyPressEvent(QKeyEvent* event)
{
    if (EndsCellEdit(event, cancelled_)) {
        GiveFocusBack();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
    event->accept();
}

void CellChoiceEditor::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening the list (the focus moves into it) or another window coming up does not end
    // the edit.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (view() && view()->window() != window() && view()->window()->isVisible())
        return;
    Finish(cancelled_);
}

void CellChoiceEditor::GiveFocusBack()
{
    if (list_)
        list_->setFocus(Qt::OtherFocusReason);
    Finish(cancelled_);
}

void CellChoiceEditor::Finish(bool cancelled)
{
    if (finished_)
        return;
    finished_ = true;
    cancelled_ = cancelled;
    if (view() && view()->window() != window())
        view()->window()->hide();
    Q_EMIT finished(cancelled);
}

} // namespace lumtrax
