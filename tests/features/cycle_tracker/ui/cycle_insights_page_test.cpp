// The insights section: the statistic tiles, the trend geometry and chips, the pattern rows,
// and which card the page shows as the analytics arrive.
#include "features/cycle_tracker/ui/cycle_insights_page.h"

#include "features/cycle_tracker/ui/cycle_insight_cards.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::loadedCycleState;

// Checks how cycle analytics turn into what the insights section shows, from static functions up
// to the live view. The first three tests feed hand-made numbers to the tile, trend and pattern
// code and read back texts, counts and coordinates. The last one drives a whole view through a
// scripted machine: states go in with set(), and the view's requests come back in the machine's
// events list. It waits for the first two requests before it pushes further states, so a repeated
// request would show up as a third event.
TEST(CycleInsightTiles, ValuesAndCaptions)
{
    struct Case {
        const char *name;
        CycleStatistics statistics;
        QString average;
        QString averageCaption;
        QString range;
        QString rangeCaption;
        QString spread;
        QString period;
        QString periodCaption;
    };
    // In the last case 28.44 is cut to one decimal, 2.0 and 5.0 lose their fraction, and the range
    // caption is 31 - 26 = 5 days. The period caption reads 1 from recordedPeriodCount alone and 3
    // from periodCount alone.
    const Case cases[] = {
        {"no interval",
         {},
         u"—"_s,
         u"۰ فاصله کامل ثبت\u200cشده"_s,
         u"—"_s,
         u"داده کافی نیست"_s,
         u"—"_s,
         u"—"_s,
         u"۰ پریود ثبت\u200cشده"_s},
        // A period still running has no length yet but is on record.
        {"one open period",
         {.recordedPeriodCount = 1},
         u"—"_s,
         u"۰ فاصله کامل ثبت\u200cشده"_s,
         u"—"_s,
         u"داده کافی نیست"_s,
         u"—"_s,
         u"—"_s,
         u"۱ پریود ثبت\u200cشده"_s},
        {"26 to 31",
         {.completedCycleCount = 3,
          .periodCount = 3,
          .averageCycleLengthDays = 28.44,
          .shortestCycleLengthDays = 26,
          .longestCycleLengthDays = 31,
          .cycleLengthStdDevDays = 2.0,
          .averagePeriodLengthDays = 5.0},
         u"۲۸٫۴ روز"_s,
         u"۳ فاصله کامل ثبت\u200cشده"_s,
         u"۲۶ تا ۳۱ روز"_s,
         u"۵ روز اختلاف"_s,
         u"۲ روز"_s,
         u"۵ روز"_s,
         u"۳ پریود ثبت\u200cشده"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto tiles = CycleStatisticsGrid::tilesFor({.statistics = c.statistics});
        // An ASSERT, because the lines below index into the list and must not run on a shorter
        // one.
        ASSERT_EQ(tiles.size(), 6);
        EXPECT_EQ(tiles[0].value, c.average);
        EXPECT_EQ(tiles[0].caption, c.averageCaption);
        // The period tile comes second, ahead of the range, so the indexes do not follow the field
        // order of Case.
        EXPECT_EQ(tiles[1].value, c.period);
        EXPECT_EQ(tiles[1].caption, c.periodCaption);
        EXPECT_EQ(tiles[2].value, c.range);
        EXPECT_EQ(tiles[2].caption, c.rangeCaption);
        EXPECT_EQ(tiles[3].value, c.spread);
    }
    EXPECT_EQ(CycleStatisticsGrid::columnsFor(699), 2);
    // The switch to three columns is inclusive: a width of exactly 700 already has them.
    EXPECT_EQ(CycleStatisticsGrid::columnsFor(700), 3);
}

TEST(CycleInsightTrend, GeometryValuesAndChips)
{
    const QSizeF size(346, 190);
    // Two equal values would leave a range of zero height, so the axis is widened by one day each
    // way, 27 to 29.
    const auto flat =
        CycleTrendPlot::geometry({{DateTime::local(2025, 1, 1), 28}, {DateTime::local(2025, 1, 29), 28}}, size);
    EXPECT_DOUBLE_EQ(flat.low, 27);
    EXPECT_DOUBLE_EQ(flat.high, 29);
    // Labels run from the top down. Four even steps from 29 to 27 are 29, 28.33, 27.67 and 27,
    // which round to 28 twice in the middle.
    EXPECT_EQ(flat.labels, (QStringList{u"۲۹"_s, u"۲۸"_s, u"۲۸"_s, u"۲۷"_s}));
    ASSERT_EQ(flat.points.size(), 2);
    // The plot starts 14 below the top and gives up 34 of the height in total, so its middle is 14
    // + 156 / 2 = 92.
    const double middle = 14 + (190 - 34) / 2.0;
    EXPECT_EQ(flat.points[0], QPointF(36, middle));
    EXPECT_EQ(flat.points[1], QPointF(346 - 10, middle));
    const auto one = CycleTrendPlot::geometry({{DateTime::local(2025, 1, 1), 1}}, size);
    EXPECT_DOUBLE_EQ(one.low, 0);
    EXPECT_DOUBLE_EQ(one.high, 2);

    QList<CycleTrendPoint> points;
    // Lengths repeat 27, 28, 29. The last point, i = 11, has 27 + 2 = 29 days but no period
    // length.
    for (int i = 0; i < 12; ++i)
        points << CycleTrendPoint{DateTime::local(2024, 1 + i, 3), 27 + i % 3,
                                  i == 11 ? std::nullopt : std::optional(5)};
    const CycleTrendChart cycles(points, CycleTrendMetric::cycleLength, CycleCalendarSystem::gregorian);
    ASSERT_NE(cycles.plot(), nullptr);
    EXPECT_EQ(cycles.chips().size(), 6);
    EXPECT_TRUE(cycles.chips().back().endsWith(u" • ۲۹ روز"_s));
    // The point without a period length is left out, not counted as zero: 12 - 1 = 11.
    EXPECT_EQ(CycleTrendChart::valuesOf(points, CycleTrendMetric::periodLength).size(), 11);

    const CycleTrendChart single(points.mid(0, 1), CycleTrendMetric::periodLength, CycleCalendarSystem::persian);
    // One point makes no trend line, so the empty text takes the plot's place while the point
    // still gets its chip.
    EXPECT_EQ(single.plot(), nullptr);
    EXPECT_FALSE(single.emptyText().isEmpty());
    EXPECT_EQ(single.chips().size(), 1);
}

TEST(CycleInsightPatterns, RowsPercentagesAndCaptions)
{
    CycleAnalyticsSnapshot analytics;
    analytics.loggedCycleCount = 3;
    // Eight symptoms go in and six rows come out. The numbers are days, periods with the symptom
    // and logged periods, so 2 of 3 gives 66.7, shown as 67 percent.
    for (int i = 0; i < 8; ++i)
        analytics.symptomFrequencies << CycleSymptomFrequency{CycleSymptomType(i), 5, 2, 3};
    analytics.bleedingFrequencies = {{BleedingIntensity::unspecified, 4, 4}};
    std::unique_ptr<CyclePatternCard> symptoms(makeCycleSymptomFrequencyCard(analytics));
    ASSERT_EQ(symptoms->rows().size(), 6);
    EXPECT_EQ(CyclePatternCard::percentText(symptoms->rows()[0].percent), u"۶۷٪"_s);
    EXPECT_EQ(symptoms->rows()[0].caption, u"۲ از ۳ پریود • ۵ روز"_s);
    std::unique_ptr<CyclePatternCard> bleeding(makeCycleBleedingDistributionCard(analytics));
    ASSERT_EQ(bleeding->rows().size(), 1);
    EXPECT_EQ(bleeding->rows()[0].label, u"ثبت شده"_s);
    EXPECT_EQ(CyclePatternCard::percentText(bleeding->rows()[0].percent), u"۱۰۰٪"_s);
    // Without pain data the maker still returns a card, only with no rows.
    std::unique_ptr<CyclePatternCard> pain(makeCyclePainPatternCard(analytics));
    EXPECT_TRUE(pain->rows().isEmpty());

    // Without logged cycles every row reads zero and the description says so.
    analytics.loggedCycleCount = 0;
    // The rows carry their own logged count, so clearing the snapshot's alone would not test the
    // division by zero.
    for (CycleSymptomFrequency &f : analytics.symptomFrequencies)
        f.loggedCycleCount = 0;
    std::unique_ptr<CyclePatternCard> none(makeCycleSymptomFrequencyCard(analytics));
    EXPECT_EQ(CyclePatternCard::percentText(none->rows()[0].percent), u"۰٪"_s);
    EXPECT_EQ(none->description(), u"هنوز ثبت کافی برای مقایسه پریودها ندارید."_s);
    // Out-of-range input is clamped to 0 and 100 instead of being printed as it is.
    EXPECT_EQ(CyclePatternCard::percentText(250), u"۱۰۰٪"_s);
    EXPECT_EQ(CyclePatternCard::percentText(-4), u"۰٪"_s);
}

TEST(CycleInsightsViewFlow, RequestsOnce_LoadingEmptyCards_RefreshKeepsTheCards)
{
    auto machine = std::make_shared<testing::ScriptedCycleMachine>();
    CycleTrackingState state = loadedCycleState(false);
    state.analyticsLoading = true;
    machine->set(state);
    CycleInsightsView view(machine, {});
    // The wait ends at two or more events, and the exact check after it catches a surplus one.
    testing::pumpUntil([&] { return machine->events.size() >= 2; });
    ASSERT_EQ(machine->events.size(), 2U);
    EXPECT_TRUE(std::holds_alternative<CycleAnalyticsRequested>(machine->events[0]));
    EXPECT_TRUE(std::holds_alternative<CycleLifeAnalyticsRequested>(machine->events[1]));
    EXPECT_EQ(view.shown(), CycleInsightsView::Shown::loading);

    state.analyticsLoading = false;
    // A snapshot that is present but has zero counts is still empty, so having a value is not
    // enough for the cards.
    state.analytics = CycleAnalyticsSnapshot{};
    machine->set(state);
    EXPECT_EQ(view.shown(), CycleInsightsView::Shown::empty);

    state.analytics->loggedDayCount = 4;
    state.analytics->loggedCycleCount = 2;
    machine->set(state);
    EXPECT_EQ(view.shown(), CycleInsightsView::Shown::cards);
    QWidget *cards = view.cards();
    EXPECT_FALSE(view.isRefreshing());
    // Loading with analytics already at hand is a refresh: the same cards widget must stay, and
    // only the refreshing flag changes.
    state.analyticsLoading = true;
    machine->set(state);
    EXPECT_EQ(view.cards(), cards);
    EXPECT_TRUE(view.isRefreshing());
    // Gives a repeated request time to arrive before the count is checked again.
    testing::pumpTurns(5, 5);
    EXPECT_EQ(machine->events.size(), 2U);

    struct Quality {
        int cycles;
        int text;
    };
    // One sample from each band. The loop then pins the edges: 1 belongs with 0, 3 with 2, and 4
    // starts the top band.
    const QString texts[] = {CycleInsightsView::dataQualityText(0), CycleInsightsView::dataQualityText(2),
                             CycleInsightsView::dataQualityText(4)};
    for (const Quality q : {Quality{1, 0}, Quality{2, 1}, Quality{3, 1}, Quality{4, 2}})
        EXPECT_EQ(CycleInsightsView::dataQualityText(q.cycles), texts[q.text]) << q.cycles;
    EXPECT_NE(texts[0], texts[1]);
    EXPECT_NE(texts[1], texts[2]);
}

} // namespace
} // namespace vevuvi
