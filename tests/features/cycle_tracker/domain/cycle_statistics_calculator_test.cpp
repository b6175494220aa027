// Cycle and period statistics, the trend and the logged frequencies.
#include "features/cycle_tracker/domain/cycle_analytics_calculator.h"

#include "features/cycle_tracker/domain/cycle_day.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const DateTime kStatsDay0 = DateTime::local(2025, 3, 1);

// Adds on the calendar, so each day stays at local midnight across clock changes. Negative offsets
// reach days before the first cycle.
DateTime statsDay(int n)
{
    return addCalendarDays(kStatsDay0, n);
}

// Turns lengths into dates. The first bleeding day counts, so 5 days from day 0 end on day 4; the
// length runs to the next start, so 28 days from day 0 put that on day 28. Without bleedDays no
// end is set, without length no next cycle.
MenstrualCycle statsCycle(const QString &id, int start, std::optional<int> bleedDays, std::optional<int> length,
                          CycleBleedingContext context = CycleBleedingContext::naturalCycle)
{
    MenstrualCycle::Fields f{.id = id, .userId = u"u1"_s, .startDate = statsDay(start), .bleedingContext = context};
    if (bleedDays) {
        f.periodEndDate = statsDay(start + *bleedDays - 1);
        f.periodEndStatus = PeriodEndStatus::ended;
    }
    if (length)
        f.nextCycleStartDate = statsDay(start + *length);
    return MenstrualCycle(f);
}

// Complete natural cycles of the given lengths in a row, oldest first, 5 bleeding days each.
QList<MenstrualCycle> cyclesOfLengths(const QList<int> &lengths)
{
    QList<MenstrualCycle> cycles;
    int start = 0;
    // Each cycle starts where the one before it ends: lengths of 26, 28 and 30 start at 0, 26 and
    // 54.
    for (qsizetype i = 0; i < lengths.size(); ++i) {
        cycles.append(statsCycle(u"s"_s + QString::number(i), start, 5, lengths[i]));
        start += lengths[i];
    }
    return cycles;
}

// Without a cycleId the log can be matched to a cycle only by its date.
CycleDayLog statsLog(const QString &id, int day, CycleDayObservations observations,
                     std::optional<QString> cycleId = std::nullopt)
{
    return CycleDayLog({.id = id,
                        .userId = u"u1"_s,
                        .date = statsDay(day),
                        .cycleId = std::move(cycleId),
                        .observations = std::move(observations)});
}

