/*
 * Plans local notifications from the ongoing period, the prediction and the settings, and replaces
 * the user's earlier ones. A sync cancels by id, plans afresh from the given moment and then
 * schedules the result. Ids are derived from the user and a key, so cancelling needs no stored
 * list. While a pass runs, it publishes a shared future that suspension waits on before it scans
 * for pending entries. An uninitialised service turns all of this into a no-op.
 */
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"

#include "core/errors/core_error.h"
#include "core/extensions/string_x.h"
#include "core/notifications/notification_scheduler.h"
#include "core/notifications/notification_service.h"

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Each key goes into the notification id. Renaming one would leave reminders already scheduled
// under the old id out of cancelOwned's reach.
const QString periodKey = u"period"_s;
const QString dailyLogKey = u"daily_log"_s;
const QString periodEndCheckKey = u"period_end_check"_s;
const QString contraceptionActionKey = u"contraception_action"_s;
const QString fertileWindowKey = u"fertile_window"_s;

// The key decides the id, while the kind travels in the payload; they differ for the period
// reminder. A daily entry is scheduled with a repetition.
struct Reminder {
    QString key;
    QString kind;
    QString title;
    QString body;
    DateTime at;
    bool daily = false;
};

// The hour and minute on a civil day, taken as written.
DateTime onDay(const DateTime &day, int dayOffset, int hour, int minute)
{
    // The sum may leave the month: day 2 with offset -3 gives -1, so this depends on
    // DateTime::local carrying days over.
    return DateTime::local(day.year(), day.month(), day.day() + dayOffset, hour, minute);
}

QList<Reminder> plannedReminders(const std::optional<MenstrualCycle> &cycle,
                                 const std::optional<CyclePrediction> &prediction, const CycleSettings &s,
                                 const DateTime &now)
{
    // Judged for the current day, not for the day a reminder would fire. An active plan drops both
    // the period and the fertile window reminder.
    const bool pillActiveToday = s.pillPlan() && s.pillPlan()->activeOn(now);
    QList<Reminder> planned;
    // A time equal to now counts as past. Past reminders are dropped, not moved to a later day.
    const auto once = [&](Reminder reminder) {
        if (reminder.at.isAfter(now))
            planned.append(std::move(reminder));
    };

    if (s.periodReminderEnabled() && s.showPredictions() && !pillActiveToday && prediction
        && prediction->mostLikelyNextPeriodStart()) {
        // With 2 days before and a start predicted on the 15th, this fires on the 13th at 9:00.
        // With 0 it fires on the 15th and takes the wording for today.
        const int before = s.periodReminderDaysBefore();
        once({periodKey, u"period_prediction"_s, u"یادآوری پریود"_s,
              before > 0 ? u"ممکن است پریودتان طی "_s + StringX::persianNumber(before) + u" روز آینده شروع شود."_s
                         : u"ممکن است پریودتان امروز شروع شود."_s,
              onDay(*prediction->mostLikelyNextPeriodStart(), -before, 9, 0)});
    }
    if (s.dailyLogReminderEnabled()) {
        const DateTime today = now.toLocal();
        DateTime at = onDay(today, 0, s.dailyLogReminderHour(), s.dailyLogReminderMinute());
        // For a 21:00 reminder, a sync at 20:59 plans today and one at 21:00 plans tomorrow.
        if (!at.isAfter(now))
            at = onDay(today, 1, s.dailyLogReminderHour(), s.dailyLogReminderMinute());
        planned.append({dailyLogKey, dailyLogKey, u"ثبت آرام امروز"_s,
                        u"اگر دوست دارید، ثبت پریود امروز را در چند ثانیه کامل کنید."_s, at, true});
    }
    if (s.periodEndCheckReminderEnabled() && cycle) {
        const bool hormonal = cycle->bleedingContext() == CycleBleedingContext::hormonalRegimen;
        // A period that began on the 10th is asked about on the 13th at 20:30; a sync after that
        // moment plans nothing here.
        once(
            {periodEndCheckKey, periodEndCheckKey, hormonal ? u"ثبت خونریزی"_s : u"ثبت پریود"_s,
             hormonal
                 ? u"اگر خونریزی این دوره تمام شده، می‌توانید پایانش را ثبت کنید."_s
                 : u"اگر خونریزی تمام شده، می‌توانید پایان پریود را ثبت کنید."_s,
             onDay(cycle->startDate(), 3, 20, 30)});
    }
    if (s.contraceptionReminderEnabled() && s.contraceptionMethod() != CycleContraceptionMethod::none
        && !isPillMethod(s.contraceptionMethod()) && s.nextContraceptionActionDate()) {
        // The stored date supplies just the day; hour and minute come from the settings.
        once({contraceptionActionKey, contraceptionActionKey, u"یادآوری روش پیشگیری"_s,
              u"زمان اقدام بعدی ثبت‌شده برای روش پیشگیری شماست."_s,
              onDay(*s.nextContraceptionActionDate(), 0, s.contraceptionReminderHour(),
                    s.contraceptionReminderMinute())});
    }
    // Hiding the estimated window in the settings silences its reminder too.
    if (s.fertileWindowReminderEnabled() && s.showEstimatedFertileWindow() && !pillActiveToday && prediction
        && prediction->fertileWindowStart()) {
        once(
            {fertileWindowKey, fertileWindowKey, u"بازه با احتمال بیشتر بارداری"_s,
             u"طبق تخمین سیکل، از امروز احتمال بارداری می‌تواند بیشتر باشد. «احتمال کمتر» هم به معنی صفر نیست و "
             u"این تخمین روش جلوگیری نیست."_s,
             onDay(*prediction->fertileWindowStart(), 0, 9, 0)});
    }
    return planned;
}

} // namespace

