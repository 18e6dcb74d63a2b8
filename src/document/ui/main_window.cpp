/*
 * Gives the window its title and size, then centres it; resizing comes first because rect()
 * supplies the offset.
 */
#include "document/ui/main_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumtrax {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("[标签打印程序] - 未命名.lab"));
    resize(800, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace lumtrax
