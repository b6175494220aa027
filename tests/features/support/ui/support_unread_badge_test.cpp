// The settings' unread badge: its shared recount, what it counts and a recount across an
// account switch.
#include "features/support/ui/support_unread_badge.h"

#include "features/support/data/vorrel_support_local_data_source.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/support_fakes.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Every ticket has the same status, so only `adminAt` and the read marker stored with the detail
// can make one count as unread and another not.
SupportTicket badgeTicket(const QString &id, std::optional<DateTime> adminAt)
{
    SupportTicket t;
    t.ticketId = id;
    t.subject = id;
    t.category = SupportTicketCategory::general;
    t.status = SupportTicketStatus::waitingUser;
    t.priority = SupportTicketPriority::normal;
    t.lastMessageAt = DateTime::utc(2025, 6, 15, 6);
    t.lastAdminMessageAt = adminAt;
    t.createdAt = DateTime::utc(2025, 6, 1);
    t.updatedAt = DateTime::utc(2025, 6, 15);
    return t;
}

// Falls 200 ms past the full second, which leaves room for a marker just 1 ms before it.
const DateTime badgeAnswer = DateTime::utc(2025, 6, 15, 6, 0, 0, 200);

class SupportUnreadBadgeTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // The recount is shared by all badges in the process, so one left over from another test
        // could otherwise be joined by this test's badge.
        SupportUnreadBadge::resetSharedRefresh();
        initialize();
        local = std::make_shared<VorrelSupportLocalDataSource>(database, clock);
        // Three tickets around the boundary: "equal" was read at .200, the moment of the answer,
        // "earlier" at .199, and "none" has no answer and no detail on the server.
        const SupportTicket equal = badgeTicket(u"equal"_s, badgeAnswer);
        const SupportTicket earlier = badgeTicket(u"earlier"_s, badgeAnswer);
        const SupportTicket none = badgeTicket(u"none"_s, std::nullopt);
        server->details.insert(u"equal"_s, SupportTicketDetail{equal, u"m"_s, badgeAnswer});
        server->details.insert(u"earlier"_s,
                               SupportTicketDetail{earlier, u"m"_s, DateTime::utc(2025, 6, 15, 6, 0, 0, 199)});
        // Captures by value, as the three tickets are locals of SetUp and the function runs after
        // it has returned.
        server->onList = [=](const auto &) { return SupportTicketPage{{equal, earlier, none}, false}; };
    }

    SupportUnreadBadge::Services services() const { return {tracker, server, local}; }

    std::shared_ptr<VorrelSupportLocalDataSource> local;
    std::shared_ptr<testing::ScriptedSupportRepository> server = std::make_shared<testing::ScriptedSupportRepository>();
    std::shared_ptr<SupportUnreadTracker> tracker = std::make_shared<SupportUnreadTracker>();
};

TEST_F(SupportUnreadBadgeTest, CountsAnswersNewerThanTheMarker_AndCachesTheList)
{
    SupportUnreadBadge badge(services());
    // Building the badge is enough to start the recount.
    EXPECT_EQ(tracker->value(), QSet<QString>{u"earlier"_s}) << "an equal marker counts as read, 1 ms earlier not";
    EXPECT_EQ(badge.shownCount(), 1);
    // Details are requested in list order and only for tickets with an admin answer, so "none"
    // costs no request.
    EXPECT_EQ(server->detailCalls, (QStringList{u"equal"_s, u"earlier"_s}));
    EXPECT_EQ(local->readTicketPage({})->tickets.size(), 3);
    EXPECT_EQ(server->listCalls.front().limit, SupportUnreadBadge::pageLimit);
    tracker->replace({});
    // An empty set gives no count at all, not a 0.
    EXPECT_EQ(badge.shownCount(), std::nullopt);
}

TEST_F(SupportUnreadBadgeTest, TwoBadgesShareOneRecount)
{
    SharedFuture<void> gate;
    // Holds the first badge's list request open, so the second badge is built while that recount
    // is still running and joins it.
    server->listGate = gate;
    SupportUnreadBadge first(services());
    SupportUnreadBadge second(services());
    gate.complete();
    EXPECT_EQ(server->listCalls.size(), 1);
    EXPECT_EQ(first.shownCount(), 1);
    EXPECT_EQ(second.shownCount(), 1);
    // The shared run is let go once it ends, so a later badge can start a new one.
    EXPECT_FALSE(SupportUnreadBadge::runningRefresh());
}

TEST_F(SupportUnreadBadgeTest, ARecountFromBeforeASwitchWritesNothing)
{
    SharedFuture<void> gate;
    server->listGate = gate;
    SupportUnreadBadge badge(services());
    // Resets the tracker while the recount waits at the gate, as an account switch would.
    tracker->reset();
    // A list request made from here on would not wait; the one already waiting is released by
    // `gate` itself.
    server->listGate.reset();
    gate.complete();
    // Had the old recount still written its result, "earlier" would be in the tracker and three
    // tickets in the cache.
    EXPECT_TRUE(tracker->value().isEmpty());
    EXPECT_EQ(local->readTicketPage({}), std::nullopt);
}

TEST_F(SupportUnreadBadgeTest, AFailedDetailRequestCountsFromTheCachedDetail)
{
    // "equal" is cached as read and "earlier" as read too; with the server failing, the cache
    // decides, and a ticket with no cached detail counts as unread.
    QCoro::waitFor(local->cacheTicketDetail(server->details.value(u"equal"_s)));
    SupportTicketDetail earlierRead = server->details.value(u"earlier"_s);
    // Moves the marker from .199 to .200, equal to the answer, so the cached copy says read where
    // the server's own detail says unread.
    earlierRead.lastReadAt = badgeAnswer;
    QCoro::waitFor(local->cacheTicketDetail(earlierRead));
    // Only detail requests fail; the list still arrives and names the tickets to check.
    server->detailFailure = std::make_exception_ptr(std::runtime_error("offline"));
    // Called directly, without a badge, so the test can wait for the recount to end.
    QCoro::waitFor(SupportUnreadBadge::_refreshAll(services()));
    EXPECT_TRUE(tracker->value().isEmpty());
    EXPECT_EQ(server->detailCalls, (QStringList{u"equal"_s, u"earlier"_s}));

    server->detailCalls.clear();
    // Overwrites the cached detail with one that has no read marker. An answer without a marker
    // counts as unread, while "equal" keeps its cached marker and stays read.
    QCoro::waitFor(
        local->cacheTicketDetail(SupportTicketDetail{badgeTicket(u"earlier"_s, badgeAnswer), u"m"_s, std::nullopt}));
    QCoro::waitFor(SupportUnreadBadge::_refreshAll(services()));
    EXPECT_EQ(tracker->value(), QSet<QString>{u"earlier"_s});
}

// Needs no fixture, because a badge without services has no tracker or server to ask.
TEST(SupportUnreadBadgeAloneTest, WithoutTheServicesOnlyTheChevronShows)
{
    SupportUnreadBadge badge(std::nullopt);
    EXPECT_EQ(badge.shownCount(), std::nullopt);
}

} // namespace
} // namespace vevuvi
