/*
 * Checks how the open tasks of a goal are spread over its remaining active days, and how a
 * schedule plan turns what is left of a goal into quotas. The redistribution tests run the use
 * case over the fixture's stores: they store a goal and its tasks, call the use case and read both
 * back, so the data must be in place before the call. Expected days follow from the clock's day,
 * 20 March 2024, a Wednesday. The planner tests touch no store; they hand a goal built in memory,
 * a fixed moment and a progress value to the calculation.
 */
#include "features/goals/domain/usecases/redistribute_goal_tasks.h"

#include "core/errors/app_exception.h"
#include "features/goals/domain/usecases/goal_schedule_planner.h"
#include "features/goals/goal_use_case_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;
using testing::messageOf;
using testing::wait;

// The clock stands at 20 March 2024 in both test zones.
class RedistributeGoalTasksTest : public testing::GoalUseCaseFixture {
protected:
    RedistributeGoalTasks useCase() { return RedistributeGoalTasks(goals, tasks, uuid, clock); }

    // Weekdays count from 1 for Monday. The deadline is 18:00 on the given day of March, and that
    // day still counts: until the 23rd, with all weekdays active, the usable days are the 20th,
    // 21st, 22nd and 23rd.
    void storeGoalUntil(int day, QList<int> weekdays = {1, 2, 3, 4, 5, 6, 7})
    {
        GoalFields f = goalFields();
        f.startDate = DateTime::local(2024, 3, 1);
        f.targetDate = DateTime::local(2024, 3, day, 18);
        f.activeWeekdays = std::move(weekdays);
        storeGoal(f);
    }

    // Open tasks of the goal, created a minute apart in id order.
    void storeOpenTasks(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The number is padded to two digits, so text order and creation order agree (t09
            // before t10). i is also the minute of createdAt, which keeps up to 60 tasks within
            // the hour.
            TaskFields f = testing::sampleFields(u"t"_s + QString::number(i).rightJustified(2, u'0'));
            f.goalId = u"g1"_s;
            f.createdAt = DateTime::utc(2024, 3, 1, 10, i);
            wait(taskStore->createTask(Task(f)));
        }
    }

    // The day of the month each task is now due on, in id order.
    QList<int> dueDays(int count)
    {
        // Due dates are dereferenced unchecked, so each task must exist and have one by now. The
        // day is taken in local time, because 23:59 local can fall on another day in UTC.
        QList<int> days;
        for (int i = 0; i < count; ++i)
            days.push_back(task(u"t"_s + QString::number(i).rightJustified(2, u'0')).dueAt()->toLocal().day());
        return days;
    }
};

TEST_F(RedistributeGoalTasksTest, SpreadsTasksEvenlyOverTheActiveDays)
{
    storeGoalUntil(23);
    storeOpenTasks(10);
    const RedistributeGoalTasksResult result = wait(useCase().call(u"g1"_s));
    EXPECT_EQ(result.taskCount, 10);
    EXPECT_EQ(result.activeDayCount, 4);
    // The expected days fit floor(i × 4 / 10) for task i: 2 gives 0 (the 20th), 3 gives 1 (the
    // 21st), 9 gives 3 (the 23rd). The days get 3, 2, 3 and 2 tasks.
    EXPECT_EQ(dueDays(10), (QList<int>{20, 20, 20, 21, 21, 22, 22, 22, 23, 23}));
    const Task moved = task(u"t00"_s);
    // A task without a scheduled time does not gain one; it is only made due, in the last minute
    // of its new day.
    EXPECT_FALSE(moved.scheduledAt());
    EXPECT_EQ(moved.dueAt()->toLocal().hour(), 23);
    EXPECT_EQ(moved.dueAt()->toLocal().minute(), 59);
    EXPECT_EQ(moved.revision(), 2);
    EXPECT_EQ(moved.status(), TaskStatus::planned);

    const GoalChangeRecord &record = result.goal.changeHistory().back();
    EXPECT_EQ(record.type(), GoalChangeType::tasksRedistributed);
    EXPECT_EQ(record.title(), u"کارهای آینده بازتوزیع شدند"_s);
    // The text shows Persian digits, while the metadata below keeps plain ones.
    EXPECT_EQ(record.description(), u"۱۰ کار روی ۴ روز فعال توزیع شد."_s);
    EXPECT_EQ(record.metadataValue(u"taskCount"_s), u"10"_s);
    // No adjustment was passed, so the key is absent rather than empty.
    EXPECT_FALSE(record.metadataValue(u"adjustment"_s));
    EXPECT_EQ(goal().revision(), 2);
}

TEST_F(RedistributeGoalTasksTest, FewTasksOverManyDaysAndIntensify)
{
    storeGoalUntil(29);
    storeOpenTasks(3);
    wait(useCase().call(u"g1"_s));
    // Ten days for three tasks: floor(i × 10 / 3) gives 0, 3 and 6, so the tasks are spaced out
    // and the 27th to the 29th stay empty.
    EXPECT_EQ(dueDays(3), (QList<int>{20, 23, 26}));

    const RedistributeGoalTasksResult intensified = wait(useCase().call(u"g1"_s, GoalReviewAdjustment::intensify));
    EXPECT_EQ(intensified.activeDayCount, 8); // ceil(10 × 0.75)
    EXPECT_EQ(intensified.goal.changeHistory().back().metadataValue(u"adjustment"_s), u"intensify"_s);
}

