#include "app/platform/polkit_local_authenticator.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

struct Outcome {
    bool started = false;
    int exitCode = -1;
};

QCoro::Task<Outcome> run(QString program, QStringList arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Outcome outcome;
    outcome.started = co_await qCoro(process).waitForStarted();
    if (!outcome.started)
        co_return outcome;
    co_await qCoro(process).waitForFinished(-1);
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    co_return outcome;
}

} // namespace

PolkitLocalAuthenticator::PolkitLocalAuthenticator(QString actionId) : _actionId(std::move(actionId)) {}

QCoro::Task<bool> PolkitLocalAuthenticator::isDeviceSupported()
{
    if (_supported)
        co_return *_supported;
    const QString pkcheck = QStandardPaths::findExecutable(u"pkcheck"_s);
    const QString pkaction = QStandardPaths::findExecutable(u"pkaction"_s);
    bool supported = false;
    if (!pkcheck.isEmpty() && !pkaction.isEmpty()) {
        // Asks the authority for the action: fails when either is missing.
        QStringList arguments{u"--action-id"_s, _actionId};
        const Outcome known = co_await run(pkaction, std::move(arguments));
        supported = known.started && known.exitCode == 0;
    }
    _supported = supported;
    co_return supported;
}

QCoro::Task<bool> PolkitLocalAuthenticator::canCheckBiometrics()
{
    co_return false;
}

QCoro::Task<QList<BiometricType>> PolkitLocalAuthenticator::availableBiometrics()
{
    co_return QList<BiometricType>{};
}

QCoro::Task<bool> PolkitLocalAuthenticator::authenticate(QString, bool biometricOnly)
{
    if (biometricOnly)
        throw LocalAuthenticationError(LocalAuthenticationError::Code::notEnrolled, u"No biometrics enrolled."_s);
    const bool supported = co_await isDeviceSupported();
    if (!supported)
        throw LocalAuthenticationError(LocalAuthenticationError::Code::notAvailable,
                                       u"No polkit authority or action for local authentication."_s);
    QStringList arguments{u"--action-id"_s, _actionId, u"--process"_s,
                          QString::number(QCoreApplication::applicationPid()), u"--allow-user-interaction"_s};
    const Outcome outcome = co_await run(QStandardPaths::findExecutable(u"pkcheck"_s), std::move(arguments));
    if (!outcome.started)
        throw LocalAuthenticationError(LocalAuthenticationError::Code::notAvailable, u"pkcheck did not start."_s);
    switch (outcome.exitCode) {
    case 0:
        co_return true;
    case 1:
        co_return false;
    case 3:
        throw LocalAuthenticationError(LocalAuthenticationError::Code::userCanceled, u"The prompt was dismissed."_s);
    default:
        throw LocalAuthenticationError(LocalAuthenticationError::Code::other,
                                       u"pkcheck failed with exit code %1."_s.arg(outcome.exitCode));
    }
}

} // namespace vevuvi
