#pragma once

#include "core/datetime/date_time.h"
#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_facility.h"
#include "core/notifications/notification_service.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace vevuvi {

// One notification to schedule.
struct NotificationScheduleItem {
    AppNotificationRequest request;
    DateTime at;
    NotificationScheduleOptions options;
};

// A notification service that takes many cancels and schedules as one change and can tell
// what each pending notification holds.
class NotificationBatchService {
public:
    virtual ~NotificationBatchService() = default;

    // Checks every schedule first (nothing changes when one is refused, with the error of
    // NotificationService::schedule), then cancels the ids and schedules the items as one
    // change.
    virtual QCoro::Task<void> applyBatch(QList<int> cancelIds, QList<NotificationScheduleItem> schedules) = 0;
    // The pending notifications with their texts, payload text and, where known, due time.
    virtual QCoro::Task<QList<PendingNotificationRequest>> pendingNotificationDetails() = 0;
    // The request as the platform keeps it, to compare with a pending one.
    virtual PlatformNotification platformForm(const AppNotificationRequest &request) const = 0;
};

// What a sync changed.
struct NotificationSyncOutcome {
    int scheduled = 0;
    int cancelled = 0;

    bool operator==(const NotificationSyncOutcome &) const = default;
};

// Makes the pending notifications whose payload has `entityType` the `wanted` ones: cancels
// those no longer wanted and schedules those that are new or differ from the pending one of
// their id, in one batch (nothing at all when nothing differs). Notifications of other
// entity types, and those of the type that `keep` accepts, are left alone. On a service
// without batches every wanted item is scheduled and the rest cancelled one by one. The
// service must be initialised; its errors reach the caller.
QCoro::Task<NotificationSyncOutcome>
syncNotificationsOfEntityType(NotificationService &service, QString entityType, QList<NotificationScheduleItem> wanted,
                              std::function<bool(const NotificationPayload &)> keep = {});

// Cancels the pending notifications whose payload `match` accepts, in one batch where the
// service takes batches. Returns how many were cancelled.
QCoro::Task<int> cancelNotificationsWhere(NotificationService &service,
                                          std::function<bool(const NotificationPayload &)> match);

} // namespace vevuvi