TEST_F(RedistributeGoalTasksTest, IntensifyKeepsTwoDaysAndUsesThreeOfFour)
{
    storeGoalUntil(21);
    storeOpenTasks(2);
    // Two days × 0.75 is 1.5, which rounds up to 2.
    EXPECT_EQ(wait(useCase().call(u"g1"_s, GoalReviewAdjustment::intensify)).activeDayCount, 2);
    // The 20th to the 27th are eight days, and 8 × 0.75 is exactly 6.
    goals->update(goal().copyWith({.targetDate = DateTime::local(2024, 3, 27), .revision = goal().revision() + 1}));
    EXPECT_EQ(wait(useCase().call(u"g1"_s, GoalReviewAdjustment::intensify)).activeDayCount, 6);
}

TEST_F(RedistributeGoalTasksTest, KeepsTheTimeOfDayAndTheEstimate)
{
    storeGoalUntil(20);
    TaskFields f = testing::sampleFields(u"timed"_s);
    f.goalId = u"g1"_s;
    f.scheduledAt = DateTime::local(2024, 3, 12, 14, 30, 45);
    f.estimatedDuration = std::chrono::minutes(60);
    wait(taskStore->createTask(Task(f)));
    // A task already in progress is neither counted nor moved.
    f = testing::sampleFields(u"busy"_s);
    f.goalId = u"g1"_s;
    f.status = TaskStatus::inProgress;
    f.scheduledAt = DateTime::local(2024, 3, 12, 9);
    wait(taskStore->createTask(Task(f)));

    EXPECT_EQ(wait(useCase().call(u"g1"_s)).taskCount, 1);
    const Task moved = task(u"timed"_s);
    // Only the day changes: hour and minute stay, the 45 seconds are dropped, and the due time is
    // the new start plus the 60 minutes of the estimate.
    EXPECT_EQ(*moved.scheduledAt(), DateTime::local(2024, 3, 20, 14, 30));
    EXPECT_EQ(*moved.dueAt(), DateTime::local(2024, 3, 20, 15, 30));
    EXPECT_EQ(*task(u"busy"_s).scheduledAt(), DateTime::local(2024, 3, 12, 9));
}

TEST_F(RedistributeGoalTasksTest, RefusesBeforeWritingAnything)
{
    storeGoalUntil(19);
    storeOpenTasks(1);
    // The use case runs afresh on each call, so every change to the stored goal or task below sets
    // up the next refusal.
    const auto refusal = [&] { return messageOf<ValidationException>([&] { wait(useCase().call(u"g1"_s)); }); };
    EXPECT_EQ(refusal(), u"تا مهلت هدف هیچ روز فعالی وجود ندارد."_s);
    goals->update(goal().copyWith({.targetDate = std::nullopt, .revision = 2}));
    EXPECT_EQ(refusal(), u"برای بازتوزیع، ابتدا مهلت هدف را مشخص کن."_s);
    // The deadline lies ahead again, so this refusal comes from the status.
    goals->update(
        goal().copyWith({.status = GoalStatus::abandoned, .targetDate = DateTime::local(2024, 3, 25), .revision = 3}));
    EXPECT_EQ(refusal(),
              u"فعالیت‌های هدف پایان‌یافته قابل بازتوزیع نیستند."_s);
    // 20 and 21 March are a Wednesday and a Thursday, so a goal active on Mondays alone has no day
    // left although its deadline has not passed.
    goals->update(goal().copyWith({.status = GoalStatus::active,
                                   .targetDate = DateTime::local(2024, 3, 21),
                                   .activeWeekdays = QList<int>{1},
                                   .revision = 4}));
    EXPECT_EQ(refusal(), u"تا مهلت هدف هیچ روز فعالی وجود ندارد."_s);
    goals->update(goal().copyWith({.activeWeekdays = QList<int>{1, 2, 3, 4, 5, 6, 7}, .revision = 5}));
    // Days are available now; what is lacking is an open task, as the only one is completed.
    wait(taskStore->updateTask(task(u"t00"_s).copyWith({.status = TaskStatus::completed})));
    EXPECT_EQ(refusal(), u"این هدف کار فعال برای بازتوزیع ندارد."_s);
    EXPECT_EQ(goal().changeHistory().size(), 0);
    EXPECT_EQ(messageOf<NotFoundException>([&] { wait(useCase().call(u"nope"_s)); }), u"هدف پیدا نشد."_s);
}

