// The focus and energy routes of the running program: the configured container, a store in a
// temporary folder, the account's shell scope of a signed-in user and the program's page registry.
#include "program_fixture.h"

#include "core/design_system/buttons/app_button.h"
#include "core/notifications/notification_navigation_handler.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/energy_map/ui/pages/energy_map_page.h"
#include "features/energy_map/ui/pages/energy_setup_page.h"
#include "features/energy_map/ui/pages/morning_check_in_page.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/focus_timer/ui/pages/focus_history_page.h"
#include "features/focus_timer/ui/pages/focus_setup_page.h"
#include "features/focus_timer/ui/pages/fullscreen_timer_page.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Follows focus and energy from a route to a machine to a repository: a button on a page changes
// the state of the shell scope's FocusBloc or EnergyBloc, and the container's repository must then
// agree. Pages opened by separate routes are tied together by these shared machines, so a change
// made on one can be seen on another. The reminder and notice tests read the fixture's
// notifications object, which keeps what was scheduled, shown and cancelled. Work is asynchronous,
// so the event loop is run before results are read.
class FocusInTheProgramTest : public testing::ProgramFixture {};

TEST_F(FocusInTheProgramTest, TheRealServicesAreRegisteredAndTheScopeHoldsOneMachineOfEach)
{
    // The container hands out the interface; the cast shows which class stands behind it and gives
    // null for any other.
    EXPECT_NE(std::dynamic_pointer_cast<FocusRepositoryImpl>(container.get<FocusRepository>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<EnergyRepositoryImpl>(container.get<EnergyRepository>()), nullptr);
    EXPECT_TRUE(container.isRegistered<SaveEnergyProfile>());
    ASSERT_NE(scope->get<FocusBloc>(), nullptr);
    // Two requests must give the same pointer. A scope that built a new machine for each request
    // would leave the pages with separate states.
    EXPECT_EQ(scope->get<FocusBloc>(), scope->get<FocusBloc>());
    ASSERT_NE(scope->get<EnergyBloc>(), nullptr);
    EXPECT_EQ(scope->get<EnergyBloc>(), scope->get<EnergyBloc>());
}

// The steps build on each other: the session started on the setup page is what the timer page
// shows, and the profile saved on the energy setup page is what the map needs.
TEST_F(FocusInTheProgramTest, TheSixRoutesShowTheRealPagesOnTheScopesMachines)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    for (AppRouteKind kind : {AppRouteKind::focus, AppRouteKind::focusTimer, AppRouteKind::focusHistory,
                              AppRouteKind::energyMap, AppRouteKind::energySetup, AppRouteKind::morningCheckIn})
        EXPECT_TRUE(registry->hasPage(kind)) << enumName(kind).toStdString();

    QWidget *setupPage = open(u"/focus"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(setupPage), nullptr);
    auto *setup = findIn<FocusSetupPage>(setupPage);
    ASSERT_NE(setup, nullptr);
    setup->startButton()->click();
    runLoop(60);
    const std::shared_ptr<FocusBloc> focus = scope->get<FocusBloc>();
    ASSERT_TRUE(focus->state().activeSession);
    // The machine's state and the repository must name the same session, so the start was stored
    // and not just held in memory.
    EXPECT_EQ(container.get<FocusRepository>()->getActiveSession()->id, focus->state().activeSession->id);

    auto *timer = findIn<FullscreenTimerPage>(open(u"/focus/timer"_s));
    ASSERT_NE(timer, nullptr);
    timer->show();
    runLoop(40);
    EXPECT_EQ(timer->view(), FullscreenTimerPage::View::timer);
    EXPECT_NE(findIn<FocusHistoryPage>(open(u"/focus/history"_s)), nullptr);

    // Opened before a profile exists and kept open. After the save on the setup page it must turn
    // to its map view without being opened again.
    auto *map = findIn<EnergyMapPage>(open(u"/energy"_s));
    ASSERT_NE(map, nullptr);
    auto *energySetup = findIn<energy_map::EnergySetupPage>(open(u"/energy/setup"_s));
    ASSERT_NE(energySetup, nullptr);
    auto *checkIn = findIn<MorningCheckInPage>(open(u"/energy/check-in"_s));
    ASSERT_NE(checkIn, nullptr);
    runLoop(40);
    // Checked before the save, because the profile is looked up under this user below.
    EXPECT_EQ(scope->get<EnergyBloc>()->state().userId, u"u1"_s);
    energySetup->save();
    runLoop(60);
    ASSERT_TRUE(scope->get<EnergyBloc>()->state().profile);
    EXPECT_TRUE(container.get<EnergyRepository>()->getProfile(u"u1"_s).has_value());
    runLoop(20);
    EXPECT_EQ(map->view(), EnergyMapPage::View::map);
}

