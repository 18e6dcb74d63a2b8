#pragma once

// EditorServices for tests: the label file choosers answer from a queue, the other choosers and
// the font dialog from functions a test sets (cancelled while unset), the dialogs of printing
// and the help viewer are counted and recorded, and the clock reads what a test sets.

#include "ui/platform/editor_services.h"

#include <QString>

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <new>
#include <optional>
#include <vector>

namespace lumtrax::test {

class ScriptedServices : public EditorServices
{
public:
    using Chooser = std::function<std::optional<QString>(QWidget* parent)>;
    using ChooserFrom = std::function<std::optional<QString>(QWidget* parent, const QString&)>;

    std::optional<QString> ChooseLabelFileToOpen(QWidget*, const QString& initialName) override
    {
        return NextLabelFile(initialName);
    }
    std::optional<QString> ChooseLabelFileToSave(QWidget*, const QString& initialName) override
    {
        return NextLabelFile(initialName);
    }
    std::optional<QString> ChooseExportFile(QWidget* parent) override
    {
        return exportFile ? exportFile(parent) : std::nullopt;
    }
    std::optional<QString> ChooseImportFile(QWidget* parent) override
    {
        return importFile ? importFile(parent) : std::nullopt;
    }
    std::optional<QString> ChooseTableFile(QWidget* parent, const QString& current) override
    {
        return tableFile ? tableFile(parent, current) : std::nullopt;
    }
    std::optional<QString> ChoosePdfFile(QWidget* parent, const QString& initialName) override
    {
        return pdfFile ? pdfFile(parent, initialName) : std::nullopt;
    }
    std::optional<QString> ChoosePictureFile(QWidget* parent, const QString& current) override
    {
        return pictureFile ? pictureFile(parent, current) : std::nullopt;
    }
    std::optional<ChosenFont> ChooseFont(
        QWidget*, const std::optional<ChosenFont>& preset, int) override
    {
        return font ? font(preset) : std::nullopt;
    }
    bool RunPrintSettings(
        QWidget*, EditorState& state, SettingsFile&, const PrintSettingsHooks&) override
    {
        ++printSettingsRuns;
        return printSettings ? printSettings(state) : false;
    }
    void RunPrint(QWidget*, EditorState&, SettingsFile&, TransferIndicator&,
        const PrintSettingsHooks&, UserPrompts&) override
    {
        ++printRuns;
    }
    QString InstalledManual() override { return manual; }
    bool OpenInViewer(const QString& path) override
    {
        opened.push_back(path);
        return viewer ? viewer(path) : true;
    }
    int64_t NowSeconds() override
    {
        return clock ? clock() : static_cast<int64_t>(std::time(nullptr));
    }

    // Label files: answers in order (nothing: cancelled), and what each chooser opened on.
    std::deque<std::optional<QString>> labelFiles;
    std::vector<QString> initialNames;
    bool runOutOfMemory = false; // a label file chooser fails as an allocation does

    Chooser exportFile;
    Chooser importFile;
    ChooserFrom tableFile;
    ChooserFrom pdfFile;
    ChooserFrom pictureFile;
    std::function<std::optional<ChosenFont>(const std::optional<ChosenFont>& preset)> font;

    // What OK in the print settings dialog sets; unset: the dialog is closed.
    std::function<bool(EditorState& state)> printSettings;
    int printSettingsRuns = 0;
    int printRuns = 0;
    QString manual; // as from a build folder: no installed manual
    std::vector<QString> opened; // every file the viewer was asked to show
    std::function<bool(const QString& path)> viewer; // whether it takes a file; unset: it does
    std::function<int64_t()> clock;

private:
    std::optional<QString> NextLabelFile(const QString& initialName)
    {
        if (runOutOfMemory)
            throw std::bad_alloc();
        initialNames.push_back(initialName);
        if (labelFiles.empty())
            return std::nullopt;
        // Copied out field by field: GCC 12 warns about a copy of an optional QString here.
        const bool chosen = labelFiles.front().has_value();
        const QString path = chosen ? *labelFiles.front() : QString();
        labelFiles.pop_front();
        return chosen ? std::optional<QString>(path) : std::nullopt;
    }
};

} // namespace lumtrax::test
