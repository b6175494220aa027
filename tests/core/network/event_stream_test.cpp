/*
 * Checks EventStream end to end: opening it through the HTTP client against a fake server, reading
 * items one at a time, and ending by close, end of body or failure. open waits for the answer and
 * fails on a refused status; after that each next gives one item, or no value once the body has
 * ended. Time-outs run on the fixture's fake timers, so long waits are simulated by advancing
 * them.
 */
#include "core/network/event_stream.h"

#include "core/errors/network_exception.h"
#include "fake_server_client_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

const QString eventsPath = u"/api/v1/sync/events"_s;

class EventStreamTest : public FakeServerClientTest {};

TEST_F(EventStreamTest, OpensThroughThePipeline_ReadsPiecesCutMidLineAndMidCharacter_AndOutlivesTheReceiveTime)
{
    const QByteArray body =
        u": hi\nevent: revision\ndata: {\"revision\": \"42\", \"n\": \"ی\"}\n\ndata: {\"revision\": 43}\n"_s.toUtf8();
    // indexOf finds the first byte of the character, so adding one puts the cut between its two
    // bytes.
    const qsizetype midCharacter = body.indexOf("\xDB") + 1; // inside the two bytes of "ی"
    // The first piece ends after 8 bytes, inside the word event of the second line. The reader has
    // to join both the split line and the split character.
    server.script("GET", eventsPath,
                  {FakeServerAnswer::stream(
                      {body.first(8), body.sliced(8, midCharacter - 8), body.sliced(midCharacter)}, 40ms, true)});

    EventStream stream = testing::waitFor(EventStream::open(client, eventsPath));
    ASSERT_EQ(server.log().size(), 1);
    const FakeServerRequest &sent = server.log().first();
    EXPECT_EQ(sent.header("accept"), QByteArray("text/event-stream"));
    EXPECT_EQ(sent.header("cache-control"), QByteArray("no-cache"));
    EXPECT_EQ(sent.header("x-vevuvi-client"), QByteArray("qt"));
    EXPECT_EQ(stream.response().statusCode, 200);

    timers->advance(30s); // no receive time-out on a stream
    EXPECT_EQ(testing::waitFor(stream.next()),
              (EventStreamData{u"revision"_s, u"{\"revision\": \"42\", \"n\": \"ی\"}"_s}));
    timers->advance(30s);
    EXPECT_EQ(testing::waitFor(stream.next()), (EventStreamData{std::nullopt, u"{\"revision\": 43}"_s}));

    // Still open: a waiting read ends when the stream is closed.
    auto pending = stream.next();
    stream.close();
    try {
        testing::waitFor(std::move(pending));
        FAIL() << "expected a failure";
    } catch (const NetworkException &e) {
        EXPECT_EQ(e.code(), u"request_cancelled"_s);
    }
}

TEST_F(EventStreamTest, EndOfTheStream_GivesNone_AndAnUnfinishedLastLineCounts)
{
    server.script("GET", eventsPath, {FakeServerAnswer::stream({"data: 1\n", "data: 2"}, 10ms)});
    EventStream stream = testing::waitFor(EventStream::open(client, eventsPath));
    EXPECT_EQ(testing::waitFor(stream.next()), (EventStreamData{std::nullopt, u"1"_s}));
    // This line has no break, so it is complete only when the body ends; the item is given first
    // and the end is reported by the next read.
    EXPECT_EQ(testing::waitFor(stream.next()), (EventStreamData{std::nullopt, u"2"_s}));
    EXPECT_EQ(testing::waitFor(stream.next()), std::nullopt);
}

TEST_F(EventStreamTest, MalformedUtf8_IsAFormatError)
{
    // The broken character is spread over two pieces: the second piece alone could still be
    // completed, and the byte in the third shows that it is malformed. The item before it must
    // still be delivered.
    server.script("GET", eventsPath, {FakeServerAnswer::stream({"data: 1\n", "data: \xc3", "\x28\n"}, 10ms, true)});
    EventStream stream = testing::waitFor(EventStream::open(client, eventsPath));
    EXPECT_EQ(testing::waitFor(stream.next()), (EventStreamData{std::nullopt, u"1"_s}));
    EXPECT_THROW(testing::waitFor(stream.next()), FormatError);
}

TEST_F(EventStreamTest, RefusedSession_FailsTheOpeningWithItsStatus)
{
    server.script("GET", eventsPath, {FakeServerAnswer::json(401, Value(ValueMap{}))});
    try {
        // The refusal comes out of open itself, so a caller never holds a stream for a rejected
        // session.
        testing::waitFor(EventStream::open(client, eventsPath));
        FAIL() << "expected a failure";
    } catch (const NetworkException &e) {
        EXPECT_EQ(e.kind(), NetworkFailureKind::unauthorized);
        EXPECT_EQ(e.statusCode(), 401);
    }
}

TEST_F(EventStreamTest, AnswerWithoutABody_IsAFormatError)
{
    try {
        // A default response carries no body, and the constructor already throws, so the fault
        // does not wait for the first read. No server is involved.
        EventStream stream{HttpResponse{}};
        FAIL() << "expected a failure";
    } catch (const FormatError &e) {
        EXPECT_EQ(e.message(), u"Sync event stream had no body."_s);
    }
}

} // namespace
} // namespace vevuvi::testing
