#include "core/network/qt_http_transport.h"

#include "core/errors/network_exception.h"
#include "core/network/http_byte_stream.h"
#include "core/shared/json.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_api_server.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// The failure a task ended with.
template <typename T>
HttpFailure failureOf(QCoro::Task<T> task)
{
    try {
        testing::waitFor(std::move(task));
    } catch (const HttpFailure &failure) {
        return failure;
    }
    ADD_FAILURE() << "the request did not fail";
    return HttpFailure(HttpFailureKind::unknown, HttpRequest{}, u"none"_s);
}

// A port nobody listens on.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Accepts connections and never reads from them, so a large upload stalls.
class DeafServer : public QObject {
public:
    DeafServer()
    {
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = _server.nextPendingConnection()) {
                socket->setReadBufferSize(1);
                socket->setParent(this);
            }
        });
    }
    QUrl baseUrl() const { return QUrl(u"http://127.0.0.1:%1"_s.arg(_server.serverPort())); }

private:
    QTcpServer _server;
};

// A self-signed certificate for 127.0.0.1 that no client trusts.
const char selfSignedCertificate[] = "-----BEGIN CERTIFICATE-----\n"
                                     "MIIBkDCCATagAwIBAgIUFMOo+uRXQLuHKylFxh5qA4m8lXEwCgYIKoZIzj0EAwIw\n"
                                     "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNTA2NTcxMFoYDzIxMjYxMTIx\n"
                                     "MDY1NzEwWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
                                     "PQMBBwNCAARLhchdXEx/drcfm3RrDwKEJCFH+M6+A/nUk8n3zSPqldx1JydHU6PC\n"
                                     "Y1UNm+AfPI9UdF4cNlCNIcMl+VO7aOEPo2QwYjAdBgNVHQ4EFgQUzgYdzwJ+H6Yn\n"
                                     "GAO17+PX0k8XB5owHwYDVR0jBBgwFoAUzgYdzwJ+H6YnGAO17+PX0k8XB5owDwYD\n"
                                     "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC\n"
                                     "IQD0gdCs9gm/tua7pNnzV7U92x2AYrkgYjNuB6IE94KwtwIgLwEysqiN3hEng6sL\n"
                                     "a2cJWUCZomMqB9FzXaOlcK/sK6k=\n"
                                     "-----END CERTIFICATE-----\n";
const char selfSignedKey[] = "-----BEGIN PRIVATE KEY-----\n"
                             "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgnaIIMWz/c5j2mrNo\n"
                             "xbACsu5yIJcaT+X+kYt0WODNur6hRANCAARLhchdXEx/drcfm3RrDwKEJCFH+M6+\n"
                             "A/nUk8n3zSPqldx1JydHU6PCY1UNm+AfPI9UdF4cNlCNIcMl+VO7aOEP\n"
                             "-----END PRIVATE KEY-----\n";

class QtHttpTransportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    HttpRequest request(QString method, QString path, std::optional<Value> body = std::nullopt) const
    {
        HttpRequest r;
        r.method = std::move(method);
        r.path = std::move(path);
        r.baseUrl = server.baseUrl();
        r.body = std::move(body);
        r.connectTimeout = 12s;
        r.sendTimeout = 20s;
        r.receiveTimeout = 25s;
        return r;
    }

    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    FakeApiServer server;
    QtHttpTransport transport{timers};
};

TEST_F(QtHttpTransportTest, JsonBody_IsSentAsWritten_AndAnswerIsDecodedInOrder)
{
    server.on("POST", u"/api/v1/echo"_s, [](const FakeServerRequest &received) {
        return FakeServerAnswer::json(201, Value(ValueMap{{Value(u"z"_s), Value(1)}, {Value(u"a"_s), received.json()}}),
                                      {{"X-Request-Id", "r-1"}});
    });
    HttpRequest sent = request(
        u"post"_s, u"/api/v1/echo"_s,
        Value(ValueMap{{Value(u"name"_s), Value(u"علی"_s)}, {Value(u"n"_s), Value(7)}, {Value(u"x"_s), Value(7.0)}}));
    sent.headers = {{"Content-Type", "application/json"}, {"X-Trace", "t"}};
    const HttpResponse response = testing::waitFor(transport.send(sent));

    ASSERT_EQ(server.log().size(), 1);
    const FakeServerRequest &logged = server.log().first();
    EXPECT_EQ(logged.method, "POST");
    EXPECT_EQ(logged.body, u"{\"name\":\"علی\",\"n\":7,\"x\":7.0}"_s.toUtf8());
    EXPECT_EQ(logged.header("content-type"), QByteArray("application/json"));
    EXPECT_EQ(logged.header("x-trace"), QByteArray("t"));
    EXPECT_FALSE(logged.header("cookie").has_value());

    EXPECT_EQ(response.statusCode, 201);
    EXPECT_EQ(headerValue(response.headers, "x-request-id"), QByteArray("r-1"));
    EXPECT_EQ(toJson(response.data), u"{\"z\":1,\"a\":{\"name\":\"علی\",\"n\":7,\"x\":7.0}}"_s);
}

