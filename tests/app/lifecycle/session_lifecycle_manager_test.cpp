/*
 * Checks that a session's start and stop switch the lifecycle observer and the background sync
 * together. The fixture builds a real sync engine on its own fake timers and fake window
 * lifecycle, so a test can count the timers left running. A test must put the manager of the
 * engine it builds into managers, because TearDown() disposes what it finds there. One test opens
 * the store first; the other leaves it closed to make the start fail.
 */
#include "app/lifecycle/session_lifecycle_manager.h"

#include "core/security/privacy_manager.h"
#include "core/sync/background_sync_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_manager.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/network/fake_api_client.h"
#include "support/network/fake_network_info.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The state at start() and the first change are both resumed, yet the list holds it once; the
// resumed sent after stop() is missing altogether.
TEST(AppLifecycleObserverTest, StartPassesTheCurrentStateAndDropsRepeats)
{
    auto lifecycle = std::make_shared<testing::FakeShellWindowLifecycle>();
    QList<AppLifecycleState> seen;
    AppLifecycleObserver observer(lifecycle, [&](AppLifecycleState state) { seen.append(state); });
    observer.start();
    lifecycle->change(AppLifecycleState::resumed);
    lifecycle->change(AppLifecycleState::inactive);
    observer.stop();
    lifecycle->change(AppLifecycleState::resumed);
    EXPECT_EQ(seen, (QList<AppLifecycleState>{AppLifecycleState::resumed, AppLifecycleState::inactive}));
}

// The real engine over a store in a temporary folder; a server client that sends nothing.
class SessionLifecycleManagerTest : public testing::StoreScopeFixture {
protected:
    SyncEngine engine()
    {
        return buildSyncEngine({.database = database,
                                .apiClient = std::make_shared<testing::FakeApiClient>(),
                                .networkInfo = std::make_shared<testing::FakeNetworkInfo>(),
                                .clock = clock,
                                .uuids = std::make_shared<testing::FakeUuidService>(),
                                .timers = timers,
                                .lifecycle = lifecycle});
    }

    void TearDown() override
    {
        // The engine is a local of the test body and is gone by now. The shared pointers kept here
        // hold the managers alive until dispose(), also after a failed assertion.
        for (const std::shared_ptr<SyncManager> &manager : managers)
            manager->dispose();
    }

    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeShellWindowLifecycle> lifecycle =
        std::make_shared<testing::FakeShellWindowLifecycle>();
    std::shared_ptr<PrivacyManager> privacy = std::make_shared<PrivacyManager>(
        std::make_shared<testing::FakeSecureStorage>(), lifecycle, std::make_shared<testing::FakeClipboard>());
    std::vector<std::shared_ptr<SyncManager>> managers;
};

TEST_F(SessionLifecycleManagerTest, StartsOnceAndStopEndsTheBackgroundSync)
{
    initialize();
    SyncEngine sync = engine();
    managers.push_back(sync.manager);
    SessionLifecycleManager manager(nullptr, lifecycle, privacy, nullptr, sync.background);
    testing::waitFor(manager.start());
    // Taken as the reference instead of a fixed number, so the test holds however many triggers
    // the sync sets.
    const int timersAfterStart = timers->activeTimerCount();
    testing::waitFor(manager.start());
    EXPECT_TRUE(sync.background->isStarted());
    EXPECT_EQ(timers->activeTimerCount(), timersAfterStart) << "a second start set the triggers again";
    EXPECT_TRUE(manager.observer().isStarted());

    testing::waitFor(manager.stop());
    EXPECT_FALSE(manager.observer().isStarted());
    EXPECT_FALSE(sync.background->isStarted());
    // The engine draws its timers from this one source, so zero shows that none of its triggers
    // outlives stop().
    EXPECT_EQ(timers->activeTimerCount(), 0);
    EXPECT_FALSE(sync.manager->isForeground());
}

TEST_F(SessionLifecycleManagerTest, AFailingSyncStartRollsTheSyncBackButKeepsTheObserver)
{
    // The store was never opened, so the engine cannot recover its queue.
    SyncEngine sync = engine();
    managers.push_back(sync.manager);
    SessionLifecycleManager manager(nullptr, lifecycle, privacy, nullptr, sync.background);
    // The error travels through the task that start() returns, and waitFor() raises it here. The
    // observer stays started, while the sync leaves no timer behind.
    EXPECT_ANY_THROW(testing::waitFor(manager.start()));
    EXPECT_TRUE(manager.observer().isStarted());
    EXPECT_FALSE(sync.background->isStarted());
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

} // namespace
} // namespace vevuvi
