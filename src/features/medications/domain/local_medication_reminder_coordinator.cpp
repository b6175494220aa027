/*
 * Turns medication plans, dose logs and settings into one-shot local notifications, and hands the
 * same plan items to the alarm coordinator. A sync goes from queueSync to runSync, which builds
 * the items, lays them out through notificationsFor and brings the pending notifications in line
 * with them. Cancels and suspendAll go through inTurn, which shares the queue's tail with
 * queueSync, so each waits for the operation asked before it; snooze runs outside that queue.
 * Cancelling matches on the payload that notificationFor writes, so both must agree on entity
 * type, medication id, kind and occurrence id.
 */
#include "features/medications/domain/local_medication_reminder_coordinator.h"

#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_batch.h"
#include "core/notifications/notification_scheduler.h"
#include "core/notifications/notification_service.h"
#include "features/medications/domain/medication_alarm_coordinator.h"
#include "features/medications/domain/medication_reminder_planner.h"
#include "features/medications/domain/medication_schedule_resolver.h"

#include <QDebug>
#include <QSet>

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Sync and cancel recognise pending medication notifications by this text. If it changes, those
// already scheduled under the old text no longer match.
const QString LocalMedicationReminderCoordinator::entityType = u"medication_reminder"_s;
const QString LocalMedicationReminderCoordinator::route = u"/life/medications"_s;

