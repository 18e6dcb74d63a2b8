#pragma once

// The view's side of the preview window: made on first use, shown and hidden by the
// "预览窗口" command (F6), refreshed by "刷新预览窗口", kept until the view goes. Whether it
// is open is remembered in "DispPreview" of section "Preview".

#include "core/model/page_record.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace lumtrax {

struct EditorState;
class SettingsFile;
class UserPrompts;
class PreviewWindow;

class PreviewController
{
public:
    // `owner` is the main window, which the preview stays above.
    PreviewController(
        QWidget* owner, EditorState& state, SettingsFile& settings, UserPrompts& prompts);
    ~PreviewController();
    PreviewController(const PreviewController&) = delete;
    PreviewController& operator=(const PreviewController&) = delete;

    // At start: opens the window unless "DispPreview" (default 1) is 0.
    void OpenAtStart();

    // "预览窗口": makes and shows the window the first time (saying "创建预览窗口时出错！" when it
    // cannot be made), hides it while it is visible, shows it again while it is hidden. Shown,
    // it is raised and activated.
    void Toggle();

    // The check mark of "预览窗口" and the enabling of "刷新预览窗口".
    bool IsShown() const;

    // "刷新预览窗口": the window reloads the material picture and redraws.
    void Refresh();

    // The view's update: passed on whenever the window exists, visible or not.
    void ShowPage(const PageFormat& page);

    PreviewWindow* Window() const { return window_; }

    // Called whenever the window is shown or hidden, also by its close box: the check mark
    // and the enabling of the commands follow it.
    std::function<void()> shownChanged;
    // Called once the window has been made, before it first shows.
    std::function<void(PreviewWindow*)> made;

private:
    void Place();

    QWidget* view_;
    EditorState& state_;
    SettingsFile& settings_;
    UserPrompts& prompts_;
    QPointer<PreviewWindow> window_;
};

} // namespace lumtrax
