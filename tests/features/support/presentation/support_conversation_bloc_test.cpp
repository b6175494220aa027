// The conversation machine over the real cache and a scripted server: the first load's pages,
// the optimistic send and its retry, the read marker, polling and stale results.
#include "features/support/presentation/support_conversation_bloc.h"

#include "core/errors/network_exception.h"
#include "features/support/data/vorrel_support_local_data_source.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/support_fakes.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/network/fake_api_client.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Drives the conversation bloc with events and checks its states, its calls to a scripted server
// and what it leaves in the real local cache. A load runs from the cached detail through the
// server's detail and message pages to the read marker, the cache and the unread tracker. The
// tracker's generation ties a running load to the account it began under. Sending keeps one
// pending bubble with one client id until the server confirms it. Most checks follow an event
// directly, since the scripted answers are ready at once; only polling needs the fake timer and
// extra turns.
const QString talkTicketId = u"6f9619ff-8b86-4011-b42d-00c04fc964ff"_s;

SupportTicket talkTicket(SupportTicketStatus status = SupportTicketStatus::waitingUser)
{
    SupportTicket t;
    t.ticketId = talkTicketId;
    t.subject = u"ورود"_s;
    t.category = SupportTicketCategory::account;
    t.status = status;
    t.priority = SupportTicketPriority::normal;
    t.lastMessageAt = DateTime::utc(2025, 6, 15, 6);
    t.createdAt = DateTime::utc(2025, 6, 1);
    t.updatedAt = DateTime::utc(2025, 6, 15);
    return t;
}

// The number sets both the id and the minute: 2 gives an id ending in 000000000002 and the time
// 06:02. Higher numbers are therefore newer by time and also later by id, which lets a test name
// the expected latest message by its number.
SupportMessage talkMessage(int n, SupportSenderType sender = SupportSenderType::admin)
{
    SupportMessage m;
    m.messageId = u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
    m.senderType = sender;
    m.body = u"پیام %1"_s.arg(n);
    m.createdAt = DateTime::utc(2025, 6, 15, 6, n);
    return m;
}

// Each test gets its own instance, so the server script, tracker, timers and recorded states start
// fresh. The local source is the real one over the fixture's store, which lets tests read back
// what the bloc cached.
class SupportConversationBlocTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // The store has to be set up before the local data source is built from the database and
        // clock.
        initialize();
        local = std::make_shared<VorrelSupportLocalDataSource>(database, clock);
        server->details.insert(talkTicketId, SupportTicketDetail{talkTicket(), std::nullopt, std::nullopt});
        // A request with a cursor gets an empty page, so a poll after message 2 finds nothing new,
        // while the first request returns messages 1 and 2 with no more to come.
        server->onMessages = [](const std::optional<QString> &after) {
            return after ? SupportMessagePage{} : SupportMessagePage{{talkMessage(1), talkMessage(2)}, false};
        };
        // The answer carries the client id it was sent with, which is what links the stored
        // message to the pending bubble. It also moves the ticket to waitingAdmin, so a test can
        // tell that the returned ticket was taken over.
        server->onSend = [](const QString &clientId, const QString &text) {
            SupportMessage m = talkMessage(9, SupportSenderType::user);
            m.clientMessageId = clientId;
            m.body = text;
            return SendSupportMessageResult{talkTicket(SupportTicketStatus::waitingAdmin), m};
        };
    }

    std::shared_ptr<SupportConversationBloc> makeBloc()
    {
        SupportConversationBloc::Dependencies d{local, server, tracker, uuids, timers, clock};
        auto bloc = std::make_shared<SupportConversationBloc>(d);
        // The lambda holds a raw pointer because the connection belongs to the bloc itself; a
        // shared_ptr in it would keep the bloc alive forever. Each change appends a copy of the
        // state, so passing states such as loading can be checked afterwards.
        QObject::connect(bloc.get(), &SupportConversationBloc::changed,
                         [this, b = bloc.get()] { seen.append(b->state()); });
        return bloc;
    }

    std::shared_ptr<VorrelSupportLocalDataSource> local;
    std::shared_ptr<testing::ScriptedSupportRepository> server = std::make_shared<testing::ScriptedSupportRepository>();
    std::shared_ptr<SupportUnreadTracker> tracker = std::make_shared<SupportUnreadTracker>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    QList<SupportConversationState> seen;
};

