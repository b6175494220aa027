/*
 * Checks that the refresh calls made after a sync pass reach the machines a ShellScope has already
 * created and do not create others. A counting factory shows whether a machine was made, and
 * scope.created() looks one up without making it, unlike scope.get(). The stores behind the
 * machines are in memory, so their recorded events or contents show that a reload took place.
 */
#include "app/root/shell_refresh_targets.h"

#include "app/root/shell_machines.h"
#include "recording_habits.h"
#include "recording_services.h"
#include "support/event_pump.h"
#include "support/goal_bloc_doubles.h"
#include "support/goal_doubles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace root_testing;

// After a sync pass the machines a screen made read the store again; one no screen made is
// not made for it (it reads the store when it is).
TEST(ShellRefreshTargetsTest, ReloadsTheMachinesThatExist_AndMakesNone)
{
    ServiceLocator container;
    auto store = std::make_shared<RecordingHabitStore>();
    int made = 0;
    container.registerFactory<HabitBloc>([store, &made] {
        ++made;
        return recordingHabits(store);
    });
    ShellScope scope(container, stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    ShellRefreshTargets targets(scope);

    targets.habitExternalRefreshRequested();
    targets.taskExternalRefreshRequested();
    targets.settingsStarted();
    targets.featureManagerStarted();
    targets.noteStarted();
    targets.goalStarted();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(scope.created<GoalBloc>(), nullptr);
    EXPECT_EQ(scope.created<HabitBloc>(), nullptr);

    std::shared_ptr<HabitBloc> habits = scope.get<HabitBloc>();
    // Waiting for ready puts "started" in the store's record before the refresh is asked for,
    // which fixes the order compared below.
    ASSERT_TRUE(testing::pumpUntil([&] { return habits->state().status == HabitViewStatus::ready; }));
    targets.habitExternalRefreshRequested();
    ASSERT_TRUE(testing::pumpUntil([&] { return store->events.size() >= 2; }));
    EXPECT_EQ(store->events, (QStringList{u"started"_s, u"external-refresh"_s}));
    EXPECT_EQ(made, 1);
}

TEST(ShellRefreshTargetsTest, ASyncPassReloadsTheGoalList)
{
    ServiceLocator container;
    auto goals = std::make_shared<testing::MemoryGoalRepository>();
    container.registerFactory<GoalBloc>([goals] { return testing::makeGoalBloc(goals); });
    ShellScope scope(container, stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    ShellRefreshTargets targets(scope);
    const std::shared_ptr<GoalBloc> bloc = scope.get<GoalBloc>();
    EXPECT_EQ(bloc->pendingEvents(), 0); // the shell starts it with nothing; its pages do

    // The goal arrives after the machine was made and while it has no event queued, so the list
    // can hold it only if goalStarted() caused a load.
    goals->goals = {testing::sampleGoal(u"g1"_s, u"Synced"_s)};
    targets.goalStarted();
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == GoalViewStatus::ready; }));
    ASSERT_EQ(bloc->state().goals.size(), 1);
    EXPECT_EQ(bloc->state().goals[0].title(), u"Synced"_s);
}

} // namespace
} // namespace vevuvi
