#pragma once

#include "core/datetime/date_time.h"
#include "core/security/local_authenticator.h"
#include "core/shared/enum_names.h"

#include <QCoroTask>
#include <QList>

#include <chrono>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class SecureStorageService;

struct BiometricCapability {
    bool deviceSupported = false;
    bool canUseBiometrics = false;
    QList<BiometricType> enrolledBiometrics;

    bool canAuthenticate() const { return deviceSupported || canUseBiometrics || !enrolledBiometrics.isEmpty(); }
};

enum class BiometricAuthenticationResult { authenticated, notAuthenticated, unavailable, lockedOut, cancelled, failed };

constexpr auto enumNameTable(BiometricAuthenticationResult)
{
    return enumNames(u"authenticated", u"notAuthenticated", u"unavailable", u"lockedOut", u"cancelled", u"failed");
}

// The app lock: whether it is on (the device-wide secure-storage switch), when the user last
// proved who they are, and the trusted outside activities (a file dialog) whose focus changes
// must not lock. Use on the application thread.
class BiometricLockService {
public:
    static constexpr const char16_t *enabledKey = u"biometric_lock_enabled";
    static constexpr Duration defaultReauthenticateAfter = std::chrono::seconds(300);
    static constexpr Duration trustedResumeWindow = std::chrono::seconds(2);
    static QString defaultReason();

    BiometricLockService(std::shared_ptr<SecureStorageService> storage, std::shared_ptr<LocalAuthenticator> platform,
                         std::shared_ptr<ClockService> clock,
                         Duration reauthenticateAfter = defaultReauthenticateAfter);

    // Read once, then kept (and updated by setEnabled).
    QCoro::Task<bool> isEnabled();
    // True when the switch is known to be off (read before, or set off).
    bool isKnownDisabled() const noexcept { return _enabled.has_value() && !*_enabled; }
    // Enabling needs a device that can authenticate (StateError otherwise, nothing stored).
    QCoro::Task<void> setEnabled(bool enabled);
    QCoro::Task<BiometricCapability> getCapability();
    // Brackets its prompt as a trusted outside activity, so the prompt's own focus change
    // never arms the lock.
    QCoro::Task<BiometricAuthenticationResult> authenticate(QString reason = defaultReason(),
                                                            bool biometricOnly = false);
    QCoro::Task<bool> shouldAuthenticate();
    void invalidateUnlock() { _lastAuthenticatedAt.reset(); }
    // Forgets the cached switch and the unlock, so the next question reads the store.
    void forgetCachedState()
    {
        _enabled.reset();
        _lastAuthenticatedAt.reset();
    }

    void beginTrustedExternalActivity();
    void endTrustedExternalActivity();
    bool shouldSuppressBackgroundLock();
    // True once after a trusted outside activity. A resume 300 s or more after the background
    // transition it suppressed is no longer trusted: it forgets the unlock and answers false.
    bool consumeTrustedExternalResume();

    const std::optional<DateTime> &lastAuthenticatedAt() const noexcept { return _lastAuthenticatedAt; }
    int trustedActivityDepth() const noexcept { return _trustedActivityDepth; }

private:
    DateTime now() const;

    std::shared_ptr<SecureStorageService> _storage;
    std::shared_ptr<LocalAuthenticator> _platform;
    std::shared_ptr<ClockService> _clock;
    Duration _reauthenticateAfter;
    std::optional<bool> _enabled;
    std::optional<DateTime> _lastAuthenticatedAt;
    int _trustedActivityDepth = 0;
    std::optional<DateTime> _trustedActivityStartedAt;
    bool _trustedResumePending = false;
    std::optional<DateTime> _trustedActivityEndedAt;
    std::optional<DateTime> _suppressedBackgroundAt;
};

} // namespace vevuvi