TEST(SupportMessageOrderTest, ALaterCopyReplacesTheEarlier_OldestFirstTiesById)
{
    SupportMessage again = talkMessage(1);
    again.body = u"ویرایش"_s;
    // The tie has message 3's id but message 1's time of 06:01, so only the id can decide its
    // place behind message 1.
    SupportMessage tie = talkMessage(3);
    tie.createdAt = talkMessage(1).createdAt;
    // Four entries become three: the edited copy takes the place of message 1, the tie follows it
    // at 06:01, and message 2 comes last at 06:02.
    const QList<SupportMessage> sorted =
        SupportConversationBloc::sortedUnique({talkMessage(2), talkMessage(1), tie, again});
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_EQ(sorted[0].body, u"ویرایش"_s);
    EXPECT_EQ(sorted[1].messageId, tie.messageId);
    EXPECT_EQ(sorted[2].messageId, talkMessage(2).messageId);
}

TEST_F(SupportConversationBlocTest, ALoadCachesAndMarksTheLatestRead_OnceOnly)
{
    // The ticket is marked before the load, so the empty tracker further down shows that the load
    // removed it.
    tracker->markUnread(talkTicketId);
    auto bloc = makeBloc();
    bloc->add(SupportConversationStarted{talkTicketId});
    EXPECT_EQ(seen.at(1).status, SupportConversationStatus::loading) << "no cache: the full-screen indicator";
    EXPECT_EQ(bloc->state().status, SupportConversationStatus::ready);
    EXPECT_EQ(bloc->state().messages.size(), 2);
    // One call with the newest id covers both messages; no marker is sent for message 1.
    EXPECT_EQ(server->markReadCalls, QStringList{talkMessage(2).messageId});
    EXPECT_TRUE(tracker->value().isEmpty());
    EXPECT_EQ(local->readTicketDetail(talkTicketId)->lastReadMessageId, talkMessage(2).messageId);
    EXPECT_EQ(local->readMessages(talkTicketId)->messages.size(), 2);

    // The marker already equals the latest message: no request, yet the ticket leaves the tracker.
    server->details.insert(talkTicketId, *bloc->state().detail);
    tracker->markUnread(talkTicketId);
    bloc->add(SupportConversationRefreshRequested{});
    EXPECT_EQ(server->markReadCalls.size(), 1);
    EXPECT_TRUE(tracker->value().isEmpty());

    // The two detail calls belong to the first start and the refresh, so this start must add none.
    bloc->add(SupportConversationStarted{talkTicketId});
    EXPECT_EQ(server->detailCalls.size(), 2) << "a second start is ignored";
}

TEST_F(SupportConversationBlocTest, AServerRepeatingItsPageEndsTheFirstLoadAfterTwoPages)
{
    // The page ignores the cursor and claims that more follows, so a loader that trusted the flag
    // alone would never finish.
    server->onMessages = [](const std::optional<QString> &) {
        return SupportMessagePage{{talkMessage(1), talkMessage(2)}, true};
    };
    auto bloc = makeBloc();
    bloc->add(SupportConversationStarted{talkTicketId});
    // The second page brings no message that is not already held, which ends the paging; hasMore
    // then turns false although the server still says true.
    EXPECT_EQ(server->messageCalls.size(), 2);
    EXPECT_EQ(bloc->state().messages.size(), 2) << "no duplicates";
    EXPECT_FALSE(bloc->state().hasMore);
}

