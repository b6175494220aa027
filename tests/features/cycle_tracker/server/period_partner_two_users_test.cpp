// Cycle sharing between the two members of a partner space on the local test server, through
// the real server client: the owner's flags decide which parts of her synced cycle the viewer's
// snapshot holds, and the shares outlive a server restart.
#include "core/errors/network_exception.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/security/token_manager.h"
#include "features/cycle_tracker/data/period_partner/vevuvi_period_partner_remote_data_source.h"
#include "features/partner/data/partner_remote_data_source.h"
#include "features/partner/data/partner_repository_impl.h"
#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_timer_source.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/period_partner_routes.h"
#include "support/local_server/sqlite_sync_store.h"
#include "support/local_server/stateful_account_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/wait_for.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// One signed-in device with the partner space and cycle-sharing clients.
struct PeriodSharingDevice {
    NetworkStack stack;
    std::shared_ptr<PartnerRepositoryImpl> partners;
    std::shared_ptr<PeriodPartnerRepositoryImpl> sharing;

    PeriodSharingDevice(const QUrl &base, FakeAuthRoutes &auth, const QString &userId,
                        const std::shared_ptr<FakeClockService> &clock, const std::shared_ptr<FakeTimerSource> &timers)
    {
        stack = buildNetworkStack({.baseUrl = base, .fullVersion = u"1.0.0+1"_s}, std::make_shared<FakeSecureStorage>(),
                                  clock, timers, std::make_shared<FakeNetworkInfo>(),
                                  [](const QString &, const StackTrace *) {});
        wait(stack.tokenManager->saveSession(auth.sessionOf(auth.signInAs(userId), clock->utcNow())));
        partners =
            std::make_shared<PartnerRepositoryImpl>(std::make_shared<VevuviPartnerRemoteDataSource>(stack.apiClient));
        sharing = std::make_shared<PeriodPartnerRepositoryImpl>(
            std::make_shared<VevuviPeriodPartnerRemoteDataSource>(stack.apiClient));
    }
};

class PeriodPartnerTwoUsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        mount();
        owner = routes.accounts->seededUserId();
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
                                          .syncStore = store,
                                          .now = [] { return DateTime::utc(2025, 6, 15, 6, 30); }});
        ASSERT_TRUE(server->start());
    }

    QString printedCode() const
    {
        const QRegularExpression line(u"^invite code for .*: ([A-Z0-9-]{19})$"_s);
        for (qsizetype i = printed.size() - 1; i >= 0; --i)
            if (const QRegularExpressionMatch match = line.match(printed[i]); match.hasMatch())
                return match.captured(1);
        return {};
    }

    QTemporaryDir folder;
    std::shared_ptr<SqliteSyncStore> store;
    std::unique_ptr<FakeApiServer> server;
    LocalServerRoutes routes;
    QStringList printed;
    QString owner;
    const QString viewer = u"local-partner-user"_s;
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::now());
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
};

