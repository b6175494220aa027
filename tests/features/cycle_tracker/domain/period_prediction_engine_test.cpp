// The period prediction through its one entry point: which cycles count, the window the
// history gives, how sure it is, and the doubt after emergency contraception.
#include "features/cycle_tracker/domain/period_prediction_engine.h"

#include "core/errors/core_error.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A fixed anchor keeps the histories independent of the day the tests run. They cross 29 February
// 2024, so the lengths must be counted in calendar days: 4 February plus 29 days is 4 March.
const DateTime periodBase = DateTime::local(2024, 1, 7);

// The period lasts five days, the start and four more, and has ended even in a cycle that is still
// open. An absent next start is what marks the cycle as open.
MenstrualCycle periodCycle(const QString &id, const DateTime &start, std::optional<DateTime> next,
                           CycleBleedingContext context = CycleBleedingContext::naturalCycle)
{
    return MenstrualCycle({.id = id,
                           .userId = u"u1"_s,
                           .startDate = start,
                           .periodEndDate = addCalendarDays(start, 4),
                           .periodEndStatus = PeriodEndStatus::ended,
                           .nextCycleStartDate = next,
                           .bleedingContext = context,
                           .createdAt = start,
                           .updatedAt = start});
}

// Cycles of the given lengths, oldest first, then the open latest one; its start is returned
// through `latest`.
QList<MenstrualCycle> periodHistory(const std::vector<int> &lengths, DateTime *latest = nullptr,
                                    DateTime from = periodBase)
{
    // Each cycle's next start is the following cycle's start, so there are no gaps and n lengths
    // give n + 1 cycles. For 28 and 30 the starts are 7 January, 4 February and 5 March, the last
    // one open. An empty list of lengths gives just the open cycle.
    QList<MenstrualCycle> cycles;
    DateTime start = from;
    int i = 0;
    for (int length : lengths) {
        const DateTime next = addCalendarDays(start, length);
        cycles.append(periodCycle(u"c"_s + QString::number(i++), start, next));
        start = next;
    }
    cycles.append(periodCycle(u"open"_s, start, std::nullopt));
    // The pointer may be null when the caller has no use for the start.
    if (latest)
        *latest = start;
    return cycles;
}

// An absent day stays absent, so it cannot pass for an offset of 0.
std::optional<qint64> offsetFrom(const DateTime &start, const std::optional<DateTime> &day)
{
    if (!day)
        return std::nullopt;
    return calendarDaysBetween(start, *day);
}

// Goes through the use case rather than the engine, so the result also carries the fertility part
// and reflects the settings and the logs. By default there are no logs, no reported length and no
// contraception set.
CyclePrediction predictFor(const QList<MenstrualCycle> &cycles, const DateTime &day, std::optional<int> reported = {},
                           const QList<CycleDayLog> &logs = {}, const CycleSettings &settings = CycleSettings(u"u1"_s))
{
    // Without a reported length there is no profile at all, not a profile with an empty length.
    std::optional<CycleProfile> profile;
    if (reported)
        profile = CycleProfile({.id = u"p"_s,
                                .userId = u"u1"_s,
                                .typicalCycleLengthDays = reported,
                                .createdAt = periodBase,
                                .updatedAt = periodBase});
    return CalculateCyclePrediction().call(cycles, day, logs, profile, settings);
}