TEST(CycleStatisticsCalculator_Lengths, SummariseTheNewestTwelveCompleteNaturalCycles)
{
    struct Case {
        const char *name;
        QList<MenstrualCycle> cycles;
        CycleStatistics expected;
        // The history's natural periods, an open one among them.
        int recorded;
    };
    // Two old cycles of 40 days, then 28, 29 and 30 four times over. The newest twelve average 29
    // and eight of them are one day off, hence the deviation sqrt(8 / 12). If a 40 slipped in, the
    // longest length would show it.
    QList<int> fourteen = {40, 40};
    for (int i = 0; i < 12; ++i)
        fourteen.append(28 + i % 3);
    // The deviation divides by the number of cycles, not by one less: 26, 28 and 30 give (4 + 0 +
    // 4) / 3 under the root, and a single cycle gives 0 rather than nothing. In the hormonal row
    // the first record is left out of every figure, and the open one counts as recorded but not as
    // a period with a length, hence 2 against 1.
    const QList<Case> cases = {
        {"no cycles", {}, {}, 0},
        {"one of 28", cyclesOfLengths({28}), {1, 1, 28.0, 28, 28, 0.0, 5.0}, 1},
        {"26, 28 and 30", cyclesOfLengths({26, 28, 30}), {3, 3, 28.0, 26, 30, std::sqrt(8.0 / 3.0), 5.0}, 3},
        // The two oldest of 40 days drop out of the lengths; every period counts.
        {"fourteen", cyclesOfLengths(fourteen), {12, 14, 29.0, 28, 30, std::sqrt(8.0 / 12.0), 5.0}, 14},
        {"hormonal and open records",
         {statsCycle(u"h"_s, 0, 4, 28, CycleBleedingContext::hormonalRegimen), statsCycle(u"n"_s, 28, 6, 31),
          statsCycle(u"o"_s, 59, std::nullopt, std::nullopt)},
         {1, 1, 31.0, 31, 31, 0.0, 6.0},
         2},
        {"one period still running", {statsCycle(u"o"_s, 0, std::nullopt, std::nullopt)}, {}, 1},
    };
    const CycleStatisticsCalculator calculator;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CycleStatistics got = calculator.calculate(c.cycles);
        EXPECT_EQ(got.completedCycleCount, c.expected.completedCycleCount);
        EXPECT_EQ(got.periodCount, c.expected.periodCount);
        // Checked against its own column, since the expected statistics leave this field at its
        // default.
        EXPECT_EQ(got.recordedPeriodCount, c.recorded);
        EXPECT_EQ(got.shortestCycleLengthDays, c.expected.shortestCycleLengthDays);
        EXPECT_EQ(got.longestCycleLengthDays, c.expected.longestCycleLengthDays);
        EXPECT_EQ(got.averagePeriodLengthDays, c.expected.averagePeriodLengthDays);
        // Presence is compared first, so a value missing on one side fails here; the numbers are
        // then compared with a tolerance.
        EXPECT_EQ(got.averageCycleLengthDays.has_value(), c.expected.averageCycleLengthDays.has_value());
        EXPECT_EQ(got.cycleLengthStdDevDays.has_value(), c.expected.cycleLengthStdDevDays.has_value());
        if (got.averageCycleLengthDays && c.expected.averageCycleLengthDays) {
            EXPECT_DOUBLE_EQ(*got.averageCycleLengthDays, *c.expected.averageCycleLengthDays);
            EXPECT_NEAR(*got.cycleLengthStdDevDays, *c.expected.cycleLengthStdDevDays, 1e-12);
        }
    }
    // The same case against a plain number, so the check does not rest on the formula in the
    // table: the root of 8 / 3 is about 1.633.
    EXPECT_NEAR(*calculator.calculate(cyclesOfLengths({26, 28, 30})).cycleLengthStdDevDays, 1.633, 5e-4);
}

TEST(CycleStatisticsCalculator_Trend, TwelveNewestNaturalCyclesOldestFirst)
{
    // Thirteen cycles take 2 * 30 + 11 * 28 = 368 days, so the open one starts right after them.
    // That makes fourteen natural cycles; the newest twelve leave out the two of 30 days and begin
    // at day 60.
    QList<MenstrualCycle> cycles = cyclesOfLengths({30, 30, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28});
    cycles.append(statsCycle(u"open"_s, 368, std::nullopt, std::nullopt));
    // Newest of all but hormonal, so it must neither appear nor use up one of the twelve places.
    cycles.append(statsCycle(u"pill"_s, 500, 4, std::nullopt, CycleBleedingContext::hormonalRegimen));
    // The input now runs newest first, so the oldest-first order of the points has to come from
    // the calculator.
    std::reverse(cycles.begin(), cycles.end());
    const QList<CycleTrendPoint> points = CycleStatisticsCalculator().trendPoints(cycles);
    ASSERT_EQ(points.size(), 12);
    EXPECT_EQ(points.front().startDate, statsDay(60));
    EXPECT_EQ(points.front().cycleLengthDays, 28);
    EXPECT_EQ(points.front().periodLengthDays, 5);
    EXPECT_EQ(points.back().startDate, statsDay(368));
    EXPECT_FALSE(points.back().cycleLengthDays);
    EXPECT_FALSE(points.back().periodLengthDays);
    EXPECT_TRUE(CycleStatisticsCalculator().trendPoints({}).isEmpty());
}

