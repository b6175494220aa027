/*
 * Works out a fertile window for the cycle in progress from a finished period prediction, the
 * recorded cycles and the day logs. The calculation ends early when the settings suppress the day,
 * when there is no natural cycle or too little data, or when emergency contraception was logged
 * within the cycle. One pass over the logs gathers the latest positive ovulation test and the
 * latest fertile mucus day. The test then decides if there is one; otherwise the population
 * calendar or the predicted period window does. The period prediction has to be made first,
 * because its confidence, source count and window are read here.
 */
#include "features/cycle_tracker/domain/fertility_prediction_engine.h"

#include "features/cycle_tracker/domain/cycle_models.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

DateTime earlier(const DateTime &a, const DateTime &b)
{
    return b.isBefore(a) ? b : a;
}

DateTime later(const DateTime &a, const DateTime &b)
{
    return b.isAfter(a) ? b : a;
}

// First and last day of a span, both included.
struct Window {
    DateTime start;
    DateTime end;
};

// Only widens, so the result stays one unbroken span. Mucus on day 10 turns a window of days 12 to
// 16 into 9 to 16, while mucus on day 14 changes nothing.
Window expandForMucus(Window window, const std::optional<DateTime> &mucus)
{
    if (!mucus)
        return window;
    return {earlier(window.start, addCalendarDays(*mucus, -1)), later(window.end, addCalendarDays(*mucus, 1))};
}

bool isFertileMucus(CervicalDischarge discharge)
{
    return discharge == CervicalDischarge::watery || discharge == CervicalDischarge::eggWhite;
}

} // namespace