// Days are offsets from the start of the open cycle. Where history alone decides, the most likely
// day fits the median of the lengths used, with a half rounded up: 28, 28, 28, 29, 29, 30 gives
// 28.5 and so 29. An average would fail the row with 56 and 57, where the five lengths average 40
// but 30 is expected.
TEST(PeriodPrediction, WindowBasisAndConfidenceFromTheHistory)
{
    struct Case {
        const char *name;
        std::vector<int> lengths;
        // Used alone when no cycle is complete, giving four days either side: 30 gives 26..34,
        // while 3 would start on -1 and is held at day 1. With one complete cycle it is blended,
        // 28 and 32 giving 29. With three it has no effect, so 40 changes nothing.
        std::optional<int> reported;
        int mostLikely;
        int windowStart;
        int windowEnd;
        CyclePredictionBasis basis;
        PredictionConfidence confidence;
        // Complete cycles that fed the window. The open cycle has no length yet and is not among
        // them.
        int sourceCycles;
        // Lengths set aside as two cycles with an unlogged period between them. 56 next to lengths
        // around 28 is such a case: four lengths are used and one is suspected. When setting two
        // aside would leave just three of five, all five are used and the count returns to 0.
        int suspected;
    };
    using B = CyclePredictionBasis;
    using C = PredictionConfidence;
    // The 45 goes to the front because lengths run oldest first. If it were read, the source count
    // would be 13 instead of 12.
    std::vector<int> thirteen(12, 28);
    thirteen.insert(thirteen.begin(), 45); // the oldest, left out
    const Case cases[] = {
        {"one open cycle: the population prior", {}, std::nullopt, 29, 21, 35, B::populationPrior, C::low, 0, 0},
        {"one open cycle, 30 reported", {}, 30, 30, 26, 34, B::userReportedTypicalLength, C::low, 0, 0},
        {"one open cycle, 3 reported: the window starts on day 1",
         {},
         3,
         3,
         1,
         7,
         B::userReportedTypicalLength,
         C::low,
         0,
         0},
        {"28 and 32 reported: blended",
         {28},
         32,
         29,
         25,
         36,
         B::observedHistoryWithReportedTypicalLength,
         C::low,
         1,
         0},
        {"three lengths: the reported length is not blended",
         {28, 30, 29},
         40,
         29,
         27,
         31,
         B::observedHistory,
         C::medium,
         3,
         0},
        {"six regular lengths", {28, 29, 28, 30, 29, 28}, std::nullopt, 29, 27, 31, B::observedHistory, C::high, 6, 0},
        {"one length looks like two cycles",
         {28, 29, 56, 28, 30},
         std::nullopt,
         29,
         25,
         33,
         B::observedHistory,
         C::medium,
         4,
         1},
        {"two set aside leave three: all five used",
         {28, 56, 29, 57, 30},
         std::nullopt,
         30,
         27,
         58,
         B::observedHistory,
         C::low,
         5,
         0},
        {"thirteen complete cycles: the twelve newest", thirteen, std::nullopt, 28, 27, 29, B::observedHistory, C::high,
         12, 0},
        {"an irregular history", {24, 30, 35, 26, 33, 28}, std::nullopt, 29, 23, 36, B::observedHistory, C::low, 6, 0},
    };
    for (const Case &c : cases) {
        DateTime latest;
        const QList<MenstrualCycle> cycles = periodHistory(c.lengths, &latest);
        // Day 10 lies before every most likely start in the table except the one for the reported
        // length of 3, which is expected to stay on day 3 although that day has passed.
        const CyclePrediction p = predictFor(cycles, addCalendarDays(latest, 10), c.reported);
        EXPECT_EQ(offsetFrom(latest, p.mostLikelyNextPeriodStart()), c.mostLikely) << c.name;
        EXPECT_EQ(offsetFrom(latest, p.nextPeriodWindowStart()), c.windowStart) << c.name;
        EXPECT_EQ(offsetFrom(latest, p.nextPeriodWindowEnd()), c.windowEnd) << c.name;
        EXPECT_EQ(p.basis(), c.basis) << c.name;
        EXPECT_EQ(p.confidence(), c.confidence) << c.name;
        EXPECT_EQ(p.sourceCycleCount(), c.sourceCycles) << c.name;
        // Counts every start, also those of cycles that did not feed the window: 14 starts against
        // 12 source cycles in the row of thirteen, 6 against 4 in the row with a suspected length.
        EXPECT_EQ(p.sourcePeriodStartCount(), int(c.lengths.size()) + 1) << c.name;
        EXPECT_EQ(p.suspectedUnloggedPeriodCount(), c.suspected) << c.name;
        // The reported length is kept in the result even where it was not used, as with 40 beside
        // three observed lengths.
        EXPECT_EQ(p.reportedTypicalCycleLengthDays(), c.reported) << c.name;
        EXPECT_TRUE(p.uncertaintyReasons().isEmpty()) << c.name;
        EXPECT_EQ(p.fertility().status, CycleFertilityPredictionStatus::available) << c.name;
    }
}

