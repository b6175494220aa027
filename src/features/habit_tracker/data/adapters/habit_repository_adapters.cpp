#include "features/habit_tracker/data/adapters/habit_repository_alarm_source.h"

#include "core/errors/app_exception.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<std::optional<HabitAlarmSchedule>> HabitRepositoryAlarmSource::habitAlarmSchedule(QString habitId)
{
    const std::shared_ptr<HabitRepository> habits = _habits;
    const std::optional<Habit> habit = co_await habits->getHabitById(habitId);
    if (!habit)
        co_return std::nullopt;
    co_return HabitAlarmSchedule{.alarmEnabled = habit->schedule().alarmEnabled(),
                                 .reminderTime = habit->schedule().reminderTime(),
                                 .alarmPrivacy = habit->schedule().alarmPrivacy()};
}

} // namespace vevuvi
