/*
 * Answers questions about materials and their diameters from constant tables, in which a
 * material's number and a diameter's index are simply positions. Lookups by number go through
 * InTable and InList, so a bad index leads to a fallback or an empty text instead of a read
 * outside a table. Lookups by text return a position or nothing. SetMaterialAndDiameter joins the
 * two numbers with the height they stand for, so that PrintSettings stays consistent.
 */
#include "core/model/print_settings.h"

#include "core/model/interface_text.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace lumtrax {
namespace {

struct Diameter
{
    // listText and printText are two spellings of one size, and `tenths` is that size in 0.1 mm;
    // the three must agree in each row.
    const char* listText;
    const char* printText;
    int tenths;
};

// The order matters, because settings hold positions: the defaults in PrintSettings, index 5 and
// 65 tenths, are the last entry here.
const std::vector<Diameter> kSleeve = {
    { UserText("Core", "2.5毫米"), "2.5mm", 25 },
    { UserText("Core", "3.0毫米"), "3.0mm", 30 },
    { UserText("Core", "4.0毫米"), "4.0mm", 40 },
    { UserText("Core", "5.0毫米"), "5.0mm", 50 },
    { UserText("Core", "6.0毫米"), "6.0mm", 60 },
    { UserText("Core", "6.5毫米"), "6.5mm", 65 },
};
const std::vector<Diameter> kHeatShrink = {
    { UserText("Core", "3.0毫米"), "3.0mm", 30 },
    { UserText("Core", "3.2毫米"), "3.2mm", 32 },
    { UserText("Core", "4.8毫米"), "4.8mm", 48 },
    { UserText("Core", "6.0毫米"), "6.0mm", 60 },
    { UserText("Core", "6.4毫米"), "6.4mm", 64 },
};
const std::vector<Diameter> kLabel = {
    { UserText("Core", "6毫米"), "6.0mm", 60 },
    { UserText("Core", "9毫米"), "9.0mm", 90 },
    { UserText("Core", "12毫米"), "12.0mm", 120 },
};
const std::vector<Diameter> kMarkerStrip = { { UserText("Core", "4.0毫米"), "4.0mm", 40 } };
const std::vector<Diameter> kWrapAround = { { UserText("Core", "12.0毫米"), "12.0mm", 120 } };
const std::vector<Diameter> kTerminalBlock = {
    { UserText("Core", "8.0毫米"), "8.0mm", 80 },
    { UserText("Core", "8.5毫米"), "8.5mm", 85 },
    { UserText("Core", "9.0毫米"), "9.0mm", 90 },
    { UserText("Core", "9.5毫米"), "9.5mm", 95 },
    { UserText("Core", "10.0毫米"), "10.0mm", 100 },
};

struct Material
{
    const char* name;
    const char* asciiName;
    const std::vector<Diameter>* diameters;
};

// The position is the material number, so a new material belongs at the end, with kMaterialCount
// raised. Materials 0 and 4 share one diameter list, and a change to kSleeve affects both.
const Material kMaterials[kMaterialCount] = {
    { UserText("Core", "套管"), "sleeve", &kSleeve },
    { UserText("Core", "热缩管"), "heat-shrink", &kHeatShrink },
    { UserText("Core", "标签"), "label", &kLabel },
    { UserText("Core", "4mm标志条"), "strip", &kMarkerStrip },
    { UserText("Core", "透明管"), "transparent", &kSleeve },
    { UserText("Core", "缠绕标签"), "wrap", &kWrapAround },
    { UserText("Core", "端子排标签"), "terminal", &kTerminalBlock },
};

bool InTable(int material)
{
    return material >= 0 && material < kMaterialCount;
}

// An unknown material gets the list of material 0, so callers that must tell the two apart check
// InTable themselves.
const std::vector<Diameter>& DiametersOf(int material)
{
    return *kMaterials[InTable(material) ? material : 0].diameters;
}

bool InList(int material, int index)
{
    return index >= 0 && static_cast<size_t>(index) < DiametersOf(material).size();
}

} // namespace

const char* MaterialName(int material)
{
    return InTable(material) ? kMaterials[material].name : "";
}

const char* MaterialAsciiName(int material)
{
    return InTable(material) ? kMaterials[material].asciiName : "";
}

std::optional<int> MaterialOfName(std::string_view name)
{
    const auto sameAscii = [](std::string_view a, std::string_view b) {
        return a.size() == b.size()
            && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // std::tolower is undefined for negative values other than EOF, which the bytes
                   // of a UTF-8 name can be where char is signed; hence the casts.
                   return std::tolower(static_cast<unsigned char>(x))
                       == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (int i = 0; i < kMaterialCount; ++i)
        if (name == kMaterials[i].name || sameAscii(name, kMaterials[i].asciiName))
            return i;
    return std::nullopt;
}

int DiameterCount(int material)
{
    return InTable(material) ? static_cast<int>(kMaterials[material].diameters->size()) : 0;
}

int DiameterTenths(int material, int index)
{
    if (InList(material, index))
        return DiametersOf(material)[index].tenths;
    // Material 6 falls back to its third entry, 9.0 mm, not to its first, 8.0 mm.
    if (material == 6)
        return 90;
    return DiametersOf(material).front().tenths;
}

std::string DiameterListText(int material, int index)
{
    // Without the InTable check an unknown material would show the texts of material 0, through
    // the fallback in DiametersOf.
    if (!InTable(material) || !InList(material, index))
        return {};
    return DiametersOf(material)[index].listText;
}

std::string DiameterPrintText(int material, int index)
{
    const auto& list = DiametersOf(material);
    return InList(material, index) ? list[index].printText : list.front().printText;
}

std::optional<int> DiameterOfMillimetres(int material, std::string_view text)
{
    // At most one unit is removed, and only when something stands before it; a bare "mm" stays and
    // fails the digit check.
    for (const std::string_view unit : { std::string_view("mm"), std::string_view("毫米") })
        if (text.size() > unit.size() && text.substr(text.size() - unit.size()) == unit) {
            text.remove_suffix(unit.size());
            break;
        }
    // Whole millimetres and at most one further digit that is not zero: the lists hold tenths.
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    // "6.50" is left with the fraction "5" and "12.0" with none, so trailing zeros do not count as
    // extra digits.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Three whole digits keep the result at 9999 tenths or less. "6." passes as 60, while ".5",
    // "6.55" and text with blanks are refused.
    if (whole.empty() || whole.size() > 3 || !digits(whole) || fraction.size() > 1
        || !digits(fraction))
        return std::nullopt;
    int tenths = 0;
    for (const char c : whole)
        tenths = tenths * 10 + (c - '0');
    // For "6.5mm" the whole part gives 6 and this step 65, which is position 5 in the sleeve list.
    tenths = tenths * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
    // An unknown material gives nothing here, not a position in material 0's list.
    if (!InTable(material))
        return std::nullopt;
    const auto& list = *kMaterials[material].diameters;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].tenths == tenths)
            return static_cast<int>(i);
    return std::nullopt;
}

void SetMaterialAndDiameter(PrintSettings& settings, int material, int diameterIndex)
{
    settings.material = material;
    settings.diameterIndex = diameterIndex;
    // The two numbers are stored as given, even outside the tables, while the height follows the
    // fallbacks: material 6 with index 9 keeps 9 and gets 90.
    settings.diameterTenths = DiameterTenths(material, diameterIndex);
}

} // namespace lumtrax
