#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QStringList>

#include <optional>

// What the cycle model expects next: the period window and the fertile window of the current
// cycle. Every date is a calendar day (local midnight).

namespace vevuvi {

// Screens compare positions: the order is part of the contract.
enum class PredictionConfidence { insufficientData, low, medium, high };
constexpr auto enumNameTable(PredictionConfidence)
{
    return enumNames(u"insufficientData", u"low", u"medium", u"high");
}

enum class CyclePredictionBasis {
    none,
    populationPrior,
    userReportedTypicalLength,
    observedHistory,
    observedHistoryWithReportedTypicalLength
};
constexpr auto enumNameTable(CyclePredictionBasis)
{
    return enumNames(u"none", u"populationPrior", u"userReportedTypicalLength", u"observedHistory",
                     u"observedHistoryWithReportedTypicalLength");
}

enum class CyclePredictionUncertaintyReason { emergencyContraception };
constexpr auto enumNameTable(CyclePredictionUncertaintyReason)
{
    return enumNames(u"emergencyContraception");
}

// The cycle model itself only tells menstrual or unknown; the others are for other readers.
enum class CyclePhase { menstrual, follicular, ovulatory, luteal, unknown };
constexpr auto enumNameTable(CyclePhase)
{
    return enumNames(u"menstrual", u"follicular", u"ovulatory", u"luteal", u"unknown");
}

enum class CycleFertilityPredictionStatus {
    unavailable,
    available,
    suppressedByContraception,
    suppressedByEmergencyContraception
};
constexpr auto enumNameTable(CycleFertilityPredictionStatus)
{
    return enumNames(u"unavailable", u"available", u"suppressedByContraception", u"suppressedByEmergencyContraception");
}

enum class CycleFertilityPredictionBasis {
    none,
    populationCalendar,
    personalCalendar,
    positiveLh,
    positiveLhWithMucusSupport
};
constexpr auto enumNameTable(CycleFertilityPredictionBasis)
{
    return enumNames(u"none", u"populationCalendar", u"personalCalendar", u"positiveLh", u"positiveLhWithMucusSupport");
}

// A later value means a higher likelihood.
enum class CycleFertilityLikelihood { unknown, lower, higher, peakEstimate };
constexpr auto enumNameTable(CycleFertilityLikelihood)
{
    return enumNames(u"unknown", u"lower", u"higher", u"peakEstimate");
}

// The fertile-window estimate of the current cycle.
struct CycleFertilityPrediction {
    CycleFertilityPredictionStatus status = CycleFertilityPredictionStatus::unavailable;
    CycleFertilityPredictionBasis basis = CycleFertilityPredictionBasis::none;
    std::optional<DateTime> currentCycleStart;
    std::optional<DateTime> coverageEnd;
    std::optional<DateTime> fertileWindowStart;
    std::optional<DateTime> fertileWindowEnd;
    std::optional<DateTime> highestLikelihoodStart;
    std::optional<DateTime> highestLikelihoodEnd;
    std::optional<DateTime> estimatedOvulationStart;
    std::optional<DateTime> estimatedOvulationEnd;
    std::optional<DateTime> latestPositiveLhDate;
    std::optional<DateTime> latestFertileMucusDate;
    QStringList evidenceIds;

    static CycleFertilityPrediction unavailable();
    static CycleFertilityPrediction suppressedByContraception();
    static CycleFertilityPrediction suppressedByEmergencyContraception();
    // While a pill plan is active.
    static CycleFertilityPrediction suppressedByActivePill();

    CycleFertilityLikelihood likelihoodOn(const DateTime &date) const;

    bool operator==(const CycleFertilityPrediction &) const = default;
};

// Everything of a CyclePrediction after its first six values, by name.
struct CyclePredictionDetails {
    std::optional<int> reportedTypicalCycleLengthDays;
    int suspectedUnloggedPeriodCount = 0;
    QList<CyclePredictionUncertaintyReason> uncertaintyReasons;
    CyclePhase estimatedCurrentPhase = CyclePhase::unknown;
    CycleFertilityPrediction fertility;
    std::optional<DateTime> mostLikelyNextPeriodStart;
    std::optional<DateTime> nextPeriodWindowStart;
    std::optional<DateTime> nextPeriodWindowEnd;
    std::optional<DateTime> estimatedOvulationDate;
    std::optional<DateTime> fertileWindowStart;
    std::optional<DateTime> fertileWindowEnd;

    bool operator==(const CyclePredictionDetails &) const = default;
};

// The period prediction with its fertile-window part, made by CalculateCyclePrediction.
class CyclePrediction {
public:
    using Details = CyclePredictionDetails;

    // Throws ArgumentError naming the parameter for a negative count, a reported length not
    // above 0, or a window ending before its start. Dates are reduced to their calendar day.
    CyclePrediction(CyclePredictionBasis basis, PredictionConfidence confidence, QStringList evidenceIds,
                    DateTime referenceDate, int sourceCycleCount, int sourcePeriodStartCount, Details details = {});

    // The prediction of no data: basis none, insufficient data, no dates.
    static CyclePrediction empty(const DateTime &referenceDate);

    CyclePredictionBasis basis() const noexcept { return _basis; }
    PredictionConfidence confidence() const noexcept { return _confidence; }
    const QStringList &evidenceIds() const noexcept { return _evidenceIds; }
    const DateTime &referenceDate() const noexcept { return _referenceDate; }
    int sourceCycleCount() const noexcept { return _sourceCycleCount; }
    int sourcePeriodStartCount() const noexcept { return _sourcePeriodStartCount; }
    const std::optional<int> &reportedTypicalCycleLengthDays() const noexcept
    {
        return _d.reportedTypicalCycleLengthDays;
    }
    int suspectedUnloggedPeriodCount() const noexcept { return _d.suspectedUnloggedPeriodCount; }
    const QList<CyclePredictionUncertaintyReason> &uncertaintyReasons() const noexcept { return _d.uncertaintyReasons; }
    CyclePhase estimatedCurrentPhase() const noexcept { return _d.estimatedCurrentPhase; }
    const CycleFertilityPrediction &fertility() const noexcept { return _d.fertility; }
    const std::optional<DateTime> &mostLikelyNextPeriodStart() const noexcept { return _d.mostLikelyNextPeriodStart; }
    const std::optional<DateTime> &nextPeriodWindowStart() const noexcept { return _d.nextPeriodWindowStart; }
    const std::optional<DateTime> &nextPeriodWindowEnd() const noexcept { return _d.nextPeriodWindowEnd; }
    const std::optional<DateTime> &estimatedOvulationDate() const noexcept { return _d.estimatedOvulationDate; }
    const std::optional<DateTime> &fertileWindowStart() const noexcept { return _d.fertileWindowStart; }
    const std::optional<DateTime> &fertileWindowEnd() const noexcept { return _d.fertileWindowEnd; }
    const Details &details() const noexcept { return _d; }

    // A copy carrying the fertility part: its window, its single ovulation day and its new
    // evidence ids after this prediction's.
    CyclePrediction withFertility(const CycleFertilityPrediction &fertility) const;
    // A copy widened to at least seven days either side of the most likely start, low
    // confidence (unless there was no data) and the emergency-contraception reason.
    CyclePrediction withEmergencyContraceptionUncertainty() const;

    bool operator==(const CyclePrediction &) const = default;

private:
    CyclePredictionBasis _basis;
    PredictionConfidence _confidence;
    QStringList _evidenceIds;
    DateTime _referenceDate;
    int _sourceCycleCount;
    int _sourcePeriodStartCount;
    Details _d;
};

} // namespace vevuvi
