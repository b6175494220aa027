/*
 * Builds the alarm draft shown for a habit, while the reconcile and upsert coroutines finish at
 * once without reading or changing anything. A draft is resolved in two stages: the bridge gives a
 * default privacy, then the repository is asked for the habit. A habit that is found decides the
 * whole draft by itself, and the bridge's answer counts only when none is found.
 */
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"

#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"

#include <chrono>

namespace vevuvi {

HabitAlarmCoordinator::HabitAlarmCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge,
                                             std::shared_ptr<TokenManager> tokens,
                                             std::shared_ptr<HabitRepository> habits)
    : _bridge(std::move(bridge)), _tokens(std::move(tokens)), _habits(std::move(habits))
{
}

QCoro::Task<void> HabitAlarmCoordinator::reconcileAll()
{
    co_return;
}

QCoro::Task<void> HabitAlarmCoordinator::reconcileHabit(QString)
{
    co_return;
}

QCoro::Task<void> HabitAlarmCoordinator::upsert(QString, QString, LinkedAlarmDraft)
{
    co_return;
}

QCoro::Task<LinkedAlarmDraft> HabitAlarmCoordinator::loadDraft(std::optional<QString> habitId)
{
    // The copies live in the coroutine's frame, so both services outlast the awaits below even if
    // the coordinator is destroyed meanwhile. No member is read after this point.
    const std::shared_ptr<HabitRepository> habits = _habits;
    const std::shared_ptr<AlarmPlatformBridge> bridge = _bridge;
    AlarmPrivacyMode fallbackPrivacy = AlarmPrivacyMode::discreet;
    if (bridge) {
        QCoro::Task<AlarmPrivacyMode> reading = bridge->defaultLinkedPrivacy();
        fallbackPrivacy = co_await std::move(reading);
    }
    if (habitId && habits) {
        QCoro::Task<std::optional<Habit>> finding = habits->getHabitById(*habitId);
        const std::optional<Habit> habit = co_await std::move(finding);
        if (habit) {
            const HabitSchedule &schedule = habit->schedule();
            // The reminder is cut to whole minutes: 7 h 30 min 45 s gives 450.
            const LinkedAlarmDraft stored{
                .enabled = schedule.alarmEnabled().value_or(false),
                .offsetMinutes = 0,
                .minuteOfDay = schedule.reminderTime() ? int(
                                   std::chrono::duration_cast<std::chrono::minutes>(*schedule.reminderTime()).count())
                                                       : 540,
                .privacyMode =
                    enumFromName<AlarmPrivacyMode>(schedule.alarmPrivacy()).value_or(AlarmPrivacyMode::discreet),
            };
            co_return stored;
        }
    }
    // Reached without an id, without a repository or when the id matches no habit.
    const LinkedAlarmDraft fallback{.privacyMode = fallbackPrivacy};
    co_return fallback;
}

} // namespace vevuvi
