// The cycle-and-life block of the insights: metric texts, the chart's geometry, and which cards
// it shows for a snapshot, keeping a chosen metric only while the snapshot has it.
#include "features/cycle_tracker/ui/cycle_life_connections.h"

#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "support/animation_time.h"
#include "support/event_pump.h"

#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Checks the block that links the cycle with everyday metrics: how a value is written, how chart
// points are placed, and which content a snapshot leads to. This helper supplies the metric
// summaries for the chart and block tests, with fixed counts and mean. The block tests push
// snapshots through setInputs(), where the second argument says whether loading is under way, and
// read the result back from the same block, so every step builds on the one before. The last test
// also changes the global motion policy and sets it back at its end.
CycleLifeMetricSummary lifeSummary(CycleLifeMetric metric, QList<CycleLifeMetricPoint> points)
{
    return {.metric = metric, .points = std::move(points), .sampleCount = 12, .cycleCount = 3, .mean = 452.4};
}

TEST(CycleLifeTexts, MetricValuesInAsciiDigits)
{
    struct Case {
        CycleLifeMetric metric;
        double value;
        QString full;
        QString shortText;
    };
    // Sleep is given in minutes: 452.4 is 7 h 32 min in full and 452.4 / 60 = 7.54, so 7.5, in
    // short. The full form leaves out a zero part, as 480 and 45 show, while the short form keeps
    // its decimal. Weight deviation carries its sign, plus included.
    const Case cases[] = {
        {CycleLifeMetric::sleepDuration, 452.4, u"۷ س و ۳۲ د"_s, u"۷٫۵س"_s},
        {CycleLifeMetric::sleepDuration, 480, u"۸ ساعت"_s, u"۸٫۰س"_s},
        {CycleLifeMetric::sleepDuration, 45, u"۴۵ دقیقه"_s, u"۰٫۸س"_s},
        {CycleLifeMetric::mood, 6.4, u"۶٫۴ / ۱۰"_s, u"۶٫۴"_s},
        {CycleLifeMetric::focusMinutes, 42.6, u"۴۳ دقیقه"_s, u"۴۳د"_s},
        {CycleLifeMetric::productivity, 71.2, u"۷۱٪"_s, u"۷۱٪"_s},
        {CycleLifeMetric::weightDeviation, 0.3, u"+۰٫۳ کیلو"_s, u"+۰٫۳"_s},
        {CycleLifeMetric::weightDeviation, -0.4, u"-۰٫۴ کیلو"_s, u"-۰٫۴"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.full.toStdString());
        EXPECT_EQ(cycleLifeMetricText(c.metric, c.value), c.full);
        EXPECT_EQ(cycleLifeShortValue(c.metric, c.value), c.shortText);
    }
}

TEST(CycleLifeChart, RangeDotsAndSpan)
{
    const QSizeF size(348, 205);
    const auto sleep = CycleLifeMetricChart::geometry({{1, 420, 2}, {2, 480, 1}}, size);
    // The values span 480 - 420 = 60 and the axis adds 12 percent of that, 7.2, at each end. In
    // hours the ends are 8.12 and 6.88, hence the labels 8.1 and 6.9 below.
    EXPECT_NEAR(sleep.low, 412.8, 1e-9);
    EXPECT_NEAR(sleep.high, 487.2, 1e-9);
    EXPECT_EQ(cycleLifeShortValue(CycleLifeMetric::sleepDuration, sleep.high), u"۸٫۱س"_s);
    EXPECT_EQ(cycleLifeShortValue(CycleLifeMetric::sleepDuration, sleep.low), u"۶٫۹س"_s);
    EXPECT_DOUBLE_EQ(sleep.points[0].x(), 38);
    EXPECT_DOUBLE_EQ(sleep.points[1].x(), 348 - 10);
    // The dot size follows the third number of a point: 2 gives the larger dot and 1 the smaller.
    EXPECT_EQ(sleep.radii, (QList<double>{4.5, 3.2}));

    const auto flat = CycleLifeMetricChart::geometry({{2, 6, 2}, {9, 6, 2}}, size);
    // Equal values have no span to take a percentage of, so the axis goes one unit each way and
    // the dots sit at half height, 12 + 163 / 2 = 93.5.
    EXPECT_DOUBLE_EQ(flat.low, 5);
    EXPECT_DOUBLE_EQ(flat.high, 7);
    EXPECT_DOUBLE_EQ(flat.points[0].y(), 12 + (205 - 42) / 2.0);
    EXPECT_DOUBLE_EQ(flat.points[1].y(), flat.points[0].y());

    // A single point is too little for a chart.
    EXPECT_FALSE(CycleLifeMetricChart(lifeSummary(CycleLifeMetric::mood, {{3, 6, 1}})).drawsChart());
}

