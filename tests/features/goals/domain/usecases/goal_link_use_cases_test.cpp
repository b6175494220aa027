/*
 * Links tasks and habits to goals and their milestones and checks that both sides stay in step:
 * the goal's milestone lists the task, and the task carries the goal, the milestone and a matching
 * tag. Moving a task writes the previous goal, then the target, and the task last; when that last
 * write fails, all three are put back. Revisions and the fixture's write log show which records
 * were touched. The last test overlaps two links to one milestone to check that neither overwrites
 * the other.
 */
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"

#include "core/errors/app_exception.h"
#include "features/goals/goal_use_case_fixture.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;
using testing::messageOf;
using testing::milestone;
using testing::wait;

class GoalLinkTest : public testing::GoalUseCaseFixture {
protected:
    void SetUp() override
    {
        GoalUseCaseFixture::SetUp();
        GoalFields a = goalFields(u"A"_s);
        // A has two open milestones and B a completed one, so that a link into B also shows the
        // milestone being reopened.
        a.milestones = {milestone(u"a1"_s), milestone(u"a2"_s)};
        storeGoal(a);
        GoalFields b = goalFields(u"B"_s);
        b.milestones = {Milestone({.id = u"b1"_s, .title = u"B1"_s, .completedAt = DateTime::utc(2024, 3, 2)})};
        storeGoal(b);
    }

    void linkTask(const QString &goalId, std::optional<QString> milestoneId, const QString &taskId)
    {
        // The use case is a temporary, but it lives until this statement ends, so it outlasts the
        // task that wait() runs to completion.
        wait(link()->call(goalId, std::move(milestoneId), taskId));
    }

    std::shared_ptr<LinkTaskToGoal> link() { return std::make_shared<LinkTaskToGoal>(goals, tasks, clock); }
    std::shared_ptr<UnlinkTaskFromGoal> unlink() { return std::make_shared<UnlinkTaskFromGoal>(goals, tasks, clock); }
};

TEST_F(GoalLinkTest, RelinkingTheLastTask_WritesOnlyTheTask)
{
    storeTask(u"t"_s);
    linkTask(u"A"_s, u"a1"_s, u"t"_s);
    // Both revisions are taken after the first link, so the comparison covers the repeated one
    // alone.
    const int revision = goal(u"A"_s).revision();
    const int taskRevision = task(u"t"_s).revision();
    // The milestone already lists the task, so the goal is left as it is, while the task is
    // written again and goes up by one.
    linkTask(u"A"_s, u"a1"_s, u"t"_s);
    EXPECT_EQ(goal(u"A"_s).revision(), revision);
    EXPECT_EQ(task(u"t"_s).revision(), taskRevision + 1);
    EXPECT_EQ(goal(u"A"_s).milestones()[0].linkedTaskIds(), QStringList{u"t"_s});
    // The tag must not be added a second time.
    EXPECT_EQ(task(u"t"_s).tags(), QStringList{u"milestone:a1"_s});
}

TEST_F(GoalLinkTest, MovingBetweenGoals_WritesThePreviousGoal_TheTarget_ThenTheTask)
{
    storeTask(u"t"_s, {}, {}, {u"keep"_s});
    linkTask(u"A"_s, u"a2"_s, u"t"_s);
    const int aRevision = goal(u"A"_s).revision();
    // Clears the writes of the first link, so that the log holds only those of the move.
    tasks->written.clear();
    linkTask(u"B"_s, u"b1"_s, u"t"_s);
    // A is written once, to take the task off its milestone.
    EXPECT_EQ(goal(u"A"_s).revision(), aRevision + 1);
    EXPECT_TRUE(goal(u"A"_s).milestones()[1].linkedTaskIds().isEmpty());
    const Milestone reopened = goal(u"B"_s).milestones()[0];
    EXPECT_EQ(reopened.linkedTaskIds(), QStringList{u"t"_s});
    // The task is still open, so the completed milestone it joins loses its completed status and
    // its date.
    EXPECT_EQ(reopened.status(), MilestoneStatus::notStarted);
    EXPECT_FALSE(reopened.completedAt());
    EXPECT_EQ(task(u"t"_s).goalId(), u"B"_s);
    EXPECT_EQ(task(u"t"_s).tags(), (QStringList{u"keep"_s, u"milestone:b1"_s}));
    // The task is written last: by then both goals are stored.
    EXPECT_EQ(tasks->written, QStringList{u"t"_s});
    // Adding the task and reopening the milestone are a single write of B.
    EXPECT_EQ(revisionCount(u"B"_s), 1);
}