TEST_F(QtHttpTransportTest, EmptyOrBlankBody_IsNull)
{
    server.script("DELETE", u"/empty"_s, {FakeServerAnswer::empty(204), FakeServerAnswer::text(200, " \r\n")});
    EXPECT_TRUE(testing::waitFor(transport.send(request(u"DELETE"_s, u"/empty"_s))).data.isNull());
    const HttpResponse blank = testing::waitFor(transport.send(request(u"DELETE"_s, u"/empty"_s)));
    EXPECT_EQ(blank.statusCode, 200);
    EXPECT_TRUE(blank.data.isNull());
}

TEST_F(QtHttpTransportTest, SuccessWhoseBodyIsNotJson_FailsWithTheAnswerAndAFormatError)
{
    const QList<QByteArray> bodies = {"<html>oops</html>", "{\"a\":", "\"\xff\xfe\"", "[1,]"};
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.toStdString());
        server.script("GET", u"/bad"_s, {FakeServerAnswer::text(200, body, "application/json")});
        const HttpFailure failure = failureOf(transport.send(request(u"GET"_s, u"/bad"_s)));
        EXPECT_EQ(failure.kind(), HttpFailureKind::unknown);
        ASSERT_TRUE(failure.response().has_value());
        EXPECT_EQ(failure.response()->statusCode, 200);
        EXPECT_EQ(failure.response()->rawBody, body);
        ASSERT_TRUE(failure.cause());
        EXPECT_THROW(std::rethrow_exception(failure.cause()), FormatError);
    }
}

TEST_F(QtHttpTransportTest, FailureStatusWithBodyThatIsNotJson_IsAnAnswerKeepingTheRawBody)
{
    server.script("GET", u"/gateway"_s, {FakeServerAnswer::text(502, "<h1>Bad gateway</h1>", "text/html")});
    const HttpResponse response = testing::waitFor(transport.send(request(u"GET"_s, u"/gateway"_s)));
    EXPECT_EQ(response.statusCode, 502);
    EXPECT_EQ(response.rawBody, "<h1>Bad gateway</h1>");
    EXPECT_EQ(response.data, Value(u"<h1>Bad gateway</h1>"_s));
}

TEST_F(QtHttpTransportTest, Redirect_IsAnAnswer_AndTheOtherServerReceivesNothing)
{
    FakeApiServer other;
    ASSERT_TRUE(other.start());
    const QByteArray target = (other.baseUrl().toString() + u"/api/v1/stolen"_s).toLatin1();
    server.script("GET", u"/api/v1/moved"_s, {FakeServerAnswer::empty(302, {{"Location", target}})});
    other.script("GET", u"/api/v1/stolen"_s, {FakeServerAnswer::json(200, Value(u"x"_s))});

    HttpRequest sent = request(u"GET"_s, u"/api/v1/moved"_s);
    sent.headers = {{"Authorization", "Bearer secret"}};
    const HttpResponse response = testing::waitFor(transport.send(sent));
    EXPECT_EQ(response.statusCode, 302);
    pumpTurns(50);
    EXPECT_TRUE(other.log().isEmpty());
}

TEST_F(QtHttpTransportTest, CookiesSetByTheServer_AreNeverSentBack)
{
    server.script("GET", u"/login"_s, {FakeServerAnswer::empty(200, {{"Set-Cookie", "session=abc; Path=/"}})});
    testing::waitFor(transport.send(request(u"GET"_s, u"/login"_s)));
    testing::waitFor(transport.send(request(u"GET"_s, u"/login"_s)));
    ASSERT_EQ(server.log().size(), 2);
    EXPECT_FALSE(server.log().at(1).header("cookie").has_value());
}

