#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_prediction.h"

#include <QList>

#include <optional>

namespace vevuvi {

enum class CycleObservedFertilitySignal { none, positiveLh, fertileMucus };
constexpr auto enumNameTable(CycleObservedFertilitySignal)
{
    return enumNames(u"none", u"positiveLh", u"fertileMucus");
}

// What one day of the cycle calendar shows. Observed bleeding is never also predicted.
struct CycleCalendarDay {
    DateTime date;
    bool isObservedPeriod = false;
    std::optional<CycleBleedingContext> observedBleedingContext;
    bool isPredictedPeriod = false;
    CycleFertilityLikelihood fertilityLikelihood = CycleFertilityLikelihood::unknown;
    bool isEstimatedOvulation = false;
    bool hasLog = false;
    CycleObservedFertilitySignal observedFertilitySignal = CycleObservedFertilitySignal::none;
    std::optional<CyclePillTimelineState> pillTimelineState;

    bool operator==(const CycleCalendarDay &) const = default;
};

// Builds a calendar day from the records, the plan and the prediction. Stateless.
class CycleCalendarProjector {
public:
    // Callers pass showPredictions off in pregnancy mode, with predictions switched off or
    // while the pill is active today; showFertileWindow counts only with it.
    CycleCalendarDay project(const QList<MenstrualCycle> &cycles, const DateTime &date,
                             const QList<CycleDayLog> &dayLogs,
                             const std::optional<CycleContraceptivePillPlan> &pillPlan,
                             const std::optional<CyclePrediction> &prediction, bool showFertileWindow,
                             bool showPredictions, const DateTime &today) const;
};

// Whether the day lies in the menstrual phase of the cycle; unknown otherwise. Stateless.
class CyclePhaseEstimator {
public:
    CyclePhase estimate(const MenstrualCycle &cycle, const DateTime &date) const;
};

} // namespace vevuvi
