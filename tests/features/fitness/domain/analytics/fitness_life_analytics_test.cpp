// Activity against sleep, check-in scores, weight and cycle phases: correlations, phase averages
// and the insights' thresholds.
#include "core/extensions/string_x.h"
#include "features/fitness/domain/analytics/fitness_life_analytics.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Day zero for the whole file. Both builders below count calendar days from it, so entry i of a
// minutes list and context i fall on the same day and form a pair.
const DateTime kLifeFirstDay = DateTime::local(2025, 3, 1);

// Turns a list of minutes into a report of consecutive days, one per entry, with the end on the
// day after the last: three entries cover 1 to 3 March and end, exclusively, on 4 March. An entry
// of 0 still makes a day, one with no activity time.
FitnessAnalyticsReport reportOfMinutes(const QList<int> &minutes)
{
    FitnessAnalyticsReport report;
    report.from = kLifeFirstDay;
    for (qsizetype i = 0; i < minutes.size(); ++i) {
        DailyFitnessMetric day;
        day.date = fitnessAddCalendarDays(kLifeFirstDay, int(i));
        day.activityDuration = std::chrono::minutes(minutes[i]);
        report.days.append(day);
    }
    report.toExclusive = fitnessAddCalendarDays(kLifeFirstDay, int(minutes.size()));
    return report;
}

// Moods of n days whose coefficient with active minutes 10·i is r: the centred line plus an
// orthogonal parabola scaled to the wanted spread.
QList<FitnessLifeDailyContext> moodsWithCoefficient(int n, double r)
{
    // Days are centred on their mean so that d sums to zero and is symmetric. That symmetry also
    // makes the sum of d cubed zero, which is why the parabola e does not correlate with the line
    // d. At least three days are needed, since with fewer ee is zero and the division for b fails.
    const double mean = (n - 1) / 2.0;
    double dd = 0;
    double ee = 0;
    QList<double> d;
    QList<double> e;
    for (int i = 0; i < n; ++i) {
        d.append(i - mean);
        e.append((i - mean) * (i - mean));
    }
    double eMean = 0;
    for (double v : e)
        eMean += v / n;
    for (int i = 0; i < n; ++i) {
        e[i] -= eMean;
        dd += d[i] * d[i];
        ee += e[i] * e[i];
    }
    // The coefficient of d against d + b·e is 1 / sqrt(1 + b²·ee/dd), and this b solves it for
    // |r|. For r = -0.5, 1/r² - 1 is 3, so the parabola carries three times the spread of the
    // line, and the result is 1/sqrt(4) = 0.5 before the sign. r must not be zero.
    const double b = std::sqrt(dd) * std::sqrt(1 / (r * r) - 1) / std::sqrt(ee);
    QList<FitnessLifeDailyContext> contexts;
    for (int i = 0; i < n; ++i) {
        FitnessLifeDailyContext c;
        // The check-in is at nine in the morning while the report's days start at midnight, so the
        // expected pair counts hold only if the calculator matches by calendar day.
        c.date = fitnessAddCalendarDays(kLifeFirstDay, i).add(9h);
        // The sign of r is put on the line alone. The parabola adds spread without direction, so
        // its own sign does not matter.
        c.mood = (r < 0 ? -d[i] : d[i]) + b * e[i];
        contexts.append(c);
    }
    return contexts;
}

TEST(FitnessLifeAnalyticsCalculatorTest, InsightsFollowTheCoefficientAndTheNumberOfPairs)
{
    struct Row {
        int pairs;
        double r;
        bool correlation;
        // Empty means the correlation is still reported but no insight is drawn from it.
        std::optional<FitnessLifePatternStrength> insight;
        QString direction;
    };
    using S = FitnessLifePatternStrength;
    // Count and coefficient both matter. 20 pairs at 0.3 are emerging while 14 at -0.5 are
    // repeated, so more days do not make up for a weak link; 13 at 0.9 stay emerging, so a strong
    // link does not make up for too few days. Six pairs are enough for a correlation, five are
    // not, even at 0.99.
    const Row rows[] = {
        {20, 0.3, true, S::emerging, u"هم‌جهت"_s},
        {14, -0.5, true, S::repeated, u"خلاف‌جهت"_s},
        {13, 0.9, true, S::emerging, u"هم‌جهت"_s},
        {6, 0.2, true, std::nullopt, {}},
        {6, -0.19, true, std::nullopt, {}},
        {5, 0.99, false, std::nullopt, {}},
    };
    for (const Row &row : rows) {
        QList<int> minutes;
        for (int i = 0; i < row.pairs; ++i)
            minutes.append(10 * i);
        const auto snapshot = FitnessLifeAnalyticsCalculator().calculate(moodsWithCoefficient(row.pairs, row.r),
                                                                         reportOfMinutes(minutes));
        // An assertion that stops the test, because the lines below index the first element.
        ASSERT_EQ(snapshot.correlations.size(), row.correlation ? 1 : 0) << row.pairs;
        if (!row.correlation)
            continue;
        EXPECT_EQ(snapshot.correlations[0].metric, FitnessLifeMetric::mood);
        // The moods are built with square roots, so the coefficient matches the wanted one only to
        // within rounding.
        EXPECT_NEAR(snapshot.correlations[0].coefficient, row.r, 1e-9);
        EXPECT_EQ(snapshot.correlations[0].sampleCount, row.pairs);
        ASSERT_EQ(snapshot.insights.size(), row.insight ? 1 : 0) << row.pairs;
        if (!row.insight)
            continue;
        const auto &insight = snapshot.insights[0];
        EXPECT_EQ(insight.strength, *row.insight) << row.pairs;
        EXPECT_EQ(insight.title, u"خلق و زمان فعالیت "_s + row.direction + u" ثبت شده‌اند"_s);
        // Only the opening of the message is compared: the number of pairs and the coefficient
        // with two decimals, both in Persian digits. Text after it may change without failing
        // here.
        EXPECT_TRUE(insight.message.startsWith(u"در "_s + StringX::persianNumber(row.pairs)
                                               + u" روز دارای هر دو داده، ضریب همبستگی "_s
                                               + StringX::persianDecimal(row.r, 2) + u" بوده است."_s))
            << insight.message.toStdString();
    }
}

