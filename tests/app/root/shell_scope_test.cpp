/*
 * Checks how a finished sync pass travels through ShellScope::synced() to the machines of the
 * listed features. The first two tests call synced() directly; the fixture further down puts an
 * AccountSyncRefreshBridge in front of it and feeds the bridge progress from a fake sync source.
 * In both setups a machine must exist before a pass can reload it, and a pass must not create one.
 * Factories and feature lists are set up before the scope is built.
 */
#include "app/root/shell_scope.h"

#include "app/lifecycle/account_sync_bridges.h"
#include "feature_machines.h"
#include "features/dashboard/dashboard_feature.h"
#include "features/dashboard/domain/repositories/dashboard_repository.h"
#include "features/dashboard/domain/usecases/dashboard_use_cases.h"
#include "features/dashboard/domain/usecases/get_dashboard_goals.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"
#include "features/energy_map/energy_map_feature.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/goals/di/goals_feature.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/habit_tracker/habit_tracker_feature.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "recording_habits.h"
#include "recording_services.h"
#include "stored_energy_bloc.h"
#include "support/event_pump.h"
#include "support/goal_bloc_doubles.h"
#include "support/goal_doubles.h"
#include "support/store_scope_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace root_testing;

// After a sync pass the machines a screen made read the store again; one no screen made is
// not made for it (it reads the store when it is).
TEST(ShellScopeSyncedTest, ReloadsTheMachinesThatExist_AndMakesNone)
{
    ServiceLocator container;
    auto store = std::make_shared<RecordingHabitStore>();
    int made = 0;
    container.registerFactory<HabitBloc>([store, &made] {
        ++made;
        return recordingHabits(store);
    });
    // Names the features whose machines take part in synced(). The counting factory above still
    // makes the habit machine, as the final count of 1 shows.
    listMachinesOf(container, {&registerHabitTrackerFeature, &registerGoalsFeature});
    ShellScope scope(container, stateWith(AppStatus::ready, sessionFor(u"a"_s)));

    // No screen has asked for a machine yet, so this pass must leave the factory's count at 0 and
    // both lookups empty.
    scope.synced(u"a"_s);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(scope.created<GoalBloc>(), nullptr);
    EXPECT_EQ(scope.created<HabitBloc>(), nullptr);

    std::shared_ptr<HabitBloc> habits = scope.get<HabitBloc>();
    ASSERT_TRUE(testing::pumpUntil([&] { return habits->state().status == HabitViewStatus::ready; }));
    // The machine is ready by now, so "started" is already recorded and this pass can add just the
    // second entry.
    scope.synced(u"a"_s);
    ASSERT_TRUE(testing::pumpUntil([&] { return store->events.size() >= 2; }));
    EXPECT_EQ(store->events, (QStringList{u"started"_s, u"external-refresh"_s}));
    EXPECT_EQ(made, 1);
}

TEST(ShellScopeSyncedTest, ASyncPassReloadsTheGoalList)
{
    ServiceLocator container;
    auto goals = std::make_shared<testing::MemoryGoalRepository>();
    container.registerFactory<GoalBloc>([goals] { return testing::makeGoalBloc(goals); });
    listMachinesOf(container, {&registerGoalsFeature});
    ShellScope scope(container, stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    const std::shared_ptr<GoalBloc> bloc = scope.get<GoalBloc>();
    EXPECT_EQ(bloc->pendingEvents(), 0); // the shell starts it with nothing; its pages do

    // Put into the repository after the machine was made, so the title "Synced" can appear only
    // through the reload that synced() sets off.
    goals->goals = {testing::sampleGoal(u"g1"_s, u"Synced"_s)};
    scope.synced(u"a"_s);
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == GoalViewStatus::ready; }));
    ASSERT_EQ(bloc->state().goals.size(), 1);
    EXPECT_EQ(bloc->state().goals[0].title(), u"Synced"_s);
}

class FakeAccountSync final : public AccountSyncSource {
public:
    std::optional<QString> activeAccountUserId() const override { return active; }
    // Hands out a reference to the member, so this object has to outlive whoever listens to it.
    Broadcast<SyncProgress> &changes() override { return progress; }

    std::optional<QString> active;
    // Synchronous delivery: listeners hear a progress value inside add(), before it returns.
    Broadcast<SyncProgress> progress{BroadcastDelivery::sync};
};

// Days without anything in them, recording who asked for each.
class RecordingDashboards final : public DashboardRepository {
public:
    // A first load reads "get u1" and a reload "refresh u1", so the list shows which way the
    // machine came and for whom. The date is left out, which keeps the comparison free of the
    // clock.
    QStringList calls;

    QCoro::Task<DailyDashboard> getDailyDashboard(DateTime date, QString userId) override
    {
        calls << u"get "_s + userId;
        co_return DailyDashboard{.date = date};
    }
    QCoro::Task<DailyDashboard> refreshDashboard(DateTime date, QString userId) override
    {
        calls << u"refresh "_s + userId;
        co_return DailyDashboard{.date = date};
    }
};

