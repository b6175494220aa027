/*
 * Exercises recording progress on a goal and bringing back an earlier version of it, against the
 * fixture's stores. Recording checks the input against the goal's criteria, then appends an entry
 * and a change record and raises the revision. Restoring writes the old content as a new revision
 * and then brings linked tasks and habits into line with the milestones that content has. Refusals
 * are checked by their exact Persian text, as users read them.
 */
#include "features/goals/domain/usecases/goal_progress_use_cases.h"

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

class GoalProgressTest : public testing::GoalUseCaseFixture {
protected:
    // Returns the text of the expected ValidationException. The input is moved into the call, so
    // each check passes its own.
    QString refusal(RecordGoalProgressInput input)
    {
        return messageOf<ValidationException>([&] { wait(record().call(std::move(input))); });
    }

    RecordGoalProgress record() { return RecordGoalProgress(goals, uuid, clock); }
};

// With no criteria listed, the goal's type decides what may be recorded. A numeric goal refuses a
// percentage as calculated, and refuses a value until there is a target to measure it against.
TEST_F(GoalProgressTest, ANumericGoalWithoutCriteria_TakesValuesOnlyOnceItHasATarget)
{
    GoalFields f = goalFields();
    f.type = GoalType::numeric;
    f.successCriteria = {};
    f.status = GoalStatus::draft;
    storeGoal(f);
    EXPECT_PERSIAN_EQ(
        refusal({.goalId = u"g1"_s, .resultRatio = 0.5}),
        u"درصد این هدف خودکار محاسبه می‌شود و دستی قابل تغییر نیست."_s);
    EXPECT_PERSIAN_EQ(refusal({.goalId = u"g1"_s, .numericValue = 3}),
                      u"برای این هدف هنوز مقدار مقصد مشخص نشده است."_s);
    goals->update(goal().copyWith({.targetValue = 100.0}));
    const Goal recorded = wait(record().call({.goalId = u"g1"_s, .numericValue = 42, .note = u" ran "_s}));
    EXPECT_EQ(recorded.currentValue(), 42.0);
    EXPECT_EQ(recorded.progressEntries().last().note(), u"ran"_s);
    const GoalChangeRecord &change = recorded.changeHistory().last();
    // Change metadata is text: a whole number keeps one decimal, "42.0", and a part that was not
    // recorded has no key at all, rather than an empty one.
    EXPECT_EQ(change.metadataValue(u"numericValue"_s), u"42.0"_s);
    EXPECT_EQ(change.metadataValue(u"resultRatio"_s), std::nullopt);
    EXPECT_PERSIAN_EQ(change.title(), u"مقدار فعلی هدف به‌روزرسانی شد"_s);
}

TEST_F(GoalProgressTest, AMilestoneGoal_SaysItsProgressComesFromItsSteps)
{
    GoalFields f = goalFields();
    f.successCriteria = {};
    f.status = GoalStatus::draft;
    storeGoal(f);
    // A note alone does not get through either: the refusal names the milestones and linked tasks
    // as the source of progress.
    EXPECT_PERSIAN_EQ(
        refusal({.goalId = u"g1"_s, .note = u"x"_s}),
        u"پیشرفت این هدف از مرحله‌ها و کارهای مرتبط محاسبه می‌شود."_s);
}

