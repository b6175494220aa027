#pragma once

#include "core/datetime/date_time.h"
#include "features/alarms/domain/linked_alarm_draft.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class AlarmPlatformBridge;

// What a habit's linked alarm reads of the habit's schedule.
struct HabitAlarmSchedule {
    std::optional<bool> alarmEnabled;
    std::optional<Duration> reminderTime;
    // "full", "private" or "discreet".
    QString alarmPrivacy;
};

// The habit store as the alarms see it; the habit feature provides it.
class HabitAlarmSource {
public:
    virtual ~HabitAlarmSource() = default;
    // None when there is no such habit.
    virtual QCoro::Task<std::optional<HabitAlarmSchedule>> habitAlarmSchedule(QString habitId) = 0;
};

// The alarms linked to habits. There are no alarms on this platform: changes complete at
// once, and a draft comes from the habit's stored schedule.
class HabitAlarmCoordinator {
public:
    HabitAlarmCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge, std::shared_ptr<HabitAlarmSource> habits);
    virtual ~HabitAlarmCoordinator() = default;

    virtual QCoro::Task<void> reconcileAll();
    virtual QCoro::Task<void> upsert(QString habitId, QString title, LinkedAlarmDraft draft);
    // With a stored habit whose schedule says whether an alarm is wanted: that flag, offset
    // 0, the reminder's minute of day (540 without one) and the schedule's privacy
    // (discreet for an unknown name). Otherwise off, offset 0, 540 and discreet.
    virtual QCoro::Task<LinkedAlarmDraft> loadDraft(std::optional<QString> habitId);

private:
    std::shared_ptr<AlarmPlatformBridge> _bridge;
    std::shared_ptr<HabitAlarmSource> _habits;
};

} // namespace vevuvi
