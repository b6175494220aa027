#pragma once

#include "core/security/local_authenticator.h"

#include <optional>

namespace vevuvi {

// Local authentication through polkit: the prompt asks the user's own password for the
// program's action (installed with it). Without pkcheck, the action or a running polkit
// authority the device reports no support, so the lock cannot be switched on.
class PolkitLocalAuthenticator final : public LocalAuthenticator {
public:
    static constexpr const char16_t *defaultActionId = u"io.vevuvi.app.unlock";

    explicit PolkitLocalAuthenticator(QString actionId = QString::fromUtf16(defaultActionId));

    QCoro::Task<bool> isDeviceSupported() override;
    QCoro::Task<bool> canCheckBiometrics() override;
    QCoro::Task<QList<BiometricType>> availableBiometrics() override;
    // pkcheck's exit code: 0 authenticated, 1 refused, 3 dismissed (cancelled), else failed.
    QCoro::Task<bool> authenticate(QString reason, bool biometricOnly) override;

private:
    QString _actionId;
    std::optional<bool> _supported;
};

} // namespace vevuvi
