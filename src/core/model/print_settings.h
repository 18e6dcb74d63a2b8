#pragma once

// The current print settings and the tables of materials and diameters.

#include <optional>
#include <string>
#include <string_view>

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

// The material's ASCII name for typing it on a command line ("sleeve", "heat-shrink", "label",
// "strip", "transparent", "wrap", "terminal"); empty for an index outside the table.
const char* MaterialAsciiName(int material);

// The material of a name: its name ("套管", UTF-8) or its ASCII name, in any case; std::nullopt
// for any other text.
std::optional<int> MaterialOfName(std::string_view name);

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

// The position in the material's list of a diameter in millimetres written as the print text
// writes it ("6.5mm", "12.0mm") or shorter ("6.5", "12", "6.5毫米", "6mm"); std::nullopt when
// the text is no such diameter or the list has none of that size.
std::optional<int> DiameterOfMillimetres(int material, std::string_view text);

// Sets material and diameter index and recomputes diameterTenths.
void SetMaterialAndDiameter(PrintSettings& settings, int material, int diameterIndex);

} // namespace lumtrax
