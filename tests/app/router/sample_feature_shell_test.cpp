// A feature the shell knows nothing about, registered as the composition root registers one (its
// row of the feature table: its services, then its pages, after the program's pages): each entry
// it put into the shell's lists is reached by the shell.
#include "app/lifecycle/account_sync_bridges.h"
#include "app/lifecycle/session_lifecycle_manager.h"
#include "app/root/recording_services.h"
#include "app/root/session_fan_out.h"
#include "app/root/shell_scope.h"
#include "app/root/vevuvi_app_controller.h"
#include "app/router/main_navigation_shell.h"
#include "app/state/app_bloc.h"
#include "boxstore/vorrel_impl.h"
#include "composition/feature_modules.h"
#include "composition/register_pages.h"
#include "core/database/app_database.h"
#include "core/database/database_scope_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/shell/adaptive_app_shell.h"
#include "core/guides/app_guide_controller.h"
#include "core/localization/locale_cubit.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/route_constants.h"
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"
#include "features/auth/fake_auth_repository.h"
#include "features/dashboard/domain/repositories/dashboard_repository.h"
#include "features/dashboard/domain/usecases/dashboard_use_cases.h"
#include "features/dashboard/domain/usecases/get_dashboard_goals.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/feature_manager/ui/sheets/feature_quick_add_sheet.h"
#include "features/focus_timer/ui/focus_timer_page_inputs.h"
#include "router_test_fixture.h"

#include "support/completed_onboarding_profiles.h"
#include "support/fake_locale_storage.h"
#include "support/fake_preferences_port.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/fake_window_lifecycle.h"
#include "support/goal_doubles.h"
#include "support/sample_feature/sample_feature.h"
#include "support/test_page_stack.h"
#include "support/value_printer.h"
#include "support/wait_for.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The sample's row of the feature table.
constexpr FeatureModule sampleFeature{"sample", &registerSampleFeature, &registerSamplePages};

// User "u1" with a complete profile and an active account, in the foreground or away from it.
AppState ready(AppLifecycleState lifecycle = AppLifecycleState::resumed)
{
    return root_testing::stateWith(AppStatus::ready, root_testing::sessionFor(u"u1"_s), lifecycle);
}
// The same user as ready(), so a change from away() to ready() is a return to the foreground and
// not a sign-in.
AppState away()
{
    return ready(AppLifecycleState::inactive);
}
AppState signedOut()
{
    return root_testing::stateWith(AppStatus::unauthenticated, std::nullopt);
}

// Only `enabled` varies. Both show flags stay true when the feature is off, so a reaction to the
// switch cannot come from them.
FeatureManagerState sampleSwitched(bool enabled)
{
    return FeatureManagerState{
        FeatureManagerStatus::ready,
        {AppFeature{.id = u"sample"_s, .enabled = enabled, .showInToday = true, .showInQuickAdd = true}}};
}

// Days with nothing in them.
class EmptyDays final : public DashboardRepository {
public:
    // Neither method awaits anything, so its task is already finished when it is returned and a
    // load needs no waiting on a store.
    QCoro::Task<DailyDashboard> getDailyDashboard(DateTime date, QString) override
    {
        co_return DailyDashboard{.date = date};
    }
    QCoro::Task<DailyDashboard> refreshDashboard(DateTime date, QString) override
    {
        co_return DailyDashboard{.date = date};
    }
};

// The root view's logic on the container, with what its start needs; the test moves it from one
// app state to the next as the app status machine would.
class RootView {
public:
    // Registers the services first and creates the controller afterwards, because the controller
    // gets the container and starts in initState(). The event turns at the end let queued start-up
    // work run before the first moveTo().
    RootView(ServiceLocator &container, std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers)
    {
        auto lock = std::make_shared<BiometricLockService>(std::make_shared<FakeSecureStorage>(),
                                                           std::make_shared<FakeLocalAuthenticator>(), clock);
        container.registerSingleton<AppBloc>(
            std::make_shared<AppBloc>(std::make_shared<FakeAuthRepository>(clock), lock, clock,
                                      std::make_shared<CompletedOnboardingProfiles>(), std::move(timers)));
        container.registerSingleton<ThemeCubit>(
            std::make_shared<ThemeCubit>(std::make_shared<ThemePreferences>(std::make_shared<FakePreferencesPort>())));
        container.registerSingleton<LocaleCubit>(std::make_shared<LocaleCubit>(std::make_shared<FakeLocaleStorage>()));
        container.registerSingleton<RootSyncServices>(std::make_shared<root_testing::RecordingSync>(log));
        container.registerSingleton<BackgroundSyncControl>(
            std::make_shared<root_testing::RecordingBackgroundSync>(log));
        RootViewHooks hooks;
        // Messages are dropped; the tests look at the calls the feature received.
        hooks.showMessage = [](const QString &) {};
        controller =
            std::make_unique<VevuviAppController>(AppConfig::fromEnvironment(), container,
                                                  std::make_shared<FakeWindowLifecycle>(), nullptr, std::move(hooks));
        controller->initState();
        pumpTurns();
    }
    // Disposal is asynchronous: it is waited for while the controller still exists, and the extra
    // turns run what it left queued.
    ~RootView()
    {
        waitForTask(controller->dispose());
        pumpTurns();
    }

