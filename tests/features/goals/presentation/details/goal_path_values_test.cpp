/*
 * Checks the goal_path helpers that turn milestones, their tasks and progress ratios into the
 * steps and timeline rows of a goal's path. Tests build milestones and tasks locally, pass them
 * through stepTasks or timelineRows, and feed the result to the text helpers, as the status texts
 * depend on the filtered tasks or on a row's ratio and task count.
 */
#include "features/goals/goal_test_support.h"
#include "features/goals/presentation/details/goal_path_values.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

Milestone milestoneWith(const QString &id, int order, MilestoneStatus status = MilestoneStatus::notStarted,
                        QStringList taskIds = {})
{
    return Milestone(
        {.id = id, .title = u"Step "_s + id, .order = order, .status = status, .linkedTaskIds = std::move(taskIds)});
}

Task task(const QString &id, TaskStatus status, const QString &milestoneId)
{
    TaskFields f;
    f.id = id;
    f.title = u"Task "_s + id;
    f.status = status;
    f.milestoneId = milestoneId;
    f.createdAt = DateTime::local(2025, 6, 1);
    f.updatedAt = f.createdAt;
    return Task(std::move(f));
}

TEST(GoalPathValuesTest, StepTasksLeaveOutCancelledAndArchived_MoreLinePastFour)
{
    QList<Task> tasks;
    for (int i = 0; i < 5; ++i)
        tasks << task(QString::number(i), i == 0 ? TaskStatus::completed : TaskStatus::planned, u"m"_s);
    // None of these three may reach the step: two have an excluded status and z belongs to another
    // milestone. That leaves the five from the loop, one of them completed.
    tasks << task(u"x"_s, TaskStatus::cancelled, u"m"_s) << task(u"y"_s, TaskStatus::archived, u"m"_s)
          << task(u"z"_s, TaskStatus::planned, u"other"_s);
    const QList<Task> step = goal_path::stepTasks(tasks, u"m"_s);
    ASSERT_EQ(step.size(), 5);
    EXPECT_PERSIAN_EQ(goal_path::stepStatusText(step, false), u"۱ از ۵ کار انجام شده · پیشرفت خودکار"_s);
    // Four tasks fit before the extra line appears, so five leave 5 - 4 = 1 more and four give an
    // empty text.
    EXPECT_PERSIAN_EQ(goal_path::moreTasksText(5), u"+ ۱ کار دیگر"_s);
    EXPECT_TRUE(goal_path::moreTasksText(4).isEmpty());
}

TEST(GoalPathValuesTest, NearlyOneCountsAsComplete)
{
    GoalFields fields = testing::goalFields();
    fields.milestones = {milestoneWith(u"a"_s, 0), milestoneWith(u"b"_s, 1)};
    GoalProgress progress;
    // Only a has a ratio, close enough to 1 to count as complete; b is absent from the map and
    // counts as not complete, giving 1 of 2. The 50 percent comes from resultRatio, not from these
    // ratios.
    progress.milestoneRatios = {{u"a"_s, 0.9999995}};
    progress.resultRatio = 0.5;
    EXPECT_PERSIAN_EQ(goal_path::subtitle(Goal::create(fields), progress), u"۱ از ۲ قدم کامل شده · ۵۰٪ پیشرفت"_s);
    EXPECT_PERSIAN_EQ(goal_path::percentText(0.9999995), u"۱۰۰٪"_s);
    // Neither milestone sets a weight, which selects the note about equal shares.
    EXPECT_PERSIAN_EQ(goal_path::weightNote(fields.milestones),
                      u"همه قدم‌ها سهم برابر در درصد کل هدف دارند."_s);
}

TEST(GoalPathValuesTest, TimelineFallsBackToTheMilestonesOwnFigures)
{
    MilestoneTimelineContent content;
    // Listed as 2, 0, 1 so that the rows can only match if they are sorted by order.
    content.milestones = {milestoneWith(u"late"_s, 2, MilestoneStatus::completed),
                          milestoneWith(u"first"_s, 0, MilestoneStatus::completed, {u"t1"_s, u"t2"_s}),
                          milestoneWith(u"mid"_s, 1, MilestoneStatus::paused)};
    // The paused milestone is left out on purpose to exercise the fallback to its own progress.
    content.ratios = {{u"first"_s, 0.5}, {u"late"_s, 0.0}};
    content.currentMilestoneId = u"first"_s;
    const QList<goal_path::TimelineRow> rows = goal_path::timelineRows(content);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].milestone.id(), u"first"_s);
    // Stored completed with tasks at ratio 0.5: in progress, not done.
    EXPECT_EQ(rows[0].taskCount, 2);
    EXPECT_TRUE(rows[0].current);
    // True while another row comes after this one; the last row below has it false.
    EXPECT_TRUE(rows[0].followed);
    EXPECT_FALSE(goal_path::rowDone(rows[0]));
    EXPECT_PERSIAN_EQ(goal_path::effectiveStatusLabel(rows[0].milestone, rows[0].ratio, rows[0].taskCount),
                      u"در حال انجام"_s);
    // Paused without a ratio: its stored progress and status.
    EXPECT_DOUBLE_EQ(rows[1].ratio, 0.0);
    EXPECT_PERSIAN_EQ(goal_path::effectiveStatusLabel(rows[1].milestone, rows[1].ratio, rows[1].taskCount),
                      u"متوقف‌شده"_s);
    // Stored completed without tasks at ratio 0: done, its label from the stored status.
    EXPECT_TRUE(goal_path::rowDone(rows[2]));
    EXPECT_FALSE(rows[2].followed);
    EXPECT_PERSIAN_EQ(goal_path::rowFacts(rows[2]), u"تکمیل‌شده · ۰ کار · ۰ عادت"_s);
}

} // namespace
} // namespace vevuvi
