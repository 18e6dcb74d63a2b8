#pragma once

// The dialog "字体替换": in text mode the printer sets only its six fixed fonts, so a page with
// a TrueType font is printed with the fixed font chosen here, for this page or for all further
// such pages of the job.

#include "core/printing/font_replacement.h"

#include <QDialog>
#include <QPointer>

class QListWidget;
class QPushButton;

namespace lumtrax {

class FontReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontReplaceDialog(QWidget* parent = nullptr);

    // Read after the dialog has closed, whichever way it closed. A close by the close box or
    // Escape leaves the fields at "3mm全角", 0 and 1.
    const FontReplacementChoice& choice() const { return choice_; }

    // The icon beside the texts: a red disc with a white cross over the word 字体.
    static QPixmap Icon(qreal devicePixelRatio = 1.0);

private:
    void Take(int replaceAll);

    FontReplacementChoice choice_;
    QListWidget* list_;
    QPushButton* replaceCurrent_;
    QPushButton* replaceAllButton_;
};

// The text-mode job's question, answered with the dialog over `parent`.
class DialogFontReplacement : public FontReplacementPrompt
{
public:
    explicit DialogFontReplacement(QWidget* parent)
        : parent_(parent)
    { }
    FontReplacementChoice AskReplacementFont() override;

private:
    QPointer<QWidget> parent_;
};

} // namespace lumtrax
