/*
 * Brings the pending routine reminders in line with a user's routines and settings. A sync gets
 * the notification service ready, cancels the routine reminders it finds pending, then schedules
 * at most one for each routine. The entity type and kind written into each payload are how a later
 * sync recognises these reminders, so the writing and the matching must use the same values.
 */
#include "features/fitness/domain/services/fitness_notification_coordinator.h"

#include "core/notifications/notification_scheduler.h"
#include "core/notifications/notification_service.h"
#include "features/fitness/domain/fitness_routine.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kRoutineEntity = u"fitness_routine"_s;
const QString kReminderKind = u"routine_reminder"_s;

// Both marks must match; a notification without a payload or of another kind is left pending.
bool isRoutineReminder(const PendingAppNotification &pending)
{
    return pending.payload && pending.payload->entityType() == kRoutineEntity
           && pending.payload->data().value(u"kind"_s) == Value(kReminderKind);
}

} // namespace

FitnessNotificationCoordinator::FitnessNotificationCoordinator(std::shared_ptr<NotificationService> notifications,
                                                               std::shared_ptr<const RoutineScheduleResolver> resolver)
    : _notifications(std::move(notifications)), _resolver(std::move(resolver))
{
}

// The key joins both ids, as in "fitness:u1:r7", so the same routine id under two users gives two
// different keys.
int FitnessNotificationCoordinator::reminderId(const QString &userId, const QString &routineId)
{
    return NotificationScheduler::notificationId(u"fitness:"_s + userId + u':' + routineId);
}

QCoro::Task<void> FitnessNotificationCoordinator::sync(DateTime now, QList<Routine> routines, FitnessSettings settings,
                                                       QString userId)
{
    if (!_initialized) {
        // Set before the await, so a sync that starts while this one is suspended does not
        // initialize a second time. Each coordinator makes one attempt, whatever its outcome.
        _initialized = true;
        if (!_notifications->isInitialized())
            co_await _notifications->initialize();
    }
    if (!_notifications->isInitialized())
        co_return;

    const QList<PendingAppNotification> pending = co_await _notifications->pendingNotifications();
    for (const PendingAppNotification &p : pending) {
        if (isRoutineReminder(p))
            co_await _notifications->cancel(p.id);
    }
    // Checked after the cancelling, so switching reminders off also removes those already pending.
    if (!settings.routineReminderEnabled)
        co_return;

    const Duration lead = std::chrono::minutes(settings.routineReminderMinutesBefore);
    // The search starts one lead time ahead, so an occurrence that is over by then is passed by.
    const DateTime from = now.add(lead);
    for (const Routine &routine : routines) {
        if (routine.archivedAt || !routine.schedule)
            continue;
        const std::optional<RoutineOccurrence> next = _resolver->nextOccurrence(from, routine);
        if (!next)
            continue;
        // A start at 18:00 with a lead of 30 minutes gives 17:30; a time that is not after `now`
        // is not scheduled.
        const DateTime at = next->startsAt.subtract(lead);
        if (!at.isAfter(now))
            continue;
        // The hidden form keeps the routine's title out of the visible text; the payload carries
        // the ids either way.
        const bool hidden = settings.hideNotificationContent;
        const QString title = hidden ? u"تارنل"_s : u"برنامه من"_s;
        const QString body =
            hidden
                ? u"یک یادآوری خصوصی از فعالیت بدنی دارید."_s
                : u"«"_s + routine.title + u"» طبق زمانی است که خودتان ثبت کرده‌اید."_s;
        ValueMap data;
        data.insert(u"kind"_s, kReminderKind);
        data.insert(u"userId"_s, userId);
        NotificationPayloadOptions options;
        options.entityType = kRoutineEntity;
        options.entityId = routine.id;
        options.data = std::move(data);
        NotificationPayload payload(u"/life/fitness/routines"_s, std::move(options));
        AppNotificationRequest request(reminderId(userId, routine.id), title, body, std::move(payload),
                                       AppNotificationChannel::fitness, AppNotificationPriority::normal);
        co_await _notifications->schedule(std::move(request), at, NotificationScheduleOptions{});
    }
}

} // namespace vevuvi
