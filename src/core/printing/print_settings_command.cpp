/*
 * Copies the print settings into dialog fields, runs the dialog through a callback, and writes the
 * fields back only when it returns true. The position of the copies entry counts from 0 while the
 * setting counts from 1, so the two conversions must stay each other's inverse.
 */
#include "core/printing/print_settings_command.h"

namespace lumtrax {

PrintSetupFields PrintSetupFieldsFrom(const PrintSettings& settings, int selectedCount)
{
    PrintSetupFields fields;
    fields.material = settings.material;
    fields.diameterIndex = settings.diameterIndex;
    fields.scope = settings.scope;
    fields.printMode = settings.printMode;
    fields.copiesPosition = settings.copies - 1;
    fields.outputOnly = settings.outputOnly;
    fields.clearPrinter = settings.clearPrinter;
    fields.selectedCount = selectedCount;
    return fields;
}

int DiameterListSelection(int material, int diameterIndex)
{
    const int count = DiameterCount(material);
    // In a list of 8 entries, index 9 gives -1 for these two materials and 0 for the others.
    if (material == 0 || material == 4)
        return diameterIndex >= 0 && diameterIndex < count ? diameterIndex : -1;
    if (diameterIndex >= 0 && diameterIndex < count)
        return diameterIndex;
    return count > 0 ? 0 : -1;
}

void ApplyPrintSetupFields(
    PrintSettings& settings, const PrintSetupFields& fields, const PrintSettingsHooks& hooks)
{
    settings.material = fields.material;
    settings.printMode = fields.printMode;
    // The hook runs before the diameter is set, so settings still hold the old diameter here. An
    // empty hook is skipped.
    if (hooks.lookUpPicture)
        hooks.lookUpPicture(settings.material);
    SetMaterialAndDiameter(
        settings, settings.material, fields.diameterIndex < 0 ? 0 : fields.diameterIndex);
    settings.scope = fields.scope;
    settings.clearPrinter = fields.clearPrinter;
    settings.outputOnly = fields.outputOnly;
    settings.copies = fields.copiesPosition + 1;
    if (hooks.updatePreview)
        hooks.updatePreview();
}

bool RunPrintSettingsCommand(PrintSettings& settings, int selectedCount,
    const std::function<bool(PrintSetupFields&)>& runDialog, const PrintSettingsHooks& hooks)
{
    // This must come before the fields are filled, so that the dialog opens with the changed
    // scope.
    if (selectedCount == 0)
        settings.scope = PrintScope::All;
    PrintSetupFields fields = PrintSetupFieldsFrom(settings, selectedCount);
    if (!runDialog(fields))
        return false;
    ApplyPrintSetupFields(settings, fields, hooks);
    return true;
}

} // namespace lumtrax
