/*
 * Runs the fake API server against real HTTP requests on the loopback address and checks both
 * ends: what the caller receives and what the server logged. The fixture starts a fresh server, a
 * test registers a scripted list or a handler under a method and path, and fetchRaw then flattens
 * the reply into a RawAnswer. A failed request is returned as data instead of being thrown, so
 * dropped and hung connections are asserted like ordinary answers. A route has to be registered
 * before its request goes out, because an unknown one is answered with 404.
 */
#include "support/network/fake_api_server.h"

#include "support/wait_for.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <QCoro/QCoroNetworkReply>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

struct RawAnswer {
    // Stays 0 when the connection ends before a status line: the attribute is then an invalid
    // QVariant, and toInt() turns that into 0.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QList<QByteArray> pieces;
};

// A bare QNetworkAccessManager, so the server is checked apart from the client under test.
QCoro::Task<RawAnswer> fetchRaw(QNetworkAccessManager *manager, QUrl url, QByteArray method = "GET",
                                QByteArray body = {})
{
    // The url, method and body parameters are values, so they live in the coroutine frame across
    // the co_await below.
    QNetworkRequest request(url);
    // Without this Qt 6 would follow a redirect by itself and the 3xx answer would never be seen
    // here.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("X-Probe", "one");
    QNetworkReply *reply = manager->sendCustomRequest(request, method, body);
    RawAnswer answer;
    // Draining at every readyRead keeps the arrivals apart. The captured reference points into the
    // coroutine frame, which is still alive while the reply is being awaited.
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, &answer] { answer.pieces.append(reply->readAll()); });
    // Resumes when the reply has finished, on success and on failure alike; a network error does
    // not throw here.
    co_await reply;
    // Bytes no readyRead has taken are still buffered in the finished reply; without this read
    // they would be missing from the body.
    answer.pieces.append(reply->readAll());
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.error = reply->error();
    for (const QByteArray &piece : answer.pieces)
        answer.body += piece;
    reply->deleteLater();
    co_return answer;
}

class FakeApiServerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    QUrl at(const QString &pathAndQuery) const { return QUrl(server.baseUrl().toString() + pathAndQuery); }

    FakeApiServer server;
    QNetworkAccessManager manager;
};

TEST_F(FakeApiServerTest, ScriptedRoute_AnswersInOrderAndLogsEverything)
{
    server.script("POST", u"/api/v1/things"_s,
                  {FakeServerAnswer::json(201, Value(ValueMap{{Value(u"id"_s), Value(1)}})),
                   FakeServerAnswer::json(409, Value(ValueMap{{Value(u"detail"_s), Value(u"taken"_s)}}))});
    EXPECT_EQ(server.baseUrl().host(), u"127.0.0.1"_s);

    const RawAnswer first =
        testing::waitFor(fetchRaw(&manager, at(u"/api/v1/things?a=1&b=x%20y"_s), "POST", "{\"n\":2}"));
    const RawAnswer second = testing::waitFor(fetchRaw(&manager, at(u"/api/v1/things"_s), "POST"));
    const RawAnswer third = testing::waitFor(fetchRaw(&manager, at(u"/api/v1/things"_s), "POST"));

    EXPECT_EQ(first.status, 201);
    EXPECT_EQ(first.body, "{\"id\":1}");
    EXPECT_EQ(second.status, 409);
    EXPECT_EQ(third.status, 409); // the last answer repeats
    ASSERT_EQ(server.log().size(), 3);
    const FakeServerRequest &logged = server.log().first();
    EXPECT_EQ(logged.method, "POST");
    EXPECT_EQ(logged.path, u"/api/v1/things"_s);
    EXPECT_EQ(logged.header("x-probe"), QByteArray("one"));
    // The query arrives as b=x%20y and is looked up in decoded form.
    EXPECT_EQ(logged.queryValue(u"b"_s), u"x y"_s);
    EXPECT_EQ(logged.json(), Value(ValueMap{{Value(u"n"_s), Value(2)}}));
    // The lower-case "post" has to find requests logged as POST.
    EXPECT_EQ(server.requestsTo("post", u"/api/v1/things"_s).size(), 3);
}

TEST_F(FakeApiServerTest, UnknownRoute_Is404WithEmptyBody_AndPathKeepsEncodedSegment)
{
    const RawAnswer answer = testing::waitFor(fetchRaw(&manager, at(u"/api/v1/items/a%2Fb"_s)));
    EXPECT_EQ(answer.status, 404);
    EXPECT_TRUE(answer.body.isEmpty());
    // A request that matches no route is logged all the same. Its encoded slash survives only in
    // rawPath; in path it looks like a separator.
    ASSERT_EQ(server.log().size(), 1);
    EXPECT_EQ(server.log().first().rawPath, "/api/v1/items/a%2Fb");
    EXPECT_EQ(server.log().first().path, u"/api/v1/items/a/b"_s);
}

TEST_F(FakeApiServerTest, Handler_SeesTheRequest)
{
    server.on("GET", u"/echo"_s, [](const FakeServerRequest &request) {
        return FakeServerAnswer::text(200, request.header("x-probe").value_or("none"));
    });
    EXPECT_EQ(testing::waitFor(fetchRaw(&manager, at(u"/echo"_s))).body, "one");
}

TEST_F(FakeApiServerTest, DroppedConnection_EndsWithoutAnswer)
{
    FakeServerAnswer drop;
    drop.dropConnection = true;
    server.script("GET", u"/drop"_s, {drop});
    const RawAnswer answer = testing::waitFor(fetchRaw(&manager, at(u"/drop"_s)));
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error, QNetworkReply::NoError);
}

TEST_F(FakeApiServerTest, HungRequest_EndsWhenServerStops)
{
    FakeServerAnswer hang;
    hang.hang = true;
    server.script("GET", u"/hang"_s, {hang});
    // Nothing else would end the hung request, so the server is stopped 50 ms after it reports the
    // request. By then the connection has to be counted as open.
    QObject::connect(&server, &FakeApiServer::requestReceived, &server, [this] {
        QTimer::singleShot(50, &server, [this] {
            EXPECT_EQ(server.openConnectionCount(), 1);
            server.stop();
        });
    });
    const RawAnswer answer = testing::waitFor(fetchRaw(&manager, at(u"/hang"_s)));
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error, QNetworkReply::NoError);
}

TEST_F(FakeApiServerTest, StreamedBody_ArrivesInPieces)
{
    // "é" is two bytes; the second piece starts in the middle of it.
    const QByteArray text = u"data: é\n\n"_s.toUtf8();
    // "data: " takes six bytes, so left(7) ends with the first byte of "é" and mid(7) begins with
    // its second. Only joining the raw bytes, without decoding each piece, gives the text back.
    server.script("GET", u"/stream"_s,
                  {FakeServerAnswer::stream({text.left(7), text.mid(7)}, std::chrono::milliseconds(30))});
    const RawAnswer answer = testing::waitFor(fetchRaw(&manager, at(u"/stream"_s)));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, text);
    EXPECT_GE(answer.pieces.size(), 2);
}

TEST_F(FakeApiServerTest, DelayedAnswer_ComesLater)
{
    FakeServerAnswer late = FakeServerAnswer::empty(204);
    late.delay = std::chrono::milliseconds(20);
    server.script("DELETE", u"/late"_s, {late});
    EXPECT_EQ(testing::waitFor(fetchRaw(&manager, at(u"/late"_s), "DELETE")).status, 204);
}

} // namespace
} // namespace vevuvi::testing
