/*
 * Opens the task routes through an AppRouter and checks which page comes out and what it shows.
 * The fixture ties one container, page registry, scope and TaskBloc together, so a task stored
 * through the harness reaches the pages built afterwards. Some tests build a page straight from a
 * path; others push the route on a page stack, show the registered editor in an adaptive surface
 * or run the quick-add action. The last test works without the fixture and checks the registration
 * done for the whole application.
 */
#include "features/tasks/ui/register_tasks_pages.h"

#include "app/router/shell_quick_add.h"
#include "composition/register_pages.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/router_pages.h"
#include "features/goals/ui/goal_by_id_page.h"
#include "features/notes/ui/note_by_id_page.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/models/task_lookup.h"
#include "features/tasks/task_samples.h"
#include "features/tasks/ui/pages/task_by_id_page.h"
#include "features/tasks/ui/pages/task_calendar_page.h"
#include "features/tasks/ui/pages/task_decomposer_page.h"
#include "features/tasks/ui/pages/task_details_page.h"
#include "features/tasks/ui/pages/task_editor_page.h"
#include "features/tasks/ui/pages/task_kanban_page.h"
#include "features/tasks/ui/pages/task_list_page.h"
#include "features/tasks/ui/task_bloc_harness.h"
#include "features/tasks/ui/tasks_page_inputs.h"
#include "features/tasks/ui/widgets/kanban_column.h"
#include "support/quick_add_recorder.h"
#include "support/test_page_stack.h"

#include "app/router/router_test_fixture.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The router over a container whose page registry holds the task pages, on a scope that
// offers the test's TaskBloc as the shell does.
class TasksPagesRouteTest : public ::testing::Test {
protected:
    // The order matters: the navigator key is attached before the router takes the navigation
    // service, and the registry is the router's own, so the pages registered at the end are the
    // ones the router looks up.
    void SetUp() override
    {
        // The harness's fake clock is registered, so code that asks the container for the time
        // agrees with what the tests read from `clock`.
        container.registerSingleton<ClockService>(clock);
        navigation = std::make_shared<NavigationService>(std::make_shared<NavigatorKey>());
        navigation->navigatorKey()->attach(&navigator);
        router = std::make_unique<AppRouter>(container, std::make_shared<RouteGuards>(), navigation);
        registry = router->registry();
        // The guide host hands the child back unwrapped, so no guide widget comes between the
        // route and its page.
        registry->setGuideHost([](QWidget *child, const FeatureGuideRequest &) { return child; });
        scope = std::make_shared<TestPageScope>();
        scope->put<TaskBloc>(bloc);
        registerTasksPages(container, *registry);
    }

    // Pages are destroyed first, while the bloc, scope and router they were built on still exist;
    // the loop then runs what their destruction queued before the navigator is detached.
    void TearDown() override
    {
        pages.clear();
        runLoop();
        navigation->navigatorKey()->detach(&navigator);
    }

    // Makes a fixed number of passes over the pending events without waiting for new ones, so work
    // that queues further work gets several chances to finish.
    static void runLoop(int turns = 5)
    {
        for (int i = 0; i < turns; ++i)
            QCoreApplication::processEvents();
    }
    void store(TaskFields fields) { harness.store(std::move(fields)); }
    void send(TaskEvent event) { harness.send(std::move(event)); }

    // Returns the page the router builds for a path, with a ready state for u1 and the test's
    // scope. The page has no parent; `pages` owns it, so the pointer stays valid until TearDown.
    QWidget *open(const QString &path, std::any arguments = {})
    {
        std::unique_ptr<AppPageRoute> route = router->onGenerateRoute(AppRouteSettings{path, std::move(arguments)},
                                                                      stateOf(AppStatus::ready, u"u1"_s), scope);
        QWidget *page = route->buildPage(nullptr);
        pages.emplace_back(page);
        // The route is local and dies at return, so it is completed with an empty result first;
        // the page lives on in `pages`.
        route->complete(std::any{});
        runLoop(10);
        return page;
    }

    // Must stay the first member: the initialisers of `bloc` and `clock` below call it. Being
    // first, it is also destroyed last, after the members that use its bloc.
    TaskBlocHarness harness;
    std::shared_ptr<TaskBloc> bloc = harness.bloc();
    std::shared_ptr<FakeClockService> clock = harness.clock();
    ServiceLocator container;
    RecordingNavigator navigator;
    std::shared_ptr<NavigationService> navigation;
    std::unique_ptr<AppRouter> router;
    std::shared_ptr<PageRegistry> registry;
    std::shared_ptr<TestPageScope> scope;
    std::vector<std::unique_ptr<QWidget>> pages;
};

