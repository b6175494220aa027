// What one calendar day shows, where a day stands in the recorded cycles and its phase.
// Observed bleeding always wins over the prediction.
#include "features/cycle_tracker/domain/cycle_calendar_projector.h"

#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Feeds small hand-built histories to the day projector, the observed status resolver and the
// phase estimator, and compares what each returns for one day. Dates are day offsets from one
// shared start, so a cycle, a log and a prediction can be lined up by plain numbers. Builder
// functions turn the offsets into domain objects, and table rows then vary the day, the logs and
// the switches around them. The projector is also handed a value for today, which the resolver and
// the estimator do without, and open periods come out differently because of it.
const DateTime projectionStart = DateTime::local(2025, 3, 3);

// Offset 0 is the start itself and negative offsets fall before it, so pd(28) is 31 March and
// pd(-1) is 2 March.
DateTime pd(int days)
{
    return addCalendarDays(projectionStart, days);
}

// The period end is the last bleeding day, counted in: an end of 3 on a start of 0 makes four
// period days. Without an end the status becomes ongoing, even when a next start is given, and the
// phase test relies on that combination.
MenstrualCycle projectedCycle(const QString &id, int start, std::optional<int> periodEnd, std::optional<int> next,
                              CycleBleedingContext context = CycleBleedingContext::naturalCycle)
{
    return MenstrualCycle({.id = id,
                           .userId = u"u1"_s,
                           .startDate = pd(start),
                           .periodEndDate = periodEnd ? std::optional(pd(*periodEnd)) : std::nullopt,
                           .periodEndStatus = periodEnd ? PeriodEndStatus::ended : PeriodEndStatus::ongoing,
                           .nextCycleStartDate = next ? std::optional(pd(*next)) : std::nullopt,
                           .bleedingContext = context,
                           .createdAt = pd(start),
                           .updatedAt = pd(start)});
}

CycleDayLog projectedLog(int day, CycleDayObservations observations, std::optional<QString> cycleId = std::nullopt)
{
    // The id reads the note before the observations are moved from, because braced initializers
    // run in written order. Keep the id first. Two logs of the same day get different ids only if
    // their notes differ, hence the notes "a" and "b" in the LH row.
    return CycleDayLog({.id = u"log"_s + QString::number(day) + observations.note,
                        .userId = u"u1"_s,
                        .date = pd(day),
                        .cycleId = cycleId,
                        .observations = std::move(observations),
                        .createdAt = pd(day),
                        .updatedAt = pd(day)});
}

// A period window of days 26..30 with a fertile window 8..14, peak 11..14, ovulation 13..14.
CyclePrediction projectedPrediction()
{
    // The window reaches two days to each side of the most likely start, day 28.
    const CyclePrediction period(
        CyclePredictionBasis::observedHistory, PredictionConfidence::medium, {}, pd(0), 3, 4,
        {.mostLikelyNextPeriodStart = pd(28), .nextPeriodWindowStart = pd(26), .nextPeriodWindowEnd = pd(30)});
    // The fertile part is added to the period prediction, so one value serves both display
    // switches. The ranges are nested and all end on day 14: day 13 is fertile, peak and ovulation
    // at once, while day 12 is peak but not ovulation.
    return period.withFertility({.status = CycleFertilityPredictionStatus::available,
                                 .basis = CycleFertilityPredictionBasis::positiveLh,
                                 .currentCycleStart = pd(0),
                                 .coverageEnd = pd(30),
                                 .fertileWindowStart = pd(8),
                                 .fertileWindowEnd = pd(14),
                                 .highestLikelihoodStart = pd(11),
                                 .highestLikelihoodEnd = pd(14),
                                 .estimatedOvulationStart = pd(13),
                                 .estimatedOvulationEnd = pd(14)});
}

// Heavy bleeding makes a day an observed period day even outside a recorded period, and spotting
// does not. The log builder takes its observations by value, so its move leaves these shared
// constants intact.
const CycleDayObservations heavyBleeding{.bleeding = BleedingIntensity::heavy};
const CycleDayObservations spottingOnly{.bleeding = BleedingIntensity::spotting};

