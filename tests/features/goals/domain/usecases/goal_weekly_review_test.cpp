/*
 * Checks the weekly review: the insights offered for a goal, and what submitting a review changes.
 * The summary weighs stored progress, milestones, habits and tasks against the current day;
 * submitting uses that summary, saves one review for the week and applies the chosen adjustment,
 * with task redistribution as a follow-up step. Helpers build the use cases anew on each call over
 * the fixture's stores, so state passes from step to step through the stored goal g1.
 */
#include "features/goals/domain/usecases/goal_weekly_review.h"

#include "core/errors/app_exception.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/redistribute_goal_tasks.h"
#include "features/goals/goal_use_case_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;
using testing::messageOf;
using testing::wait;

// The clock stands at Wednesday 20 March 2024 in both test zones; its week began on the 16th.
class GoalWeeklyReviewTest : public testing::GoalUseCaseFixture {
protected:
    // The summary and its progress calculation get the same stores and clock, so both judge the
    // goal on the same day.
    std::shared_ptr<BuildGoalWeeklyReviewSummary> summary()
    {
        return std::make_shared<BuildGoalWeeklyReviewSummary>(
            goals, tasks, habits, std::make_shared<CalculateGoalProgress>(goals, tasks, habits, clock), clock);
    }
    SubmitGoalWeeklyReview submit()
    {
        return SubmitGoalWeeklyReview(goals, summary(), uuid, clock,
                                      std::make_shared<RedistributeGoalTasks>(goals, tasks, uuid, clock));
    }
    QList<GoalInsight> insights() { return wait(summary()->call(u"g1"_s)).insights; }

    // Keeps the order of the insights, since the tests check their ranking as well as their
    // presence.
    static QStringList ids(const QList<GoalInsight> &insights)
    {
        QStringList out;
        for (const GoalInsight &i : insights)
            out.push_back(i.id);
        return out;
    }

    // A manual goal from the 10th to the 30th (planned 0.5 today) at this ratio.
    void storeManualGoal(double ratio, GoalStatus status = GoalStatus::active)
    {
        GoalFields f = goalFields();
        f.status = status;
        f.successCriteria = {GoalSuccessCriterion::manual};
        f.startDate = DateTime::local(2024, 3, 10);
        f.targetDate = DateTime::local(2024, 3, 30);
        f.progressEntries = {GoalProgressEntry({.id = u"e1"_s,
                                                .recordedAt = DateTime::local(2024, 3, 11, 9),
                                                .createdAt = DateTime::local(2024, 3, 11, 9),
                                                .resultRatio = ratio})};
        storeGoal(f);
    }
};

// The plan stands at 10 of 20 days, 0.5. A ratio of 0.41 is 9 points short and draws no warning;
// 0.4 is 10 points short and does. In floating point 0.5 - 0.4 falls just under 0.1, so a bare
// comparison of the difference with 0.1 would miss this case.
TEST_F(GoalWeeklyReviewTest, BehindScheduleFromTenPercentAndAttentionFirst)
{
    storeManualGoal(0.41);
    // The one entry dates from the 11th, nine days ago, which is old enough for
    // "no-recent-progress". It ranks last because it is a suggestion.
    EXPECT_EQ(ids(insights()), (QStringList{u"no-action"_s, u"no-recent-progress"_s}));
    goals->update(goal().copyWith(
        {.progressEntries = QList<GoalProgressEntry>{GoalProgressEntry({.id = u"e1"_s,
                                                                        .recordedAt = DateTime::local(2024, 3, 11, 9),
                                                                        .createdAt = DateTime::local(2024, 3, 11, 9),
                                                                        .resultRatio = 0.4})},
         .revision = 2}));
    const QList<GoalInsight> list = insights();
    EXPECT_EQ(ids(list), (QStringList{u"no-action"_s, u"behind-schedule"_s, u"no-recent-progress"_s}));
    EXPECT_EQ(
        list[1].body,
        u"پیشرفت واقعی ۱۰٪ کمتر از مسیر برنامه‌ریزی‌شده است. بهتر است حجم هفته بعد بازبینی شود."_s);
    EXPECT_EQ(list[2].severity, GoalInsightSeverity::suggestion);
}

