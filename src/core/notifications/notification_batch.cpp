/*
 * Brings the pending notifications of one entity type in line with a wanted list, or cancels those
 * a predicate selects. Both functions read what is pending, work out the differences and then
 * change the service. When the service also implements NotificationBatchService the changes go out
 * as one batch, otherwise as single calls.
 */
#include "core/notifications/notification_batch.h"

#include <QHash>
#include <QSet>

namespace vevuvi {

namespace {

// Whether a pending notification that is not wanted goes.
bool isStale(const std::optional<NotificationPayload> &payload, const QString &entityType,
             const std::function<bool(const NotificationPayload &)> &keep)
{
    // An entry without a readable payload is never stale, so notifications of unknown origin are
    // left alone. The test of keep itself matters because calling an empty std::function throws.
    return payload && payload->entityType() == entityType && !(keep && keep(*payload));
}

bool samePending(const PendingNotificationRequest &pending, const PlatformNotification &form, const DateTime &at)
{
    // Times are compared as moments, so 12:00 at +03:30 equals 08:30 UTC. An entry without a known
    // due time never matches and is scheduled again.
    return pending.title == form.title && pending.body == form.body && pending.payload == form.payload
           && pending.silent == form.details.silent && pending.fireAt && pending.fireAt->isAtSameMomentAs(at);
}

} // namespace

QCoro::Task<NotificationSyncOutcome>
syncNotificationsOfEntityType(NotificationService &service, QString entityType, QList<NotificationScheduleItem> wanted,
                              std::function<bool(const NotificationPayload &)> keep)
{
    QSet<int> wantedIds;
    wantedIds.reserve(wanted.size());
    for (const NotificationScheduleItem &item : wanted)
        wantedIds.insert(item.request.id());

    // The two interfaces are unrelated bases, so this cross-cast finds batch support only when the
    // object's class derives from both.
    auto *batch = dynamic_cast<NotificationBatchService *>(&service);
    // Without stored texts to compare, every wanted item is scheduled again. An error part way
    // leaves the earlier cancels and schedules in effect.
    if (!batch) {
        const QList<PendingAppNotification> pending = co_await service.pendingNotifications();
        NotificationSyncOutcome outcome;
        for (const PendingAppNotification &entry : pending) {
            if (wantedIds.contains(entry.id) || !isStale(entry.payload, entityType, keep))
                continue;
            co_await service.cancel(entry.id);
            ++outcome.cancelled;
        }
        for (NotificationScheduleItem &item : wanted) {
            co_await service.schedule(item.request, item.at, item.options);
            ++outcome.scheduled;
        }
        co_return outcome;
    }

    const QList<PendingNotificationRequest> pending = co_await batch->pendingNotificationDetails();
    QHash<int, qsizetype> pendingById;
    pendingById.reserve(pending.size());
    for (qsizetype i = 0; i < pending.size(); ++i)
        pendingById.insert(pending[i].id, i);

    QList<NotificationScheduleItem> toSchedule;
    for (NotificationScheduleItem &item : wanted) {
        const auto found = pendingById.constFind(item.request.id());
        if (found != pendingById.cend() && samePending(pending[*found], batch->platformForm(item.request), item.at))
            continue;
        // Moving is possible here because wantedIds was filled beforehand and the comparison above
        // is done.
        toSchedule.append(std::move(item));
    }
    QList<int> toCancel;
    for (const PendingNotificationRequest &entry : pending) {
        // A changed item is not cancelled, since scheduling under its id replaces it. With 1, 2
        // and 3 wanted, and 2 unchanged, 3 changed and a stale 4 pending, 1 and 3 are scheduled
        // and 4 is cancelled.
        if (!wantedIds.contains(entry.id) && isStale(NotificationPayload::tryDecode(entry.payload), entityType, keep))
            toCancel.append(entry.id);
    }
    // Counted before the lists are moved into the batch.
    const NotificationSyncOutcome outcome{static_cast<int>(toSchedule.size()), static_cast<int>(toCancel.size())};
    if (toSchedule.isEmpty() && toCancel.isEmpty())
        co_return outcome;
    QCoro::Task<void> applying = batch->applyBatch(std::move(toCancel), std::move(toSchedule));
    co_await std::move(applying);
    co_return outcome;
}

QCoro::Task<int> cancelNotificationsWhere(NotificationService &service,
                                          std::function<bool(const NotificationPayload &)> match)
{
    const QList<PendingAppNotification> pending = co_await service.pendingNotifications();
    QList<int> ids;
    for (const PendingAppNotification &entry : pending) {
        // match must hold a function; it is not called for entries whose payload did not decode.
        if (entry.payload && match(*entry.payload))
            ids.append(entry.id);
    }
    if (ids.isEmpty())
        co_return 0;
    const int count = static_cast<int>(ids.size());
    if (auto *batch = dynamic_cast<NotificationBatchService *>(&service)) {
        QCoro::Task<void> applying = batch->applyBatch(std::move(ids), {});
        co_await std::move(applying);
        co_return count;
    }
    for (const int id : ids)
        co_await service.cancel(id);
    co_return count;
}

} // namespace vevuvi
