#include "ui/dialogs/background_call.h"

#include <QEventLoop>

#include <system_error>
#include <thread>

namespace lumtrax {

void CallWhileEventsRun(const std::function<void()>& work)
{
    QEventLoop loop;
    std::thread helper;
    try {
        helper = std::thread([&] {
            work();
            // Queued: the loop lives on the calling thread and may not have started yet.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        work(); // no thread to spare: the window waits
        return;
    }
    loop.exec();
    helper.join();
}

} // namespace lumtrax
