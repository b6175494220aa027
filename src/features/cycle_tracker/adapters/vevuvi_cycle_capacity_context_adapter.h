#pragma once

#include "features/energy_map/domain/daily_capacity_context_port.h"

#include <memory>

namespace vevuvi {

class CalculateCycleBodyMoodForecast;
class CalculateCyclePrediction;
class CycleRepository;

// Turns the day's body and mood forecast into a small cut of the day's capacity, with one line
// that explains it. Nothing in pregnancy mode, with predictions off or without a signal.
class VevuviCycleCapacityContextAdapter final : public DailyCapacityContextPort {
public:
    VevuviCycleCapacityContextAdapter(std::shared_ptr<CycleRepository> repository,
                                      std::shared_ptr<CalculateCyclePrediction> prediction,
                                      std::shared_ptr<CalculateCycleBodyMoodForecast> forecast);

    QCoro::Task<std::optional<DailyCapacityContext>> loadContext(DateTime date, QString userId) override;

private:
    std::shared_ptr<CycleRepository> _repository;
    std::shared_ptr<CalculateCyclePrediction> _prediction;
    std::shared_ptr<CalculateCycleBodyMoodForecast> _forecast;
};

} // namespace vevuvi
