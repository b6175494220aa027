#pragma once

#include "features/habit_tracker/domain/entities/habit.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class HabitRepository;
class UuidService;

// Records a day's amount of a habit, replacing the day's other records. Without a date the
// record is dated now (local time, not midnight). NotFoundException "عادت پیدا نشد.".
class CompleteHabit {
public:
    struct Options {
        HabitCompletionLevel level = HabitCompletionLevel::standard;
        QString note;
        double value = 1.0;
    };

    CompleteHabit(std::shared_ptr<HabitRepository> repository, std::shared_ptr<UuidService> uuid,
                  std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _uuid(std::move(uuid)), _clock(std::move(clock))
    {
    }
    virtual ~CompleteHabit() = default;

    virtual QCoro::Task<HabitCompletion> call(QString habitId, std::optional<DateTime> date, Options options);

private:
    std::shared_ptr<HabitRepository> _repository;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