TEST_F(GoalWeeklyReviewTest, MilestonesHabitsAndDeferredTasks)
{
    GoalFields f = goalFields();
    // A paused goal gets no "no-action" or "no-recent-progress" insight, so the list below holds
    // just the findings on milestones, habits and tasks.
    f.status = GoalStatus::paused;
    f.startDate = DateTime::local(2024, 3, 1);
    const auto step = [](const QString &id, int targetDay) {
        return Milestone({.id = id, .title = u"Step "_s + id, .targetDate = DateTime::local(2024, 3, targetDay, 18)});
    };
    // Seen from the 20th, "week" is 7 days away and at risk, while "later" at 8 days is not.
    // "half" is due in 2 days but has one of its two tasks done, which keeps it off the list.
    // "gone" is 2 days overdue.
    f.milestones = {step(u"week"_s, 27), step(u"later"_s, 28), step(u"half"_s, 22), step(u"gone"_s, 18)};
    storeGoal(f);
    storeTask(u"a"_s, u"g1"_s, u"half"_s, {}, TaskStatus::completed);
    storeTask(u"b"_s, u"g1"_s, u"half"_s);
    // Three deferrals are enough for an insight, and the two given to task c are not.
    wait(taskStore->updateTask(task(u"b"_s).copyWith({.deferCount = 3, .revision = 2})));
    storeTask(u"c"_s, u"g1"_s);
    wait(taskStore->updateTask(task(u"c"_s).copyWith({.deferCount = 2, .revision = 2})));

    HabitFields hard = testing::habitFields(u"hard"_s, u"Run"_s);
    hard.goalId = u"g1"_s;
    // In the Jalali calendar these days fall on 7, 9, 11, 13 and 15 March, five due days within
    // the 14 days that end today. Completing two of them gives 2 / 5 = 40%.
    hard.schedule = testing::monthly({17, 19, 21, 23, 25});
    hard.milestoneId = u"week"_s;
    wait(habits->createHabit(Habit(hard)));
    HabitFields rare = testing::habitFields(u"rare"_s);
    rare.goalId = u"g1"_s;
    // Three due days in the same fortnight, 8, 10 and 12 March, and none done. That is too few to
    // call the habit hard, so it must not appear although its adherence is 0.
    rare.schedule = testing::monthly({18, 20, 22});
    wait(habits->createHabit(Habit(rare)));
    // Monthly days count on the Jalali month: take the due days the schedule really has.
    QList<DateTime> hardDays;
    for (int d = 7; d <= 20; ++d)
        if (Habit(hard).schedule().isScheduledOn(DateTime::local(2024, 3, d)))
            hardDays.push_back(DateTime::local(2024, 3, d, 12));
    ASSERT_EQ(hardDays.size(), 5);
    wait(habits->saveCompletion(testing::completion(u"c1"_s, u"hard"_s, hardDays[0])));
    wait(habits->saveCompletion(testing::completion(u"c2"_s, u"hard"_s, hardDays[3])));

    const QList<GoalInsight> list = insights();
    // Milestone risks keep the goal's own order: "week" stands before "gone" although "gone" is
    // already overdue.
    EXPECT_EQ(ids(list), (QStringList{u"milestone-risk:week"_s, u"milestone-risk:gone"_s, u"hard-habit:hard"_s,
                                      u"deferred-task:b"_s}));
    EXPECT_EQ(
        list[0].body,
        u"۷ روز تا مهلت آن مانده و پیشرفت مرحله ۰٪ است. کارهای باقی‌مانده این مرحله را مرور کن."_s);
    EXPECT_EQ(list[0].title, u"مرحله «Step week» در معرض تأخیر است"_s);
    EXPECT_TRUE(list[1].body.startsWith(u"۲ روز از مهلت آن گذشته"_s));
    EXPECT_TRUE(list[2].body.startsWith(u"پایبندی ۱۴ روز اخیر ۴۰٪"_s));
    // The insight hands on the milestone of the habit or task it is about.
    EXPECT_EQ(list[2].relatedMilestoneId, u"week"_s);
    EXPECT_EQ(
        list[3].body,
        u"این کار ۳ بار به تعویق افتاده است. خردکردن، سبک‌سازی یا حذف آگاهانه آن را بررسی کن."_s);
    EXPECT_EQ(list[3].relatedMilestoneId, u"half"_s);
}