// One stored task is followed through the list, board, calendar and details routes, then the
// create route is checked with a prefill.
TEST_F(TasksPagesRouteTest, TheTaskRoutesShowTheRealPagesOnTheShellsTaskBloc)
{
    TaskFields fields = sampleFields(u"t1"_s, u"نوشتن"_s);
    // Scheduling the task at the fake clock's own time is what puts it under today in the list and
    // on the calendar.
    fields.scheduledAt = clock->now();
    store(fields);

    auto *list = findIn<TaskListPage>(open(u"/tasks"_s));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->listPanel()->sectionTitles().contains(u"امروز"_s))
        << list->listPanel()->sectionTitles().join(u'|').toStdString();
    EXPECT_EQ(list->listPanel()->taskIds(list->listPanel()->listKeys().value(0)), QStringList{u"t1"_s});

    auto *board = findIn<TaskKanbanPage>(open(u"/tasks/kanban"_s));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->column(TaskStatus::planned), nullptr);
    EXPECT_EQ(board->column(TaskStatus::planned)->rows().size(), 1);

    auto *calendar = findIn<TaskCalendarPage>(open(u"/tasks/calendar"_s));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->cards().size(), 1);

    EXPECT_NE(findIn<TaskDetailsPage>(open(u"/tasks/t1"_s)), nullptr);
    // The absence of a PlaceholderPage shows that the path reaches a registered builder.
    EXPECT_EQ(findIn<PlaceholderPage>(open(u"/tasks/t1"_s)), nullptr);

    // The prefill travels as a std::any, which can only be read back as the exact type put in, so
    // it has to be a TaskEditorPrefill here.
    auto *creating = findIn<TaskEditorPage>(open(u"/tasks/new"_s, TaskEditorPrefill{.title = u"از پیش"_s}));
    ASSERT_NE(creating, nullptr);
    EXPECT_FALSE(creating->inputs().isEditing());
    ASSERT_TRUE(creating->inputs().prefill);
    EXPECT_EQ(creating->inputs().prefill->title, u"از پیش"_s);
}

// Pushes the details route on a page stack and clicks its decompose button, so the second push
// comes from the page itself. The depth of 3 is the root, the details page and the decomposer.
TEST_F(TasksPagesRouteTest, TheDetailsPagePushesTheDecomposerOnItsNavigatorOverTheSameTaskBloc)
{
    store(sampleFields(u"t1"_s, u"نوشتن"_s));
    QWidget window;
    // With this attribute show() still gives the widgets layout and show events, but no window
    // appears.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(390, 844);
    auto *stack = new TestPageStack(&window);
    stack->host()->setGeometry(0, 0, 390, 844);
    stack->setRoot(new QWidget);
    std::unique_ptr<AppPageRoute> route =
        router->onGenerateRoute(AppRouteSettings{u"/tasks/t1"_s, {}}, stateOf(AppStatus::ready, u"u1"_s), scope);
    // The task is held and not awaited, because the test goes on to drive the stack and pops the
    // page itself.
    QCoro::Task<std::any> pushed = stack->push(std::move(route));
    window.show();
    runLoop(10);
    stack->finishTransitions();
    auto *details = findIn<TaskDetailsPage>(stack->topPage());
    ASSERT_NE(details, nullptr);
    auto *decompose = details->findChild<AppButton *>(u"taskDetailsDecompose"_s);
    ASSERT_NE(decompose, nullptr);
    decompose->click();
    runLoop(10);
    stack->finishTransitions();
    EXPECT_EQ(stack->depth(), 3);
    EXPECT_NE(findIn<TaskDecomposerPage>(stack->topPage()), nullptr);
    // Goes from depth 3 to 1 one page at a time, finishing each transition, so the pages leave
    // while the window and bloc still exist.
    while (stack->canPop()) {
        stack->pop();
        stack->finishTransitions();
        runLoop();
    }
    EXPECT_EQ(stack->depth(), 1);
}

