// The productivity report of a range: the stored metrics with the focus sessions merged in.
#include "features/analytics/analytics_fixture.h"
#include "features/analytics/listed_focus_sessions.h"

#include "features/analytics/domain/completion_rate_calculator.h"
#include "features/analytics/domain/correlation_calculator.h"
#include "features/analytics/domain/insight_generator.h"
#include "features/analytics/domain/usecases/get_productivity_report.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Runs the real use case with real calculators over the fixture's repository and a list of focus
// sessions. A test fills either or both sides, through store() and focus->add(), and then reads
// the merged result through report().
class GetProductivityReportTest : public testing::AnalyticsFixture {
protected:
    // Starts from the empty metric of the day, so fields not named here keep their empty values.
    // tasksCreated copies tasksCompleted, which makes the completion rate of a stored day with
    // tasks exactly 1.0. The return value is what saveMetric() gave back, and the merge test needs
    // its save time.
    DailyMetric store(const DateTime &day, int focusMinutes, int focusSessions, int tasksCompleted = 0)
    {
        DailyMetric metric = DailyMetric::emptyOn(day);
        metric.focusMinutes = focusMinutes;
        metric.focusSessions = focusSessions;
        metric.tasksCompleted = tasksCompleted;
        metric.tasksCreated = tasksCompleted;
        return repository->saveMetric(metric);
    }

    ProductivityReport report(const DateTime &from, const DateTime &to) const { return getReport->call(from, to); }

    // Has to stay above getReport: members are initialised in declaration order, and getReport's
    // initialiser passes this pointer on. Declared the other way round, the use case would be
    // built from a pointer not yet set.
    std::shared_ptr<testing::ListedFocusSessions> focus = std::make_shared<testing::ListedFocusSessions>();
    std::shared_ptr<GetProductivityReport> getReport = std::make_shared<GetProductivityReport>(
        repository, std::make_shared<CompletionRateCalculator>(), std::make_shared<CorrelationCalculator>(),
        std::make_shared<InsightGenerator>(), focus, scores);
};

TEST_F(GetProductivityReportTest, AnEmptyRange_HasNoMetricsThreeEmptyCorrelationsAndOnlyTheNeedDataInsight)
{
    // The hours are chosen to be cut off: 15:00 on the first day and 9:00 on the last both have to
    // come back as the midnight of their day.
    const ProductivityReport empty = report(DateTime::local(2024, 3, 1, 15, 0), DateTime::local(2024, 3, 7, 9, 0));
    EXPECT_TRUE(empty.from.isAtSameMomentAs(DateTime::local(2024, 3, 1)));
    EXPECT_TRUE(empty.to.isAtSameMomentAs(DateTime::local(2024, 3, 7)));
    EXPECT_TRUE(empty.metrics.isEmpty());
    EXPECT_DOUBLE_EQ(empty.averageProductivityScore, 0.0);
    EXPECT_DOUBLE_EQ(empty.taskCompletionRate, 0.0);
    EXPECT_EQ(empty.totalFocusMinutes, 0);
    EXPECT_EQ(empty.activeDays(), 0);
    // Asserted, not expected, because the loop below indexes three entries.
    ASSERT_EQ(empty.correlations.size(), 3);
    // The order counts as well as the ids: the correlation test below picks sleep, mood and focus
    // by position 0, 1 and 2.
    const QStringList ids = {u"sleep-performance"_s, u"mood-performance"_s, u"focus-performance"_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(empty.correlations[i].id, ids[i]);
        EXPECT_EQ(empty.correlations[i].sampleSize, 0);
        EXPECT_EQ(empty.correlations[i].yLabel, u"عملکرد"_s);
    }
    EXPECT_EQ(empty.correlations[0].xLabel, u"ساعت خواب"_s);
    EXPECT_EQ(empty.correlations[2].title, u"تمرکز و عملکرد"_s);
    ASSERT_EQ(empty.insights.size(), 1);
    EXPECT_EQ(empty.insights[0].id, u"need-data"_s);
}

// One day's stored focus, the length in minutes of each session added to it, and the minutes and
// session count the report should show.
struct MergeCase {
    const char *name;
    int storedMinutes;
    int storedSessions;
    QList<int> sessionMinutes;
    int minutes;
    int sessions;
};

class GetProductivityReportMerge : public GetProductivityReportTest, public ::testing::WithParamInterface<MergeCase> {};

