/*
 * Turns the day's intakes and the hydration settings into a list of quiet notifications that
 * replaces whatever was scheduled before. syncReminder() computes the list with plan(), and
 * cancelReminder() hands over an empty one; both go through apply() and the runner to applyPlan(),
 * which clears the fixed ids before it schedules. plan() expects intakes already limited to the
 * day of `now`, because its sum takes every entry it is given. ensurePermission() stands apart:
 * neither syncing nor cancelling looks at the permission.
 */
#include "features/water/data/services/local_water_reminder_service.h"

#include "core/datetime/day_boundary.h"
#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_service.h"
#include "core/permissions/notification_permission.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool sameDay(const DateTime &a, const DateTime &b)
{
    const DateTime la = a.toLocal();
    const DateTime lb = b.toLocal();
    return la.year() == lb.year() && la.month() == lb.month() && la.day() == lb.day();
}

qint64 wholeMinutes(const DateTime &from, const DateTime &to)
{
    return (to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch()) / 60'000'000;
}

// Limited, provisional and not-required statuses count as allowed too, so ensurePermission() does
// not ask again for them.
bool allowsNotifications(AppPermissionStatus status)
{
    return status == AppPermissionStatus::granted || status == AppPermissionStatus::limited
           || status == AppPermissionStatus::provisional || status == AppPermissionStatus::notRequired;
}

QCoro::Task<void> applyPlan(std::shared_ptr<NotificationService> service, QList<WaterReminderSlot> planned)
{
    // Without a notification service there is nothing to plan on.
    if (!service)
        co_return;
    // Every id a plan can use is cancelled first, so a plan of 3 slots leaves none of an earlier
    // plan's 8 behind. An empty plan ends after this step, which is how cancelling works.
    QList<int> ids{LocalWaterReminderService::legacyId};
    for (int i = 0; i < LocalWaterReminderService::slotCount; ++i)
        ids.append(LocalWaterReminderService::firstSlotId + i);
    for (int id : ids) {
        QCoro::Task<void> cancelled = service->cancel(id);
        co_await std::move(cancelled);
    }
    for (const WaterReminderSlot &slot : planned) {
        NotificationPayload payload(
            u"/life/water"_s, {.entityType = u"hydration"_s,
                               .data = ValueMap({{u"slot"_s, slot.id - LocalWaterReminderService::firstSlotId}})});
        AppNotificationRequest request(slot.id, LocalWaterReminderService::title, slot.body, std::move(payload),
                                       AppNotificationChannel::general, AppNotificationPriority::low,
                                       {.playSound = false, .enableVibration = false});
        QCoro::Task<void> scheduled = service->schedule(std::move(request), slot.at);
        co_await std::move(scheduled);
    }
}

} // namespace

const QString LocalWaterReminderService::title = u"یک یادآوری آرام برای آب \U0001F4A7"_s;
const QString LocalWaterReminderService::onTrackBody =
    u"فقط یک یادآوری آرام؛ اگر تشنه‌ای، چند جرعه آب بد نیست."_s;
const QString LocalWaterReminderService::behindBody =
    u"اگر در دسترست هست، یک لیوان آب می‌تواند قدم کوچک بعدی امروزت باشد."_s;

LocalWaterReminderService::LocalWaterReminderService(std::shared_ptr<NotificationService> notifications,
                                                     std::shared_ptr<NotificationPermission> permission)
    : _notifications(std::move(notifications)), _permission(std::move(permission))
{
}

QList<WaterReminderSlot> LocalWaterReminderService::plan(const DateTime &nowAt, const HydrationSettings &settings,
                                                         const QList<WaterIntake> &intakes)
{
    QList<WaterReminderSlot> slots;
    // The negated comparison also stops a NaN goal, and it keeps the division by the goal below
    // from meeting zero.
    if (!settings.remindersEnabled || !(settings.dailyGoalMl > 0))
        return slots;
    const DateTime now = nowAt.toLocal();
    const DateTime start = DateTime::local(now.year(), now.month(), now.day(), settings.reminderStartHour);
    const DateTime end = DateTime::local(now.year(), now.month(), now.day(), settings.reminderEndHour);
    if (!now.isBefore(end))
        return slots;
    double consumed = 0;
    for (const WaterIntake &intake : intakes)
        consumed += intake.amountMl;
    // A goal met exactly also ends the reminders.
    if (consumed >= settings.dailyGoalMl)
        return slots;
    const std::chrono::minutes gap(settings.minimumReminderGapMinutes);
    // A gap of no length would never leave the window.
    if (gap.count() <= 0)
        return slots;
    const WaterIntake *latest = nullptr;
    for (const WaterIntake &intake : intakes) {
        if (sameDay(intake.consumedAt, now) && (!latest || intake.consumedAt.isAfter(latest->consumedAt)))
            latest = &intake;
    }
    // The first slot is one gap after today's last drink, or after the window's start without one.
    // With a gap of 120 minutes and a drink at 10:00 it is 12:00; if it is already 13:00, the slot
    // moves to 15:00.
    DateTime at = (latest ? latest->consumedAt.toLocal() : start).add(gap);
    // A drink long before the window would put the slot ahead of it: 06:00 plus 60 minutes is
    // 07:00, so a 09:00 start gives 10:00.
    if (at.isBefore(start))
        at = start.add(gap);
    if (!at.isAfter(now))
        at = now.add(gap);
    const qint64 window = wholeMinutes(start, end);
    // The 0.12 is leeway: 500 of 2000 ml gives 0.37. In a window from 9 to 21, a slot at 12:00 has
    // 0.25 elapsed and gets the on-track text, one at 15:00 has 0.5 and gets the other.
    const double progress = consumed / settings.dailyGoalMl + 0.12;
    // The end hour itself gets no slot, and the cap can end the plan early: from 08:30 with a gap
    // of 30 minutes the twentieth slot is at 18:00.
    for (int i = 0; at.isBefore(end) && i < slotCount; ++i) {
        const double elapsed =
            window <= 0 ? 1.0 : std::clamp(double(wholeMinutes(start, at)) / double(window), 0.0, 1.0);
        slots.append({firstSlotId + i, at, progress >= elapsed ? onTrackBody : behindBody});
        at = at.add(gap);
    }
    return slots;
}

QCoro::Task<void> LocalWaterReminderService::syncReminder(DateTime now, HydrationSettings settings,
                                                          QList<WaterIntake> intakes)
{
    return apply(plan(now, settings, intakes));
}

QCoro::Task<void> LocalWaterReminderService::cancelReminder()
{
    return apply({});
}

QCoro::Task<void> LocalWaterReminderService::apply(QList<WaterReminderSlot> slots)
{
    // The lambda holds its own reference to the notification service and does not capture `this`.
    return _runner.run(std::move(slots), [service = _notifications](QList<WaterReminderSlot> planned) {
        return applyPlan(service, std::move(planned));
    });
}

QCoro::Task<bool> LocalWaterReminderService::ensurePermission()
{
    // Without a permission object there is nothing to ask, which counts as allowed.
    if (!_permission)
        co_return true;
    QCoro::Task<PermissionResult> checked = _permission->check();
    PermissionResult result = co_await std::move(checked);
    if (!allowsNotifications(result.status)) {
        QCoro::Task<PermissionResult> asked = _permission->request();
        result = co_await std::move(asked);
    }
    co_return allowsNotifications(result.status);
}

} // namespace vevuvi