namespace {

// These texts are stored in the payload and read back from pending notifications. A snooze is told
// from a dose by its kind alone, so a changed text would hide earlier snoozes.
const QString kindDose = u"dose"_s;
const QString kindFollowUp = u"follow_up"_s;
const QString kindSnooze = u"snooze"_s;
const QString kindKey = u"kind"_s;
const QString occurrenceKey = u"occurrenceId"_s;

// A medication missing from the map gets the defaults, whose mode is off, so it asks for no
// notification.
MedicationReminderSettings settingsFor(const QHash<QString, MedicationReminderSettings> &settings,
                                       const QString &medicationId)
{
    return settings.value(medicationId, MedicationReminderSettings::defaults(medicationId));
}

QString titleFor(const MedicationPlan &plan, const MedicationReminderSettings &settings)
{
    // With the name hidden the title is a fixed general text, and bodyFor never contains the name,
    // so it does not appear in what is displayed.
    return settings.showMedicationName ? plan.medication.name : u"یادآوری دارو"_s;
}

QString bodyFor(const QString &kind, bool nameShown)
{
    if (kind == kindFollowUp)
        return nameShown ? u"این نوبت هنوز ثبت نشده."_s : u"یک نوبت دارو هنوز ثبت نشده."_s;
    // A snooze with the name hidden falls through to the general due text below, the same as for a
    // first reminder.
    if (kind == kindSnooze && nameShown)
        return u"زمان یادآوری دوباره‌ی این نوبت رسیده."_s;
    return nameShown ? u"زمان مصرف ثبت‌شده‌ات رسیده."_s
                     : u"زمان یکی از داروهای ثبت‌شده‌ات رسیده."_s;
}

// The notification id is computed from `key` alone: the same key gives the same id again, and
// reminders that must exist side by side need different keys.
NotificationScheduleItem notificationFor(const QString &key, const MedicationPlan &plan,
                                         const MedicationReminderSettings &settings, const QString &kind,
                                         const std::optional<QString> &occurrenceId, const DateTime &at)
{
    ValueMap data;
    data.insert(kindKey, kind);
    if (occurrenceId)
        data.insert(occurrenceKey, *occurrenceId);
    NotificationPayload payload(LocalMedicationReminderCoordinator::route,
                                {.entityType = LocalMedicationReminderCoordinator::entityType,
                                 .entityId = plan.medication.id,
                                 .data = std::move(data)});
    AppNotificationRequest request(NotificationScheduler::notificationId(key), titleFor(plan, settings),
                                   bodyFor(kind, settings.showMedicationName), std::move(payload),
                                   AppNotificationChannel::medicationReminders, AppNotificationPriority::high,
                                   {.playSound = settings.playSound, .enableVibration = settings.enableVibration});
    return NotificationScheduleItem{
        std::move(request),
        at,
        {.recurrence = NotificationRecurrence::none, .precision = NotificationSchedulePrecision::exact}};
}

// The dose time of the schedule that falls at `doseAt`; its clock time when none does.
MedicationTime doseTimeAt(const MedicationSchedule &schedule, const QDate &date, const DateTime &doseAt)
{
    // The schedule's own entry is returned because it goes on to occurrenceIdFor, and the id has
    // to equal the one the dose is logged under. Invalid times are skipped before doseInstant gets
    // them.
    for (const MedicationTime &time : schedule.times()) {
        if (time.isValid() && MedicationScheduleResolver::doseInstant(date, time).isAtSameMomentAs(doseAt))
            return time;
    }
    const DateTime local = doseAt.toLocal();
    return MedicationTime{local.hour(), local.minute()};
}

// The notifications the plan items ask for, in the items' order: one per one-shot item, and
// the copies of a repeating item on its following days (every day, or every seventh), each
// naming its own dose. Copies of doses already logged or no longer ahead are left out.
QList<NotificationScheduleItem> notificationsFor(const QList<MedicationReminderPlanItem> &items,
                                                 const QHash<QString, const MedicationPlan *> &plans,
                                                 const QHash<QString, MedicationReminderSettings> &settingsMap,
                                                 const QSet<QString> &logged, const DateTime &now)
{
    QList<NotificationScheduleItem> wanted;
    for (const MedicationReminderPlanItem &item : items) {
        const MedicationPlan *plan = plans.value(item.medicationId);
        if (!plan)
            continue;
        const MedicationReminderSettings settings = settingsFor(settingsMap, item.medicationId);
        if (settings.mode != MedicationReminderMode::notification)
            continue;
        const bool followUp = item.kind == MedicationReminderKind::followUp;
        const QString kind = followUp ? kindFollowUp : kindDose;
        // A one-shot item is used as planned, with its own key, occurrence id and time; the logged
        // and past checks below apply to copies only.
        if (item.repeat == MedicationReminderRepeat::none) {
            wanted.append(notificationFor(item.id, *plan, settings, kind, item.occurrenceId, item.fireAt));
            continue;
        }
        const bool daily = item.repeat == MedicationReminderRepeat::daily;
        const int copies =
            daily ? LocalMedicationReminderCoordinator::dailyCopies : LocalMedicationReminderCoordinator::weeklyCopies;
        // Daily copies cover days 0 to 13 from the first date; the 8 weekly ones reach from day 0
        // to day 49.
        const int step = daily ? 1 : DateTime::daysPerWeek;
        // A follow-up fires after its dose, so the offset is taken off to find the dose's day.
        // With 30 minutes, a follow-up at 00:15 belongs to the 23:45 dose of the day before, and
        // its occurrence id must carry that earlier date.
        const Duration offset = followUp ? Duration(std::chrono::minutes(settings.followUpMinutes)) : Duration::zero();
        const DateTime doseAt = item.fireAt - offset;
        const QDate firstDate = medication_days::localDate(doseAt);
        const MedicationTime time = doseTimeAt(plan->schedule, firstDate, doseAt);
        for (int i = 0; i < copies; ++i) {
            // Each copy is computed from its calendar date. Adding 24 hours to the previous
            // instant would shift the clock time after a daylight saving change.
            const QDate date = firstDate.addDays(qint64(i) * step);
            const QString occurrenceId = MedicationScheduleResolver::occurrenceIdFor(plan->schedule.id(), date, time);
            const DateTime at = MedicationScheduleResolver::doseInstant(date, time) + offset;
            // A skipped copy still uses up its index: when copy 0 is already logged, the next
            // day's stays copy 1. A time exactly equal to `now` counts as past.
            if (logged.contains(occurrenceId) || !at.isAfter(now))
                continue;
            wanted.append(notificationFor(LocalMedicationReminderCoordinator::copyKey(item.id, i), *plan, settings,
                                          kind, occurrenceId, at));
        }
    }
    return wanted;
}

bool isMedicationReminder(const NotificationPayload &payload)
{
    return payload.entityType() == LocalMedicationReminderCoordinator::entityType;
}

bool isSnooze(const NotificationPayload &payload)
{
    return payload.data().value(kindKey).asString() == kindSnooze;
}

// Cancels the medication reminders `match` picks, when the service is ready.
QCoro::Task<void> cancelMedicationReminders(std::shared_ptr<NotificationService> service,
                                            std::function<bool(const NotificationPayload &)> match)
{
    // A missing or unready service ends the cancel quietly, so callers see normal completion and
    // not an error.
    if (!(service && service->isInitialized()))
        co_return;
    // The service is passed by reference; the shared pointer held in this coroutine's frame keeps
    // it alive until the cancelling ends.
    QCoro::Task<int> cancelling =
        cancelNotificationsWhere(*service, [match = std::move(match)](const NotificationPayload &p) {
            return isMedicationReminder(p) && match(p);
        });
    co_await std::move(cancelling);
}

} // namespace

