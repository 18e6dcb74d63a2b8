#include "ui/views/cell_text_editor.h"

#include "ui/views/cell_editor_keys.h"

#include "core/model/gbk.h"
#include "ui/platform/qt_strings.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace lumtrax {
namespace {

// Accepts a text only when every character can be stored as GBK. A replacement character
// that came with the cell (bytes that were not valid GBK) is let through, so such a cell
// stays editable.
class GbkValidator : public QValidator
{
public:
    GbkValidator(bool allowReplacement, QObject* parent)
        : QValidator(parent)
        , allowReplacement_(allowReplacement)
    { }

    State validate(QString& input, int&) const override
    {
        if (QStringToGbk(input))
            return Acceptable;
        // Find the first character that cannot be stored (walked by code point).
        for (qsizetype i = 0; i < input.size();) {
            const qsizetype length = input.at(i).isHighSurrogate() && i + 1 < input.size() ? 2 : 1;
            const QString character = input.mid(i, length);
            i += length;
            if (allowReplacement_ && character == QChar(QChar::ReplacementCharacter))
                continue;
            if (!QStringToGbk(character)) {
                refused = character;
                return Invalid;
            }
        }
        return Acceptable;
    }

    mutable QString refused;

private:
    bool allowReplacement_;
};

} // namespace

bool TextEditorKeepsKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        return true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

CellTextEditor::CellTextEditor(const QPersistentModelIndex& cell, QWidget* list, QWidget* parent)
    : QLineEdit(parent)
    , cell_(cell)
    , list_(list)
{
    setFrame(true);
    connect(this, &QLineEdit::textEdited, this, &CellTextEditor::Widen);
}

void CellTextEditor::Load(const std::string& gbk)
{
    if (loaded_)
        return;
    loaded_ = true;
    initialGbk_ = QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
    initialText_ = GbkToQString(gbk);
    auto* validator
        = new GbkValidator(initialText_.contains(QChar(QChar::ReplacementCharacter)), this);
    setValidator(validator);
    setText(initialText_);
    connect(this, &QLineEdit::inputRejected, this, [this, validator] {
        if (!validator->refused.isEmpty())
            Q_EMIT characterRefused(validator->refused);
        validator->refused.clear();
    });
}

QByteArray CellTextEditor::TextGbk() const
{
    const QString current = text();
    if (current == initialText_)
        return initialGbk_;
    if (auto gbk = QStringToGbk(current))
        return QByteArray(gbk->data(), static_cast<qsizetype>(gbk->size()));
    // Only replacement characters of an invalid cell can be left here.
    const std::string lossy = Utf8ToGbkLossy(current.toStdString());
    return QByteArray(lossy.data(), static_cast<qsizetype>(lossy.size()));
}

void CellTextEditor::Widen()
{
    const int wanted = fontMetrics().horizontalAdvance(text()) + kWidthMargin;
    if (wanted <= width() || !parentWidget())
        return;
    const int limit = parentWidget()->width() - x();
    const int newWidth = std::min(wanted, limit);
    if (newWidth > width())
        resize(newWidth, height());
}

bool CellTextEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TextEditorKeepsKey(key->key(), key->modifiers())) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CellTextEditor::keyPressEvent(QKeyEvent* event)
{
    if (EndsCellEdit(event, cancelled_)) {
        GiveFocusBack();
        event->accept();
        return;
    }
    // The window's keys for redo are the editor's too, whatever the desktop's own are.
    const QKeyCombination key = event->keyCombination();
    if (key == (Qt::CTRL | Qt::Key_Y) || key == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z)) {
        redo();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // Nothing typed here reaches the list behind (arrows, page keys, Ctrl keys).
    event->accept();
}

void CellTextEditor::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or another window coming up does not end the edit; the focus comes back.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    Finish(cancelled_);
}

void CellTextEditor::GiveFocusBack()
{
    if (list_)
        list_->setFocus(Qt::OtherFocusReason);
    // Without a focus change (the window is not active) the edit still ends here.
    Finish(cancelled_);
}

void CellTextEditor::Finish(bool cancelled)
{
    if (finished_)
        return;
    finished_ = true;
    cancelled_ = cancelled;
    Q_EMIT finished(cancelled);
}

} // namespace lumtrax