TEST_F(QtHttpTransportTest, SendProgress_ReportsBytesUpToTheTotal)
{
    server.script("PUT", u"/avatar"_s, {FakeServerAnswer::empty(204)});
    HttpRequest sent = request(u"PUT"_s, u"/avatar"_s, Value(QString(300000, u'a')));
    QList<QPair<qint64, qint64>> progress;
    sent.onSendProgress = [&progress](qint64 done, qint64 total) { progress.append({done, total}); };
    testing::waitFor(transport.send(sent));

    ASSERT_FALSE(progress.isEmpty());
    const qint64 total = server.log().first().body.size();
    EXPECT_EQ(total, 300002);
    EXPECT_EQ(progress.last(), (QPair<qint64, qint64>{total, total}));
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1].first, progress[i].first);
}

TEST_F(QtHttpTransportTest, CancelledBeforeSending_FailsAndSendsNothing)
{
    HttpRequest sent = request(u"GET"_s, u"/x"_s);
    sent.cancelToken = std::make_shared<CancelToken>();
    sent.cancelToken->cancel();
    EXPECT_EQ(failureOf(transport.send(sent)).kind(), HttpFailureKind::cancel);
    pumpTurns(50);
    EXPECT_TRUE(server.log().isEmpty());
}

TEST_F(QtHttpTransportTest, CancelledWhileWaiting_FailsWithCancel)
{
    FakeServerAnswer hang;
    hang.hang = true;
    server.script("GET", u"/hang"_s, {hang});
    HttpRequest sent = request(u"GET"_s, u"/hang"_s);
    sent.cancelToken = std::make_shared<CancelToken>();
    auto task = transport.send(sent);
    ASSERT_TRUE(pumpUntil([&] { return server.log().size() == 1; }));
    sent.cancelToken->cancel();
    EXPECT_EQ(failureOf(std::move(task)).kind(), HttpFailureKind::cancel);
}

TEST_F(QtHttpTransportTest, ClosedPortAndDroppedConnection_AreConnectionErrors)
{
    HttpRequest refused = request(u"GET"_s, u"/x"_s);
    refused.baseUrl = QUrl(u"http://127.0.0.1:%1"_s.arg(closedPort()));
    EXPECT_EQ(failureOf(transport.send(refused)).kind(), HttpFailureKind::connectionError);

    FakeServerAnswer drop;
    drop.dropConnection = true;
    for (const QString &method : {u"GET"_s, u"DELETE"_s, u"PUT"_s, u"POST"_s, u"PATCH"_s})
        server.script(method.toLatin1(), u"/drop"_s, {drop});
    for (const QString &method : {u"GET"_s, u"DELETE"_s, u"PUT"_s})
        EXPECT_EQ(failureOf(transport.send(request(method, u"/drop"_s))).kind(), HttpFailureKind::connectionError);

    // Qt would send a request again on the closed connection; one that is not idempotent must
    // reach the server once only, with or without a body.
    for (const QString &method : {u"POST"_s, u"PATCH"_s}) {
        for (const std::optional<Value> &body : {std::optional<Value>(), std::optional<Value>(Value(1))}) {
            SCOPED_TRACE(method.toStdString());
            server.clearLog();
            EXPECT_EQ(failureOf(transport.send(request(method, u"/drop"_s, body))).kind(),
                      HttpFailureKind::connectionError);
            EXPECT_EQ(server.log().size(), 1);
        }
    }
}

TEST_F(QtHttpTransportTest, NonIdempotentMethods_StillSendTheirBodyAndLength)
{
    server.on("PATCH", u"/p"_s, [](const FakeServerRequest &received) {
        return FakeServerAnswer::json(200,
                                      Value(QString::fromUtf8(received.header("content-length").value_or("none"))));
    });
    server.on("POST", u"/p"_s, [](const FakeServerRequest &received) {
        return FakeServerAnswer::json(200, Value(QString::fromUtf8(received.body)));
    });
    EXPECT_EQ(
        testing::waitFor(transport.send(request(u"PATCH"_s, u"/p"_s, Value(ValueMap{{Value(u"a"_s), Value(1)}})))).data,
        Value(u"7"_s));
    EXPECT_EQ(testing::waitFor(transport.send(request(u"POST"_s, u"/p"_s))).data, Value(u""_s));
    EXPECT_EQ(testing::waitFor(transport.send(request(u"POST"_s, u"/p"_s, Value(u"é"_s)))).data, Value(u"\"é\""_s));
}