TEST(FitnessLifeAnalyticsCalculatorTest, WeightDeviatesFromTheMeanOfTheRangeAndMissingActivityCountsZero)
{
    // Seven days with weights; the report has activity on days 0..5 only, day 6 pairs with 0.
    QList<FitnessLifeDailyContext> contexts;
    for (int i = 0; i < 7; ++i) {
        FitnessLifeDailyContext c;
        c.date = fitnessAddCalendarDays(kLifeFirstDay, i);
        // Weights run from 80 to 86 kg, so their mean is 83 and the deviations run from -3 to 3.
        // No other measure is set, so a single correlation is expected.
        c.weightKg = 80.0 + i;
        contexts.append(c);
    }
    const auto snapshot =
        FitnessLifeAnalyticsCalculator().calculate(contexts, reportOfMinutes({10, 20, 30, 40, 50, 60, 0}));
    ASSERT_EQ(snapshot.correlations.size(), 1);
    EXPECT_EQ(snapshot.correlations[0].metric, FitnessLifeMetric::weightDeviation);
    // Seven and not six: the day with zero minutes is a real sample and is not dropped.
    EXPECT_EQ(snapshot.correlations[0].sampleCount, 7);
}

TEST(FitnessLifeAnalyticsCalculatorTest, PhasesAreComparedOnlyWithEnoughDaysCyclesAndGap)
{
    struct Row {
        QList<int> menstrual;
        QList<int> follicular;
        std::optional<QString> message;
    };
    // The first row averages 45.5 against 25 minutes, a gap of 20.5, and the message shows 45.5 as
    // 46. The second averages 449/10 = 44.9, a gap of 19.9 that would round to 20, yet gives no
    // insight, so the gap is judged before rounding. The third has a gap of 65 but only three and
    // two days.
    const Row rows[] = {
        {{45, 46, 45, 46},
         {25, 25, 25},
         u"میانگین زمان فعالیت ثبت‌شده در روزهای پریود ثبت‌شده ۴۶ دقیقه و در روزهای فولیکولی قابل محاسبه ۲۵ دقیقه بوده است. این مقایسه توصیفی است و توصیه تمرینی محسوب نمی‌شود."_s},
        {{45, 45, 45, 45, 45, 45, 45, 45, 45, 44}, {25, 25, 25}, std::nullopt},
        {{90, 90, 90}, {25, 25}, std::nullopt},
    };
    for (const Row &row : rows) {
        QList<int> minutes;
        QList<FitnessLifeDailyContext> contexts;
        auto addDays = [&](const QList<int> &list, FitnessCyclePhase phase) {
            for (qsizetype i = 0; i < list.size(); ++i) {
                FitnessLifeDailyContext c;
                // The next free day is the number of minutes collected so far, so the date must be
                // taken before this day's minutes are appended. It also lets the second call carry
                // on where the first stopped.
                c.date = fitnessAddCalendarDays(kLifeFirstDay, int(minutes.size()));
                c.phase = phase;
                // Days alternate between two cycles, so a list of two or more days spans both.
                c.cycleId = i % 2 == 0 ? u"c1"_s : u"c2"_s;
                contexts.append(c);
                minutes.append(list[i]);
            }
        };
        addDays(row.menstrual, FitnessCyclePhase::menstrual);
        addDays(row.follicular, FitnessCyclePhase::follicular);
        const auto snapshot = FitnessLifeAnalyticsCalculator().calculate(contexts, reportOfMinutes(minutes));
        // Both averages are expected in all rows, including those too thin or too close for an
        // insight.
        ASSERT_EQ(snapshot.phaseAverages.size(), 2);
        EXPECT_EQ(snapshot.phaseAverages[0].phase, FitnessCyclePhase::menstrual);
        EXPECT_EQ(snapshot.phaseAverages[0].cycleCount, 2);
        ASSERT_EQ(snapshot.insights.size(), row.message ? 1 : 0);
        if (row.message) {
            EXPECT_EQ(snapshot.insights[0].message, *row.message);
            EXPECT_EQ(snapshot.insights[0].title,
                      u"زمان فعالیت در روزهای پریود ثبت‌شده بیشتر ثبت شده"_s);
            EXPECT_EQ(snapshot.insights[0].strength, FitnessLifePatternStrength::emerging);
            // The four menstrual and three follicular days of the first row together.
            EXPECT_EQ(snapshot.insights[0].sampleCount, 7);
        }
    }
}

} // namespace
} // namespace vevuvi
