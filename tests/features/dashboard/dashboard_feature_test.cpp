// The dashboard's registration over the fewest services it reads.
#include "core/di/service_locator.h"
#include "features/dashboard/dashboard_feature.h"
#include "features/dashboard/dashboard_fixture.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"
#include "features/goals/goal_test_support.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// Puts the dashboard fixture's stores and goal use cases into a container, leaving the dashboard's
// own types to the registration under test.
class DashboardFeatureTest : public DashboardFixture {
protected:
    void SetUp() override
    {
        // The base has to run first: it creates the objects registered below, which would
        // otherwise be null pointers.
        DashboardFixture::SetUp();
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<TaskRepository>(taskStore);
        container.registerSingleton<HabitRepository>(habits);
        container.registerSingleton<GoalRepository>(goals);
        container.registerSingleton<CalculateGoalProgress>(progress);
        container.registerSingleton<GetGoalConnections>(connections);
        container.registerSingleton<EnergyRepository>(energy);
        container.registerSingleton<FocusRepository>(focus);
    }
    void TearDown() override
    {
        // The container lets go of the database and the stores before the base fixture takes them
        // down.
        container.reset();
        DashboardFixture::TearDown();
    }

    ServiceLocator container;
};

TEST_F(DashboardFeatureTest, RegistersOnce_AndEachMachineLoadsTheDay)
{
    registerDashboardFeature(container);
    // The second call must change nothing: the machine's type is still listed once and no error is
    // raised.
    registerDashboardFeature(container);
    EXPECT_EQ(container.registeredTypeNames().count(u"vevuvi::DashboardBloc"_s), 1);
    // Two lookups give the same use case, while the machine below is made anew for each lookup.
    EXPECT_EQ(container.get<GetDailyDashboard>(), container.get<GetDailyDashboard>());
    EXPECT_TRUE(container.isRegistered<GetTodayProgress>());
    EXPECT_TRUE(container.isRegistered<DashboardRemoteDataSource>());

    // Stored before the machine starts, so the load finds exactly one active goal.
    storeGoal(goalFields());
    const std::shared_ptr<DashboardBloc> bloc = container.get<DashboardBloc>();
    EXPECT_NE(container.get<DashboardBloc>(), bloc);
    bloc->add(DashboardStarted{u"local-user"_s});
    ASSERT_TRUE(pumpUntil([&] { return bloc->state().status == DashboardViewStatus::ready; }));
    EXPECT_EQ(bloc->state().dashboard->activeGoals.size(), 1);
    // Loading also writes the day's summary. The key follows from the fixture's clock, 2025-06-15
    // 10:00, cut to the start of its day.
    EXPECT_TRUE(preference(u"dashboard:summary:2025-06-15T00:00:00.000"_s));
    bloc->close();
}

} // namespace
} // namespace vevuvi::testing