TEST(CycleLifeBlock, CardsFollowTheSnapshot_AChoiceLastsWhileItsMetricDoes)
{
    CycleLifeConnections block;
    block.setInputs(std::nullopt, true);
    EXPECT_EQ(block.shown(), CycleLifeConnections::Shown::loading);
    block.setInputs(std::nullopt, false);
    EXPECT_EQ(block.shown(), CycleLifeConnections::Shown::empty);
    // Linked days alone do not make content: this snapshot has no metrics.
    block.setInputs(CycleLifeAnalyticsSnapshot{.linkedDayCount = 3}, false);
    EXPECT_EQ(block.shown(), CycleLifeConnections::Shown::empty);

    CycleLifeAnalyticsSnapshot snapshot{.linkedDayCount = 40, .linkedCycleCount = 3};
    snapshot.metrics = {lifeSummary(CycleLifeMetric::sleepDuration, {{1, 420, 2}, {2, 480, 2}}),
                        lifeSummary(CycleLifeMetric::productivity, {{1, 60, 2}, {2, 70, 2}})};
    block.setInputs(snapshot, false);
    EXPECT_EQ(block.shown(), CycleLifeConnections::Shown::content);
    // Metrics without insights bring up the no-pattern card, yet the metric part still shows,
    // starting with the first metric in the list.
    EXPECT_TRUE(block.showsNoPatternCard());
    EXPECT_EQ(block.shownMetric(), CycleLifeMetric::sleepDuration);
    // Built from the helper's fixed numbers: 12 samples, 3 periods and a mean of 452.4 minutes.
    EXPECT_EQ(block.headlineText(), u"۱۲ ثبت در ۳ پریود · میانگین ۷ س و ۳۲ د"_s);

    for (int i = 0; i < 6; ++i)
        snapshot.insights << CyclePersonalInsight{.metric = CycleLifeMetric::sleepDuration, .title = u"t"_s};
    // Six insights are cut to four tiles, and loading with a snapshot present counts as a refresh
    // instead of bringing back the loading state.
    block.setInputs(snapshot, true);
    EXPECT_EQ(block.insightTileCount(), 4);
    EXPECT_TRUE(block.isRefreshing());

    block.selectMetric(CycleLifeMetric::productivity);
    EXPECT_EQ(block.shownMetric(), CycleLifeMetric::productivity);
    // Takes away the chosen metric, so the block has to fall back to the first one left.
    snapshot.metrics.removeLast();
    block.setInputs(snapshot, false);
    EXPECT_EQ(block.shownMetric(), CycleLifeMetric::sleepDuration);

    const QString texts[] = {CycleLifeConnections::dataQualityText(1), CycleLifeConnections::dataQualityText(2),
                             CycleLifeConnections::dataQualityText(3)};
    EXPECT_EQ(CycleLifeConnections::dataQualityText(0), texts[0]);
    EXPECT_NE(texts[0], texts[1]);
    EXPECT_NE(texts[1], texts[2]);
}

// Another metric cross-fades its chart in (260 ms); a new snapshot of the same metric puts the
// chart in place; under reduced motion the new chart is there at once.
TEST(CycleLifeBlock, AnotherMetricCrossFadesTheChart)
{
    // These settings are static and outlive the test, which is why its last lines put them back.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        CycleLifeAnalyticsSnapshot snapshot{.linkedDayCount = 40, .linkedCycleCount = 3};
        snapshot.metrics = {lifeSummary(CycleLifeMetric::sleepDuration, {{1, 420, 2}, {2, 480, 2}}),
                            lifeSummary(CycleLifeMetric::productivity, {{1, 60, 2}, {2, 70, 2}})};
        CycleLifeConnections block;
        block.resize(700, 1200);
        block.show();
        block.setInputs(snapshot, false);
        testing::pumpTurns(5, 3);
        AppAsyncStateSwitcher *holder = block.chartSwitch();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->child(), block.chart());

        // Only the loading flag differs here, so the chart must be placed without leaving an old
        // one behind.
        block.setInputs(snapshot, true);
        EXPECT_EQ(block.chartSwitch(), holder);
        EXPECT_EQ(holder->stack()->leavingCount(), 0) << "the same metric is drawn in place";

        block.selectMetric(CycleLifeMetric::productivity);
        EXPECT_EQ(block.chartSwitch(), holder);
        EXPECT_EQ(holder->child(), block.chart());
        if (reduced) {
            EXPECT_EQ(holder->stack()->leavingCount(), 0);
            continue;
        }
        // Checked with ASSERT first, since the entering driver is only read while a fade is
        // running.
        ASSERT_EQ(holder->stack()->leavingCount(), 1);
        EXPECT_EQ(holder->stack()->enteringDriver()->animation()->duration(), 260);
        // 300 ms is past the 260 ms fade, so the outgoing chart must be gone.
        testing::advanceAnimations(300ms);
        EXPECT_EQ(holder->stack()->leavingCount(), 0);
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

} // namespace
} // namespace vevuvi
