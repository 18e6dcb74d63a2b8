#pragma once

// Gui tests: acting on the modal dialog or message box that the code under test opens.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lumtrax::test {

// Runs `act` on the next modal widget of type W as soon as it is up. When none comes within
// `timeoutMs`, the test fails and whatever modal widget is open is closed, so that a test
// never hangs in a dialog's event loop (a loaded machine can take seconds to open one).
template<typename W> void WhenModal(std::function<void(W*)> act, int timeoutMs = 60000)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (W* w = qobject_cast<W*>(modal)) {
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window of the expected kind came up";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else if (modal)
                modal->close();
        }
    });
    timer->start(10);
}

} // namespace lumtrax::test
