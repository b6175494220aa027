#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QStackedLayout;

namespace vevuvi {

class AppButton;
class BiometricLockService;

// Keeps the cycle owner's home hidden until the user proved who they are, when the app lock
// asks for it; without a lock service, or when no proof is due, the home shows at once.
class CyclePrivacyGate final : public QWidget {
    Q_OBJECT

public:
    static const QString reason;
    static const QString lockedTitle;
    static const QString unlockLabel;

    CyclePrivacyGate(std::shared_ptr<BiometricLockService> lock, QWidget *child, QWidget *parent = nullptr);

    bool isOpen() const;
    QWidget *child() const noexcept { return _child; }
    // Asks again (the locked face's button).
    void unlock();

private:
    void open();
    void showLocked();

    std::shared_ptr<BiometricLockService> _lock;
    QPointer<QWidget> _child;
    QWidget *_locked;
    AppButton *_unlock;
    QStackedLayout *_layout;
    bool _asking = false;
};

} // namespace vevuvi
