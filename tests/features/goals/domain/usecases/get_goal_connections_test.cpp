/*
 * Checks which single next action a goal proposes and what else its connections report. The main
 * test stores one candidate for each rule, then finishes or completes the current winner and asks
 * again, so every step uncovers the next rule down. Other tests cover dates that no task rule
 * accepts and the order among tasks with equal times. Each query reads the stored data afresh, so
 * changes made between two calls show up in the second.
 */
#include "features/goals/domain/usecases/get_goal_connections.h"

#include "core/errors/app_exception.h"
#include "features/goals/goal_use_case_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;
using testing::messageOf;
using testing::wait;

// The clock stands at 20 March 2024 in both test zones.
class GetGoalConnectionsTest : public testing::GoalUseCaseFixture {
protected:
    void SetUp() override
    {
        GoalUseCaseFixture::SetUp();
        storeGoal(goalFields());
        // A second goal, there so that titles of goals other than the one asked about can be
        // looked up.
        storeGoal(goalFields(u"g2"_s, u"Other"_s));
    }

    GetGoalConnections useCase() { return GetGoalConnections(goals, tasks, habits, clock); }
    GoalConnections connections() { return wait(useCase().call(u"g1"_s)); }

    // Stores a task linked to g1 unless told otherwise. createdMinute sets only the age, which
    // breaks ties, and the milestone id is built from the task id so that a proposal can be traced
    // back to its task.
    void put(const QString &id, TaskStatus status, std::optional<DateTime> scheduledAt,
             std::optional<DateTime> dueAt = std::nullopt, TaskPriority priority = TaskPriority::medium,
             int createdMinute = 0, std::optional<QString> goalId = u"g1"_s)
    {
        TaskFields f = testing::sampleFields(id, u"Task "_s + id);
        f.goalId = std::move(goalId);
        f.status = status;
        f.scheduledAt = scheduledAt;
        f.dueAt = dueAt;
        f.priority = priority;
        f.createdAt = DateTime::utc(2024, 3, 1, 10, createdMinute);
        f.milestoneId = u"m-"_s + id;
        wait(taskStore->createTask(Task(f)));
    }

    // Completes a stored task. The revision is a fixed 2, and each test here finishes a given task
    // at most once.
    void finish(const QString &id)
    {
        wait(taskStore->updateTask(task(id).copyWith({.status = TaskStatus::completed, .revision = 2})));
    }

    // The id of the proposed item, or nothing when the goal proposes none.
    std::optional<QString> proposed()
    {
        const GoalConnections c = connections();
        return c.nextAction ? std::optional<QString>(c.nextAction->itemId) : std::nullopt;
    }
};

