#include "app/lifecycle/session_lifecycle_manager.h"

#include "core/security/privacy_manager.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class FailingBackgroundSync final : public interim_sync::BackgroundSyncService {
public:
    using interim_sync::BackgroundSyncService::BackgroundSyncService;
    int starts = 0;
    int stops = 0;
    bool fail = false;
    QCoro::Task<void> start() override
    {
        ++starts;
        if (fail)
            throw std::runtime_error("sync start");
        co_return;
    }
    QCoro::Task<void> stop() override
    {
        ++stops;
        co_return;
    }
};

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

TEST(SessionLifecycleManagerTest, StartsOnceAndAFailingSyncStartKeepsTheObserver)
{
    auto lifecycle = std::make_shared<testing::FakeShellWindowLifecycle>();
    auto storage = std::make_shared<testing::FakeSecureStorage>();
    auto privacy = std::make_shared<PrivacyManager>(storage, lifecycle, std::make_shared<testing::FakeClipboard>());
    auto sync = std::make_shared<FailingBackgroundSync>(std::make_shared<interim_sync::SyncManager>(), nullptr);
    SessionLifecycleManager manager(nullptr, lifecycle, privacy, nullptr, sync);
    testing::waitFor(manager.start());
    testing::waitFor(manager.start());
    EXPECT_EQ(sync->starts, 1);
    EXPECT_TRUE(manager.observer().isStarted());
    testing::waitFor(manager.stop());
    EXPECT_FALSE(manager.observer().isStarted());
    EXPECT_EQ(sync->stops, 1);

    auto failing = std::make_shared<FailingBackgroundSync>(std::make_shared<interim_sync::SyncManager>(), nullptr);
    failing->fail = true;
    SessionLifecycleManager second(nullptr, lifecycle, privacy, nullptr, failing);
    EXPECT_ANY_THROW(testing::waitFor(second.start()));
    EXPECT_TRUE(second.observer().isStarted());
    EXPECT_EQ(failing->stops, 1);
}

TEST(ShouldRefreshAccountAfterSyncTest, OnlyFinishedSuccessOfTheActiveUser)
{
    const DateTime at = DateTime::utc(2024, 3, 20);
    struct Case {
        interim_sync::SyncStatus status;
        bool finished;
        std::optional<QString> active;
        bool expected;
    } cases[] = {
        {interim_sync::SyncStatus::succeeded, true, u"u1"_s, true},       {interim_sync::SyncStatus::partiallySucceeded, true, u"u1"_s, true},
        {interim_sync::SyncStatus::failed, true, u"u1"_s, false},         {interim_sync::SyncStatus::paused, true, u"u1"_s, false},
        {interim_sync::SyncStatus::offline, true, u"u1"_s, false},        {interim_sync::SyncStatus::succeeded, false, u"u1"_s, false},
        {interim_sync::SyncStatus::succeeded, true, u"u2"_s, false},      {interim_sync::SyncStatus::succeeded, true, std::nullopt, false},
    };
    for (const Case &c : cases) {
        interim_sync::SyncProgress progress{c.status, at, c.finished ? std::optional(at) : std::nullopt};
        EXPECT_EQ(shouldRefreshAccountAfterSync(c.active, u"u1"_s, progress), c.expected) << enumName(c.status).toStdString();
    }
    EXPECT_FALSE(shouldRefreshAccountAfterSync(std::nullopt, u"local-user"_s,
                                               interim_sync::SyncProgress{interim_sync::SyncStatus::succeeded, at, at}));
}

} // namespace
} // namespace vevuvi
