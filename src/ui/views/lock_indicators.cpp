/*
 * Shows the keyboard's lock states as status bar labels that are enabled when a key is on and dim
 * when it is off or unknown. A factory opens libX11 at run time and returns a source bound to Qt's
 * own display, or null where that cannot work. The indicators own that source and read it once at
 * construction, then on a timer and after the release of a lock key. Every reading passes through
 * one display step, which touches the labels only when the result differs from the last one.
 */
#include "ui/views/lock_indicators.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimerEvent>

#include <dlfcn.h>

namespace lumtrax {

namespace {

// The XKB calls used, with the types of <X11/XKBlib.h> reduced to what they need. The map
// argument of XkbGetNamedIndicator may be null.
struct XDisplay;
using XAtom = unsigned long;
using XInternAtomFn = XAtom (*)(XDisplay*, const char*, int onlyIfExists);
using XkbGetNamedIndicatorFn
    = int (*)(XDisplay*, XAtom, int* index, int* state, void* map, int* realized);
constexpr unsigned kXkbUseCoreKbd = 0x0100;
using XkbGetIndicatorStateFn = int (*)(XDisplay*, unsigned deviceSpec, unsigned* state);

class X11LockStateSource : public LockStateSource
{
public:
    // Takes over the `library` handle, which the destructor closes; `display` remains Qt's and is
    // not closed here. A symbol that is not found leaves its pointer null, which Usable() and
    // Read() check.
    X11LockStateSource(void* library, XDisplay* display)
        : library_(library)
        , display_(display)
    {
        internAtom_ = reinterpret_cast<XInternAtomFn>(dlsym(library_, "XInternAtom"));
        namedIndicator_
            = reinterpret_cast<XkbGetNamedIndicatorFn>(dlsym(library_, "XkbGetNamedIndicator"));
        indicatorState_
            = reinterpret_cast<XkbGetIndicatorStateFn>(dlsym(library_, "XkbGetIndicatorState"));
        if (internAtom_) {
            // The order must follow LockKey, since the same index selects the atom, the state and
            // the pane.
            const char* names[kLockKeyCount] = { "Caps Lock", "Num Lock", "Scroll Lock" };
            for (int i = 0; i < kLockKeyCount; ++i)
                atoms_[i] = internAtom_(display_, names[i], 0);
        }
    }
    ~X11LockStateSource() override { dlclose(library_); }

    bool Usable() const { return internAtom_ && (namedIndicator_ || indicatorState_); }

    std::optional<LockStates> Read() override
    {
        LockStates states;
        if (namedIndicator_) {
            for (int i = 0; i < kLockKeyCount; ++i) {
                int state = 0;
                // One name the server cannot answer for discards the states gathered so far, so a
                // result never mixes the two ways of reading.
                if (!namedIndicator_(display_, atoms_[i], nullptr, &state, nullptr, nullptr))
                    return ReadByIndex();
                states.on[i] = state != 0;
            }
            return states;
        }
        return ReadByIndex();
    }

private:
    // The usual indicator numbering (caps 0, num 1, scroll 2) where the server does not name
    // its indicators.
    std::optional<LockStates> ReadByIndex()
    {
        unsigned bits = 0;
        // This call reports success as 0, unlike XkbGetNamedIndicator above, where 0 means
        // failure.
        if (!indicatorState_ || indicatorState_(display_, kXkbUseCoreKbd, &bits) != 0)
            return std::nullopt;
        LockStates states;
        // Bit i belongs to key i: bits = 5 (binary 101) gives caps on, num off, scroll on.
        for (int i = 0; i < kLockKeyCount; ++i)
            states.on[i] = (bits >> i) & 1u;
        return states;
    }

    void* library_;
    XDisplay* display_;
    XInternAtomFn internAtom_ = nullptr;
    XkbGetNamedIndicatorFn namedIndicator_ = nullptr;
    XkbGetIndicatorStateFn indicatorState_ = nullptr;
    XAtom atoms_[kLockKeyCount] = {};
};

constexpr int kPollMilliseconds = 400;

// Only marked for translation here; the constructor translates them, so the context must stay the
// same in both places.
const char* const kPaneTexts[kLockKeyCount] = { QT_TRANSLATE_NOOP("LockIndicators", "大写"),
    QT_TRANSLATE_NOOP("LockIndicators", "数字"), QT_TRANSLATE_NOOP("LockIndicators", "滚动") };

} // namespace

std::unique_ptr<LockStateSource> MakeX11LockStateSource()
{
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return nullptr;
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    auto source = std::make_unique<X11LockStateSource>(
        library, reinterpret_cast<XDisplay*>(x11->display()));
    // Returning here destroys the source, which also closes the library.
    if (!source->Usable())
        return nullptr;
    return source;
#else
    return nullptr;
#endif
}

LockIndicators::LockIndicators(QStatusBar* statusBar, std::unique_ptr<LockStateSource> source)
    : QObject(statusBar)
    , source_(std::move(source))
{
    for (int i = 0; i < kLockKeyCount; ++i) {
        auto* pane = new QLabel(QCoreApplication::translate("LockIndicators", kPaneTexts[i]), statusBar);
        pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + 12);
        statusBar->addPermanentWidget(pane);
        panes_[i] = pane;
    }
    Refresh();
    // Without a source there is nothing to poll, and the panes stay dim as Refresh() has just left
    // them.
    if (source_) {
        // A lock key pressed in another program changes the state too: poll while we run,
        // and look at once after every key of our own.
        timer_.start(kPollMilliseconds, this);
        qApp->installEventFilter(this);
    }
}

LockIndicators::~LockIndicators()
{
    // The application object may already be gone when the indicators are destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool LockIndicators::IsLit(LockKey key) const
{
    // False both for a key that is off and for states that could not be read.
    return shown_ && shown_->on[static_cast<size_t>(key)];
}

void LockIndicators::Refresh()
{
    Show(source_ ? source_->Read() : std::nullopt);
}

void LockIndicators::Show(const std::optional<LockStates>& states)
{
    // `shown_` starts empty, so a first reading of "unknown" would compare equal and leave the
    // labels enabled; `shownOnce_` lets that first call through.
    if (shownOnce_ && states == shown_)
        return;
    shownOnce_ = true;
    shown_ = states;
    for (int i = 0; i < kLockKeyCount; ++i)
        panes_[i]->setEnabled(states && states->on[i]); // a disabled label is drawn dim
}

void LockIndicators::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        Refresh();
    else
        QObject::timerEvent(event);
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            Refresh();
    }
    // The key is only observed: the base filter returns false, so the event still reaches its
    // receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace lumtrax