LocalMedicationReminderCoordinator::LocalMedicationReminderCoordinator(
    std::shared_ptr<NotificationService> service, std::shared_ptr<MedicationAlarmCoordinator> alarms)
    : _service(std::move(service)), _alarms(std::move(alarms)), _queue(std::make_shared<Queue>())
{
    // The queue starts with a finished tail; otherwise the first operation would wait forever.
    _queue->tail.complete();
}

LocalMedicationReminderCoordinator::~LocalMedicationReminderCoordinator() = default;

QString LocalMedicationReminderCoordinator::copyKey(const QString &itemKey, int index)
{
    // Copy 3 of an item with key "x" gets "x:windows:3".
    return itemKey + u":windows:"_s + QString::number(index);
}

QString LocalMedicationReminderCoordinator::snoozeKey(const QString &occurrenceId)
{
    // One key per dose, so snoozing the same dose again yields the same notification id.
    return u"medication:"_s + occurrenceId + u":snooze"_s;
}

bool LocalMedicationReminderCoordinator::alarmSupported() const
{
    return _alarms->alarmSupported();
}

QCoro::Task<bool> LocalMedicationReminderCoordinator::sync(QList<MedicationDoseLog> doseLogs, DateTime now,
                                                           QList<MedicationPlan> plans,
                                                           QHash<QString, MedicationReminderSettings> settings)
{
    return queueSync(SyncRequest{std::move(doseLogs), now, std::move(plans), std::move(settings), std::nullopt});
}

QCoro::Task<bool>
LocalMedicationReminderCoordinator::syncMedication(QString medicationId, QList<MedicationDoseLog> doseLogs,
                                                   DateTime now, QList<MedicationPlan> plans,
                                                   QHash<QString, MedicationReminderSettings> settings)
{
    return queueSync(
        SyncRequest{std::move(doseLogs), now, std::move(plans), std::move(settings), std::move(medicationId)});
}

QCoro::Task<bool> LocalMedicationReminderCoordinator::queueSync(SyncRequest request)
{
    // The queue and the services are copied to locals before the first suspension, and no member
    // is read after it, so a sync can finish even if the coordinator is destroyed meanwhile.
    const std::shared_ptr<Queue> queue = _queue;
    if (queue->waitingSync) {
        // One follow-up at most: the newest inputs win and both callers hear its outcome; it
        // plans everything again unless both asked for the same one medication.
        if (queue->waitingSync->request.onlyMedication != request.onlyMedication)
            request.onlyMedication.reset();
        // The waiting call reads its request only when its turn comes, so replacing it here is
        // enough. Waiting for A and asked for B, or for everything, becomes a full sync; A and A
        // stays limited to A.
        queue->waitingSync->request = std::move(request);
        // The future is copied out because the slot is emptied before the result is complete.
        const SharedFuture<bool> result = queue->waitingSync->result;
        co_return co_await result;
    }
    const std::shared_ptr<NotificationService> service = _service;
    const std::shared_ptr<MedicationAlarmCoordinator> alarms = _alarms;
    const auto mine = std::make_shared<WaitingSync>(WaitingSync{std::move(request), {}, false});
    queue->waitingSync = mine;
    // The place in line is taken before anything suspends: the old tail is what this call waits
    // for, and its own future becomes what the next one waits for.
    const SharedFuture<void> before = queue->tail;
    SharedFuture<void> done;
    queue->tail = done;
    co_await before;
    // The slot is freed before running, so a sync asked during the run waits as a new one and does
    // not alter inputs in use. The comparison protects a newer sync that took the slot after
    // suspendAll emptied it.
    if (queue->waitingSync == mine)
        queue->waitingSync.reset();
    bool result = false;
    // A dropped sync still takes its turn but does nothing, and its callers get false.
    if (!mine->dropped) {
        try {
            QCoro::Task<bool> running = runSync(service, alarms, std::move(mine->request));
            result = co_await std::move(running);
        } catch (const std::exception &error) {
            qWarning("Medication reminders could not be planned: %s", error.what());
        }
    }
    mine->result.complete(result);
    done.complete();
    co_return result;
}

