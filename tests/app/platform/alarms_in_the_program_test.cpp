// The alarm routes of the running program: the configured container, a store in a temporary
// folder, the account's shell scope of a signed-in user and the program's page registry.
#include "program_fixture.h"

#include "core/database/database_initializer.h"
#include "core/database/database_scope_descriptor.h"
#include "core/design_system/typography/app_text.h"
#include "features/alarms/domain/alarm_account_coordinator.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/alarms/presentation/alarm_cubit.h"
#include "features/alarms/presentation/alarm_editor_prefill.h"
#include "features/alarms/ui/pages/alarm_editor_page.h"
#include "features/alarms/ui/pages/alarms_page.h"
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"
#include "support/persian_text.h"
#include "support/quick_add_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Adds nothing to the program fixture, whose container, state, scope and pages the tests use
// directly.
class AlarmsInTheProgramTest : public testing::ProgramFixture {};

TEST_F(AlarmsInTheProgramTest, EachServiceOnceAndTheRoutesShowTheRealPages)
{
    const std::shared_ptr<AlarmPlatformBridge> bridge = container.get<AlarmPlatformBridge>();
    // The comparison is between shared pointers, so it holds only if both lookups return the same
    // object, not two equal ones.
    EXPECT_EQ(container.get<AlarmPlatformBridge>(), bridge);
    EXPECT_EQ(container.get<AlarmAccountCoordinator>(), container.get<AlarmAccountCoordinator>());
    EXPECT_EQ(container.get<TaskAlarmCoordinator>(), container.get<TaskAlarmCoordinator>());
    EXPECT_EQ(container.get<HabitAlarmCoordinator>(), container.get<HabitAlarmCoordinator>());
    // The cubit is left out of the container on purpose of this check: the page's own cubit is
    // reached through the page, and further down it must hold the same bridge the container hands
    // out.
    EXPECT_FALSE(container.isRegistered<AlarmCubit>());

    auto *list = findIn<AlarmsPage>(open(u"/alarms"_s));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cubit()->bridge(), bridge);
    auto *editor = findIn<AlarmEditorPage>(open(u"/alarms/new"_s));
    ASSERT_NE(editor, nullptr);
    EXPECT_PERSIAN_EQ(editor->titleText()->text(), u"آلارم جدید"_s);

    // The quick add's surface builds the editor on a machine of its own.
    testing::QuickAddRecorder quickAdd;
    ASSERT_TRUE(quickAdd.run(container, u"alarm"_s));
    ASSERT_EQ(quickAdd.editors.size(), 1u);
    QWidget *surface = quickAdd.editors[0].build();
    // The surface joins the fixture's pages before the check, so it is held there whatever the
    // check finds.
    pages.emplace_back(surface);
    EXPECT_NE(findIn<AlarmEditorPage>(surface), nullptr);
}

TEST_F(AlarmsInTheProgramTest, TheRouteHandsAWaterPrefillToTheEditor)
{
    // The route is generated by hand because the prefill travels as the route's argument, inside
    // the std::any.
    std::unique_ptr<AppPageRoute> route = container.get<AppRouter>()->onGenerateRoute(
        AppRouteSettings{u"/alarms/new"_s, std::any(AlarmEditorPrefill::waterReminder())}, state, scope);
    QWidget *page = route->buildPage(nullptr);
    pages.emplace_back(page);
    // Completes the route with an empty result while the page stays in the fixture's pages; the
    // loop then runs before the editor is read.
    route->complete(std::any{});
    runLoop();
    auto *editor = findIn<AlarmEditorPage>(page);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->draftAlarm().repeatMode, AlarmRepeatMode::daily);
    EXPECT_EQ(editor->draftAlarm().visualTheme, AlarmVisualTheme::mist);
}

TEST_F(AlarmsInTheProgramTest, AnAlarmSavedWhileSignedInIsTheAccountsOnly)
{
    const std::shared_ptr<AlarmPlatformBridge> bridge = container.get<AlarmPlatformBridge>();
    const std::shared_ptr<DatabaseInitializer> initializer = container.get<DatabaseInitializer>();
    // The account's scope has to be active before the page opens and saves, so that the alarm goes
    // to the store of u1.
    testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"u1"_s)));
    auto *list = findIn<AlarmsPage>(open(u"/alarms"_s));
    ASSERT_NE(list, nullptr);
    AlarmEntry alarm;
    // No owner is set on the alarm here, so the u1 read back at the end was filled in on the way
    // to the store.
    alarm.id = u"a1"_s;
    alarm.enabled = true;
    alarm.repeatMode = AlarmRepeatMode::daily;
    EXPECT_TRUE(testing::waitFor(list->cubit()->save(alarm)));
    EXPECT_EQ(list->cubit()->state().alarms.size(), 1);

    testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::guest()));
    EXPECT_TRUE(testing::waitFor(bridge->loadAlarms()).isEmpty());
    // An empty guest list could also mean a lost alarm, so the scope goes back to the account to
    // show that it was kept there.
    testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"u1"_s)));
    const QList<AlarmEntry> stored = testing::waitFor(bridge->loadAlarms());
    // Stops the test on a wrong count, since at(0) needs an entry.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0).ownerUserId, u"u1"_s);
}

} // namespace
} // namespace vevuvi
