/*
 * Applies new notification preferences in three stages: permission, stored record, local schedule.
 * A refused permission stops the call before the record is read, while an error in the last stage
 * no longer reaches the caller. Planning clears the daily check-ins and sets them again from the
 * clock, then either runs or cancels the task and habit reminders.
 */
#include "features/settings/domain/usecases/update_notifications.h"

#include "core/errors/app_exception.h"
#include "core/notifications/notification_scheduler.h"
#include "core/permissions/notification_permission.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/services/next_daily_occurrence.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A status outside these four counts as a refusal.
bool allowsNotifications(AppPermissionStatus status)
{
    return status == AppPermissionStatus::granted || status == AppPermissionStatus::limited
           || status == AppPermissionStatus::provisional || status == AppPermissionStatus::notRequired;
}

} // namespace

UpdateNotifications::UpdateNotifications(std::shared_ptr<SettingsRepository> repository,
                                         std::shared_ptr<NotificationPermission> permission,
                                         std::shared_ptr<NotificationScheduler> scheduler,
                                         std::shared_ptr<AccountHooks> hooks, std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)),
      _permission(std::move(permission)),
      _scheduler(std::move(scheduler)),
      _hooks(std::move(hooks)),
      _clock(std::move(clock))
{
}

QCoro::Task<AppSettings> UpdateNotifications::call(NotificationPreferences preferences)
{
    const std::shared_ptr<SettingsRepository> repository = _repository;
    const std::shared_ptr<NotificationPermission> permission = _permission;
    // Switching off needs no permission, so it can be saved even where notifications are denied.
    if (preferences.enabled) {
        const PermissionResult result = co_await permission->request();
        if (!allowsNotifications(result.status))
            throw PermissionException(
                u"برای فعال‌شدن یادآوری‌ها باید مجوز اعلان داده شود."_s,
                u"notification_permission_denied"_s);
    }
    // Read after the permission request is answered, so a record saved while it was pending is the
    // one that gets changed.
    AppSettings settings = co_await repository->getSettings();
    settings.notificationPreferences = preferences;
    const AppSettings saved = co_await repository->saveSettings(settings);
    try {
        co_await _reconcileLocalNotifications(preferences);
    } catch (...) {
        // The saved settings stand; the reminders follow on the next change or start.
    }
    co_return saved;
}

QCoro::Task<void> UpdateNotifications::_reconcileLocalNotifications(NotificationPreferences preferences)
{
    const std::shared_ptr<NotificationScheduler> scheduler = _scheduler;
    const std::shared_ptr<AccountHooks> hooks = _hooks;
    const std::shared_ptr<ClockService> clock = _clock;
    // Both check-ins go first, which is why a check-in switched off needs no cancelling branch
    // below.
    co_await scheduler->cancelDailyCheckIns();
    if (!preferences.enabled) {
        co_await scheduler->cancelAllTaskReminders();
        co_await scheduler->cancelAllHabitReminders();
        co_return;
    }
    // One reading of the clock serves both check-ins. At 09:00 with the default minutes 480 and
    // 1260, the morning one lands on tomorrow 08:00 and the nightly one on today 21:00.
    const DateTime now = clock->now();
    if (preferences.morningCheckIn)
        co_await scheduler->scheduleMorningCheckIn(nextDailyOccurrence(now, preferences.morningMinuteOfDay));
    if (preferences.nightlyReview)
        co_await scheduler->scheduleNightlyReview(nextDailyOccurrence(now, preferences.nightlyMinuteOfDay));
    // Three outcomes: switched on with a hook runs it, switched on without one leaves the
    // reminders as they are, switched off cancels them. The habits below follow the same pattern.
    const std::function<QCoro::Task<void>()> tasks = hooks ? hooks->remindersOf(u"tasks"_s) : nullptr;
    if (preferences.taskReminders && tasks)
        co_await tasks();
    else if (!preferences.taskReminders)
        co_await scheduler->cancelAllTaskReminders();
    const std::function<QCoro::Task<void>()> habits = hooks ? hooks->remindersOf(u"habit_tracker"_s) : nullptr;
    if (preferences.habitReminders && habits)
        co_await habits();
    else if (!preferences.habitReminders)
        co_await scheduler->cancelAllHabitReminders();
}

} // namespace vevuvi
