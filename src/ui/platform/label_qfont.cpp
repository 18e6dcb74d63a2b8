#include "ui/platform/label_qfont.h"

#include "ui/platform/font_setup.h"
#include "ui/platform/qt_strings.h"

#include <algorithm>
#include <cstdlib>

namespace lumtrax {
namespace {

// The height a font of height 0 gets: that of 12 points on a 96 dpi screen.
constexpr int kDefaultPixelHeight = 16;

} // namespace

QFont LabelQFont(std::string_view faceNameGbk, int pixelHeight, int weight, bool italic,
    bool underline, bool strikeOut, uint8_t /*charSet*/)
{
    const FontSubstitutionTable& table = LabelFontTable();
    const QString face = GbkToQString(faceNameGbk).trimmed();

    // The face itself when it is installed, else its stand-ins; then the fallbacks. Qt takes
    // the first installed family of the list and the others, in order, for missing glyphs.
    QStringList families;
    if (!face.isEmpty())
        families.append(face);
    const bool installed = !face.isEmpty() && IsInstalledFamily(face);
    if (!installed)
        families += table.SubstitutesOf(face);
    families += table.fallbacks;

    QFont font;
    font.setFamilies(families);
    const long long height = std::llabs(static_cast<long long>(pixelHeight));
    font.setPixelSize(height == 0
            ? kDefaultPixelHeight
            : static_cast<int>(std::min<long long>(height, kMaxLabelPixelHeight)));
    int qtWeight = weight <= 0 ? 400 : std::min(weight, 1000);
    if (!installed && table.IsEmboldened(face))
        qtWeight = std::max(qtWeight, 700);
    font.setWeight(static_cast<QFont::Weight>(qtWeight));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    // Label text is set character by character, as the printer sets it: no kerning.
    font.setKerning(false);
    return font;
}

} // namespace lumtrax