TEST_F(PeriodPartnerTwoUsersTest, TheOwnersFlagsShapeTheViewersSnapshot_AndSharesSurviveARestart)
{
    PeriodSharingDevice her(server->baseUrl(), *routes.auth, owner, clock, timers);
    PeriodSharingDevice him(server->baseUrl(), *routes.auth, viewer, clock, timers);
    wait(her.partners->createInvite());
    const PartnerSpace space = wait(him.partners->acceptInvite(printedCode()));

    routes.sync->writeAsOtherDevice(owner, u"menstrual_cycle"_s, u"c1"_s,
                                    {{u"startDate"_s, u"2025-05-14"_s}, {u"periodEndDate"_s, u"2025-05-18"_s}});
    routes.sync->writeAsOtherDevice(owner, u"menstrual_cycle"_s, u"c2"_s,
                                    {{u"startDate"_s, u"2025-06-11"_s}, {u"periodEndDate"_s, Value()}});
    routes.sync->writeAsOtherDevice(owner, u"cycle_day_log"_s, u"d1"_s,
                                    {{u"date"_s, u"2025-06-15"_s},
                                     {u"moodTags"_s, Value(ValueList{Value(u"calm"_s)})},
                                     {u"symptoms"_s, Value(ValueList{Value(ValueMap{{u"type"_s, u"fatigue"_s}})})},
                                     {u"pain"_s, Value(ValueList{})}});

    const PeriodPartnerPermissions timing{
        .shareCyclePhase = true, .sharePredictedPeriod = true, .shareGeneralCalendar = true};
    const PeriodPartnerConnection shared = wait(her.sharing->enableSharingWithCurrentPartner(timing));
    EXPECT_TRUE(shared.partnerSpaceLinked);
    EXPECT_EQ(shared.partnerSpaceId, space.id);
    EXPECT_EQ(shared.role, PeriodPartnerRole::owner);
    EXPECT_EQ(wait(her.sharing->enableSharingWithCurrentPartner(timing)).id, shared.id) << "one share per space";

    const QList<PeriodPartnerConnection> seen = wait(him.sharing->listConnections());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().role, PeriodPartnerRole::viewer);
    EXPECT_EQ(seen.first().partnerSpaceStatus, PeriodPartnerSpaceStatus::active);
    PeriodPartnerSnapshot snapshot = wait(him.sharing->getSnapshot(shared.id));
    EXPECT_EQ(snapshot.today.currentPhase, u"menstrual"_s);
    EXPECT_EQ(snapshot.today.cycleDay, 5);
    ASSERT_TRUE(snapshot.prediction);
    EXPECT_EQ(snapshot.prediction->mostLikelyStart, QDate(2025, 7, 9));
    ASSERT_EQ(snapshot.calendar.size(), 2);
    EXPECT_EQ(snapshot.calendar.last().periodEndDate, std::nullopt);
    EXPECT_TRUE(snapshot.dailyInsights.isEmpty()) << "no mood, symptoms or pain shared";
    EXPECT_EQ(expectThrows<NetworkException>([&] { wait(her.sharing->getSnapshot(shared.id)); }).statusCode(), 403);

    PeriodPartnerPermissions mood = timing;
    mood.shareMood = true;
    EXPECT_EQ(wait(her.sharing->updatePermissions(shared.id, mood)).permissions, mood);
    snapshot = wait(him.sharing->getSnapshot(shared.id));
    ASSERT_EQ(snapshot.dailyInsights.size(), 1);
    EXPECT_EQ(snapshot.dailyInsights.first().moodTags, QStringList{u"calm"_s});
    EXPECT_EQ(snapshot.dailyInsights.first().symptoms, std::nullopt);

    routes = {};
    server.reset();
    store.reset();
    mount();
    PeriodSharingDevice again(server->baseUrl(), *routes.auth, viewer, clock, timers);
    ASSERT_EQ(wait(again.sharing->listConnections()).size(), 1);
    wait(again.sharing->revokeConnection(shared.id));
    EXPECT_TRUE(wait(again.sharing->listConnections()).isEmpty());
    EXPECT_EQ(expectThrows<NetworkException>([&] {
                  wait(again.sharing->acceptInvite(u"ABCD-EFGH-JKLM-NPQR"_s));
              }).statusCode(),
              404);
}

// A share made through the partner space ends with it, on a disconnect and on a block, and a
// state kept from before the end does not bring it back; an old share by code stays.
TEST_F(PeriodPartnerTwoUsersTest, AShareOfThePartnerSpaceEndsWithTheSpace_AnOldShareByCodeStays)
{
    PeriodSharingDevice her(server->baseUrl(), *routes.auth, owner, clock, timers);
    PeriodSharingDevice him(server->baseUrl(), *routes.auth, viewer, clock, timers);
    routes.periodPartner->addLegacyInvite(owner, u"ABCD-EFGH-JKLM-NPQR"_s);
    const PeriodPartnerConnection legacy = wait(him.sharing->acceptInvite(u"ABCD-EFGH-JKLM-NPQR"_s));
    const auto ids = [](const QList<PeriodPartnerConnection> &connections) {
        QStringList list;
        for (const PeriodPartnerConnection &connection : connections)
            list.append(connection.id);
        return list;
    };
    const PeriodPartnerPermissions phase{.shareCyclePhase = true};

    for (const bool block : {false, true}) {
        SCOPED_TRACE(block ? "block" : "disconnect");
        wait(her.partners->createInvite());
        const PartnerSpace space = wait(him.partners->acceptInvite(printedCode()));
        const PeriodPartnerConnection shared = wait(her.sharing->enableSharingWithCurrentPartner(phase));
        EXPECT_EQ(wait(him.sharing->getSnapshot(shared.id)).connectionId, shared.id);
        const ValueMap kept = routes.periodPartner->keptState();

        if (block)
            wait(him.partners->blockPartner(space.id));
        else
            wait(her.partners->disconnectSpace(space.id));
        EXPECT_EQ(ids(wait(him.sharing->listConnections())), QStringList{legacy.id});
        EXPECT_EQ(ids(wait(her.sharing->listConnections())), QStringList{legacy.id});
        EXPECT_EQ(expectThrows<NetworkException>([&] { wait(him.sharing->getSnapshot(shared.id)); }).statusCode(), 404);
        EXPECT_EQ(wait(him.sharing->getSnapshot(legacy.id)).connectionId, legacy.id);

        routes.periodPartner->restoreKeptState(kept);
        EXPECT_EQ(ids(wait(him.sharing->listConnections())), QStringList{legacy.id});
    }
}

} // namespace
} // namespace vevuvi::testing
