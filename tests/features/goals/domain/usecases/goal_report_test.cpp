/*
 * Checks the JSON report of a goal as a whole, against a stored golden file, and then its shape
 * for a bare goal. The report is put together from the stored goal, its progress summary and its
 * linked tasks and habits. Its one moving part is the time of generation, which the tests pin or
 * remove before comparing text.
 */
#include "features/goals/domain/usecases/goal_report.h"

#include "core/errors/app_exception.h"
#include "core/shared/json.h"
#include "core/shared/value.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/goal_use_case_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;
using testing::messageOf;
using testing::wait;

class GoalReportTest : public testing::GoalUseCaseFixture {
protected:
    // Progress, summary, connections and export share the fixture's stores and clock, so what
    // `seed` or a test stores is what the report reads.
    ExportGoalReport report()
    {
        const auto progress = std::make_shared<CalculateGoalProgress>(goals, tasks, habits, clock);
        return ExportGoalReport(goals, std::make_shared<BuildGoalAdvancedSummary>(goals, progress, clock),
                                std::make_shared<GetGoalConnections>(goals, tasks, habits, clock), clock);
    }

    // Fills each list in the report with at least one item. The values feed the golden file, so a
    // change here calls for a matching change there. The instants are given in UTC, which keeps
    // their text independent of the zone the test runs in.
    void seed()
    {
        GoalFields f = goalFields(u"g1"_s, u"Read more"_s);
        f.description = u"Books"_s;
        f.successCriteria = {GoalSuccessCriterion::allMilestones};
        f.activeWeekdays = {6, 1, 3};
        f.milestones = {
            Milestone({.id = u"m1"_s, .title = u"Half"_s, .weight = 1, .progress = 0.5}),
            Milestone({.id = u"m2"_s, .title = u"Done"_s, .order = 1, .status = MilestoneStatus::completed})};
        f.weeklyReviews = {GoalWeeklyReview({.id = u"r1"_s,
                                             .goalId = u"g1"_s,
                                             .weekStart = DateTime::utc(2024, 3, 9),
                                             .weekEnd = DateTime::utc(2024, 3, 15),
                                             .reviewedAt = DateTime::utc(2024, 3, 15, 20),
                                             .resultRatio = 1.0,
                                             .adjustment = GoalReviewAdjustment::lighten,
                                             .note = u"Slow"_s})};
        // The 250 milliseconds put a fraction of a second into the report's dates.
        f.changeHistory = {testing::changeRecord(u"h1"_s, DateTime::utc(2024, 3, 2, 8, 0, 0, 250))};
        storeGoal(f);
        TaskFields t = testing::sampleFields(u"t1"_s, u"Chapter"_s);
        t.goalId = u"g1"_s;
        t.scheduledAt = DateTime::utc(2024, 3, 25, 6, 30);
        t.priority = TaskPriority::high;
        wait(taskStore->createTask(Task(t)));
        storeHabit(u"hab"_s, u"g1"_s);
    }
};

TEST_F(GoalReportTest, MatchesTheGoldenReport)
{
    seed();
    QString text = wait(report().call(u"g1"_s));
    // Nothing grew, so no finishing day is estimated and the report is the same in every zone.
    // generatedAt is the clock's moving instant: check its form, then pin it.
    const Value parsed = parseJson(text);
    const QString generatedAt = parsed.asMap()->value(u"generatedAt"_s).asString().value_or(QString());
    // The seconds are left out of the check because the clock moves on between readings.
    EXPECT_TRUE(generatedAt.startsWith(u"2024-03-20T08:30:"_s) && generatedAt.endsWith(u'Z'))
        << generatedAt.toStdString();
    text.replace(generatedAt, u"GENERATED"_s);

    QFile golden(QStringLiteral(GOAL_REPORT_GOLDEN));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Only the golden text is trimmed, so a newline at the end of the file does no harm, while
    // stray space around the report itself would fail.
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(golden.readAll()).trimmed().toStdString());
}

TEST_F(GoalReportTest, TwoReportsDifferOnlyInTheirTime)
{
    storeGoal(goalFields());
    const Value first = parseJson(wait(report().call(u"g1"_s)));
    const Value second = parseJson(wait(report().call(u"g1"_s)));
    // The times must differ here, which also shows that the comparison below holds for two
    // separate reports and not for one repeated instant.
    EXPECT_NE(first.asMap()->value(u"generatedAt"_s), second.asMap()->value(u"generatedAt"_s));
    ValueMap a = *first.asMap();
    ValueMap b = *second.asMap();
    a.remove(u"generatedAt"_s);
    b.remove(u"generatedAt"_s);
    EXPECT_EQ(toJson(Value(a), true), toJson(Value(b), true));
    // A bare goal still gets these keys with empty lists, so a reader need not handle their
    // absence.
    for (const char16_t *key : {u"milestones", u"tasks", u"habits", u"weeklyReviews", u"changeHistory"})
        EXPECT_EQ(a.value(QString::fromUtf16(key)).asList()->size(), 0);
    // With no target date there is nothing to compare progress with, so the route status is
    // "noSchedule" and not on track or behind.
    EXPECT_EQ(a.value(u"summary"_s).asMap()->value(u"routeStatus"_s).asString(), u"noSchedule"_s);
    EXPECT_TRUE(a.value(u"goal"_s).asMap()->value(u"targetDate"_s).isNull());
    EXPECT_EQ(messageOf<NotFoundException>([&] { wait(report().call(u"nope"_s)); }), u"هدف پیدا نشد."_s);
}

} // namespace
} // namespace vevuvi
