#pragma once

#include "features/habit_tracker/domain/entities/habit.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class HabitRepository;

// Stores an edit: title and description trimmed, a new change time, the revision raised.
// Refuses a blank title and a target that is not a number above 0.
class UpdateHabit {
public:
    UpdateHabit(std::shared_ptr<HabitRepository> repository, std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _clock(std::move(clock))
    {
    }
    virtual ~UpdateHabit() = default;

    virtual QCoro::Task<Habit> call(Habit habit);

private:
    std::shared_ptr<HabitRepository> _repository;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
