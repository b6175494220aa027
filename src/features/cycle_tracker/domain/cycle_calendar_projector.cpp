/*
 * Derives what one calendar day shows from cycles, day logs, a pill plan and a prediction. The
 * projector settles observed bleeding first, because a predicted period is shown only where none
 * was observed, and then adds fertility, log and pill details independently. A separate estimator
 * tells whether a day belongs to a cycle's menstrual phase. Both work purely on their arguments
 * and reduce the given date to its calendar day before comparing.
 */
#include "features/cycle_tracker/domain/cycle_calendar_projector.h"

namespace vevuvi {

namespace {

// Spotting alone does not make a day a period day.
bool isBleeding(BleedingIntensity bleeding)
{
    return bleeding != BleedingIntensity::none && bleeding != BleedingIntensity::spotting;
}

// Both ends are inclusive. If either bound is missing the answer is false, not an open range.
bool onOrBetween(const DateTime &day, const std::optional<DateTime> &start, const std::optional<DateTime> &end)
{
    return start && end && !day.isBefore(*start) && !day.isAfter(*end);
}

// Looks for the context in falling order of directness: the cycle a bleeding log is linked to,
// then a cycle whose period covers the day, then the natural default for a log that matches
// neither. Empty means no observed bleeding.
std::optional<CycleBleedingContext> observedBleedingContext(const QList<MenstrualCycle> &cycles, const DateTime &day,
                                                            const QList<CycleDayLog> &dayLogs, const DateTime &today)
{
    bool bleedingLogged = false;
    for (const CycleDayLog &log : dayLogs) {
        if (log.date() != day || !isBleeding(log.bleeding()))
            continue;
        bleedingLogged = true;
        // A log with no link, or with one to a cycle not in the list, still counts as bleeding and
        // is remembered for the fallback at the end.
        if (!log.cycleId())
            continue;
        for (const MenstrualCycle &c : cycles) {
            if (c.id() == *log.cycleId())
                return c.bleedingContext();
        }
    }
    for (const MenstrualCycle &c : cycles) {
        if (c.startDate().isAfter(day))
            continue;
        if (c.periodEndDate()) {
            // The end day belongs to the period: from the 1st to the 5th, the 5th still matches.
            // If periods overlap, the first cycle in list order wins.
            if (!c.periodEndDate()->isBefore(day))
                return c.bleedingContext();
        } else if (c.periodEndStatus() == PeriodEndStatus::ongoing && !c.nextCycleStartDate()) {
            // A running period counts through today.
            if (!today.isBefore(day))
                return c.bleedingContext();
        }
    }
    if (bleedingLogged)
        return CycleBleedingContext::naturalCycle;
    return std::nullopt;
}

} // namespace

CycleCalendarDay CycleCalendarProjector::project(const QList<MenstrualCycle> &cycles, const DateTime &date,
                                                 const QList<CycleDayLog> &dayLogs,
                                                 const std::optional<CycleContraceptivePillPlan> &pillPlan,
                                                 const std::optional<CyclePrediction> &prediction,
                                                 bool showFertileWindow, bool showPredictions,
                                                 const DateTime &today) const
{
    const DateTime day = calendarDay(date);
    CycleCalendarDay result{.date = day};
    result.observedBleedingContext = observedBleedingContext(cycles, day, dayLogs, calendarDay(today));
    result.isObservedPeriod = result.observedBleedingContext.has_value();
    result.isPredictedPeriod =
        showPredictions && !result.isObservedPeriod && prediction
        && onOrBetween(day, prediction->nextPeriodWindowStart(), prediction->nextPeriodWindowEnd());
    // Both switches and a prediction are needed; otherwise likelihood stays unknown and ovulation
    // false.
    if (showPredictions && showFertileWindow && prediction) {
        result.fertilityLikelihood = prediction->fertility().likelihoodOn(day);
        result.isEstimatedOvulation = onOrBetween(day, prediction->fertility().estimatedOvulationStart,
                                                  prediction->fertility().estimatedOvulationEnd);
    }
    // A day may have several logs, so findings are collected over all of them first. A positive
    // test then outranks mucus whatever the order of the logs.
    bool lhFound = false;
    bool mucusFound = false;
    for (const CycleDayLog &log : dayLogs) {
        if (log.date() != day)
            continue;
        if (!lhFound && log.ovulationTest() == CycleTestResult::positive)
            lhFound = true;
        if (!mucusFound
            && (log.discharge() == CervicalDischarge::watery || log.discharge() == CervicalDischarge::eggWhite))
            mucusFound = true;
        if (!result.hasLog && log.hasAnyObservation())
            result.hasLog = true;
    }
    if (lhFound)
        result.observedFertilitySignal = CycleObservedFertilitySignal::positiveLh;
    else if (mucusFound)
        result.observedFertilitySignal = CycleObservedFertilitySignal::fertileMucus;
    // Does not depend on the prediction switches. Outside an active plan the state stays empty.
    if (pillPlan && pillPlan->activeOn(day))
        result.pillTimelineState = pillPlan->stateOn(day);
    return result;
}

CyclePhase CyclePhaseEstimator::estimate(const MenstrualCycle &cycle, const DateTime &date) const
{
    const DateTime day = calendarDay(date);
    if (day.isBefore(cycle.startDate()))
        return CyclePhase::unknown;
    // The recorded end day still counts as menstrual.
    if (cycle.periodEndDate() && !day.isAfter(*cycle.periodEndDate()))
        return CyclePhase::menstrual;
    // There is no today to stop at here, unlike in observedBleedingContext: a running period
    // covers any day from the cycle start on, until an end or a following cycle is recorded.
    if (cycle.periodEndStatus() == PeriodEndStatus::ongoing && !cycle.nextCycleStartDate())
        return CyclePhase::menstrual;
    return CyclePhase::unknown;
}

} // namespace vevuvi