TEST_F(GoalProgressTest, ManualRatios_FromZeroToOne)
{
    GoalFields f = goalFields();
    f.successCriteria = {GoalSuccessCriterion::manual, GoalSuccessCriterion::numericTarget};
    f.targetValue = 5;
    f.unit = u"km"_s;
    f.currentValue = 2;
    storeGoal(f);
    EXPECT_PERSIAN_EQ(refusal({.goalId = u"g1"_s}), u"یک مقدار جدید یا درصد پیشرفت ثبت کن."_s);
    // Both ends of the range are allowed, so the refused values lie just outside: 1.01 and -0.01.
    for (double ratio : {1.01, -0.01})
        EXPECT_PERSIAN_EQ(refusal({.goalId = u"g1"_s, .resultRatio = ratio}),
                          u"درصد پیشرفت باید بین صفر تا صد باشد."_s);
    const Goal full = wait(record().call({.goalId = u"g1"_s, .resultRatio = 1.0}));
    // A percentage leaves the numeric value at 2, even at 100%. Revision 2 also shows that the
    // three refusals before it stored nothing.
    EXPECT_EQ(full.currentValue(), 2.0);
    EXPECT_EQ(full.revision(), 2);
    // Progress may go down, from 1.0 to 0.25, and the earlier entry is kept beside the new one.
    const Goal quarter = wait(record().call({.goalId = u"g1"_s, .resultRatio = 0.25}));
    EXPECT_EQ(quarter.changeHistory().last().metadataValue(u"resultRatio"_s), u"0.25"_s);
    EXPECT_EQ(quarter.progressEntries().size(), 2);
}

class RestoreGoalRevisionTest : public testing::GoalUseCaseFixture {
protected:
    RestoreGoalRevision restorer() { return RestoreGoalRevision(goals, revisions, tasks, habits, uuid, clock); }
    QList<GoalRevision> listed(const QString &goalId) { return wait(GetGoalRevisions(revisions).call(goalId)); }
};

TEST_F(RestoreGoalRevisionTest, AnotherGoalsRevision_IsNotFound)
{
    storeGoal(goalFields());
    storeGoal(goalFields(u"g2"_s));
    // Updating g2 is what leaves an older version to list. Its id exists, so the refusal must come
    // from comparing the owner with g1, and it reads like that of an unknown id.
    goals->update(goal(u"g2"_s).copyWith({.revision = 2}));
    const QString othersRevision = listed(u"g2"_s).first().id;
    EXPECT_PERSIAN_EQ(messageOf<NotFoundException>([&] { wait(restorer().call(u"g1"_s, othersRevision)); }),
                      u"نسخه انتخاب‌شده پیدا نشد."_s);
}

TEST_F(RestoreGoalRevisionTest, LinksToMilestonesTheVersionLacks_AreCleared_OtherTagsKept)
{
    // Revision 1 has no milestones, revision 2 adds one that t1 and h1 are linked to. Going back
    // to revision 1 would leave both pointing at a milestone the goal no longer has.
    storeGoal(goalFields());
    GoalFields later = goal().fields();
    later.milestones = {milestone(u"new"_s, 10, {u"t1"_s})};
    later.revision = 2;
    goals->update(Goal::create(later));
    storeTask(u"t1"_s, u"g1"_s, u"new"_s, {u"milestone:new"_s, u"keep"_s});
    storeHabit(u"h1"_s, u"g1"_s, u"new"_s);
    const GoalRevision before = listed(u"g1"_s).first();

    const Goal restored = wait(restorer().call(u"g1"_s, before.id));
    EXPECT_TRUE(restored.milestones().isEmpty());
    // Restoring moves forward: the content of revision 1 is stored as revision 3, so no revision
    // number is used twice.
    EXPECT_EQ(restored.revision(), 3);
    EXPECT_EQ(restored.changeHistory().last().type(), GoalChangeType::revisionRestored);
    EXPECT_PERSIAN_EQ(restored.changeHistory().last().description(), u"نسخه ۱ هدف بازیابی شد."_s);
    EXPECT_FALSE(task(u"t1"_s).milestoneId());
    EXPECT_EQ(task(u"t1"_s).goalId(), u"g1"_s);
    // The tag naming the vanished milestone would bring the link back when the task is read.
    EXPECT_EQ(task(u"t1"_s).tags(), QStringList{u"keep"_s});
    EXPECT_FALSE(habit(u"h1"_s).milestoneId());

    // Restoring the later version back keeps only the links that still hold.
    const GoalRevision withMilestone = listed(u"g1"_s).first();
    const Goal again = wait(restorer().call(u"g1"_s, withMilestone.id));
    ASSERT_EQ(again.milestones().size(), 1);
    EXPECT_TRUE(again.milestones()[0].linkedTaskIds().isEmpty());
}

} // namespace
} // namespace vevuvi
