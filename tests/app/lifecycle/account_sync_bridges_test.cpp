#include "app/lifecycle/account_sync_bridges.h"

#include "core/sync/sync_engine.h"
#include "core/sync/sync_engine_fixture.h"
#include "core/sync/sync_manager.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/network/fake_api_client.h"
#include "support/network/fake_network_info.h"
#include "support/store_scope_fixture.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class FakeAccountSync final : public AccountSyncSource {
public:
    std::optional<QString> activeAccountUserId() const override { return active; }
    Broadcast<SyncProgress> &changes() override { return progress; }

    std::optional<QString> active;
    Broadcast<SyncProgress> progress{BroadcastDelivery::sync};
};

SyncProgress finished(SyncStatus status, qint64 startUs = 1'000, std::optional<qint64> finishUs = 2'000)
{
    SyncProgress p;
    p.status = status;
    p.startedAt = DateTime::fromMicrosecondsSinceEpoch(startUs, true);
    if (finishUs)
        p.finishedAt = DateTime::fromMicrosecondsSinceEpoch(*finishUs, true);
    return p;
}

// The posted turn that stands for "after the current frame".
void nextFrame()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST(ShouldRefreshAccountAfterSyncTest, OnlyFinishedSuccessOfTheActiveUser)
{
    struct Case {
        SyncStatus status;
        bool finished;
        std::optional<QString> active;
        bool expected;
    } cases[] = {
        {SyncStatus::succeeded, true, u"u1"_s, true},  {SyncStatus::partiallySucceeded, true, u"u1"_s, true},
        {SyncStatus::failed, true, u"u1"_s, false},    {SyncStatus::paused, true, u"u1"_s, false},
        {SyncStatus::offline, true, u"u1"_s, false},   {SyncStatus::succeeded, false, u"u1"_s, false},
        {SyncStatus::succeeded, true, u"u2"_s, false}, {SyncStatus::succeeded, true, std::nullopt, false},
        {SyncStatus::syncing, true, u"u1"_s, false},   {SyncStatus::idle, true, u"u1"_s, false},
        {SyncStatus::waiting, true, u"u1"_s, true},
    };
    for (const Case &c : cases) {
        const SyncProgress progress =
            finished(c.status, 1'000, c.finished ? std::optional<qint64>(2'000) : std::nullopt);
        EXPECT_EQ(shouldRefreshAccountAfterSync(c.active, u"u1"_s, progress), c.expected)
            << enumName(c.status).toStdString() << " finished " << c.finished;
    }
    // A guest: the engine has no active user.
    EXPECT_FALSE(shouldRefreshAccountAfterSync(std::nullopt, u"local-user"_s, finished(SyncStatus::succeeded)));
}

TEST(SyncRefreshKeyTest, StartFinishAndStatus)
{
    EXPECT_EQ(syncRefreshKey(finished(SyncStatus::succeeded, 5, 7)), u"5:7:succeeded"_s);
    SyncProgress none;
    none.status = SyncStatus::partiallySucceeded;
    EXPECT_EQ(syncRefreshKey(none), u"0:0:partiallySucceeded"_s);
}

class AccountFeatureSyncBridgeTest : public ::testing::Test {
protected:
    AccountFeatureSyncBridgeTest() { sync->active = u"u1"_s; }

    std::unique_ptr<AccountFeatureSyncBridge> bridge(const QString &user = u"u1"_s)
    {
        return std::make_unique<AccountFeatureSyncBridge>(
            sync, user, [this](QWidget *context) { contexts.append(context); }, new QLabel(u"page"_s));
    }

    std::shared_ptr<FakeAccountSync> sync = std::make_shared<FakeAccountSync>();
    QList<QWidget *> contexts;
};

TEST_F(AccountFeatureSyncBridgeTest, ShowsItsChildAndRefreshesAfterTheFrameWithItself)
{
    auto view = bridge();
    ASSERT_NE(view->child(), nullptr);
    EXPECT_EQ(view->child()->parentWidget(), view.get());
    view->resize(300, 200);
    view->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->child()->geometry(), view->rect());

    sync->progress.add(finished(SyncStatus::succeeded));
    EXPECT_TRUE(contexts.isEmpty()) << "acted inside the delivery";
    nextFrame();
    EXPECT_EQ(contexts, QList<QWidget *>{view.get()});
}

TEST_F(AccountFeatureSyncBridgeTest, EachDistinctPassActsOnce)
{
    auto view = bridge();
    sync->progress.add(finished(SyncStatus::succeeded, 1, 9));
    sync->progress.add(finished(SyncStatus::succeeded, 1, 9));
    nextFrame();
    EXPECT_EQ(contexts.size(), 1) << "the same pass twice";
    // Another start with the same finish is another pass.
    sync->progress.add(finished(SyncStatus::succeeded, 2, 9));
    nextFrame();
    EXPECT_EQ(contexts.size(), 2);
    // So is another status at the same times.
    sync->progress.add(finished(SyncStatus::partiallySucceeded, 2, 9));
    nextFrame();
    EXPECT_EQ(contexts.size(), 3);
    // Progress that calls for nothing leaves the last pass remembered.
    sync->progress.add(finished(SyncStatus::failed, 3, 10));
    sync->progress.add(finished(SyncStatus::partiallySucceeded, 2, 9));
    nextFrame();
    EXPECT_EQ(contexts.size(), 3);
}

