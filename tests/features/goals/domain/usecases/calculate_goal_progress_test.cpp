/*
 * Checks that a goal's progress is the same whether it is asked for alone by id or together with
 * others as a map, and that leaving out the series changes nothing else. seed() stores two goals
 * with their own tasks, habits and completions, and the use case then reads them through the
 * fixture's repositories and clock. The two goals hold different amounts of work, so data leaking
 * from one to the other would show in the counts.
 */
#include "features/goals/domain/usecases/calculate_goal_progress.h"

#include "core/errors/app_exception.h"
#include "features/goals/goal_use_case_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;
using testing::messageOf;
using testing::wait;

class CalculateGoalProgressTest : public testing::GoalUseCaseFixture {
protected:
    // A new object for each call, so what two calls share is the stored data and the clock.
    CalculateGoalProgress useCase() { return CalculateGoalProgress(goals, tasks, habits, clock); }

    void seed()
    {
        for (const QString &id : {u"g1"_s, u"g2"_s}) {
            GoalFields f = goalFields(id);
            f.successCriteria = {GoalSuccessCriterion::activityCount, GoalSuccessCriterion::habitConsistency};
            // This date decides which completions count: those before the 10th are outside the
            // goal.
            f.startDate = DateTime::local(2024, 3, 10);
            storeGoal(f);
        }
        storeTask(u"t1"_s, u"g1"_s, {}, {}, TaskStatus::completed);
        storeTask(u"t2"_s, u"g1"_s);
        storeTask(u"t3"_s, u"g2"_s);
        // Belongs to no goal and must stay out of both totals, which are 2 for g1 and 1 for g2.
        storeTask(u"t4"_s);
        storeHabit(u"h1"_s, u"g1"_s);
        storeHabit(u"h2"_s, u"g2"_s);
        // The 8th is before the goal's start, which leaves the 12th, 15th and 19th: three of four
        // count. Noon keeps each one well inside its local day.
        for (int d : {8, 12, 15, 19})
            wait(habits->saveCompletion(
                testing::completion(u"c"_s + QString::number(d), u"h1"_s, DateTime::local(2024, 3, d, 12))));
        wait(habits->saveCompletion(testing::completion(u"x"_s, u"h2"_s, DateTime::local(2024, 3, 11, 12))));
    }
};

TEST_F(CalculateGoalProgressTest, ReadsTheGoalsShareAndTheMapAgrees)
{
    seed();
    const GoalProgress one = wait(useCase().call(u"g1"_s));
    // t1 and t2 are linked to g1, and t1 alone is completed.
    EXPECT_EQ(one.totalTasks, 2);
    EXPECT_EQ(one.completedTasks, 1);
    // Ten or eleven due days since the 10th (by the zone), three of them done.
    EXPECT_EQ(one.completedHabitOccurrences, 3);

    const QHash<QString, GoalProgress> map = wait(useCase().progressMap({goal(u"g1"_s), goal(u"g2"_s)}));
    ASSERT_EQ(map.size(), 2);
    for (const QString &id : {u"g1"_s, u"g2"_s}) {
        const GoalProgress single = wait(useCase().call(id));
        // value() returns a copy; binding it to a const reference keeps that copy alive to the end
        // of the loop body.
        const GoalProgress &shared = map.value(id);
        EXPECT_EQ(shared.resultRatio, single.resultRatio) << id.toStdString();
        EXPECT_EQ(shared.adherenceRatio, single.adherenceRatio);
        EXPECT_EQ(shared.totalTasks, single.totalTasks);
        EXPECT_EQ(shared.completedHabitOccurrences, single.completedHabitOccurrences);
        EXPECT_EQ(shared.plannedHabitOccurrences, single.plannedHabitOccurrences);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(shared.history.size(), single.history.size());
        for (qsizetype i = 0; i < single.history.size(); ++i)
            EXPECT_EQ(shared.history[i].resultRatio, single.history[i].resultRatio);
    }
    EXPECT_EQ(map.value(u"g2"_s).totalTasks, 1);

    // Without the series, the rest is the same.
    const QHash<QString, GoalProgress> bare =
        wait(useCase().progressMap({goal(u"g1"_s), goal(u"g2"_s)}, GoalProgressEngine::Series::omitted));
    // Guards the lookups below: value() on a missing id would give a default progress, not an
    // error.
    ASSERT_EQ(bare.size(), 2);
    for (const QString &id : {u"g1"_s, u"g2"_s}) {
        const GoalProgress &full = map.value(id);
        const GoalProgress &without = bare.value(id);
        EXPECT_EQ(without.resultRatio, full.resultRatio) << id.toStdString();
        EXPECT_EQ(without.adherenceRatio, full.adherenceRatio);
        EXPECT_EQ(without.routeStatus, full.routeStatus);
        EXPECT_EQ(without.currentMilestoneId, full.currentMilestoneId);
        // The three series are what the omitted mode leaves empty; the ratios, route status and
        // current milestone above still have to match.
        EXPECT_TRUE(without.history.isEmpty());
        EXPECT_TRUE(without.weeklyPerformance.isEmpty());
        EXPECT_TRUE(without.velocity.isEmpty());
    }
}

TEST_F(CalculateGoalProgressTest, AnUnknownGoalIsNotFound)
{
    // The error comes out of the awaited task, so wait() has to be inside the lambda that
    // messageOf watches.
    EXPECT_EQ(messageOf<NotFoundException>([&] { wait(useCase().call(u"nope"_s)); }), u"هدف پیدا نشد."_s);
}

} // namespace
} // namespace vevuvi
