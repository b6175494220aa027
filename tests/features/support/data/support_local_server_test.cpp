// The support calls against the local test server's routes over real HTTP: a ticket made once
// even when its request comes twice, a message recognised on its retry, status filters, the
// admin answer that follows a user message, read markers and close.
#include "core/network/http_api_client.h"
#include "features/support/data/support_remote_data_source.h"
#include "features/support/data/support_repository_impl.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/local_server/support_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Real HTTP runs between the repository and a server in the same process, so each call goes
// through wait(), which returns the finished result.
class SupportLocalServerTest : public ::testing::Test {
protected:
    SupportLocalServerTest()
    {
        // The server starts before its base address is read, and the sign-in comes before the
        // client because the bearer token becomes one of the client's configured headers.
        server.start();
        const auto pair = auth.signIn();
        client = HttpApiClient::configured(server.baseUrl(), {{"Authorization", "Bearer " + pair.accessToken.toUtf8()}},
                                           std::make_shared<testing::FakeNetworkInfo>(), timers);
        remote = std::make_shared<VevuviSupportRemoteDataSource>(client);
        repository = std::make_shared<SupportRepositoryImpl>(remote, uuids);
    }

    // Declaration order matters: auth and routes are built on server, so server comes first.
    // Destruction runs the other way, so the repository, remote and client members go before the
    // routes and the server they talk to.
    testing::FakeApiServer server;
    testing::FakeAuthRoutes auth{server};
    testing::SupportRoutes routes{server, auth, 30};
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<HttpApiClient> client;
    std::shared_ptr<VevuviSupportRemoteDataSource> remote;
    std::shared_ptr<SupportRepositoryImpl> repository;
};

TEST_F(SupportLocalServerTest, ATicketsLifeThroughTheRoutes)
{
    const CreateSupportTicketResult created = wait(
        repository->createTicket(SupportTicketCategory::technical, u"برنامه باز نمی‌شود"_s, u"خطا"_s));
    // The repository made this id itself, and every later step refers to the ticket by it.
    const QString id = created.ticket.ticketId;
    EXPECT_EQ(created.ticket.status, SupportTicketStatus::waitingAdmin);

    // The same request again (a retry) makes no second ticket.
    CreateSupportTicketRequestModel again{id, u"00000000-0000-4000-8000-0000000000aa"_s, u"خطا"_s,
                                          SupportTicketCategory::technical, u"برنامه باز نمی‌شود"_s};
    // The repeat goes through the remote source because the repository's createTicket takes no id
    // from its caller and generates new ones for each call. Only here can the same ticketId be
    // sent twice.
    wait(remote->createTicket(again));
    EXPECT_EQ(wait(repository->listTickets({})).tickets.size(), 1);

    const QString clientId = u"00000000-0000-4000-8000-0000000000bb"_s;
    // Both sends carry the same clientId, which marks the second as a retry of the first.
    wait(repository->sendMessage(id, clientId, u"هنوز هم"_s));
    wait(repository->sendMessage(id, clientId, u"هنوز هم"_s));
    SupportMessagePage page = wait(repository->listMessages(id, std::nullopt, std::nullopt));
    // The admin answer may already be in; count the user's own messages only.
    const auto userMessages = std::count_if(page.messages.begin(), page.messages.end(), [](const auto &message) {
        return message.senderType == SupportSenderType::user;
    });
    // Two is the opening message from createTicket plus one copy of the follow-up. A retry stored
    // as a new message would make it three.
    EXPECT_EQ(userMessages, 2) << "the retried message is kept once";

    // The answer arrives on its own time, so the ticket is fetched again until its status turns to
    // waitingUser. The checks below read the admin message, hence the assertion that ends the test
    // here if it does not come.
    ASSERT_TRUE(testing::pumpUntil(
        [&] { return wait(repository->getTicket(id)).ticket.status == SupportTicketStatus::waitingUser; }));
    // The earlier page may have been read before the answer arrived, so the list is fetched again;
    // its last entry is taken as the newest message.
    page = wait(repository->listMessages(id, std::nullopt, std::nullopt));
    EXPECT_EQ(page.messages.back().senderType, SupportSenderType::admin);
    const SupportTicketDetail detail = wait(repository->getTicket(id));
    ASSERT_TRUE(detail.ticket.lastAdminMessageAt);

    const QString latest = page.messages.back().messageId;
    wait(repository->markRead(id, latest));
    EXPECT_EQ(wait(repository->getTicket(id)).lastReadMessageId, latest);

    // The closed filter is asked before and after closing: 0 and then 1 for the same ticket.
    // Without the first check, a server that ignored the filter would pass too.
    EXPECT_EQ(wait(repository->listTickets({{SupportTicketStatus::closed}, {}, {}, 30})).tickets.size(), 0);
    EXPECT_EQ(wait(repository->closeTicket(id)).ticket.status, SupportTicketStatus::closed);
    EXPECT_EQ(wait(repository->listTickets({{SupportTicketStatus::closed}, {}, {}, 30})).tickets.size(), 1);
    EXPECT_EQ(wait(repository->reopenTicket(id)).ticket.status, SupportTicketStatus::open);
    // Lets further event loop turns run while the server and its routes still exist, before the
    // fixture is torn down.
    testing::pumpTurns(60);
}

} // namespace
} // namespace vevuvi
