// The tickets machine over the real cache and a scripted server: cached list first, unread
// marks, filters, paging, stale results and the new-ticket submission.
#include "features/support/presentation/support_ticket_list_bloc.h"

#include "core/errors/network_exception.h"
#include "features/support/data/support_remote_data_source.h"
#include "features/support/data/support_repository_impl.h"
#include "features/support/data/vorrel_support_local_data_source.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/support_fakes.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/network/fake_api_client.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Drives the ticket list bloc with events and checks its states, the cached pages and the shared
// unread tracker, with a scripted server behind it. A start shows the cached page if there is one
// and then asks the server; for tickets with an admin answer it also fetches the detail, whose
// read time decides whether they are unread. A result counts only while its filter and the
// tracker's generation are still current. The last test runs the new-ticket cubit over the real
// repository and a fake client.
SupportTicket listTicket(const QString &id, std::optional<DateTime> adminAt = std::nullopt)
{
    SupportTicket t;
    t.ticketId = id;
    t.subject = u"موضوع "_s + id;
    t.category = SupportTicketCategory::general;
    t.status = SupportTicketStatus::waitingUser;
    t.priority = SupportTicketPriority::normal;
    t.lastMessageAt = DateTime::utc(2025, 6, 15, 6);
    t.lastAdminMessageAt = adminAt;
    t.createdAt = DateTime::utc(2025, 6, 1);
    t.updatedAt = DateTime::utc(2025, 6, 15);
    return t;
}

// The half second leaves room for a marker one millisecond earlier, at 499, within the same
// second.
const DateTime listAnsweredAt = DateTime::utc(2025, 6, 15, 6, 0, 0, 500);

// The cache is the real one and is built in SetUp once the store exists; the server and the
// tracker are plain members that each test gets anew.
class SupportTicketListBlocTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        local = std::make_shared<VorrelSupportLocalDataSource>(database, clock);
    }

    std::shared_ptr<SupportTicketListBloc> makeBloc()
    {
        auto bloc = std::make_shared<SupportTicketListBloc>(local, server, tracker);
        // The connection is made before any event is added, so the first entry in the list is the
        // first state the bloc emitted.
        QObject::connect(bloc.get(), &SupportTicketListBloc::changed,
                         [this, b = bloc.get()] { seen.append(b->state()); });
        return bloc;
    }

    // The detail leaves the last read message id empty and carries only the read time, the value
    // that is compared with the time of the admin's answer.
    void answerDetail(const SupportTicket &t, std::optional<DateTime> readAt)
    {
        server->details.insert(t.ticketId, SupportTicketDetail{t, std::nullopt, readAt});
    }

    std::shared_ptr<VorrelSupportLocalDataSource> local;
    std::shared_ptr<testing::ScriptedSupportRepository> server = std::make_shared<testing::ScriptedSupportRepository>();
    std::shared_ptr<SupportUnreadTracker> tracker = std::make_shared<SupportUnreadTracker>();
    QList<SupportTicketListState> seen;
};

// A ticket is unread when it has an admin answer and its read marker is missing or earlier than
// that answer. An equal time counts as read, and a ticket without an answer is never unread, even
// when no detail is known.
TEST(SupportTicketUnreadTest, AnAnswerIsUnreadUntilTheMarkerReachesIt)
{
    const SupportTicket answered = listTicket(u"t1"_s, listAnsweredAt);
    const auto detail = [&](std::optional<DateTime> readAt) {
        return std::optional<SupportTicketDetail>(SupportTicketDetail{answered, std::nullopt, readAt});
    };
    struct Case {
        const char *name;
        SupportTicket ticket;
        std::optional<SupportTicketDetail> detail;
        bool unread;
    };
    // The answer is at 500 ms: a marker at 500 reads it, one at 499 does not. A missing marker and
    // a missing detail both count as unread, so a failed lookup shows a ticket as unread and does
    // not hide an answer.
    const QList<Case> cases = {
        {"marker equals the answer", answered, detail(listAnsweredAt), false},
        {"marker 1 ms earlier", answered, detail(DateTime::utc(2025, 6, 15, 6, 0, 0, 499)), true},
        {"marker later", answered, detail(DateTime::utc(2025, 6, 15, 7)), false},
        {"no marker", answered, detail(std::nullopt), true},
        {"no detail", answered, std::nullopt, true},
        {"no answer at all", listTicket(u"t2"_s), std::nullopt, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SupportTicketListBloc::isUnread(c.ticket, c.detail), c.unread) << c.name;
}

TEST(SupportTicketMergeTest, ARepeatedTicketIsUpdatedInPlace)
{
    SupportTicket b2 = listTicket(u"b"_s);
    b2.subject = u"تازه"_s;
    // Merging [a, b] with [b, c] gives [a, b, c]: the newer copy of b keeps its second place and
    // only c is appended, so the rows already on screen do not move.
    const QList<SupportTicket> merged =
        SupportTicketListBloc::mergeTickets({listTicket(u"a"_s), listTicket(u"b"_s)}, {b2, listTicket(u"c"_s)});
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged[1].subject, u"تازه"_s);
    EXPECT_EQ(merged[2].ticketId, u"c"_s);
}