// The bridge over the shell's scope: after a finished pass of the account, the dashboard
// and energy machines that exist load again for that account.
class ShellSyncRefreshTest : public testing::StoreScopeFixture {
protected:
    // The factories capture the fixture and read clock, database and dashboards when a machine is
    // first made, so initialize() has to come first. The scope is built last, once factories and
    // feature lists are in the container.
    void SetUp() override
    {
        initialize();
        sync->active = u"u1"_s;
        auto goals =
            std::make_shared<GetDashboardGoals>(std::make_shared<testing::MemoryGoalRepository>(), nullptr, nullptr);
        container.registerFactory<DashboardBloc>([this, goals] {
            return std::make_shared<DashboardBloc>(DashboardBloc::Dependencies{
                .clock = clock,
                .getDashboard = std::make_shared<GetDailyDashboard>(dashboards, goals),
                .refresh = std::make_shared<RefreshDashboard>(dashboards, goals),
                .changes = std::make_shared<WatchDashboardChanges>(database),
                .timers = nullptr,
            });
        });
        container.registerFactory<EnergyBloc>([this] { return root_testing::storedEnergyBloc(database, clock); });
        listMachinesOf(container, {&registerDashboardFeature, &registerEnergyMapFeature});
        scope = std::make_unique<ShellScope>(
            container, root_testing::stateWith(AppStatus::ready, root_testing::sessionFor(u"u1"_s)));
    }
    // The bridge goes first because its callback calls into scope, then the scope with its
    // machines, then the container they were made from.
    void TearDown() override
    {
        bridge.reset();
        scope.reset();
        container.reset();
    }

    // Plays one successful pass of 1'000 microseconds: a start of 5'000 gives a finish of 6'000.
    // Tests use a different start for each pass, so that the second is not the same pass reported
    // again.
    void passFinishes(qint64 startUs)
    {
        // Made on the first call and kept, so later passes go through the same bridge and whatever
        // it remembers of earlier ones.
        if (!bridge)
            bridge = std::make_unique<AccountSyncRefreshBridge>(
                sync, u"u1"_s, [this](const QString &userId) { scope->synced(userId); }, new QWidget);
        SyncProgress p;
        p.status = SyncStatus::succeeded;
        p.startedAt = DateTime::fromMicrosecondsSinceEpoch(startUs, true);
        p.finishedAt = DateTime::fromMicrosecondsSinceEpoch(startUs + 1'000, true);
        sync->progress.add(p);
        QCoreApplication::processEvents(); // the frame after the delivery
        QCoreApplication::processEvents();
    }

    ServiceLocator container;
    std::shared_ptr<FakeAccountSync> sync = std::make_shared<FakeAccountSync>();
    std::shared_ptr<RecordingDashboards> dashboards = std::make_shared<RecordingDashboards>();
    std::unique_ptr<ShellScope> scope;
    std::unique_ptr<AccountSyncRefreshBridge> bridge;
};

// The first pass finds no machine and must make none, although both factories are registered. The
// machine made next loads once through DashboardStarted, and the second pass adds exactly one
// refresh.
TEST_F(ShellSyncRefreshTest, TheDashboardLoadsForTheAccountOnceAfterEachPass)
{
    passFinishes(1'000);
    EXPECT_EQ(scope->created<DashboardBloc>(), nullptr);
    EXPECT_EQ(scope->created<EnergyBloc>(), nullptr);

    const std::shared_ptr<DashboardBloc> bloc = scope->get<DashboardBloc>();
    ASSERT_NE(bloc, nullptr);
    EXPECT_EQ(scope->get<DashboardBloc>(), bloc);
    EXPECT_EQ(bloc->pendingEvents(), 0); // sent nothing on creation
    bloc->add(DashboardStarted{u"u1"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == DashboardViewStatus::ready; }));

    passFinishes(5'000);
    ASSERT_TRUE(testing::pumpUntil([&] { return dashboards->calls.size() == 2; }));
    // Further turns give a second, unwanted reload time to show up before the exact comparison.
    testing::pumpTurns();
    EXPECT_EQ(dashboards->calls, (QStringList{u"get u1"_s, u"refresh u1"_s}));
}

// A machine that exists but has not been started has no account in its state, so a pass for u1
// must leave it alone. Once it has loaded for u1, the next pass makes it load again.
TEST_F(ShellSyncRefreshTest, EnergyReloadsOnlyWhenItsStateIsTheAccounts)
{
    const std::shared_ptr<EnergyBloc> energy = scope->get<EnergyBloc>();
    int states = 0;
    QObject::connect(energy.get(), &EnergyBloc::changed, [&] { ++states; });

    passFinishes(1'000); // its state belongs to nobody yet
    // That nothing happens cannot be waited for, so the test spends some event turns and then
    // checks that the count is still 0.
    testing::pumpTurns();
    EXPECT_EQ(states, 0);

    energy->add(EnergyStarted{u"u1"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return energy->state().status == EnergyViewStatus::ready; }));
    EXPECT_EQ(energy->state().userId, u"u1"_s);
    // Loading after EnergyStarted has raised the count, so it starts again from 0 and what follows
    // belongs to the pass alone.
    states = 0;
    passFinishes(5'000);
    // A first change may come in the middle of the reload; the empty queue shows that the event
    // has been handled before the user is checked.
    ASSERT_TRUE(testing::pumpUntil([&] { return states > 0 && energy->pendingEvents() == 0; }));
    EXPECT_EQ(energy->state().userId, u"u1"_s);
}

} // namespace
} // namespace vevuvi
