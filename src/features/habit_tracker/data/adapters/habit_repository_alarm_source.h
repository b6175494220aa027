#pragma once

#include "features/alarms/domain/habit_alarm_coordinator.h"

#include <memory>

namespace vevuvi {

class HabitRepository;

// The linked alarms' view of the habits, over the habit repository.
class HabitRepositoryAlarmSource final : public HabitAlarmSource {
public:
    explicit HabitRepositoryAlarmSource(std::shared_ptr<HabitRepository> habits) : _habits(std::move(habits)) {}

    QCoro::Task<std::optional<HabitAlarmSchedule>> habitAlarmSchedule(QString habitId) override;

private:
    std::shared_ptr<HabitRepository> _habits;
};

} // namespace vevuvi
