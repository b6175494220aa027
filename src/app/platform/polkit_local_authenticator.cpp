/*
 * Answers local authentication requests by running polkit's command-line tools and turning their
 * exit codes into results or exceptions. authenticate() first checks support through
 * isDeviceSupported(), whose settled answer is kept in `_supported` for the object's lifetime.
 * Biometrics are reported as absent throughout.
 */
#include "app/platform/polkit_local_authenticator.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace vevuvi {

PolkitLocalAuthenticator::PolkitLocalAuthenticator(QString actionId, std::shared_ptr<ProcessRunner> runner)
    : _actionId(std::move(actionId)), _runner(runner ? std::move(runner) : std::make_shared<QtProcessRunner>())
{
}

QCoro::Task<bool> PolkitLocalAuthenticator::isDeviceSupported()
{
    if (_supported)
        co_return *_supported;
    const QString pkcheck = _runner->findExecutable(u"pkcheck"_s);
    const QString pkaction = _runner->findExecutable(u"pkaction"_s);
    if (pkcheck.isEmpty() || pkaction.isEmpty()) {
        // Missing tools settle the answer too: installing them later is noticed only by a new
        // object.
        _supported = false;
        co_return false;
    }
    // Asks the authority for the action: fails when either is missing.
    QStringList arguments{u"--action-id"_s, _actionId};
    const ProcessRunner::Outcome known = co_await _runner->run(pkaction, std::move(arguments), actionQueryLimit);
    // Returns before `_supported` is set, so a slow authority is not remembered as unsupported.
    if (known.timedOut)
        co_return false;
    _supported = known.started && known.exitCode == 0;
    co_return *_supported;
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
    // Refused before any process starts, since this path can only ask for a password.
    if (biometricOnly)
        throw LocalAuthenticationError(LocalAuthenticationError::Code::notEnrolled, u"No biometrics enrolled."_s);
    const bool supported = co_await isDeviceSupported();
    if (!supported)
        throw LocalAuthenticationError(LocalAuthenticationError::Code::notAvailable,
                                       u"No polkit authority or action for local authentication."_s);
    // Names this very process as the subject and lets polkit open a prompt; without the last flag
    // it would only report the present state.
    QStringList arguments{u"--action-id"_s, _actionId, u"--process"_s,
                          QString::number(QCoreApplication::applicationPid()), u"--allow-user-interaction"_s};
    const ProcessRunner::Outcome outcome =
        co_await _runner->run(_runner->findExecutable(u"pkcheck"_s), std::move(arguments), promptLimit);
    // Checked before the exit code, which means nothing if the program never ran.
    if (!outcome.started)
        throw LocalAuthenticationError(LocalAuthenticationError::Code::notAvailable, u"pkcheck did not start."_s);
    if (outcome.timedOut)
        throw LocalAuthenticationError(LocalAuthenticationError::Code::other,
                                       u"The prompt was not answered in time."_s);
    switch (outcome.exitCode) {
    case 0:
        co_return true;
    case 1:
        co_return false;
    case 3:
        throw LocalAuthenticationError(LocalAuthenticationError::Code::userCanceled, u"The prompt was dismissed."_s);
    // Also takes the -1 that the runner reports for a crash.
    default:
        throw LocalAuthenticationError(LocalAuthenticationError::Code::other,
                                       u"pkcheck failed with exit code %1."_s.arg(outcome.exitCode));
    }
}

} // namespace vevuvi
