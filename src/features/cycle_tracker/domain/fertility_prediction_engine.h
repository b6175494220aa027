#pragma once

#include "features/cycle_tracker/domain/cycle_prediction.h"

#include <QList>

namespace vevuvi {

class CycleDayLog;
class CycleSettings;
class MenstrualCycle;

// The fertile window of the current cycle: from a positive LH test, else the personal period
// window, else the population calendar; widened by fertile mucus. Stateless.
class FertilityPredictionEngine {
public:
    static constexpr int populationFertileFirstCycleDay = 6;
    static constexpr int populationFertileLastCycleDay = 21;
    static constexpr int shortestLutealPhaseDays = 11;
    static constexpr int longestLutealPhaseDays = 17;
    static constexpr int fertileDaysBeforeOvulation = 5;

    // `cycles` are the natural cycles the prediction kept, `dayLogs` all day logs.
    CycleFertilityPrediction calculate(const DateTime &date, const QList<MenstrualCycle> &cycles,
                                       const QList<CycleDayLog> &dayLogs, const CyclePrediction &prediction,
                                       const CycleSettings &settings) const;
};

} // namespace vevuvi
