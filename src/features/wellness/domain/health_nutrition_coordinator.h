#pragma once

#include "core/datetime/date_time.h"
#include "core/events/event_bus.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/wellness/domain/nutrition_macro_target_calculator.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class NutritionRepository;
class WeightRepository;

// The nutrition screen's macro targets for a date, from the calorie goal and the weight data
// recorded up to the end of that day, and the bus's wellness changes behind them.
class HealthNutritionCoordinator {
public:
    HealthNutritionCoordinator(std::shared_ptr<NutritionRepository> nutrition, std::shared_ptr<WeightRepository> weight,
                               std::shared_ptr<EventBus> bus);
    virtual ~HealthNutritionCoordinator() = default;

    // The time of day is ignored. Fails only when the calorie goal cannot be read; without
    // usable weight data the targets rest on the calorie goal alone.
    virtual QCoro::Task<NutritionMacroTargets> getNutritionMacroTargets(DateTime date);
    // Every WellnessDataChangedEvent of the bus; empty without a bus.
    EventBusStream<WellnessDataChangedEvent> changes() const;

private:
    std::shared_ptr<NutritionRepository> _nutrition;
    std::shared_ptr<WeightRepository> _weight;
    std::shared_ptr<EventBus> _bus;
    NutritionMacroTargetCalculator _calculator;
};

} // namespace vevuvi
