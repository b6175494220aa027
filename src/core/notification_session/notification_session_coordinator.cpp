/*
 * Runs push registration, tap delivery and sign-out clean-up as QCoro coroutines on one thread, so
 * state can change under a method only where it suspends. Initialisation subscribes to tokens,
 * messages and taps; once reconcile has set a session, tokens pass through registerToken and a
 * one-slot queue to performRegistration and the server. Because a sign-out or account switch can
 * come in during an await, _epoch marks registrations and _reconcileTicket marks reconciles, and
 * both are compared again after waiting. Secure storage holds the pending token and the last
 * registration until they are replaced or cleaned up.
 */
#include "core/notification_session/notification_session_coordinator.h"

#include "core/errors/network_exception.h"
#include "core/notification_session/notification_remote_data_source.h"
#include "core/notification_session/push_notification_service.h"
#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_navigation_handler.h"
#include "core/notifications/notification_payload_observer_registry.h"
#include "core/notifications/notification_service.h"
#include "core/security/secure_storage_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

#include <QTimeZone>

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Shared by a running clean-up and the calls that join it: a joining call may still set
// unregister, and unregisterStarted keeps the server request to one.
struct NotificationSessionCoordinator::CleanupState {
    bool unregister = false;
    bool unregisterStarted = false;
    std::optional<QString> registrationId;
};

struct NotificationSessionCoordinator::RunningCleanup {
    std::shared_ptr<CleanupState> state;
    SharedFuture<void> done;
};

namespace {

QCoro::Task<void> ignoringFailure(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (...) {
    }
}

// A stable 31-bit hash of the text (FNV-1a over its UTF-8 bytes).
int notificationIdOf(const QString &text)
{
    // The unsigned 32-bit product wraps, as FNV-1a needs. An empty text keeps the start value
    // 2166136261, which the mask below turns into 18652613.
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        // char may be signed: without the cast a byte such as 0xC3 would be sign-extended and flip
        // the upper 24 bits as well.
        hash ^= static_cast<quint8>(byte);
        hash *= 16777619u;
    }
    return static_cast<int>(hash & 0x7FFFFFFFu);
}

QString systemTimeZoneId()
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

} // namespace

NotificationSessionCoordinator::NotificationSessionCoordinator(
    std::shared_ptr<PushNotificationService> push, std::shared_ptr<NotificationRemoteDataSource> remote,
    std::shared_ptr<SecureStorageService> secureStorage, std::shared_ptr<NotificationService> notifications,
    std::shared_ptr<NotificationNavigationHandler> navigation,
    std::shared_ptr<NotificationPayloadObserverRegistry> observers, std::shared_ptr<TimerSource> timers,
    TimeZoneIdSource timeZoneId)
    : _push(std::move(push)),
      _remote(std::move(remote)),
      _secureStorage(std::move(secureStorage)),
      _notifications(std::move(notifications)),
      _navigation(std::move(navigation)),
      _observers(std::move(observers)),
      _timers(std::move(timers)),
      _timeZoneId(timeZoneId ? std::move(timeZoneId) : TimeZoneIdSource(systemTimeZoneId))
{
}

// Defined here because destroying _cleanup needs the complete RunningCleanup, which the header
// only declares.
NotificationSessionCoordinator::~NotificationSessionCoordinator() = default;

// ---- initialisation -------------------------------------------------------------------

QCoro::Task<void> NotificationSessionCoordinator::initialize()
{
    if (_initialized || _disposed)
        co_return;
    // The coroutine and its lambda hold only a raw this, so this local reference keeps the
    // coordinator alive across the await. The other coroutines do the same.
    const auto self = shared_from_this();
    QCoro::Task<void> running = _initializing.run([this] { return runInitialize(); });
    co_await running;
}

