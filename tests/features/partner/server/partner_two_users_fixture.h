/*
 * Starts a local HTTP server with one seeded account over a SQLite file in a temporary folder, and
 * lets tests talk to it through real repositories. The base fixture mounts the routes and starts
 * the server; a device can be built only after that, since it needs the base URL and signs in
 * through the auth routes. The second fixture builds two devices, has the first create an invite
 * and the second accept it, and keeps the id of the space. Both devices share one fake clock and
 * one timer source, while the server reads a time of its own.
 */
#pragma once

// Two users on the local test server, each on a device of their own with the real server
// client; the second fixture joins them in one space first.
#include "core/errors/network_exception.h"
#include "core/network/api_endpoints.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/security/token_manager.h"
#include "features/partner/data/partner_remote_data_source.h"
#include "features/partner/data/partner_repository_impl.h"
#include "features/partner/data/vevuvi_partner_avatar_source.h"
#include "features/partner/data/vevuvi_partner_invalidation_source.h"
#include "features/partner/domain/partner_invite_store.h"
#include "features/partner/presentation/partner_cubit.h"
#include "features/partner/presentation/partner_dashboard_cubit.h"
#include "features/partner/presentation/partner_sharing_cubit.h"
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

namespace vevuvi::testing {

using namespace Qt::StringLiterals;

// Keeps invites in memory by user id. A write replaces the user's earlier invite, and clearing a
// missing one does nothing.
class TwoUsersInviteStore final : public PartnerInviteStore {
public:
    QMap<QString, PartnerInvite> invites;
    QCoro::Task<std::optional<PartnerInvite>> read(QString userId) override
    {
        // Checks for the key first, because value alone would return a default invite for an
        // unknown user instead of none.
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

    // Order matters: the network stack comes first, then the session is saved and waited for, and
    // the repositories follow. The device is therefore signed in before its first repository call.
    // Both repositories use the same API client and so the same session.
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

    // Also called by restart, so it must build everything anew. The file name is fixed, which is
    // how state written before a restart is found again.
    void mount()
    {
        store = std::make_shared<SqliteSyncStore>(folder.filePath(u"state.sqlite"_s));
        VevuviTestAccount account;
        account.email = u"test@vevuvi.test"_s;
        account.password = u"246810"_s;
        server = std::make_unique<FakeApiServer>();
        // The callbacks capture the fixture: printed lines collect in it, and the time is read
        // afresh on each call, so a test moves the server's time by assigning serverNow.
        routes = mountAllRoutes(*server, {.seededUser = account,
                                          .googleIssuer = u"accounts.vevuvi.test"_s,
                                          .print = [this](const QString &line) { printed.append(line); },
                                          .syncStore = store,
                                          .now = [this] { return serverNow; }});
        ASSERT_TRUE(server->start());
    }

    void restart()
    {
        // Routes, server and store are let go in this order before mount opens the same file
        // again. Printed lines, serverNow and the inviter's id are kept. A device built earlier
        // still has the old server's URL.
        routes = {};
        server.reset();
        store.reset();
        mount();
    }

    // Searches from the end, so the newest of several codes wins, and returns a null string if
    // none was printed. The pattern wants 19 capitals, digits or hyphens, as in four groups of
    // four with three hyphens: 16 + 3 = 19.
    QString printedInviteCode() const
    {
        const QRegularExpression line(u"^invite code for Test User: ([A-Z0-9-]{19})$"_s);
        for (qsizetype i = printed.size() - 1; i >= 0; --i) {
            if (const QRegularExpressionMatch match = line.match(printed[i]); match.hasMatch())
                return match.captured(1);
        }
        return {};
    }

    // Declared first and so destroyed last, after the store that keeps its file in this folder.
    QTemporaryDir folder;
    std::shared_ptr<SqliteSyncStore> store;
    std::unique_ptr<FakeApiServer> server;
    LocalServerRoutes routes;
    QStringList printed;
    QString inviter;
    const QString invitee = u"local-partner-user"_s;
    // Separate from serverNow: moving this clock changes the devices' time and leaves the server's
    // where it was.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::now());
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    // The server's clock for the statuses' expiry.
    DateTime serverNow = DateTime::now();
};

// Two devices already joined in one space.
class PartnerSpaceTest : public PartnerTwoUsersTest {
protected:
    void SetUp() override
    {
        // Has to run first, since the devices need the started server, its auth routes and the
        // inviter's id.
        PartnerTwoUsersTest::SetUp();
        a = std::make_unique<PartnerDevice>(server->baseUrl(), *routes.auth, inviter, clock, timers);
        b = std::make_unique<PartnerDevice>(server->baseUrl(), *routes.auth, invitee, clock, timers);
        const PartnerInvite invite = wait(a->partners->createInvite());
        // The space exists once the second device has accepted, so its id comes from this answer.
        spaceId = wait(b->partners->acceptInvite(invite.inviteCode)).id;
    }

    // The devices go first, while the server is still running; it is destroyed later, together
    // with the fixture.
    void TearDown() override
    {
        a.reset();
        b.reset();
    }

    // The server's error code of a call that must fail.
    template <typename Call>
    static QString codeOf(Call call)
    {
        return testing::expectThrows<NetworkException>([&] { call(); }).code();
    }

    std::unique_ptr<PartnerDevice> a;
    std::unique_ptr<PartnerDevice> b;
    QString spaceId;
};

} // namespace vevuvi::testing