    void moveTo(const AppState &next)
    {
        // The controller is given both states because it acts on the change between them, so
        // `current` may only be updated after the call.
        controller->handleAppStateChange(current, next);
        current = next;
        pumpTurns();
    }

private:
    root_testing::Log log = std::make_shared<QStringList>();
    std::unique_ptr<VevuviAppController> controller;
    // Starting signed out makes the first moveTo(ready()) a sign-in.
    AppState current = signedOut();
};

// The program's pages and the sample, a ready account's scope of user "u1" over them with the
// sample switched on, and the main shell in a window when a test shows it.
class SampleFeatureShellTest : public RouterFixture {
protected:
    // The base constructor and the member initialisers below have already run here, so the router,
    // the registry, `timers` and `today` exist.
    SampleFeatureShellTest()
    {
        container.registerSingleton<TimerSource>(timers);
        AppMotionPolicy::setPlatformReduceMotion(true);
        // No offer dialog opens over the shell: the run's one automatic offer is spent.
        AppGuideController().consumeOfferForSession();

        // The program's pages come first and the sample's services come before its pages, the
        // order in which the composition root works.
        registerFeaturePages(container, *registry);
        sampleFeature.registerServices(container);
        sampleFeature.registerPages(container, *registry);
        service = container.get<SampleService>();

        // Switched on before the scope and the shell are built, so they meet the sample as an
        // enabled feature from the start.
        features->set(sampleSwitched(true));
        container.registerSingleton<FeatureManagerBloc>(features);
        account = std::make_shared<ShellScope>(container, ready());
        // The scope is handed the machines made by this fixture, so a test that changes `features`
        // changes what the shell sees.
        account->provideExisting<FeatureManagerBloc>(features);
        account->provideExisting<DashboardBloc>(today);
    }

