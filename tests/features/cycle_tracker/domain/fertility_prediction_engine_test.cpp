// The fertile window: from a positive LH test, the personal period window or the population
// calendar, widened by fertile mucus, and silent under contraception.
#include "features/cycle_tracker/domain/fertility_prediction_engine.h"

#include "features/cycle_tracker/domain/cycle_models.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The current cycle's start.
const DateTime fertileC = DateTime::local(2025, 3, 20);

// Every expected number in the fertility tests is an offset counted from this start, so day 0 is
// the first day of the cycle and day 12 is 1 April. Negative offsets reach into the previous
// cycle: fc(-3) is 17 March.
DateTime fc(int days)
{
    return addCalendarDays(fertileC, days);
}

// An open cycle: neither a period end nor a next start is set. The bleeding context stays at its
// default, which the engine has to accept as natural, since the hormonal cycle in the suppression
// test gives no fertility prediction at all.
MenstrualCycle fertileCycle()
{
    return MenstrualCycle(
        {.id = u"c"_s, .userId = u"u1"_s, .startDate = fertileC, .createdAt = fertileC, .updatedAt = fertileC});
}

// The id carries the day, so logs of different days in one list stay distinct, as in l12 and l16.
CycleDayLog fertileLog(int day, CycleDayObservations observations)
{
    return CycleDayLog({.id = u"l"_s + QString::number(day),
                        .userId = u"u1"_s,
                        .date = fc(day),
                        .observations = std::move(observations),
                        .createdAt = fertileC,
                        .updatedAt = fertileC});
}

// Stands in for the period engine's result, so the fertility rules are tested on exact windows.
// The most likely start is the integer midpoint, 29 for 27..31, and the start count is one more
// than the complete cycles because the open cycle has a start too. The basis stays observedHistory
// even with 0 cycles, so the population calendar row shows that the cycle count decides there, not
// the basis.
CyclePrediction fertilePeriodWindow(int windowStart, int windowEnd,
                                    PredictionConfidence confidence = PredictionConfidence::medium, int cycles = 4)
{
    return CyclePrediction(CyclePredictionBasis::observedHistory, confidence, {}, fc(14), cycles, cycles + 1,
                           {.mostLikelyNextPeriodStart = fc((windowStart + windowEnd) / 2),
                            .nextPeriodWindowStart = fc(windowStart),
                            .nextPeriodWindowEnd = fc(windowEnd)});
}

// An absent day stays absent instead of becoming a number, so one comparison covers both a wrong
// day and a day that should not be set.
std::optional<int> fertileOffset(const std::optional<DateTime> &day)
{
    if (!day)
        return std::nullopt;
    return int(calendarDaysBetween(fertileC, *day));
}

// Each constant sets a single observation and leaves the rest at their defaults, so a case
// combines signals just by listing logs.
const CycleDayObservations positiveLhTest{.ovulationTest = CycleTestResult::positive};
const CycleDayObservations eggWhiteMucus{.discharge = CervicalDischarge::eggWhite};

