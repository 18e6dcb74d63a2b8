#include "core/model/print_settings.h"

#include <vector>

namespace lumtrax {
namespace {

struct Diameter
{
    const char* listText;
    const char* printText;
    int tenths;
};

const std::vector<Diameter> kSleeve = {
    { "2.5毫米", "2.5mm", 25 },
    { "3.0毫米", "3.0mm", 30 },
    { "4.0毫米", "4.0mm", 40 },
    { "5.0毫米", "5.0mm", 50 },
    { "6.0毫米", "6.0mm", 60 },
    { "6.5毫米", "6.5mm", 65 },
};
const std::vector<Diameter> kHeatShrink = {
    { "3.0毫米", "3.0mm", 30 },
    { "3.2毫米", "3.2mm", 32 },
    { "4.8毫米", "4.8mm", 48 },
    { "6.0毫米", "6.0mm", 60 },
    { "6.4毫米", "6.4mm", 64 },
};
const std::vector<Diameter> kLabel = {
    { "6毫米", "6.0mm", 60 },
    { "9毫米", "9.0mm", 90 },
    { "12毫米", "12.0mm", 120 },
};
const std::vector<Diameter> kMarkerStrip = { { "4.0毫米", "4.0mm", 40 } };
const std::vector<Diameter> kWrapAround = { { "12.0毫米", "12.0mm", 120 } };
const std::vector<Diameter> kTerminalBlock = {
    { "8.0毫米", "8.0mm", 80 },
    { "8.5毫米", "8.5mm", 85 },
    { "9.0毫米", "9.0mm", 90 },
    { "9.5毫米", "9.5mm", 95 },
    { "10.0毫米", "10.0mm", 100 },
};

struct Material
{
    const char* name;
    const std::vector<Diameter>* diameters;
};

const Material kMaterials[kMaterialCount] = {
    { "套管", &kSleeve },
    { "热缩管", &kHeatShrink },
    { "标签", &kLabel },
    { "4mm标志条", &kMarkerStrip },
    { "透明管", &kSleeve },
    { "缠绕标签", &kWrapAround },
    { "端子排标签", &kTerminalBlock },
};

bool InTable(int material)
{
    return material >= 0 && material < kMaterialCount;
}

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

int DiameterCount(int material)
{
    return InTable(material) ? static_cast<int>(kMaterials[material].diameters->size()) : 0;
}

int DiameterTenths(int material, int index)
{
    if (InList(material, index))
        return DiametersOf(material)[index].tenths;
    if (material == 6)
        return 90;
    return DiametersOf(material).front().tenths;
}

std::string DiameterListText(int material, int index)
{
    if (!InTable(material) || !InList(material, index))
        return {};
    return DiametersOf(material)[index].listText;
}

std::string DiameterPrintText(int material, int index)
{
    const auto& list = DiametersOf(material);
    return InList(material, index) ? list[index].printText : list.front().printText;
}

void SetMaterialAndDiameter(PrintSettings& settings, int material, int diameterIndex)
{
    settings.material = material;
    settings.diameterIndex = diameterIndex;
    settings.diameterTenths = DiameterTenths(material, diameterIndex);
}

} // namespace lumtrax