TEST_F(RedistributeGoalTasksTest, AFailingTaskWriteKeepsEarlierTasksAndLeavesTheGoal)
{
    storeGoalUntil(23);
    storeOpenTasks(3);
    // The first write, t00, stays in place when the second fails; nothing is rolled back. The
    // exception leaves before the goal is written, so it gets no new revision.
    tasks->failOnWrite = 2;
    EXPECT_THROW(wait(useCase().call(u"g1"_s)), std::runtime_error);
    EXPECT_EQ(task(u"t00"_s).revision(), 2);
    EXPECT_EQ(task(u"t01"_s).revision(), 1);
    EXPECT_EQ(goal().revision(), 1);
}

// Monday 18 March 2024 to Friday 26 April: thirty weekdays.
const DateTime plannerNow = DateTime::local(2024, 3, 18, 10);

// The fields are taken by value, so a test can plan, change one field of its own set and plan
// again.
GoalSchedulePlan plan(GoalFields f, double result = 0.0, int completedTasks = 0)
{
    GoalProgress progress;
    progress.resultRatio = result;
    progress.completedTasks = completedTasks;
    return GoalSchedulePlanner().calculate(Goal::create(std::move(f)), plannerNow, progress);
}

GoalFields numericGoal()
{
    GoalFields f = goalFields();
    f.successCriteria = {GoalSuccessCriterion::numericTarget};
    f.startValue = 0;
    f.currentValue = 40;
    f.targetValue = 100;
    f.unit = u"کیلومتر"_s;
    f.activeWeekdays = {1, 2, 3, 4, 5};
    f.targetDate = DateTime::local(2024, 4, 26, 20);
    return f;
}

TEST(GoalSchedulePlanner, SpreadsWhatIsLeftOverTheActiveDays)
{
    const GoalSchedulePlan p = plan(numericGoal());
    EXPECT_EQ(p.status, GoalSchedulePlanStatus::ready);
    EXPECT_EQ(p.measure, GoalPlanMeasure::numericValue);
    EXPECT_EQ(p.measureLabel, u"کیلومتر"_s);
    EXPECT_DOUBLE_EQ(p.remainingAmount, 60);
    EXPECT_DOUBLE_EQ(p.dailyQuota, 2);
    // The daily 2 times the five active weekdays.
    EXPECT_DOUBLE_EQ(p.weeklyQuota, 10);
    EXPECT_EQ(p.activeDaysRemaining, 30);
    // The list stops at 14 entries although 30 active days remain.
    ASSERT_EQ(p.allocations.size(), 14);
    // Weekends get no entry: indexes 0 to 4 are 18 to 22 March, so index 5 is the next Monday.
    EXPECT_EQ(p.allocations[5].date, DateTime::local(2024, 3, 25));
    EXPECT_DOUBLE_EQ(p.allocations[5].quota, 2);
}

TEST(GoalSchedulePlanner, StatusesAndMeasures)
{
    GoalFields f = numericGoal();
    f.unit = u"  "_s;
    EXPECT_EQ(plan(f).measureLabel, u"واحد"_s);

    f.targetDate = DateTime::local(2024, 3, 17, 23);
    const GoalSchedulePlan overdue = plan(f);
    EXPECT_EQ(overdue.status, GoalSchedulePlanStatus::overdue);
    EXPECT_DOUBLE_EQ(overdue.remainingAmount, 60);
    // Past the deadline there are no days to divide by, so the whole 60 is both the daily and the
    // weekly quota.
    EXPECT_DOUBLE_EQ(overdue.dailyQuota, 60);
    EXPECT_DOUBLE_EQ(overdue.weeklyQuota, 60);
    EXPECT_TRUE(overdue.allocations.isEmpty());

    f.targetDate = DateTime::local(2024, 3, 24); // the weekend only
    f.startDate = std::nullopt;
    EXPECT_EQ(plan(f).status, GoalSchedulePlanStatus::ready); // Monday itself counts
    // Monday 18 to Friday 22 March holds no Saturday or Sunday.
    f.activeWeekdays = {6, 7};
    f.targetDate = DateTime::local(2024, 3, 22);
    EXPECT_EQ(plan(f).status, GoalSchedulePlanStatus::noActiveDays);

    f.targetDate = std::nullopt;
    EXPECT_EQ(plan(f).status, GoalSchedulePlanStatus::noDeadline);
    // The deadline is still unset, so this shows that a reached target takes precedence over a
    // missing deadline.
    f.currentValue = 100;
    EXPECT_EQ(plan(f).status, GoalSchedulePlanStatus::completed);

    GoalFields activity = goalFields();
    activity.targetActivityCount = 12;
    const GoalSchedulePlan counted = plan(activity, 0.0, 4);
    EXPECT_EQ(counted.measureLabel, u"فعالیت"_s);
    EXPECT_DOUBLE_EQ(counted.remainingAmount, 8);
    // Without a numeric or activity target the plan counts in percent: 100 × (1 − 0.25) is 75.
    const GoalSchedulePlan percent = plan(goalFields(), 0.25);
    EXPECT_EQ(percent.measure, GoalPlanMeasure::resultPercent);
    EXPECT_DOUBLE_EQ(percent.remainingAmount, 75);
}

} // namespace
} // namespace vevuvi