TEST(CycleCalendarProjection, ObservedPredictedAndFertileDays)
{
    // The second record bleeds on days 27 and 28, inside the predicted window 26..30. Day 26 is
    // therefore predicted only, while day 27 must show as observed and not as predicted.
    const QList<MenstrualCycle> cycles{
        projectedCycle(u"c1"_s, 0, 4, std::nullopt),
        projectedCycle(u"pill"_s, 27, 28, std::nullopt, CycleBleedingContext::hormonalRegimen)};
    struct Case {
        const char *name;
        int day;
        QList<CycleDayLog> logs;
        bool showPredictions;
        // Works only together with showPredictions: with predictions off and this on, day 26 comes
        // out empty.
        bool showFertile;
        // Set to 40 throughout the table, later than each tested day, so cutting an open period at
        // today plays no part here.
        int today;
        // Names just the fields that should differ from their defaults. The whole day is compared,
        // so a flag set by mistake fails the row too. The date is filled in by the loop.
        CycleCalendarDay expected;
    };
    using L = CycleFertilityLikelihood;
    using Ctx = CycleBleedingContext;
    // Rows with the fertile switch on expect a likelihood of lower outside the fertile window, not
    // an empty one, as on day 2 or 20. The day 12 rows switch it off, so although the day lies in
    // the window only the observed signal remains. There the watery log comes first in the list,
    // yet the positive test wins.
    const Case cases[] = {
        {"inside the recorded period",
         2,
         {},
         true,
         true,
         40,
         {.isObservedPeriod = true, .observedBleedingContext = Ctx::naturalCycle, .fertilityLikelihood = L::lower}},
        {"a hormonal bleed inside the window is never predicted",
         29,
         {projectedLog(29, heavyBleeding, u"pill"_s)},
         true,
         true,
         40,
         {.isObservedPeriod = true,
          .observedBleedingContext = Ctx::hormonalRegimen,
          .fertilityLikelihood = L::lower,
          .hasLog = true}},
        {"a hormonal record's own period",
         27,
         {},
         true,
         true,
         40,
         {.isObservedPeriod = true, .observedBleedingContext = Ctx::hormonalRegimen, .fertilityLikelihood = L::lower}},
        {"a bleeding log without a cycle outside every period",
         20,
         {projectedLog(20, heavyBleeding)},
         true,
         true,
         40,
         {.isObservedPeriod = true,
          .observedBleedingContext = Ctx::naturalCycle,
          .fertilityLikelihood = L::lower,
          .hasLog = true}},
        {"spotting is no period",
         20,
         {projectedLog(20, spottingOnly)},
         true,
         true,
         40,
         {.fertilityLikelihood = L::lower, .hasLog = true}},
        {"inside the predicted window",
         26,
         {},
         true,
         true,
         40,
         {.isPredictedPeriod = true, .fertilityLikelihood = L::lower}},
        {"the peak and ovulation",
         13,
         {},
         true,
         true,
         40,
         {.fertilityLikelihood = L::peakEstimate, .isEstimatedOvulation = true}},
        {"the fertile window off", 13, {}, true, false, 40, {}},
        {"predictions off: nothing predicted, the fertile switch alone does nothing", 26, {}, false, true, 40, {}},
        {"predictions off: observed bleeding still shows",
         20,
         {projectedLog(20, heavyBleeding)},
         false,
         true,
         40,
         {.isObservedPeriod = true, .observedBleedingContext = Ctx::naturalCycle, .hasLog = true}},
        {"LH before mucus",
         12,
         {projectedLog(12, {.discharge = CervicalDischarge::watery, .note = u"a"_s}),
          projectedLog(12, {.ovulationTest = CycleTestResult::positive, .note = u"b"_s})},
         true,
         false,
         40,
         {.hasLog = true, .observedFertilitySignal = CycleObservedFertilitySignal::positiveLh}},
        {"fertile mucus",
         12,
         {projectedLog(12, {.discharge = CervicalDischarge::eggWhite})},
         true,
         false,
         40,
         {.hasLog = true, .observedFertilitySignal = CycleObservedFertilitySignal::fertileMucus}},
        {"a log of another day",
         12,
         {projectedLog(11, {.ovulationTest = CycleTestResult::positive})},
         true,
         false,
         40,
         {}},
    };
    const CyclePrediction prediction = projectedPrediction();
    for (const Case &c : cases) {
        // The row is const, so the date goes into a copy.
        CycleCalendarDay expected = c.expected;
        expected.date = pd(c.day);
        // The day is passed as 18:00 while the expected date carries no added hours, so the
        // projector has to reduce its input to the calendar day. No pill plan is given, which
        // keeps the pill state empty.
        EXPECT_EQ(CycleCalendarProjector().project(cycles, pd(c.day).add(std::chrono::hours(18)), c.logs, std::nullopt,
                                                   prediction, c.showFertile, c.showPredictions, pd(c.today)),
                  expected)
            << c.name;
    }
}

TEST(CycleCalendarProjection, AnOngoingPeriodRunsThroughToday)
{
    const QList<MenstrualCycle> cycles{projectedCycle(u"open"_s, 0, std::nullopt, std::nullopt)};
    const int today = 3;
    // Runs from the day before the start to two days past today, so both edges of the open period
    // are crossed.
    for (int day = -1; day <= 5; ++day) {
        const CycleCalendarDay projected =
            CycleCalendarProjector().project(cycles, pd(day), {}, std::nullopt, std::nullopt, true, true, pd(today));
        EXPECT_EQ(projected.isObservedPeriod, day >= 0 && day <= today) << day;
        // The resolver has no notion of today, so days 4 and 5 still count as period days here
        // while the projector above has stopped after day 3.
        const ObservedCycleStatus status = CycleObservedStatusResolver().resolve(cycles, pd(day), {});
        EXPECT_EQ(status.isObservedPeriodDay, day >= 0) << "the resolver does not cut at today: " << day;
    }
}

