#pragma once

#include "core/datetime/date_time.h"
#include "core/notifications/app_notification_channel.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class NotificationService;
struct PendingAppNotification;

// One education reminder of a plan.
struct EducationReminderPlan {
    QString key;
    QString entityType;
    QString entityId;
    QString title;
    QString body;
    DateTime scheduledAt;
};

// Task, habit, education and daily check-in reminders as local notifications. Each
// reminder's id is a hash of a text key, so it can be cancelled or replaced later
// without storing the id. Failures of the service reach the caller unless said
// otherwise. Holds no state.
class NotificationScheduler {
public:
    static constexpr int morningCheckInId = 11001;
    static constexpr int nightlyReviewId = 11002;
    static constexpr int dailyHabitOccurrenceCount = 14;
    static constexpr int weeklyHabitOccurrenceLimit = 18;
    static constexpr int weeklyHabitDayWindow = 120;

    NotificationScheduler(std::shared_ptr<NotificationService> service, std::shared_ptr<ClockService> clock);

    // The payload opens "/tasks/" followed by the id as one percent-encoded path segment.
    QCoro::Task<void> scheduleTaskReminder(QString taskId, QString title, QString body, DateTime scheduledAt);
    QCoro::Task<void> cancelTaskReminder(QString taskId);
    // A pending notification with the task's id whose payload names the task.
    QCoro::Task<bool> isTaskReminderPending(QString taskId);
    QCoro::Task<void> cancelAllTaskReminders();

    // Schedules the habit's next occurrences as one-off notifications: `firstTime` is
    // today at the reminder's time of day; `weekdays` (1 Monday … 7 Sunday) empty means
    // every day; nothing at or before `notBefore`.
    QCoro::Task<void> scheduleHabitReminders(QString habitId, QString title, QString body, DateTime firstTime,
                                             QSet<int> weekdays, std::optional<DateTime> notBefore = std::nullopt);
    // Schedules each occurrence still in the future, in the order given; the first
    // failure stops the walk (an occurrence that passes meanwhile is skipped). The payload
    // opens "/habits/" followed by the id as one percent-encoded path segment.
    QCoro::Task<void> scheduleHabitOneOffReminders(QString habitId, QString title, QString body,
                                                   QList<DateTime> occurrences);
    QCoro::Task<int> pendingHabitReminderCount(QString habitId);
    QCoro::Task<void> cancelHabitReminders(QString habitId);
    QCoro::Task<void> cancelAllHabitReminders();

    // A recurrence the service refuses falls back to one notification at `scheduledAt`.
    QCoro::Task<void> scheduleEducationReminder(QString key, QString entityType, QString entityId, QString title,
                                                QString body, DateTime scheduledAt,
                                                NotificationRecurrence recurrence = NotificationRecurrence::none);
    QCoro::Task<void> cancelEducationReminder(QString key);
    // Cancels the ids and schedules the one-off reminders as one change where the service
    // takes batches, one by one otherwise (where a refused reminder is skipped). Reminders
    // not after the current time are left out. Returns the indexes of the scheduled ones;
    // a failure of a cancel or of the batch reaches the caller.
    QCoro::Task<QList<qsizetype>> applyEducationReminders(QList<int> cancelIds, QList<EducationReminderPlan> reminders);
    QCoro::Task<void> cancelAllEducationReminders();

    // The next occurrence of `firstAt`'s time of day, as a one-off notification where the
    // service refuses a daily repetition (the next plan re-arms it).
    QCoro::Task<void> scheduleMorningCheckIn(DateTime firstAt);
    QCoro::Task<void> scheduleNightlyReview(DateTime firstAt);
    QCoro::Task<void> cancelDailyCheckIns();

    // 31-bit FNV-1a over the key's UTF-16 code units (below 2^31 for every non-empty
    // key; the empty key gives the offset basis 2166136261).
    static qint64 stableId(QStringView key);
    // stableId() as a notification id; ArgumentError for an empty key.
    static int notificationId(QStringView key);
    // "habit:<id>:once:<y>-<m>-<d>-<h>-<min>" of the occurrence's local time.
    static QString habitOccurrenceKey(const QString &habitId, const DateTime &occurrence);
    // The first local time after `bound` on the calendar days from `time` on, at
    // `time`'s local time of day (`time` itself when it is after the bound).
    static DateTime nextFutureOccurrence(const DateTime &time, const DateTime &bound);
    // The occurrences of the daily (no weekdays) or weekly rule, with the bound the later
    // of `now` and `notBefore`.
    static QList<DateTime> habitOccurrences(const DateTime &firstTime, const QSet<int> &weekdays,
                                            const std::optional<DateTime> &notBefore, const DateTime &now);

private:
    using PendingMatch = std::function<bool(const PendingAppNotification &)>;

    QCoro::Task<void> scheduleCheckIn(int id, QString title, QString body, QString route, DateTime firstAt);
    QCoro::Task<void> cancelMatching(PendingMatch match);

    std::shared_ptr<NotificationService> _service;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