// Where no LH test is read, the expected personal values fit an ovulation range from 17 days
// before the period window's start to 11 days before its end, with the fertile window opening 5
// days earlier. For 27..31 that is 27 - 17 = 10, 31 - 11 = 20 and 10 - 5 = 5. For 13..15 the start
// would be -4, so it is held at day 0, and the end is 15 - 11 = 4.
TEST(FertilityPrediction, WindowsFromTheStrongestSignal)
{
    using Basis = CycleFertilityPredictionBasis;
    using Range = std::optional<std::pair<int, int>>;
    struct Case {
        const char *name;
        QList<CycleDayLog> logs;
        CyclePrediction prediction;
        Basis basis;
        // First and last day as offsets from the cycle start, both included.
        std::pair<int, int> window;
        // An empty range demands that both ends are unset in the result, so a peak shown without
        // grounds fails the row.
        Range peak;
        Range ovulation;
        // The later of the period window's end and the fertile window's end in these rows: 31
        // against 14 gives 31, but 21 against 22 gives 22.
        std::optional<int> coverageEnd;
        // Mucus is expected to cite its own source and to stretch the window to the day after the
        // log: day 16 gives 17, day 21 gives 22. The peak and ovulation ranges do not move.
        bool mucusEvidence;
    };
    // The test day of the first two rows. A positive test on L gives a window of L - 4 to L + 2,
    // here 8..14, and ovulation on L + 1 or L + 2.
    const int l = 12;
    // Neighbouring rows often differ in one input, so a failure points at one rule. The two 13..15
    // rows differ just in confidence, which alone takes the peak away.
    const Case cases[] = {
        {"positive LH on L",
         {fertileLog(l, positiveLhTest)},
         fertilePeriodWindow(27, 31),
         Basis::positiveLh,
         {l - 4, l + 2},
         std::pair(l - 1, l + 2),
         std::pair(l + 1, l + 2),
         31,
         false},
        {"LH with mucus on L + 4",
         {fertileLog(l, positiveLhTest), fertileLog(l + 4, eggWhiteMucus)},
         fertilePeriodWindow(27, 31),
         Basis::positiveLhWithMucusSupport,
         {l - 4, l + 5},
         std::pair(l - 1, l + 2),
         std::pair(l + 1, l + 2),
         31,
         true},
        {"LH late in a short window: coverage runs to L + 2",
         {fertileLog(20, positiveLhTest)},
         fertilePeriodWindow(19, 21),
         Basis::positiveLh,
         {16, 22},
         std::pair(19, 22),
         std::pair(21, 22),
         22,
         false},
        {"personal window 27..31: no peak",
         {},
         fertilePeriodWindow(27, 31),
         Basis::personalCalendar,
         {5, 20},
         std::nullopt,
         std::pair(10, 20),
         31,
         false},
        {"short cycles 13..15: clamped to the start, with a peak",
         {},
         fertilePeriodWindow(13, 15),
         Basis::personalCalendar,
         {0, 4},
         std::pair(0, 4),
         std::pair(0, 4),
         15,
         false},
        {"short cycles but low confidence: no peak",
         {},
         fertilePeriodWindow(13, 15, PredictionConfidence::low),
         Basis::personalCalendar,
         {0, 4},
         std::nullopt,
         std::pair(0, 4),
         15,
         false},
        {"mucus widens the personal window",
         {fertileLog(21, eggWhiteMucus)},
         fertilePeriodWindow(27, 31),
         Basis::personalCalendar,
         {5, 22},
         std::nullopt,
         std::pair(10, 20),
         31,
         true},
        {"no complete cycle: the population calendar",
         {},
         fertilePeriodWindow(21, 35, PredictionConfidence::low, 0),
         Basis::populationCalendar,
         {5, 20},
         std::nullopt,
         std::nullopt,
         35,
         false},
        {"a log after the day is not read",
         {fertileLog(23, positiveLhTest)},
         fertilePeriodWindow(27, 31),
         Basis::personalCalendar,
         {5, 20},
         std::nullopt,
         std::pair(10, 20),
         31,
         false},
    };
    for (const Case &c : cases) {
        // Day 22 is chosen to fall between two logs: the mucus of day 21 is read, while the
        // positive test of day 23 lies in the future and must leave the calendar result as it was.
        const CycleFertilityPrediction f = FertilityPredictionEngine().calculate(fc(22), {fertileCycle()}, c.logs,
                                                                                 c.prediction, CycleSettings(u"u1"_s));
        EXPECT_EQ(f.status, CycleFertilityPredictionStatus::available) << c.name;
        EXPECT_EQ(f.basis, c.basis) << c.name;
        EXPECT_EQ(fertileOffset(f.currentCycleStart), 0) << c.name;
        EXPECT_EQ(fertileOffset(f.fertileWindowStart), c.window.first) << c.name;
        EXPECT_EQ(fertileOffset(f.fertileWindowEnd), c.window.second) << c.name;
        // The peak is dereferenced only when the row has one; otherwise the result itself must be
        // empty.
        EXPECT_EQ(fertileOffset(f.highestLikelihoodStart), c.peak ? std::optional(c.peak->first) : std::nullopt)
            << c.name;
        EXPECT_EQ(fertileOffset(f.highestLikelihoodEnd), c.peak ? std::optional(c.peak->second) : std::nullopt)
            << c.name;
        EXPECT_EQ(fertileOffset(f.estimatedOvulationStart),
                  c.ovulation ? std::optional(c.ovulation->first) : std::nullopt)
            << c.name;
        EXPECT_EQ(fertileOffset(f.estimatedOvulationEnd),
                  c.ovulation ? std::optional(c.ovulation->second) : std::nullopt)
            << c.name;
        EXPECT_EQ(fertileOffset(f.coverageEnd), c.coverageEnd) << c.name;
        // Comparing two booleans checks both directions: the id must be there with mucus and
        // missing without it.
        EXPECT_EQ(f.evidenceIds.contains(u"acog-fertility-awareness"_s), c.mucusEvidence) << c.name;
        // removeDuplicates() changes the list it is called on and returns how many entries it
        // dropped, so it runs on a copy and 0 means that no id is repeated.
        EXPECT_EQ(QStringList(f.evidenceIds).removeDuplicates(), 0) << c.name;
    }
}