QCoro::Task<bool> LocalMedicationReminderCoordinator::runSync(std::shared_ptr<NotificationService> service,
                                                              std::shared_ptr<MedicationAlarmCoordinator> alarms,
                                                              SyncRequest request)
{
    const QList<MedicationReminderPlanItem> items =
        MedicationReminderPlanner::build(request.doseLogs, request.now, request.plans, request.settings);
    QHash<QString, const MedicationPlan *> plansById;
    bool wantsNotifications = false;
    for (const MedicationPlan &plan : request.plans) {
        // The map points into request.plans, which lives in this coroutine's frame; the list must
        // not change while the map is in use.
        plansById.insert(plan.medication.id, &plan);
        if (!plan.medication.archived
            && settingsFor(request.settings, plan.medication.id).mode == MedicationReminderMode::notification)
            wantsNotifications = true;
    }

    // Without a ready service this value stands: true when no unarchived medication uses
    // notifications, false when at least one does.
    bool notified = !wantsNotifications;
    if (service && service->isInitialized()) {
        try {
            // Taken and skipped doses both count as logged; logs without an occurrence id suppress
            // nothing.
            QSet<QString> logged;
            for (const MedicationDoseLog &log : request.doseLogs) {
                if (log.occurrenceId)
                    logged.insert(*log.occurrenceId);
            }
            // The filter works on a copy because the alarm sync below still gets the items of
            // every medication.
            QList<MedicationReminderPlanItem> planned = items;
            if (request.onlyMedication)
                planned.removeIf([&](const MedicationReminderPlanItem &item) {
                    return item.medicationId != *request.onlyMedication;
                });
            QList<NotificationScheduleItem> wanted =
                notificationsFor(planned, plansById, request.settings, logged, request.now);
            // A snooze is the user's own and stays until its dose is logged; the other
            // medications' reminders stay when only one is planned again.
            const std::optional<QString> only = request.onlyMedication;
            QCoro::Task<NotificationSyncOutcome> syncing = syncNotificationsOfEntityType(
                *service, entityType, std::move(wanted),
                [only](const NotificationPayload &p) { return isSnooze(p) || (only && p.entityId() != *only); });
            co_await std::move(syncing);
            notified = true;
        } catch (const std::exception &error) {
            // The error names no medication: only times, ids and files.
            qWarning("Medication reminders could not be planned: %s", error.what());
            notified = false;
        }
    }
    // Alarms are planned even when the notifications failed or the service is not ready; the
    // result is true only if both parts succeeded.
    QCoro::Task<bool> alarming = alarms->sync(items, request.plans, request.settings);
    const bool alarmsSet = co_await std::move(alarming);
    co_return notified &&alarmsSet;
}

QCoro::Task<bool> LocalMedicationReminderCoordinator::snooze(DateTime now, MedicationDoseOccurrence occurrence,
                                                             MedicationReminderSettings settings)
{
    const std::shared_ptr<NotificationService> service = _service;
    // Only notification mode can be snoozed here; for off and alarm the caller gets false and
    // nothing is changed.
    if (!(service && service->isInitialized()) || settings.mode != MedicationReminderMode::notification)
        co_return false;
    try {
        const QString occurrenceId = occurrence.id;
        // An earlier snooze of this dose is removed first; its dose and follow-up reminders stay.
        // With the delay of 10 minutes, a snooze at 08:00 fires at 08:10.
        QCoro::Task<void> cancelling = cancelMedicationReminders(service, [occurrenceId](const NotificationPayload &p) {
            return isSnooze(p) && p.data().value(occurrenceKey).asString() == occurrenceId;
        });
        co_await std::move(cancelling);
        const NotificationScheduleItem item = notificationFor(snoozeKey(occurrenceId), occurrence.plan, settings,
                                                              kindSnooze, occurrenceId, now + Duration(snoozeDelay));
        QCoro::Task<void> scheduling = service->schedule(item.request, item.at, item.options);
        co_await std::move(scheduling);
        co_return true;
    } catch (const std::exception &error) {
        qWarning("A medication snooze could not be scheduled: %s", error.what());
        co_return false;
    }
}

