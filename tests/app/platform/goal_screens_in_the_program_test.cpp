// The goal and template routes of the running program, and the goal views that the task
// screens embed, on the configured container with a store in a temporary folder.
#include "program_fixture.h"

#include "core/design_system/typography/app_text.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/router_pages.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/goals/ui/pages/goals_page.h"
#include "features/goals/ui/widgets/goal_card.h"
#include "features/goals/ui/widgets/goal_filter_selector.h"
#include "features/goals/ui/widgets/goal_reference_label.h"
#include "features/goals/ui/widgets/goal_screen_widgets.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/ui/pages/task_kanban_page.h"
#include "features/templates/ui/pages/template_editor_page.h"
#include "features/templates/ui/pages/template_library_page.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Stores goals through the repository and checks that separate screens show them: the goals page,
// the label on a task's card and the goal choice of the task filter. The task screens get their
// goal views through GoalWidgets::current(), which the running program must have set to the goal
// feature's own implementation. The data passes through machines in the shell's scope, so a goal
// is stored before the screen that needs it is opened, and the event loop is run before anything
// is read.
class GoalScreensInTheProgramTest : public testing::ProgramFixture {
protected:
    Goal storeGoal(const QString &id, const QString &title)
    {
        GoalFields fields;
        fields.id = id;
        fields.title = title;
        fields.successCriteria = {GoalSuccessCriterion::allMilestones};
        // Every goal made here gets a milestone with the id "m1". The task test refers to that id
        // and expects the milestone's title in the label, so the two must change together.
        fields.milestones = {Milestone({.id = u"m1"_s, .title = u"قدم اول"_s})};
        fields.createdAt = clock->now();
        fields.updatedAt = clock->now();
        return container.get<GoalRepository>()->create(Goal::create(std::move(fields)));
    }
};

TEST_F(GoalScreensInTheProgramTest, TheGoalsRouteShowsTheStoredGoals_TheTemplateRoutesTheirPages)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    for (AppRouteKind kind : {AppRouteKind::goals, AppRouteKind::templates, AppRouteKind::templateCreate})
        EXPECT_TRUE(registry->hasPage(kind));
    // A null cast would mean that current() holds some other implementation, and the task screens
    // would not get these goal views.
    EXPECT_NE(std::dynamic_pointer_cast<GoalScreenWidgets>(GoalWidgets::current()), nullptr);
    storeGoal(u"g1"_s, u"دویدن ده کیلومتر"_s);

    QWidget *goalsRoute = open(u"/goals"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(goalsRoute), nullptr);
    auto *goals = findIn<GoalsPage>(goalsRoute);
    ASSERT_NE(goals, nullptr);
    goals->resize(1100, 900);
    runLoop(60);
    // Stops the test when the goal has no card, since the next line reads the card's title.
    ASSERT_NE(goals->cardFor(u"g1"_s), nullptr);
    EXPECT_PERSIAN_EQ(goals->cardFor(u"g1"_s)->titleText()->text(), u"دویدن ده کیلومتر"_s);
    // The page and the shell's other goal screens share the account's one machine.
    EXPECT_EQ(scope->get<GoalBloc>()->state().goals.size(), 1);

    QWidget *library = open(u"/templates"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(library), nullptr);
    EXPECT_NE(findIn<TemplateLibraryPage>(library), nullptr);
    QWidget *editor = open(u"/templates/new"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(editor), nullptr);
    EXPECT_NE(findIn<TemplateEditorPage>(editor), nullptr);
}

// Links a task to a goal by id alone and expects the names on screen: "g1" and "m1" in the task
// must be resolved to the titles that storeGoal saved.
TEST_F(GoalScreensInTheProgramTest, TheTaskScreensNameTheirGoal_AndTheirFilterOffersTheStoredGoals)
{
    storeGoal(u"g1"_s, u"یادگیری زبان"_s);
    const std::shared_ptr<TaskBloc> tasks = scope->get<TaskBloc>();
    CreateTaskInput input;
    input.title = u"تمرین واژه‌ها"_s;
    input.scheduledAt = clock->now().add(std::chrono::hours(2));
    input.goalId = u"g1"_s;
    input.milestoneId = u"m1"_s;
    tasks->add(TaskCreateRequested{input, std::nullopt, std::nullopt});
    runLoop(40);
    // The create request is handled asynchronously. The board is opened after the task is known to
    // exist, so a missing label points to the label and not to the task.
    ASSERT_EQ(tasks->state().tasks.size(), 1);

    // The board's cards carry the goal's label.
    QWidget *route = open(u"/tasks/kanban"_s);
    auto *list = findIn<TaskKanbanPage>(route);
    ASSERT_NE(list, nullptr);
    route->resize(700, 900);
    route->show();
    runLoop(60);
    QStringList labels;
    // Labels without text are passed over, so the first one kept is one that names a goal.
    for (GoalReferenceLabel *label : list->findChildren<GoalReferenceLabel *>()) {
        if (!label->text().isEmpty())
            labels << label->text();
    }
    ASSERT_FALSE(labels.isEmpty());
    // The text joins the goal's title and the milestone's title with a dot: "یادگیری زبان" from
    // "g1", then "قدم اول" from "m1".
    EXPECT_PERSIAN_EQ(labels.first(), u"هدف: یادگیری زبان · قدم اول"_s);

    // The filter's goal choice, as the filter sheet makes it inside the page.
    QWidget *selector = GoalWidgets::current()->filterSelector({}, {}, u"هدف مرتبط"_s, list);
    runLoop(10);
    // The selector comes back as a plain QWidget. The cast gives null when it is not the goal
    // feature's own selector.
    auto *goals = qobject_cast<GoalFilterSelector *>(selector);
    ASSERT_NE(goals, nullptr);
    // On a failure the offered keys are printed, which tells an empty list from one with other
    // goals.
    EXPECT_TRUE(goals->keys().contains(u"g1"_s)) << goals->keys().join(u',').toStdString();
    // The selector's goals and this state are checked together: the scope's reference machine must
    // have finished loading.
    EXPECT_EQ(scope->get<GoalReferenceCubit>()->state().status, GoalReferenceStatus::ready);
}

} // namespace
} // namespace vevuvi