TEST(CycleCalendarProjection, PillStateWhileThePlanIsActive)
{
    // No pack lengths are set, so the split between active and hormone-free days comes from the
    // plan's own defaults.
    const CycleContraceptivePillPlan plan({.displayName = u"LD"_s, .startedOn = pd(0), .endsOn = pd(40)});
    // Days -1 and 41 lie just outside the plan's range 0..40 and must carry no state.
    const std::pair<int, std::optional<CyclePillTimelineState>> days[] = {{-1, std::nullopt},
                                                                          {0, CyclePillTimelineState::activeHormone},
                                                                          {22, CyclePillTimelineState::hormoneFree},
                                                                          {41, std::nullopt}};
    // The history and the prediction are empty, so the state can come from the plan alone.
    for (const auto &[day, state] : days)
        EXPECT_EQ(
            CycleCalendarProjector().project({}, pd(day), {}, plan, std::nullopt, true, true, pd(50)).pillTimelineState,
            state)
            << day;
}

TEST(CycleObservedStatus, WhereADayStands)
{
    // Each next start equals the start of the following cycle. A shared day belongs to the later
    // one: day 28 is day 1 of the second cycle, not day 29 of the first.
    const QList<MenstrualCycle> cycles{projectedCycle(u"first"_s, 0, 3, 28), projectedCycle(u"second"_s, 28, 32, 57),
                                       projectedCycle(u"third"_s, 57, std::nullopt, std::nullopt)};
    struct Case {
        const char *name;
        int day;
        QList<CycleDayLog> logs;
        std::optional<QString> cycle;
        // Counts from 1 at the cycle's start: day 70 in the cycle that starts on 57 gives 70 - 57
        // + 1 = 14.
        std::optional<int> cycleDay;
        bool periodDay;
    };
    const Case cases[] = {
        {"before the first cycle", -1, {}, std::nullopt, std::nullopt, false},
        {"the first day", 0, {}, u"first"_s, 1, true},
        {"the period's last day", 3, {}, u"first"_s, 4, true},
        {"day 5 after a period ending on day 4", 4, {}, u"first"_s, 5, false},
        {"a bleeding log outside the period", 10, {projectedLog(10, heavyBleeding)}, u"first"_s, 11, true},
        {"spotting only", 10, {projectedLog(10, spottingOnly)}, u"first"_s, 11, false},
        {"the next start belongs to the next cycle", 28, {}, u"second"_s, 1, true},
        {"an ongoing period", 70, {}, u"third"_s, 14, true},
    };
    for (const Case &c : cases) {
        const ObservedCycleStatus s = CycleObservedStatusResolver().resolve(cycles, pd(c.day), c.logs);
        // Compared by id, with an empty result standing for a day before the first start.
        EXPECT_EQ(s.cycle ? std::optional(s.cycle->id()) : std::nullopt, c.cycle) << c.name;
        EXPECT_EQ(s.cycleDay, c.cycleDay) << c.name;
        EXPECT_EQ(s.isObservedPeriodDay, c.periodDay) << c.name;
        // On a bleeding day the period day equals the cycle day, even for a log outside the
        // recorded period: day 10 gives 11, not 1.
        EXPECT_EQ(s.periodDay, c.periodDay ? c.cycleDay : std::nullopt) << c.name;
    }
}

TEST(CyclePhaseEstimate, MenstrualOrUnknown)
{
    const MenstrualCycle ended = projectedCycle(u"e"_s, 0, 3, 28);
    const MenstrualCycle ongoing = projectedCycle(u"o"_s, 0, std::nullopt, std::nullopt);
    // The builder marks this one ongoing because it has no end, but the next start shows it is
    // over. How long it bled is then unknown, so day 1 is unknown as well.
    const MenstrualCycle closedWithoutEnd = projectedCycle(u"n"_s, 0, std::nullopt, 28);
    struct Case {
        const char *name;
        // A reference, so the cycles above must stay alive as long as the table.
        const MenstrualCycle &cycle;
        int day;
        CyclePhase phase;
    };
    const Case cases[] = {
        {"before the start", ended, -1, CyclePhase::unknown},
        {"the last period day", ended, 3, CyclePhase::menstrual},
        {"day 5 after a period ending on day 4", ended, 4, CyclePhase::unknown},
        {"an ongoing period", ongoing, 9, CyclePhase::menstrual},
        {"no end and a next start", closedWithoutEnd, 1, CyclePhase::unknown},
    };
    // No today is passed, so the open cycle is still menstrual on day 9.
    for (const Case &c : cases)
        EXPECT_EQ(CyclePhaseEstimator().estimate(c.cycle, pd(c.day)), c.phase) << c.name;
}

} // namespace
} // namespace vevuvi
