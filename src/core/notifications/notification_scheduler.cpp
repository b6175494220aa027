/*
 * Turns task, habit, education and check-in reminders into requests for the notification service.
 * It keeps no list of what it scheduled: single reminders are found again by an id hashed from
 * their key or fixed in advance, groups by the entity type and id in the payloads of the pending
 * list. Key formats and entity types therefore have to agree between scheduling and cancelling.
 * Repeating times are worked out on the local calendar, so a reminder keeps its time of day when
 * the clocks change.
 */
#include "core/notifications/notification_scheduler.h"

#include "core/errors/core_error.h"
#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_batch.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"

#include <QUrl>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString taskEntityType = u"task"_s;
const QString habitEntityType = u"habit"_s;
// cancelAllEducationReminders() finds reminders by these types, so one scheduled with a type not
// listed here stays pending after that call.
const QStringList educationEntityTypes = {u"education_agenda"_s, u"education_study_plan"_s, u"education_review"_s};

// Scheduling, cancelling and the pending check all derive the id from this form. Changing it
// changes the ids, and reminders already pending would no longer be found by them.
QString taskKey(const QString &taskId)
{
    return u"task:"_s + taskId;
}

// Whole calendar days from the date of `from` to the date of `to` (both local).
qint64 calendarDaysBetween(const DateTime &from, const DateTime &to)
{
    // Dates are rebuilt in UTC, where each day has 24 hours. Between local midnights a day can
    // last 23 hours when the clocks change, and the division would then give 0 instead of 1.
    const DateTime a = DateTime::utc(from.year(), from.month(), from.day());
    const DateTime b = DateTime::utc(to.year(), to.month(), to.day());
    return std::chrono::duration_cast<std::chrono::hours>(b.difference(a)).count() / 24;
}

// `dayOffset` calendar days after the local date of `time`, at its local time of day.
DateTime onDay(const DateTime &time, qint64 dayOffset)
{
    // Relies on day numbers past the end of the month carrying over: 30 January plus 3 is day 33,
    // which is 2 February. Setting the fields anew keeps the wall-clock time, which adding
    // multiples of 24 hours would not.
    return DateTime::local(time.year(), time.month(), time.day() + int(dayOffset), time.hour(), time.minute(),
                           time.second(), time.millisecond(), time.microsecond());
}

// The first day offset from `time`'s date whose occurrence is after `bound`.
qint64 firstDayAfter(const DateTime &time, const DateTime &bound)
{
    if (time.isAfter(bound))
        return 0;
    // Starts one day before the calendar distance and steps forward to the exact answer, so a
    // distant `time` costs few steps. From 1 March 08:00 with the bound at 10 March 07:00 the
    // distance is 9: day 8 is too early and day 9 is the result. With equal dates the distance is
    // 0, and max() keeps the start from going negative.
    qint64 day = std::max<qint64>(0, calendarDaysBetween(time, bound.toLocal()) - 1);
    while (!onDay(time, day).isAfter(bound))
        ++day;
    return day;
}

AppNotificationRequest educationRequest(const QString &key, QString entityType, QString entityId, QString title,
                                        QString body)
{
    return AppNotificationRequest(NotificationScheduler::notificationId(key), std::move(title), std::move(body),
                                  NotificationPayload(u"/life/education"_s, {.entityType = std::move(entityType),
                                                                             .entityId = std::move(entityId)}),
                                  AppNotificationChannel::education, AppNotificationPriority::high);
}

// A reminder without a payload has no type and so matches none of the groups.
std::optional<QString> entityTypeOf(const PendingAppNotification &pending)
{
    return pending.payload ? pending.payload->entityType() : std::nullopt;
}

} // namespace

// Both services are required here because the methods use them without a null check.
NotificationScheduler::NotificationScheduler(std::shared_ptr<NotificationService> service,
                                             std::shared_ptr<ClockService> clock)
    : _service(std::move(service)), _clock(std::move(clock))
{
    if (!_service)
        throw ArgumentError(u"A notification service is required"_s, u"service"_s);
    if (!_clock)
        throw ArgumentError(u"A clock is required"_s, u"clock"_s);
}

