/*
 * Checks which account machines, service calls and hooks run for which app state, and how the
 * shell widget arranges its pages around them. The ShellScopeTest cases cover the creation,
 * starting and closing of machines, and the shell built on such a scope. The SessionFanOutTest
 * cases let the recording services and hooks write to one shared log, so a single list comparison
 * checks both what ran and in which order. The steps run as tasks, so the event loop has to be
 * pumped between a state change and the reading of its result.
 */
#include "app/root/account_scoped_shell.h"

#include "app/pages/privacy_boundary.h"
#include "app/pages/required_update_gate.h"
#include "app/root/recording_habits.h"
#include "app/root/recording_services.h"
#include "app/root/session_fan_out.h"
#include "app/root/shell_scope.h"
#include "app/router/app_page_stack.h"
#include "app/router/app_router.h"
#include "app/router/route_guards.h"
#include "app/state/app_bloc.h"
#include "core/connectivity/sync_progress_source.h"
#include "core/design_system/feedback/connectivity_sync_feedback.h"
#include "core/di/service_locator.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/state_machine.h"
#include "core/shell_contracts/account_hooks.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/router_pages.h"
#include "feature_machines.h"
#include "features/auth/fake_auth_repository.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/goals/di/goals_feature.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/habit_tracker/habit_tracker_feature.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/water/water_feature.h"
#include "support/animation_time.h"
#include "support/completed_onboarding_profiles.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/goal_doubles.h"
#include "support/network/fake_network_info.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
// A machine of the account, counting the start events it was sent.
class CountingMachine final : public Cubit<int> {
public:
    CountingMachine() : Cubit<int>(0) {}
    // Raised by the start callback the fixture registers, not by the machine itself.
    int starts = 0;
};

using namespace root_testing;

// Keeps two separate counts: made goes up when the factory runs, starts when a machine is started
// for an active account. A machine can therefore exist without having been started.
class ShellScopeTest : public ::testing::Test {
protected:
    ShellScopeTest()
    {
        container.registerFactory<CountingMachine>([this] {
            ++made;
            return std::make_shared<CountingMachine>();
        });
        // The account check belongs to this callback, so a machine created for a guest stays at 0
        // starts.
        ScopedMachines::of(container)->add<CountingMachine>([](CountingMachine &machine, const AccountScope &scope) {
            if (scope.hasActiveAccount())
                ++machine.starts;
        });
    }
    ServiceLocator container;
    int made = 0;
};

TEST_F(ShellScopeTest, Get_CreatesOnFirstUse_AndClosesWithTheScope)
{
    // Declared outside the block so that the test's own reference keeps the machine alive after
    // the scope ends. Only then can isClosed() show that the scope closed it rather than merely
    // letting go of it.
    std::shared_ptr<CountingMachine> machine;
    {
        ShellScope scope(container, stateWith(AppStatus::ready, sessionFor(u"a"_s)));
        // created() only looks the machine up; made staying at 0 proves that asking did not build
        // one.
        EXPECT_EQ(scope.created<CountingMachine>(), nullptr);
        EXPECT_EQ(made, 0);
        machine = scope.get<CountingMachine>();
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(scope.get<CountingMachine>(), machine);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(machine->starts, 1);
        EXPECT_EQ(scope.get<ShellScopeTest>(), nullptr); // not registered
        EXPECT_FALSE(machine->isClosed());
    }
    EXPECT_TRUE(machine->isClosed());
}

TEST_F(ShellScopeTest, StartEvent_OnlyForACompleteActiveAccount)
{
    const std::pair<const char *, AppState> cases[] = {
        {"active", stateWith(AppStatus::ready, sessionFor(u"a"_s))},
        {"incomplete", stateWith(AppStatus::profileCompletionRequired, sessionFor(u"a"_s, false))},
        {"suspended", stateWith(AppStatus::ready, sessionFor(u"a"_s, true, AccountStatus::suspended))},
        {"guest", stateWith(AppStatus::unauthenticated, std::nullopt)},
    };
    // A new scope per state gives each case its own machine, so the count is that of a single
    // start and nothing carries over from the case before.
    for (const auto &[name, state] : cases) {
        ShellScope scope(container, state);
        EXPECT_EQ(scope.get<CountingMachine>()->starts, std::string(name) == "active" ? 1 : 0) << name;
    }
}