// The edit route has to look a task up by id in the whole bloc state, not just in the filtered
// `tasks` list.
TEST_F(TasksPagesRouteTest, TheByIdEditPageFindsATaskThatIsOnlyAmongTheCompletedOnes)
{
    TaskFields fields = sampleFields(u"done"_s, u"تمام‌شده"_s);
    fields.status = TaskStatus::completed;
    fields.completedAt = DateTime::utc(2024, 3, 19, 8, 0);
    store(fields);
    // A filter that leaves the completed task out of `tasks`.
    TaskFilter filter;
    filter.statuses = {TaskStatus::planned};
    send(TaskFilterChanged{filter});
    send(TaskStarted{});
    // Checks the setup: without the task being absent from `tasks` but still found by findTask,
    // the rest would pass without proving anything.
    for (const Task &task : bloc->state().tasks)
        ASSERT_NE(task.id(), u"done"_s);
    ASSERT_TRUE(findTask(bloc->state(), u"done"_s));

    auto *byId = findIn<TaskByIdPage>(open(u"/tasks/done/edit"_s));
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->view(), EntityPageView::editor);
    auto *editor = findIn<TaskEditorPage>(byId->child());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->inputs().task);
    EXPECT_EQ(editor->inputs().task->id(), u"done"_s);

    // An id with no task still gives a TaskByIdPage, but in its missing view.
    auto *missing = findIn<TaskByIdPage>(open(u"/tasks/nope/edit"_s));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->view(), EntityPageView::missing);
}

// The surface is asked for 780: a 1500 wide window gives all of it, an 1100 wide one gives 682. In
// both cases the panel sits 18 from the left, the trailing side in a right-to-left layout.
TEST_F(TasksPagesRouteTest, TheRegisteredEditorSitsInItsSurfaceAtTheLeftEdge682At1100And780At1500)
{
    // The layout direction belongs to the whole application, so it is set back at the end for the
    // tests that follow.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    for (const auto &[window, width] : {std::pair{1100, 682}, std::pair{1500, 780}}) {
        QWidget root;
        root.setAttribute(Qt::WA_DontShowOnScreen);
        root.resize(window, 900);
        root.show();
        runLoop();
        TaskEditorPageInputs inputs;
        // Named first: a lambda built inside a co_await is destroyed twice by this compiler.
        std::function<QWidget *()> builder = [pages = registry, inputs] {
            return pages->build(AppRouteKind::taskCreate, std::any(inputs));
        };
        // The surface is started without being awaited, as it stays open until dismissed; the loop
        // turns below let it build its panel.
        spawnReported(showAdaptiveEditorSurfaceAny(&root, builder, 780));
        runLoop(10);
        OverlayHost *host = OverlayHost::of(&root, true);
        ASSERT_TRUE(host && host->topSurface());
        const QRect placed = host->topSurface()->panelGeometry();
        EXPECT_EQ(placed.width(), width) << window;
        EXPECT_EQ(placed.x(), 18) << window;
        EXPECT_NE(host->topSurface()->panel()->findChild<TaskEditorPage *>(), nullptr);
        // Dismissed while `root` is still alive, with loop turns for the spawned work to end
        // before the next width.
        host->dismissAll();
        runLoop(10);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// Runs the quick-add action registered for "task" and inspects the editor request it makes, then
// builds that editor to see that it starts empty.
TEST_F(TasksPagesRouteTest, TheShellsCreateActionGetsANewTaskEditorOnTheScopesTaskBloc)
{
    QuickAddRecorder quickAdd;
    PageContext context;
    context.scope = scope;
    ASSERT_TRUE(quickAdd.run(container, u"task"_s, context));
    ASSERT_EQ(quickAdd.editors.size(), 1u);
    EXPECT_EQ(quickAdd.editors[0].width, 780);
    EXPECT_EQ(quickAdd.editors[0].path, u"/tasks/new"_s);
    // build() returns a bare pointer, so the test takes ownership of the widget.
    std::unique_ptr<QWidget> built(quickAdd.editors[0].build());
    auto *editor = findIn<TaskEditorPage>(built.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->inputs().isEditing());
    EXPECT_FALSE(editor->inputs().prefill);
}

// The fixture calls registerTasksPages itself and would not notice the application leaving it out;
// this test goes through registerApplicationPages instead.
TEST(RegisterApplicationPagesTest, TheProgramRegistersTheTaskPages)
{
    ServiceLocator container;
    registerApplicationPages(container);
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    for (const AppRouteKind kind : {AppRouteKind::tasks, AppRouteKind::taskCreate, AppRouteKind::taskEdit,
                                    AppRouteKind::taskDetails, AppRouteKind::taskKanban, AppRouteKind::taskCalendar})
        EXPECT_TRUE(registry->hasPage(kind)) << toString(kind).toStdString();
}

} // namespace
} // namespace vevuvi::testing
