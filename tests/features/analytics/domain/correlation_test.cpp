// The Pearson coefficient, the correlation of a daily measure, and how a correlation reads.
#include "features/analytics/domain/correlation_calculator.h"
#include "features/analytics/domain/correlation_result.h"
#include "features/analytics/domain/daily_metric.h"
#include "features/analytics/domain/pearson_calculator.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"
#include "support/persian_text.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the correlation code at three levels: the bare Pearson coefficient on number lists, the
// calculator that draws x and y out of daily metrics, and the result that words a coefficient as
// label, strength, direction and Persian sentence. The calculator tests go through
// sleepCorrelation with whole days. The result tests bypass the calculation and fill a result by
// hand through resultOf, so a reading can be checked for a coefficient its points would not
// produce. The two sentences declared first are the expected refusals for too few days and for
// values that do not vary.
const QString needThreeDays = u"برای تفسیر رابطه، حداقل ۳ روز دادهٔ مشترک لازم است."_s;
const QString needVariation =
    u"برای محاسبهٔ رابطه، داده‌ها باید در هر دو شاخص تغییر داشته باشند."_s;

struct PearsonCase {
    // Also becomes the suffix of the generated test name, so it must be unique and hold only
    // letters, digits and underscores.
    const char *name;
    QList<double> xs;
    QList<double> ys;
    double coefficient;
};

class PearsonTest : public ::testing::TestWithParam<PearsonCase> {};

TEST_P(PearsonTest, GivesTheCoefficient)
{
    EXPECT_NEAR(PearsonCalculator().calculate(GetParam().xs, GetParam().ys), GetParam().coefficient, 1e-12);
}