// The morning reminder, as the program schedules it and a tap hands it to the navigation,
// opens the check-in, not Today.
TEST_F(FocusInTheProgramTest, TheMorningReminderOpensTheCheckIn)
{
    testing::waitFor(container.get<NotificationScheduler>()->scheduleMorningCheckIn(DateTime::local(2025, 6, 16, 7)));
    const auto *scheduled = notifications->findScheduled(NotificationScheduler::morningCheckInId);
    ASSERT_NE(scheduled, nullptr);
    // The payload is read back from the scheduled notification itself, so encoding and decoding
    // are covered along with the route.
    const std::optional<NotificationPayload> payload = NotificationPayload::tryDecode(scheduled->notification.payload);
    ASSERT_TRUE(payload);

    testing::RecordingNavigator navigator;
    const std::shared_ptr<NavigationService> navigation = container.get<NavigationService>();
    navigation->navigatorKey()->attach(&navigator);
    testing::waitFor(container.get<NotificationNavigationHandler>()->handle(*payload));
    // Detached before the assertions: a failing ASSERT returns at once, and the key would be left
    // with the address of a destroyed local.
    navigation->navigatorKey()->detach(&navigator);
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].path, u"/energy/check-in"_s);
    // The recorded path is opened as well, to show that it leads to the real check-in page.
    EXPECT_NE(findIn<MorningCheckInPage>(open(navigator.calls[0].path)), nullptr);
}

// Follows one notice through its life: shown as ongoing when the session starts, shown again with
// a new title on a pause, and cancelled when the shell closes.
TEST_F(FocusInTheProgramTest, AnUnfinishedSessionShowsItsNoticeAPauseUpdatesItAndClosingTheShellRemovesIt)
{
    constexpr int noticeId = 41001;
    const std::shared_ptr<FocusBloc> focus = scope->get<FocusBloc>();
    focus->add(FocusSessionStartRequested{25, 5, 15, 4});
    runLoop(60);
    ASSERT_TRUE(focus->state().activeSession);
    ASSERT_FALSE(notifications->shown.isEmpty());
    EXPECT_EQ(notifications->shown.last().id, noticeId);
    EXPECT_TRUE(notifications->shown.last().details.ongoing);

    auto *timer = findIn<FullscreenTimerPage>(open(u"/focus/timer"_s));
    ASSERT_NE(timer, nullptr);
    timer->show();
    runLoop(40);
    // Paused through the page and not by an event, so the change has to pass through the shared
    // machine to reach the notice.
    timer->pauseButton()->click();
    runLoop(60);
    EXPECT_EQ(focus->state().activeSession->status, FocusSessionStatus::paused);
    EXPECT_TRUE(notifications->shown.last().title.startsWith(u"تمرکز در حالت مکث"_s));

    // The pages go first because they work on the scope's machines. The local focus pointer still
    // keeps its machine alive after the reset, so the notice has to be removed by the closing of
    // the scope and not by the machine's destructor.
    pages.clear();
    scope.reset();
    runLoop(60);
    EXPECT_TRUE(notifications->cancelled.contains(noticeId));
    // Closing the shell takes away the notice but not the session, which stays in the repository
    // as paused.
    EXPECT_EQ(container.get<FocusRepository>()->getActiveSession()->status, FocusSessionStatus::paused);
}

} // namespace
} // namespace vevuvi
