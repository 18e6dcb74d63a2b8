/*
 * Checks how print settings are turned into dialog fields and taken back. RunPrintSettingsCommand
 * gets the settings, the number of selected items and a callback that stands in for the dialog: it
 * may edit the fields and returns whether they are accepted. The fixture's hooks log their calls,
 * so a test also sees what was refreshed, in which order, and that a cancel refreshes nothing.
 */
#include "core/printing/print_settings_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumtrax {
namespace {

struct SelectionCase
{
    int material, diameterIndex, expected;
};

TEST(DiameterListSelection, KeepsTheIndexInsideTheListElseTheFirstEntry)
{
    // Materials 0 and 4 hand back an index outside their list unchanged. The others fall back to
    // 0, so material 6 keeps index 4 but turns 7 into 0.
    const SelectionCase cases[] = {
        { 0, 5, 5 }, // 套管 6.5
        { 0, 6, -1 }, // sleeves keep an index outside their list: nothing selected
        { 4, -1, -1 },
        { 4, 2, 2 },
        { 2, 5, 0 }, // 标签 has three entries
        { 2, 2, 2 },
        { 1, -1, 0 },
        { 3, 4, 0 },
        { 5, 0, 0 },
        { 6, 7, 0 },
        { 6, 4, 4 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiameterListSelection(c.material, c.diameterIndex), c.expected)
            << "material " << c.material << " index " << c.diameterIndex;
}

class PrintSettingsCommandTest : public testing::Test
{
protected:
    PrintSettingsHooks Hooks()
    {
        // Both hooks write to the same log, which is what makes their relative order visible to a
        // test.
        return { [this](int material) { calls.push_back("picture " + std::to_string(material)); },
            [this] { calls.push_back("preview"); } };
    }

    PrintSettings settings;
    std::vector<std::string> calls;
    PrintSetupFields shown;
};

TEST_F(PrintSettingsCommandTest, WithoutSelectionTheScopeIsResetEvenWhenCancelled)
{
    settings.scope = PrintScope::Selected;
    settings.copies = 3;
    const bool ok = RunPrintSettingsCommand(
        settings, 0,
        [&](PrintSetupFields& f) {
            shown = f;
            // Edited and then cancelled: the fields are separate from the settings, so the stored
            // material must still be 0 afterwards.
            f.material = 2;
            return false;
        },
        Hooks());
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown.scope, PrintScope::All);
    // The position counts from zero: 3 copies show as position 2, and position 9 is stored as 10
    // copies.
    EXPECT_EQ(shown.copiesPosition, 2);
    EXPECT_EQ(shown.selectedCount, 0);
    // The reset to All goes into the settings themselves, so returning false does not bring
    // Selected back.
    EXPECT_EQ(settings.scope, PrintScope::All);
    EXPECT_EQ(settings.material, 0);
    EXPECT_EQ(settings.copies, 3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PrintSettingsCommandTest, ASelectionKeepsTheScope)
{
    settings.scope = PrintScope::Selected;
    RunPrintSettingsCommand(
        settings, 2,
        [&](PrintSetupFields& f) {
            shown = f;
            return false;
        },
        Hooks());
    EXPECT_EQ(shown.scope, PrintScope::Selected);
    EXPECT_EQ(shown.selectedCount, 2);
    EXPECT_EQ(settings.scope, PrintScope::Selected);
}

TEST_F(PrintSettingsCommandTest, OkTakesEveryValueAndRecomputesTheHeight)
{
    const bool ok = RunPrintSettingsCommand(
        settings, 1,
        [](PrintSetupFields& f) {
            f.material = 6;
            f.diameterIndex = 1;
            f.scope = PrintScope::Selected;
            f.printMode = PrintMode::Graphic;
            f.copiesPosition = 9;
            f.outputOnly = true;
            f.clearPrinter = false;
            return true;
        },
        Hooks());
    EXPECT_TRUE(ok);
    EXPECT_EQ(settings.material, 6);
    EXPECT_EQ(settings.diameterIndex, 1);
    // No field carries the size. It is looked up from the accepted material and index: entry 1 of
    // material 6 is 85 tenths.
    EXPECT_EQ(settings.diameterTenths, 85);
    EXPECT_EQ(settings.scope, PrintScope::Selected);
    EXPECT_EQ(settings.printMode, PrintMode::Graphic);
    EXPECT_EQ(settings.copies, 10);
    EXPECT_TRUE(settings.outputOnly);
    EXPECT_FALSE(settings.clearPrinter);
    EXPECT_EQ(calls, (std::vector<std::string> { "picture 6", "preview" }));
}

TEST_F(PrintSettingsCommandTest, NoDiameterSelectedStoresTheFirstEntry)
{
    // A file written for another material left 套管 with the index 6.
    SetMaterialAndDiameter(settings, 0, 6);
    RunPrintSettingsCommand(
        settings, 0,
        [](PrintSetupFields& f) {
            // -1 stands for a list with nothing selected. It must not be stored as an index, so
            // entry 0 and its size, 25 tenths, are taken.
            f.diameterIndex = -1;
            return true;
        },
        Hooks());
    EXPECT_EQ(settings.diameterIndex, 0);
    EXPECT_EQ(settings.diameterTenths, 25);
}

} // namespace
} // namespace lumtrax
