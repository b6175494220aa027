/*
 * Decides when the user must prove their identity again. isEnabled() caches the stored switch,
 * authenticate() stamps the time of a success, and shouldAuthenticate() compares that stamp with
 * the clock. Trusted activities run beside this: begin and end count nested activities,
 * shouldSuppressBackgroundLock() records the background transition it lets through, and
 * consumeTrustedExternalResume() settles it on return. Too long an activity or absence drops the
 * unlock.
 */
#include "core/security/biometric_lock_service.h"

#include "core/security/secure_storage_service.h"
#include "core/shared/clock_service.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString BiometricLockService::defaultReason()
{
    return u"برای ورود به تارنل، هویت خود را تأیید کنید."_s;
}

BiometricLockService::BiometricLockService(std::shared_ptr<SecureStorageService> storage,
                                           std::shared_ptr<LocalAuthenticator> platform,
                                           std::shared_ptr<ClockService> clock, Duration reauthenticateAfter)
    : _storage(std::move(storage)),
      _platform(std::move(platform)),
      _clock(std::move(clock)),
      _reauthenticateAfter(reauthenticateAfter)
{
}

DateTime BiometricLockService::now() const
{
    return _clock->utcNow();
}

QCoro::Task<bool> BiometricLockService::isEnabled()
{
    if (_enabled)
        co_return *_enabled;
    const std::optional<QString> stored = co_await _storage->read(QString::fromUtf16(enabledKey));
    // Exactly "true" means on; a missing value or other text means off, and that answer is cached
    // too.
    _enabled = stored == u"true"_s;
    co_return *_enabled;
}

QCoro::Task<void> BiometricLockService::setEnabled(bool enabled)
{
    // Switching off skips the capability check, so it still works on a device that can no longer
    // authenticate.
    if (enabled) {
        const BiometricCapability capability = co_await getCapability();
        if (!capability.canAuthenticate())
            throw StateError(u"Local authentication is unavailable on this device."_s);
    }
    // Written before the cache changes: if the write throws, _enabled keeps its old value and the
    // unlock stays.
    co_await _storage->write(QString::fromUtf16(enabledKey), enabled ? u"true"_s : u"false"_s);
    _enabled = enabled;
    if (!enabled)
        invalidateUnlock();
}

QCoro::Task<BiometricCapability> BiometricLockService::getCapability()
{
    BiometricCapability capability;
    try {
        capability.deviceSupported = co_await _platform->isDeviceSupported();
        capability.canUseBiometrics = co_await _platform->canCheckBiometrics();
        capability.enrolledBiometrics = co_await _platform->availableBiometrics();
    } catch (const LocalAuthenticationError &) {
        // Returns a fresh value and not the partly filled one: if the first query says true and
        // the second throws, canAuthenticate() is still false. Other exception types pass through.
        co_return BiometricCapability{};
    }
    co_return capability;
}

QCoro::Task<BiometricAuthenticationResult> BiometricLockService::authenticate(QString reason, bool biometricOnly)
{
    const BiometricCapability capability = co_await getCapability();
    // A supported device with no enrolled biometrics goes on to the prompt, unless biometricOnly
    // is set.
    if (!capability.canAuthenticate() || (biometricOnly && capability.enrolledBiometrics.isEmpty()))
        co_return BiometricAuthenticationResult::unavailable;

    // Every path from here must end the activity once; a missed end would leave the depth above
    // zero and background locks suppressed.
    beginTrustedExternalActivity();
    bool confirmed = false;
    try {
        confirmed = co_await _platform->authenticate(std::move(reason), biometricOnly);
    } catch (const LocalAuthenticationError &error) {
        endTrustedExternalActivity();
        switch (error.code()) {
        case LocalAuthenticationError::Code::lockedOut:
        case LocalAuthenticationError::Code::permanentlyLockedOut:
            co_return BiometricAuthenticationResult::lockedOut;
        case LocalAuthenticationError::Code::userCanceled:
            co_return BiometricAuthenticationResult::cancelled;
        case LocalAuthenticationError::Code::notAvailable:
        case LocalAuthenticationError::Code::notEnrolled:
        case LocalAuthenticationError::Code::passcodeNotSet:
            co_return BiometricAuthenticationResult::unavailable;
        case LocalAuthenticationError::Code::other:
            break;
        }
        co_return BiometricAuthenticationResult::failed;
    } catch (...) {
        endTrustedExternalActivity();
        throw;
    }
    endTrustedExternalActivity();
    if (!confirmed)
        co_return BiometricAuthenticationResult::notAuthenticated;
    // Stamped after the activity has ended, because ending a prompt that stayed open for the whole
    // interval calls invalidateUnlock() and would wipe a fresh stamp.
    _lastAuthenticatedAt = now();
    co_return BiometricAuthenticationResult::authenticated;
}