TEST_F(GetGoalConnectionsTest, TheLadderTakesTheFirstRuleThatMatches)
{
    // One candidate per rule, in the order they win: in progress, planned for today, habit due
    // today, overdue, not scheduled, nearest future task. The habit comes back at the very end
    // with its next day.
    put(u"doing"_s, TaskStatus::inProgress, std::nullopt);
    put(u"today"_s, TaskStatus::planned, DateTime::local(2024, 3, 20, 14));
    put(u"late"_s, TaskStatus::planned, DateTime::local(2024, 3, 18, 9));
    put(u"loose"_s, TaskStatus::planned, std::nullopt);
    put(u"later"_s, TaskStatus::planned, DateTime::local(2024, 3, 25, 9));
    storeHabit(u"h1"_s, u"g1"_s);

    GoalConnections c = connections();
    ASSERT_TRUE(c.nextAction);
    EXPECT_EQ(c.nextAction->itemId, u"doing"_s);
    EXPECT_EQ(c.nextAction->reason, u"این کار در حال انجام است."_s);
    EXPECT_EQ(c.nextAction->milestoneId, u"m-doing"_s);
    EXPECT_EQ(c.goalTitle(u"g2"_s), u"Other"_s);
    // An unknown id gives an empty title, not an error.
    EXPECT_FALSE(c.goalTitle(u"nope"_s));

    finish(u"doing"_s);
    c = connections();
    EXPECT_EQ(c.nextAction->itemId, u"today"_s);
    EXPECT_EQ(c.nextAction->reason, u"این کار برای امروز برنامه‌ریزی شده است."_s);
    EXPECT_EQ(c.nextAction->scheduledAt, DateTime::local(2024, 3, 20, 14));
    // Completed tasks come last among the linked ones.
    EXPECT_EQ(c.linkedTasks.back().id(), u"doing"_s);

    // With no task left for today, the habit due today goes ahead of the task that is already
    // late.
    finish(u"today"_s);
    c = connections();
    EXPECT_EQ(c.nextAction->type, GoalNextActionType::habit);
    EXPECT_EQ(c.nextAction->reason, u"این عادت امروز باید انجام شود."_s);

    // A completion of only 0.2 still counts as done today, which takes the habit out of today's
    // rule and lets the late task through.
    wait(habits->saveCompletion(testing::completion(u"c1"_s, u"h1"_s, DateTime::local(2024, 3, 20, 7), 0.2)));
    c = connections();
    EXPECT_TRUE(c.habitIdsDoneToday.contains(u"h1"_s));
    EXPECT_EQ(c.nextAction->itemId, u"late"_s);
    EXPECT_EQ(c.nextAction->reason, u"این کار از برنامه عقب افتاده است."_s);
    finish(u"late"_s);
    EXPECT_EQ(connections().nextAction->reason, u"این کار هنوز زمان‌بندی نشده است."_s);
    finish(u"loose"_s);
    EXPECT_EQ(connections().nextAction->reason, u"نزدیک‌ترین کار آینده این هدف است."_s);
    finish(u"later"_s);
    c = connections();
    EXPECT_EQ(c.nextAction->reason,
              u"نزدیک‌ترین عادت برنامه‌ریزی‌شده این هدف است."_s);
    // The habit was done on the 20th, so its next turn is the 21st, given as the start of that
    // day.
    EXPECT_EQ(c.nextAction->scheduledAt, DateTime::local(2024, 3, 21));
    EXPECT_FALSE(c.hasNoAction());

    // Pausing stops the proposal while the habit stays linked; the empty result comes from the
    // status, not from a lack of work.
    goals->update(goal().copyWith({.status = GoalStatus::paused, .revision = 2}));
    c = connections();
    EXPECT_FALSE(c.nextAction);
    EXPECT_EQ(c.linkedHabits.size(), 1);
}

TEST_F(GetGoalConnectionsTest, SomeDatesMatchNoTaskRule)
{
    // Due today but never scheduled: it is not planned for today, and the due date also keeps it
    // from counting as unscheduled.
    put(u"dueTonight"_s, TaskStatus::planned, std::nullopt, DateTime::local(2024, 3, 20, 23));
    // Scheduled yesterday and due tomorrow, so it is neither late, nor for today, nor in the
    // future.
    put(u"straddling"_s, TaskStatus::planned, DateTime::local(2024, 3, 19, 9), DateTime::local(2024, 3, 21, 9));
    // Has no goal, so it is offered as available for linking and is never proposed.
    put(u"free"_s, TaskStatus::planned, std::nullopt, std::nullopt, TaskPriority::medium, 0, std::nullopt);
    HabitFields archived = testing::habitFields(u"h0"_s);
    archived.goalId = u"g1"_s;
    // Still listed among the linked habits, but not proposed.
    archived.isArchived = true;
    wait(habits->createHabit(Habit(archived)));
    const GoalConnections c = connections();
    EXPECT_FALSE(c.nextAction);
    EXPECT_EQ(c.linkedHabits.size(), 1);
    EXPECT_EQ(c.availableTasks.size(), 1);
    // Open linked tasks exist even though no rule picks one, so a missing proposal does not mean
    // there is nothing to do.
    EXPECT_TRUE(c.hasActionableItem());

    finish(u"dueTonight"_s);
    finish(u"straddling"_s);
    // What remains is the archived habit and the task without a goal, and neither counts as an
    // action.
    EXPECT_TRUE(connections().hasNoAction());
}

TEST_F(GetGoalConnectionsTest, EqualTimesGoByPriorityThenAge)
{
    // All three share 16:00. Low priority loses although it is the oldest; between the two high
    // ones, creation minute 1 beats 9. The winner is stored second, so storing order cannot
    // explain the result.
    const DateTime at = DateTime::local(2024, 3, 20, 16);
    put(u"young"_s, TaskStatus::planned, at, std::nullopt, TaskPriority::high, 9);
    put(u"old"_s, TaskStatus::planned, at, std::nullopt, TaskPriority::high, 1);
    put(u"low"_s, TaskStatus::planned, at, std::nullopt, TaskPriority::low, 0);
    EXPECT_EQ(proposed(), u"old"_s);
    EXPECT_EQ(messageOf<NotFoundException>([&] { wait(useCase().call(u"nope"_s)); }), u"هدف پیدا نشد."_s);
}

} // namespace
} // namespace vevuvi
