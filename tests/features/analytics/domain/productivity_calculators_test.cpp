// The completion rate, the day's score, the trend of a range and the insight messages.
#include "features/analytics/domain/completion_rate_calculator.h"
#include "features/analytics/domain/correlation_result.h"
#include "features/analytics/domain/daily_metric.h"
#include "features/analytics/domain/insight_generator.h"
#include "features/analytics/domain/productivity_score_calculator.h"
#include "features/analytics/domain/trend_analyzer.h"

#include "support/persian_text.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Pins the numbers and wording that four analytics calculators derive from lists of daily metrics.
// Small builders make days that carry just the fields a test needs, and the tests pass them
// straight to a calculator with no repository or clock in between. The score and trend rules run
// as parameterized tables whose rows name their case. The insight tests go through the generator
// with daily scores, so they depend on the trend thresholds checked earlier as well as on the
// generator's own limits and priorities.
DailyMetric dayWithScore(int day, double score)
{
    DailyMetric metric = DailyMetric::emptyOn(DateTime::local(2024, 5, day));
    metric.productivityScore = score;
    return metric;
}

// Scores are laid on consecutive days from 1 May 2024, so list order is also date order: {10, 20}
// gives 10 on the 1st and 20 on the 2nd.
QList<DailyMetric> daysWithScores(const QList<double> &scores)
{
    QList<DailyMetric> metrics;
    for (qsizetype i = 0; i < scores.size(); ++i)
        metrics.append(dayWithScore(int(i) + 1, scores[i]));
    return metrics;
}

// The date is fixed, so several of these days in one list share 1 May; the rate is expected to
// come from the counts alone.
DailyMetric dayWithTasks(int created, int completed)
{
    DailyMetric metric = DailyMetric::emptyOn(DateTime::local(2024, 5, 1));
    metric.tasksCreated = created;
    metric.tasksCompleted = completed;
    return metric;
}

TEST(CompletionRateCalculatorTest, SumsTheRangeBeforeDividing)
{
    const CompletionRateCalculator calculator;
    EXPECT_EQ(calculator.calculate({}), 0.0);
    // No tasks at all must give 0 and not the NaN of 0 / 0.
    EXPECT_EQ(calculator.calculate({dayWithTasks(0, 0)}), 0.0);
    // Completions on a day that created nothing count as a full rate, so a zero divisor does not
    // always mean 0.
    EXPECT_EQ(calculator.calculate({dayWithTasks(0, 2)}), 1.0);
    // Created sums to 4 + 0 + 4 = 8 and completed to 1 + 2 + 1 = 4, hence 0.5. Averaging the daily
    // rates 0.25, 1.0 and 0.25 would also give 0.5, so the result here is the ratio of the sums
    // and the mean alike at 4 / 8.
    EXPECT_DOUBLE_EQ(calculator.calculate({dayWithTasks(4, 1), dayWithTasks(0, 2), dayWithTasks(4, 1)}), 0.5);
}

// Energy is optional because a missing value and a recorded 0 score differently: the empty day
// still earns 5 points, while the capped rows pass 0 to keep energy out of their totals.
struct ScoreCase {
    const char *name;
    int created;
    int completed;
    int focusMinutes;
    int habits;
    std::optional<int> energy;
    double score;
};

class ProductivityScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ProductivityScoreTest, WeighsTheDay)
{
    const ScoreCase &c = GetParam();
    DailyMetric metric = dayWithTasks(c.created, c.completed);
    metric.focusMinutes = c.focusMinutes;
    metric.habitCompletions = c.habits;
    metric.energyScore = c.energy;
    metric.productivityScore = 99.0; // the old score plays no part
    EXPECT_DOUBLE_EQ(ProductivityScoreCalculator().calculate(metric), c.score);
}