// Most rows carry a positive LH test, the strongest signal, to show that it cannot override a
// reason for silence. Suppressed and unavailable are separate results: the first has a
// contraceptive cause, the second lacks a usable cycle or period prediction.
TEST(FertilityPrediction, SilentUnderContraceptionOrWithoutData)
{
    const QList<CycleDayLog> lh{fertileLog(12, positiveLhTest)};
    const CycleSettings ring({.userId = u"u1"_s, .contraceptionMethod = CycleContraceptionMethod::ring});
    const CycleSettings none(u"u1"_s);
    // Day 3 lies inside the current cycle, and even an unknown type of emergency contraception is
    // enough to suppress the window.
    const QList<CycleDayLog> ecAndLh{
        fertileLog(12, positiveLhTest),
        fertileLog(3, {.emergencyContraception = CycleEmergencyContraceptionType::unknown})};
    // Day -3 belongs to the cycle before, the counterpart to the day 3 log above.
    const QList<CycleDayLog> ecBefore{
        fertileLog(-3, {.emergencyContraception = CycleEmergencyContraceptionType::unknown})};
    const CyclePrediction noData = CyclePrediction::empty(fc(14));
    // Apart from its id, it differs from fertileCycle() just in the bleeding context, so that
    // field alone causes the unavailable result.
    const MenstrualCycle hormonal({.id = u"h"_s,
                                   .userId = u"u1"_s,
                                   .startDate = fertileC,
                                   .bleedingContext = CycleBleedingContext::hormonalRegimen,
                                   .createdAt = fertileC,
                                   .updatedAt = fertileC});
    struct Case {
        const char *name;
        QList<MenstrualCycle> cycles;
        QList<CycleDayLog> logs;
        CyclePrediction prediction;
        // A reference to one of the settings declared above, which must outlive the table.
        const CycleSettings &settings;
        // The whole value is compared, so a suppressed result that still carried a window would
        // fail as well.
        CycleFertilityPrediction expected;
    };
    const Case cases[] = {
        {"a method in use, even with LH",
         {fertileCycle()},
         lh,
         fertilePeriodWindow(27, 31),
         ring,
         CycleFertilityPrediction::suppressedByContraception()},
        {"emergency contraception in the cycle",
         {fertileCycle()},
         ecAndLh,
         fertilePeriodWindow(27, 31),
         none,
         CycleFertilityPrediction::suppressedByEmergencyContraception()},
        {"insufficient data", {fertileCycle()}, lh, noData, none, CycleFertilityPrediction::unavailable()},
        {"no natural cycle",
         {hormonal},
         lh,
         fertilePeriodWindow(27, 31),
         none,
         CycleFertilityPrediction::unavailable()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FertilityPredictionEngine().calculate(fc(14), c.cycles, c.logs, c.prediction, c.settings), c.expected)
            << c.name;
    // Emergency contraception of the previous cycle does not count.
    EXPECT_EQ(FertilityPredictionEngine()
                  .calculate(fc(14), {fertileCycle()}, ecBefore, fertilePeriodWindow(27, 31), none)
                  .status,
              CycleFertilityPredictionStatus::available);
}

// With the test on day 12 the window is 8..14, the peak 11..14 and the coverage 0..31. Days inside
// the coverage but outside the window are lower, and days outside the coverage are unknown rather
// than lower.
TEST(FertilityPrediction, LikelihoodOfEachDay)
{
    const CycleFertilityPrediction f =
        FertilityPredictionEngine().calculate(fc(14), {fertileCycle()}, {fertileLog(12, positiveLhTest)},
                                              fertilePeriodWindow(27, 31), CycleSettings(u"u1"_s));
    using L = CycleFertilityLikelihood;
    // Pairs on both sides of each boundary: -1 and 0, 7 and 8, 10 and 11, 14 and 15, 31 and 32. An
    // end that is off by one day fails here.
    const std::pair<int, L> days[] = {{-1, L::unknown}, {0, L::lower},         {7, L::lower},         {8, L::higher},
                                      {10, L::higher},  {11, L::peakEstimate}, {14, L::peakEstimate}, {15, L::lower},
                                      {31, L::lower},   {32, L::unknown}};
    // Asking at 15 hours into the day shows that the calendar day counts, not the time: day 31 is
    // still covered in the afternoon.
    for (const auto &[day, likelihood] : days)
        EXPECT_EQ(f.likelihoodOn(fc(day).add(std::chrono::hours(15))), likelihood) << day;
    EXPECT_EQ(CycleFertilityPrediction::suppressedByContraception().likelihoodOn(fc(12)), L::unknown);
}

// withFertility() returns a new prediction and leaves the one it is called on unchanged, which is
// why period can still serve as the reference afterwards.
TEST(FertilityPrediction, AttachedToThePrediction)
{
    const CyclePrediction period = fertilePeriodWindow(27, 31);
    const CycleFertilityPrediction lh = FertilityPredictionEngine().calculate(
        fc(14), {fertileCycle()}, {fertileLog(12, positiveLhTest)}, period, CycleSettings(u"u1"_s));
    const CyclePrediction withLh = period.withFertility(lh);
    EXPECT_EQ(fertileOffset(withLh.fertileWindowStart()), 8);
    EXPECT_EQ(fertileOffset(withLh.fertileWindowEnd()), 14);
    // A single ovulation date exists just when the range starts and ends on the same day; here it
    // is 13..14.
    EXPECT_FALSE(withLh.estimatedOvulationDate()) << "ovulation spans two days";
    EXPECT_EQ(withLh.nextPeriodWindowEnd(), period.nextPeriodWindowEnd());

    // Narrows the range to 13..13 so that the single date appears.
    CycleFertilityPrediction oneDay = lh;
    oneDay.estimatedOvulationEnd = oneDay.estimatedOvulationStart;
    // Same period details as before, but with evidence ids, since fertilePeriodWindow() passes
    // none and a merge would have nothing to keep.
    const CyclePrediction withEvidence(CyclePredictionBasis::observedHistory, PredictionConfidence::medium,
                                       {u"asrm-natural-fertility-2022"_s, u"next-cycle-prediction-2022"_s}, fc(14), 4,
                                       5, period.details());
    const CyclePrediction pinned = withEvidence.withFertility(oneDay);
    EXPECT_EQ(fertileOffset(pinned.estimatedOvulationDate()), 13);
    // List equality also fixes the order, so appending the ids in another sequence fails.
    EXPECT_EQ(pinned.evidenceIds(),
              (QStringList{u"asrm-natural-fertility-2022"_s, u"next-cycle-prediction-2022"_s,
                           u"intercourse-timing-ovulation-1995"_s, u"acog-ovulation-evaluation"_s}))
        << "this prediction's ids, then the fertility part's new ones, each once";
}

} // namespace
} // namespace vevuvi