QCoro::Task<void> LocalMedicationReminderCoordinator::inTurn(std::shared_ptr<Queue> queue,
                                                             std::function<QCoro::Task<void>()> work)
{
    // A QCoro task starts running when called, so the order of calls, not of awaiting, decides the
    // order in the queue.
    const SharedFuture<void> before = queue->tail;
    SharedFuture<void> done;
    queue->tail = done;
    co_await before;
    // Failures of any type are held back until `done` is complete; rethrowing earlier would leave
    // every later operation waiting forever.
    std::exception_ptr failure;
    try {
        // `work` stays in this frame until its task ends, because the lambda's coroutine reads its
        // captures after suspending.
        QCoro::Task<void> running = work();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    done.complete();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> LocalMedicationReminderCoordinator::cancelOccurrence(QString occurrenceId, bool snoozeOnly)
{
    // This function returns while the work may still be queued, so the lambda owns copies of all
    // it needs.
    std::shared_ptr<NotificationService> service = _service;
    return inTurn(_queue, [service = std::move(service), occurrenceId, snoozeOnly]() -> QCoro::Task<void> {
        QCoro::Task<void> cancelling =
            cancelMedicationReminders(service, [occurrenceId, snoozeOnly](const NotificationPayload &p) {
                // The dose, its follow-up and its snooze share one occurrence id, so all of them
                // go unless only the snooze is asked for.
                return p.data().value(occurrenceKey).asString() == occurrenceId && (!snoozeOnly || isSnooze(p));
            });
        co_await std::move(cancelling);
    });
}

QCoro::Task<void> LocalMedicationReminderCoordinator::cancelAllForMedication(QString medicationId)
{
    std::shared_ptr<NotificationService> service = _service;
    std::shared_ptr<MedicationAlarmCoordinator> alarms = _alarms;
    return inTurn(
        _queue, [service = std::move(service), alarms = std::move(alarms), medicationId]() -> QCoro::Task<void> {
            // Snoozes go too, since their payload carries the same medication id.
            QCoro::Task<void> cancelling = cancelMedicationReminders(
                service, [medicationId](const NotificationPayload &p) { return p.entityId() == medicationId; });
            co_await std::move(cancelling);
            QCoro::Task<void> alarmsCancelling = alarms->cancelAllForMedication(medicationId);
            co_await std::move(alarmsCancelling);
        });
}

QCoro::Task<void> LocalMedicationReminderCoordinator::suspendAll()
{
    const std::shared_ptr<Queue> queue = _queue;
    if (queue->waitingSync) {
        // A sync already running cannot be dropped; it ends first, and the cancel below then
        // removes what it scheduled. Emptying the slot makes a later sync queue behind this call
        // instead of joining the dropped one.
        queue->waitingSync->dropped = true;
        queue->waitingSync.reset();
    }
    std::shared_ptr<NotificationService> service = _service;
    std::shared_ptr<MedicationAlarmCoordinator> alarms = _alarms;
    return inTurn(queue, [service = std::move(service), alarms = std::move(alarms)]() -> QCoro::Task<void> {
        // The match accepts everything, but cancelMedicationReminders still limits it to this
        // entity type, so other notifications stay.
        QCoro::Task<void> cancelling =
            cancelMedicationReminders(service, [](const NotificationPayload &) { return true; });
        co_await std::move(cancelling);
        QCoro::Task<void> alarmsSuspending = alarms->suspendAll();
        co_await std::move(alarmsSuspending);
    });
}

QCoro::Task<void> LocalMedicationReminderCoordinator::openBatteryOptimizationSettings()
{
    return _alarms->openBatteryOptimizationSettings();
}

QCoro::Task<void> LocalMedicationReminderCoordinator::openFullScreenSettings()
{
    return _alarms->openFullScreenSettings();
}

QCoro::Task<void> LocalMedicationReminderCoordinator::openExactAlarmSettings()
{
    return _alarms->openExactAlarmSettings();
}

} // namespace vevuvi
