#include "support/fake_shell_platform.h"

#include "core/shared/shared_future.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

void FakeShellWindowLifecycle::change(AppLifecycleState next)
{
    // The state is set before the synchronous broadcast, so an observer that asks for the current
    // state sees the new one.
    state = next;
    _changes.add(next);
}

int FakeShellWindowLifecycle::observerCount() const
{
    // Tells only whether anyone listens; several listeners still give 1.
    return _changes.hasListener() ? 1 : 0;
}

void FakeLocalAuthenticator::throwIfCapabilityFails() const
{
    if (capabilityError)
        throw LocalAuthenticationError(*capabilityError, u"capability"_s);
}

QCoro::Task<bool> FakeLocalAuthenticator::isDeviceSupported()
{
    throwIfCapabilityFails();
    co_return deviceSupported;
}

QCoro::Task<bool> FakeLocalAuthenticator::canCheckBiometrics()
{
    throwIfCapabilityFails();
    co_return biometrics;
}

QCoro::Task<QList<BiometricType>> FakeLocalAuthenticator::availableBiometrics()
{
    throwIfCapabilityFails();
    // A copy: co_return moves from an lvalue.
    co_return QList<BiometricType>(enrolled);
}

QCoro::Task<bool> FakeLocalAuthenticator::authenticate(QString reason, bool biometricOnly)
{
    ++prompts;
    lastReason = reason;
    lastBiometricOnly = biometricOnly;
    // Holding takes precedence over promptError and answer. The settle callback is stored before
    // the wait, since the coroutine suspends there until the test calls it; a second held prompt
    // overwrites it.
    if (holdPrompt) {
        SharedFuture<bool> answered;
        settle = [answered](bool value) mutable { answered.complete(value); };
        const bool value = co_await answered;
        co_return value;
    }
    if (promptError)
        throw LocalAuthenticationError(*promptError, u"prompt"_s);
    co_return answer;
}

void FakeClipboard::setText(const QString &value)
{
    // Throws before either field changes, so the old text and its ownership remain.
    if (failSet)
        throw std::runtime_error("clipboard");
    text = value;
    ours = true;
}

QCoro::Task<QList<ConnectivityResult>> FakeConnectivityPlugin::checkConnectivity()
{
    co_return QList<ConnectivityResult>{ConnectivityResult::wifi};
}

} // namespace vevuvi::testing