// FNV-1a taken over UTF-16 units instead of bytes, with the top bit cleared after each step so
// that the result of a non-empty key fits a non-negative int. Unsigned arithmetic makes the
// overflow of the multiplication well defined. The key "a" gives 0xE40C292C before the mask and
// 0x640C292C after it.
qint64 NotificationScheduler::stableId(QStringView key)
{
    quint32 h = 0x811C9DC5u;
    for (const QChar unit : key) {
        h = (h ^ unit.unicode()) * 16777619u;
        h &= 0x7FFFFFFFu;
    }
    return h;
}

int NotificationScheduler::notificationId(QStringView key)
{
    // Only the empty key keeps the 32-bit offset basis, which is no valid id.
    if (key.isEmpty())
        throw ArgumentError(u"A reminder key must not be empty"_s, u"key"_s);
    return int(stableId(key));
}

// Names one occurrence by its local date and time down to the minute, without padding: habit "h1"
// on 5 March 2025 at 08:05 gives "habit:h1:once:2025-3-5-8-5". Two occurrences of a habit within
// the same minute share an id, and the same instant read in another time zone gets a different
// one.
QString NotificationScheduler::habitOccurrenceKey(const QString &habitId, const DateTime &occurrence)
{
    const DateTime local = occurrence.toLocal();
    return u"habit:"_s + habitId + u":once:"_s + QString::number(local.year()) + u'-' + QString::number(local.month())
           + u'-' + QString::number(local.day()) + u'-' + QString::number(local.hour()) + u'-'
           + QString::number(local.minute());
}

// The result is strictly later than `bound`: for 1 May 07:00 and a bound of 4 May 07:00 it is 5
// May 07:00. A time already after the bound comes back on its own date.
DateTime NotificationScheduler::nextFutureOccurrence(const DateTime &time, const DateTime &bound)
{
    const DateTime local = time.toLocal();
    return onDay(local, firstDayAfter(local, bound));
}

// Works from the later of `now` and `notBefore`, and returns occurrences strictly after it in
// ascending order. An empty weekday set means every day.
QList<DateTime> NotificationScheduler::habitOccurrences(const DateTime &firstTime, const QSet<int> &weekdays,
                                                        const std::optional<DateTime> &notBefore, const DateTime &now)
{
    const DateTime bound = (notBefore && notBefore->isAfter(now) ? *notBefore : now).toLocal();
    const DateTime first = firstTime.toLocal();
    QList<DateTime> occurrences;

    if (weekdays.isEmpty()) {
        // In the daily case the date of `firstTime` counts: if it lies after the bound, the series
        // begins on that date.
        const qint64 start = firstDayAfter(first, bound);
        for (int i = 0; i < dailyHabitOccurrenceCount; ++i)
            occurrences.append(onDay(first, start + i));
        return occurrences;
    }

    // Here the days are counted from the bound's date, and `firstTime` supplies just the time of
    // day; a later start has to come through `notBefore`. The walk ends at the day window or at
    // the occurrence limit, whichever is reached first.
    for (int i = 0; i < weeklyHabitDayWindow && occurrences.size() < weeklyHabitOccurrenceLimit; ++i) {
        // A UTC date serves for the weekday and the carry into the next month; the candidate
        // itself is built in local time. The numbers in `weekdays` must follow
        // DateTime::weekday().
        const DateTime date = DateTime::utc(bound.year(), bound.month(), bound.day() + i);
        if (!weekdays.contains(date.weekday()))
            continue;
        const DateTime candidate =
            DateTime::local(date.year(), date.month(), date.day(), first.hour(), first.minute(), first.second());
        // Matters for the first day of the walk, whose time of day may have passed already.
        if (candidate.isAfter(bound))
            occurrences.append(candidate);
    }
    return occurrences;
}

