#pragma once

// The status bar's lock indicators "大写", "数字" and "滚动". Their states come from the X
// server's keyboard extension (XKB) when the program runs on X11; elsewhere they are not known
// and the indicators stay dim.

#include <QBasicTimer>
#include <QLabel>

#include <array>
#include <memory>
#include <optional>

class QStatusBar;

namespace lumtrax {

enum class LockKey : int { CapsLock = 0, NumLock, ScrollLock };
inline constexpr int kLockKeyCount = 3;

struct LockStates
{
    std::array<bool, kLockKeyCount> on {};
    bool operator==(const LockStates&) const = default;
};

// Reads the keyboard's lock states; nothing when the platform does not tell them.
class LockStateSource
{
public:
    virtual ~LockStateSource() = default;
    virtual std::optional<LockStates> Read() = 0;
};

// XKB on the display that Qt uses; libX11 is looked up at run time, so the program needs it
// only where it runs on X11.
std::unique_ptr<LockStateSource> MakeX11LockStateSource();

class LockIndicators : public QObject
{
    Q_OBJECT
public:
    // Adds the three panes to `statusBar` as permanent widgets, right of the prompt pane.
    LockIndicators(QStatusBar* statusBar, std::unique_ptr<LockStateSource> source);
    ~LockIndicators() override;

    QLabel* pane(LockKey key) const { return panes_[static_cast<size_t>(key)]; }
    // True when the pane shows its key as on (not dimmed).
    bool IsLit(LockKey key) const;
    // Reads the states again and shows them.
    void Refresh();

protected:
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const std::optional<LockStates>& states);

    std::array<QLabel*, kLockKeyCount> panes_ {};
    std::unique_ptr<LockStateSource> source_;
    std::optional<LockStates> shown_;
    bool shownOnce_ = false;
    QBasicTimer timer_;
};

} // namespace lumtrax
