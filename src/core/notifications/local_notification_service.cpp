/*
 * Checks state and arguments, turns application requests into their platform form and passes them
 * to the notification facility. Taps travel the other way: the handler given to the facility
 * decodes the payload text and adds it to a broadcast stream that notificationTaps() listens to. A
 * payload that launched the application is kept apart until launchPayload() collects it. The
 * initialized flag guards the operations that reach the facility and is set only after the whole
 * start has succeeded.
 */
#include "core/notifications/local_notification_service.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString LocalNotificationService::appName = u"Vevuvi"_s;
const QString LocalNotificationService::appUserModelId = u"Qorin.Vevuvi.App"_s;
const QString LocalNotificationService::activatorClassId = u"{5B8E2C4A-7F13-4D6B-9A0E-3C1F8D27B649}"_s;

// _permissions is built from the raw facility pointer. It is declared after _facility and
// therefore destroyed first, while this object still holds its share of the facility.
LocalNotificationService::LocalNotificationService(std::shared_ptr<NotificationFacility> facility,
                                                   std::shared_ptr<ClockService> clock)
    : _facility(std::move(facility)),
      _clock(std::move(clock)),
      _taps(std::make_shared<Broadcast<NotificationPayload>>(BroadcastDelivery::async)),
      _permissions(_facility.get())
{
    if (!_facility)
        throw ArgumentError(u"A notification facility is required"_s, u"facility"_s);
    if (!_clock)
        throw ArgumentError(u"A clock is required"_s, u"clock"_s);
}

LocalNotificationService::~LocalNotificationService() = default;

QCoro::Task<void> LocalNotificationService::initialize()
{
    if (_initialized)
        co_return;
    // Local times follow the process's time zone (DateTime), so there is no zone
    // database to load here.
    std::weak_ptr<Broadcast<NotificationPayload>> taps = _taps;
    // The handler holds the stream weakly, because the facility is shared and may outlive this
    // service. After the service is gone lock() gives null, after dispose() the stream is closed,
    // and in both cases the tap is dropped, as is one whose payload does not decode.
    NotificationFacility::TapHandler onTap = [taps](const NotificationResponse &response) {
        const std::optional<NotificationPayload> payload = NotificationPayload::tryDecode(response.payload);
        if (!payload)
            return;
        const std::shared_ptr<Broadcast<NotificationPayload>> stream = taps.lock();
        if (stream && !stream->isClosed())
            stream->add(*payload);
    };
    // Named first: g++ 12 destroys lambdas and braced temporaries inside a co_await twice.
    NotificationFacilitySettings settings{appName, appUserModelId, activatorClassId};
    QCoro::Task<bool> starting = _facility->initialize(std::move(settings), std::move(onTap));
    const bool ready = co_await starting;
    if (!ready)
        throw StateError(u"Local notification plugin initialization failed."_s);

    const NotificationLaunchDetails launch = co_await _facility->launchDetails();
    if (launch.didNotificationLaunchApp && launch.response)
        _launchPayload = NotificationPayload::tryDecode(launch.response->payload);
    // Set last, so a refusal or an exception above leaves the service uninitialized and
    // initialize() can be called again.
    _initialized = true;
}

void LocalNotificationService::requireInitialized() const
{
    if (!_initialized)
        throw StateError(u"LocalNotificationService.initialize() must be called first."_s);
}

// Both scheduling and platformForm() go through this conversion, so a pending notification can be
// compared with a new request field by field. The payload becomes text that tryDecode() reads back
// later, and playSound is inverted into the silent flag.
PlatformNotification LocalNotificationService::toPlatform(const AppNotificationRequest &request)
{
    return PlatformNotification{
        request.id(),
        request.title(),
        request.body(),
        request.payload().encode(),
        PlatformNotificationDetails{request.channelDefinition(), request.priority(), !request.playSound(),
                                    request.ongoing()},
    };
}

