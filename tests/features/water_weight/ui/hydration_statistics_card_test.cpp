// The water trend card: its ranges, figures, trend note and the chart's first day and points.
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/typography_tokens.h"
#include "features/water_weight/domain/services/water_weight_statistics_calculator.h"
#include "features/water_weight/ui/hydration_statistics_card.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

WaterIntake at(const QString &id, double ml, DateTime when)
{
    return WaterIntake{id, ml, when, HealthRecordSource::manual};
}

// The fonts are loaded before a card is built. The clock stands at noon on 21 March 2025, so seven
// days begin on 15 March.
class HydrationStatisticsCardTest : public ::testing::Test {
protected:
    void SetUp() override { TypographyTokens::ensureFontsLoaded(); }
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 21, 12, 0));
};

TEST_F(HydrationStatisticsCardTest, ANewCardShowsSevenDaysAndNinetyAfterTheSwitch)
{
    HydrationStatisticsCard card(clock);
    card.setData({at(u"a"_s, 2000, DateTime::local(2025, 3, 21, 9, 0))}, 2500);
    EXPECT_EQ(card.range(), HydrationStatsRange::sevenDays);
    ASSERT_TRUE(card.chart()->values());
    EXPECT_EQ(card.chart()->values()->size(), 7);
    EXPECT_EQ(card.chart()->startDate(), DateTime::local(2025, 3, 15));
    EXPECT_EQ(hydrationDateLabel(card.chart()->startDate(), 0), u"۲۵/۱۲"_s);
    EXPECT_EQ(card.chart()->values()->last(), 2000);

    card.selectRange(HydrationStatsRange::ninetyDays);
    EXPECT_EQ(card.chart()->values()->size(), 90);
    // The middle label is at (90 - 1) / 2 = 44, rounded down.
    EXPECT_EQ(hydrationDateLabelIndices(90), (QList<int>{0, 44, 89}));
    EXPECT_EQ(hydrationRangeLabel(HydrationStatsRange::ninetyDays), u"۳ ماه"_s);
}

TEST_F(HydrationStatisticsCardTest, FiguresAndTheTrendNote)
{
    // The current week holds 3 × 2500 + 3000 = 10500 ml, which is 1500 a day over seven days. Four
    // of seven days give 57 percent, and (1500 - 2000) / 2000 gives the 25 percent less in the
    // note.
    HydrationStatisticsCard card(clock);
    // Four of seven days at the goal or above; the week before averaged 2000 a day.
    QList<WaterIntake> intakes;
    const DateTime today = DateTime::local(2025, 3, 21, 9, 0);
    for (int day = 0; day < 3; ++day)
        intakes.append(at(u"g%1"_s.arg(day), 2500, today.subtract(std::chrono::hours(24 * day))));
    intakes.append(at(u"h"_s, 3000, today.subtract(std::chrono::hours(24 * 3))));
    for (int day = 7; day < 14; ++day)
        intakes.append(at(u"p%1"_s.arg(day), 2000, today.subtract(std::chrono::hours(24 * day))));
    card.setData(intakes, 2500);
    EXPECT_EQ(card.goalMetText()->text(), u"۵۷٪"_s);
    EXPECT_EQ(card.loggedDaysText()->text(), u"۴"_s);
    // The two characters are the left-to-right isolate and its end, which keep number and unit in
    // order inside right-to-left text.
    EXPECT_EQ(card.averageText()->text(), QChar(0x2066) + u"۱۵۰۰ ml"_s + QChar(0x2069));
    // The card is never shown, so isVisible would be false in either case; isHidden tells whether
    // the note's container was hidden explicitly.
    EXPECT_FALSE(card.trendNoteText()->parentWidget()->isHidden());
    EXPECT_EQ(card.trendNoteText()->text(), u"میانگین این بازه ۲۵٪ کمتر از بازه قبلی بوده است."_s);

    // Nothing the week before: no note.
    card.setData(intakes.mid(0, 4), 2500);
    EXPECT_TRUE(card.trendNoteText()->parentWidget()->isHidden());
    // A change of exactly 0 is worded as more, not as less.
    EXPECT_EQ(hydrationTrendNoteText(0), u"میانگین این بازه ۰٪ بیشتر از بازه قبلی بوده است."_s);
}

// A year of intakes, eight a day at 08:00 … 22:00, oldest first or newest first.
QList<WaterIntake> yearOfIntakes(bool newestFirst)
{
    // The day argument 21 - day drops to zero and below for older days and relies on
    // DateTime::local carrying it into earlier months: day 21 gives 0 March, which is 28 February.
    // Amounts cycle through 150 to 400 ml, so neighbouring days differ; day 0 adds up to 2000 ml.
    QList<WaterIntake> year;
    for (int day = 364; day >= 0; --day) {
        for (int k = 0; k < 8; ++k)
            year.append(at(u"y%1-%2"_s.arg(day).arg(k), 150 + 50 * ((day + k) % 6),
                           DateTime::local(2025, 3, 21 - day, 8 + 2 * k)));
    }
    if (newestFirst)
        std::reverse(year.begin(), year.end());
    return year;
}

// Inherits the fonts and the clock from the plain fixture and adds the parameters: the range, and
// whether the list is newest first.
class HydrationStatisticsCardYearTest : public HydrationStatisticsCardTest,
                                        public ::testing::WithParamInterface<std::tuple<HydrationStatsRange, bool>> {};

// The figures over a year are those of the whole year, summed from the intakes of the range and
// the one before it only, however the list is ordered.
TEST_P(HydrationStatisticsCardYearTest, AYearCountsOnlyTheTwoRanges)
{
    const auto [range, newestFirst] = GetParam();
    const int days = hydrationRangeDays(range);
    const QList<WaterIntake> year = yearOfIntakes(newestFirst);
    HydrationStatisticsCard card(clock);
    // The range is chosen while the card is still empty, so setData must respect a range selected
    // earlier.
    card.selectRange(range);
    card.setData(year, 2500);

    // Two ranges of eight intakes a day: 112, 480 or 1440. Today's intakes up to 22:00 are
    // included although the clock says noon, because the range ends with the whole day.
    EXPECT_EQ(card.countedIntakes(), 2 * days * 8);
    // The reference result gets the whole list, so a card that skipped an intake it needed would
    // differ from it.
    const HydrationStatistics whole = WaterWeightStatisticsCalculator::hydration(days, year, clock->now(), 2500);
    EXPECT_EQ(card.statistics().loggedDays, whole.loggedDays);
    EXPECT_DOUBLE_EQ(card.statistics().averageDailyMl, whole.averageDailyMl);
    EXPECT_DOUBLE_EQ(card.statistics().goalMetRatio, whole.goalMetRatio);
    EXPECT_DOUBLE_EQ(card.statistics().previousAverageDailyMl, whole.previousAverageDailyMl);
    QList<double> totals;
    // A std::map is walked in ascending key order, so the totals line up with the chart's values,
    // oldest day first.
    for (const auto &[index, total] : WaterWeightStatisticsCalculator::hydrationDailyTotals(days, year, clock->now()))
        totals.append(total);
    ASSERT_TRUE(card.chart()->values());
    EXPECT_EQ(*card.chart()->values(), totals);
}

// Three ranges in two orders make six runs.
INSTANTIATE_TEST_SUITE_P(RangesAndOrders, HydrationStatisticsCardYearTest,
                         ::testing::Combine(::testing::Values(HydrationStatsRange::sevenDays,
                                                              HydrationStatsRange::thirtyDays,
                                                              HydrationStatsRange::ninetyDays),
                                            ::testing::Bool()));

} // namespace
} // namespace vevuvi
