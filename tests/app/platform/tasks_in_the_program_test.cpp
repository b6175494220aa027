// The task routes of the running program: the configured container, a store in a temporary
// folder, the account's shell scope of a signed-in user and the program's page registry.
#include "program_fixture.h"

#include "app/router/app_router.h"
#include "app/state/app_bloc.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/router_pages.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/ui/pages/task_calendar_page.h"
#include "features/tasks/ui/pages/task_details_page.h"
#include "features/tasks/ui/pages/task_kanban_page.h"
#include "features/tasks/ui/pages/task_list_page.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

class TasksInTheProgramTest : public testing::ProgramFixture {};

TEST_F(TasksInTheProgramTest, ATaskSavedForTodayShowsUnderTodayAndTheTaskRoutesShowTheRealPages)
{
    const std::shared_ptr<TaskBloc> bloc = scope->get<TaskBloc>();
    ASSERT_NE(bloc, nullptr);
    CreateTaskInput input;
    input.title = u"نوشتن گزارش"_s;
    input.scheduledAt = clock->now().add(std::chrono::hours(2));
    bloc->add(TaskCreateRequested{input, std::nullopt, std::nullopt});
    runLoop(40);
    ASSERT_EQ(bloc->state().tasks.size(), 1);
    const QString id = bloc->state().tasks.first().id();

    auto *list = findIn<TaskListPage>(open(u"/tasks"_s));
    ASSERT_NE(list, nullptr);
    runLoop(40);
    EXPECT_TRUE(list->listPanel()->sectionTitles().contains(u"امروز"_s))
        << list->listPanel()->sectionTitles().join(u'|').toStdString();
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

} // namespace
} // namespace vevuvi
