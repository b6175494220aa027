/*
 * Asks the shared repository for the habit list on each call and keeps nothing between calls, so
 * no refresh is needed here.
 */
#pragma once

#include "features/habit_tracker/domain/entities/habit.h"

#include <QCoroTask>
#include <QList>

#include <memory>

namespace vevuvi {

class HabitRepository;

// The habits that are not archived.
class GetHabits {
public:
    explicit GetHabits(std::shared_ptr<HabitRepository> repository) : _repository(std::move(repository)) {}
    QCoro::Task<QList<Habit>> call();

private:
    std::shared_ptr<HabitRepository> _repository;
};

} // namespace vevuvi
