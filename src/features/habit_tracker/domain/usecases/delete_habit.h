/*
 * Passes a habit's id on to the shared repository, which does the removal; the virtual call can be
 * replaced by a subclass.
 */
#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class HabitRepository;

// Removes a habit with its completions.
class DeleteHabit {
public:
    explicit DeleteHabit(std::shared_ptr<HabitRepository> repository) : _repository(std::move(repository)) {}
    virtual ~DeleteHabit() = default;

    virtual QCoro::Task<void> call(QString habitId);

private:
    std::shared_ptr<HabitRepository> _repository;
};

} // namespace vevuvi