TEST_F(SupportTicketListBlocTest, WithoutCacheTheFirstLoadShowsTheIndicator_AndMarksUnread)
{
    const SupportTicket answered = listTicket(u"t1"_s, listAnsweredAt);
    // The detail has no read time, so the answer in t1 counts as unread; t2 has no answer and
    // needs no lookup at all.
    answerDetail(answered, std::nullopt);
    server->onList = [&](const auto &) { return SupportTicketPage{{answered, listTicket(u"t2"_s)}, true}; };
    auto bloc = makeBloc();
    bloc->add(SupportTicketListStarted{});
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.front().status, SupportTicketListStatus::loading);
    EXPECT_EQ(bloc->state().status, SupportTicketListStatus::ready);
    EXPECT_EQ(bloc->state().unreadTicketIds, QSet<QString>{u"t1"_s});
    // The state and the shared tracker must agree, since the tracker is what other parts of the
    // app can listen to.
    EXPECT_EQ(tracker->value(), QSet<QString>{u"t1"_s});
    EXPECT_EQ(server->detailCalls, QStringList{u"t1"_s}) << "only answered tickets are fetched";
    EXPECT_EQ(local->readTicketPage({})->tickets.size(), 2);

    bloc->add(SupportTicketListStarted{});
    // One list call in total shows that the second start did not reload the page.
    EXPECT_EQ(server->listCalls.size(), 1) << "a second start is ignored";
}

TEST_F(SupportTicketListBlocTest, ACachedListShowsAtOnce_ThenAFailedLoadKeepsIt)
{
    // The page is stored under the empty filter, the one a fresh bloc starts with, and the write
    // is awaited so that the start finds it.
    wait(local->cacheTicketPage({}, SupportTicketPage{{listTicket(u"t1"_s)}, false}));
    server->listFailure = testing::networkFailure(NetworkFailureKind::noConnection, u"network_unavailable"_s);
    auto bloc = makeBloc();
    bloc->add(SupportTicketListStarted{});
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.front().status, SupportTicketListStatus::ready);
    EXPECT_TRUE(seen.front().offline);
    // The cached list counts as ready and refreshing at once: it can be read while the server is
    // still being asked.
    EXPECT_TRUE(seen.front().refreshing);
    EXPECT_EQ(bloc->state().status, SupportTicketListStatus::ready);
    EXPECT_EQ(bloc->state().tickets.size(), 1);
    ASSERT_TRUE(bloc->state().error);
    EXPECT_EQ(bloc->state().error->kind, SupportErrorKind::offline);
    // The failure must also end the refresh, or the list would show a running update forever.
    EXPECT_FALSE(bloc->state().refreshing);
}

TEST_F(SupportTicketListBlocTest, AFailedLoadWithoutCacheEndsInFailure)
{
    server->listFailure = testing::networkFailure(NetworkFailureKind::server, u"server_error"_s, 500);
    auto bloc = makeBloc();
    bloc->add(SupportTicketListStarted{});
    // With no cached tickets there is nothing to keep on screen, so the status itself becomes
    // failure, unlike in the cached case, where the error stands beside the list.
    EXPECT_EQ(bloc->state().status, SupportTicketListStatus::failure);
    EXPECT_FALSE(bloc->state().offline) << "offline only for an offline error";
}

TEST_F(SupportTicketListBlocTest, OnlyTheLatestFiltersResultIsShownAndCached)
{
    auto bloc = makeBloc();
    server->onList = [](const auto &args) {
        // The ticket id tells which filter a result belongs to: "closed" for the closed filter and
        // "any" for the others.
        const bool closed = args.statuses.contains(SupportTicketStatus::closed);
        return SupportTicketPage{{listTicket(closed ? u"closed"_s : u"any"_s)}, false};
    };
    SharedFuture<void> gate;
    // The first request waits on this gate. The test keeps its own handle, so clearing the
    // server's gate lets later requests through while the first stays held.
    server->listGate = gate;
    bloc->add(SupportTicketListStarted{});
    server->listGate.reset();
    bloc->add(SupportTicketListFilterChanged{{SupportTicketStatus::closed}});
    EXPECT_EQ(bloc->state().tickets.front().ticketId, u"closed"_s);
    // Only now does the first request finish, after the newer filter's result is already shown,
    // which is the order that would overwrite the list if stale answers were accepted.
    gate.complete();
    EXPECT_EQ(bloc->state().tickets.size(), 1);
    EXPECT_EQ(bloc->state().tickets.front().ticketId, u"closed"_s) << "the first filter's answer is dropped";
    // The empty filter is the key of the first request, so an entry here could only come from the
    // dropped answer.
    EXPECT_EQ(local->readTicketPage({}), std::nullopt) << "and not cached";

    const qsizetype calls = server->listCalls.size();
    bloc->add(SupportTicketListFilterChanged{{SupportTicketStatus::closed}});
    EXPECT_EQ(server->listCalls.size(), calls) << "the same filter again does nothing";
}

