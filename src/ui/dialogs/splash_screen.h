#pragma once

// The splash screen: a borderless picture (its words in the interface's language) over the main
// window that closes after 2 seconds or at the first key or mouse press anywhere in the program,
// which it swallows.

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

namespace lumtrax {

class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDisplayMilliseconds = 2000;

    // Shows the splash picture centred over `owner`; nullptr (and no splash) when the picture
    // cannot be loaded. The splash deletes itself when it closes.
    static SplashScreen* ShowOver(QWidget* owner);

    SplashScreen(const QPixmap& picture, QWidget* owner);
    ~SplashScreen() override;

    // Stops the timer, takes the window away and reports `closed`. Only the first call acts.
    void CloseSplash();

Q_SIGNALS:
    // The splash has gone; connected queued so the start-up runs after the closing.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap picture_;
    QBasicTimer timer_;
    bool closing_ = false;
};

} // namespace lumtrax