TEST_F(ShellScopeTest, ProvidedMachines_GetTheirStartEvents_TheHabitsOnlyForACompleteActiveAccount)
{
    const std::pair<AppState, QStringList> cases[] = {
        {stateWith(AppStatus::ready, sessionFor(u"a"_s)), {u"started"_s}},
        {stateWith(AppStatus::profileCompletionRequired, sessionFor(u"a"_s, false)), {}},
        {stateWith(AppStatus::unauthenticated, std::nullopt), {}},
    };
    for (const auto &[state, expected] : cases) {
        // Each case has its own container because the factories capture that case's store and
        // goals; with a shared one, events of one account state would show up in the next.
        ServiceLocator local;
        auto store = std::make_shared<RecordingHabitStore>();
        local.registerFactory<HabitBloc>([store] { return recordingHabits(store); });
        auto goals = std::make_shared<testing::MemoryGoalRepository>();
        goals->goals = {testing::sampleGoal(u"g1"_s, u"Run"_s)};
        local.registerFactory<GoalReferenceCubit>([goals] { return std::make_shared<GoalReferenceCubit>(goals); });
        listMachinesOf(local, {&registerHabitTrackerFeature, &registerGoalsFeature});
        ShellScope scope(local, state);
        // The qualified name picks the get declared in PageScope, so this covers the lookup
        // through the base type.
        auto habits = scope.PageScope::get<HabitBloc>();
        auto references = scope.PageScope::get<GoalReferenceCubit>();
        ASSERT_NE(habits, nullptr);
        ASSERT_NE(references, nullptr);
        // An empty store alone would not prove much, since an event could still be waiting in the
        // machine's queue; hence the look at pendingEvents(). With an active account the load
        // takes some turns of the event loop, so the test waits for ready before it compares.
        if (expected.isEmpty()) {
            EXPECT_EQ(habits->pendingEvents(), 0) << state.navigationKey().toStdString();
        } else {
            ASSERT_TRUE(testing::pumpUntil([&] { return habits->state().status == HabitViewStatus::ready; }))
                << state.navigationKey().toStdString();
        }
        EXPECT_EQ(store->events, expected) << state.navigationKey().toStdString();
        // The goal references load in all three cases, for the guest too. In the two cases without
        // habit events the test has pumped nothing, so the load must be complete by the time get
        // returns.
        EXPECT_EQ(references->state().status, GoalReferenceStatus::ready);
        EXPECT_EQ(references->state().goals.size(), 1);
    }
}

// Runs the fan-out against recorders that all append to the same log. A test calls build first,
// which sets current and creates the scope and fan-out, and then describes each state change with
// moveTo.
class SessionFanOutTest : public ::testing::Test {
protected:
    SessionFanOutTest()
    {
        container.registerSingleton<RootSessionServices>(std::make_shared<RecordingSessionServices>(log));
        container.registerSingleton<RootSyncServices>(sync);
        container.registerSingleton<HomeWidgetCoordinator>(std::make_shared<RecordingWidgets>(log));
        addRecordingHooks(container, log);
    }

    // Starts a scope and fan-out for the state and lets the activation finish. The log is not
    // cleared here: the activation steps stay in it for the test to read, and a test that builds
    // twice has to clear it in between.
    void build(AppState state)
    {
        current = state;
        scope = std::make_unique<ShellScope>(container, state);
        fanOut = std::make_unique<SessionFanOut>(container, *scope);
        fanOut->activate();
        testing::pumpTurns(5);
    }

    // Reports only what this one transition logged, because the log is emptied first. The result
    // is a copy, so a list kept by the caller survives the next move. The old state passed on is
    // the one remembered from the last build or move.
    QStringList moveTo(AppState next)
    {
        log->clear();
        fanOut->handleAppStateChange(current, next);
        current = next;
        testing::pumpTurns(5);
        return *log;
    }

