/*
 * Turns the latest weigh-in, the current time and the settings into reminder times, then replaces
 * the scheduled notifications with them. Planning is a plain calculation; applying cancels the
 * service's ids before scheduling one notification per time, so an empty list works as a cancel.
 * Syncing and cancelling share one runner, so their cancel and schedule steps do not interleave.
 */
#include "features/weight/data/services/local_weight_reminder_service.h"

#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_service.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int reminderHour = 9;

// Converts to local time first, since the same moment can fall on another calendar day in another
// zone.
QDate localDate(const DateTime &at)
{
    const DateTime local = at.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

// Built from calendar fields, not by adding 24-hour spans, so the hour stays 9 across a clock
// change.
DateTime morningOf(const QDate &date)
{
    return DateTime::local(date.year(), date.month(), date.day(), reminderHour);
}

// Both parameters are taken by value so that the coroutine frame owns them across the awaits.
QCoro::Task<void> applyPlan(std::shared_ptr<NotificationService> service, QList<DateTime> times)
{
    // Without a notification service there is nothing to plan on.
    if (!service)
        co_return;
    // Ids 15102 and 15200 to 15207 are all cancelled, even when fewer times follow; otherwise
    // reminders of an earlier plan would remain.
    QList<int> ids{LocalWeightReminderService::legacyId};
    for (int i = 0; i < LocalWeightReminderService::slotCount; ++i)
        ids.append(LocalWeightReminderService::firstSlotId + i);
    for (int id : ids) {
        QCoro::Task<void> cancelled = service->cancel(id);
        co_await std::move(cancelled);
    }
    // Expects at most slotCount times: a further one would get an id that the cancelling loop
    // above does not cover.
    for (int i = 0; i < times.size(); ++i) {
        NotificationPayload payload(u"/life/weight"_s, {.entityType = u"weight"_s, .data = ValueMap({{u"slot"_s, i}})});
        AppNotificationRequest request(LocalWeightReminderService::firstSlotId + i, LocalWeightReminderService::title,
                                       LocalWeightReminderService::body, std::move(payload),
                                       AppNotificationChannel::general, AppNotificationPriority::low,
                                       {.playSound = false, .enableVibration = false});
        QCoro::Task<void> scheduled = service->schedule(std::move(request), times.at(i));
        co_await std::move(scheduled);
    }
}

} // namespace

const QString LocalWeightReminderService::title = u"ثبت آرام روند وزن \u2696\uFE0F"_s;
const QString LocalWeightReminderService::body =
    u"اگر امروز زمان مناسبی است، می‌توانی وزن را ثبت کنی؛ اجباری نیست."_s;

LocalWeightReminderService::LocalWeightReminderService(std::shared_ptr<NotificationService> notifications)
    : _notifications(std::move(notifications))
{
}

QList<DateTime> LocalWeightReminderService::plan(const std::optional<WeightEntry> &latest, const DateTime &now,
                                                 const WeightSettings &settings)
{
    QList<DateTime> times;
    const int step = settings.reminderEveryDays;
    // A step of at least 1 is also what lets the division and the loop below work: zero would
    // divide by zero and never advance the day.
    if (!settings.remindersEnabled || step < 1)
        return times;
    QDate day;
    if (latest) {
        day = localDate(latest->recordedAt).addDays(step);
    } else {
        day = localDate(now);
        // At exactly 09:00 today's morning no longer counts as ahead, so the plan starts tomorrow.
        if (!morningOf(day).isAfter(now))
            day = day.addDays(1);
    }
    // Straight to the last step at or before today, then on until the morning is ahead.
    const qint64 behind = day.daysTo(localDate(now));
    // Jumping by whole steps keeps the rhythm counted from the entry. With step 3, an entry on the
    // 1st and now the 12th at 10:00, day starts at the 4th, behind is 8, and the jump of 6 gives
    // the 10th; the loop then moves on to the 13th.
    if (behind > 0)
        day = day.addDays((behind / step) * step);
    while (!morningOf(day).isAfter(now))
        day = day.addDays(step);
    for (int i = 0; i < slotCount; ++i) {
        times.append(morningOf(day));
        day = day.addDays(step);
    }
    return times;
}

QCoro::Task<void> LocalWeightReminderService::syncReminder(std::optional<WeightEntry> latest, DateTime now,
                                                           WeightSettings settings)
{
    // The times are worked out at the call, so a plan that waits in the runner keeps the now it
    // was given.
    return apply(plan(latest, now, settings));
}

QCoro::Task<void> LocalWeightReminderService::cancelReminder()
{
    return apply({});
}

QCoro::Task<void> LocalWeightReminderService::apply(QList<DateTime> times)
{
    // The callable holds its own shared pointer to the service, so it does not depend on this
    // object while it runs.
    return _runner.run(std::move(times), [service = _notifications](QList<DateTime> planned) {
        return applyPlan(service, std::move(planned));
    });
}

} // namespace vevuvi
