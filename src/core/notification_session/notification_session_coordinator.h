#pragma once

#include "core/datetime/date_time.h"
#include "core/notification_session/notification_account_session.h"
#include "core/notification_session/notification_server_preferences.h"
#include "core/notifications/notification_payload.h"
#include "core/shared/broadcast.h"
#include "core/shared/shared_future.h"
#include "core/shared/single_flight.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vevuvi {

class NotificationNavigationHandler;
class NotificationPayloadObserverRegistry;
class NotificationRemoteDataSource;
class NotificationService;
class PushNotificationService;
class SecureStorageService;
class Timer;
class TimerSource;
struct PushMessageEnvelope;

// Ties notifications to the signed-in account: registers this device's push token with the
// server once per user, platform and token (one registration at a time, bounded retries),
// holds tapped payloads until a session exists and then hands them to the observers and the
// navigation handler, shows foreground push messages as local notifications, sends the
// notification preferences, and at sign-out removes every local notification, forgets the
// registration and, when asked, unregisters the device at the server.
//
// Must be owned by a std::shared_ptr: running operations keep the coordinator alive. Use on
// the thread of the event loop.
class NotificationSessionCoordinator : public std::enable_shared_from_this<NotificationSessionCoordinator> {
public:
    // Secure-storage entries: the newest token not yet registered for the current session,
    // and the JSON of the last successful registration.
    static constexpr const char16_t *pendingTokenKey = u"pending_fcm_token_v1";
    static constexpr const char16_t *registrationKey = u"notification_registration_v1";

    // Delays before the retries of a registration that failed with a retryable network error.
    static constexpr std::array<Duration, 5> retryDelays{std::chrono::seconds(10), std::chrono::seconds(30),
                                                         std::chrono::seconds(120), std::chrono::seconds(600),
                                                         std::chrono::seconds(1800)};
    // How long the sign-out clean-up waits for the server to forget the device.
    static constexpr Duration unregisterTimeout = std::chrono::seconds(5);

    // The identifier of the local time zone ("Asia/Tehran"); may throw.
    using TimeZoneIdSource = std::function<QString()>;

    // Without a time-zone source the system's zone identifier is used.
    NotificationSessionCoordinator(std::shared_ptr<PushNotificationService> push,
                                   std::shared_ptr<NotificationRemoteDataSource> remote,
                                   std::shared_ptr<SecureStorageService> secureStorage,
                                   std::shared_ptr<NotificationService> notifications,
                                   std::shared_ptr<NotificationNavigationHandler> navigation,
                                   std::shared_ptr<NotificationPayloadObserverRegistry> observers,
                                   std::shared_ptr<TimerSource> timers, TimeZoneIdSource timeZoneId = {});
    ~NotificationSessionCoordinator();
    NotificationSessionCoordinator(const NotificationSessionCoordinator &) = delete;
    NotificationSessionCoordinator &operator=(const NotificationSessionCoordinator &) = delete;

    // Once: prepares the local notifications and the push client, listens to tokens,
    // messages and taps, takes the launch payloads as the pending tap and keeps the current
    // token as pending. A failing push client leaves it uninitialised for a later try.
    QCoro::Task<void> initialize();
    // Makes the session current (a session with another id starts a new epoch), registers
    // the device token (or the pending one), then delivers a held tap. Waits for a running
    // sign-out clean-up first. A reconcile overtaken by a sign-out or by a later reconcile
    // while it waits stops before touching the session.
    QCoro::Task<void> reconcile(NotificationAccountSession session);
    // Forgets the session, the retry and every in-memory registration state; nothing stored
    // is touched.
    QCoro::Task<void> markSignedOut();
    // Sign-out clean-up without unregistering at the server.
    QCoro::Task<void> invalidateLocalSession();
    // Sign-out clean-up that also unregisters the device, awaited for at most
    // unregisterTimeout. A clean-up already running is joined; when it was started without
    // unregistering, this call makes it unregister too.
    QCoro::Task<void> unregisterBeforeLogout();
    // Sends the preferences (push enabled only when requested and the push client is
    // ready); none without a session, after dispose() or on any failure.
    QCoro::Task<std::optional<NotificationServerPreferences>> syncServerPreferences(QMap<QString, bool> categories,
                                                                                    bool pushRequested);
    // Once: stops the retry timer and every subscription.
    QCoro::Task<void> dispose();

    bool isInitialized() const noexcept { return _initialized; }
    bool isDisposed() const noexcept { return _disposed; }
    const std::optional<NotificationAccountSession> &session() const noexcept { return _session; }
    int retryAttempts() const noexcept { return _retryAttempts; }

private:
    struct CleanupState;
    struct RunningCleanup;

    QCoro::Task<void> runInitialize();
    QCoro::Task<void> waitForCleanup();
    QCoro::Task<void> registerToken(QString token);
    QCoro::Task<void> drainRegistrationQueue();
    QCoro::Task<void> performRegistration(QString token, quint64 epoch);
    void scheduleRetry(QString token, quint64 epoch);
    QCoro::Task<void> onTokenChanged(QString token);
    QCoro::Task<void> onForegroundMessage(PushMessageEnvelope envelope);
    QCoro::Task<void> onTap(NotificationPayload payload);
    QCoro::Task<void> deliverTap(NotificationPayload payload);
    QCoro::Task<void> storePendingToken(QString token);
    QCoro::Task<std::optional<QString>> deviceTokenOrNone();
    void detach();
    QCoro::Task<void> signOutCleanup(bool unregister);
    QCoro::Task<void> runCleanup(std::shared_ptr<CleanupState> state);
    QCoro::Task<void> unregisterOnce(std::shared_ptr<CleanupState> state);

    std::shared_ptr<PushNotificationService> _push;
    std::shared_ptr<NotificationRemoteDataSource> _remote;
    std::shared_ptr<SecureStorageService> _secureStorage;
    std::shared_ptr<NotificationService> _notifications;
    std::shared_ptr<NotificationNavigationHandler> _navigation;
    std::shared_ptr<NotificationPayloadObserverRegistry> _observers;
    std::shared_ptr<TimerSource> _timers;
    TimeZoneIdSource _timeZoneId;

    std::optional<NotificationAccountSession> _session;
    std::optional<NotificationPayload> _pendingTap;
    std::unique_ptr<Timer> _retryTimer;
    int _retryAttempts = 0;
    bool _initialized = false;
    bool _disposed = false;
    SingleFlight<void> _initializing;

    std::optional<SharedFuture<void>> _runningRegistration;
    std::optional<QString> _inFlightToken;
    quint64 _inFlightEpoch = 0;
    std::optional<QString> _queuedToken;
    std::optional<QString> _lastRegistrationKey;
    // Grows at every session change and every detach.
    quint64 _epoch = 0;
    // Grows at every reconcile and every detach: the newest call wins.
    quint64 _reconcileTicket = 0;
    std::unique_ptr<RunningCleanup> _cleanup;

    // Last, so that the listeners go first when the coordinator is destroyed.
    std::vector<Subscription> _subscriptions;
};

} // namespace vevuvi
