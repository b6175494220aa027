/*
 * Joins the energy estimate with the task list: the tasks are matched against the estimate's
 * level, and both go back in one result.
 */
#include "features/energy_map/domain/usecases/get_energy_recommendation.h"

#include "features/energy_map/domain/usecases/calculate_current_energy.h"
#include "features/tasks/domain/repositories/task_repository.h"

namespace vevuvi {

GetEnergyRecommendation::GetEnergyRecommendation(std::shared_ptr<CalculateCurrentEnergy> currentEnergy,
                                                 std::shared_ptr<TaskRepository> tasks)
    : _currentEnergy(std::move(currentEnergy)), _tasks(std::move(tasks))
{
}

QCoro::Task<EnergyRecommendation> GetEnergyRecommendation::call(QString userId)
{
    // The estimate comes before the task read, so a user without a profile gets the exception and
    // no tasks are read.
    QCoro::Task<CurrentEnergyState> estimating = _currentEnergy->call(userId);
    const CurrentEnergyState current = co_await std::move(estimating);
    QCoro::Task<QList<Task>> reading = _tasks->getTasks(TaskFilter{});
    const QList<Task> tasks = co_await std::move(reading);
    co_return EnergyRecommendation{current, _matcher.match(tasks, current.level)};
}

} // namespace vevuvi
