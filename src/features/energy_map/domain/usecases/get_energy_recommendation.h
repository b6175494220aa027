#pragma once

#include "features/energy_map/domain/services/energy_calculator.h"
#include "features/energy_map/domain/services/energy_task_matcher.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class CalculateCurrentEnergy;
class TaskRepository;

struct EnergyRecommendation {
    CurrentEnergyState current;
    // Best first.
    QList<Task> tasks;
};

// The energy now with the open tasks that fit it.
class GetEnergyRecommendation {
public:
    GetEnergyRecommendation(std::shared_ptr<CalculateCurrentEnergy> currentEnergy,
                            std::shared_ptr<TaskRepository> tasks);
    virtual ~GetEnergyRecommendation() = default;

    // Fails as the energy estimate and the task read do.
    virtual QCoro::Task<EnergyRecommendation> call(QString userId);

private:
    std::shared_ptr<CalculateCurrentEnergy> _currentEnergy;
    std::shared_ptr<TaskRepository> _tasks;
    EnergyTaskMatcher _matcher;
};

} // namespace vevuvi
