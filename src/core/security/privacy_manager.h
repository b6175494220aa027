#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/window_lifecycle.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

namespace vevuvi {

class Clipboard;
class SecureStorageService;

// Privacy mode (the device-wide secure-storage switch) and the window's lifecycle as the
// privacy cover needs it. Whenever the window leaves the foreground the clipboard is emptied,
// but only while this application owns its content. `changed()` follows every lifecycle
// change and every switch change.
class PrivacyManager : public QObject {
    Q_OBJECT

public:
    static constexpr const char16_t *enabledKey = u"privacy_mode_enabled";

    PrivacyManager(std::shared_ptr<SecureStorageService> storage, std::shared_ptr<WindowLifecycle> lifecycle,
                   std::shared_ptr<Clipboard> clipboard, QObject *parent = nullptr);
    ~PrivacyManager() override;

    // Once: reads the switch and the window's state, then follows the window.
    QCoro::Task<void> start();
    void didChangeAppLifecycleState(AppLifecycleState state);
    // A failing write propagates; the flag keeps its new value and nothing is announced.
    QCoro::Task<void> setPrivacyModeEnabled(bool enabled);
    void dispose();

    bool privacyModeEnabled() const noexcept { return _privacyModeEnabled; }
    const std::optional<AppLifecycleState> &lifecycleState() const noexcept { return _lifecycleState; }
    bool isStarted() const noexcept { return _started; }
    // Privacy mode on and the window out of the foreground.
    bool shouldCover() const noexcept
    {
        return _privacyModeEnabled && _lifecycleState && isBackgroundState(*_lifecycleState);
    }

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<SecureStorageService> _storage;
    std::shared_ptr<WindowLifecycle> _lifecycle;
    std::shared_ptr<Clipboard> _clipboard;
    bool _privacyModeEnabled = false;
    std::optional<AppLifecycleState> _lifecycleState;
    bool _started = false;
    bool _starting = false;
    Subscription _subscription;
};

} // namespace vevuvi
