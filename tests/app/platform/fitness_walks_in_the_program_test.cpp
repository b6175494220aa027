// The walk history in the running program: the steps page's saved walks card opens
// "/life/fitness/walks", whose real page shows the walks of the signed-in user kept in the store.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/fitness/data/models/walking_session_model.h"
#include "features/fitness/ui/steps/fitness_steps_page.h"
#include "features/fitness/ui/walking/walking_pages.h"

#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Seeds one walk straight into the store and follows it from the steps page to the history page,
// with the account and the "sports" feature set up first. Navigation is recorded, not carried out:
// the tap leaves a path in walkNavigator, and the test then opens that path itself to get the
// routed page. Timers are driven by hand, so the waits go through walksSettle, which advances them
// and runs the event loop until a condition holds.
class FitnessWalksInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        testing::runLoop(20);
        navigation = container.get<NavigationService>();
        navigation->navigatorKey()->attach(&walkNavigator);
        auto features = scope->get<FeatureManagerBloc>();
        // A failure here skips the test body but still runs TearDown, which uses navigation, so
        // navigation has to be set before this check.
        ASSERT_TRUE(features);
        features->add(FeatureToggleRequested{u"sports"_s, true});
        // The condition is never true, so all 40 rounds run: 40 x 20 ms gives the toggle 800 ms of
        // timer time.
        walksSettle([] { return false; }, 40);
    }
    void TearDown() override
    {
        // walkNavigator is destroyed before the base fixture's members, so the key must let go of
        // its address first.
        navigation->navigatorKey()->detach(&walkNavigator);
        ProgramFixture::TearDown();
    }
    // The condition is tested before each round and once more at the end, so it must be
    // repeatable, and one that comes true in the last round still counts. The default limit is 500
    // x 20 ms, or 10 s of timer time.
    template <typename Predicate>
    bool walksSettle(Predicate done, int rounds = 500)
    {
        for (int i = 0; i < rounds && !done(); ++i) {
            timers->advance(std::chrono::milliseconds(20));
            testing::runLoop(5);
        }
        return done();
    }

    testing::RecordingNavigator walkNavigator;
    std::shared_ptr<NavigationService> navigation;
};

TEST_F(FitnessWalksInTheProgramTest, TheSavedWalksCardOpensTheWalkHistoryWithTheStoredWalks)
{
    // More than a full day back, so the walk is not from today: at 10:00 it starts at 08:00
    // yesterday, at 01:00 it starts at 23:00 two days before.
    const DateTime start = clock->now().toLocal().subtract(std::chrono::hours(26));
    const WalkingSession walk{.id = u"walk-1"_s,
                              .userId = u"u1"_s,
                              .startedAt = start,
                              .endedAt = start.add(std::chrono::minutes(40)),
                              .activeDuration = std::chrono::minutes(38),
                              .steps = 4100,
                              .distanceMeters = 2900,
                              .createdAt = start,
                              .updatedAt = start};
    // Written under the walk's own id before any page opens, so that the pages can find it when
    // they load.
    container.get<AppDatabase>()->put(u"vevuvi_fitness_walking_sessions"_s, Value(walk.id),
                                      Value(WalkingSessionModel{walk}.toMap()), true);

    auto *steps = testing::findIn<FitnessStepsPage>(open(u"/life/fitness/steps"_s));
    ASSERT_NE(steps, nullptr);
    ASSERT_TRUE(walksSettle([&] { return !steps->isLoadingShown(); }));
    ASSERT_NE(steps->walkHistoryCard(), nullptr);
    steps->walkHistoryCard()->findChild<AppTactileSurface *>()->activate();
    ASSERT_TRUE(walksSettle([&] { return !walkNavigator.calls.empty(); }));
    EXPECT_EQ(walkNavigator.calls.back().path, u"/life/fitness/walks"_s);

    QWidget *routed = open(u"/life/fitness/walks"_s);
    EXPECT_EQ(testing::findIn<PlaceholderPage>(routed), nullptr);
    auto *history = testing::findIn<FitnessWalkingHistoryPage>(routed);
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(walksSettle([&] { return history->body() == FitnessWalkingHistoryPage::Body::walks; }));
    EXPECT_EQ(history->list()->rowCount(), 1);
}

} // namespace
} // namespace vevuvi