QCoro::Task<bool> BiometricLockService::shouldAuthenticate()
{
    // Awaited into a local: g++ 12 leaks the frame of a coroutine whose condition awaits a
    // task that is already complete.
    const bool enabled = co_await isEnabled();
    if (!enabled)
        co_return false;
    if (!_lastAuthenticatedAt)
        co_return true;
    // The limit is inclusive: with the default 300 s, an unlock 299 s old still holds and one 300
    // s old does not.
    co_return now().difference(*_lastAuthenticatedAt) >= _reauthenticateAfter;
}

void BiometricLockService::beginTrustedExternalActivity()
{
    // Only the outermost begin resets the state; a nested one just raises the depth, so the
    // duration is measured from the first start.
    if (_trustedActivityDepth <= 0) {
        _trustedActivityDepth = 0;
        _trustedActivityStartedAt = now();
        _trustedActivityEndedAt.reset();
        _suppressedBackgroundAt.reset();
        _trustedResumePending = true;
    }
    ++_trustedActivityDepth;
}

void BiometricLockService::endTrustedExternalActivity()
{
    // An end without a begin is ignored, which keeps the depth from going negative.
    if (_trustedActivityDepth <= 0)
        return;
    if (--_trustedActivityDepth > 0)
        return;
    const DateTime endedAt = now();
    const std::optional<DateTime> startedAt = _trustedActivityStartedAt;
    _trustedActivityEndedAt = endedAt;
    _trustedActivityStartedAt.reset();
    // With the default interval, an activity from 0 s to 310 s loses its trust and the unlock. One
    // from 0 s to 20 s keeps the resume pending, and the 2 s window starts at 20 s.
    if (startedAt && endedAt.difference(*startedAt) >= _reauthenticateAfter) {
        _trustedResumePending = false;
        _trustedActivityEndedAt.reset();
        _suppressedBackgroundAt.reset();
        invalidateUnlock();
    }
}

bool BiometricLockService::shouldSuppressBackgroundLock()
{
    const DateTime at = now();
    // Suppresses during an activity and shortly after it, while its resume is not yet consumed.
    // For one that ended at 20 s, a transition at 22 s is suppressed and one at 23 s is not.
    const bool suppress = _trustedActivityDepth > 0
                          || (_trustedResumePending && _trustedActivityEndedAt
                              && at.difference(*_trustedActivityEndedAt) <= trustedResumeWindow);
    if (suppress) {
        // Keeps the first transition's time; overwriting it on later focus changes would shorten
        // the absence measured on resume.
        if (!_suppressedBackgroundAt)
            _suppressedBackgroundAt = at;
        return true;
    }
    // An untrusted transition also cancels the pending resume, so the next
    // consumeTrustedExternalResume() answers false.
    _trustedResumePending = false;
    _trustedActivityEndedAt.reset();
    _suppressedBackgroundAt.reset();
    return false;
}

bool BiometricLockService::consumeTrustedExternalResume()
{
    if (!_trustedResumePending)
        return false;
    _trustedResumePending = false;
    _trustedActivityEndedAt.reset();
    const std::optional<DateTime> awaySince = _suppressedBackgroundAt;
    _suppressedBackgroundAt.reset();
    // When no transition was suppressed, awaySince is empty and the resume is accepted without a
    // time test.
    if (awaySince && now().difference(*awaySince) >= _reauthenticateAfter) {
        invalidateUnlock();
        return false;
    }
    return true;
}

} // namespace vevuvi
