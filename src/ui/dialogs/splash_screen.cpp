#include "ui/dialogs/splash_screen.h"

#include "ui/dialogs/dialog_pictures.h"
#include "ui/platform/interface_translation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

namespace lumtrax {

SplashScreen* SplashScreen::ShowOver(QWidget* owner)
{
    // The picture carries words: the English interface has its own.
    QPixmap picture
        = DialogPicture(ShownLanguage() == Language::English ? QStringLiteral("splash_en.png")
                                                             : QStringLiteral("splash.png"));
    if (picture.isNull())
        return nullptr;
    auto* splash = new SplashScreen(picture, owner);
    splash->show();
    splash->raise();
    return splash;
}

SplashScreen::SplashScreen(const QPixmap& picture, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , picture_(picture)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A picture with device pixel ratio 2 and 800 pixels across takes 400 units here, so it is not
    // shown at double size.
    setFixedSize(picture_.deviceIndependentSize().toSize());
    setCursor(Qt::ArrowCursor);
    QRect area = owner && owner->isVisible() ? owner->frameGeometry()
        : screen()                           ? screen()->availableGeometry()
                                             : QRect(QPoint(), size());
    move(area.center() - rect().center());
    qApp->installEventFilter(this);
    timer_.start(kDisplayMilliseconds, this);
}

SplashScreen::~SplashScreen()
{
    qApp->removeEventFilter(this);
}

void SplashScreen::CloseSplash()
{
    if (closing_)
        return;
    closing_ = true;
    timer_.stop();
    // With the filter gone before close(), events caused by the closing reach their own targets.
    qApp->removeEventFilter(this);
    // WA_DeleteOnClose defers the deletion to the event loop, so the members and the signal below
    // are still usable.
    close();
    if (QWidget* owner = parentWidget()) {
        // The keyboard goes back to the editor, whichever window the splash took it from.
        owner->activateWindow();
        owner->update();
    }
    Q_EMIT closed();
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void SplashScreen::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        CloseSplash();
    else
        QWidget::timerEvent(event);
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim the key before the shortcuts see it; its key press follows and closes us.
        event->accept();
        return true;
    case QEvent::KeyPress:
        CloseSplash();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick: {
        auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton) {
            CloseSplash();
            return true;
        }
        // Other buttons, such as the side ones, go on to their target and leave the splash open.
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumtrax
