#pragma once

#include "core/datetime/date_time.h"
#include "core/notifications/app_notification_channel.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

// How the application presents itself to the platform.
struct NotificationFacilitySettings {
    QString appName;
    QString appUserModelId;
    QString activatorClassId;
};

// Everything the platform is told about one notification besides its texts.
struct PlatformNotificationDetails {
    AppNotificationChannelDefinition channel;
    AppNotificationPriority priority = AppNotificationPriority::normal;
    bool silent = false;
    // Stays on screen until removed, replaced in place by each update.
    bool ongoing = false;

    bool operator==(const PlatformNotificationDetails &) const = default;
};

// One notification as the platform keeps it.
struct PlatformNotification {
    int id = 0;
    QString title;
    QString body;
    // The stored payload text handed back on a tap.
    std::optional<QString> payload;
    PlatformNotificationDetails details;

    bool operator==(const PlatformNotification &) const = default;
};

// A tap on a notification: its id and the payload text it was given.
struct NotificationResponse {
    int id = 0;
    std::optional<QString> payload;
};

// Whether a notification tap started the application, and which.
struct NotificationLaunchDetails {
    bool didNotificationLaunchApp = false;
    std::optional<NotificationResponse> response;
};

// A scheduled notification the platform has not shown yet.
struct PendingNotificationRequest {
    int id = 0;
    QString title;
    QString body;
    std::optional<QString> payload;
    // When the facility keeps them: the time it is due and whether it is silent.
    std::optional<DateTime> fireAt;
    bool silent = false;

    bool operator==(const PendingNotificationRequest &) const = default;
};

// One notification to keep until its time.
struct ScheduledPlatformNotification {
    PlatformNotification notification;
    DateTime at;
};

// The platform's local-notification facility: shows, keeps scheduled notifications and
// reports taps. Errors of its operations reach the caller unchanged.
class NotificationFacility {
public:
    using TapHandler = std::function<void(const NotificationResponse &)>;

    virtual ~NotificationFacility() = default;

    // False when the facility cannot work. `onTap` is called for every later tap.
    virtual QCoro::Task<bool> initialize(NotificationFacilitySettings settings, TapHandler onTap) = 0;
    virtual QCoro::Task<NotificationLaunchDetails> launchDetails() = 0;
    // Shows now, replacing a shown notification with the same id.
    virtual QCoro::Task<void> show(PlatformNotification notification) = 0;
    // Keeps the notification until `at` and then shows it; replaces a pending one with the same id.
    virtual QCoro::Task<void> zonedSchedule(PlatformNotification notification, DateTime at) = 0;
    // Removes the pending and the shown notification with that id; an unknown id is no error.
    virtual QCoro::Task<void> cancel(int id) = 0;
    virtual QCoro::Task<void> cancelAll() = 0;
    virtual QCoro::Task<QList<PendingNotificationRequest>> pendingNotificationRequests() = 0;
    // Cancels the ids, then schedules the notifications. A facility that keeps its
    // notifications in one place overrides this to store them once.
    virtual QCoro::Task<void> applyBatch(QList<int> cancelIds, QList<ScheduledPlatformNotification> schedules)
    {
        for (const int id : cancelIds)
            co_await cancel(id);
        for (ScheduledPlatformNotification &item : schedules)
            co_await zonedSchedule(std::move(item.notification), item.at);
    }
};

// Permission handling bound to a facility. This system asks for permissions elsewhere,
// so it offers nothing beyond naming its facility.
class NotificationPermissions {
public:
    explicit NotificationPermissions(NotificationFacility *facility) : _facility(facility) {}
    NotificationFacility *facility() const noexcept { return _facility; }

private:
    NotificationFacility *_facility;
};

} // namespace vevuvi