TEST_F(QtHttpTransportTest, UntrustedCertificate_IsNeverIgnored)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(QByteArray(selfSignedCertificate)));
    configuration.setPrivateKey(QSslKey(QByteArray(selfSignedKey), QSsl::Ec));
    QSslServer tls;
    tls.setSslConfiguration(configuration);
    ASSERT_TRUE(tls.listen(QHostAddress::LocalHost, 0));

    HttpRequest sent = request(u"GET"_s, u"/api/v1/me"_s);
    sent.baseUrl = QUrl(u"https://127.0.0.1:%1"_s.arg(tls.serverPort()));
    sent.headers = {{"Authorization", "Bearer secret"}};
    const HttpFailure failure = failureOf(transport.send(sent));
    EXPECT_EQ(failure.kind(), HttpFailureKind::badCertificate);
    EXPECT_FALSE(failure.message().contains(u"secret"_s));
}

TEST_F(QtHttpTransportTest, ConnectPhaseRunningOut_IsAConnectionTimeout)
{
    // The fake clock moves before the manager had a turn to connect: the connect phase is on.
    auto task = transport.send(request(u"GET"_s, u"/x"_s));
    timers->advance(12s);
    EXPECT_EQ(failureOf(std::move(task)).kind(), HttpFailureKind::connectionTimeout);
}

// The transport's task, with a flag that tells when it has ended.
QCoro::Task<HttpResponse> watched(QtHttpTransport *transport, HttpRequest request, bool *ended)
{
    auto guard = qScopeGuard([ended] { *ended = true; });
    co_return co_await transport->send(std::move(request));
}

TEST_F(QtHttpTransportTest, UploadThatStalls_IsASendTimeout)
{
    DeafServer deaf;
    HttpRequest sent = request(u"POST"_s, u"/upload"_s, Value(QString(16 * 1024 * 1024, u'x')));
    sent.baseUrl = deaf.baseUrl();
    qint64 uploaded = 0;
    sent.onSendProgress = [&uploaded](qint64 done, qint64) { uploaded = done; };
    bool ended = false;
    auto task = watched(&transport, sent, &ended);
    ASSERT_TRUE(pumpUntil([&] { return uploaded > 0; }));
    pumpTurns(50);
    timers->advance(20s - 1ms);
    EXPECT_FALSE(ended);
    timers->advance(1ms);
    if (!ended)
        timers->advance(60s); // ends the test rather than hang should the upload have gone through
    EXPECT_EQ(failureOf(std::move(task)).kind(), HttpFailureKind::sendTimeout);
}

TEST_F(QtHttpTransportTest, ServerThatNeverAnswers_IsAReceiveTimeoutAfterTheWholeReceiveTime)
{
    FakeServerAnswer hang;
    hang.hang = true;
    server.script("GET", u"/hang"_s, {hang});
    bool ended = false;
    auto task = watched(&transport, request(u"GET"_s, u"/hang"_s), &ended);
    ASSERT_TRUE(pumpUntil([&] { return server.log().size() == 1; }));
    pumpTurns(20);
    timers->advance(25s - 1ms);
    EXPECT_FALSE(ended);
    timers->advance(1ms);
    EXPECT_EQ(failureOf(std::move(task)).kind(), HttpFailureKind::receiveTimeout);
}

class StreamCollector {
public:
    explicit StreamCollector(const std::shared_ptr<HttpByteStream> &stream)
    {
        QObject::connect(stream.get(), &HttpByteStream::chunkReceived, stream.get(), [this](const QByteArray &chunk) {
            bytes += chunk;
            ++pieces;
        });
        QObject::connect(stream.get(), &HttpByteStream::finished, stream.get(), [this] { finished = true; });
        QObject::connect(stream.get(), &HttpByteStream::failed, stream.get(),
                         [this](const HttpFailure &failure) { failedWith = failure.kind(); });
        stream->start();
    }
    QByteArray bytes;
    int pieces = 0;
    bool finished = false;
    std::optional<HttpFailureKind> failedWith;
};