    // Changes nothing but the lifecycle, on a copy. Moving to leave(s) and then to s is thus a
    // trip to the background and back with the same session and status.
    AppState leave(AppState state)
    {
        state.lifecycleState = AppLifecycleState::inactive;
        return state;
    }

    // Has to stay above sync, which is built from it: members are initialised in the order of
    // their declaration.
    Log log = std::make_shared<QStringList>();
    std::shared_ptr<RecordingSync> sync = std::make_shared<RecordingSync>(log);
    ServiceLocator container;
    // Declared before the fan-out built on it, so at the end of a test the fan-out is destroyed
    // first.
    std::unique_ptr<ShellScope> scope;
    std::unique_ptr<SessionFanOut> fanOut;
    AppState current;
};

// The root's own steps around every feature hook's, in the hooks' order.
const QStringList fanOutSteps{u"sync.pass"_s,          u"notifications.reconcile:session-a"_s,
                              u"steps.activate:a"_s,   u"medications.reconcile"_s,
                              u"cycle.reconcile:a"_s,  u"education.reconcile"_s,
                              u"budget.reconcile"_s,   u"widgets.refresh.immediate"_s,
                              u"analytics.reconcile"_s};

TEST_F(SessionFanOutTest, Activation_RunsWhenTheShellStarts_ForTheUserOrTheGuest)
{
    // The activation differs from fanOutSteps at both ends: it has no sync pass, no notification
    // step and no analytics step, but it does activate the alarms, which a return to the
    // foreground leaves alone.
    build(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    EXPECT_EQ(*log, (QStringList{u"steps.activate:a"_s, u"alarms.activate:a"_s, u"medications.reconcile"_s,
                                 u"cycle.reconcile:a"_s, u"education.reconcile"_s, u"budget.reconcile"_s,
                                 u"widgets.refresh.immediate"_s}));
    log->clear();
    build(stateWith(AppStatus::unauthenticated, std::nullopt));
    // The guest's cycle reminders are suspended, study and budget reminders switched off.
    EXPECT_EQ(*log, (QStringList{u"steps.activate:none"_s, u"alarms.activate:none"_s, u"medications.reconcile"_s,
                                 u"cycle.reconcile:none"_s, u"education.deactivate"_s, u"budget.deactivate"_s,
                                 u"widgets.refresh.immediate"_s}));
}

TEST_F(SessionFanOutTest, EveryReturnToTheForeground_WithTheSameSession_RunsTheFanOut_AlsoBehindTheLock)
{
    const AppState ready = stateWith(AppStatus::ready, sessionFor(u"a"_s));
    build(ready);
    EXPECT_TRUE(moveTo(leave(ready)).isEmpty());
    EXPECT_EQ(moveTo(ready), fanOutSteps);
    const AppState locked = stateWith(AppStatus::locked, sessionFor(u"a"_s));
    // The status goes from ready to locked in the same move as the app leaves the foreground. With
    // the session unchanged, that still logs nothing; the steps wait for the return.
    EXPECT_TRUE(moveTo(leave(locked)).isEmpty());
    EXPECT_EQ(moveTo(locked), fanOutSteps);
}

TEST_F(SessionFanOutTest, EachLocalMidnight_TheActiveAccountsHooksPlanTheNewDay_NeverTheGuests)
{
    // Starts an hour before midnight. The steps below lead to 23:59, then 00:01 on the next day,
    // 23:01 that evening and 00:01 again, so exactly the second and the fourth cross into a new
    // day.
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 20, 23, 0));
    auto timers = std::make_shared<testing::FakeTimerSource>();
    // Both go into the container before build creates the fan-out from it, so that the midnight
    // timer runs on the test's time.
    container.registerSingleton<ClockService>(clock);
    container.registerSingleton<TimerSource>(timers);
    // The clock moves before the timers, so a callback that fires reads the new time. The other
    // way round, the midnight timer would fire while the clock still showed the old day.
    const auto step = [&](Duration by) {
        log->clear();
        clock->advance(by);
        timers->advance(by);
        testing::pumpTurns(5);
        return *log;
    };
    build(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    EXPECT_TRUE(step(std::chrono::minutes(59)).isEmpty()) << "23:59 is still the same day";
    const QStringList newDay{u"medications.day:a"_s, u"widgets.refresh.immediate"_s};
    EXPECT_EQ(step(std::chrono::minutes(2)), newDay);
    EXPECT_TRUE(step(std::chrono::hours(23)).isEmpty());
    // The next midnight too: the timer is armed again each time.
    EXPECT_EQ(step(std::chrono::hours(1)), newDay);

    build(stateWith(AppStatus::unauthenticated, std::nullopt));
    // Twenty-five hours are certain to contain a midnight, whatever the time of day. The empty log
    // also shows that the timer armed for account a is gone with its fan-out.
    EXPECT_TRUE(step(std::chrono::hours(25)).isEmpty());
}