// Must stay below the key constants it copies, since statics in one file are initialised in order.
// No reminder is planned under the last key; it is here to be cancelled.
const QStringList CycleNotificationCoordinator::ownedKeys = {
    periodKey, dailyLogKey, periodEndCheckKey, contraceptionActionKey, fertileWindowKey, u"contraception_daily"_s};

CycleNotificationCoordinator::CycleNotificationCoordinator(std::shared_ptr<NotificationService> service)
    : _service(std::move(service))
{
}

CycleNotificationCoordinator::~CycleNotificationCoordinator() = default;

int CycleNotificationCoordinator::notificationId(const QString &userId, const QString &key)
{
    return int(NotificationScheduler::stableId(QString(u"cycle:"_s + userId + u":"_s + key)));
}

QCoro::Task<void> CycleNotificationCoordinator::sync(std::optional<MenstrualCycle> ongoingPeriod,
                                                     std::optional<CyclePrediction> prediction, CycleSettings settings,
                                                     DateTime now, QString userId)
{
    // The function captures the shared pointers instead of this, so a pass does not reach back
    // into the coordinator.
    return _syncs.run(
        SyncRequest{std::move(ongoingPeriod), std::move(prediction), std::move(settings), now, std::move(userId)},
        [service = _service, passes = _passes](SyncRequest request) {
            return runPass(service, passes, std::move(request));
        });
}

QCoro::Task<void> CycleNotificationCoordinator::runPass(std::shared_ptr<NotificationService> service,
                                                        std::shared_ptr<Passes> passes, SyncRequest request)
{
    SharedFuture<void> done;
    passes->current = done;
    // The failure is held until the marker is cleared and waiters are released, then passed on to
    // the caller of the sync.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> pass = syncNow(std::move(service), std::move(request));
        co_await std::move(pass);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before completing, so that a waiter resumed by the completion does not find this
    // finished pass again.
    passes->current.reset();
    done.complete();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> CycleNotificationCoordinator::suspendAll()
{
    const std::shared_ptr<NotificationService> service = _service;
    const std::shared_ptr<Passes> passes = _passes;
    // A pass still planning would schedule after the scan below.
    while (passes->current) {
        // Copied because the pass resets the shared slot while this waits. The loop checks again,
        // as another pass may have started meanwhile.
        const SharedFuture<void> running = *passes->current;
        co_await running;
    }
    if (!service->isInitialized())
        co_return;
    const QList<PendingAppNotification> pending = co_await service->pendingNotifications();
    for (const PendingAppNotification &entry : pending) {
        // Matches on the payload instead of the id, so it covers every user's cycle reminders.
        if (entry.payload && entry.payload->entityType() == u"cycle"_s)
            co_await service->cancel(entry.id);
    }
}

QCoro::Task<void> CycleNotificationCoordinator::cancelAllForUser(QString userId)
{
    return cancelOwned(_service, std::move(userId));
}

QCoro::Task<void> CycleNotificationCoordinator::cancelOwned(std::shared_ptr<NotificationService> service,
                                                            QString userId)
{
    if (!service->isInitialized())
        co_return;
    // Covers keys that are no longer planned, so a reminder switched off in the settings
    // disappears with the next sync.
    for (const QString &key : ownedKeys)
        co_await service->cancel(notificationId(userId, key));
}

QCoro::Task<void> CycleNotificationCoordinator::syncNow(std::shared_ptr<NotificationService> service,
                                                        SyncRequest request)
{
    if (!service->isInitialized())
        co_return;
    // Has to finish before scheduling: the new reminders reuse these ids and would be cancelled as
    // well.
    QCoro::Task<void> cancelled = cancelOwned(service, request.userId);
    co_await std::move(cancelled);
    const bool hidden = request.settings.hideSensitiveNotificationContent();
    for (Reminder &reminder :
         plannedReminders(request.ongoingPeriod, request.prediction, request.settings, request.now)) {
        // suspendAll finds entries by this entity type; change both together.
        NotificationPayload payload(u"/life/cycle"_s,
                                    {.entityType = u"cycle"_s, .data = ValueMap{{u"kind"_s, reminder.kind}}});
        const AppNotificationRequest notification(
            notificationId(request.userId, reminder.key), hidden ? u"تارنل"_s : reminder.title,
            hidden ? u"یک یادآوری خصوصی از تارنل دارید."_s : reminder.body, std::move(payload),
            AppNotificationChannel::cycle, AppNotificationPriority::normal);
        if (!reminder.daily) {
            co_await service->schedule(notification, reminder.at);
            continue;
        }
        // A service that refuses a daily repetition gets the first time alone; the next
        // sync plans the one after.
        bool once = false;
        try {
            co_await service->schedule(notification, reminder.at, {.recurrence = NotificationRecurrence::daily});
        } catch (const StateError &) {
            // A flag is needed because co_await is not allowed inside a catch handler. Other
            // exceptions leave the pass and reach runPass.
            once = true;
        }
        if (once)
            co_await service->schedule(notification, reminder.at);
    }
}

} // namespace vevuvi
