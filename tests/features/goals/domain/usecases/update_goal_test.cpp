/*
 * Saves edited copies of a stored goal and checks what is written with them: the change record,
 * the revision snapshot, and the tasks and habits detached from a removed milestone. Each test
 * starts from g1 with milestones a and b at revision 1, and passes an edited copy to save(), which
 * runs the use case on the fixture's stores.
 */
#include "features/goals/domain/usecases/update_goal.h"

#include "core/errors/app_exception.h"
#include "features/goals/domain/usecases/goal_progress_use_cases.h"
#include "features/goals/goal_use_case_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;
using testing::milestone;
using testing::wait;

class UpdateGoalTest : public testing::GoalUseCaseFixture {
protected:
    void SetUp() override
    {
        // The base setup creates the repositories, so it has to run before storeGoal().
        GoalUseCaseFixture::SetUp();
        GoalFields f = goalFields();
        f.milestones = {milestone(u"a"_s), milestone(u"b"_s, 10, {u"t1"_s})};
        storeGoal(f);
    }

    Goal save(const Goal &edited)
    {
        UpdateGoal update(goals, tasks, habits, uuid, clock);
        return wait(update.call(edited));
    }
};

TEST_F(UpdateGoalTest, Summary_NamesTheChangedSections)
{
    const Goal stored = goal();
    GoalPatch patch;
    patch.title = u" Run far "_s;
    // The same two milestones in another order already count as a change of that section.
    patch.milestones = QList<Milestone>{stored.milestones()[1], stored.milestones()[0]};
    // Tags are trimmed, and blanks and repeats dropped, which leaves a single x. The summary names
    // the title and the milestones, but not the tags.
    patch.tags = QStringList{u" x "_s, u"x"_s, u""_s};
    const Goal saved = save(stored.copyWith(patch));
    EXPECT_EQ(saved.title(), u"Run far"_s);
    EXPECT_EQ(saved.tags(), QStringList{u"x"_s});
    EXPECT_PERSIAN_EQ(saved.changeHistory().last().description(),
                      u"بخش‌های تغییرکرده: عنوان، مراحل"_s);
    EXPECT_PERSIAN_EQ(saved.changeHistory().last().title(), u"هدف ویرایش شد"_s);
}

TEST_F(UpdateGoalTest, NoChange_StillRecordsAndRaisesTheStoredRevision)
{
    const Goal saved = save(goal());
    EXPECT_PERSIAN_EQ(saved.changeHistory().last().description(), u"تنظیمات هدف ذخیره شد."_s);
    EXPECT_EQ(saved.revision(), 2);
    EXPECT_EQ(revisionCount(), 1);
    EXPECT_TRUE(tasks->written.isEmpty());

    // The first save made the revision 2, so five more make it 7.
    for (int i = 0; i < 5; ++i)
        save(goal());
    const Goal seven = goal();
    ASSERT_EQ(seven.revision(), 7);
    // The new revision is counted from the stored 7, not from the outdated 3 in the edited copy.
    EXPECT_EQ(save(seven.copyWith({.revision = 3})).revision(), 8);
}

TEST_F(UpdateGoalTest, RemovingAMilestone_DetachesExactlyItsItems)
{
    storeTask(u"ofM"_s, u"g1"_s, u"b"_s, {u"milestone:b"_s, u"keep"_s});
    storeTask(u"otherGoal"_s, u"g2"_s, u"x"_s, {u"milestone:b"_s});
    // With no goal id, the tag alone ties this task to the milestone, so the tag goes. The same
    // tag on a task of g2 stays.
    storeTask(u"noGoal"_s, {}, {}, {u"milestone:b"_s});
    storeTask(u"otherMilestone"_s, u"g1"_s, u"a"_s, {u"milestone:a"_s});
    storeHabit(u"archived"_s, u"g1"_s, u"b"_s, true);
    const Goal stored = goal();
    const Goal saved = save(stored.copyWith({.milestones = QList<Milestone>{stored.milestones()[0]}}));

    EXPECT_EQ(task(u"ofM"_s).goalId(), u"g1"_s);
    EXPECT_FALSE(task(u"ofM"_s).milestoneId());
    EXPECT_EQ(task(u"ofM"_s).tags(), QStringList{u"keep"_s});
    EXPECT_EQ(task(u"otherGoal"_s).tags(), QStringList{u"milestone:b"_s});
    EXPECT_TRUE(task(u"noGoal"_s).tags().isEmpty());
    EXPECT_FALSE(habit(u"archived"_s).milestoneId());
    EXPECT_EQ(habit(u"archived"_s).goalId(), u"g1"_s);
    // storeTask() bypasses this wrapper, so the list holds the use case's own updates: otherGoal
    // and otherMilestone were not rewritten.
    EXPECT_EQ(tasks->written, (QStringList{u"noGoal"_s, u"ofM"_s}));
    EXPECT_EQ(saved.milestones().size(), 1);
}

TEST_F(UpdateGoalTest, TheEditorsStaleCopy_KeepsProgressAndLinksMadeMeanwhile)
{
    GoalPatch progress;
    progress.successCriteria = QList<GoalSuccessCriterion>{GoalSuccessCriterion::manual};
    const Goal manual = goals->update(goal().copyWith(progress));
    // Taken before the progress entry and the new link are stored, so this copy lacks both, and
    // saving it must not undo them.
    const Goal editorsCopy = manual.copyWith({.title = u"Edited"_s});

    RecordGoalProgress record(goals, uuid, clock);
    wait(record.call({.goalId = u"g1"_s, .resultRatio = 0.4}));
    GoalPatch relink;
    QList<Milestone> milestones = goal().milestones();
    milestones[0] = milestones[0].copyWith({.linkedTaskIds = QStringList{u"t9"_s}});
    relink.milestones = milestones;
    goals->update(goal().copyWith(relink));

    const Goal saved = save(editorsCopy);
    EXPECT_EQ(saved.title(), u"Edited"_s);
    ASSERT_EQ(saved.progressEntries().size(), 1);
    EXPECT_EQ(saved.progressEntries()[0].resultRatio(), 0.4);
    EXPECT_EQ(saved.milestones()[0].linkedTaskIds(), QStringList{u"t9"_s});
}

TEST_F(UpdateGoalTest, AnUnknownGoal_IsNotFound)
{
    EXPECT_PERSIAN_EQ(testing::messageOf<NotFoundException>([&] { save(Goal::create(goalFields(u"g9"_s))); }),
                      u"هدف پیدا نشد."_s);
    // The refused save leaves no snapshot behind.
    EXPECT_EQ(revisionCount(u"g9"_s), 0);
}

} // namespace
} // namespace vevuvi
