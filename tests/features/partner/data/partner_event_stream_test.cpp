// The one partner event stream: listeners, topics, waits between attempts, and its stop.
#include "features/partner/data/vevuvi_partner_invalidation_source.h"

#include "core/errors/network_exception.h"
#include "core/network/api_client.h"
#include "core/network/http_byte_stream.h"
#include "core/shared/json.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_network_info.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::pumpTurns;
using testing::pumpUntil;

// Answers each event request with a body the test writes, or with a scripted failure.
class PartnerStreamApi final : public ApiClient {
public:
    // Holds refused attempts as well, so its size is the number of connection attempts.
    QList<HttpRequest> requests;
    // Gets an entry only when an attempt succeeds, so it can be shorter than requests.
    QList<std::shared_ptr<HttpByteStream>> bodies;
    // Thrown by every attempt while set.
    std::exception_ptr failure;

    QCoro::Task<HttpResponse> send(HttpRequest request) override
    {
        // Recorded before the failure check; otherwise refused attempts could not be counted.
        requests.append(request);
        if (failure)
            std::rethrow_exception(failure);
        // The body is returned open and empty. The test keeps a share of it through bodies and
        // later pushes text into it or finishes it, which plays the server's side of a long-lived
        // response.
        auto body = std::make_shared<HttpByteStream>();
        bodies.append(body);
        HttpResponse response;
        response.statusCode = 200;
        response.stream = body;
        response.request = std::move(request);
        co_return response;
    }

    // Null until an attempt has succeeded, which lastOpen() relies on so that it can be polled
    // from the start.
    std::shared_ptr<HttpByteStream> last() const { return bodies.isEmpty() ? nullptr : bodies.last(); }
    bool lastOpen() const { return last() && last()->isOpen(); }
};

// The kind is server for any status, so the status number is the only thing that separates a
// failure worth retrying (503) from one that stops the stream (401, 403, 404).
std::exception_ptr partnerStatusFailure(int status)
{
    return std::make_exception_ptr(NetworkException(u"x"_s, u"x"_s, NetworkFailureKind::server, status));
}

class PartnerEventStreamTest : public ::testing::Test {
protected:
    std::shared_ptr<PartnerStreamApi> api = std::make_shared<PartnerStreamApi>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    // Built from api and timers, so it must stay declared after them: members are initialised in
    // the order of declaration.
    std::shared_ptr<VevuviPartnerInvalidationSource> source =
        std::make_shared<VevuviPartnerInvalidationSource>(api, timers);
    // Gets one entry per listener and change, so two listeners hearing two changes make four
    // entries.
    QList<QSet<QString>> heard;
    int errors = 0;

    // The callbacks write to the fixture's heard and errors, so all listeners of a test share the
    // same counts. The caller keeps the returned Subscription for as long as it wants to listen.
    Subscription listen()
    {
        return source->listen([this](const PartnerInvalidation &change) { heard.append(change.topics); },
                              [this](std::exception_ptr) { ++errors; });
    }

    void TearDown() override
    {
        // Let every loop see that nobody listens any more.
        api->failure = partnerStatusFailure(503);
        // The test body's local subscriptions are already destroyed at this point; the turns
        // pumped here give the source's coroutine the chance to finish before the fixture goes
        // away.
        pumpUntil([&] { return !source->isConnecting(); });
    }
};

TEST_F(PartnerEventStreamTest, OneConnectionForAllListeners_EachDataLineItsOwnChange)
{
    Subscription first = listen();
    Subscription second = listen();
    ASSERT_TRUE(pumpUntil([&] { return api->lastOpen(); }));
    EXPECT_EQ(api->requests.size(), 1);
    const HttpRequest &request = api->requests.first();
    EXPECT_EQ(request.path, u"/api/v1/partner/events"_s);
    EXPECT_EQ(headerValue(request.headers, "Accept"), QByteArray("text/event-stream"));
    EXPECT_EQ(headerValue(request.headers, "Cache-Control"), QByteArray("no-cache"));

    // The first data line yields only shared_tasks: the name is trimmed, and the blank entry and
    // the number are dropped. The second still belongs to the same "changed" event and yields
    // connection. The blank line then ends that event, so shared_goals has no name and is skipped.
    // An empty list, topics given as plain text, and an event named "other" yield nothing. That
    // leaves two changes for two listeners.
    api->last()->push(": ping\n\nevent: changed\ndata: {\"topics\":[\"  shared_tasks \", \"\", 5]}\n"
                      "data: {\"topics\":[\"connection\"]}\n\n"
                      "data: {\"topics\":[\"shared_goals\"]}\n"
                      "event: changed\ndata: {\"topics\":[]}\ndata: {\"topics\":\"shared_habits\"}\n"
                      "event: other\ndata: {\"topics\":[\"x\"]}\n\n");
    ASSERT_TRUE(pumpUntil([&] { return heard.size() >= 4; }));
    // The wait above ends at four entries; these extra turns give a wrongly accepted fifth one
    // time to appear before the exact comparison.
    pumpTurns();
    // Each listener hears each change; a data line after a blank line without a new name is skipped.
    EXPECT_EQ(heard,
              (QList<QSet<QString>>{{u"shared_tasks"_s}, {u"shared_tasks"_s}, {u"connection"_s}, {u"connection"_s}}));
    EXPECT_EQ(api->requests.size(), 1);

    first.cancel();
    // One listener is left, so the shared connection must survive the first cancel.
    EXPECT_TRUE(api->lastOpen());
    second.cancel();
    // Checked without pumping: the last cancel closes the body at once, while the loop behind it
    // needs some turns to end.
    EXPECT_FALSE(api->lastOpen());
    pumpUntil([&] { return !source->isConnecting(); });
    EXPECT_FALSE(source->isConnecting());
    EXPECT_EQ(errors, 0);
}