QCoro::Task<void> NotificationScheduler::scheduleTaskReminder(QString taskId, QString title, QString body,
                                                              DateTime scheduledAt)
{
    // The local copy keeps the service alive while the coroutine is suspended, even if the
    // scheduler is destroyed meanwhile. The other coroutines do the same.
    const std::shared_ptr<NotificationService> service = _service;
    AppNotificationRequest request(
        notificationId(taskKey(taskId)), std::move(title), std::move(body),
        NotificationPayload(u"/tasks/"_s + QString::fromLatin1(QUrl::toPercentEncoding(taskId)),
                            {.entityType = taskEntityType, .entityId = taskId}),
        AppNotificationChannel::taskReminders, AppNotificationPriority::high);
    co_await service->schedule(std::move(request), scheduledAt, {.precision = NotificationSchedulePrecision::exact});
}

QCoro::Task<void> NotificationScheduler::cancelTaskReminder(QString taskId)
{
    const std::shared_ptr<NotificationService> service = _service;
    co_await service->cancel(notificationId(taskKey(taskId)));
}

QCoro::Task<bool> NotificationScheduler::isTaskReminderPending(QString taskId)
{
    const std::shared_ptr<NotificationService> service = _service;
    const int id = notificationId(taskKey(taskId));
    const QList<PendingAppNotification> pending = co_await service->pendingNotifications();
    co_return std::any_of(pending.cbegin(), pending.cend(), [&](const PendingAppNotification &entry) {
        // Different keys can hash to the same number, so the entity id has to match as well.
        return entry.id == id && entry.payload && entry.payload->entityId() == taskId;
    });
}

QCoro::Task<void> NotificationScheduler::cancelAllTaskReminders()
{
    PendingMatch match = [](const PendingAppNotification &entry) { return entityTypeOf(entry) == taskEntityType; };
    co_await cancelMatching(std::move(match));
}

// Leaves the habit's pending reminders alone. A changed time produces new keys and ids, so the
// reminders for the old time stay until cancelHabitReminders() removes them.
QCoro::Task<void> NotificationScheduler::scheduleHabitReminders(QString habitId, QString title, QString body,
                                                                DateTime firstTime, QSet<int> weekdays,
                                                                std::optional<DateTime> notBefore)
{
    QList<DateTime> occurrences = habitOccurrences(firstTime, weekdays, notBefore, _clock->now());
    co_await scheduleHabitOneOffReminders(std::move(habitId), std::move(title), std::move(body),
                                          std::move(occurrences));
}

// Schedules each occurrence as a separate, non-repeating notification. Any error other than a
// passed time ends the walk and reaches the caller, with the earlier occurrences already
// scheduled.
QCoro::Task<void> NotificationScheduler::scheduleHabitOneOffReminders(QString habitId, QString title, QString body,
                                                                      QList<DateTime> occurrences)
{
    const std::shared_ptr<NotificationService> service = _service;
    const DateTime now = _clock->now();
    for (const DateTime &occurrence : occurrences) {
        if (!occurrence.isAfter(now))
            continue;
        const DateTime local = occurrence.toLocal();
        ValueMap data;
        data.insert(u"scheduledAt"_s, local.toIso8601String());
        // Title and body are copied, not moved, because the next round of the loop needs them
        // again.
        AppNotificationRequest request(
            notificationId(habitOccurrenceKey(habitId, local)), title, body,
            NotificationPayload(u"/habits/"_s + QString::fromLatin1(QUrl::toPercentEncoding(habitId)),
                                {.entityType = habitEntityType, .entityId = habitId, .data = std::move(data)}),
            AppNotificationChannel::habitReminders, AppNotificationPriority::high);
        try {
            co_await service->schedule(std::move(request), local, {.precision = NotificationSchedulePrecision::exact});
        } catch (const ArgumentError &error) {
            // The occurrence passed while the walk ran.
            if (error.name() != u"scheduledAt")
                throw;
        }
    }
}