// An empty history and one of hormonal bleeding alone must end the same way, since hormonal cycles
// are dropped before anything is counted.
TEST(PeriodPrediction, NothingToPredictFrom)
{
    const DateTime day = DateTime::local(2025, 3, 1);
    const QList<MenstrualCycle> hormonal{
        periodCycle(u"h1"_s, DateTime::local(2025, 1, 1), DateTime::local(2025, 1, 29),
                    CycleBleedingContext::hormonalRegimen),
        periodCycle(u"h2"_s, DateTime::local(2025, 1, 29), std::nullopt, CycleBleedingContext::hormonalRegimen)};
    for (const QList<MenstrualCycle> &cycles : {QList<MenstrualCycle>{}, hormonal}) {
        // A reported length of 28 is passed on purpose: without a natural start there is no day to
        // count it from, so it must not produce a window.
        const CyclePrediction p = predictFor(cycles, day, 28);
        EXPECT_EQ(p.basis(), CyclePredictionBasis::none);
        EXPECT_EQ(p.confidence(), PredictionConfidence::insufficientData);
        EXPECT_FALSE(p.mostLikelyNextPeriodStart() || p.nextPeriodWindowStart() || p.nextPeriodWindowEnd());
        // The two hormonal starts are not counted either.
        EXPECT_EQ(p.sourcePeriodStartCount(), 0);
        EXPECT_EQ(p.fertility(), CycleFertilityPrediction::unavailable());
        // The sources are cited even when nothing is predicted.
        EXPECT_EQ(p.evidenceIds(),
                  (QStringList{u"next-cycle-prediction-2022"_s, u"calibrated-length-prediction-2021"_s}));
    }
}

// Compares the same six cycles with and without an emergency contraception log in the current
// cycle. Six regular lengths give 27..31 with high confidence, which leaves room for the drop to
// low to show.
TEST(PeriodPrediction, EmergencyContraceptionWidensAndLowersConfidence)
{
    DateTime latest;
    const QList<MenstrualCycle> cycles = periodHistory({28, 29, 28, 30, 29, 28}, &latest);
    const CycleDayLog ec({.id = u"ec"_s,
                          .userId = u"u1"_s,
                          .date = addCalendarDays(latest, 3),
                          .observations = {.emergencyContraception = CycleEmergencyContraceptionType::levonorgestrel},
                          .createdAt = latest,
                          .updatedAt = latest});
    // A log of the previous cycle does not count.
    const CycleDayLog earlier({.id = u"old"_s,
                               .userId = u"u1"_s,
                               .date = addCalendarDays(latest, -3),
                               .observations = {.emergencyContraception = CycleEmergencyContraceptionType::ulipristal},
                               .createdAt = latest,
                               .updatedAt = latest});
    const DateTime day = addCalendarDays(latest, 10);
    // The baseline includes the log from three days before the latest start, so it proves that
    // such a log changes neither the confidence nor the reasons.
    const CyclePrediction plain = predictFor(cycles, day, std::nullopt, {earlier});
    EXPECT_EQ(plain.confidence(), PredictionConfidence::high);
    EXPECT_TRUE(plain.uncertaintyReasons().isEmpty());

    const CyclePrediction p = predictFor(cycles, day, std::nullopt, {ec});
    // The most likely day stays at 29 and the window grows by five days on each side: 27 - 5 = 22
    // and 31 + 5 = 36.
    EXPECT_EQ(offsetFrom(latest, p.mostLikelyNextPeriodStart()), 29);
    EXPECT_EQ(offsetFrom(latest, p.nextPeriodWindowStart()), 22);
    EXPECT_EQ(offsetFrom(latest, p.nextPeriodWindowEnd()), 36);
    EXPECT_EQ(p.confidence(), PredictionConfidence::low);
    EXPECT_EQ(p.uncertaintyReasons(),
              QList<CyclePredictionUncertaintyReason>{CyclePredictionUncertaintyReason::emergencyContraception});
    // The same log also silences the fertile window, so both parts of the prediction react to it.
    EXPECT_EQ(p.fertility().status, CycleFertilityPredictionStatus::suppressedByEmergencyContraception);
    EXPECT_EQ(p.evidenceIds().count(u"lng-ec-bleeding-2006"_s), 1);

    // Widening twice adds nothing further.
    const CyclePrediction twice = p.withEmergencyContraceptionUncertainty();
    EXPECT_EQ(twice.evidenceIds(), p.evidenceIds());
    EXPECT_EQ(twice.uncertaintyReasons(), p.uncertaintyReasons());
}

