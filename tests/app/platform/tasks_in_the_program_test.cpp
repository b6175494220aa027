// The task routes of the running program: the configured container, a store in a temporary
// folder, the account's shell scope of a signed-in user and the program's page registry.
#include "program_fixture.h"

#include "app/router/app_router.h"
#include "app/router/main_navigation_shell.h"
#include "app/state/app_bloc.h"
#include "composition/main_shell_builder.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/ui/pages/program_page.h"
#include "features/tasks/ui/pages/task_calendar_page.h"
#include "features/tasks/ui/pages/task_details_page.h"
#include "features/tasks/ui/pages/task_kanban_page.h"
#include "features/tasks/ui/pages/task_list_page.h"
#include "support/event_pump.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Drives the task feature through the container, scope and pages the fixture sets up. One test
// puts a task into the scope's bloc and looks for its id in the pages behind the task routes; the
// other builds the main shell around the same scope and records the paths its buttons push.
// Changes reach the pages only as the event loop turns, so an added event, an opened tab or a
// click is followed by a run of the loop or a wait before its result is checked.
class TasksInTheProgramTest : public testing::ProgramFixture {};

TEST_F(TasksInTheProgramTest, ATaskSavedForTodayShowsUnderTodayAndTheTaskRoutesShowTheRealPages)
{
    const std::shared_ptr<TaskBloc> bloc = scope->get<TaskBloc>();
    ASSERT_NE(bloc, nullptr);
    CreateTaskInput input;
    input.title = u"نوشتن گزارش"_s;
    // Two hours after the clock's time: at 10:00 the task falls at 12:00 today. The check for
    // today's section needs a clock that reads earlier than 22:00, or the task would fall on
    // tomorrow.
    input.scheduledAt = clock->now().add(std::chrono::hours(2));
    bloc->add(TaskCreateRequested{input, std::nullopt, std::nullopt});
    runLoop(40);
    // Guards the `first()` below, which must not be called on an empty list.
    ASSERT_EQ(bloc->state().tasks.size(), 1);
    const QString id = bloc->state().tasks.first().id();

    auto *list = findIn<TaskListPage>(open(u"/tasks"_s));
    ASSERT_NE(list, nullptr);
    runLoop(40);
    EXPECT_TRUE(list->listPanel()->sectionTitles().contains(u"امروز"_s))
        << list->listPanel()->sectionTitles().join(u'|').toStdString();
    // The task may stand under any of the panel's keys, so all are searched and one hit keeps the
    // result true.
    bool listed = false;
    for (const QString &key : list->listPanel()->listKeys())
        listed = listed || list->listPanel()->taskIds(key).contains(id);
    EXPECT_TRUE(listed);

    EXPECT_NE(findIn<TaskKanbanPage>(open(u"/tasks/kanban"_s)), nullptr);
    EXPECT_NE(findIn<TaskCalendarPage>(open(u"/tasks/calendar"_s)), nullptr);
    QWidget *details = open(u"/tasks/"_s + id);
    EXPECT_NE(findIn<TaskDetailsPage>(details), nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(details), nullptr);
}

TEST_F(TasksInTheProgramTest, TheTasksTabOfTheProgramHubOpensTheBoardAndTheTaskCalendar)
{
    testing::RecordingNavigator navigator;
    const std::shared_ptr<NavigationService> navigation = container.get<NavigationService>();
    // The recorder stands where a page stack would: a push from the shell's buttons becomes an
    // entry in `calls` and opens nothing.
    navigation->navigatorKey()->attach(&navigator);
    PageContext context;
    context.scope = scope;
    context.state = std::make_shared<AppState>(state);
    context.userKey = u"u1"_s;
    context.navigation = navigation;
    std::unique_ptr<QWidget> shell(buildMainNavigationShell(container, context));
    auto *main = qobject_cast<MainNavigationShell *>(shell.get());
    ASSERT_NE(main, nullptr);
    shell->resize(1300, 900);
    shell->show();
    main->_openProgramTab(1);
    ProgramPage *hub = nullptr;
    TaskListPage *list = nullptr;
    // Both pointers are looked up again on each turn. `list` stays null until the hub exists and
    // its tab 1 is selected, so a passed wait means both can be used below.
    ASSERT_TRUE(testing::pumpUntil([&] {
        hub = findIn<ProgramPage>(main->pages()->pageFor(u"program"_s));
        list = hub && hub->selectedIndex() == 1 ? findIn<TaskListPage>(hub->page(1)) : nullptr;
        return list && list->isVisible();
    }));
    ASSERT_NE(list->boardButton(), nullptr);
    ASSERT_NE(list->calendarButton(), nullptr);
    EXPECT_TRUE(list->boardButton()->isVisible());
    EXPECT_TRUE(list->calendarButton()->isVisible());

    list->boardButton()->click();
    list->calendarButton()->click();
    // Both clicks come before the wait, so two entries are needed before `calls[0]` and `calls[1]`
    // may be read; their order is the order of the clicks.
    ASSERT_TRUE(testing::pumpUntil([&] { return navigator.calls.size() >= 2; }));
    EXPECT_EQ(navigator.calls[0].path, u"/tasks/kanban"_s);
    EXPECT_EQ(navigator.calls[1].path, u"/tasks/calendar"_s);
    // The paths they push are the real pages.
    EXPECT_NE(findIn<TaskKanbanPage>(open(navigator.calls[0].path)), nullptr);
    EXPECT_NE(findIn<TaskCalendarPage>(open(navigator.calls[1].path)), nullptr);
    // The navigator is a local while its key belongs to the container, so it must be detached
    // before the test returns. The shell goes first, while its widgets still have a navigator
    // behind them.
    shell.reset();
    navigation->navigatorKey()->detach(&navigator);
}

} // namespace
} // namespace vevuvi
