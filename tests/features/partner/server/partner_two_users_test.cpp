// Two users form a partner space on the local test server, through the real server client.
#include "core/errors/network_exception.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/security/token_manager.h"
#include "features/partner/data/partner_remote_data_source.h"
#include "features/partner/data/partner_repository_impl.h"
#include "features/partner/data/vevuvi_partner_invalidation_source.h"
#include "features/partner/domain/partner_invite_store.h"
#include "features/partner/presentation/partner_cubit.h"
#include "features/partner/shared/data/partner_shared_life_remote_data_source.h"
#include "features/partner/shared/data/partner_shared_life_repository_impl.h"
#include "features/partner/sharing/data/partner_sharing_remote_data_source.h"
#include "features/partner/sharing/data/partner_sharing_repository_impl.h"
#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/partner_routes.h"
#include "support/local_server/sqlite_sync_store.h"
#include "support/local_server/stateful_account_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/wait_for.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

class TwoUsersInviteStore final : public PartnerInviteStore {
public:
    QMap<QString, PartnerInvite> invites;
    QCoro::Task<std::optional<PartnerInvite>> read(QString userId) override
    {
        co_return invites.contains(userId) ? std::optional(invites.value(userId)) : std::nullopt;
    }
    QCoro::Task<void> write(QString userId, PartnerInvite invite) override
    {
        invites.insert(userId, invite);
        co_return;
    }
    QCoro::Task<void> clear(QString userId) override
    {
        invites.remove(userId);
        co_return;
    }
};

// One signed-in device: its own server client and the partner services over it.
struct PartnerDevice {
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    NetworkStack stack;
    std::shared_ptr<PartnerRepositoryImpl> partners;
    std::shared_ptr<PartnerSharedLifeRepositoryImpl> shared;

    PartnerDevice(const QUrl &base, FakeAuthRoutes &auth, const QString &userId,
                  const std::shared_ptr<FakeClockService> &clock, const std::shared_ptr<FakeTimerSource> &timers)
    {
        stack = buildNetworkStack({.baseUrl = base, .fullVersion = u"1.0.0+1"_s}, storage, clock, timers,
                                  std::make_shared<FakeNetworkInfo>(), [](const QString &, const StackTrace *) {});
        wait(stack.tokenManager->saveSession(auth.sessionOf(auth.signInAs(userId), clock->utcNow())));
        partners =
            std::make_shared<PartnerRepositoryImpl>(std::make_shared<VevuviPartnerRemoteDataSource>(stack.apiClient));
        shared = std::make_shared<PartnerSharedLifeRepositoryImpl>(
            std::make_shared<VevuviPartnerSharedLifeRemoteDataSource>(stack.apiClient),
            std::make_shared<FakeUuidService>());
    }
};

class PartnerTwoUsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        mount();
        inviter = routes.accounts->seededUserId();
    }

    void mount()
    {
        store = std::make_shared<SqliteSyncStore>(folder.filePath(u"state.sqlite"_s));
        VevuviTestAccount account;
        account.email = u"test@vevuvi.test"_s;
        account.password = u"246810"_s;
        server = std::make_unique<FakeApiServer>();
        routes = mountAllRoutes(*server, {.seededUser = account,
                                          .googleIssuer = u"accounts.vevuvi.test"_s,
                                          .print = [this](const QString &line) { printed.append(line); },
                                          .syncStore = store});
        ASSERT_TRUE(server->start());
    }

    void restart()
    {
        routes = {};
        server.reset();
        store.reset();
        mount();
    }

    QString printedInviteCode() const
    {
        const QRegularExpression line(u"^invite code for Test User: ([A-Z0-9-]{19})$"_s);
        for (qsizetype i = printed.size() - 1; i >= 0; --i) {
            if (const QRegularExpressionMatch match = line.match(printed[i]); match.hasMatch())
                return match.captured(1);
        }
        return {};
    }

    QTemporaryDir folder;
    std::shared_ptr<SqliteSyncStore> store;
    std::unique_ptr<FakeApiServer> server;
    LocalServerRoutes routes;
    QStringList printed;
    QString inviter;
    const QString invitee = u"local-partner-user"_s;
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::now());
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
};