TEST_F(PartnerEventStreamTest, RefusedAttemptsWaitLongerUpToThirtySeconds_ABodyResetsTheWait)
{
    api->failure = partnerStatusFailure(503);
    Subscription listening = listen();
    ASSERT_TRUE(pumpUntil([&] { return api->requests.size() == 1; }));
    QList<qint64> waits;
    for (int i = 0; i < 7; ++i) {
        // Taken before the clock moves, so the check at the end of the round proves exactly one
        // new attempt.
        const qsizetype before = api->requests.size();
        ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn().has_value(); }));
        const Duration due = *timers->nextDueIn();
        waits.append(std::chrono::duration_cast<std::chrono::seconds>(due).count());
        // Moves the fake clock by just the time due, so one wait runs out per round and no real
        // time passes.
        timers->advance(due);
        ASSERT_TRUE(pumpUntil([&] { return api->requests.size() == before + 1; }));
    }
    // The wait doubles from 1 s up to 16 s; the next step would be 32 s and is held at 30 s, where
    // it stays.
    EXPECT_EQ(waits, (QList<qint64>{1, 2, 4, 8, 16, 30, 30}));

    // A connection that gave a body, then ended, is tried again after 1 s.
    api->failure = nullptr;
    // The seventh round ended in another refusal, so one more long wait has to run out before an
    // attempt can succeed.
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn().has_value(); }));
    timers->advance(*timers->nextDueIn());
    ASSERT_TRUE(pumpUntil([&] { return api->lastOpen(); }));
    // The test does not call finish() on this body; the wait below is expected to follow from this
    // line alone.
    api->last()->push("data: not json\n");
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn().has_value(); }));
    // Without the reset the next wait would be 30 s again.
    EXPECT_EQ(*timers->nextDueIn(), Duration(1s));
    // Failures that are retried are not reported to listeners.
    EXPECT_EQ(errors, 0);
}

TEST_F(PartnerEventStreamTest, TheNetworkComingBack_ReplacesTheConnectionAndCutsTheWait)
{
    auto network = std::make_shared<testing::FakeNetworkInfo>();
    // Replaces the fixture's source, and must come before listen(), which subscribes to whatever
    // source holds at that moment. TearDown() then waits on this one too.
    source = std::make_shared<VevuviPartnerInvalidationSource>(api, timers, 1s, 30s, network);
    Subscription listening = listen();
    ASSERT_TRUE(pumpUntil([&] { return api->lastOpen(); }));
    // Going away leaves the connection be; coming back opens a new one at once.
    network->setOnline(false);
    pumpTurns();
    EXPECT_EQ(api->requests.size(), 1);
    network->setOnline(true);
    ASSERT_TRUE(pumpUntil([&] { return api->requests.size() == 2 && api->lastOpen(); }));
    // The old body has to be closed as well, or two connections would deliver the same changes.
    EXPECT_FALSE(api->bodies.first()->isOpen());
    api->last()->push("event: changed\ndata: {\"topics\":[\"shared_tasks\"]}\n\n");
    // The listener was added before the reconnect and still hears the new connection, without
    // subscribing again.
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));

    // In the wait before the next attempt: it goes at once.
    api->failure = partnerStatusFailure(503);
    // Ends the body from the server's side while attempts are set to fail, which puts the source
    // into its wait.
    api->last()->finish();
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn().has_value(); }));
    const qsizetype before = api->requests.size();
    network->setOnline(false);
    network->setOnline(true);
    // The fake clock is not advanced here, so only the return of the network can have caused this
    // attempt.
    ASSERT_TRUE(pumpUntil([&] { return api->requests.size() == before + 1; }));
    EXPECT_EQ(errors, 0);
}

TEST_F(PartnerEventStreamTest, TheLastListenerLeavingDuringAWait_NoNewConnection)
{
    api->failure = partnerStatusFailure(503);
    Subscription listening = listen();
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn().has_value(); }));
    listening.cancel();
    // 60 s is longer than the longest wait of 30 s, so a timer left behind by the cancelled
    // listener would fire and show up as a second request.
    timers->advance(60s);
    pumpTurns();
    EXPECT_EQ(api->requests.size(), 1);
    EXPECT_FALSE(source->isConnecting());
}