// Empty, single and constant series have no spread to divide by, and must give 0.0 instead of NaN.
// For "partial" both means are 2.5, the products of the deviations add up to 4 and each sum of
// squares is 5, so the coefficient is 4 / 5 = 0.8.
INSTANTIATE_TEST_SUITE_P(Series, PearsonTest,
                         ::testing::Values(PearsonCase{"together", {1, 2, 3}, {2, 4, 6}, 1.0},
                                           PearsonCase{"reversed", {1, 2, 3}, {3, 2, 1}, -1.0},
                                           PearsonCase{"empty", {}, {}, 0.0}, PearsonCase{"oneValue", {4}, {9}, 0.0},
                                           PearsonCase{"constantX", {5, 5, 5}, {1, 2, 3}, 0.0},
                                           PearsonCase{"constantY", {1, 2, 3}, {7, 7, 7}, 0.0},
                                           PearsonCase{"partial", {1, 2, 3, 4}, {1, 3, 2, 4}, 0.8}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PearsonCalculatorTest, UnequalLengths_Throw)
{
    // Three values cannot be paired with four, so the call has to throw rather than ignore the
    // extra one.
    const auto error = testing::expectThrows<ArgumentError>([] {
        PearsonCalculator().calculate({1, 2, 3}, {1, 2, 3, 4});
    });
    EXPECT_EQ(error.message(), u"Series must have equal length."_s);
}

DailyMetric metricWith(int day, std::optional<int> sleepMinutes, double score)
{
    DailyMetric metric = DailyMetric::emptyOn(DateTime::local(2024, 3, day));
    metric.sleepMinutes = sleepMinutes;
    metric.productivityScore = score;
    return metric;
}

// The x reader returns an optional so that a day without sleep can drop out; returning 0 would add
// a false point at zero hours.
CorrelationResult sleepCorrelation(const QList<DailyMetric> &metrics)
{
    return CorrelationCalculator().calculate(
        u"sleep-performance"_s, metrics, u"خواب و عملکرد"_s,
        [](const DailyMetric &m) -> std::optional<double> {
            if (!m.sleepMinutes)
                return std::nullopt;
            // Dividing by 60.0 keeps fractions of an hour: 390 minutes become 6.5, where integer
            // division would give 6.
            return *m.sleepMinutes / 60.0;
        },
        u"ساعت خواب"_s, [](const DailyMetric &m) { return m.productivityScore; });
}

TEST(CorrelationCalculatorTest, SkipsDaysWithoutTheMeasureOrWithoutAFiniteValue)
{
    // Day 2 lacks sleep and day 5 has a NaN score, so three of five days survive. Their points (6,
    // 40), (7, 50) and (8, 60) lie on one rising line, hence the coefficient of 1.
    const QList<DailyMetric> metrics = {metricWith(1, 360, 40), metricWith(2, std::nullopt, 90), metricWith(3, 420, 50),
                                        metricWith(4, 480, 60),
                                        metricWith(5, 300, std::numeric_limits<double>::quiet_NaN())};
    const CorrelationResult result = sleepCorrelation(metrics);
    EXPECT_EQ(result.id, u"sleep-performance"_s);
    EXPECT_EQ(result.xLabel, u"ساعت خواب"_s);
    EXPECT_EQ(result.yLabel, u"عملکرد"_s);
    EXPECT_EQ(result.sampleSize, 3);
    EXPECT_EQ(result.points, (QList<CorrelationPoint>{{6.0, 40.0}, {7.0, 50.0}, {8.0, 60.0}}));
    EXPECT_NEAR(result.coefficient, 1.0, 1e-12);
    EXPECT_EQ(result.coefficientLabel(), u"۱٫۰۰"_s);
    EXPECT_EQ(result.strength(), CorrelationStrength::veryStrong);
    EXPECT_EQ(result.direction(), CorrelationDirection::positive);
    EXPECT_PERSIAN_EQ(result.interpretation(), u"رابطهٔ بسیار قوی و مثبت"_s);
}

TEST(CorrelationCalculatorTest, NoDayWithTheMeasure_IsInsufficient)
{
    const CorrelationResult result =
        sleepCorrelation({metricWith(1, std::nullopt, 40), metricWith(2, std::nullopt, 50)});
    EXPECT_EQ(result.sampleSize, 0);
    EXPECT_TRUE(result.points.isEmpty());
    EXPECT_EQ(result.coefficient, 0.0);
    EXPECT_EQ(result.coefficientLabel(), u"—"_s);
    EXPECT_EQ(result.strength(), CorrelationStrength::insufficient);
    EXPECT_EQ(result.direction(), CorrelationDirection::none);
    EXPECT_PERSIAN_EQ(result.interpretation(), needThreeDays);
}

// Stores the coefficient as given, without deriving it from the points.
CorrelationResult resultOf(double coefficient, QList<CorrelationPoint> points)
{
    CorrelationResult result;
    result.id = u"mood-performance"_s;
    result.xLabel = u"خلق"_s;
    result.yLabel = u"عملکرد"_s;
    result.coefficient = coefficient;
    // Has to be read before the move below, which may leave the parameter empty.
    result.sampleSize = int(points.size());
    result.points = std::move(points);
    return result;
}

// Three points that differ on both axes, enough for a usable coefficient. Their own Pearson value
// would be 0.5, which the reading cases replace with theirs.
const QList<CorrelationPoint> varied = {{1, 10}, {2, 30}, {3, 20}};

TEST(CorrelationResultTest, WithoutVariation_HasNoLabelAndAsksForVariation)
{
    const struct {
        const char *name;
        QList<CorrelationPoint> points;
    } cases[] = {{"equal x", {{4, 10}, {4, 20}, {4, 30}}}, {"equal y", {{1, 50}, {2, 50}, {3, 50}}}};
    // Both cases have three points, so the day count is satisfied and the flat axis alone is what
    // withholds the label, strength and direction.
    for (const auto &c : cases) {
        const CorrelationResult result = resultOf(0.0, c.points);
        EXPECT_FALSE(result.hasVariation()) << c.name;
        EXPECT_FALSE(result.hasUsableCoefficient()) << c.name;
        EXPECT_EQ(result.coefficientLabel(), u"—"_s) << c.name;
        EXPECT_EQ(result.strength(), CorrelationStrength::insufficient) << c.name;
        EXPECT_EQ(result.direction(), CorrelationDirection::none) << c.name;
        EXPECT_PERSIAN_EQ(result.interpretation(), needVariation) << c.name;
    }
}

TEST(CorrelationResultTest, TwoPoints_AreNeverEnough)
{
    // Both axes differ and the coefficient is a perfect 1.0, yet two points count as no variation.
    // The sentence asks for more days, not for more variation, so the day count is judged first.
    const CorrelationResult result = resultOf(1.0, {{1, 10}, {2, 20}});
    EXPECT_FALSE(result.hasVariation());
    EXPECT_EQ(result.coefficientLabel(), u"—"_s);
    EXPECT_EQ(result.strength(), CorrelationStrength::insufficient);
    EXPECT_PERSIAN_EQ(result.interpretation(), needThreeDays);
}

struct ReadingCase {
    double coefficient;
    const char16_t *label;
    CorrelationStrength strength;
    CorrelationDirection direction;
    const char16_t *interpretation;
};

class CorrelationReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(CorrelationReadingTest, ReadsStrengthAndDirection)
{
    const ReadingCase &c = GetParam();
    const CorrelationResult result = resultOf(c.coefficient, varied);
    EXPECT_TRUE(result.hasUsableCoefficient());
    EXPECT_EQ(result.coefficientLabel(), QString::fromUtf16(c.label));
    EXPECT_EQ(result.strength(), c.strength);
    EXPECT_EQ(result.direction(), c.direction);
    EXPECT_PERSIAN_EQ(result.interpretation(), QString::fromUtf16(c.interpretation));
}

// Strength follows the absolute value: 0.1, 0.3, 0.5 and 0.7 already read as weak, moderate,
// strong and very strong. Direction has its own bound, so 0.05 has none while -0.07 is negative
// though still negligible. The double for 0.425 lies slightly below it and must still read 0.43,
// and -0.001 rounds to zero and drops its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Coefficients, CorrelationReadingTest,
    ::testing::Values(
        ReadingCase{0.0, u"۰٫۰۰", CorrelationStrength::negligible, CorrelationDirection::none, u"تقریباً بدون رابطه"},
        ReadingCase{0.05, u"۰٫۰۵", CorrelationStrength::negligible, CorrelationDirection::none, u"تقریباً بدون رابطه"},
        ReadingCase{-0.05, u"-۰٫۰۵", CorrelationStrength::negligible, CorrelationDirection::none, u"تقریباً بدون رابطه"},
        ReadingCase{-0.07, u"-۰٫۰۷", CorrelationStrength::negligible, CorrelationDirection::negative,
                    u"تقریباً بدون رابطه و منفی"},
        ReadingCase{0.1, u"۰٫۱۰", CorrelationStrength::weak, CorrelationDirection::positive, u"رابطهٔ ضعیف و مثبت"},
        ReadingCase{0.3, u"۰٫۳۰", CorrelationStrength::moderate, CorrelationDirection::positive, u"رابطهٔ متوسط و مثبت"},
        ReadingCase{0.425, u"۰٫۴۳", CorrelationStrength::moderate, CorrelationDirection::positive,
                    u"رابطهٔ متوسط و مثبت"},
        ReadingCase{-0.5, u"-۰٫۵۰", CorrelationStrength::strong, CorrelationDirection::negative, u"رابطهٔ قوی و منفی"},
        ReadingCase{0.7, u"۰٫۷۰", CorrelationStrength::veryStrong, CorrelationDirection::positive,
                    u"رابطهٔ بسیار قوی و مثبت"},
        ReadingCase{-1.0, u"-۱٫۰۰", CorrelationStrength::veryStrong, CorrelationDirection::negative,
                    u"رابطهٔ بسیار قوی و منفی"},
        ReadingCase{-0.001, u"۰٫۰۰", CorrelationStrength::negligible, CorrelationDirection::none,
                    u"تقریباً بدون رابطه"}));

} // namespace
} // namespace vevuvi