CycleFertilityPrediction FertilityPredictionEngine::calculate(const DateTime &date, const QList<MenstrualCycle> &cycles,
                                                              const QList<CycleDayLog> &dayLogs,
                                                              const CyclePrediction &prediction,
                                                              const CycleSettings &settings) const
{
    const DateTime day = calendarDay(date);
    // Comes before any log is read, so suppression by the settings outweighs even a positive
    // ovulation test.
    if (settings.suppressesPregnancyLikelihoodOn(day))
        return CycleFertilityPrediction::suppressedByContraception();

    // Points into the caller's list. Among equal start dates the first in the list stays, since
    // only a strictly later start replaces it.
    const MenstrualCycle *newest = nullptr;
    for (const MenstrualCycle &c : cycles) {
        if (c.bleedingContext() != CycleBleedingContext::naturalCycle)
            continue;
        if (!newest || c.startDate().isAfter(newest->startDate()))
            newest = &c;
    }
    if (!newest || prediction.confidence() == PredictionConfidence::insufficientData)
        return CycleFertilityPrediction::unavailable();

    // The current cycle runs from the newest start, even one after the day.
    const DateTime c = calendarDay(newest->startDate());
    std::optional<DateTime> lh;
    std::optional<DateTime> mucus;
    // The logs may come in any order. Those from before the cycle start or after the day are
    // skipped, so a test from an earlier cycle has no effect; if the newest start lies after the
    // day, no log passes.
    for (const CycleDayLog &log : dayLogs) {
        const DateTime &logDay = log.date();
        if (logDay.isBefore(c) || logDay.isAfter(day))
            continue;
        // Returning from inside the loop lets one such log in the cycle outweigh every test and
        // mucus entry, wherever it stands in the list.
        if (log.emergencyContraception())
            return CycleFertilityPrediction::suppressedByEmergencyContraception();
        if (log.ovulationTest() == CycleTestResult::positive && (!lh || logDay.isAfter(*lh)))
            lh = logDay;
        if (isFertileMucus(log.discharge()) && (!mucus || logDay.isAfter(*mucus)))
            mucus = logDay;
    }

    const std::optional<DateTime> &ws = prediction.nextPeriodWindowStart();
    const std::optional<DateTime> &we = prediction.nextPeriodWindowEnd();

    if (lh) {
        const DateTime l = *lh;
        // Ovulation is put one or two days after the test, and the window opens five days before
        // the earlier of these. A test on day 14 gives ovulation on days 15 to 16, a window of
        // days 10 to 16 and the highest likelihood on days 13 to 16.
        const Window window =
            expandForMucus({addCalendarDays(l, 1 - fertileDaysBeforeOvulation), addCalendarDays(l, 2)}, mucus);
        QStringList evidence{u"intercourse-timing-ovulation-1995"_s, u"asrm-natural-fertility-2022"_s,
                             u"acog-ovulation-evaluation"_s};
        if (mucus)
            evidence.append(u"acog-fertility-awareness"_s);
        const DateTime lhCoverage = addCalendarDays(l, 2);
        return {.status = CycleFertilityPredictionStatus::available,
                .basis = mucus ? CycleFertilityPredictionBasis::positiveLhWithMucusSupport
                               : CycleFertilityPredictionBasis::positiveLh,
                .currentCycleStart = c,
                .coverageEnd = we ? later(*we, lhCoverage) : lhCoverage,
                .fertileWindowStart = window.start,
                .fertileWindowEnd = window.end,
                .highestLikelihoodStart = later(addCalendarDays(l, -1), window.start),
                .highestLikelihoodEnd = addCalendarDays(l, 2),
                .estimatedOvulationStart = addCalendarDays(l, 1),
                .estimatedOvulationEnd = addCalendarDays(l, 2),
                .latestPositiveLhDate = l,
                .latestFertileMucusDate = mucus,
                .evidenceIds = evidence};
    }

    // Has to come before the period window is tried: the period engine also gives a window when it
    // had no usable cycle length, and that must not pass as a personal one.
    if (prediction.sourceCycleCount() == 0) {
        // The start date is cycle day 1, hence the minus one: days 6 to 21 are 5 to 20 days after
        // it.
        const Window window = expandForMucus({addCalendarDays(c, populationFertileFirstCycleDay - 1),
                                              addCalendarDays(c, populationFertileLastCycleDay - 1)},
                                             mucus);
        QStringList evidence{u"day-specific-fertile-window-2000"_s, u"intercourse-timing-ovulation-1995"_s,
                             u"asrm-natural-fertility-2022"_s, u"app-ovulation-accuracy-2018"_s};
        if (mucus)
            evidence.append(u"acog-fertility-awareness"_s);
        return {.status = CycleFertilityPredictionStatus::available,
                .basis = CycleFertilityPredictionBasis::populationCalendar,
                .currentCycleStart = c,
                .coverageEnd = we,
                .fertileWindowStart = window.start,
                .fertileWindowEnd = window.end,
                .latestFertileMucusDate = mucus,
                .evidenceIds = evidence};
    }

    if (ws && we) {
        // Counts back from the period window: the longest luteal phase from its start gives the
        // earliest ovulation, the shortest from its end the latest. A window 27 to 31 days after
        // the cycle start gives ovulation at 10 to 20 days and a fertile window from 5. The lower
        // limits keep the dates inside the cycle and in order when the window comes early.
        const DateTime o1 = later(addCalendarDays(*ws, -longestLutealPhaseDays), c);
        const DateTime o2 = later(addCalendarDays(*we, -shortestLutealPhaseDays), o1);
        const Window window = expandForMucus({later(addCalendarDays(o1, -fertileDaysBeforeOvulation), c), o2}, mucus);
        std::optional<DateTime> peakStart;
        std::optional<DateTime> peakEnd;
        if (calendarDaysBetween(o1, o2) <= 4 && prediction.confidence() != PredictionConfidence::low) {
            peakStart = later(addCalendarDays(o1, -2), window.start);
            peakEnd = o2;
        }
        QStringList evidence{u"intercourse-timing-ovulation-1995"_s, u"asrm-natural-fertility-2022"_s,
                             u"asrm-luteal-phase-2021"_s, u"app-ovulation-accuracy-2018"_s,
                             u"real-world-cycle-length-2019"_s};
        if (mucus)
            evidence.append(u"acog-fertility-awareness"_s);
        return {.status = CycleFertilityPredictionStatus::available,
                .basis = CycleFertilityPredictionBasis::personalCalendar,
                .currentCycleStart = c,
                .coverageEnd = *we,
                .fertileWindowStart = window.start,
                .fertileWindowEnd = window.end,
                .highestLikelihoodStart = peakStart,
                .highestLikelihoodEnd = peakEnd,
                .estimatedOvulationStart = o1,
                .estimatedOvulationEnd = o2,
                .latestFertileMucusDate = mucus,
                .evidenceIds = evidence};
    }
    // Reached when cycle lengths were counted but the prediction lacks an end of its window.
    return CycleFertilityPrediction::unavailable();
}

} // namespace vevuvi
