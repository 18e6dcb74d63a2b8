#pragma once

// The dialog "字体替换": in text mode the printer sets only its six fixed fonts, so a page with
// a TrueType font is printed with the fixed font chosen here, for this page or for all further
// such pages of the job.

#include <QDialog>

#include <string>

class QListWidget;
class QPushButton;

namespace lumtrax {

class FontReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontReplaceDialog(QWidget* parent = nullptr);

    // Read after the dialog has closed, whichever way it closed. A close by the close box or
    // Escape leaves them at "3mm全角" (GBK), 0 and 1.
    const std::string& replacementFont() const { return replacementFont_; }
    int replaceAll() const { return replaceAll_; }
    int fullWidth() const { return fullWidth_; }

    // The icon beside the texts: a red disc with a white cross over the word 字体.
    static QPixmap Icon(qreal devicePixelRatio = 1.0);

private:
    void Take(int replaceAll);

    std::string replacementFont_;
    int replaceAll_ = 0;
    int fullWidth_ = 1;
    QListWidget* list_;
    QPushButton* replaceCurrent_;
    QPushButton* replaceAllButton_;
};

} // namespace lumtrax