// The dates of the pill plan decide, not the method alone: the settings name the combined pill
// throughout, yet a plan that has ended lets predictions resume.
TEST(PeriodPrediction, ThePillDecidesWhichCyclesCount)
{
    DateTime latest;
    // These cycles start between 7 January and 1 April 2024, all before the pill begins on 1 June,
    // so none of them may count once it has been stopped.
    const QList<MenstrualCycle> before = periodHistory({28, 29, 28}, &latest);
    // With both dates empty the plan is still running.
    const auto plan = [](std::optional<DateTime> endsOn, std::optional<DateTime> stoppedOn) {
        return CycleContraceptivePillPlan({.displayName = u"LD"_s,
                                           .startedOn = DateTime::local(2024, 6, 1),
                                           .endsOn = endsOn,
                                           .stoppedOn = stoppedOn});
    };
    const auto settingsWith = [](const CycleContraceptivePillPlan &p) {
        return CycleSettings(
            {.userId = u"u1"_s, .contraceptionMethod = CycleContraceptionMethod::combinedPill, .pillPlan = p});
    };

    // While the pill is taken: nothing predicted, fertility suppressed.
    const CyclePrediction active =
        predictFor(before, DateTime::local(2024, 7, 1), std::nullopt, {}, settingsWith(plan({}, {})));
    // Three complete cycles would normally be enough for a window, so an empty result here comes
    // from the running plan.
    EXPECT_EQ(active.basis(), CyclePredictionBasis::none);
    EXPECT_FALSE(active.mostLikelyNextPeriodStart());
    // An active pill has its own suppressed value, apart from the one for contraception in
    // general.
    EXPECT_EQ(active.fertility(), CycleFertilityPrediction::suppressedByActivePill());
    EXPECT_TRUE(active.evidenceIds().contains(u"who-spr-2025"_s));

    // After the stop day only cycles that start on or after it count.
    const DateTime stop = DateTime::local(2024, 9, 1);
    QList<MenstrualCycle> cycles = before;
    // One day too early to count. Together with the next cycle it pins the boundary to the stop
    // day itself.
    cycles.append(periodCycle(u"day before"_s, addCalendarDays(stop, -1), std::nullopt));
    cycles.append(periodCycle(u"stop day"_s, stop, std::nullopt));
    // Two ways to reach the same boundary. A stop on 1 September counts from that day, while a
    // plan ending on 31 August still covers its last day and so counts from the day after, again 1
    // September.
    for (const CycleContraceptivePillPlan &p : {plan({}, stop), plan(addCalendarDays(stop, -1), {})}) {
        const CyclePrediction after = predictFor(cycles, addCalendarDays(stop, 5), std::nullopt, {}, settingsWith(p));
        EXPECT_EQ(after.basis(), CyclePredictionBasis::populationPrior);
        // Just the cycle of the stop day remains. It is open, so there is no length to learn from
        // and the population's 29 days apply.
        EXPECT_EQ(after.sourcePeriodStartCount(), 1);
        EXPECT_EQ(offsetFrom(stop, after.mostLikelyNextPeriodStart()), 29);
    }
}

