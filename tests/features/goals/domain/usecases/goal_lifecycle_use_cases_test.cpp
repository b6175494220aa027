/*
 * Takes goals through creation, status changes, deadline extension, planning preferences,
 * duplication, deletion and work on milestones. Each test stores a goal in the fixture's
 * repository or creates one, runs a use case on it, and compares the returned or re-read goal, its
 * history records and revision with what is expected. Refusals are checked by their exact Persian
 * message, which in several tests also shows which check runs first. Deletion is run with a
 * failing task write to show what remains when it stops halfway.
 */
#include "features/goals/domain/usecases/create_goal.h"
#include "features/goals/domain/usecases/delete_goal.h"
#include "features/goals/domain/usecases/manage_goal_lifecycle.h"
#include "features/goals/domain/usecases/milestone_use_cases.h"

#include "core/errors/app_exception.h"
#include "features/goals/goal_use_case_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;
using testing::messageOf;
using testing::milestone;
using testing::wait;

class GoalLifecycleTest : public testing::GoalUseCaseFixture {
protected:
    // Runs one action with a newly built use case and returns the goal as it stands afterwards.
    Goal lifecycle(ManageGoalLifecycleInput input)
    {
        ManageGoalLifecycle manage(goals, uuid, clock);
        return wait(manage.call(std::move(input)));
    }
};

TEST_F(GoalLifecycleTest, CreateGoal_TrimsAndFillsDefaults_AndSpeaksPersianBeforeTheModel)
{
    CreateGoal create(goals, uuid, clock);
    // Gives no criteria and no start date, to see them filled in. The three tags shrink to one:
    // trimming makes the first two equal, and the blank one is dropped.
    const Goal active = wait(create.call({.title = u" Run "_s,
                                          .type = GoalType::hybrid,
                                          .milestones = {{.title = u" First "_s, .weight = 40}},
                                          .tags = {u" a "_s, u"a"_s, u" "_s}}));
    EXPECT_EQ(active.title(), u"Run"_s);
    // The default criterion for a hybrid goal created with a milestone.
    EXPECT_EQ(active.successCriteria(), QList<GoalSuccessCriterion>{GoalSuccessCriterion::allMilestones});
    EXPECT_TRUE(active.startDate().has_value());
    EXPECT_EQ(active.tags(), QStringList{u"a"_s});
    EXPECT_EQ(active.milestones()[0].title(), u"First"_s);
    EXPECT_PERSIAN_EQ(active.changeHistory()[0].title(), u"هدف ساخته شد"_s);
    // The goal must be in the store, not only in the returned value.
    EXPECT_TRUE(goals->getById(active.id()));

    // A draft may stay unfinished, so neither criteria nor a start date is made up for it.
    const Goal draft = wait(create.call({.title = u"Later"_s, .status = GoalStatus::draft}));
    EXPECT_TRUE(draft.successCriteria().isEmpty());
    EXPECT_FALSE(draft.startDate());

    EXPECT_PERSIAN_EQ(messageOf<ValidationException>([&] { wait(create.call({.title = u"  "_s})); }),
                      u"عنوان هدف الزامی است."_s);
    EXPECT_PERSIAN_EQ(
        messageOf<ValidationException>([&] {
            // 60 + 40.01 is 100.01, well past the rounding tolerance.
            wait(create.call({.title = u"T"_s,
                              .milestones = {{.title = u"a"_s, .weight = 60}, {.title = u"b"_s, .weight = 40.01}}}));
        }),
        u"مجموع وزن مرحله‌ها نمی‌تواند بیشتر از ۱۰۰٪ باشد."_s);
}

TEST_F(GoalLifecycleTest, PausingAPausedGoal_AddsASecondRecord_ButArchivingTwiceIsRefused)
{
    storeGoal(goalFields());
    lifecycle({.goalId = u"g1"_s, .action = GoalLifecycleAction::pause});
    const Goal paused = lifecycle({.goalId = u"g1"_s, .action = GoalLifecycleAction::pause});
    EXPECT_EQ(paused.status(), GoalStatus::paused);
    // Two pauses raise the revision from 1 to 3: the second is written although the status does
    // not change.
    EXPECT_EQ(paused.revision(), 3);
    ASSERT_EQ(paused.changeHistory().size(), 2);
    // The second record starts from paused, which shows that it describes the repeated pause and
    // is not a copy of the first.
    EXPECT_EQ(paused.changeHistory()[1].metadataValue(u"fromStatus"_s), u"paused"_s);
    EXPECT_EQ(revisionCount(), 2);

    // Archiving from paused is allowed. Unlike pausing, it does not accept a repeat.
    lifecycle({.goalId = u"g1"_s, .action = GoalLifecycleAction::archive});
    EXPECT_PERSIAN_EQ(
        messageOf<ValidationException>([&] { lifecycle({.goalId = u"g1"_s, .action = GoalLifecycleAction::archive}); }),
        u"هدف از قبل بایگانی شده است."_s);
    EXPECT_PERSIAN_EQ(
        messageOf<NotFoundException>([&] { lifecycle({.goalId = u"none"_s, .action = GoalLifecycleAction::pause}); }),
        u"هدف پیدا نشد."_s);
}

