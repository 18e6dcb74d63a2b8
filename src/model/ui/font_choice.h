#pragma once

// The font chooser of the "字体..." command: Qt's font dialog limited to scalable fonts, with
// no vertical faces (names beginning with "@"), sizes up to 36 points and no effects section.
// It opens on a page's font (or on none) and gives back the chosen font, or nothing when
// cancelled.

#include "model/page_record.h"

#include <QFontDialog>

#include <optional>
#include <string>

namespace lumtrax {

// The dialog's font in the page's terms (points and a bold flag); the format rules' logical
// font, ChosenFont, counts a pixel height and a weight instead.
struct DialogFont
{
    int charSet = 0;
    std::string faceName; // GBK
    int points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // The TrueType form of the font descriptor: "%d,%s,%d,%c,%c,%c,%c".
    std::string Descriptor() const;
    bool operator==(const DialogFont&) const = default;
};

inline constexpr int kMaxFontPoints = 36;

class FontChoiceDialog : public QFontDialog
{
    Q_OBJECT
public:
    // `preset`: the page's font descriptor (GBK), or nothing to open without a font.
    FontChoiceDialog(const std::optional<std::string>& preset, int dpiY, QWidget* parent);

    // The dialog's current font in the page's terms; nothing when its face name cannot be
    // stored (GBK cannot hold it) or its size is out of range.
    std::optional<DialogFont> Chosen() const;

    void done(int result) override;

private:
    void LimitLists();

    int dpiY_;
    // A page face that is not installed opens on the family standing in for it; choosing that
    // family keeps the page's own face name.
    std::string presetFace_; // GBK
    QString presetFamily_;
};

// The QFont a descriptor opens the dialog on: the page's face, or the installed family that
// stands in for it.
QFont PresetFont(const FontDescriptor& descriptor);

// Converts a dialog font to the page's terms (see FontChoiceDialog::Chosen).
std::optional<DialogFont> ChosenFromQFont(const QFont& font, int dpiY);

// Runs the dialog; the chosen font, or nothing when it was cancelled.
std::optional<DialogFont> ChooseFont(
    QWidget* parent, const std::optional<std::string>& preset, int dpiY);

} // namespace lumtrax
