#pragma once

// The print settings command: what it does to the current PrintSettings around the dialog
// "打印设置", kept apart from the dialog so that its rules hold for every caller (the menu, the
// Print command, New and the start-up message).

#include "core/model/print_settings.h"

#include <functional>

namespace lumtrax {

// The values the dialog shows and hands back.
struct PrintSetupFields
{
    int material = 0; // position in the material list
    int diameterIndex = 5; // position in the diameter list; -1 when no entry is selected
    PrintScope scope = PrintScope::All;
    PrintMode printMode = PrintMode::Text;
    int copiesPosition = 0; // copies - 1
    bool outputOnly = false;
    bool clearPrinter = true;
    int selectedCount = 0; // pages selected in the list; "选中页面" needs at least one
};

// The fields filled from the settings and the number of selected pages.
PrintSetupFields PrintSetupFieldsFrom(const PrintSettings& settings, int selectedCount);

// The position to select when the diameter list is filled for `material`: `diameterIndex`
// when it lies inside the material's list, else the first entry. Sleeves and transparent
// tubes take the index as it stands, so an index outside their list selects nothing (-1).
int DiameterListSelection(int material, int diameterIndex);

// What the command asks of its owner.
struct PrintSettingsHooks
{
    // Looks the background picture of the (possibly new) material up again.
    std::function<void(int material)> lookUpPicture;
    // Brings the preview up to date with the first selected page, when it is shown.
    std::function<void()> updatePreview;
};

// Takes the dialog's values after OK: material and mode (then the picture is looked up
// again), the diameter index (a negative one becomes 0) with diameterTenths recomputed, the
// scope, the switches and the copies; then the preview is brought up to date.
void ApplyPrintSetupFields(
    PrintSettings& settings, const PrintSetupFields& fields, const PrintSettingsHooks& hooks);

// The whole command. With no page selected the scope becomes "all pages" at once, whatever
// the dialog's outcome. `runDialog` shows the dialog with the fields and returns true for OK,
// having written the chosen values into them. Returns the dialog's outcome.
bool RunPrintSettingsCommand(PrintSettings& settings, int selectedCount,
    const std::function<bool(PrintSetupFields&)>& runDialog, const PrintSettingsHooks& hooks);

} // namespace lumtrax
