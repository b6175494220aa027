#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/window_lifecycle.h"
#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;

namespace vevuvi {

class AppButton;
class AppText;
class BiometricLockService;
class WindowLifecycle;

// Keeps the cycle owner's home behind the tracker's own lock and cover. It never fails open:
// until the machine holds settings it shows a neutral face and builds nothing; with the lock
// on, the home is built only after a check answered `authenticated`, and it is built afresh
// after every relock. A move out of the foreground relocks (and covers, when the cover is on
// and the lock off), unless the app lock says the change is its own prompt's or a file
// dialog's.
class CyclePrivacyGate final : public QWidget {
    Q_OBJECT

public:
    enum class Face { waiting, loadFailed, locked, open };

    static const QString reason;
    static const QString lockedTitle;
    static const QString lockedLine;
    static const QString unlockLabel;
    static const QString unavailableText;
    static const QString loadFailedText;
    static const QString retryLabel;

    using ChildBuilder = std::function<QWidget *()>;

    CyclePrivacyGate(std::shared_ptr<CycleTrackingMachine> machine, std::shared_ptr<BiometricLockService> lock,
                     std::shared_ptr<WindowLifecycle> lifecycle, ChildBuilder buildChild, QWidget *parent = nullptr);
    ~CyclePrivacyGate() override;

    Face face() const noexcept { return _face; }
    bool isOpen() const noexcept { return _face == Face::open; }
    bool isCovered() const;
    bool isAuthenticating() const noexcept { return _authenticating; }
    // Whether the last check found no way to authenticate.
    bool showsUnavailable() const noexcept { return _unavailable; }
    // The home while it is built, else null.
    QWidget *child() const noexcept { return _child; }
    AppButton *unlockButton() const noexcept { return _unlock; }
    AppButton *retryButton() const noexcept { return _retry; }

    // The lock screen's button: one check at a time.
    void authenticate();

private:
    enum class LockSwitch { unknown, off, on };

    void onState();
    void onLifecycle(AppLifecycleState state);
    void scheduleCheck();
    void render();
    void dropChild();

    std::shared_ptr<CycleTrackingMachine> _machine;
    std::shared_ptr<BiometricLockService> _lock;
    std::shared_ptr<WindowLifecycle> _lifecycle;
    ChildBuilder _buildChild;
    Subscription _lifecycleSubscription;

    bool _unlocked = false;
    bool _authenticating = false;
    bool _obscured = false;
    bool _lockOn = false;
    bool _scheduled = false;
    bool _unavailable = false;
    LockSwitch _switch = LockSwitch::unknown;
    // Raised by every relock: an answer to a check from before it is dropped.
    quint64 _lockEpoch = 0;

    Face _face = Face::waiting;
    QStackedLayout *_layout;
    QWidget *_waiting;
    QWidget *_failed;
    AppButton *_retry;
    QWidget *_locked;
    AppButton *_unlock;
    AppText *_unavailableLine;
    QWidget *_cover;
    QPointer<QWidget> _child;
    QWidget *_openFace;
};

} // namespace vevuvi
