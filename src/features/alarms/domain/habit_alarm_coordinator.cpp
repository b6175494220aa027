/*
 * Answers requests about habit alarms without scheduling anything: reconciling and upserting
 * finish at once, and only loading a draft does work, by turning the habit's schedule into editor
 * values.
 */
#include "features/alarms/domain/habit_alarm_coordinator.h"

#include "features/alarms/domain/alarm_platform_bridge.h"

#include <chrono>

namespace vevuvi {

HabitAlarmCoordinator::HabitAlarmCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge,
                                             std::shared_ptr<HabitAlarmSource> habits)
    : _bridge(std::move(bridge)), _habits(std::move(habits))
{
}

QCoro::Task<void> HabitAlarmCoordinator::reconcileAll()
{
    co_return;
}

QCoro::Task<void> HabitAlarmCoordinator::upsert(QString, QString, LinkedAlarmDraft)
{
    co_return;
}

QCoro::Task<LinkedAlarmDraft> HabitAlarmCoordinator::loadDraft(std::optional<QString> habitId)
{
    // Local copies keep both objects alive across the co_await, even if the coordinator is
    // destroyed meanwhile.
    const std::shared_ptr<HabitAlarmSource> habits = _habits;
    const std::shared_ptr<AlarmPlatformBridge> bridge = _bridge;
    if (habitId && habits) {
        const std::optional<HabitAlarmSchedule> schedule = co_await habits->habitAlarmSchedule(*habitId);
        // Tests that the flag is present, not that it is true: a stored "off" still returns the
        // habit's own time and privacy.
        if (schedule && schedule->alarmEnabled) {
            // Whole minutes since midnight, seconds dropped: 08:15:40 gives 495. Without a
            // reminder time it is 540, which is 09:00.
            const int minuteOfDay =
                schedule->reminderTime
                    ? int(std::chrono::duration_cast<std::chrono::minutes>(*schedule->reminderTime).count())
                    : 540;
            const LinkedAlarmDraft stored{
                .enabled = *schedule->alarmEnabled,
                .offsetMinutes = 0,
                .minuteOfDay = minuteOfDay,
                .privacyMode =
                    enumFromName<AlarmPrivacyMode>(schedule->alarmPrivacy).value_or(AlarmPrivacyMode::discreet),
            };
            co_return stored;
        }
    }
    // The fields not named here keep the struct's defaults: off, offset 0, minute 540.
    const LinkedAlarmDraft fallback{.privacyMode =
                                        bridge ? bridge->defaultLinkedAlarmPrivacyMode() : AlarmPrivacyMode::discreet};
    co_return fallback;
}

} // namespace vevuvi
