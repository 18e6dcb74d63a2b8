/*
 * Gives a test a temporary directory that serves as configuration directory and working directory
 * at once, and a main window that is built and shown when first asked for. view(), grid(), pages()
 * and state() all go through window(), so whichever is called first builds it; settings the window
 * should find at its construction have to be written before that. Commands go through the window's
 * actions, with chosen files queued in services beforehand. The directory and the environment
 * variable belong to the whole process, so the destructor puts both back for the next test.
 */
#pragma once

// A main window on fresh settings, with recorded messages and scripted file choosers, for the
// tests of the editor shell.

#include "core/document/document_state.h"
#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "core/model/settings_file.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"
#include "support/ui/scripted_services.h"
#include "ui/shell/editor_view.h"
#include "ui/shell/main_window.h"
#include "ui/views/page_list_view.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace lumtrax::test {

class ShellTest : public ::testing::Test
{
protected:
    ShellTest()
        : settings(dir.File("Lumtrax.ini"))
    {
        // The old value is copied into a string at once, because the setenv() below may invalidate
        // the pointer from getenv(). If the variable was unset, previousConfig stays empty and the
        // destructor unsets it again instead of leaving an empty text.
        if (const char* config = std::getenv("XDG_CONFIG_HOME"))
            previousConfig = config;
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    ~ShellTest() override
    {
        // This body runs before the members are destroyed, so the process has left the temporary
        // directory by the time dir goes.
        std::filesystem::current_path(previousDirectory);
        if (previousConfig)
            setenv("XDG_CONFIG_HOME", previousConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // Made on first use, so that a test can prepare the settings first.
    MainWindow& window()
    {
        if (!window_) {
            window_ = std::make_unique<MainWindow>(settings, prompts, services);
            // Every command of these tests runs under the model's own checks.
            QAbstractItemModel* model = window_->view()->pageList()->model();
            // The tester is a child of the model and is deleted with it. In Fatal mode a broken
            // model rule ends the test program instead of failing one expectation.
            new QAbstractItemModelTester(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
            window_->show();
            // The preview opens (and takes the activation) once the window is up; the tests
            // drive the main window.
            QApplication::processEvents();
            QApplication::setActiveWindow(window_.get());
            window_->view()->pageList()->setFocus();
            QApplication::processEvents();
        }
        return *window_;
    }
    EditorView& view() { return *window().view(); }
    PageListView& grid() { return *view().pageList(); }
    PageList& pages() { return view().state().pages; }
    EditorState& state() { return view().state(); }

    void Trigger(EditorCommand command)
    {
        // Refreshed first, so that the action is triggered in the state the current pages and
        // selection call for.
        window().UpdateCommandStates();
        window().action(command)->trigger();
        QApplication::processEvents();
    }
    bool Enabled(EditorCommand command)
    {
        window().UpdateCommandStates();
        return window().action(command)->isEnabled();
    }

    // Pages with the given contents and the default format.
    static std::vector<PageRecord> Pages(const std::vector<std::string>& contents)
    {
        std::vector<PageRecord> result;
        for (size_t i = 0; i < contents.size(); ++i) {
            // Page numbers count from 1: { "a", "b" } gives pages 1 and 2 at rows 0 and 1.
            PageRecord page = DefaultPage(static_cast<int>(i + 1));
            page[PageColumn::Content] = ToGbk(contents[i]);
            result.push_back(page);
        }
        return result;
    }
    std::string WriteLabel(const std::string& name, const std::vector<std::string>& contents,
        const PrintSettings& settings = {})
    {
        // The parameter hides the fixture's member of the same name; here settings means the print
        // settings written into the label file.
        const std::string path = dir.File(name);
        WriteFileBytes(path, BuildLabelFile(Pages(contents), settings));
        return path;
    }
    void Open(const std::string& path)
    {
        // Queued before the trigger, since the command runs inside Trigger().
        services.labelFiles.push_back(QString::fromStdString(path));
        Trigger(EditorCommand::FileOpen);
    }
    void Select(std::initializer_list<size_t> rows)
    {
        pages().SelectOnly(std::vector<size_t>(rows));
        // The first row given gets the focus, not the smallest: Select({ 3, 1 }) focuses row 3.
        // With an empty list the focus is not touched.
        if (rows.size() > 0)
            pages().SetFocused(*rows.begin(), true);
        QApplication::processEvents();
    }
    std::vector<std::string> Contents()
    {
        std::vector<std::string> result;
        for (size_t i = 0; i < pages().size(); ++i)
            result.push_back(GbkToUtf8(pages().text(i, PageColumn::Content)));
        return result;
    }
    std::vector<std::string> Numbers()
    {
        std::vector<std::string> result;
        for (size_t i = 0; i < pages().size(); ++i)
            result.emplace_back(pages().text(i, PageColumn::Number));
        return result;
    }

    // Declared first, as settings is initialised with a path from it.
    TempDir dir;
    SettingsFile settings;
    RecordingPrompts prompts;
    ScriptedServices services;
    // Short names for counters inside services, which must be declared above them to exist when
    // they are bound.
    int& printSettingsRuns = services.printSettingsRuns;
    int& printRuns = services.printRuns;
    // The file the viewer was last asked to show; empty for none.
    QString HelpOpened() const
    {
        return services.opened.empty() ? QString() : services.opened.back();
    }

private:
    std::filesystem::path previousDirectory;
    std::optional<std::string> previousConfig;
    std::unique_ptr<MainWindow> window_;
};

} // namespace lumtrax::test