QCoro::Task<void> NotificationSessionCoordinator::runInitialize()
{
    const auto self = shared_from_this();
    if (!_notifications->isInitialized()) {
        try {
            co_await _notifications->initialize();
        } catch (...) {
        }
    }
    try {
        co_await _push->initialize();
    } catch (...) {
        co_return; // tried again by a later call
    }
    // dispose() may have run during the awaits above. Subscribing now would add listeners after it
    // had already cancelled them all.
    if (_disposed || _initialized)
        co_return;

    // Listening starts before the payloads and the token are fetched, so a tap or token change
    // that arrives during those awaits is handled too.
    _subscriptions.push_back(
        _push->tokenChanges([this](const QString &token) { spawnBestEffort(onTokenChanged(token)); }));
    _subscriptions.push_back(_push->messages(
        [this](const PushMessageEnvelope &envelope) { spawnBestEffort(onForegroundMessage(envelope)); }));
    _subscriptions.push_back(
        _push->taps([this](const NotificationPayload &payload) { spawnBestEffort(onTap(payload)); }));
    _subscriptions.push_back(_notifications->notificationTaps(
        [this](const NotificationPayload &payload) { spawnBestEffort(onTap(payload)); }));

    try {
        if (std::optional<NotificationPayload> launch = co_await _notifications->launchPayload())
            _pendingTap = std::move(*launch);
    } catch (...) {
    }
    try {
        // Read after the local launch payload, so the push client's payload wins when both exist.
        if (std::optional<NotificationPayload> initial = co_await _push->initialPayload())
            _pendingTap = std::move(*initial);
    } catch (...) {
    }

    if (const std::optional<QString> token = co_await deviceTokenOrNone())
        co_await storePendingToken(*token);

    // Set last. The awaits after the subscriptions swallow their failures, so a run that has
    // subscribed gets here and a later call does not subscribe a second time.
    _initialized = true;
}

