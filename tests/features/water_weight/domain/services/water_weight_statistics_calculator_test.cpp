/*
 * Checks the hydration and weight statistics against lists of intakes and weigh-ins placed around
 * a fixed end date. The end date lies in mid-afternoon, yet the ranges run over whole local days,
 * so entries at 00:00 and 23:59 mark which day counts. The calculator gets the end date as an
 * argument and never needs a clock here.
 */
#include "features/water_weight/domain/services/water_weight_statistics_calculator.h"

#include "core/errors/core_error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Calc = WaterWeightStatisticsCalculator;

// Wednesday 18 June 2025, 15:00.
const DateTime endDate = DateTime::local(2025, 6, 18, 15);

WaterIntake drink(const DateTime &at, double ml)
{
    return WaterIntake{.id = u"i"_s, .amountMl = ml, .consumedAt = at};
}

WeightEntry weighIn(const DateTime &at, double kg)
{
    return WeightEntry{.id = u"e"_s, .weightKg = kg, .recordedAt = at};
}

// With seven days the range is 12 to 18 June and the previous one 5 to 11 June. Averages divide by
// all seven days, not by the logged ones.
TEST(HydrationStatisticsTest, RangesAreTheCalendarDaysEndingWithTheEndDate)
{
    struct Case {
        const char *name;
        QList<WaterIntake> intakes;
        double goal;
        int logged;
        double average, goalMet, previous;
        std::optional<double> change;
    };
    // A day's intakes are summed before the goal is compared, and reaching it exactly counts: 1000
    // + 1000 meets 2000. A goal of 0 gives a ratio of 0. An intake of 0 ml still makes its day a
    // logged one, hence two logged days for the edges. In the last case the previous range
    // averages (14000 + 10500) / 7 = 3500.
    const Case cases[] = {
        {"two litres on one day",
         {drink(DateTime::local(2025, 6, 16, 8), 1000), drink(DateTime::local(2025, 6, 16, 20), 1000)},
         2000,
         1,
         2000.0 / 7,
         1.0 / 7,
         0,
         std::nullopt},
        {"no goal", {drink(DateTime::local(2025, 6, 16, 8), 3000)}, 0, 1, 3000.0 / 7, 0, 0, std::nullopt},
        {"end-day edges",
         {drink(DateTime::local(2025, 6, 18, 23, 59), 700), drink(DateTime::local(2025, 6, 19, 0, 0), 900),
          drink(DateTime::local(2025, 6, 12, 0, 0), 0)},
         2000,
         2,
         100,
         0,
         0,
         std::nullopt},
        {"previous range just before Thursday",
         {drink(DateTime::local(2025, 6, 12, 10), 2000 * 7), drink(DateTime::local(2025, 6, 11, 23, 59), 2000 * 7),
          drink(DateTime::local(2025, 6, 5, 0, 0), 1500 * 7), drink(DateTime::local(2025, 6, 4, 23), 99)},
         2500,
         1,
         2000,
         1.0 / 7,
         3500,
         (2000.0 - 3500) / 3500},
    };
    for (const Case &c : cases) {
        const HydrationStatistics s = Calc::hydration(7, c.intakes, endDate, c.goal);
        EXPECT_EQ(s.loggedDays, c.logged) << c.name;
        EXPECT_DOUBLE_EQ(s.averageDailyMl, c.average) << c.name;
        EXPECT_DOUBLE_EQ(s.goalMetRatio, c.goalMet) << c.name;
        EXPECT_DOUBLE_EQ(s.previousAverageDailyMl, c.previous) << c.name;
        EXPECT_EQ(s.changeRatio().has_value(), c.change.has_value()) << c.name;
        if (c.change)
            EXPECT_DOUBLE_EQ(*s.changeRatio(), *c.change) << c.name;
    }
}

TEST(HydrationStatisticsTest, DailyTotalsOldestFirstAndTheDayCountChecked)
{
    // Keys are day indexes from the oldest day, so 18 June is 6, and days without intakes are
    // present with 0.
    const std::map<int, double> totals =
        Calc::hydrationDailyTotals(7, {drink(DateTime::local(2025, 6, 18, 9), 400)}, endDate);
    EXPECT_EQ(totals, (std::map<int, double>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 400}}));
    // A day count of 0 gives an empty map here, while the two summaries throw.
    EXPECT_TRUE(Calc::hydrationDailyTotals(0, {}, endDate).empty());
    EXPECT_THROW(Calc::hydration(0, {}, endDate, 2000), ArgumentError);
    EXPECT_THROW(Calc::weight(0, {}, endDate), ArgumentError);
}

TEST(WeightStatisticsTest, FirstLatestAverageAndBoundsOfTheRange)
{
    // The list is out of order on purpose: first and latest must come from the dates. The 90 and
    // 60 kg entries fall just outside, leaving (80 + 78 + 79) / 3 = 79.
    const QList<WeightEntry> entries{
        weighIn(DateTime::local(2025, 6, 17, 7), 79),    weighIn(DateTime::local(2025, 6, 12, 0, 0), 80),
        weighIn(DateTime::local(2025, 6, 15, 7), 78),    weighIn(DateTime::local(2025, 6, 11, 23, 59), 90),
        weighIn(DateTime::local(2025, 6, 19, 0, 0), 60),
    };
    const WeightStatistics s = Calc::weight(7, entries, endDate);
    EXPECT_EQ(s.entryCount, 3);
    EXPECT_EQ(s.firstKg, 80);
    EXPECT_EQ(s.latestKg, 79);
    EXPECT_EQ(s.averageKg, 79);
    EXPECT_EQ(s.lowestKg, 78);
    EXPECT_EQ(s.highestKg, 80);
    EXPECT_EQ(s.changeKg(), -1);

    // One entry is both first and latest, so its change is 0; without entries the change has no
    // value.
    const WeightStatistics one =
        Calc::weight(7, {weighIn(DateTime::local(2025, 6, 18, 23, 59, 59, 999), 72.4)}, endDate);
    EXPECT_EQ(one.entryCount, 1);
    EXPECT_EQ(one.lowestKg, 72.4);
    EXPECT_EQ(one.changeKg(), 0);
    const WeightStatistics none = Calc::weight(7, {}, endDate);
    EXPECT_EQ(none.entryCount, 0);
    EXPECT_FALSE(none.averageKg);
    EXPECT_FALSE(none.changeKg());
}

} // namespace
} // namespace vevuvi