TEST_F(SupportTicketListBlocTest, AnAccountSwitchDuringALoadLeavesNothingOfTheOldAccount)
{
    server->onList = [&](const auto &) {
        // The reset raises the tracker's generation before the page is returned, so the answer
        // belongs to the account that was left.
        tracker->reset();
        return SupportTicketPage{{listTicket(u"old"_s, listAnsweredAt)}, false};
    };
    auto bloc = makeBloc();
    bloc->add(SupportTicketListStarted{});
    EXPECT_TRUE(bloc->state().tickets.isEmpty());
    EXPECT_EQ(local->readTicketPage({}), std::nullopt);
    // The returned ticket has an admin answer and would be marked unread in a normal load, so the
    // empty tracker shows that the marks were dropped along with the tickets.
    EXPECT_TRUE(tracker->value().isEmpty());
}

TEST_F(SupportTicketListBlocTest, AFilteredPageTouchesOnlyItsTicketsInTheTracker)
{
    // This ticket is not on the closed page. A filtered page says nothing about it, so its mark
    // must survive, where replacing the whole set would lose it.
    tracker->markUnread(u"open-one"_s);
    const SupportTicket closed = listTicket(u"closed-one"_s, listAnsweredAt);
    server->onList = [&](const auto &) { return SupportTicketPage{{closed}, false}; };
    auto bloc = makeBloc();
    bloc->add(SupportTicketListFilterChanged{{SupportTicketStatus::closed}});
    EXPECT_EQ(tracker->value(), (QSet<QString>{u"open-one"_s, u"closed-one"_s}));
}

TEST_F(SupportTicketListBlocTest, LoadMoreAsksBeforeTheLastTicketAndMergesInPlace)
{
    server->onList = [&](const SupportRepository::ListTicketsArgs &args) {
        // The first load has no cursor and gets [a, b]; the next one asks before b and gets a
        // changed b together with c, so the pages overlap by one ticket.
        if (!args.beforeTicketId)
            return SupportTicketPage{{listTicket(u"a"_s), listTicket(u"b"_s)}, true};
        SupportTicket b = listTicket(u"b"_s);
        b.subject = u"تازه"_s;
        return SupportTicketPage{{b, listTicket(u"c"_s)}, false};
    };
    auto bloc = makeBloc();
    bloc->add(SupportTicketListStarted{});
    bloc->add(SupportTicketListLoadMoreRequested{});
    ASSERT_EQ(server->listCalls.size(), 2);
    // The cursor is the last ticket of the list held so far.
    EXPECT_EQ(server->listCalls[1].beforeTicketId, u"b"_s);
    ASSERT_EQ(bloc->state().tickets.size(), 3);
    EXPECT_EQ(bloc->state().tickets[1].subject, u"تازه"_s);
    EXPECT_FALSE(bloc->state().hasMore);
    // The cache holds the merged list of three and not just the second page, so the next start can
    // show everything loaded so far.
    EXPECT_EQ(local->readTicketPage({})->tickets.size(), 3);
    // The second page said that nothing follows, so this event must not reach the server.
    bloc->add(SupportTicketListLoadMoreRequested{});
    EXPECT_EQ(server->listCalls.size(), 2) << "nothing more to load";
}

TEST(CreateSupportTicketCubitTest, AFieldErrorNamesTheField_AndClearsBackToIdle)
{
    auto client = std::make_shared<testing::FakeApiClient>();
    // The repository is the real one, so its own input checks run; the fake client below it
    // records whether a request got through.
    auto repository = std::make_shared<SupportRepositoryImpl>(std::make_shared<VevuviSupportRemoteDataSource>(client),
                                                              std::make_shared<testing::FakeUuidService>());
    auto cubit = std::make_shared<CreateSupportTicketCubit>(repository);
    // The subject is 161 characters long and is refused, while the message text is valid, so the
    // error has to name the subject.
    wait(cubit->submit(SupportTicketCategory::general, u"پیام"_s, QString(161, u'س')));
    EXPECT_EQ(cubit->state().status, CreateSupportTicketStatus::failure);
    EXPECT_TRUE(cubit->state().fieldErrors.contains(u"subject"_s));
    // The input is checked before anything is sent, so the refused ticket leaves no request
    // behind.
    EXPECT_TRUE(client->requests().isEmpty());
    // Clearing removes the field errors together with the status, so the form does not keep
    // marking a field after the failure is gone.
    cubit->clearFailure();
    EXPECT_EQ(cubit->state().status, CreateSupportTicketStatus::idle);
    EXPECT_TRUE(cubit->state().fieldErrors.isEmpty());
}

} // namespace
} // namespace vevuvi
