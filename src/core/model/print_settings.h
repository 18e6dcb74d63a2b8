#pragma once

// The current print settings and the tables of materials and diameters.

#include <string>

namespace lumtrax {

// The numbers are those of the label file's header byte.
enum class PrintMode : int {
    Graphic = 0, // "图形方式"
    Text = 1, // "文本方式"
};

// Which pages a job prints.
enum class PrintScope : int {
    All = 0, // "全部页面"
    Selected = 1, // "选中页面"
};

struct PrintSettings
{
    PrintMode printMode = PrintMode::Text;
    int material = 0; // index into the material table
    int diameterIndex = 5; // position in the material's diameter list
    int diameterTenths = 65; // label height for drawing, 0.1 mm
    PrintScope scope = PrintScope::All;
    int copies = 1; // 1 to 10
    bool clearPrinter = true;
    bool outputOnly = false;
};

inline constexpr int kMaterialCount = 7;

// UTF-8 material name ("套管" ...); empty for an index outside the table.
const char* MaterialName(int material);

// Number of entries in the material's diameter list (0 for an unknown material).
int DiameterCount(int material);

// Label height in 0.1 mm. An index outside the material's list gives the first entry, except
// "端子排标签" which gives 90; a material outside the table is taken as material 0.
int DiameterTenths(int material, int index);

// UTF-8 texts of the diameter tables: the list text of the print settings dialog ("6.5毫米";
// empty outside the list) and the print text of the print job dialog ("6.5mm"; the first
// entry's outside the list).
std::string DiameterListText(int material, int index);
std::string DiameterPrintText(int material, int index);

// Sets material and diameter index and recomputes diameterTenths.
void SetMaterialAndDiameter(PrintSettings& settings, int material, int diameterIndex);

} // namespace lumtrax