TEST_F(SupportConversationBlocTest, AFailedSendKeepsItsBubble_AndTheRetryReusesBubbleAndId)
{
    auto bloc = makeBloc();
    bloc->add(SupportConversationStarted{talkTicketId});
    server->sendFailure = testing::networkFailure(NetworkFailureKind::server, u"server_error"_s, 500);
    bloc->add(SupportConversationMessageSent{u"  سلام  "_s});
    ASSERT_TRUE(bloc->state().pendingMessage);
    // The copy is taken while the send has failed, to be compared with the bubble shown during the
    // retry.
    const SupportMessage bubble = *bloc->state().pendingMessage;
    EXPECT_EQ(bloc->state().pendingDelivery(), SupportMessageDeliveryState::failed);
    EXPECT_TRUE(bloc->state().canRetry());
    ASSERT_TRUE(bloc->state().sendError);
    // The bubble's id is built from the client id of the request, so it cannot be mistaken for a
    // message id given by the server.
    EXPECT_EQ(bubble.messageId, u"local:"_s + server->sendCalls.front());

    server->sendFailure = nullptr;
    // The comparison in the listener runs only in a sending state; without this flag the test
    // would pass even if no such state appeared.
    bool sawSending = false;
    QObject::connect(bloc.get(), &SupportConversationBloc::changed, [&] {
        if (bloc->state().sending) {
            sawSending = true;
            EXPECT_EQ(bloc->state().pendingMessage, bubble) << "the same bubble while it is sent again";
        }
    });
    bloc->add(SupportConversationRetryRequested{});
    EXPECT_TRUE(sawSending);
    ASSERT_EQ(server->sendCalls.size(), 2);
    // The retry repeats the first client id, so that both requests stand for one message and not
    // two.
    EXPECT_EQ(server->sendCalls[1], server->sendCalls[0]);
    EXPECT_FALSE(bloc->state().pendingMessage);
    // The revision counts confirmed sends: after one failure and one success it is 1, not 2.
    EXPECT_EQ(bloc->state().sendRevision, 1);
    EXPECT_EQ(bloc->state().messages.back().clientMessageId, server->sendCalls[0]);
    EXPECT_EQ(bloc->state().detail->ticket.status, SupportTicketStatus::waitingAdmin);
}

TEST_F(SupportConversationBlocTest, AClosedTicketTakesNoMessage)
{
    server->details.insert(talkTicketId,
                           SupportTicketDetail{talkTicket(SupportTicketStatus::closed), std::nullopt, std::nullopt});
    auto bloc = makeBloc();
    bloc->add(SupportConversationStarted{talkTicketId});
    EXPECT_FALSE(bloc->state().canSend());
    // The event is sent although canSend is false, because the bloc must refuse it by itself and
    // not rely on the screen to hide the input.
    bloc->add(SupportConversationMessageSent{u"سلام"_s});
    EXPECT_TRUE(server->sendCalls.isEmpty());
    EXPECT_FALSE(bloc->state().pendingMessage);
}

TEST_F(SupportConversationBlocTest, PollsOnlyWhilePollingIsOnAndNothingIsSent)
{
    auto bloc = makeBloc();
    bloc->add(SupportConversationStarted{talkTicketId});
    // The load makes message calls of its own, so polls are counted from this number on.
    const qsizetype afterLoad = server->messageCalls.size();
    timers->advance(std::chrono::seconds(40));
    EXPECT_EQ(server->messageCalls.size(), afterLoad) << "not polling before the screen asks";

    bloc->add(SupportConversationPollingStarted{});
    timers->advance(std::chrono::seconds(20));
    // The timer only begins the poll; its work needs turns of the event loop before the call can
    // be counted.
    testing::pumpTurns();
    EXPECT_EQ(server->messageCalls.size(), afterLoad + 1);
    EXPECT_EQ(server->messageCalls.back(), talkMessage(2).messageId) << "asks after the newest held";

    bloc->add(SupportConversationPollingStopped{});
    // Sixty seconds is three times the span that brought one poll above, so a timer still running
    // would show up in the count.
    timers->advance(std::chrono::seconds(60));
    testing::pumpTurns();
    EXPECT_EQ(server->messageCalls.size(), afterLoad + 1);
    EXPECT_FALSE(bloc->isPolling());

    // Polling is switched on again so that close has a running timer to stop.
    bloc->add(SupportConversationPollingStarted{});
    bloc->close();
    EXPECT_FALSE(bloc->isPolling()) << "closing stops the timer";
}