// With full marks of 45 for tasks, 30 for focus, 15 for habits and 10 for energy, the mixed day is
// 2/3 of 45, 60/120 of 30, 1/3 of 15 and 8/10 of 10: 30 + 15 + 5 + 8 = 58. Missing energy counts
// as half its share, which is the empty day's 5.
INSTANTIATE_TEST_SUITE_P(Days, ProductivityScoreTest,
                         ::testing::Values(ScoreCase{"emptyDay", 0, 0, 0, 0, std::nullopt, 5.0},
                                           ScoreCase{"mixedDay", 3, 2, 60, 1, 8, 58.0},
                                           ScoreCase{"focusCapsAt120", 0, 0, 300, 0, 0, 30.0},
                                           ScoreCase{"focusAt120", 0, 0, 120, 0, 0, 30.0},
                                           ScoreCase{"habitsCapAt3", 0, 0, 0, 7, 0, 15.0},
                                           ScoreCase{"energyCapsAt10", 0, 0, 0, 0, 14, 10.0},
                                           ScoreCase{"everythingFull", 2, 2, 120, 3, 10, 100.0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ProductivityScoreCalculatorTest, MixedDay_IsExactlyFiftyEight)
{
    DailyMetric metric = dayWithTasks(3, 2);
    metric.focusMinutes = 60;
    metric.habitCompletions = 1;
    metric.energyScore = 8;
    // EXPECT_EQ demands the exact double, where the table's EXPECT_DOUBLE_EQ would let a few units
    // in the last place pass. A reordering of the sum that shifts the last bit fails here only.
    EXPECT_EQ(ProductivityScoreCalculator().calculate(metric), 58.0);
}

// Half the tasks done and full focus, weighted equally, give (0.5 + 1.0) / 2 = 75 %. Weights need
// not add up to 1 or 100, and when they add up to 0 the result is 0 instead of a division by zero.
TEST(ProductivityScoreCalculatorTest, Weights_AreDividedByTheirSumAndNoWeightGivesZero)
{
    DailyMetric metric = dayWithTasks(2, 1);
    metric.focusMinutes = 120;
    EXPECT_DOUBLE_EQ(
        ProductivityScoreCalculator({.taskWeight = 1, .focusWeight = 1, .habitWeight = 0, .energyWeight = 0})
            .calculate(metric),
        75.0);
    EXPECT_EQ(ProductivityScoreCalculator({0, 0, 0, 0}).calculate(metric), 0.0);
}

// The change is signed and relative to the older half's mean, in percent.
struct TrendCase {
    const char *name;
    QList<double> scores;
    TrendDirection direction;
    double change;
};

class TrendAnalyzerTest : public ::testing::TestWithParam<TrendCase> {};

TEST_P(TrendAnalyzerTest, ComparesTheNewerHalfWithTheOlder)
{
    const TrendAnalysis trend = TrendAnalyzer().analyze(daysWithScores(GetParam().scores));
    EXPECT_EQ(trend.direction, GetParam().direction);
    EXPECT_NEAR(trend.changePercent, GetParam().change, 1e-9);
}

// Three days are too few for a trend even when they climb steeply. A change of exactly 5 % either
// way is still stable. When the older half averages 0 there is nothing to divide by, so a newer
// mean of 2 is reported as 100 %, and zero against zero as no change.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TrendAnalyzerTest,
    ::testing::Values(TrendCase{"threeDays", {10, 50, 90}, TrendDirection::stable, 0.0},
                      TrendCase{"doubled", {10, 10, 20, 20}, TrendDirection::improving, 100.0},
                      TrendCase{"halved", {40, 40, 20, 20}, TrendDirection::declining, -50.0},
                      // Five days: the newer half is the last three.
                      TrendCase{"oddCount", {10, 10, 20, 20, 20}, TrendDirection::improving, 100.0},
                      TrendCase{"fivePercent", {20, 20, 21, 21}, TrendDirection::stable, 5.0},
                      TrendCase{"minusFivePercent", {20, 20, 19, 19}, TrendDirection::stable, -5.0},
                      TrendCase{"allZero", {0, 0, 0, 0}, TrendDirection::stable, 0.0},
                      TrendCase{"fromZero", {0, 0, 3, 1}, TrendDirection::improving, 100.0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TrendAnalyzerTest, SortsByDateFirst)
{
    QList<DailyMetric> metrics = daysWithScores({10, 10, 20, 20});
    // Read by position, the reversed list would be 20, 20, 10, 10, a fall of 50 %. The expected
    // rise of 100 % holds only if the dates decide the order.
    std::reverse(metrics.begin(), metrics.end());
    const TrendAnalysis trend = TrendAnalyzer().analyze(metrics);
    EXPECT_EQ(trend.direction, TrendDirection::improving);
    EXPECT_NEAR(trend.changePercent, 100.0, 1e-9);
}

// The label of the second quantity is fixed because it becomes part of the sentences compared
// below.
CorrelationResult correlationOf(const QString &id, const QString &xLabel, double coefficient, int sampleSize)
{
    CorrelationResult result;
    result.id = id;
    result.xLabel = xLabel;
    result.yLabel = u"عملکرد"_s;
    result.coefficient = coefficient;
    result.sampleSize = sampleSize;
    return result;
}

QStringList idsOf(const QList<InsightMessage> &messages)
{
    QStringList ids;
    for (const InsightMessage &message : messages)
        ids.append(message.id);
    return ids;
}

// Focus is set on every day so that a test decides whether the small-focus message can join the
// others.
QList<DailyMetric> focusedDays(const QList<double> &scores, int focusMinutes)
{
    QList<DailyMetric> metrics = daysWithScores(scores);
    for (DailyMetric &metric : metrics)
        metric.focusMinutes = focusMinutes;
    return metrics;
}

TEST(InsightGeneratorTest, NoMetrics_GiveOnlyNeedData)
{
    // A strong correlation over ten days is passed on purpose: without metrics it must not produce
    // a message of its own.
    const QList<InsightMessage> messages =
        InsightGenerator().generate({}, {correlationOf(u"sleep-performance"_s, u"ساعت خواب"_s, 0.9, 10)});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].id, u"need-data"_s);
    EXPECT_EQ(messages[0].priority, 0);
    EXPECT_FALSE(messages[0].text.isEmpty());
}

TEST(InsightGeneratorTest, ImprovingTrend_SaysTheRoundedChange)
{
    // An hour of focus a day keeps the small-focus message out, leaving the trend alone in the
    // list.
    const QList<InsightMessage> messages = InsightGenerator().generate(focusedDays({10, 10, 20, 20}, 60), {});
    ASSERT_EQ(idsOf(messages), QStringList{u"trend-up"_s});
    EXPECT_EQ(messages[0].priority, 10);
    EXPECT_PERSIAN_EQ(
        messages[0].text,
        u"امتیاز بهره‌وری در نیمهٔ اخیر حدود ۱۰۰٪ بهتر شده است."_s);

    // 12.5 % is said as 13 (halves away from zero).
    EXPECT_PERSIAN_EQ(
        InsightGenerator().generate(focusedDays({40, 40, 45, 45}, 60), {}).value(0).text,
        u"امتیاز بهره‌وری در نیمهٔ اخیر حدود ۱۳٪ بهتر شده است."_s);
}

TEST(InsightGeneratorTest, DecliningTrendAndSmallFocus_AddTheirMessages)
{
    // The mean falls from 40 to 20, and 24 focus minutes a day lie just under the limit.
    const QList<InsightMessage> messages = InsightGenerator().generate(focusedDays({40, 40, 20, 20}, 24), {});
    EXPECT_EQ(idsOf(messages), (QStringList{u"trend-down"_s, u"focus-small"_s}));
    EXPECT_EQ(messages[0].priority, 9);
    EXPECT_EQ(messages[1].priority, 5);
    // Flat scores and 25 minutes, the first value that is no longer small, leave nothing to say.
    EXPECT_TRUE(InsightGenerator().generate(focusedDays({40, 40, 40, 40}, 25), {}).isEmpty());
}

TEST(InsightGeneratorTest, Correlation_NeedsMoreThanFourDaysAndACoefficientOfAtLeastThreeTenths)
{
    // Level scores and enough focus silence the other messages, so the list holds correlations
    // only.
    const QList<DailyMetric> steady = focusedDays({40, 40, 40, 40, 40}, 60);
    const QList<InsightMessage> messages =
        InsightGenerator().generate(steady, {correlationOf(u"sleep-performance"_s, u"ساعت خواب"_s, -0.45, 5),
                                             correlationOf(u"mood-performance"_s, u"خلق"_s, 0.9, 4),
                                             correlationOf(u"focus-performance"_s, u"دقایق تمرکز"_s, 0.29, 30),
                                             correlationOf(u"focus-performance"_s, u"دقایق تمرکز"_s, 0.3, 30)});
    // The strength is judged without its sign, so -0.45 over 5 days passes while 0.9 over 4 days
    // does not. Of the two focus entries, 0.29 is dropped and 0.3 kept. A negative coefficient
    // turns the sentence's second half into a decrease.
    ASSERT_EQ(idsOf(messages), (QStringList{u"corr-sleep-performance"_s, u"corr-focus-performance"_s}));
    EXPECT_EQ(messages[0].priority, 7);
    EXPECT_PERSIAN_EQ(
        messages[0].text,
        u"در داده‌های تو، افزایش ساعت خواب معمولاً با کاهش عملکرد همراه بوده است."_s);
    EXPECT_PERSIAN_EQ(
        messages[1].text,
        u"در داده‌های تو، افزایش دقایق تمرکز معمولاً با افزایش عملکرد همراه بوده است."_s);
}

TEST(InsightGeneratorTest, KeepsSixByPriorityWithTrendFirstAndEqualOnesInOrder)
{
    QList<CorrelationResult> correlations;
    for (int i = 1; i <= 7; ++i)
        correlations.append(correlationOf(u"c%1"_s.arg(i), u"x"_s, 0.5, 10));
    // The trend has priority 10 and the seven correlations 7, so at least eight messages compete
    // for six places. c6 and c7 fall away because equal priorities keep their input order; an
    // unstable sort could break this.
    const QList<InsightMessage> messages = InsightGenerator().generate(focusedDays({10, 10, 20, 20}, 0), correlations);
    EXPECT_EQ(idsOf(messages),
              (QStringList{u"trend-up"_s, u"corr-c1"_s, u"corr-c2"_s, u"corr-c3"_s, u"corr-c4"_s, u"corr-c5"_s}));
}

} // namespace
} // namespace vevuvi
