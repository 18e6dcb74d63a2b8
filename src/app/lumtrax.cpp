// lumtrax: the label editor.

#include "document/ui/main_window.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumtrax"));
    QApplication::setApplicationVersion(QStringLiteral(LUMTRAX_VERSION));
    lumtrax::MainWindow window;
    window.show();
    return app.exec();
}