TEST_F(PartnerTwoUsersTest, AnInviteAcceptedWakesTheInviter_AStaleUpdateConflicts_AndTheSpaceSurvivesARestart)
{
    PartnerDevice a(server->baseUrl(), *routes.auth, inviter, clock, timers);
    PartnerDevice b(server->baseUrl(), *routes.auth, invitee, clock, timers);
    auto events = std::make_shared<VevuviPartnerInvalidationSource>(a.stack.apiClient, timers);
    auto invites = std::make_shared<TwoUsersInviteStore>();
    auto cubit = std::make_shared<PartnerCubit>(events, invites, a.partners, inviter, timers, clock);
    wait(cubit->load());
    ASSERT_EQ(cubit->state().status, PartnerStatus::ready);
    EXPECT_FALSE(cubit->state().space);
    cubit->startAutoRefresh();
    ASSERT_TRUE(pumpUntil([&] { return routes.partner->openEventStreams(inviter) == 1; }));

    wait(cubit->createInvite());
    ASSERT_TRUE(cubit->state().activeInvite);
    const QString code = printedInviteCode();
    EXPECT_EQ(code, cubit->state().activeInvite->inviteCode);
    EXPECT_EQ(wait(b.partners->previewInvite(code.toLower())).inviterDisplayName, u"Test User"_s);
    EXPECT_EQ(testing::expectThrows<NetworkException>([&] { wait(a.partners->acceptInvite(code)); }).statusCode(), 422);
    const PartnerSpace accepted = wait(b.partners->acceptInvite(code));
    EXPECT_EQ(accepted.partnerDisplayName, u"Test User"_s);

    // The inviter's stream hears "connection"; its machine reloads 350 ms after.
    const int loadsBefore = int(server->requestsTo("GET", u"/api/v1/partner/me"_s).size());
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn() && *timers->nextDueIn() <= Duration(350ms); }));
    timers->advance(349ms);
    pumpTurns();
    EXPECT_EQ(server->requestsTo("GET", u"/api/v1/partner/me"_s).size(), loadsBefore);
    timers->advance(1ms);
    ASSERT_TRUE(pumpUntil([&] { return cubit->state().space.has_value(); }));
    EXPECT_EQ(cubit->state().space->id, accepted.id);
    EXPECT_EQ(cubit->state().space->partnerDisplayName, u"Partner User"_s);
    EXPECT_FALSE(cubit->state().activeInvite);

    // A stale update of a shared task is refused with the conflict text.
    const PartnerSharedTask task =
        wait(a.shared->createTask(PartnerSharedTaskAssignment::together, u""_s, std::nullopt, u"Shopping"_s));
    EXPECT_EQ(task.revision, 1);
    const QList<PartnerSharedTask> seen = wait(b.shared->getTasks());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(wait(b.shared->updateTask(seen.first(), PartnerSharedTaskAssignment::together, u""_s, std::nullopt,
                                        u"Shopping list"_s))
                  .revision,
              2);
    // The shared day of the other side lists what was scheduled today; sharing starts off.
    const PartnerSharedTask today =
        wait(b.shared->createTask(PartnerSharedTaskAssignment::anyone, u""_s, DateTime::now(), u"Call the plumber"_s));
    const std::optional<PartnerSharedToday> day = wait(a.shared->getToday(DateTime::now()));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->partnerDisplayName, u"Partner User"_s);
    ASSERT_EQ(day->tasks.size(), 1);
    EXPECT_EQ(day->tasks.first().id, today.id);
    wait(b.shared->deleteTask(today));
    PartnerSharingRepositoryImpl sharing(std::make_shared<VevuviPartnerSharingRemoteDataSource>(a.stack.apiClient));
    const PartnerSharingOverview overview = wait(sharing.getOverview());
    EXPECT_EQ(overview.policies.size(), 5);
    EXPECT_TRUE(wait(sharing.getItems(u"tasks"_s, true)).isEmpty());
    EXPECT_TRUE(wait(sharing.getFeed(u"tasks"_s, true)).isEmpty());

    const NetworkException stale = testing::expectThrows<NetworkException>([&] {
        wait(a.shared->updateTask(task, PartnerSharedTaskAssignment::together, u""_s, std::nullopt, u"Shop"_s));
    });
    EXPECT_EQ(stale.code(), u"shared_revision_conflict"_s);
    EXPECT_EQ(stale.message(), u"این مورد همزمان تغییر کرده است. اطلاعات تازه را بررسی کن و دوباره ذخیره کن."_s);

    cubit->close();
    ASSERT_TRUE(pumpUntil([&] { return routes.partner->openEventStreams(inviter) == 0; }));
    ASSERT_TRUE(pumpUntil([&] { return !events->isConnecting(); }));

    restart();
    PartnerDevice again(server->baseUrl(), *routes.auth, inviter, clock, timers);
    const std::optional<PartnerSpace> kept = wait(again.partners->getCurrentSpace());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->id, accepted.id);
    const QList<PartnerSharedTask> keptTasks = wait(again.shared->getTasks());
    ASSERT_EQ(keptTasks.size(), 1);
    EXPECT_EQ(keptTasks.first().title, u"Shopping list"_s);
}

} // namespace
} // namespace vevuvi::testing
