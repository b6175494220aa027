#pragma once

#include "features/cycle_tracker/domain/cycle_prediction.h"

#include <QList>

#include <optional>

namespace vevuvi {

class MenstrualCycle;

// The next period's window from the recorded natural cycles, the reported typical length or a
// population prior. Stateless; one constant instance serves everyone.
class PeriodPredictionEngine {
public:
    static constexpr int maxHistoryCycles = 12;
    static constexpr int stableWindowMarginDays = 1;
    static constexpr int variableWindowMarginDays = 3;
    static constexpr int populationCycleLengthDays = 29;
    static constexpr int populationWindowStartDay = 21;
    static constexpr int populationWindowEndDay = 35;
    static constexpr int reportedLengthToleranceDays = 4;

    // Without fertility; hormonal-regimen bleeds are left out here too.
    CyclePrediction calculate(const DateTime &date, const QList<MenstrualCycle> &cycles,
                              std::optional<int> reportedTypicalCycleLengthDays) const;
};

} // namespace vevuvi
