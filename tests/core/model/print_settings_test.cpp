/*
 * Checks the start values of the print settings and the tables that turn a material and a diameter
 * index into a size in tenths of a millimetre, a list text and a print text. The way back is
 * covered too: names and sizes typed as text are looked up and give an index, or nothing when the
 * table has no exact match.
 */
#include "core/model/print_settings.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

TEST(PrintSettings, StartValues)
{
    const PrintSettings s;
    EXPECT_EQ(s.printMode, PrintMode::Text);
    EXPECT_EQ(s.material, 0);
    EXPECT_EQ(s.diameterIndex, 5);
    EXPECT_EQ(s.diameterTenths, 65);
    EXPECT_EQ(s.scope, PrintScope::All);
    EXPECT_EQ(s.copies, 1);
    EXPECT_TRUE(s.clearPrinter);
    EXPECT_FALSE(s.outputOnly);
    // The settings hold both the index and the size it stands for, so the two start values must
    // agree with the table: index 5 of material 0 is 65.
    EXPECT_EQ(DiameterTenths(s.material, s.diameterIndex), s.diameterTenths);
    EXPECT_STREQ(MaterialName(s.material), "套管");
}

// One row of the table: the size in tenths of a millimetre and the two texts expected for a
// material and index.
struct DiameterCase
{
    int material, index, tenths;
    const char* listText;
    const char* printText;
};

class Diameters : public testing::TestWithParam<DiameterCase>
{
};

TEST_P(Diameters, MapMaterialAndIndex)
{
    const DiameterCase& c = GetParam();
    EXPECT_EQ(DiameterTenths(c.material, c.index), c.tenths);
    EXPECT_EQ(DiameterListText(c.material, c.index), c.listText);
    EXPECT_EQ(DiameterPrintText(c.material, c.index), c.printText);
}

// An index or material outside the table gives an empty list text but still a usable size and
// print text: { 3, 4 } falls back to 40 and "4.0mm". The print text has one decimal even where the
// list shows "6毫米".
INSTANTIATE_TEST_SUITE_P(Table, Diameters,
    testing::Values(DiameterCase { 0, 0, 25, "2.5毫米", "2.5mm" },
        DiameterCase { 0, 5, 65, "6.5毫米", "6.5mm" },
        DiameterCase { 4, 3, 50, "5.0毫米", "5.0mm" },
        DiameterCase { 1, 4, 64, "6.4毫米", "6.4mm" }, DiameterCase { 2, 0, 60, "6毫米", "6.0mm" },
        DiameterCase { 2, 2, 120, "12毫米", "12.0mm" },
        DiameterCase { 3, 0, 40, "4.0毫米", "4.0mm" }, DiameterCase { 3, 4, 40, "", "4.0mm" },
        DiameterCase { 5, 3, 120, "", "12.0mm" }, DiameterCase { 6, 1, 85, "8.5毫米", "8.5mm" },
        DiameterCase { 6, 7, 90, "", "8.0mm" }, DiameterCase { 2, 4, 60, "", "6.0mm" },
        DiameterCase { 0, 6, 25, "", "2.5mm" }, DiameterCase { 0, -1, 25, "", "2.5mm" },
        DiameterCase { 9, 0, 25, "", "2.5mm" }));

TEST(PrintSettings, MaterialNamesInIndexOrder)
{
    const char* names[]
        = { "套管", "热缩管", "标签", "4mm标志条", "透明管", "缠绕标签", "端子排标签" };
    for (int m = 0; m < kMaterialCount; ++m)
        EXPECT_STREQ(MaterialName(m), names[m]);
    // The first index past the end gives an empty string and not a null pointer.
    EXPECT_STREQ(MaterialName(7), "");
    PrintSettings s;
    // Sets the index and the size together, so the tenths follow from the table: material 6, index
    // 1 is 85.
    SetMaterialAndDiameter(s, 6, 1);
    EXPECT_EQ(s.diameterTenths, 85);
}

// Names typed on a command line: each material by its name or ASCII name, and nothing else.
TEST(PrintSettings, MaterialsByName)
{
    const char* ascii[]
        = { "sleeve", "heat-shrink", "label", "strip", "transparent", "wrap", "terminal" };
    for (int m = 0; m < kMaterialCount; ++m) {
        EXPECT_STREQ(MaterialAsciiName(m), ascii[m]);
        EXPECT_EQ(MaterialOfName(MaterialName(m)), m) << m;
        EXPECT_EQ(MaterialOfName(ascii[m]), m) << ascii[m];
    }
    // Upper and lower case make no difference in ASCII names, but blanks, parts of names and
    // plural forms are not accepted.
    EXPECT_EQ(MaterialOfName("Heat-Shrink"), 1);
    for (const char* wrong : { "", "0", "套", "套管 ", "sleeves", "heat shrink" })
        EXPECT_EQ(MaterialOfName(wrong), std::nullopt) << wrong;
}

TEST(PrintSettings, DiametersByMillimetres)
{
    // The same size may have another index in another material: 12 is index 2 of material 2 but
    // index 0 of material 5. Sizes must match exactly: "6.50" is 6.5, while "6.55" is not rounded
    // to it.
    const struct
    {
        int material;
        const char* text;
        std::optional<int> index;
    } cases[] = {
        { 0, "6.5mm", 5 },
        { 0, "6.5", 5 },
        { 0, "6.50", 5 },
        { 0, "2.5毫米", 0 },
        { 0, "3", 1 },
        { 0, "3.0mm", 1 },
        { 4, "4.0", 2 },
        { 1, "3.2mm", 1 },
        { 2, "6mm", 0 },
        { 2, "12.0mm", 2 },
        { 2, "12毫米", 2 },
        { 6, "8.5", 1 },
        { 5, "12", 0 },
        // Sizes the list has not, and texts that are no size.
        { 0, "6.4", std::nullopt },
        { 1, "6.5mm", std::nullopt },
        { 0, "6.55", std::nullopt },
        { 0, "", std::nullopt },
        { 0, "mm", std::nullopt },
        { 0, ".5", std::nullopt },
        { 0, "6,5", std::nullopt },
        { 0, "-3", std::nullopt },
        { 0, "6.5 mm", std::nullopt },
        { 7, "6.5", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiameterOfMillimetres(c.material, c.text), c.index)
            << c.material << " " << c.text;
}

} // namespace
} // namespace lumtrax
