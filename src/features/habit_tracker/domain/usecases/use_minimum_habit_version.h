#pragma once

#include "features/habit_tracker/domain/entities/habit.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class CompleteHabit;
class HabitRepository;

// Records today's minimum version of a habit. A day whose best record already reaches the
// minimum's target is left as it is, and that record is returned: the lighter version
// never lowers a day.
class UseMinimumHabitVersion {
public:
    UseMinimumHabitVersion(std::shared_ptr<HabitRepository> repository, std::shared_ptr<CompleteHabit> complete,
                           std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _complete(std::move(complete)), _clock(std::move(clock))
    {
    }
    virtual ~UseMinimumHabitVersion() = default;

    // NotFoundException "عادت پیدا نشد."; ValidationException "نسخهٔ حداقلی تعریف نشده است."
    // for a habit without a minimum version.
    virtual QCoro::Task<HabitCompletion> call(QString habitId);

private:
    std::shared_ptr<HabitRepository> _repository;
    std::shared_ptr<CompleteHabit> _complete;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