TEST_F(SessionFanOutTest, ANewSession_RunsTheActivation_AndTheFanOutOnlyOnTheNextReturn)
{
    build(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    AuthSession renewed = sessionFor(u"a"_s);
    // The user is the same and just the session id differs, so it is the id that makes this a new
    // session.
    renewed.id = u"session-a2"_s;
    const AppState next = stateWith(AppStatus::ready, renewed);
    const QStringList onChange = moveTo(next);
    EXPECT_TRUE(onChange.contains(u"alarms.activate:a"_s));
    EXPECT_FALSE(onChange.contains(u"sync.pass"_s));
    EXPECT_EQ(fanOut->knownSessionId(), u"session-a2"_s);
    // The new session is known by now, so leaving and returning counts as a return with the same
    // session and runs the fan-out under the new id.
    moveTo(leave(next));
    EXPECT_TRUE(moveTo(next).contains(u"notifications.reconcile:session-a2"_s));
}

TEST_F(SessionFanOutTest, NeverForAGuestAnIncompleteProfileOrASuspendedAccount)
{
    const AppState cases[] = {
        stateWith(AppStatus::unauthenticated, std::nullopt),
        stateWith(AppStatus::profileCompletionRequired, sessionFor(u"a"_s, false)),
        stateWith(AppStatus::failure, sessionFor(u"a"_s, true, AccountStatus::suspended)),
    };
    for (const AppState &state : cases) {
        build(state);
        // The activation steps logged by build do not disturb the check, as each move clears the
        // log first.
        moveTo(leave(state));
        EXPECT_TRUE(moveTo(state).isEmpty()) << state.navigationKey().toStdString();
    }
}

// A hook that fails, at once or when it runs, stops none of the others.
TEST_F(SessionFanOutTest, AFailingHook_StopsNoOtherStep)
{
    // Takes the place of the recording hook with the same feature id, which is why no medications
    // line is expected below. This lambda has no co_return and so is no coroutine: the exception
    // leaves the call itself, before there is any task to wait for.
    AccountHooks::of(container)->add({
        .featureId = u"medications"_s,
        .shellStarted = [](std::optional<QString>) -> QCoro::Task<void> { throw StateError(u"not now"_s); },
    });
    AccountHooks::of(container)->add({
        .featureId = u"cycle_tracker"_s,
        .shellStarted = [](std::optional<QString>) -> QCoro::Task<void> {
            // The co_return below is never reached, but its presence makes the lambda a coroutine.
            // The exception is then stored in the task and comes out when the task is awaited.
            // Without that line this would merely repeat the case of the medications hook.
            throw StateError(u"broken"_s);
            co_return;
        },
    });
    build(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    EXPECT_EQ(*log, (QStringList{u"steps.activate:a"_s, u"alarms.activate:a"_s, u"education.reconcile"_s,
                                 u"budget.reconcile"_s, u"widgets.refresh.immediate"_s}));
}

TEST_F(SessionFanOutTest, TheFanOut_AsksTheHabitMachineToReload)
{
    auto store = std::make_shared<RecordingHabitStore>();
    container.registerSingleton<HabitBloc>(recordingHabits(store));
    listMachinesOf(container, {&registerHabitTrackerFeature});
    const AppState ready = stateWith(AppStatus::ready, sessionFor(u"a"_s));
    build(ready);
    moveTo(leave(ready));
    moveTo(ready);
    // "started" comes from the scope's start and "external-refresh" from the return to the
    // foreground. Both pass through the machine's event queue, so the test waits for the store to
    // see them instead of relying on the turns moveTo pumps.
    ASSERT_TRUE(testing::pumpUntil([&] { return store->events.size() >= 2; }));
    EXPECT_EQ(store->events, (QStringList{u"started"_s, u"external-refresh"_s}));
}

TEST_F(SessionFanOutTest, AFailingSyncPass_StopsNoOtherStep)
{
    const AppState ready = stateWith(AppStatus::ready, sessionFor(u"a"_s));
    build(ready);
    sync->failPass = true;
    moveTo(leave(ready));
    // The full list is expected, "sync.pass" included, since the recorder notes the call even when
    // the pass fails.
    EXPECT_EQ(moveTo(ready), fanOutSteps);
}

// A registry whose state the test sets; a water machine that records its events.
// No stored features: a start loads an empty list.
class NoStoredFeatures final : public FeatureRepository {
public:
    QCoro::Task<QList<AppFeature>> getFeatures() override { co_return QList<AppFeature>(); }
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override { co_return feature; }
    QCoro::Task<QList<AppFeature>> resetFeatures() override { co_return QList<AppFeature>(); }
};

class ScriptedFeatures final : public FeatureManagerBloc {
public:
    ScriptedFeatures() : FeatureManagerBloc(std::make_shared<NoStoredFeatures>(), nullptr) {}
    // Emits the list directly as a ready state, without going through the repository or an event.
    // The test reads the effects with no pumping in between, so they have to arrive while set is
    // still running.
    void set(QList<AppFeature> features)
    {
        emitState(FeatureManagerState{FeatureManagerStatus::ready, std::move(features)});
    }
};
class RecordingWater final : public WaterBlocPort {
public:
    QList<bool> availability;
    void add(WaterEvent event) override
    {
        // The scope's start loads the day too; only the switches are counted here.
        if (const auto *changed = std::get_if<WaterFeatureAvailabilityChanged>(&event))
            availability.append(changed->enabled);
    }
};

TEST_F(SessionFanOutTest, WaterFlag_ChangesSendOneAvailabilityEvent_OtherChangesNone)
{
    auto features = std::make_shared<ScriptedFeatures>();
    auto water = std::make_shared<RecordingWater>();
    container.registerSingleton<FeatureManagerBloc>(features);
    container.registerSingleton<WaterBlocPort>(water);
    listMachinesOf(container, {&registerWaterFeature});
    build(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    // Watching the features is a step of its own after activate(). The log is cleared behind it,
    // so the refreshes counted at the end come from the three set calls alone.
    fanOut->watchFeatures();
    log->clear();

    // Water is on in the first list, still on in the second, where only notes changes, and off in
    // the third. That gives the water machine two events, true and then false, while the widgets
    // are refreshed for each of the three lists.
    features->set({AppFeature{.id = u"water"_s, .enabled = true}, AppFeature{.id = u"notes"_s, .enabled = true}});
    features->set({AppFeature{.id = u"water"_s, .enabled = true}, AppFeature{.id = u"notes"_s, .enabled = false}});
    features->set({AppFeature{.id = u"water"_s, .enabled = false}, AppFeature{.id = u"notes"_s, .enabled = false}});
    EXPECT_EQ(water->availability, (QList<bool>{true, false}));
    EXPECT_EQ(log->count(u"widgets.refresh"_s), 3);
}

// The shell: each account gets its own; the pill and the pages sit inside the privacy boundary.
TEST_F(ShellScopeTest, Shell_BuildsItsRootInsideTheBoundary_AndANewStateOfTheSameAccountReplacesOnlyThePage)
{
    std::shared_ptr<CountingMachine> machine;
    QStringList built;
    // Runs once for every root page the shell builds. The recorded keys therefore count the pages,
    // and the machine is fetched from the scope each time to see whether it is still the same one.
    RootContentBuilder builder = [&](const AppState &state, ShellScope &scope, QWidget *parent) -> QWidget * {
        built.append(state.navigationKey());
        machine = scope.get<CountingMachine>();
        return new QWidget(parent);
    };
    auto shell = std::make_unique<AccountScopedShell>(AppConfig::fromEnvironment(), container,
                                                      stateWith(AppStatus::locked, sessionFor(u"a"_s)), nullptr,
                                                      nullptr, builder);
    ASSERT_NE(shell->rootPage(), nullptr);
    EXPECT_TRUE(shell->boundary()->isAncestorOf(shell->rootPage()));
    EXPECT_NE(qobject_cast<PrivacyBoundary *>(shell->boundary()), nullptr);
    // A second reference, kept so that the machine can still be asked whether it is closed after
    // the shell is gone.
    std::shared_ptr<CountingMachine> first = machine;

    // The navigation key is made of status and user, here "locked:a" and then "ready:a". The third
    // state differs only in its lifecycle and has the same key as the second, so three states lead
    // to two pages.
    shell->updateState(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    shell->updateState(stateWith(AppStatus::ready, sessionFor(u"a"_s), AppLifecycleState::inactive));
    EXPECT_EQ(built, (QStringList{u"locked:a"_s, u"ready:a"_s}));
    EXPECT_EQ(machine, first); // the same account keeps its machines
    shell.reset();
    EXPECT_TRUE(first->isClosed());
}

// A sync source at rest: default progress, never paused, and nothing is ever emitted on its
// broadcast.
class IdleSync final : public SyncProgressSource {
public:
    SyncProgress currentProgress() const override { return {}; }
    bool isPaused() const override { return false; }
    Broadcast<SyncProgress> &changes() override { return _changes; }

private:
    Broadcast<SyncProgress> _changes{BroadcastDelivery::sync};
};

// Inside the privacy boundary, from the outside in: the pill with the link and sync status,
// the required-update gate, the pages.
TEST_F(ShellScopeTest, Shell_LayersThePillAndTheUpdateGateInsideTheBoundary)
{
    container.registerSingleton<NetworkInfo>(std::make_shared<testing::FakeNetworkInfo>());
    container.registerSingleton<SyncProgressSource>(std::make_shared<IdleSync>());
    RootContentBuilder builder = [](const AppState &, ShellScope &, QWidget *parent) { return new QWidget(parent); };
    AccountScopedShell shell(AppConfig::fromEnvironment(), container, stateWith(AppStatus::ready, sessionFor(u"a"_s)),
                             nullptr, nullptr, builder);
    auto *feedback = shell.findChild<ConnectivitySyncFeedback *>();
    ASSERT_NE(feedback, nullptr);
    ASSERT_NE(shell.updateGate(), nullptr);
    EXPECT_TRUE(shell.boundary()->isAncestorOf(feedback));
    EXPECT_TRUE(feedback->isAncestorOf(shell.updateGate()));
    EXPECT_TRUE(shell.updateGate()->isAncestorOf(shell.rootPage()));
    // The gate is part of the tree even when it blocks nothing, so a non-null updateGate() does
    // not mean that an update is required.
    EXPECT_FALSE(shell.updateGate()->isBlocking());
}

// The shell's page stack is the one the navigation service reaches: a named push lands on it.
TEST_F(ShellScopeTest, Shell_TheNavigationServicePushesOntoItsStack)
{
    // The same navigation object goes to the container and to the router. The push below is made
    // on that object and must reach the stack of the shell built from the two.
    auto navigation = std::make_shared<NavigationService>(std::make_shared<NavigatorKey>());
    container.registerSingleton<NavigationService>(navigation);
    auto router = std::make_shared<AppRouter>(container, std::make_shared<RouteGuards>(), navigation);
    AccountScopedShell shell(AppConfig::fromEnvironment(), container, stateWith(AppStatus::ready, sessionFor(u"a"_s)),
                             router, nullptr);
    shell.resize(1280, 720);
    // A widget counts as visible only if its window is shown, so the isVisible() checks below need
    // this.
    shell.show();
    testing::pumpTurns(5);
    ASSERT_NE(shell.pageStack(), nullptr);
    QWidget *root = shell.pageStack()->topPage();
    spawnBestEffort(navigation->pushNamed(u"/tasks"_s));
    testing::pumpTurns(20);
    QWidget *top = shell.pageStack()->topPage();
    EXPECT_NE(top, root);
    ASSERT_NE(top, nullptr);
    // findChild searches the descendants and not the widget itself, hence the cast below for a
    // placeholder that is the top page.
    auto *placeholder = top->findChild<PlaceholderPage *>();
    if (!placeholder)
        placeholder = qobject_cast<PlaceholderPage *>(top);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->path(), u"/tasks"_s);
    EXPECT_TRUE(top->isVisible());
    EXPECT_FALSE(root->isVisible());
    // Plays any page transition to its end and then repeats the checks: finishing the animation
    // must neither bring the root page back nor hide the new one.
    testing::advanceAnimations(std::chrono::milliseconds(2500));
    EXPECT_EQ(shell.pageStack()->topPage(), top);
    EXPECT_TRUE(top->isVisible());
    EXPECT_FALSE(root->isVisible());
    shell.pageStack()->popUntilFirst();
    testing::pumpTurns(5);
}

// A page built on the shell's stack reaches the account's app machine through its session
// actions for as long as the shell lives.
TEST_F(ShellScopeTest, Shell_APageOnItsStackReachesTheAppMachineThroughItsSessionActions)
{
    auto clock = std::make_shared<testing::FakeClockService>();
    auto timers = std::make_shared<testing::FakeTimerSource>();
    auto auth = std::make_shared<testing::FakeAuthRepository>(clock);
    // Counts how often the app machine asks for the current session, which is how a refresh that
    // reached it becomes visible.
    int lookups = 0;
    auth->currentSession = [&lookups]() -> QCoro::Task<std::optional<AuthSession>> {
        ++lookups;
        co_return std::nullopt;
    };
    auto lock = std::make_shared<BiometricLockService>(std::make_shared<testing::FakeSecureStorage>(),
                                                       std::make_shared<testing::FakeLocalAuthenticator>(), clock);
    auto bloc =
        std::make_shared<AppBloc>(auth, lock, clock, std::make_shared<testing::CompletedOnboardingProfiles>(), timers);
    container.registerSingleton<AppBloc>(bloc);
    auto navigation = std::make_shared<NavigationService>(std::make_shared<NavigatorKey>());
    container.registerSingleton<NavigationService>(navigation);
    ShellSessionActions actions;
    // The unauthenticated state makes the shell build the login page, and this factory keeps a
    // copy of the session actions that page is given. It has to be registered before the shell is
    // made.
    PageRegistry::of(container)->registerRoute(AppRouteKind::login, [&actions](const PageRequest &request) {
        actions = request.context.session;
        return new QWidget;
    });
    auto router = std::make_shared<AppRouter>(container, std::make_shared<RouteGuards>(), navigation);
    auto shell = std::make_unique<AccountScopedShell>(
        AppConfig::fromEnvironment(), container, stateWith(AppStatus::unauthenticated, std::nullopt), router, nullptr);
    testing::pumpTurns(5);
    // Empty until the factory above has run, so this also proves that the login page was built;
    // calling an empty function would throw.
    ASSERT_TRUE(actions.refresh);
    actions.refresh();
    testing::pumpTurns(20);
    // Exactly one lookup: the refresh caused it, and building the shell caused none.
    EXPECT_EQ(lookups, 1);

    // The copied actions outlive the shell, and so does the app machine, which the test and the
    // container still hold. A second lookup would therefore show up if the action still led to it.
    shell.reset();
    actions.refresh();
    testing::pumpTurns(20);
    EXPECT_EQ(lookups, 1); // nothing is reached once the shell is gone
    bloc->close();
}

} // namespace
} // namespace vevuvi