    // Teardown runs from the outside in: the window and pages that use the scope, then the scope,
    // then the dashboard machine lent to it. The process-wide offer and motion settings come last,
    // so that later tests start without them.
    ~SampleFeatureShellTest() override
    {
        window.reset();
        pages.clear();
        pumpTurns(5);
        account.reset();
        today->close();
        AppGuideController::resetOfferConsumedThisRunForTesting();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // The page of the path's route, in the account's scope.
    QWidget *openInAccount(const QString &path)
    {
        // Works like open() but passes the real account scope in place of the fixture's test
        // scope, so machines the page asks for are the account's.
        std::unique_ptr<AppPageRoute> route =
            router->onGenerateRoute(AppRouteSettings{path, std::any{}}, ready(), account);
        QWidget *page = route->buildPage(nullptr);
        pages.emplace_back(page);
        route->complete(std::any{});
        return page;
    }

    // The main shell of the account in a window of that width, over a page stack.
    MainNavigationShell *show(int width)
    {
        // Replaces the window of an earlier call, and its contents with it.
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new TestPageStack(window.get());
        layout->addWidget(stack->host());
        window->resize(width, 760);
        QWidget *page = router->buildRoot(ready(), account);
        // Unlike in root(), the page is not added to `pages`; it is handed to the stack in the
        // window.
        stack->setRoot(page);
        window->show();
        // Makes Qt treat the window as active even where the platform gives it no focus, as in an
        // offscreen run.
        QApplication::setActiveWindow(window.get());
        pumpTurns();
        return findIn<MainNavigationShell>(page);
    }

    // Keeps only the pushes, in call order, so other navigation calls do not disturb a comparison.
    QStringList pushes() const
    {
        QStringList paths;
        for (const auto &call : navigator.calls) {
            if (call.operation == u"push"_s)
                paths.append(call.path);
        }
        return paths;
    }

    // What the feature was asked since the last call.
    QStringList takeCalls() { return std::exchange(service->calls, {}); }

    // The same fake serves the container, the dashboard machine and the root view, so no real
    // timer runs in them.
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<TestFeatureManager> features = std::make_shared<TestFeatureManager>();
    // Today's machine on a store with no box open: it watches nothing and loads empty days.
    boxstore::VorrelImpl noBoxes;
    // The initialiser reads `clock` from the base class and `timers` and `noBoxes` from above, so
    // those two must stay declared before it.
    std::shared_ptr<DashboardBloc> today = std::make_shared<DashboardBloc>(DashboardBloc::Dependencies{
        .clock = clock,
        .getDashboard = std::make_shared<GetDailyDashboard>(
            std::make_shared<EmptyDays>(),
            std::make_shared<GetDashboardGoals>(std::make_shared<MemoryGoalRepository>(), nullptr, nullptr)),
        .refresh = std::make_shared<RefreshDashboard>(
            std::make_shared<EmptyDays>(),
            std::make_shared<GetDashboardGoals>(std::make_shared<MemoryGoalRepository>(), nullptr, nullptr)),
        .changes = std::make_shared<WatchDashboardChanges>(
            std::make_shared<AppDatabase>(std::make_shared<DatabaseScopeController>(), noBoxes)),
        .timers = timers,
    });
    std::shared_ptr<SampleService> service;
    std::shared_ptr<ShellScope> account;
    std::unique_ptr<QWidget> window;
    // Null until show() has run, and valid only as long as that window.
    TestPageStack *stack = nullptr;
};

TEST_F(SampleFeatureShellTest, TheMachineIsMadeAndStartedInTheAccountScope_AndGetsTheScopesSteps)
{
    // created() only looks a machine up. The scopedMachine() call after it is what makes one, and
    // later lookups must return that same object.
    EXPECT_EQ(account->created<SampleMachine>(), nullptr) << "made on first use";
    const std::shared_ptr<SampleMachine> machine = scopedMachine<SampleMachine>(PageContext{account});
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(account->created<SampleMachine>(), machine);
    EXPECT_EQ(machine->state(), QStringList{u"start:active"_s});

    // A finished pass of the account, through the account shell's bridge.
    auto feed = std::make_shared<FakeSyncFeed>();
    // The feed's active user matches the bridge's user, so the pass reported below counts as this
    // account's and reaches synced() with "u1".
    feed->activeUser = u"u1"_s;
    AccountSyncRefreshBridge bridge(
        feed, u"u1"_s, [this](const QString &userId) { account->synced(userId); }, new QWidget);
    feed->report(true, 1);
    pumpTurns();
    // A return of the same session to the foreground, and the feature switched off.
    SessionFanOut fanOut(container, *account);
    // Has to come before the switch to off further down, as the fan-out learns of feature changes
    // by watching them.
    fanOut.watchFeatures();
    fanOut.handleAppStateChange(away(), ready());
    features->set(sampleSwitched(false));
    pumpTurns();
    // The state is a running list, so this checks the order of the steps as well as their
    // presence: start, sync, return, switch.
    EXPECT_EQ(machine->state(), (QStringList{u"start:active"_s, u"synced:u1"_s, u"resumed"_s, u"switched:off"_s}));

    // Destroying the scope must close the machine it made. The test's own shared pointer keeps the
    // object alive so that it can still be asked.
    account.reset();
    EXPECT_TRUE(machine->isClosed());
}

TEST_F(SampleFeatureShellTest, TheAccountHookRunsOnSignInAndSignOut_OnTheShellsStart_AndOnEachReturn)
{
    {
        // The block ends the root view before the shell's fan-out is tried on its own, so the two
        // cannot both answer the same change.
        RootView root(container, clock, timers);
        root.moveTo(ready());
        // The hooks that follow the sync engine's account run first, inside its activation.
        EXPECT_EQ(takeCalls(), (QStringList{u"activate-synced:u1"_s, u"activate:u1"_s}));
        root.moveTo(signedOut());
        EXPECT_EQ(takeCalls(), QStringList{u"deactivate"_s});
    }
    // Throws away whatever the disposal of the root view caused, so the next check sees only the
    // shell's start.
    takeCalls();
    SessionFanOut fanOut(container, *account);
    // Expects exactly one call for the user of the scope; takeCalls() empties the list, so the
    // return that follows is judged alone.
    fanOut.activate();
    pumpTurns();
    EXPECT_EQ(takeCalls(), QStringList{u"shell-started:u1"_s});
    fanOut.handleAppStateChange(away(), ready());
    pumpTurns();
    EXPECT_EQ(takeCalls(), QStringList{u"resumed:u1"_s});
}

TEST_F(SampleFeatureShellTest, TheQuickAddSheetListsTheEntry_AndChoosingItRunsTheFeature)
{
    // At 1300 the shell has its sidebar, where the quick-add button looked for below is found.
    MainNavigationShell *shell = show(1300);
    ASSERT_NE(shell, nullptr);
    QWidget *button = nullptr;
    // More than one widget can carry this name, and a hidden one could not be clicked by a person,
    // so only a visible one is taken.
    for (QWidget *candidate : shell->appShell()->findChildren<QWidget *>(u"shellSidebarQuickAdd"_s)) {
        if (candidate->isVisible())
            button = candidate;
    }
    ASSERT_NE(button, nullptr);
    clickWidget(button);
    pumpTurns();
    // The sheet opens in the overlay host of the page stack and not inside the shell, so it is
    // searched for there.
    ASSERT_NE(stack->host()->topSurface(), nullptr);
    auto *sheet = stack->host()->topSurface()->findChild<QuickAddSurface *>();
    ASSERT_NE(sheet, nullptr);
    AppTactileSurface *entry = sheet->entry(u"sample"_s);
    ASSERT_NE(entry, nullptr);

    takeCalls(); // today's section started with the shell
    clickWidget(entry);
    // The choice runs asynchronously. After the first call arrives, further turns give a second
    // one time to show up, which the exact comparison would then catch.
    ASSERT_TRUE(pumpUntil([&] { return !service->calls.isEmpty(); }));
    pumpTurns();
    EXPECT_EQ(takeCalls(), QStringList{u"quick-add:u1"_s});
    // The recording navigator stores the path, so the check is on the request to open the sample's
    // page and not on a page.
    EXPECT_EQ(pushes(), QStringList{samplePath()});
}

TEST_F(SampleFeatureShellTest, TheTodayPageBuildsTheSection)
{
    MainNavigationShell *shell = show(1300);
    ASSERT_NE(shell, nullptr);
    // A guarded pointer, because the page could be deleted while events are pumped; the wait below
    // tests it before each use.
    const QPointer<DashboardPage> page = findIn<DashboardPage>(shell->pages()->pageFor(u"dashboard"_s));
    ASSERT_NE(page, nullptr);
    // The cards are only looked for once loading has given way to the content view.
    ASSERT_TRUE(pumpUntil([&] { return page && page->view() == DashboardPage::View::content; }));
    EXPECT_EQ(page->inputs().shownInToday, QStringList{u"sample"_s});
    // The card must be listed in the body's order and also exist as a widget; either one alone
    // would not show that the section was built and placed.
    EXPECT_TRUE(page->bodyOrder().contains(sampleTodayCardId.toString())) << page->bodyOrder().join(u' ').toStdString();
    EXPECT_NE(page->findChild<QWidget *>(sampleTodayCardId.toString()), nullptr);
    // Only asks that the start is among the calls, since showing the shell may have led to others.
    EXPECT_TRUE(service->calls.contains(u"today-start:u1"_s)) << service->calls.join(u' ').toStdString();
}

TEST_F(SampleFeatureShellTest, TheTimersRouteRunsTheFollowUpForSessionsOfItsSourceOnly)
{
    // Registered after the program's own timer page. The size check below confirms that this
    // factory served the route.
    auto timerPages = capture<FocusTimerPageInputs>(AppRouteKind::focusTimer);
    const Opened opened = open(RouteConstants::focusTimer.toString(), {}, ready());
    ASSERT_EQ(timerPages->size(), 1u);
    // Two sessions that differ in source and id, "f-sample" and "f-other". Both go through the
    // same callback, and only the first may reach the sample.
    for (const QString &source : {u"sample"_s, u"other"_s}) {
        FocusSession session;
        session.id = u"f-"_s + source;
        session.sourceType = source;
        // Calls the callback the router put into the page's inputs, as a real timer page would,
        // and waits for the follow-up to end before the next session.
        waitForTask((*timerPages)[0].onLinkedSourceFinished(opened.page, session));
    }
    EXPECT_EQ(service->calls, QStringList{u"follow-up:f-sample"_s});
}

TEST_F(SampleFeatureShellTest, ItsRouteShowsItsPage_OnTheAccountsMachine)
{
    // Searched for from the built widget, so the test does not depend on the page being the
    // outermost one.
    auto *page = findIn<SamplePage>(openInAccount(samplePath()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->inputs().path, samplePath());
    EXPECT_EQ(page->inputs().context.userKey, u"u1"_s);
    ASSERT_NE(page->machine(), nullptr);
    // The page must share the scope's machine; one made just for the page would miss the account's
    // sync and resume steps.
    EXPECT_EQ(page->machine(), account->created<SampleMachine>());
}

} // namespace
} // namespace vevuvi::testing
