#pragma once

// The editor's services as the desktop gives them: Qt's file dialogs, the font dialog, the
// dialogs of printing, the installed manual and the desktop's viewer, the system clock.

#include "ui/platform/editor_services.h"

namespace lumtrax {

class QtEditorServices : public EditorServices
{
public:
    std::optional<QString> ChooseLabelFileToOpen(
        QWidget* parent, const QString& initialName) override;
    std::optional<QString> ChooseLabelFileToSave(
        QWidget* parent, const QString& initialName) override;
    std::optional<QString> ChooseExportFile(QWidget* parent) override;
    std::optional<QString> ChooseImportFile(QWidget* parent) override;
    std::optional<QString> ChooseTableFile(QWidget* parent, const QString& current) override;
    std::optional<QString> ChoosePdfFile(QWidget* parent, const QString& initialName) override;
    std::optional<QString> ChoosePictureFile(QWidget* parent, const QString& current) override;
    std::optional<ChosenFont> ChooseFont(
        QWidget* parent, const std::optional<ChosenFont>& preset, int dpiY) override;
    bool RunPrintSettings(QWidget* parent, EditorState& state, SettingsFile& settings,
        const PrintSettingsHooks& hooks) override;
    void RunPrint(QWidget* parent, EditorState& state, SettingsFile& settings,
        TransferIndicator& indicator, const PrintSettingsHooks& hooks,
        UserPrompts& prompts) override;
    QString InstalledManual() override;
    bool OpenInViewer(const QString& path) override;
    int64_t NowSeconds() override;
};

} // namespace lumtrax
