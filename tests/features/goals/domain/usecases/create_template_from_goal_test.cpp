/*
 * Turns a stored goal into a planner template and checks the items, their order and the traces
 * left behind. Milestones become notes, followed by linked tasks and then habits, with dates
 * rewritten as day offsets from the goal's start and clock times as minutes of the day. The use
 * case finds the linked work through the goal connections, stores the template in a real local
 * repository and adds a record to the goal's history. A goal with nothing to copy is refused.
 */
#include "features/goals/domain/usecases/create_template_from_goal.h"

#include "core/errors/app_exception.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/goal_use_case_fixture.h"
#include "features/templates/data/datasources/template_local_data_source.h"
#include "features/templates/data/repositories/template_repository_impl.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;
using testing::messageOf;
using testing::wait;

class CreateTemplateFromGoalTest : public testing::GoalUseCaseFixture {
protected:
    void SetUp() override
    {
        // Has to run first: the template repository below is built on the fixture's database.
        GoalUseCaseFixture::SetUp();
        templates = std::make_shared<TemplateRepositoryImpl>(std::make_shared<VorrelTemplateLocalDataSource>(database),
                                                             std::make_shared<DisabledTemplateRemoteDataSource>());
    }

    CreateTemplateFromGoal useCase()
    {
        // The connections use the same repositories and clock as the fixture, so tasks and habits
        // stored by a test are the ones found here.
        return CreateTemplateFromGoal(goals, templates,
                                      std::make_shared<GetGoalConnections>(goals, tasks, habits, clock), uuid, clock);
    }

    std::shared_ptr<TemplateRepositoryImpl> templates;
};

TEST_F(CreateTemplateFromGoalTest, MilestonesThenTasksThenHabits)
{
    GoalFields f = goalFields(u"g1"_s, u"Ship"_s);
    f.category = GoalCategory::work;
    f.tags = {u"q2"_s};
    f.startDate = DateTime::local(2024, 3, 10);
    // m1 starts nine days before the goal's 10 March, and its offset is held at 0 instead of going
    // to -9. m2 starts on the 13th at 22:00, which gives 3: the late hour does not round it up to
    // 4.
    f.milestones = {
        Milestone({.id = u"m1"_s, .title = u"Plan"_s, .startDate = DateTime::local(2024, 3, 1), .weight = 2}),
        Milestone({.id = u"m2"_s, .title = u"Build"_s, .startDate = DateTime::local(2024, 3, 13, 22)})};
    storeGoal(f);
    TaskFields t = testing::sampleFields(u"t1"_s, u"Draft"_s);
    t.goalId = u"g1"_s;
    t.milestoneId = u"m2"_s;
    t.priority = TaskPriority::high;
    // Two days after the start, at 9:15, so the offset is 2 and the start minute is 9 * 60 + 15 =
    // 555.
    t.scheduledAt = DateTime::local(2024, 3, 12, 9, 15);
    wait(taskStore->createTask(Task(t)));

    const PlannerTemplate made = wait(useCase().call(u"g1"_s));
    EXPECT_EQ(made.name(), u"Ship"_s);
    EXPECT_EQ(made.category(), u"کاری"_s);
    // The goal's own tags stay in front; the two added ones mark the template and name the goal it
    // came from.
    EXPECT_EQ(made.tags(), (QStringList{u"q2"_s, u"goal-template"_s, u"source:g1"_s}));
    ASSERT_EQ(made.items().size(), 3);
    const TemplateItem &plan = made.items()[0];
    EXPECT_EQ(plan.type(), TemplateItemType::note);
    EXPECT_EQ(plan.title(), u"مرحله: Plan"_s);
    EXPECT_EQ(plan.dayOffset(), 0); // before the goal's start
    // A milestone has no length of its own here and becomes a five-minute note.
    EXPECT_EQ(plan.duration(), std::chrono::seconds(300));
    EXPECT_EQ(plan.metadata().value(u"milestoneWeight"_s), Value(2.0));
    EXPECT_EQ(made.items()[1].type(), TemplateItemType::note);
    EXPECT_EQ(made.items()[1].dayOffset(), 3);
    const TemplateItem &draft = made.items()[2];
    EXPECT_EQ(draft.type(), TemplateItemType::task);
    // The order runs on across the kinds: the first task follows two milestones and gets 2, not 0.
    EXPECT_EQ(draft.order(), 2);
    EXPECT_EQ(draft.dayOffset(), 2);
    EXPECT_EQ(draft.startMinute(), 555);
    EXPECT_EQ(draft.duration(), std::chrono::seconds(1800));
    EXPECT_EQ(draft.priority(), u"high"_s);
    // The milestone link survives only as metadata.
    EXPECT_EQ(draft.metadata().value(u"sourceMilestoneId"_s), Value(u"m2"_s));
    // The returned template must also be in the repository under the same id.
    EXPECT_TRUE(templates->getById(made.id()));

    // The goal is read again from the store, because the record is written there and not handed
    // back with the template.
    const GoalChangeRecord record = goal().changeHistory().back();
    EXPECT_EQ(record.type(), GoalChangeType::templateCreated);
    EXPECT_EQ(record.description(), u"قالب «Ship» با ۳ مورد ساخته شد."_s);
    EXPECT_EQ(record.metadataValue(u"templateId"_s), made.id());
}

TEST_F(CreateTemplateFromGoalTest, AHabitKeepsItsScheduleAndNothingIsRefused)
{
    GoalFields f = goalFields();
    f.category = GoalCategory::other;
    storeGoal(f);
    // The goal has no milestone, task or habit yet. The refusal must come before the history is
    // written, which the next check confirms.
    EXPECT_EQ(messageOf<ValidationException>([&] { wait(useCase().call(u"g1"_s)); }),
              u"برای ساخت قالب، حداقل یک مرحله، کار یا عادت لازم است."_s);
    EXPECT_TRUE(goal().changeHistory().isEmpty());
    EXPECT_TRUE(templates->getTemplates().isEmpty()
                || std::none_of(templates->getTemplates().begin(), templates->getTemplates().end(),
                                [](const PlannerTemplate &t) { return t.tags().contains(u"source:g1"_s); }));

    HabitFields h = testing::habitFields(u"h1"_s, u"Walk"_s);
    h.goalId = u"g1"_s;
    // Days 1 and 3 at 7:30; the time becomes start minute 450 and the days are kept as a list in
    // the metadata.
    h.schedule = testing::weekly({1, 3}, std::chrono::minutes(7 * 60 + 30));
    wait(habits->createHabit(Habit(h)));
    // The same goal succeeds once a single habit is linked, so one item of one kind is enough.
    const PlannerTemplate made = wait(useCase().call(u"g1"_s));
    EXPECT_EQ(made.category(), u"سایر"_s);
    ASSERT_EQ(made.items().size(), 1);
    const TemplateItem &walk = made.items()[0];
    EXPECT_EQ(walk.type(), TemplateItemType::habit);
    EXPECT_EQ(walk.startMinute(), 450);
    EXPECT_EQ(walk.duration(), std::chrono::minutes(45));
    EXPECT_EQ(walk.metadata().value(u"weekdays"_s), Value::intList({1, 3}));
    EXPECT_EQ(messageOf<NotFoundException>([&] { wait(useCase().call(u"nope"_s)); }), u"هدف پیدا نشد."_s);
}

} // namespace
} // namespace vevuvi