TEST_F(SupportConversationBlocTest, AnAccountSwitchDuringALoadEmitsAndCachesNothing)
{
    server->onMessages = [this](const std::optional<QString> &) {
        // The reset comes while the page is being fetched, which is how an account switch looks to
        // the bloc: the tracker's generation no longer matches the one the load began with.
        tracker->reset();
        return SupportMessagePage{{talkMessage(1)}, false};
    };
    auto bloc = makeBloc();
    bloc->add(SupportConversationStarted{talkTicketId});
    // The state stays at loading because the stale result may emit nothing, not even an end to the
    // load.
    EXPECT_EQ(bloc->state().status, SupportConversationStatus::loading);
    EXPECT_TRUE(bloc->state().messages.isEmpty());
    EXPECT_EQ(local->readMessages(talkTicketId), std::nullopt);
    EXPECT_TRUE(server->markReadCalls.isEmpty());
}

TEST_F(SupportConversationBlocTest, ABrokenTicketIdShowsNotFoundWithoutARequest)
{
    for (const QString &id : {QString(), u"   "_s, u"not-a-ticket"_s}) {
        // Each id needs a new bloc, since a bloc takes only its first start. The server is shared
        // by all three, so the checks after the loop cover the whole set.
        auto bloc = makeBloc();
        bloc->add(SupportConversationStarted{id});
        EXPECT_EQ(bloc->state().status, SupportConversationStatus::failure);
        ASSERT_TRUE(bloc->state().error);
        EXPECT_EQ(bloc->state().error->title, u"گفتگو پیدا نشد"_s);
        EXPECT_EQ(bloc->state().error->actionLabel, u"بازگشت"_s);
    }
    EXPECT_TRUE(server->detailCalls.isEmpty());
    EXPECT_TRUE(server->messageCalls.isEmpty());
}

TEST_F(SupportConversationBlocTest, ACachedDetailShowsAtOnceOffline)
{
    // The write must have finished before the bloc starts, or it could find no cache. Only the
    // detail is stored, which is why the first content shown has no messages.
    wait(local->cacheTicketDetail(SupportTicketDetail{talkTicket(), std::nullopt, std::nullopt}));
    server->detailFailure = testing::networkFailure(NetworkFailureKind::server, u"server_error"_s, 500);
    auto bloc = makeBloc();
    bloc->add(SupportConversationStarted{talkTicketId});
    EXPECT_EQ(seen.at(1).status, SupportConversationStatus::ready);
    EXPECT_TRUE(seen.at(1).offline);
    EXPECT_TRUE(seen.at(1).messages.isEmpty());
    // The failed request adds an error beside the cached content and does not replace it with the
    // failure screen; offline stays set because nothing fresh arrived.
    EXPECT_EQ(bloc->state().status, SupportConversationStatus::ready) << "content stays after a failed load";
    EXPECT_TRUE(bloc->state().offline);
    EXPECT_TRUE(bloc->state().error);
}

TEST_F(SupportConversationBlocTest, CloseChangesTheTicketWithItsMessage)
{
    auto bloc = makeBloc();
    bloc->add(SupportConversationStarted{talkTicketId});
    bloc->add(SupportConversationCloseRequested{});
    EXPECT_EQ(bloc->state().detail->ticket.status, SupportTicketStatus::closed);
    EXPECT_EQ(bloc->state().message, u"گفتگو بسته شد."_s);
    // The closed status must reach the cache too, or the next start would first show the ticket as
    // open.
    EXPECT_EQ(local->readTicketDetail(talkTicketId)->ticket.status, SupportTicketStatus::closed);
    bloc->add(SupportConversationFeedbackCleared{});
    EXPECT_FALSE(bloc->state().message);
}

} // namespace
} // namespace vevuvi