TEST_F(GoalLifecycleTest, ExtendingTheDeadline_MustGoPastTheCurrentOne)
{
    GoalFields f = goalFields();
    f.targetDate = DateTime::local(2024, 4, 10);
    storeGoal(f);
    // Later by 18 hours but still on the current deadline's day, so it does not count as an
    // extension: days are compared, not times.
    EXPECT_PERSIAN_EQ(messageOf<ValidationException>([&] {
                          lifecycle({.goalId = u"g1"_s,
                                     .action = GoalLifecycleAction::extendDeadline,
                                     .newTargetDate = DateTime::local(2024, 4, 10, 18)});
                      }),
                      u"برای تمدید، تاریخی بعد از مهلت فعلی انتخاب کن."_s);
    // 1 March is both before the current deadline and in the past. The message about the past is
    // the one given, so that check comes first.
    EXPECT_PERSIAN_EQ(messageOf<ValidationException>([&] {
                          lifecycle({.goalId = u"g1"_s,
                                     .action = GoalLifecycleAction::extendDeadline,
                                     .newTargetDate = DateTime::local(2024, 3, 1)});
                      }),
                      u"مهلت جدید نمی‌تواند در گذشته باشد."_s);
    // The next day is enough. The 15:00 is dropped and the deadline is stored as the start of 11
    // April.
    const Goal extended = lifecycle({.goalId = u"g1"_s,
                                     .action = GoalLifecycleAction::extendDeadline,
                                     .newTargetDate = DateTime::local(2024, 4, 11, 15)});
    EXPECT_EQ(extended.targetDate(), DateTime::local(2024, 4, 11));
    EXPECT_EQ(extended.changeHistory().last().type(), GoalChangeType::deadlineExtended);
}

TEST_F(GoalLifecycleTest, PlanningPreferences_AreCheckedBeforeTheGoalIsRead)
{
    UpdateGoalPlanningPreferences planning(goals, uuid, clock);
    // No goal named "none" exists, yet the complaint is about weekday 0: the input is checked
    // before the goal is looked up.
    EXPECT_PERSIAN_EQ(
        messageOf<ValidationException>([&] { wait(planning.call({.goalId = u"none"_s, .activeWeekdays = {0}})); }),
        u"حداقل یک روز فعال معتبر انتخاب کن."_s);
    // One minute under the lower limit of 5, with a valid weekday so that the length is what gets
    // reported.
    EXPECT_PERSIAN_EQ(
        messageOf<ValidationException>(
            [&] { wait(planning.call({.goalId = u"none"_s, .activeWeekdays = {1}, .preferredSessionMinutes = 4})); }),
        u"مدت جلسه باید بین ۵ دقیقه تا ۱۲ ساعت باشد."_s);
    storeGoal(goalFields());
    // 720 minutes is exactly 12 hours, so the upper limit itself is allowed.
    const Goal planned =
        wait(planning.call({.goalId = u"g1"_s, .activeWeekdays = {6, 1}, .preferredSessionMinutes = 720}));
    // The days keep the order they were given in, both here and in the record's "6,1".
    EXPECT_EQ(planned.activeWeekdays(), (QList<int>{6, 1}));
    EXPECT_PERSIAN_EQ(planned.changeHistory().last().description(),
                      u"۲ روز فعال در هفته، جلسه ۷۲۰ دقیقه‌ای"_s);
    EXPECT_EQ(planned.changeHistory().last().metadataValue(u"activeWeekdays"_s), u"6,1"_s);
}

TEST_F(GoalLifecycleTest, Duplicate_IsADraftCopyTaggedWithItsSource)
{
    GoalFields f = goalFields();
    // The copy goes back to this start of 2 and does not take over the 7 reached so far.
    f.startValue = 2;
    f.currentValue = 7;
    // A tag from an earlier copy is kept and the new source is added after it, so the tags show
    // the whole chain.
    f.tags = {u"copiedFrom:old"_s};
    // Completed and linked to a task, to show that the copy gets a milestone that is not started
    // and has no links.
    f.milestones = {Milestone({.id = u"m"_s,
                               .title = u"M"_s,
                               .weight = 20,
                               .completedAt = DateTime::utc(2024, 3, 2),
                               .linkedTaskIds = {u"t"_s}})};
    storeGoal(f);
    DuplicateGoal duplicate(goals, uuid, clock);
    const Goal copy = wait(duplicate.call(u"g1"_s));
    EXPECT_NE(copy.id(), u"g1"_s);
    EXPECT_EQ(copy.title(), u"کپی Run"_s);
    // The copy is a draft whatever the state of the source.
    EXPECT_EQ(copy.status(), GoalStatus::draft);
    EXPECT_EQ(copy.currentValue(), 2.0);
    EXPECT_EQ(copy.tags(), (QStringList{u"copiedFrom:old"_s, u"copiedFrom:g1"_s}));
    EXPECT_EQ(copy.milestones()[0].status(), MilestoneStatus::notStarted);
    EXPECT_TRUE(copy.milestones()[0].linkedTaskIds().isEmpty());
    EXPECT_EQ(copy.changeHistory()[0].metadataValue(u"sourceGoalId"_s), u"g1"_s);
}