TEST_F(GoalLinkTest, AFailedTaskWrite_RestoresTaskTargetAndPrevious_AndPassesTheErrorOn)
{
    storeTask(u"t"_s);
    linkTask(u"A"_s, u"a1"_s, u"t"_s);
    const Task before = task(u"t"_s);
    // The first link has already counted a write. Starting from zero makes failOnWrite = 1 hit the
    // first task write of the move.
    tasks->writes = 0;
    tasks->failOnWrite = 1;
    EXPECT_THROW(linkTask(u"B"_s, u"b1"_s, u"t"_s), std::runtime_error);
    EXPECT_EQ(task(u"t"_s).goalId(), u"A"_s);
    EXPECT_EQ(task(u"t"_s).milestoneId(), u"a1"_s);
    // Putting the task back is itself a write: its content is the old one, but its revision is one
    // higher than before.
    EXPECT_EQ(task(u"t"_s).revision(), before.revision() + 1);
    EXPECT_EQ(goal(u"A"_s).milestones()[0].linkedTaskIds(), QStringList{u"t"_s});
    // B was stored before the task write failed, so this shows its change being undone.
    EXPECT_TRUE(goal(u"B"_s).milestones()[0].linkedTaskIds().isEmpty());
}

TEST_F(GoalLinkTest, BlankMilestone_IsNone_AndRefusalsNameWhatIsMissing)
{
    // The old milestone tag has to go even though no new milestone takes its place.
    storeTask(u"t"_s, {}, {}, {u"milestone:old"_s});
    linkTask(u"A"_s, u"   "_s, u"t"_s);
    EXPECT_EQ(task(u"t"_s).goalId(), u"A"_s);
    EXPECT_FALSE(task(u"t"_s).milestoneId());
    EXPECT_TRUE(task(u"t"_s).tags().isEmpty());
    EXPECT_PERSIAN_EQ(messageOf<NotFoundException>([&] { linkTask(u"A"_s, u"zz"_s, u"t"_s); }), u"قدم پیدا نشد."_s);
    EXPECT_PERSIAN_EQ(messageOf<NotFoundException>([&] { linkTask(u"A"_s, {}, u"none"_s); }), u"کار پیدا نشد."_s);
    // The task belongs to A, so unlinking it through B is refused and the link to A stays for the
    // next call.
    EXPECT_PERSIAN_EQ(messageOf<ConflictException>([&] { wait(unlink()->call(u"B"_s, u"t"_s)); }),
                      u"این کار به هدف دیگری متصل است."_s);
    wait(unlink()->call(u"A"_s, u"t"_s));
    EXPECT_FALSE(task(u"t"_s).goalId());
}

TEST_F(GoalLinkTest, Habits_LinkOnlyToUnfinishedGoals_AndAGoallessHabitUnlinksSilently)
{
    storeHabit(u"h"_s);
    // Finishes B directly in the store, so that the link is refused for the goal's status.
    goals->update(goal(u"B"_s).copyWith({.status = GoalStatus::completed, .revision = 2}));
    LinkHabitToGoal linkHabit(goals, habits, clock);
    UnlinkHabitFromGoal unlinkHabit(habits, clock);
    EXPECT_PERSIAN_EQ(
        messageOf<ConflictException>([&] { wait(linkHabit.call(u"B"_s, u"h"_s, std::nullopt)); }),
        u"نمی‌توان مورد جدیدی را به هدف پایان‌یافته متصل کرد."_s);
    const int revision = habit(u"h"_s).revision();
    // The habit has no goal, so there is nothing to undo: no error is raised, even for a goal that
    // does not exist, and nothing is written.
    wait(unlinkHabit.call(u"nowhere"_s, u"h"_s));
    EXPECT_EQ(habit(u"h"_s).revision(), revision);
    EXPECT_PERSIAN_EQ(messageOf<NotFoundException>([&] { wait(linkHabit.call(u"A"_s, u"h"_s, u"zz"_s)); }),
                      u"مرحله پیدا نشد."_s);
    // The spaces around the milestone id are trimmed before the lookup.
    wait(linkHabit.call(u"A"_s, u"h"_s, u" a2 "_s));
    EXPECT_EQ(habit(u"h"_s).milestoneId(), u"a2"_s);
    // One step above the revision read earlier, so the silent unlink and the link to the unknown
    // milestone wrote nothing.
    EXPECT_EQ(habit(u"h"_s).revision(), revision + 1);
}

TEST_F(GoalLinkTest, TwoOverlappingLinksToOneGoal_BothSurvive)
{
    storeTask(u"t1"_s);
    storeTask(u"t2"_s);
    // Slows the task writes down, so that the second link begins while the first is still under
    // way.
    tasks->slowWrites = true;
    // Both calls go through this one object, and holding it here keeps it alive until both have
    // finished.
    const auto linker = link();
    // A QCoro task starts running when it is called, not when it is awaited, so both links are
    // under way before the first wait().
    QCoro::Task<void> first = linker->call(u"A"_s, u"a1"_s, u"t1"_s);
    QCoro::Task<void> second = linker->call(u"A"_s, u"a1"_s, u"t2"_s);
    wait(std::move(first));
    wait(std::move(second));
    // If both calls worked from the same old copy of the goal, the later write would drop the
    // other's id. Both must be listed, in the order of the calls.
    EXPECT_EQ(goal(u"A"_s).milestones()[0].linkedTaskIds(), (QStringList{u"t1"_s, u"t2"_s}));
    EXPECT_EQ(task(u"t1"_s).milestoneId(), u"a1"_s);
    EXPECT_EQ(task(u"t2"_s).milestoneId(), u"a1"_s);
}

} // namespace
} // namespace vevuvi
