#pragma once

#include "app/platform/process_runner.h"
#include "core/security/local_authenticator.h"

#include <chrono>
#include <memory>
#include <optional>

namespace vevuvi {

// Local authentication through polkit: the prompt asks the user's own password for the
// program's action (installed with it). Without pkcheck, the action or a running polkit
// authority the device reports no support, so the lock cannot be switched on.
class PolkitLocalAuthenticator final : public LocalAuthenticator {
public:
    static constexpr const char16_t *defaultActionId = u"io.vevuvi.app.unlock";
    // How long the authority may take to say whether it knows the action.
    static constexpr Duration actionQueryLimit = std::chrono::seconds(5);
    // How long a prompt may stay open before it is closed as failed.
    static constexpr Duration promptLimit = std::chrono::seconds(120);

    // `runner` defaults to QtProcessRunner.
    explicit PolkitLocalAuthenticator(QString actionId = QString::fromUtf16(defaultActionId),
                                      std::shared_ptr<ProcessRunner> runner = nullptr);

    // Known once the authority answered; a query that ran out of time is asked again next time.
    QCoro::Task<bool> isDeviceSupported() override;
    QCoro::Task<bool> canCheckBiometrics() override;
    QCoro::Task<QList<BiometricType>> availableBiometrics() override;
    // pkcheck's exit code: 0 authenticated, 1 refused, 3 dismissed (cancelled), else failed;
    // a prompt still open after promptLimit is closed and fails.
    QCoro::Task<bool> authenticate(QString reason, bool biometricOnly) override;

private:
    QString _actionId;
    std::shared_ptr<ProcessRunner> _runner;
    std::optional<bool> _supported;
};

} // namespace vevuvi