TEST_F(QtHttpTransportTest, Stream_ArrivesPieceByPiece_AndStaysOpenPastTheReceiveTime)
{
    const QByteArray body = u"event: revision\ndata: {\"revision\": 4}\n\n: ping é\n"_s.toUtf8();
    server.script("GET", u"/events"_s,
                  {FakeServerAnswer::stream(
                      {body.left(9), body.mid(9, 20), body.mid(29, body.size() - 31), body.right(2)}, 50ms, true)});
    HttpRequest sent = request(u"GET"_s, u"/events"_s);
    sent.responseType = HttpResponseType::stream;
    const HttpResponse response = testing::waitFor(transport.send(sent));
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(headerValue(response.headers, "content-type"), QByteArray("text/event-stream"));
    ASSERT_TRUE(response.stream);

    StreamCollector collected(response.stream);
    timers->advance(30s);
    ASSERT_TRUE(pumpUntil([&] { return collected.bytes.size() == body.size(); }));
    EXPECT_EQ(collected.bytes, body);
    EXPECT_GE(collected.pieces, 2);
    timers->advance(30s);
    pumpTurns(50);
    EXPECT_TRUE(response.stream->isOpen());
    EXPECT_FALSE(collected.failedWith.has_value());

    response.stream->cancel();
    EXPECT_EQ(collected.failedWith, HttpFailureKind::cancel);
}

TEST_F(QtHttpTransportTest, Stream_EndedByTheServer_Finishes_AndReadsWithNext)
{
    server.script("GET", u"/events"_s, {FakeServerAnswer::stream({"data: 1\n", "data: 2\n"}, 10ms)});
    HttpRequest sent = request(u"GET"_s, u"/events"_s);
    sent.responseType = HttpResponseType::stream;
    const HttpResponse response = testing::waitFor(transport.send(sent));
    ASSERT_TRUE(response.stream);
    QByteArray all;
    while (std::optional<QByteArray> piece = testing::waitFor(response.stream->next()))
        all += *piece;
    EXPECT_EQ(all, "data: 1\ndata: 2\n");
    EXPECT_EQ(response.stream->state(), HttpByteStream::State::finished);
}

TEST_F(QtHttpTransportTest, Stream_WithFailureStatus_IsReadWholeForTheErrorBody)
{
    server.script("GET", u"/events"_s,
                  {FakeServerAnswer::json(401, Value(ValueMap{{Value(u"detail"_s), Value(u"expired"_s)}}))});
    HttpRequest sent = request(u"GET"_s, u"/events"_s);
    sent.responseType = HttpResponseType::stream;
    const HttpResponse response = testing::waitFor(transport.send(sent));
    EXPECT_EQ(response.statusCode, 401);
    EXPECT_FALSE(response.stream);
    EXPECT_EQ(response.data, Value(ValueMap{{Value(u"detail"_s), Value(u"expired"_s)}}));
}

// Qt's HTTP client mostly reports a chunked body cut by the server as a remote close, but when
// the close is seen on a later read it ends the reply as complete. Either way the stream must
// end, keep what arrived and never report anything but a connection error.
TEST_F(QtHttpTransportTest, Stream_BrokenOffByTheServer_EndsKeepingWhatArrived)
{
    server.script("GET", u"/events"_s, {FakeServerAnswer::stream({"data: 1\n"}, 10ms, true)});
    HttpRequest sent = request(u"GET"_s, u"/events"_s);
    sent.responseType = HttpResponseType::stream;
    const HttpResponse response = testing::waitFor(transport.send(sent));
    StreamCollector collected(response.stream);
    ASSERT_TRUE(pumpUntil([&] { return !collected.bytes.isEmpty(); }));
    server.stop();
    ASSERT_TRUE(pumpUntil([&] { return collected.failedWith.has_value() || collected.finished; }));
    if (collected.failedWith)
        EXPECT_EQ(collected.failedWith, HttpFailureKind::connectionError);
    EXPECT_EQ(collected.bytes, "data: 1\n");
    EXPECT_FALSE(response.stream->isOpen());
}

} // namespace
} // namespace vevuvi::testing

