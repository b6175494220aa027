// Support in the running program: the configured container, a store in a temporary folder and a
// signed-in account. The tickets route shows the real tickets screen over the real list machine,
// which settles whatever the server answers.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "features/support/presentation/support_ticket_list_bloc.h"
#include "features/support/ui/create_support_ticket_page.h"
#include "features/support/ui/support_conversation_page.h"
#include "features/support/ui/support_tickets_page.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;

class SupportInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        testing::runLoop(20);
    }
};

TEST_F(SupportInTheProgramTest, TheTicketsRouteShowsTheRealTicketsScreen)
{
    QWidget *page = open(u"/support"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(page), nullptr);
    auto *tickets = findIn<SupportTicketsPage>(page);
    ASSERT_NE(tickets, nullptr);
    // The first load ends, one way or the other (here the server is not there and the
    // request's time-out passes), before the page goes.
    EXPECT_TRUE(testing::pumpUntil([&] {
        timers->advance(std::chrono::seconds(1));
        return tickets->bodyStateKey() != u"loading"_s;
    }));
    EXPECT_EQ(tickets->bodyStateKey(), u"error"_s);
    testing::runLoop(50);
    EXPECT_TRUE(container.isRegistered<SupportTicketListBloc>());

    QWidget *create = open(u"/support/new"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(create), nullptr);
    EXPECT_NE(findIn<CreateSupportTicketPage>(create), nullptr);

    // A broken id from a link shows "not found" and asks the server for nothing.
    auto *conversation = findIn<SupportConversationPage>(open(u"/support/not-a-ticket"_s));
    ASSERT_NE(conversation, nullptr);
    EXPECT_EQ(conversation->bodyKey(), u"error"_s);
}

} // namespace
} // namespace vevuvi