QCoro::Task<int> NotificationScheduler::pendingHabitReminderCount(QString habitId)
{
    const std::shared_ptr<NotificationService> service = _service;
    const QList<PendingAppNotification> pending = co_await service->pendingNotifications();
    co_return int(std::count_if(pending.cbegin(), pending.cend(), [&](const PendingAppNotification &entry) {
        // The type test comes first because it also proves that the payload exists, which the
        // dereference after it needs.
        return entityTypeOf(entry) == habitEntityType && entry.payload->entityId() == habitId;
    }));
}

QCoro::Task<void> NotificationScheduler::cancelHabitReminders(QString habitId)
{
    // Occurrence ids depend on their times and cannot be derived from the habit id alone, hence
    // the search by payload. The id is captured by value because the match moves into another
    // coroutine.
    PendingMatch match = [habitId](const PendingAppNotification &entry) {
        return entityTypeOf(entry) == habitEntityType && entry.payload->entityId() == habitId;
    };
    co_await cancelMatching(std::move(match));
}

QCoro::Task<void> NotificationScheduler::cancelAllHabitReminders()
{
    PendingMatch match = [](const PendingAppNotification &entry) { return entityTypeOf(entry) == habitEntityType; };
    co_await cancelMatching(std::move(match));
}

// Tries the requested recurrence first and falls back to a single reminder if that fails. The key
// is hashed as given, so cancelEducationReminder() needs exactly the same text.
QCoro::Task<void> NotificationScheduler::scheduleEducationReminder(QString key, QString entityType, QString entityId,
                                                                   QString title, QString body, DateTime scheduledAt,
                                                                   NotificationRecurrence recurrence)
{
    const std::shared_ptr<NotificationService> service = _service;
    const AppNotificationRequest request =
        educationRequest(key, std::move(entityType), std::move(entityId), std::move(title), std::move(body));
    bool scheduleOnce = false;
    try {
        co_await service->schedule(request, scheduledAt, {.recurrence = recurrence});
    } catch (...) {
        // Without a recurrence the second attempt would merely repeat the first, so the error goes
        // to the caller.
        if (recurrence == NotificationRecurrence::none)
            throw;
        // The flag carries the decision out of the handler, since co_await is not allowed inside a
        // catch block. An error of the second attempt reaches the caller.
        scheduleOnce = true;
    }
    if (scheduleOnce)
        co_await service->schedule(request, scheduledAt);
}

QCoro::Task<void> NotificationScheduler::cancelEducationReminder(QString key)
{
    const std::shared_ptr<NotificationService> service = _service;
    co_await service->cancel(notificationId(key));
}

// Returns the positions in `reminders` that were scheduled: of three plans whose second is already
// due, {0, 2} if the others succeed. With a batch service everything goes in one call, and its
// failure reaches the caller without a result. Otherwise a plan that fails is left out and the
// rest continue, though a failing cancel still ends the whole operation.
QCoro::Task<QList<qsizetype>> NotificationScheduler::applyEducationReminders(QList<int> cancelIds,
                                                                             QList<EducationReminderPlan> reminders)
{
    const std::shared_ptr<NotificationService> service = _service;
    const DateTime now = _clock->now();
    QList<qsizetype> scheduled;
    auto *batch = dynamic_cast<NotificationBatchService *>(service.get());
    if (!batch) {
        // Cancelling has to come first: an id in both lists would otherwise lose the reminder just
        // scheduled.
        for (const int id : std::as_const(cancelIds))
            co_await service->cancel(id);
        for (qsizetype i = 0; i < reminders.size(); ++i) {
            EducationReminderPlan &plan = reminders[i];
            if (!plan.scheduledAt.isAfter(now))
                continue;
            bool done = false;
            try {
                // The texts are moved out of the plan, which is not read again; the key is just
                // read.
                co_await service->schedule(educationRequest(plan.key, std::move(plan.entityType),
                                                            std::move(plan.entityId), std::move(plan.title),
                                                            std::move(plan.body)),
                                           plan.scheduledAt);
                done = true;
            } catch (...) {
            }
            if (done)
                scheduled.append(i);
        }
        co_return scheduled;
    }

    QList<NotificationScheduleItem> items;
    items.reserve(reminders.size());
    for (qsizetype i = 0; i < reminders.size(); ++i) {
        EducationReminderPlan &plan = reminders[i];
        if (!plan.scheduledAt.isAfter(now))
            continue;
        items.append(
            NotificationScheduleItem{educationRequest(plan.key, std::move(plan.entityType), std::move(plan.entityId),
                                                      std::move(plan.title), std::move(plan.body)),
                                     plan.scheduledAt,
                                     {}});
        // Noted before the batch runs, which is sound because a failing batch throws and the list
        // is then never returned.
        scheduled.append(i);
    }
    // With nothing to cancel or schedule the service is not called, and the returned list is
    // empty.
    if (cancelIds.isEmpty() && items.isEmpty())
        co_return scheduled;
    QCoro::Task<void> applying = batch->applyBatch(std::move(cancelIds), std::move(items));
    co_await std::move(applying);
    co_return scheduled;
}