namespace vevuvi::testing {
namespace {

// Whether a failure is the refusal of an answer over its bound, naming that bound.
void expectTooLarge(const HttpFailure &failure, qint64 limit)
{
    EXPECT_EQ(failure.kind(), HttpFailureKind::unknown);
    EXPECT_FALSE(failure.response().has_value());
    ASSERT_TRUE(failure.cause());
    try {
        std::rethrow_exception(failure.cause());
    } catch (const NetworkException &reason) {
        EXPECT_EQ(reason.code(), u"response_too_large"_s);
        EXPECT_EQ(reason.kind(), NetworkFailureKind::malformedResponse);
        EXPECT_EQ(reason.message(), QtHttpTransport::answerTooLargeMessage);
        EXPECT_EQ(reason.metadata().find(Value(u"limitBytes"_s))->toInt(), limit);
    } catch (...) {
        ADD_FAILURE() << "another cause";
    }
}

TEST_F(QtHttpTransportTest, AnswerOverItsBound_IsRefusedWhetherItsLengthIsAnnouncedOrNot)
{
    const QByteArray big = "[\"" + QByteArray(4000, 'x') + "\"]";
    struct Case {
        const char *name;
        FakeServerAnswer answer;
    };
    const Case cases[] = {
        {"announced", FakeServerAnswer::text(200, big, "application/json")},
        {"chunked", FakeServerAnswer::stream({big.left(1000), big.mid(1000, 1000), big.mid(2000)}, 5ms)},
        {"error status", FakeServerAnswer::text(500, big, "text/html")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.script("GET", u"/big"_s, {c.answer});
        HttpRequest sent = request(u"GET"_s, u"/big"_s);
        sent.maxAnswerBytes = 1500;
        expectTooLarge(failureOf(transport.send(sent)), 1500);
    }
    // At the bound, the answer is taken.
    server.script("GET", u"/big"_s, {FakeServerAnswer::text(200, big, "application/json")});
    HttpRequest exact = request(u"GET"_s, u"/big"_s);
    exact.maxAnswerBytes = big.size();
    EXPECT_EQ(testing::waitFor(transport.send(exact)).data.toList().size(), 1);
}

TEST_F(QtHttpTransportTest, DefaultBounds_RefuseAJsonAnswerOverEightMegabytes_ButTakeBytesUpToTheLargerBound)
{
    const QByteArray huge = "\"" + QByteArray(QtHttpTransport::maxJsonAnswerBytes, 'x') + "\"";
    server.on("GET", u"/huge"_s,
              [huge](const FakeServerRequest &) { return FakeServerAnswer::text(200, huge, "application/json"); });
    expectTooLarge(failureOf(transport.send(request(u"GET"_s, u"/huge"_s))), QtHttpTransport::maxJsonAnswerBytes);

    HttpRequest bytes = request(u"GET"_s, u"/huge"_s);
    bytes.responseType = HttpResponseType::bytes;
    EXPECT_EQ(testing::waitFor(transport.send(bytes)).rawBody.size(), huge.size());
    EXPECT_GT(QtHttpTransport::maxBytesAnswerBytes, huge.size());
}

} // namespace
} // namespace vevuvi::testing

namespace vevuvi::testing {
namespace {

// A list answer near the bound: many small records, as a list call gets them.
QByteArray largeListBody()
{
    QByteArray body = "{\"items\":[";
    for (int i = 0; body.size() < QtHttpTransport::maxJsonAnswerBytes - 200; ++i) {
        if (i > 0)
            body += ',';
        body += "{\"id\":\"story-" + QByteArray::number(i) + "\",\"title\":\"عنوان\",\"views\":" + QByteArray::number(i)
                + ",\"done\":false,\"tags\":[\"a\",\"b\"]}";
    }
    return body + "]}";
}

TEST_F(QtHttpTransportTest, ALargeAnswer_IsDecodedOffTheCallingThread_WhichKeepsTurning)
{
    const QByteArray body = largeListBody();
    server.on("GET", u"/api/v1/stories"_s,
              [body](const FakeServerRequest &) { return FakeServerAnswer::text(200, body, "application/json"); });
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longestStep = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestStep = std::max(longestStep, now - last);
        last = now;
    });
    clock.start();
    ticker.start();
    QCoro::Task<HttpResponse> sending = transport.send(request(u"GET"_s, u"/api/v1/stories"_s));
    const HttpResponse response = testing::waitFor(std::move(sending));
    // A tick after the end shows a step that lasted until it.
    waitForEvents(20);
    ticker.stop();
    EXPECT_GT(response.data.toMap().find(Value(u"items"_s))->toList().size(), 10000);
    EXPECT_LT(longestStep, 100) << "the window's thread stood still while the answer was decoded";
}

} // namespace
} // namespace vevuvi::testing
