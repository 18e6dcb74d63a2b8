#pragma once

// What the editor's commands ask of the world around them, in one interface: the file and font
// choosers, the dialogs of printing, the help viewer and the clock. The editor's main() hands
// in the Qt implementation; tests answer each of them their own way. Messages go through
// UserPrompts, beside this.

#include "core/document/format_commands.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace lumtrax {

struct EditorState;
struct PrintSettingsHooks;
class SettingsFile;
class TransferIndicator;
class UserPrompts;

class EditorServices
{
public:
    virtual ~EditorServices() = default;

    // File choosers, over `parent`: the chosen path, or nothing when cancelled. A chooser that
    // saves has had the user agree to replace an existing file.
    virtual std::optional<QString> ChooseLabelFileToOpen(
        QWidget* parent, const QString& initialName)
        = 0;
    virtual std::optional<QString> ChooseLabelFileToSave(
        QWidget* parent, const QString& initialName)
        = 0;
    virtual std::optional<QString> ChooseExportFile(QWidget* parent) = 0;
    virtual std::optional<QString> ChooseImportFile(QWidget* parent) = 0;
    virtual std::optional<QString> ChooseTableFile(QWidget* parent, const QString& current) = 0;
    virtual std::optional<QString> ChoosePdfFile(QWidget* parent, const QString& initialName) = 0;
    virtual std::optional<QString> ChoosePictureFile(QWidget* parent, const QString& current) = 0;

    // The font dialog on `preset` (nothing: on no font), at the screen's `dpiY`: the chosen
    // font, or nothing when cancelled.
    virtual std::optional<ChosenFont> ChooseFont(
        QWidget* parent, const std::optional<ChosenFont>& preset, int dpiY)
        = 0;

    // The print settings command with its dialog "打印设置"; true for OK.
    virtual bool RunPrintSettings(QWidget* parent, EditorState& state, SettingsFile& settings,
        const PrintSettingsHooks& hooks)
        = 0;
    // The Print command: the print settings command, then the print job dialog.
    virtual void RunPrint(QWidget* parent, EditorState& state, SettingsFile& settings,
        TransferIndicator& indicator, const PrintSettingsHooks& hooks, UserPrompts& prompts)
        = 0;

    // The installed user manual (empty when there is none), and the desktop's viewer for a
    // file: false when no viewer took it.
    virtual QString InstalledManual() = 0;
    virtual bool OpenInViewer(const QString& path) = 0;

    // The current time in whole seconds, as the print job dialog's stall indicator counts it.
    virtual int64_t NowSeconds() = 0;
};

} // namespace lumtrax
