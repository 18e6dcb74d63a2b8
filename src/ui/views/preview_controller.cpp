#include "ui/views/preview_controller.h"

#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"
#include "ui/views/preview_window.h"

#include <QWidget>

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
        if (!window || !window->IsValid()) {
            delete window;
            prompts_.Warning("创建预览窗口时出错！");
            return;
        }
        window_ = window;
        QObject::connect(window, &PreviewWindow::shownChanged, window, [this] {
            if (shownChanged)
                shownChanged();
        });
        // Along the bottom of the view, inset from its sides.
        if (view_) {
            const QRect r(view_->mapToGlobal(QPoint(0, 0)), view_->size());
            window_->move(r.left() + 45, r.bottom() + 1 - 160);
            window_->resize(std::max(1, r.width() - 70), 110);
        }
        // Made at start-up or by F6 while typing: the keyboard stays with the page list.
        window_->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window_->show();
        window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
        window_->raise();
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
