#pragma once

#include "core/errors/core_error.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace vevuvi {

// Kinds of biometric sensors the platform may report as enrolled.
enum class BiometricType { face, fingerprint, iris, strong, weak };

// A failure of the platform's local authentication, by its role.
class LocalAuthenticationError : public core::Error {
public:
    enum class Code {
        lockedOut,            // too many attempts, for a while
        permanentlyLockedOut, // biometrics locked until the device credential is used
        userCanceled,
        notAvailable,   // no hardware or no authority to ask
        notEnrolled,    // no biometrics enrolled
        passcodeNotSet, // no device credential
        other,
    };

    LocalAuthenticationError(Code code, QString message) : core::Error(std::move(message)), _code(code) {}
    Code code() const noexcept { return _code; }
    QString typeName() const override { return QStringLiteral("LocalAuthenticationError"); }

private:
    Code _code;
};

// The platform's local authentication: device support, biometric availability and enrolled
// kinds, and a prompt with a reason text. Failures are LocalAuthenticationError.
class LocalAuthenticator {
public:
    virtual ~LocalAuthenticator() = default;

    virtual QCoro::Task<bool> isDeviceSupported() = 0;
    virtual QCoro::Task<bool> canCheckBiometrics() = 0;
    virtual QCoro::Task<QList<BiometricType>> availableBiometrics() = 0;
    // True when the user proved who they are, false for a refusal.
    virtual QCoro::Task<bool> authenticate(QString reason, bool biometricOnly) = 0;
};

} // namespace vevuvi