// The larger of the stored figures and the sessions' own, never their sum.
TEST_P(GetProductivityReportMerge, TakesTheLargerFocusOfTheDayAndRescores)
{
    const DateTime day = DateTime::local(2024, 3, 9);
    const MergeCase &c = GetParam();
    // Keeps the saved metric, not the input, so that its updatedAt can be compared with the
    // report's.
    const DailyMetric stored = store(day, c.storedMinutes, c.storedSessions, 1);
    // Each session runs 30 seconds over its whole minutes, which shows where rounding happens.
    // Sessions of 25:30 and 20:30 add up to 46:00, yet the first case expects 45, so each length
    // is cut to whole minutes before the sum. The starts are an hour apart from 9:00, all on the
    // same day.
    for (int i = 0; i < c.sessionMinutes.size(); ++i)
        focus->add(day.add(std::chrono::hours(9 + i)), std::chrono::minutes(c.sessionMinutes[i]) + 30s);
    const ProductivityReport merged = report(day, day);
    ASSERT_EQ(merged.metrics.size(), 1);
    const DailyMetric &metric = merged.metrics[0];
    EXPECT_EQ(metric.focusMinutes, c.minutes);
    EXPECT_EQ(metric.focusSessions, c.sessions);
    // The stored day with the merged focus put in, scored by the fixture's own scorer. A score
    // carried over from the stored figures fails here wherever the two scores differ.
    DailyMetric expected = stored;
    expected.focusMinutes = c.minutes;
    expected.focusSessions = c.sessions;
    EXPECT_DOUBLE_EQ(metric.productivityScore, scores->calculate(expected));
    // Merging is not a save, so the day keeps the save time of its stored metric.
    EXPECT_TRUE(testing::sameSaveTime(metric.updatedAt, stored.updatedAt));
    EXPECT_EQ(merged.totalFocusMinutes, c.minutes);
    // Nothing is written back.
    EXPECT_EQ(repository->getMetric(day)->focusMinutes, c.storedMinutes);
}

