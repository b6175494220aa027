// The daily metric value: its day, rate, copies and sameness.
#include "features/analytics/domain/daily_metric.h"

#include <gtest/gtest.h>

#include <QSet>

namespace vevuvi {
namespace {

// Pins down how a daily metric behaves as a value: its day is cut to local midnight, its
// completion rate stays between 0 and 1, and a copy can keep, replace or clear a field. The sample
// starts from an afternoon time and fills the counts, scores and save time, so a copy that loses
// one of the compared values shows up. The equality test then varies numbers, day and save time
// separately, because two metrics with different counts can still be equal.
DailyMetric sampleMetric()
{
    DailyMetric metric = DailyMetric::emptyOn(DateTime::local(2024, 3, 9, 17, 45));
    metric.tasksCreated = 3;
    metric.tasksCompleted = 2;
    metric.focusMinutes = 60;
    metric.focusSessions = 2;
    metric.habitCompletions = 1;
    metric.sleepMinutes = 420;
    metric.sleepQuality = 4;
    metric.moodScore = 7;
    metric.energyScore = 8;
    metric.productivityScore = 58.0;
    metric.updatedAt = DateTime::utc(2024, 3, 9, 12);
    return metric;
}

TEST(DailyMetricTest, EmptyDay_StartsAtLocalMidnightWithNothing)
{
    const DailyMetric metric = DailyMetric::emptyOn(DateTime::local(2024, 3, 9, 23, 30));
    EXPECT_EQ(metric.date, DateTime::local(2024, 3, 9));
    EXPECT_EQ(metric.tasksCreated + metric.tasksCompleted + metric.focusMinutes + metric.focusSessions
                  + metric.habitCompletions,
              0);
    // Each optional is tested for presence, so a stored 0 would fail here: not recorded is
    // different from zero.
    EXPECT_FALSE(metric.sleepMinutes || metric.sleepQuality || metric.moodScore || metric.energyScore);
    EXPECT_EQ(metric.productivityScore, 0.0);
    EXPECT_FALSE(metric.updatedAt);
}

TEST(DailyMetricTest, NormalizedDate_IsLocalMidnightOfTheDay)
{
    DailyMetric metric;
    // Assigned directly, so the field really holds 23:59:59 and normalizedDate has to cut the time
    // itself.
    metric.date = DateTime::local(2024, 3, 9, 23, 59, 59);
    EXPECT_EQ(metric.normalizedDate(), DateTime::local(2024, 3, 9));
}

TEST(DailyMetricTest, TaskCompletionRate_UsesTheLargerCountAndStaysWithinOne)
{
    const struct {
        int created;
        int completed;
        double rate;
    } cases[] = {{0, 0, 0.0}, {4, 1, 0.25}, {3, 3, 1.0}, {0, 2, 1.0}, {1, 5, 1.0}};
    // The divisor is the larger of the two counts. One of 4 gives 0.25, while 2 completed with 0
    // created gives 2 / 2 = 1 instead of a division by zero; 0 and 0 give 0.
    for (const auto &c : cases) {
        DailyMetric metric;
        metric.tasksCreated = c.created;
        metric.tasksCompleted = c.completed;
        EXPECT_DOUBLE_EQ(metric.taskCompletionRate(), c.rate) << c.created << "/" << c.completed;
    }
}

TEST(DailyMetricTest, CopyWith_KeepsWhatIsNotGivenAndClearsWhatIsGivenAsAbsent)
{
    const DailyMetric metric = sampleMetric();

    const DailyMetric kept = metric.copyWith({});
    EXPECT_EQ(kept.tasksCreated, 3);
    EXPECT_EQ(kept.sleepMinutes, 420);
    EXPECT_EQ(kept.energyScore, 8);
    EXPECT_EQ(kept.productivityScore, 58.0);
    EXPECT_EQ(kept.updatedAt, metric.updatedAt);

    // An omitted field keeps its value, while an empty optional clears it, whether written as
    // nullopt or as a typed optional<int>. The initializers must follow the order in which the
    // fields are declared.
    const DailyMetric changed = metric.copyWith({.tasksCompleted = 3,
                                                 .sleepMinutes = std::nullopt,
                                                 .sleepQuality = std::optional<int>(),
                                                 .moodScore = 9,
                                                 .productivityScore = 61.5,
                                                 .updatedAt = std::nullopt});
    EXPECT_EQ(changed.date, metric.date);
    EXPECT_EQ(changed.tasksCreated, 3);
    EXPECT_EQ(changed.tasksCompleted, 3);
    EXPECT_EQ(changed.focusMinutes, 60);
    EXPECT_FALSE(changed.sleepMinutes);
    EXPECT_FALSE(changed.sleepQuality);
    EXPECT_EQ(changed.moodScore, 9);
    EXPECT_EQ(changed.energyScore, 8);
    EXPECT_EQ(changed.productivityScore, 61.5);
    EXPECT_FALSE(changed.updatedAt);
}

TEST(DailyMetricTest, Equality_IsTheDayAndTheSaveTimeOnly)
{
    const DailyMetric metric = sampleMetric();

    // Same day and save time but other counts and another hour, so still equal. The hashes must
    // then match too, or a QSet could hold both.
    DailyMetric otherCounts = metric.copyWith({.tasksCreated = 10, .productivityScore = 1.0});
    otherCounts.date = DateTime::local(2024, 3, 9, 8);
    EXPECT_EQ(otherCounts, metric);
    EXPECT_EQ(qHash(otherCounts), qHash(metric));

    EXPECT_NE(metric.copyWith({.updatedAt = DateTime::utc(2024, 3, 9, 13)}), metric);
    EXPECT_NE(metric.copyWith({.updatedAt = std::nullopt}), metric);

    DailyMetric nextDay = metric;
    nextDay.date = DateTime::local(2024, 3, 10);
    EXPECT_NE(nextDay, metric);

    // Two never-saved metrics of one day are the same.
    EXPECT_EQ(DailyMetric::emptyOn(DateTime::local(2024, 3, 9, 1)),
              DailyMetric::emptyOn(DateTime::local(2024, 3, 9, 22)));

    // Three metrics go in and two remain, because otherCounts equals metric and nextDay differs by
    // its day.
    const QSet<DailyMetric> set{metric, otherCounts, nextDay};
    EXPECT_EQ(set.size(), 2);
}

} // namespace
} // namespace vevuvi