TEST_F(GoalLifecycleTest, Delete_WithAFailingTaskWrite_KeepsEarlierUnlinksAndTheGoal)
{
    // The order of the writes is what matters here: tasks first, then habits, and the goal last.
    // An error therefore leaves the goal in place, and the deletion can be run again.
    storeGoal(goalFields());
    // Unlinking removes the milestone tag along with the goal and leaves other tags alone.
    storeTask(u"t1"_s, u"g1"_s, {}, {u"milestone:m"_s, u"keep"_s});
    storeTask(u"t2"_s, u"g1"_s);
    // Belongs to another goal and must come through the deletion unchanged.
    storeTask(u"t3"_s, u"g2"_s);
    storeHabit(u"h1"_s, u"g1"_s);
    DeleteGoal remove(goals, tasks, habits, clock);
    // The write for t1 succeeds and the one for t2 throws.
    tasks->failOnWrite = 2;
    EXPECT_THROW(wait(remove.call(u"g1"_s)), std::runtime_error);
    // Nothing is rolled back: t1 stays unlinked, while t2 and the habit, which was not reached,
    // keep their goal.
    EXPECT_FALSE(task(u"t1"_s).goalId());
    EXPECT_EQ(task(u"t1"_s).tags(), QStringList{u"keep"_s});
    EXPECT_EQ(task(u"t2"_s).goalId(), u"g1"_s);
    EXPECT_EQ(habit(u"h1"_s).goalId(), u"g1"_s);
    EXPECT_TRUE(goals->getById(u"g1"_s));

    // Zero switches the failure off. The second run picks up what is left, t2 and the habit, and
    // then removes the goal.
    tasks->failOnWrite = 0;
    wait(remove.call(u"g1"_s));
    EXPECT_FALSE(goals->getById(u"g1"_s));
    EXPECT_FALSE(task(u"t2"_s).goalId());
    EXPECT_EQ(task(u"t3"_s).goalId(), u"g2"_s);
    EXPECT_FALSE(habit(u"h1"_s).goalId());
}

TEST_F(GoalLifecycleTest, ToggleMilestone_IsBlockedByAnOpenLinkedTask_AndFlipsOtherwise)
{
    GoalFields f = goalFields();
    f.milestones = {milestone(u"m"_s), milestone(u"n"_s)};
    storeGoal(f);
    storeTask(u"open"_s, u"g1"_s, u"m"_s);
    // A cancelled task does not hold its milestone back, so n can be toggled by hand while m
    // cannot.
    storeTask(u"gone"_s, u"g1"_s, u"n"_s, {}, TaskStatus::cancelled);
    ToggleMilestoneCompletion toggle(goals, tasks, clock);
    EXPECT_PERSIAN_EQ(
        messageOf<ValidationException>([&] { wait(toggle.call(u"g1"_s, u"m"_s)); }),
        u"پیشرفت این قدم از کارهای متصل محاسبه می‌شود. برای جلو رفتن، کارهای همین قدم را انجام بده."_s);
    // Completing by hand also stamps the completion time.
    const Goal done = wait(toggle.call(u"g1"_s, u"n"_s));
    EXPECT_EQ(done.milestones()[1].status(), MilestoneStatus::completed);
    EXPECT_TRUE(done.milestones()[1].completedAt());
    // The same call reverses itself: the milestone goes back to not started and its progress to
    // zero.
    const Goal reopened = wait(toggle.call(u"g1"_s, u"n"_s));
    EXPECT_EQ(reopened.milestones()[1].status(), MilestoneStatus::notStarted);
    EXPECT_EQ(reopened.milestones()[1].progress(), 0.0);

    CreateMilestone create(goals, uuid, clock);
    EXPECT_PERSIAN_EQ(messageOf<ValidationException>([&] { wait(create.call(u"g1"_s, u" "_s, {}, {})); }),
                      u"عنوان قدم الزامی است."_s);
    const Milestone added = wait(create.call(u"g1"_s, u" Third "_s, {}, {}));
    // Goes to the end: m and n take positions 0 and 1.
    EXPECT_EQ(added.order(), 2);
    // Read from the store, to show that the trimmed title was saved and not just returned.
    EXPECT_EQ(goal().milestones().last().title(), u"Third"_s);
}

} // namespace
} // namespace vevuvi
