#pragma once

// The font chooser of the "字体..." command: Qt's font dialog limited to scalable fonts, with
// no vertical faces (names beginning with "@"), sizes up to 36 points and no effects section.
// It opens on a page's font (or on none) and gives back the chosen font, or nothing when
// cancelled.

#include "core/document/format_commands.h"
#include "core/model/page_record.h"

#include <QFontDialog>

#include <optional>
#include <string>

namespace lumtrax {

inline constexpr int kMaxFontPoints = 36;

class FontChoiceDialog : public QFontDialog
{
    Q_OBJECT
public:
    // `preset`: the font to open on (FontDialogPreset), or nothing to open without a font.
    FontChoiceDialog(const std::optional<ChosenFont>& preset, int dpiY, QWidget* parent);

    // The dialog's current font as a logical font at the dialog's dpi; nothing when its face
    // name cannot be stored (GBK cannot hold it) or its size is out of range.
    std::optional<ChosenFont> Chosen() const;

    void done(int result) override;

private:
    void LimitLists();

    int dpiY_;
    // A page face that is not installed opens on the family standing in for it; choosing that
    // family keeps the page's own face name.
    std::string presetFace_; // GBK
    QString presetFamily_;
};

// The QFont a preset opens the dialog on: the page's face, or the installed family that stands
// in for it, in points at `dpiY`.
QFont PresetFont(const ChosenFont& preset, int dpiY);

// Converts a dialog font to a logical font at `dpiY` (see FontChoiceDialog::Chosen).
std::optional<ChosenFont> ChosenFromQFont(const QFont& font, int dpiY);

// Runs the dialog; the chosen font, or nothing when it was cancelled.
std::optional<ChosenFont> RunFontChoiceDialog(
    QWidget* parent, const std::optional<ChosenFont>& preset, int dpiY);

} // namespace lumtrax