QCoro::Task<void> LocalNotificationService::show(AppNotificationRequest request)
{
    requireInitialized();
    co_await _facility->show(toPlatform(request));
}

QCoro::Task<void> LocalNotificationService::schedule(AppNotificationRequest request, DateTime scheduledAt,
                                                     NotificationScheduleOptions options)
{
    requireInitialized();
    // Checked before the facility is called, so a refused request leaves an earlier notification
    // with the same id in place.
    checkSchedule(scheduledAt, options);
    co_await _facility->zonedSchedule(toPlatform(request), scheduledAt.toLocal());
}

void LocalNotificationService::checkSchedule(const DateTime &scheduledAt,
                                             const NotificationScheduleOptions &options) const
{
    if (options.recurrence != NotificationRecurrence::none)
        throw StateError(u"Repeating notifications are unavailable on Windows."_s);
    // The time must be strictly later: at exactly 12:00:00, a request for 12:00:00 is refused.
    if (!scheduledAt.isAfter(_clock->now()))
        throw ArgumentValueError(scheduledAt, u"scheduledAt"_s, u"Scheduled time must be in the future."_s);
}

QCoro::Task<void> LocalNotificationService::applyBatch(QList<int> cancelIds, QList<NotificationScheduleItem> schedules)
{
    requireInitialized();
    QList<ScheduledPlatformNotification> platform;
    platform.reserve(schedules.size());
    for (const NotificationScheduleItem &item : schedules) {
        // A throw here discards only the local list. The facility is called after the last item
        // has passed, so one bad item stops the whole batch, cancels included.
        checkSchedule(item.at, item.options);
        platform.append(ScheduledPlatformNotification{toPlatform(item.request), item.at.toLocal()});
    }
    QCoro::Task<void> applying = _facility->applyBatch(std::move(cancelIds), std::move(platform));
    co_await std::move(applying);
}

QCoro::Task<QList<PendingNotificationRequest>> LocalNotificationService::pendingNotificationDetails()
{
    requireInitialized();
    QList<PendingNotificationRequest> pending = co_await _facility->pendingNotificationRequests();
    co_return pending;
}

QCoro::Task<void> LocalNotificationService::cancel(int id)
{
    requireInitialized();
    co_await _facility->cancel(id);
}

QCoro::Task<void> LocalNotificationService::cancelAll()
{
    requireInitialized();
    co_await _facility->cancelAll();
}

QCoro::Task<QList<PendingAppNotification>> LocalNotificationService::pendingNotifications()
{
    requireInitialized();
    const QList<PendingNotificationRequest> requests = co_await _facility->pendingNotificationRequests();
    QList<PendingAppNotification> pending;
    pending.reserve(requests.size());
    // A payload that does not decode leaves the entry in the list with an empty payload, so
    // callers can still see and cancel its id.
    for (const PendingNotificationRequest &request : requests)
        pending.append(PendingAppNotification{request.id, NotificationPayload::tryDecode(request.payload)});
    co_return pending;
}

Subscription LocalNotificationService::notificationTaps(std::function<void(const NotificationPayload &)> onTap,
                                                        std::function<void()> onDone)
{
    // The stream exists from construction on, so listeners can subscribe before initialize() and
    // miss no tap reported during the start.
    return _taps->listen(std::move(onTap), std::move(onDone));
}

QCoro::Task<std::optional<NotificationPayload>> LocalNotificationService::launchPayload()
{
    requireInitialized();
    // The exchange empties the stored value, so the launch payload is handed out once and later
    // calls get nullopt.
    std::optional<NotificationPayload> payload = std::exchange(_launchPayload, std::nullopt);
    co_return payload;
}

// Closes only the tap stream. Pending notifications stay scheduled, the service stays initialized,
// and a second call does nothing.
QCoro::Task<void> LocalNotificationService::dispose()
{
    if (!_taps->isClosed())
        _taps->close();
    co_return;
}

} // namespace vevuvi
