#pragma once

#include "core/network/connectivity_service.h"
#include "core/security/clipboard.h"
#include "core/security/local_authenticator.h"
#include "core/shared/window_lifecycle.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace vevuvi::testing {

// The window's lifecycle, driven by the test.
class FakeShellWindowLifecycle final : public WindowLifecycle {
public:
    std::optional<AppLifecycleState> state = AppLifecycleState::resumed;

    std::optional<AppLifecycleState> currentState() const override { return state; }
    Broadcast<AppLifecycleState> &changes() override { return _changes; }
    // Sets the state and tells every observer.
    void change(AppLifecycleState next);
    int observerCount() const;

private:
    Broadcast<AppLifecycleState> _changes{BroadcastDelivery::sync};
};

// A scripted local authenticator. The prompt answers `answer`, or throws `error`, or waits
// until the test settles `pending` (when `holdPrompt` is set).
class FakeLocalAuthenticator final : public LocalAuthenticator {
public:
    bool deviceSupported = true;
    bool biometrics = false;
    QList<BiometricType> enrolled;
    std::optional<LocalAuthenticationError::Code> capabilityError;
    bool answer = true;
    std::optional<LocalAuthenticationError::Code> promptError;
    bool holdPrompt = false;
    int prompts = 0;
    // While a held prompt waits; call with the answer.
    std::function<void(bool)> settle;

    QCoro::Task<bool> isDeviceSupported() override;
    QCoro::Task<bool> canCheckBiometrics() override;
    QCoro::Task<QList<BiometricType>> availableBiometrics() override;
    QCoro::Task<bool> authenticate(QString reason, bool biometricOnly) override;
    QString lastReason;
    bool lastBiometricOnly = false;

private:
    void throwIfCapabilityFails() const;
};

// A clipboard that remembers its text and whether this application wrote it.
class FakeClipboard final : public Clipboard {
public:
    QString text;
    bool ours = false;
    bool failSet = false;

    void setText(const QString &value) override;
    bool ownsContent() const override { return ours; }
    // Another program copies something.
    void copyFromElsewhere(const QString &value)
    {
        text = value;
        ours = false;
    }
};

// Connectivity that is always wifi.
class FakeConnectivityPlugin final : public ConnectivityPlugin {
public:
    QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override;
    Broadcast<QList<ConnectivityResult>> &onConnectivityChanged() override { return _changes; }

private:
    Broadcast<QList<ConnectivityResult>> _changes;
};

} // namespace vevuvi::testing
