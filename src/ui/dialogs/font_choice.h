#pragma once

// The font chooser of the "字体..." command: a face, a style and a size up to 36 points, with
// a sample in the chosen font. The faces label files commonly name and the font table maps
// (宋体, 黑体, 楷体, 仿宋, Arial, Times New Roman, Courier New, Impact) come first, under their
// own names, so that a page stores the name another machine knows; the installed scalable
// families follow (no vertical "@" faces). A page's face that is neither is offered under its
// own name at the top. The dialog opens on the page's face, style and size (or on the first
// face); closed with "确定" untouched it gives back the page's font as it came.

#include "core/document/format_commands.h"

#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;

namespace lumtrax {

inline constexpr int kMaxFontPoints = 36;

class FontChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    // `preset`: the font to open on (FontDialogPreset), or nothing to open without a font.
    FontChoiceDialog(const std::optional<ChosenFont>& preset, int dpiY, QWidget* parent);

    // The font the fields give, as a logical font at the dialog's dpi; the preset itself while
    // nothing was changed; nothing when the face name cannot be stored (GBK cannot hold it) or
    // the size is out of range.
    std::optional<ChosenFont> Chosen() const;

    // The font the sample is shown in.
    QFont SampleFont() const;

    QListWidget* FamilyList() const { return families_; }
    QListWidget* StyleList() const { return styles_; }
    QListWidget* SizeList() const { return sizes_; }
    QLineEdit* SizeEdit() const { return sizeEdit_; }
    QLabel* Sample() const { return sample_; }

    void done(int result) override;

private:
    struct Selection
    {
        QString face;
        QString style;
        QString size;
        bool operator==(const Selection&) const = default;
    };
    Selection Current() const;
    void FillStyles();
    void SelectStyle(int weight, bool italic);
    void SizeTyped(const QString& text);
    void UpdateSample();

    int dpiY_;
    std::optional<ChosenFont> preset_;
    Selection opened_;
    QListWidget* families_ = nullptr;
    QListWidget* styles_ = nullptr;
    QListWidget* sizes_ = nullptr;
    QLineEdit* sizeEdit_ = nullptr;
    QLabel* sample_ = nullptr;
};

// The faces offered first: those of the list above that the font table maps to an installed
// family (or that are installed themselves).
QStringList PortableFaces();

// The installed family a face is drawn with: the face itself when it is installed, else its
// first installed stand-in, else what the platform resolves it to.
QString DrawingFamily(const QString& face);

// Converts a dialog font to a logical font at `dpiY`: nothing for a vertical face, a name GBK
// cannot hold or a size outside 1 to 36 points. The character set is 134 for a face with
// Chinese glyphs, else 0.
std::optional<ChosenFont> ChosenFromQFont(const QFont& font, int dpiY);

// Runs the dialog; the chosen font, or nothing when it was cancelled.
std::optional<ChosenFont> RunFontChoiceDialog(
    QWidget* parent, const std::optional<ChosenFont>& preset, int dpiY);

} // namespace lumtrax