// Stored 30 against 25 + 20 gives 45 minutes, and 1 against 2 gives 2 sessions. Stored 50 with 3
// beats one session of 20, and without sessions the stored 40 with 2 stands. The lambda's text
// becomes part of the test name, so case names have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, GetProductivityReportMerge,
                         ::testing::Values(MergeCase{"sessionsAboveStored", 30, 1, {25, 20}, 45, 2},
                                           MergeCase{"storedAboveSessions", 50, 3, {20}, 50, 3},
                                           MergeCase{"storedWithoutSessions", 40, 2, {}, 40, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(GetProductivityReportTest, ASessionOnADayWithoutAMetric_AddsThatDayInOrder)
{
    // Stored days on both sides of the 9th, which has a session but no metric. The added day must
    // then land at index 1; appended at the end it would be index 2.
    store(DateTime::local(2024, 3, 8), 0, 0, 2);
    store(DateTime::local(2024, 3, 10), 0, 0, 1);
    focus->add(DateTime::local(2024, 3, 9, 21, 0), 30min);
    const ProductivityReport result = report(DateTime::local(2024, 3, 8), DateTime::local(2024, 3, 10));
    ASSERT_EQ(result.metrics.size(), 3);
    const DailyMetric &added = result.metrics[1];
    EXPECT_TRUE(added.date.isAtSameMomentAs(DateTime::local(2024, 3, 9)));
    EXPECT_EQ(added.tasksCreated, 0);
    EXPECT_EQ(added.tasksCompleted, 0);
    EXPECT_EQ(added.focusMinutes, 30);
    EXPECT_EQ(added.focusSessions, 1);
    // The added day was never saved, so it has no save time.
    EXPECT_FALSE(added.updatedAt);
    // Focus alone makes a day active: the 9th has no tasks and still counts.
    EXPECT_EQ(result.activeDays(), 3);
    EXPECT_EQ(result.totalFocusMinutes, 30);
    // The added day has no tasks and must not pull the rate down. The stored days give 3 of 3
    // tasks; a mean of daily rates that took the 9th as 0 would give 2/3.
    EXPECT_DOUBLE_EQ(result.taskCompletionRate, 1.0);
}

TEST_F(GetProductivityReportTest, SessionsThatDidNotComplete_ChangeNothing)
{
    const DateTime day = DateTime::local(2024, 3, 9);
    store(day, 10, 1);
    // Each of these would raise the day from 10 to 50 minutes if it were counted, since the larger
    // figure wins.
    for (FocusSessionStatus status : {FocusSessionStatus::stopped, FocusSessionStatus::abandoned,
                                      FocusSessionStatus::cancelled, FocusSessionStatus::active})
        focus->add(day.add(10h), 50min, status);
    // This day has no metric, so counting the session would add a second entry to the report.
    focus->add(DateTime::local(2024, 3, 10, 10, 0), 50min, FocusSessionStatus::abandoned);
    const ProductivityReport result = report(day, DateTime::local(2024, 3, 10));
    ASSERT_EQ(result.metrics.size(), 1);
    EXPECT_EQ(result.metrics[0].focusMinutes, 10);
}

TEST_F(GetProductivityReportTest, ToBeforeFrom_GivesNoMetricsAndNoSessions)
{
    store(DateTime::local(2024, 3, 9), 10, 1);
    focus->add(DateTime::local(2024, 3, 9, 10, 0), 20min);
    // The metric and the session on the 9th lie between the two bounds, so a report that swapped
    // them would find both.
    const ProductivityReport result = report(DateTime::local(2024, 3, 10), DateTime::local(2024, 3, 8));
    EXPECT_TRUE(result.metrics.isEmpty());
    EXPECT_EQ(result.insights.size(), 1);
}

// The last day ends at the next civil midnight: in Tehran 2021-09-21 has 25 hours, and a
// session in its repeated last hour still counts; the next day's first minute does not.
TEST_F(GetProductivityReportTest, TheLastDay_EndsAtTheNextCivilMidnight)
{
    // 20:00 UTC is 23:30 in Tehran, half an hour into the second run of that hour. The day began
    // at 19:30 UTC on the 20th, so an end reckoned as 24 hours later would be 19:30 UTC and lose
    // this session; the civil end is 20:30 UTC.
    const DateTime lastHour = DateTime::utc(2021, 9, 21, 20, 0);
    focus->add(lastHour, 15min);
    // Starts exactly on the closing midnight. The list includes its upper bound, so a query up to
    // that very moment would return this session and make the day 55 minutes instead of 15.
    focus->add(DateTime::local(2021, 9, 22), 40min);
    // Built from the local date parts of the session, which gives the civil midnight that opens
    // its day.
    const DateTime day =
        DateTime::local(lastHour.toLocal().year(), lastHour.toLocal().month(), lastHour.toLocal().day());
    const ProductivityReport result = report(day, day);
    ASSERT_EQ(result.metrics.size(), 1);
    EXPECT_EQ(result.metrics[0].focusMinutes, 15);
}

TEST_F(GetProductivityReportTest, FailuresOfTheRepositories_ReachTheCaller)
{
    // The list rethrows this on the next read. The report has to let it through instead of falling
    // back to the stored metrics alone.
    focus->failure = std::make_exception_ptr(StateError(u"focus"_s));
    EXPECT_THROW(report(DateTime::local(2024, 3, 1), DateTime::local(2024, 3, 2)), StateError);
}

TEST_F(GetProductivityReportTest, Correlations_ReadSleepInHoursMoodAndFocusOverTheMergedDays)
{
    // Days 1 to 5 March with 0 to 4 of 4 tasks done, focus of 0, 20, 40, 60 and 80 minutes, and
    // mood from 3 to 7. Focus and completion rise together, hence the coefficient above 0.9.
    for (int i = 0; i < 5; ++i) {
        DailyMetric metric = DailyMetric::emptyOn(DateTime::local(2024, 3, 1 + i));
        metric.tasksCreated = 4;
        metric.tasksCompleted = i;
        metric.focusMinutes = 20 * i;
        // The third day has no sleep value, so sleep has four samples where mood and focus have
        // five.
        if (i != 2)
            metric.sleepMinutes = 300 + 30 * i;
        metric.moodScore = 3 + i;
        repository->saveMetric(metric);
    }
    const ProductivityReport result = report(DateTime::local(2024, 3, 1), DateTime::local(2024, 3, 5));
    ASSERT_EQ(result.metrics.size(), 5);
    EXPECT_EQ(result.correlations[0].sampleSize, 4);
    // The first day's 300 minutes of sleep, read as hours.
    EXPECT_DOUBLE_EQ(result.correlations[0].points[0].x, 5.0);
    EXPECT_EQ(result.correlations[1].sampleSize, 5);
    // The first day's focus of 0 is a value like the others, not a gap, or the size would be 4.
    EXPECT_EQ(result.correlations[2].sampleSize, 5);
    EXPECT_GT(result.correlations[2].coefficient, 0.9);
    EXPECT_EQ(result.totalFocusMinutes, 200);
    // The average is the plain mean of the days' scores, with no weight for focus or tasks.
    double sum = 0.0;
    for (const DailyMetric &metric : result.metrics)
        sum += metric.productivityScore;
    EXPECT_DOUBLE_EQ(result.averageProductivityScore, sum / 5.0);
}

} // namespace
} // namespace vevuvi
