/*
 * Creates the preview window on demand and steers it for the main view. Toggle does the creating,
 * placing, showing and hiding, and records the open state in the settings; the other calls do
 * nothing to a window that does not exist. The window is held by a QPointer, which turns null if
 * its Qt parent deletes it first.
 */
#include "ui/views/preview_controller.h"

#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"
#include "ui/views/preview_window.h"

#include <QCoreApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include <new>

namespace lumtrax {

PreviewController::PreviewController(
    QWidget* view, EditorState& state, SettingsFile& settings, UserPrompts& prompts)
    : view_(view)
    , state_(state)
    , settings_(settings)
    , prompts_(prompts)
{ }

PreviewController::~PreviewController()
{
    // Null when the window was never made or is already gone with its parent; delete then does
    // nothing.
    delete window_.data();
}

void PreviewController::OpenAtStart()
{
    if (settings_.ReadInt("Preview", "DispPreview", 1) != 0)
        Toggle();
}

void PreviewController::Toggle()
{
    if (!window_) {
        PreviewWindow* window = nullptr;
        try {
            window
                = new PreviewWindow(view_ ? view_->window() : nullptr, state_, settings_, prompts_);
        } catch (const std::bad_alloc&) {
            window = nullptr;
        }
        // Both failures end here, and window_ stays null, so the next Toggle tries again.
        if (!window || !window->IsValid()) {
            delete window;
            prompts_.Warning(
                QCoreApplication::translate("lumtrax::PreviewWindow", "创建预览窗口时出错！")
                    .toStdString());
            return;
        }
        window_ = window;
        // With the window as context, the connection ends when the window does.
        QObject::connect(window, &PreviewWindow::shownChanged, window, [this] {
            if (shownChanged)
                shownChanged();
        });
        Place();
        if (made)
            made(window_);
        window_->show();
        window_->raise();
        window_->activateWindow();
        settings_.WriteInt("Preview", "DispPreview", 1);
        return;
    }
    if (window_->isVisible()) {
        settings_.WriteInt("Preview", "DispPreview", 0);
        window_->hide();
        return;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    settings_.WriteInt("Preview", "DispPreview", 1);
}

void PreviewController::Place()
{
    if (!view_)
        return;
    // Along the bottom of the view, inset from its sides; the window with its frame inside the
    // screen.
    const QRect r(view_->mapToGlobal(QPoint(0, 0)), view_->size());
    // A view 800 wide gives a window 730 wide, starting 45 from the left and leaving 25 on the
    // right.
    const QSize size(std::max(1, r.width() - 70), 110);
    QPoint at(r.left() + 45, r.bottom() + 1 - 160);
    // Creates the native window now; before the first show windowHandle() would otherwise be null.
    window_->createWinId();
    const QMargins frame = window_->windowHandle()->frameMargins();
    const QSize outer = size.grownBy(frame);
    if (const QScreen* screen = view_->screen()) {
        const QRect room = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower, which std::clamp does
        // not allow; a window too wide for the screen starts at its left edge.
        at.setX(std::clamp(
            at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
        at.setY(std::clamp(
            at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    }
    window_->move(at);
    window_->resize(size);
}

bool PreviewController::IsShown() const
{
    return window_ && window_->isVisible();
}

void PreviewController::Refresh()
{
    if (IsShown())
        window_->ReloadPicture();
}

void PreviewController::ShowPage(const PageFormat& page)
{
    if (window_)
        window_->ShowPage(page);
}

} // namespace lumtrax