TEST_F(PartnerEventStreamTest, NoSpaceOrRefusedSessionStopsUntilEveryListenerLeft)
{
    for (const int status : {401, 403, 404}) {
        // One fixture serves all three statuses, so the counts start afresh in each round.
        api->requests.clear();
        errors = 0;
        api->failure = partnerStatusFailure(status);
        Subscription listening = listen();
        ASSERT_TRUE(pumpUntil([&] { return errors == 1; })) << status;
        // Joining a stopped stream neither restarts it nor reports the error again, as the
        // unchanged counts below show even after 120 s.
        Subscription another = listen();
        timers->advance(120s);
        pumpTurns();
        EXPECT_EQ(api->requests.size(), 1) << status;
        EXPECT_EQ(errors, 1) << status;
        // Both listeners have to leave before the next one counts as a first listener and the stop
        // is lifted.
        listening.cancel();
        another.cancel();
        // A new first listener connects again.
        api->failure = nullptr;
        Subscription again = listen();
        // Two requests: the refused one and the one made for the new listener.
        ASSERT_TRUE(pumpUntil([&] { return api->requests.size() == 2; })) << status;
        again.cancel();
        // The loop must have ended before the next status is tried, or its leftover state would
        // mix with that round's single expected request.
        ASSERT_TRUE(pumpUntil([&] { return !source->isConnecting(); }));
    }
}

TEST_F(PartnerEventStreamTest, AStoppedStreamRefreshesALiveRefreshAtOnce)
{
    int refreshes = 0;
    PartnerLiveRefresh live(
        source, {u"connection"_s},
        [&]() -> QCoro::Task<void> {
            ++refreshes;
            co_return;
        },
        timers);
    // Set before start(), so the very first attempt is refused and the stream stops without
    // delivering a change.
    api->failure = partnerStatusFailure(401);
    live.start();
    // No change was pushed and the clock was not moved, so the refresh can only come from the
    // stream's stop being reported.
    ASSERT_TRUE(pumpUntil([&] { return refreshes == 1; }));
    live.stop();
}

TEST(PartnerInvalidationTopics, WhoWakesForWhichChange)
{
    const QSet<QString> partner{u"connection"_s};
    // A trailing * matches by prefix: shared_* covers shared_goals and shared_statuses without
    // naming them.
    const QSet<QString> dashboard{u"connection"_s, u"shared_*"_s, u"sharing_*"_s};
    const QSet<QString> sharing{u"connection"_s, u"sharing_*"_s};
    const QSet<QString> sharedLife{u"connection"_s,    u"shared_tasks"_s,    u"shared_calendar"_s, u"shared_goals"_s,
                                   u"shared_habits"_s, u"shared_statuses"_s, u"shared_reactions"_s};
    const QSet<QString> tasks{u"connection"_s, u"shared_tasks"_s, u"sharing_tasks"_s};
    const QSet<QString> goals{u"connection"_s, u"shared_goals"_s, u"sharing_goals"_s};
    // The order must match the columns of wakes in the table below, as the two are compared by
    // position.
    const QList<QSet<QString>> owners{partner, dashboard, sharing, sharedLife, tasks, goals};

    struct Case {
        QSet<QString> topics;
        QList<bool> wakes; // partner, dashboard, sharing, shared life, tasks, goals
    };
    // For shared_goals the dashboard wakes through shared_*, and shared life and goals by the
    // exact name, which gives false, true, false, true, false, true. The sharing_all row wakes
    // even the partner owner, which lists only connection, so that topic is treated apart from the
    // patterns. The connection row wakes all six because each of them lists it.
    const Case cases[] = {
        {{u"shared_goals"_s}, {false, true, false, true, false, true}},
        {{u"sharing_tasks"_s}, {false, true, true, false, true, false}},
        {{u"sharing_all"_s}, {true, true, true, true, true, true}},
        {{u"connection"_s}, {true, true, true, true, true, true}},
        {{u"shared_statuses"_s}, {false, true, false, true, false, false}},
        {{u"other"_s}, {false, false, false, false, false, false}},
    };
    for (const Case &c : cases) {
        QList<bool> wakes;
        for (const QSet<QString> &owner : owners)
            wakes.append(PartnerInvalidation{c.topics}.affectsAny(owner));
        EXPECT_EQ(wakes, c.wakes) << c.topics.values().join(u',').toStdString();
    }
    // A lone * is an empty prefix and matches any topic, whereas an empty pattern matches none.
    EXPECT_TRUE(PartnerInvalidation{{u"anything"_s}}.affectsAny({u"*"_s}));
    EXPECT_FALSE(PartnerInvalidation{{u"anything"_s}}.affectsAny({u""_s}));
}

} // namespace
} // namespace vevuvi
