#pragma once

#include "features/habit_tracker/domain/usecases/create_habit_input.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class HabitRepository;
class UuidService;

// Checks the input (milestone without goal, blank title, target not above 0, in this
// order), gives the habit a time-ordered id and its times, and stores it.
class CreateHabit {
public:
    CreateHabit(std::shared_ptr<HabitRepository> repository, std::shared_ptr<UuidService> uuid,
                std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _uuid(std::move(uuid)), _clock(std::move(clock))
    {
    }
    virtual ~CreateHabit() = default;

    virtual QCoro::Task<Habit> call(CreateHabitInput input);

private:
    std::shared_ptr<HabitRepository> _repository;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