TEST_F(GoalWeeklyReviewTest, OneReviewPerWeekUnderTheFirstId)
{
    storeManualGoal(0.5);
    // The note is trimmed before it is stored, and an adjustment left out is recorded as
    // "noChange".
    const Goal first = wait(submit().call({.goalId = u"g1"_s, .note = u"  first  "_s}));
    ASSERT_EQ(first.weeklyReviews().size(), 1);
    const QString id = first.weeklyReviews()[0].id();
    EXPECT_EQ(first.weeklyReviews()[0].fields().note, u"first"_s);
    // The review is filed under the Saturday that opened the week, not under the day it was
    // submitted. A second one this week is matched by that.
    EXPECT_EQ(first.weeklyReviews()[0].weekStart(), DateTime::local(2024, 3, 16));
    EXPECT_EQ(first.changeHistory().back().metadataValue(u"resultRatio"_s), u"0.5"_s);
    EXPECT_EQ(first.changeHistory().back().metadataValue(u"adjustment"_s), u"noChange"_s);
    EXPECT_EQ(wait(summary()->call(u"g1"_s)).currentReview->id(), id);

    const Goal second =
        wait(submit().call({.goalId = u"g1"_s, .adjustment = GoalReviewAdjustment::pause, .note = u"second"_s}));
    // The second submission replaces the content but keeps the id, so anything that refers to this
    // week's review still finds it. Its adjustment is applied too: the goal is paused, and its
    // deadline stays as it was.
    ASSERT_EQ(second.weeklyReviews().size(), 1);
    EXPECT_EQ(second.weeklyReviews()[0].id(), id);
    EXPECT_EQ(second.weeklyReviews()[0].fields().note, u"second"_s);
    EXPECT_EQ(second.status(), GoalStatus::paused);
    EXPECT_EQ(second.targetDate(), first.targetDate());
}

TEST_F(GoalWeeklyReviewTest, DeadlineChecksAndSwallowedRedistribution)
{
    storeManualGoal(0.5);
    const auto refusal = [&](SubmitGoalWeeklyReviewInput input) {
        return messageOf<ValidationException>([&] { wait(submit().call(std::move(input))); });
    };
    EXPECT_EQ(refusal({.goalId = u"g1"_s, .adjustment = GoalReviewAdjustment::changeDeadline}),
              u"برای تغییر مهلت، تاریخ جدید را انتخاب کن."_s);
    // The proposed time is 23:00 yesterday, so the refusal holds for the previous day right up to
    // its last hour.
    EXPECT_EQ(refusal({.goalId = u"g1"_s,
                       .adjustment = GoalReviewAdjustment::changeDeadline,
                       .proposedTargetDate = DateTime::local(2024, 3, 19, 23)}),
              u"مهلت جدید نمی‌تواند در گذشته باشد."_s);
    // Both refusals came before anything was written, so the goal is still at its first revision.
    EXPECT_EQ(goal().revision(), 1);

    // With redistribution switched on but no tasks to move, that step fails inside the submission.
    // The review must survive it: the goal goes from revision 2 to 3 and no further.
    goals->update(goal().copyWith({.autoRedistribute = true, .revision = 2}));
    const Goal stored = wait(submit().call({.goalId = u"g1"_s, .adjustment = GoalReviewAdjustment::lighten}));
    EXPECT_EQ(stored.weeklyReviews().size(), 1);
    EXPECT_EQ(goal().revision(), 3);

    // Now there is a task to move, so redistribution goes through and its change record comes
    // after that of the review.
    storeTask(u"t1"_s, u"g1"_s);
    const Goal moved = wait(submit().call({.goalId = u"g1"_s,
                                           .adjustment = GoalReviewAdjustment::changeDeadline,
                                           .proposedTargetDate = DateTime::local(2024, 4, 2, 15)}));
    // The new deadline is stored as a day: the 15:00 that was passed in is dropped.
    EXPECT_EQ(*moved.targetDate(), DateTime::local(2024, 4, 2));
    EXPECT_EQ(moved.changeHistory().back().type(), GoalChangeType::tasksRedistributed);

    // The revision is taken from the stored goal, as the submissions above have raised it on their
    // own.
    goals->update(goal().copyWith({.status = GoalStatus::completed, .revision = goal().revision() + 1}));
    EXPECT_EQ(refusal({.goalId = u"g1"_s}),
              u"برای هدف پایان‌یافته نمی‌توان مرور هفتگی ثبت کرد."_s);
}

} // namespace
} // namespace vevuvi