TEST_F(AccountFeatureSyncBridgeTest, AnotherAccountASwitchBeforeTheFrameOrAGoneBridgeDoNothing)
{
    auto view = bridge();
    auto other = bridge(u"u2"_s);
    sync->progress.add(finished(SyncStatus::succeeded, 1, 2));
    sync->active = u"u2"_s; // switched between the result and the frame
    nextFrame();
    EXPECT_TRUE(contexts.isEmpty());

    sync->active = u"u1"_s;
    sync->progress.add(finished(SyncStatus::succeeded, 3, 4));
    view.reset();
    nextFrame();
    EXPECT_TRUE(contexts.isEmpty());
}

TEST_F(AccountFeatureSyncBridgeTest, ANewUserOrSourceStartsOver)
{
    auto view = bridge();
    sync->progress.add(finished(SyncStatus::succeeded, 1, 2));
    nextFrame();
    ASSERT_EQ(contexts.size(), 1);

    // The same inputs change nothing: the pass stays remembered.
    view->setSync(sync, u"u1"_s);
    sync->progress.add(finished(SyncStatus::succeeded, 1, 2));
    nextFrame();
    EXPECT_EQ(contexts.size(), 1);

    // Another user forgets the last pass.
    sync->active = u"u2"_s;
    view->setSync(sync, u"u2"_s);
    EXPECT_EQ(view->userId(), u"u2"_s);
    sync->progress.add(finished(SyncStatus::succeeded, 1, 2));
    nextFrame();
    EXPECT_EQ(contexts.size(), 2);

    // Another engine: the old one is no longer heard.
    auto second = std::make_shared<FakeAccountSync>();
    second->active = u"u2"_s;
    view->setSync(second, u"u2"_s);
    EXPECT_FALSE(sync->progress.hasListener());
    sync->progress.add(finished(SyncStatus::succeeded, 5, 6));
    second->progress.add(finished(SyncStatus::succeeded, 1, 2));
    nextFrame();
    EXPECT_EQ(contexts.size(), 3);
}

// The refresh bridge hands its user to its reload once per distinct pass, after the frame.
TEST(AccountSyncRefreshBridgeTest, ReloadsForItsUserAfterTheFrame_OncePerPass)
{
    auto sync = std::make_shared<FakeAccountSync>();
    sync->active = u"u1"_s;
    QStringList reloads;
    AccountSyncRefreshBridge bridge(
        sync, u"u1"_s, [&reloads](const QString &userId) { reloads << userId; }, new QWidget);
    sync->progress.add(finished(SyncStatus::partiallySucceeded));
    EXPECT_TRUE(reloads.isEmpty());
    nextFrame();
    EXPECT_EQ(reloads, QStringList{u"u1"_s});
    sync->progress.add(finished(SyncStatus::partiallySucceeded));
    nextFrame();
    EXPECT_EQ(reloads, QStringList{u"u1"_s});
    EXPECT_THROW(AccountSyncRefreshBridge(sync, u"u1"_s, {}, nullptr), ArgumentError);
}

// The bridge over the engine itself: a guest's engine has no account, so nothing refreshes.
class AccountSyncBridgeOverTheEngineTest : public testing::StoreScopeFixture {};

TEST_F(AccountSyncBridgeOverTheEngineTest, AGuestNeverRefreshes)
{
    initialize();
    auto timers = std::make_shared<testing::FakeTimerSource>();
    SyncEngine engine = buildSyncEngine({.database = database,
                                         .apiClient = std::make_shared<testing::FakeApiClient>(),
                                         .networkInfo = std::make_shared<testing::FakeNetworkInfo>(),
                                         .clock = clock,
                                         .uuids = std::make_shared<testing::FakeUuidService>(),
                                         .timers = timers});
    int refreshes = 0;
    {
        AccountFeatureSyncBridge bridge(
            engine.manager, u"local-user"_s, [&](QWidget *) { ++refreshes; }, new QWidget);
        EXPECT_TRUE(engine.manager->changes().hasListener());
        engine.manager->changes().add(finished(SyncStatus::succeeded));
        nextFrame();
        EXPECT_EQ(refreshes, 0);

        // Given the same engine again, the bridge keeps listening to it.
        bridge.setSync(engine.manager, u"local-user"_s);
        EXPECT_TRUE(engine.manager->changes().hasListener());
    }
    EXPECT_FALSE(engine.manager->changes().hasListener());
    engine.manager->dispose();
}

// The bridges over the whole engine and the fake server: real passes of a signed-in account.
class AccountSyncBridgeOverASignedInEngineTest : public testing::SyncEngineFixture {};

TEST_F(AccountSyncBridgeOverASignedInEngineTest, EachPassOfTheAccountRefreshesItsBridgeOnly)
{
    int ownRefreshes = 0;
    int otherRefreshes = 0;
    AccountFeatureSyncBridge own(
        manager, u"user-1"_s, [&](QWidget *) { ++ownRefreshes; }, new QWidget);
    AccountFeatureSyncBridge other(
        manager, u"user-2"_s, [&](QWidget *) { ++otherRefreshes; }, new QWidget);

    // Activation runs the first pass.
    ASSERT_TRUE(activate(u"user-1"_s));
    ASSERT_EQ(manager->progress().status, SyncStatus::succeeded);
    nextFrame();
    EXPECT_EQ(ownRefreshes, 1);

    const SyncProgress second = runWithTime(manager->synchronize());
    ASSERT_EQ(second.status, SyncStatus::succeeded);
    nextFrame();
    EXPECT_EQ(ownRefreshes, 2);
    EXPECT_EQ(otherRefreshes, 0);

    // Signed out of sync: the account is no longer the engine's.
    runWithTime(manager->deactivateAccount());
    manager->changes().add(second);
    nextFrame();
    EXPECT_EQ(ownRefreshes, 2);
}

} // namespace
} // namespace vevuvi