// A blank token and a failing push client both count as no token, which lets reconcile fall back
// to the stored one.
QCoro::Task<std::optional<QString>> NotificationSessionCoordinator::deviceTokenOrNone()
{
    try {
        const std::optional<QString> token = co_await _push->currentDeviceToken();
        if (token && !token->trimmed().isEmpty())
            co_return token->trimmed();
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<void> NotificationSessionCoordinator::storePendingToken(QString token)
{
    try {
        co_await _secureStorage->write(QString::fromUtf16(pendingTokenKey), std::move(token));
    } catch (...) {
        // The token comes back with the next reconcile or token change.
    }
}

// ---- session ----------------------------------------------------------------------------

QCoro::Task<void> NotificationSessionCoordinator::waitForCleanup()
{
    // A loop, because another clean-up may have begun by the time this resumes. The future is
    // copied since the clean-up resets _cleanup, and with it the original, before it completes.
    while (_cleanup && !_disposed) {
        const SharedFuture<void> running = _cleanup->done;
        try {
            co_await running;
        } catch (...) {
        }
    }
}

QCoro::Task<void> NotificationSessionCoordinator::reconcile(NotificationAccountSession session)
{
    if (_disposed)
        co_return;
    const auto self = shared_from_this();
    // Taken before the first wait. If call A takes ticket 1 and call B takes 2 while both wait for
    // a clean-up, A resumes, finds 2 and stops, and only B sets the session.
    const quint64 ticket = ++_reconcileTicket;

    co_await waitForCleanup();
    if (_disposed || ticket != _reconcileTicket)
        co_return;
    co_await initialize();
    // A sign-out may have started while the push client was being prepared.
    co_await waitForCleanup();
    if (_disposed || ticket != _reconcileTicket)
        co_return;

    // The same session id keeps the epoch and the last key, so repeating a reconcile with an
    // unchanged token, user and platform sends nothing to the server.
    if (!_session || _session->sessionId != session.sessionId) {
        ++_epoch;
        _lastRegistrationKey.reset();
    }
    _session = std::move(session);

    std::optional<QString> token = co_await deviceTokenOrNone();
    if (!token) {
        try {
            token = co_await _secureStorage->read(QString::fromUtf16(pendingTokenKey));
        } catch (...) {
        }
    }

    std::exception_ptr failure;
    if (token && !token->trimmed().isEmpty()) {
        try {
            co_await registerToken(token->trimmed());
        } catch (...) {
            // performRegistration absorbs failed server calls itself; what arrives here comes from
            // elsewhere, such as writing the registration record. It is held back until the tap
            // has been delivered.
            failure = std::current_exception();
        }
    }

    // A held tap goes out even when the registration could not be kept.
    if (_pendingTap && _session && !_disposed) {
        // The tap is taken out before the await, so another reconcile running meanwhile cannot
        // deliver it again.
        NotificationPayload payload = std::move(*_pendingTap);
        _pendingTap.reset();
        co_await deliverTap(std::move(payload));
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> NotificationSessionCoordinator::markSignedOut()
{
    detach();
    co_return;
}

// Raising both counters makes work in progress stale: a registration drops its result at its next
// epoch check, and a waiting reconcile stops. _runningRegistration stays set, because the drain
// may still be suspended; a token of the next session is then queued behind it.
void NotificationSessionCoordinator::detach()
{
    ++_epoch;
    ++_reconcileTicket;
    _session.reset();
    _retryTimer.reset();
    _retryAttempts = 0;
    _inFlightToken.reset();
    _queuedToken.reset();
    _lastRegistrationKey.reset();
    _pendingTap.reset();
}

// ---- registration -------------------------------------------------------------------------

QCoro::Task<void> NotificationSessionCoordinator::registerToken(QString token)
{
    token = token.trimmed();
    if (token.isEmpty() || _disposed || !_session)
        co_return;
    const auto self = shared_from_this();

    // The first caller starts the drain and clears up after it; callers that come while it runs
    // only leave their token and wait for the same future.
    if (!_runningRegistration) {
        _queuedToken = token;
        const SharedFuture<void> drain = SharedFuture<void>::fromTask(drainRegistrationQueue());
        // A drain that finished without suspending is not stored, as nobody could have joined it.
        if (!drain.isCompleted())
            _runningRegistration = drain;
        std::exception_ptr failure;
        try {
            co_await drain;
        } catch (...) {
            failure = std::current_exception();
        }
        if (_runningRegistration && *_runningRegistration == drain) {
            _runningRegistration.reset();
            _inFlightToken.reset();
        }
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }

    // A token in flight for an earlier session is not this session's registration: queue it.
    const bool inFlightForThisEpoch = _inFlightToken == token && _inFlightEpoch == _epoch;
    // There is one slot and the newest token wins: with A in flight, B and then C arriving, the
    // drain registers A and then C, and B is not sent.
    if (!inFlightForThisEpoch)
        _queuedToken = token;
    const SharedFuture<void> running = *_runningRegistration;
    co_await running;
}

QCoro::Task<void> NotificationSessionCoordinator::drainRegistrationQueue()
{
    const auto self = shared_from_this();
    while (!_disposed && _session) {
        // The slot is emptied before the await, so whatever it holds afterwards arrived during the
        // registration and calls for another round.
        const std::optional<QString> token = std::exchange(_queuedToken, std::nullopt);
        if (!token || token->isEmpty())
            break;
        _inFlightToken = token;
        _inFlightEpoch = _epoch;
        try {
            // The epoch is read anew each round, so a token queued after an account switch is
            // registered under the new session.
            co_await performRegistration(*token, _epoch);
        } catch (...) {
            _inFlightToken.reset();
            throw;
        }
        _inFlightToken.reset();
        if (!_queuedToken)
            break;
    }
}

QCoro::Task<void> NotificationSessionCoordinator::performRegistration(QString token, quint64 epoch)
{
    const auto self = shared_from_this();
    if (!_session) {
        co_await storePendingToken(token);
        co_return;
    }
    // A copy, because _session can be reset or replaced while the server is answering.
    const NotificationAccountSession session = *_session;
    const QString platform = _push->registrationPlatform().value_or(QString()).trimmed();
    if (platform.isEmpty()) {
        co_await storePendingToken(token);
        co_return;
    }
    // The NUL separators keep the parts apart: user "ab" with platform "c" must not give the same
    // key as "a" with "bc".
    const QString key = session.userId + QChar(u'\0') + platform + QChar(u'\0') + token.trimmed();
    // Already registered in this session, so only the stored pending token is left to remove.
    if (_lastRegistrationKey == key) {
        co_await ignoringFailure(_secureStorage->remove(QString::fromUtf16(pendingTokenKey)));
        co_return;
    }

    std::optional<NotificationDeviceRegistration> registration;
    // C++ does not allow co_await inside a catch handler, so the exception is carried out of it
    // and dealt with below, where the token is stored.
    std::exception_ptr failure;
    try {
        registration = co_await _remote->registerFcmToken(token, platform);
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked again after awaits: the answer for a session that has since ended must not be stored
    // or remembered for the current one.
    const auto unchanged = [&] { return epoch == _epoch && _session && _session->sessionId == session.sessionId; };

    if (failure) {
        bool isNetworkFailure = false;
        bool retryable = false;
        try {
            std::rethrow_exception(failure);
        } catch (const NetworkException &error) {
            isNetworkFailure = true;
            retryable = error.isRetryable();
        } catch (...) {
        }
        if (!unchanged())
            co_return;
        // The token is stored whatever the kind of failure; a timed retry follows only for a
        // retryable network error. The method then returns normally, so callers do not see that
        // the server call failed.
        co_await storePendingToken(token);
        if (isNetworkFailure && retryable && unchanged())
            scheduleRetry(token, epoch);
        co_return;
    }
    if (!unchanged())
        co_return;

    // A failed write leaves the registration unremembered, so the next reconcile tries again.
    co_await _secureStorage->writeJson(QString::fromUtf16(registrationKey), registration->toSecureJson(session.userId));
    co_await ignoringFailure(_secureStorage->remove(QString::fromUtf16(pendingTokenKey)));
    // A sign-out during the two storage calls has already cleared the key and the timer; going on
    // would set state for a session that is gone.
    if (!unchanged())
        co_return;
    _lastRegistrationKey = key;
    _retryAttempts = 0;
    _retryTimer.reset();
}

// _retryAttempts indexes the delays and then grows: the first failure waits 10 s, the fifth 1800
// s, and a sixth finds the count at 5 and schedules nothing. A success or detach() sets it back to
// 0.
void NotificationSessionCoordinator::scheduleRetry(QString token, quint64 epoch)
{
    if (_disposed || !_session || epoch != _epoch || _retryAttempts >= int(retryDelays.size()))
        return;
    const Duration delay = retryDelays[std::size_t(_retryAttempts)];
    ++_retryAttempts;
    _retryTimer = _timers->startOneShot(delay, [this, token = std::move(token), epoch] {
        // The session may have changed during the delay, and the token was captured for the old
        // epoch.
        if (!_session || _disposed || epoch != _epoch)
            return;
        spawnBestEffort(registerToken(token));
    });
}

// ---- handlers -----------------------------------------------------------------------------

QCoro::Task<void> NotificationSessionCoordinator::onTokenChanged(QString token)
{
    token = token.trimmed();
    if (token.isEmpty() || _disposed)
        co_return;
    const auto self = shared_from_this();
    // Stored before registering, so a token that comes without a session, or whose registration
    // fails, is there for a later reconcile.
    co_await storePendingToken(token);
    if (_session && !_disposed)
        co_await registerToken(token);
}

QCoro::Task<void> NotificationSessionCoordinator::onForegroundMessage(PushMessageEnvelope envelope)
{
    if (!_session || _disposed)
        co_return;
    const auto self = shared_from_this();
    // Observers are told of every message that gets here, including one whose blank title keeps it
    // from being shown.
    co_await _observers->notifyForeground(envelope.payload);

    const QString title = envelope.title.value_or(QString());
    if (title.trimmed().isEmpty())
        co_return;
    // Hashing the message id, or the encoded payload without one, gives a repeated message the
    // same local notification id.
    const QString hashed = envelope.messageId ? *envelope.messageId : envelope.payload.encode();
    const AppNotificationChannel channel =
        envelope.payload.route() == u"support" ? AppNotificationChannel::support : AppNotificationChannel::general;
    co_await _notifications->show(AppNotificationRequest(notificationIdOf(hashed), title,
                                                         envelope.body.value_or(QString()), envelope.payload, channel,
                                                         AppNotificationPriority::high));
}

QCoro::Task<void> NotificationSessionCoordinator::onTap(NotificationPayload payload)
{
    if (_disposed)
        co_return;
    if (!_session) {
        // One tap is held at a time: a later one replaces it, and reconcile delivers the last.
        _pendingTap = std::move(payload);
        co_return;
    }
    const auto self = shared_from_this();
    co_await deliverTap(std::move(payload));
}

QCoro::Task<void> NotificationSessionCoordinator::deliverTap(NotificationPayload payload)
{
    const auto self = shared_from_this();
    // Two separate try blocks, so a failing observer does not keep the tap from the navigation
    // handler.
    try {
        co_await _observers->notifyTap(payload);
    } catch (...) {
    }
    try {
        co_await _navigation->handle(payload);
    } catch (...) {
    }
}

// ---- sign-out -----------------------------------------------------------------------------

QCoro::Task<void> NotificationSessionCoordinator::invalidateLocalSession()
{
    return signOutCleanup(false);
}

QCoro::Task<void> NotificationSessionCoordinator::unregisterBeforeLogout()
{
    return signOutCleanup(true);
}

QCoro::Task<void> NotificationSessionCoordinator::signOutCleanup(bool unregister)
{
    const auto self = shared_from_this();
    // Joining sets the flag on the shared state, which runCleanup reads both before and after it
    // clears the stored entries.
    if (_cleanup) {
        if (unregister)
            _cleanup->state->unregister = true;
        const SharedFuture<void> running = _cleanup->done;
        co_await running;
        co_return;
    }
    // Runs before the first suspension, so the session is gone as soon as the sign-out is called,
    // even if the clean-up takes long.
    detach();
    auto state = std::make_shared<CleanupState>();
    state->unregister = unregister;
    const SharedFuture<void> done = SharedFuture<void>::fromTask(runCleanup(state));
    // A clean-up that finished without suspending did its reset before _cleanup could be set.
    // Storing it would leave a finished one behind: later sign-outs would join it instead of
    // cleaning, and waitForCleanup would loop without end.
    if (!done.isCompleted())
        _cleanup = std::make_unique<RunningCleanup>(RunningCleanup{state, done});
    co_await done;
}

QCoro::Task<void> NotificationSessionCoordinator::runCleanup(std::shared_ptr<CleanupState> state)
{
    const auto self = shared_from_this();
    // Every reminder of every feature goes, so the local service is prepared first if need be.
    if (!_notifications->isInitialized())
        co_await ignoringFailure(_notifications->initialize());
    co_await ignoringFailure(_notifications->cancelAll());

    try {
        // The id is read before the record is removed below and kept in the state, so that a call
        // joining late can still unregister.
        const std::optional<ValueMap> stored = co_await _secureStorage->readJson(QString::fromUtf16(registrationKey));
        if (stored) {
            const QString id = stored->value(u"registrationId"_s).asString().value_or(QString()).trimmed();
            if (!id.isEmpty())
                state->registrationId = id;
        }
    } catch (...) {
    }

    if (state->unregister)
        co_await unregisterOnce(state);
    co_await ignoringFailure(_push->clearDeviceToken());

    // QCoro tasks start when called, so both removals are under way before the first is awaited.
    QCoro::Task<void> removeRegistration = ignoringFailure(_secureStorage->remove(QString::fromUtf16(registrationKey)));
    QCoro::Task<void> removePending = ignoringFailure(_secureStorage->remove(QString::fromUtf16(pendingTokenKey)));
    co_await removeRegistration;
    co_await removePending;

    // An unregistering call that joined after the decision above.
    if (state->unregister)
        co_await unregisterOnce(state);

    if (_cleanup && _cleanup->state == state)
        _cleanup.reset();
}

QCoro::Task<void> NotificationSessionCoordinator::unregisterOnce(std::shared_ptr<CleanupState> state)
{
    if (state->unregisterStarted || !state->registrationId)
        co_return;
    // Set before the await, so the second check in runCleanup does not send the request again,
    // even after a failure or timeout.
    state->unregisterStarted = true;
    const auto self = shared_from_this();
    try {
        co_await withTimeout(_remote->unregisterDevice(*state->registrationId), unregisterTimeout, *_timers);
    } catch (...) {
        // Best effort: a failed or slow server does not hold the sign-out back.
    }
}

// ---- preferences and shutdown ---------------------------------------------------------------

QCoro::Task<std::optional<NotificationServerPreferences>>
NotificationSessionCoordinator::syncServerPreferences(QMap<QString, bool> categories, bool pushRequested)
{
    if (!_session || _disposed)
        co_return std::nullopt;
    const auto self = shared_from_this();
    // Awaited first so that the push client's availability is read after its preparation was
    // tried.
    co_await initialize();

    QString zone;
    try {
        zone = _timeZoneId().trimmed();
    } catch (...) {
    }
    // A time-zone source that throws and one that gives blank text both end here.
    if (zone.isEmpty())
        zone = u"UTC"_s;
    const bool pushEnabled = pushRequested && _push->availability() == PushNotificationAvailability::ready;
    try {
        // Quiet hours are sent as off and without times. The co_await stays inside the try, so a
        // failed request becomes an empty result.
        co_return co_await _remote->updatePreferences(std::move(categories), pushEnabled, false, std::nullopt,
                                                      std::nullopt, zone);
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<void> NotificationSessionCoordinator::dispose()
{
    if (_disposed)
        co_return;
    // Set before the rest, so no new retry is scheduled. A registration already sent is not called
    // back, but the drain takes no further token.
    _disposed = true;
    _retryTimer.reset();
    for (Subscription &subscription : _subscriptions)
        subscription.cancel();
    _subscriptions.clear();
}

} // namespace vevuvi
