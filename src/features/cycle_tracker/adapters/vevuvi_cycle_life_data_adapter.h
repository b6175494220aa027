#pragma once

#include "features/cycle_tracker/domain/ports/cycle_life_data_port.h"

#include <memory>

namespace vevuvi {

class AnalyticsRepository;
class EnergyRepository;
class FocusRepository;
class HabitRepository;
class NightlyReviewRepository;
class WeightRepository;

// Gathers, day by day, what the other features recorded: sleep, mood, anxiety, energy, focus,
// productivity, habits and weight. Repository failures reach the caller.
class VevuviCycleLifeDataAdapter final : public CycleLifeDataPort {
public:
    VevuviCycleLifeDataAdapter(std::shared_ptr<EnergyRepository> energy, std::shared_ptr<FocusRepository> focus,
                               std::shared_ptr<HabitRepository> habits, std::shared_ptr<AnalyticsRepository> analytics,
                               std::shared_ptr<WeightRepository> weight,
                               std::shared_ptr<NightlyReviewRepository> nightlyReviews);

    QCoro::Task<QList<CycleLifeDailyData>> loadDailyData(DateTime from, DateTime to, QString userId) override;

private:
    std::shared_ptr<EnergyRepository> _energy;
    std::shared_ptr<FocusRepository> _focus;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<AnalyticsRepository> _analytics;
    std::shared_ptr<WeightRepository> _weight;
    std::shared_ptr<NightlyReviewRepository> _nightlyReviews;
};

} // namespace vevuvi
