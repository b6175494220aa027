#pragma once

#include "features/fitness/domain/analytics/fitness_life_analytics.h"

#include <functional>
#include <memory>

namespace vevuvi {

class CycleRepository;
class EnergyRepository;
class WeightRepository;

// The other features' days for the fitness life analytics: morning check-ins, weigh-ins and the
// estimated cycle phase. A feature that is not there gives no data of its kind.
class VevuviFitnessLifeDataAdapter final : public FitnessLifeDataPort {
public:
    struct Sources {
        std::function<std::shared_ptr<EnergyRepository>()> energy;
        std::function<std::shared_ptr<WeightRepository>()> weight;
        std::function<std::shared_ptr<CycleRepository>()> cycles;
    };
    explicit VevuviFitnessLifeDataAdapter(Sources sources) : _sources(std::move(sources)) {}

    QCoro::Task<QList<FitnessLifeDailyContext>> loadDailyContext(DateTime from, DateTime toExclusive,
                                                                 QString userId) override;

private:
    Sources _sources;
};

} // namespace vevuvi