// The phase is menstrual up to and including the period's last day. Afterwards it is unknown, not
// a guess at a later phase.
TEST(PeriodPrediction, PhaseOfTheLatestCycle)
{
    const DateTime start = DateTime::local(2025, 3, 10);
    const MenstrualCycle ended = periodCycle(u"e"_s, start, std::nullopt);
    // Has no period end, so the period counts as still running however long ago it began; day 20
    // is menstrual here but would not be for the ended cycle.
    const MenstrualCycle ongoing(
        {.id = u"o"_s, .userId = u"u1"_s, .startDate = start, .createdAt = start, .updatedAt = start});
    struct Case {
        const char *name;
        const MenstrualCycle &cycle;
        int day;
        CyclePhase phase;
    };
    const Case cases[] = {
        {"the period's last day", ended, 4, CyclePhase::menstrual},
        {"after the period", ended, 5, CyclePhase::unknown},
        {"an ongoing period, weeks on", ongoing, 20, CyclePhase::menstrual},
    };
    // Calls the engine directly, with a single cycle and no third input, since the phase depends
    // here just on the day and the period's end.
    for (const Case &c : cases)
        EXPECT_EQ(PeriodPredictionEngine()
                      .calculate(addCalendarDays(start, c.day), {c.cycle}, std::nullopt)
                      .estimatedCurrentPhase(),
                  c.phase)
            << c.name;
}

// The constructor checks its own arguments, so a prediction with a negative count or a backwards
// window cannot come into being. Each row breaks one rule and leaves the other values valid, so
// the named parameter shows which check fired.
TEST(CyclePredictionValue, RejectsInconsistentValuesNamingTheParameter)
{
    const DateTime day = DateTime::local(2025, 1, 10);
    using D = CyclePrediction::Details;
    struct Case {
        const char *name;
        int cycles;
        int starts;
        D details;
        // For a window that runs backwards this names the window, period or fertile, rather than
        // one of its two ends.
        QString parameter;
        // Left empty where the wording is not checked.
        QString message;
    };
    const Case cases[] = {
        {"negative cycle count", -1, 0, {}, u"sourceCycleCount"_s, {}},
        {"negative start count", 0, -2, {}, u"sourcePeriodStartCount"_s, {}},
        {"negative suspected count", 0, 0, {.suspectedUnloggedPeriodCount = -1}, u"suspectedUnloggedPeriodCount"_s, {}},
        {"reported length 0", 0, 0, {.reportedTypicalCycleLengthDays = 0}, u"reportedTypicalCycleLengthDays"_s, {}},
        {"period window backwards",
         0,
         0,
         {.nextPeriodWindowStart = addCalendarDays(day, 5), .nextPeriodWindowEnd = addCalendarDays(day, 4)},
         u"period"_s,
         u"period prediction window end cannot be before start."_s},
        {"fertile window backwards",
         0,
         0,
         {.fertileWindowStart = addCalendarDays(day, 5), .fertileWindowEnd = addCalendarDays(day, 1)},
         u"fertile"_s,
         u"fertile prediction window end cannot be before start."_s},
    };
    for (const Case &c : cases) {
        try {
            // The temporary is discarded, as only the exception matters.
            CyclePrediction(CyclePredictionBasis::observedHistory, PredictionConfidence::low, {}, day, c.cycles,
                            c.starts, c.details);
            // Reached just when the constructor accepted the bad values, which is itself the
            // failure.
            ADD_FAILURE() << c.name;
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.name(), c.parameter) << c.name;
            // The error names the parameter but does not carry the rejected value.
            EXPECT_FALSE(e.invalidValue().has_value()) << c.name;
            if (!c.message.isEmpty())
                EXPECT_EQ(e.message(), c.message) << c.name;
        }
    }
    // The same day at both ends is a one-day window.
    const CyclePrediction oneDay(
        CyclePredictionBasis::observedHistory, PredictionConfidence::low, {}, day, 0, 0,
        {.nextPeriodWindowStart = day.add(std::chrono::hours(13)), .nextPeriodWindowEnd = day});
    // The start was given at 13 hours into the day and the end at its beginning, so a comparison
    // by time would reject the pair as backwards. It is accepted, and the start comes back as the
    // plain day, without its time.
    EXPECT_EQ(oneDay.nextPeriodWindowStart(), day);
}

} // namespace
} // namespace vevuvi