TEST(CycleAnalyticsCalculator_Frequencies, CountDaysAndCyclesOfWhatWasLogged)
{
    using S = CycleSymptomType;
    using P = CyclePainLocation;
    using I = CycleIntensity;
    // Cycle a covers days 0 to 27 and b days 28 to 55; the hormonal record has no next start and
    // takes the days from 56 on.
    const QList<MenstrualCycle> cycles = {
        statsCycle(u"a"_s, 0, 5, 28),
        statsCycle(u"b"_s, 28, 5, 28),
        statsCycle(u"pill"_s, 56, 4, std::nullopt, CycleBleedingContext::hormonalRegimen),
    };
    const QList<CycleDayLog> logs = {
        // Before every cycle and linked to none that exists: counts days, no cycle.
        statsLog(u"l1"_s, -3, {.symptoms = {{S::acne, I::mild}}}, u"gone"_s),
        statsLog(u"l2"_s, -2, {.symptoms = {{S::acne, I::mild}}}),
        statsLog(u"l3"_s, -1, {.symptoms = {{S::acne, I::mild}, {S::acne, I::severe}}}),
        // In cycle a by its dates.
        statsLog(u"l4"_s, 2,
                 {.bleeding = BleedingIntensity::heavy,
                  .pain = {{P::lowerBack, I::mild}, {P::lowerBack, I::severe}},
                  .symptoms = {{S::headache, I::mild}}}),
        // In cycle b by its link, though its date is in a.
        statsLog(u"l5"_s, 3, {.bleeding = BleedingIntensity::spotting, .symptoms = {{S::headache, I::moderate}}},
                 u"b"_s),
        // Under the hormonal record by its dates.
        statsLog(u"l6"_s, 57, {.pain = {{P::head, I::moderate}}, .symptoms = {{S::bloating, I::mild}}}),
        // A note only: counted, adds nothing else.
        statsLog(u"l7"_s, 10, {.note = u"x"_s}),
        // Nothing recorded: not counted.
        statsLog(u"l8"_s, 11, {}),
    };
    const auto statistics = std::make_shared<const CycleStatisticsCalculator>();
    const CycleAnalyticsSnapshot snapshot =
        CalculateCycleAnalytics(std::make_shared<const CycleAnalyticsCalculator>(statistics, 12))(cycles, logs);

    EXPECT_EQ(snapshot.statistics, statistics->calculate(cycles));
    // The trend leaves the hormonal record out, while the count of logged cycles below includes
    // it.
    EXPECT_EQ(snapshot.trendPoints.size(), 2);
    EXPECT_EQ(snapshot.loggedDayCount, 7);
    // Cycle a counts through l4 and l7, b through the link of l5, and the hormonal record through
    // l6.
    EXPECT_EQ(snapshot.loggedCycleCount, 3);
    EXPECT_EQ(snapshot.painDayCount, 2);
    // Each row holds days, cycles and the 3 logged cycles. Acne has three days, the doubled entry
    // of l3 counting once, but no cycle, and so stands last: cycles rank before days.
    EXPECT_EQ(snapshot.symptomFrequencies, (QList<CycleSymptomFrequency>{
                                               {S::headache, 2, 2, 3},
                                               {S::bloating, 1, 1, 3},
                                               {S::acne, 3, 0, 3},
                                           }));
    // The two lower back entries of l4 make one day and keep the stronger intensity.
    EXPECT_EQ(snapshot.painFrequencies, (QList<CyclePainFrequency>{
                                            {P::lowerBack, 1, 1, 3, I::severe},
                                            {P::head, 1, 1, 3, I::moderate},
                                        }));
    // One day each out of the 2 days with bleeding, l4 and l5; days without bleeding are not in
    // the total.
    EXPECT_EQ(snapshot.bleedingFrequencies, (QList<CycleBleedingFrequency>{
                                                {BleedingIntensity::spotting, 1, 2},
                                                {BleedingIntensity::heavy, 1, 2},
                                            }));
}

TEST(CycleAnalyticsCalculator_Frequencies, NothingLoggedGivesEmptyLists)
{
    // Empty input has to leave every field at its default, the averages missing rather than zero.
    const CycleAnalyticsSnapshot snapshot =
        CycleAnalyticsCalculator(std::make_shared<const CycleStatisticsCalculator>()).calculate({}, {});
    EXPECT_EQ(snapshot, CycleAnalyticsSnapshot{});
}

} // namespace
} // namespace vevuvi