QCoro::Task<void> NotificationScheduler::cancelAllEducationReminders()
{
    PendingMatch match = [](const PendingAppNotification &entry) {
        const std::optional<QString> type = entityTypeOf(entry);
        return type && educationEntityTypes.contains(*type);
    };
    co_await cancelMatching(std::move(match));
}

QCoro::Task<void> NotificationScheduler::scheduleMorningCheckIn(DateTime firstAt)
{
    co_await scheduleCheckIn(morningCheckInId, u"صبح بخیر"_s, u"خواب، حال و انرژی امروزت را ثبت کن."_s,
                             u"/morning-check-in"_s, firstAt);
}

QCoro::Task<void> NotificationScheduler::scheduleNightlyReview(DateTime firstAt)
{
    co_await scheduleCheckIn(
        nightlyReviewId, u"مرور آرامِ روز"_s,
        u"بدون قضاوت ببین امروز چه گذشت و فردا را سبک‌تر کن."_s,
        u"/nightly-review"_s, firstAt);
}

// Schedules a daily notification under a fixed id, starting at the first occurrence after now. The
// payload has no entity type, so the cancelAll methods for tasks, habits and education pass it
// over.
QCoro::Task<void> NotificationScheduler::scheduleCheckIn(int id, QString title, QString body, QString route,
                                                         DateTime firstAt)
{
    const std::shared_ptr<NotificationService> service = _service;
    const DateTime at = nextFutureOccurrence(firstAt, _clock->now());
    const AppNotificationRequest request(id, std::move(title), std::move(body), NotificationPayload(std::move(route)),
                                         AppNotificationChannel::checkIns, AppNotificationPriority::high);
    bool scheduleOnce = false;
    try {
        co_await service->schedule(request, at, {.recurrence = NotificationRecurrence::daily});
    } catch (...) {
        // Any failure of the daily schedule leads to one attempt at a single reminder, whose own
        // failure reaches the caller.
        scheduleOnce = true;
    }
    if (scheduleOnce)
        co_await service->schedule(request, at);
}

QCoro::Task<void> NotificationScheduler::cancelDailyCheckIns()
{
    const std::shared_ptr<NotificationService> service = _service;
    co_await service->cancel(morningCheckInId);
    co_await service->cancel(nightlyReviewId);
}

// Reads the pending list once and cancels the matches one after another; reminders added during
// the walk are not considered. A failing cancel ends the walk and leaves the remaining matches
// pending.
QCoro::Task<void> NotificationScheduler::cancelMatching(PendingMatch match)
{
    const std::shared_ptr<NotificationService> service = _service;
    const QList<PendingAppNotification> pending = co_await service->pendingNotifications();
    for (const PendingAppNotification &entry : pending) {
        if (match(entry))
            co_await service->cancel(entry.id);
    }
}

} // namespace vevuvi
