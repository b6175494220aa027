/*
 * Runs the client stack from buildNetworkStack against a fake HTTP server and checks what goes
 * over the wire and into the log. A call made through apiClient passes the device, auth, retry and
 * logging steps and ends in the server's request log, which the tests read back. Storage, clock
 * and timers are fakes owned by the fixture, so a second stack can be built over the same state
 * and retry waits pass only when a test advances the timers. The session has to be saved through
 * signIn before a request can carry a bearer token.
 */
#include "core/network/network_stack.h"

#include "core/errors/network_exception.h"
#include "core/network/client_device_metadata.h"
#include "core/network/http_api_client.h"
#include "core/security/token_manager.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/network/log_lines.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

const QString kDeviceKey = u"client_device_id_v1"_s;
const QString kThings = u"/api/v1/things"_s;

// Serves as the decoder for API calls, so that a test can compare the answer's body as it arrived.
Value passThrough(const Value &body)
{
    return body;
}

// The whole server client as the shell builds it, against the fake server over loopback.
class NetworkStackTest : public ::testing::Test {
protected:
    // The server has to run first, because makeStack reads its base URL.
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        stack = makeStack(true);
    }

    // Every stack built here shares the same storage, clock, timers and log. Building another one
    // therefore acts like a restart of the app: what was kept in memory is gone, what was stored
    // remains.
    NetworkStack makeStack(bool verbose)
    {
        return buildNetworkStack({.baseUrl = server.baseUrl(), .fullVersion = u"1.4.0+27"_s, .verboseLogging = verbose},
                                 storage, clock, timers, networkInfo,
                                 [this](const QString &entry, const StackTrace *) { log.append(entry); });
    }

    // Saves a freshly issued pair straight into the token manager. No request is sent for this, so
    // signing in does not count in server.log(). The session goes to the current stack, so replace
    // the stack before calling this.
    void signIn()
    {
        pair = auth.signIn();
        vevuvi::testing::waitFor(stack.tokenManager->saveSession(auth.sessionOf(pair, clock->utcNow())));
    }

    QCoro::Task<Value> get(const QString &path, QueryParameters query = {})
    {
        return stack.apiClient->get<Value>(path, passThrough, std::move(query));
    }

    QStringList entriesStartingWith(const QString &prefix) const { return linesStartingWith(log, prefix); }

    // Until `count` requests reached the server and the only timer left is the retry wait.
    void waitForRetryWait(qsizetype count, Duration wait)
    {
        // The loop accepts more requests than expected, so that a surplus one fails the exact
        // check below with a clear count instead of a timeout. The message prints -1 when no timer
        // is active. Fake time stands still here, so the next due time equals the full wait.
        ASSERT_TRUE(pumpUntil([&] { return server.log().size() >= count && timers->nextDueIn() == wait; }))
            << server.log().size() << " requests, next timer in "
            << (timers->nextDueIn() ? timers->nextDueIn()->count() : -1) << " us";
        EXPECT_EQ(server.log().size(), count);
        EXPECT_EQ(timers->activeTimerCount(), 1);
    }

    // Order matters: auth holds on to server, so server must be declared first and destroyed last.
    FakeApiServer server;
    FakeAuthRoutes auth{server};
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>();
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeNetworkInfo> networkInfo = std::make_shared<FakeNetworkInfo>();
    QStringList log;
    // Declared after log, so it is destroyed first and its sink cannot outlive the list it writes
    // to.
    NetworkStack stack;
    FakeAuthRoutes::IssuedPair pair;
};

TEST_F(NetworkStackTest, EveryRequestCarriesTheHeaderSet_TheBearerOnlyWithASessionAndNeverOnPublicPaths)
{
    const QString echo = QString::fromUtf16(FakeAuthRoutes::echoPath);
    // The refused request still reaches the server and is entry 0 of the log checked below.
    try {
        vevuvi::testing::waitFor(get(echo)); // no session: no token
        FAIL() << "the protected route answered without a token";
    } catch (const NetworkException &failure) {
        EXPECT_EQ(failure.kind(), NetworkFailureKind::unauthorized);
    }
    signIn();
    vevuvi::testing::waitFor(get(echo));
    // A session exists by now, so a missing token on these two paths comes from the path and not
    // from being signed out.
    vevuvi::testing::waitFor(stack.apiClient->post<Value>(u"/api/v1/auth/password/login"_s, passThrough,
                                                          Value(ValueMap{{u"username"_s, u"user"_s}})));
    vevuvi::testing::waitFor(get(u"/api/v1/app-updates/check"_s));

    ASSERT_EQ(server.log().size(), 4);
    const QString deviceId = storage->entries.value(kDeviceKey);
    EXPECT_TRUE(ClientDeviceMetadata::isValidDeviceId(deviceId));
    for (const FakeServerRequest &request : server.log()) {
        SCOPED_TRACE(request.path.toStdString());
        EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
        EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
        EXPECT_EQ(request.header("X-Vevuvi-Client"), QByteArray("qt"));
        EXPECT_EQ(request.header("X-Vevuvi-Client-Version"), QByteArray("1.4.0+27"));
        EXPECT_EQ(request.header("X-Vevuvi-Device-Id"), deviceId.toUtf8());
        // The expected name and platform come from the same functions the stack's metadata offers,
        // so the test does not depend on the machine it runs on.
        EXPECT_EQ(request.header("X-Vevuvi-Device-Name"), ClientDeviceMetadata::deviceName().toUtf8());
        EXPECT_EQ(request.header("X-Vevuvi-Device-Platform"), ClientDeviceMetadata::devicePlatform().toUtf8());
    }
    EXPECT_FALSE(server.log()[0].header("Authorization"));
    EXPECT_EQ(server.log()[1].header("Authorization"), (u"Bearer "_s + pair.accessToken).toUtf8());
    EXPECT_FALSE(server.log()[2].header("Authorization"));
    EXPECT_FALSE(server.log()[3].header("Authorization"));
}

TEST_F(NetworkStackTest, SessionRefresh_GoesThroughTheDeviceAndLoggingStepsOnly)
{
    auth.setLifetimes(60, 3600); // ends within 120 s: the next request refreshes first
    signIn();
    const QString echo = QString::fromUtf16(FakeAuthRoutes::echoPath);
    vevuvi::testing::waitFor(get(echo));

    const QList<FakeServerRequest> refreshes =
        server.requestsTo("POST", QString::fromUtf16(FakeAuthRoutes::refreshPath));
    ASSERT_EQ(refreshes.size(), 1);
    const FakeServerRequest &refresh = refreshes.first();
    EXPECT_FALSE(refresh.header("Authorization"));
    EXPECT_EQ(refresh.header("X-Vevuvi-Device-Id"), storage->entries.value(kDeviceKey).toUtf8());
    EXPECT_EQ(refresh.header("X-Vevuvi-Client"), QByteArray("qt"));
    EXPECT_TRUE(refresh.header("X-Vevuvi-Refresh-Attempt-Id"));
    // Logged by the refresh client too, without the timing step's elapsed time.
    const QStringList answers = entriesStartingWith(u"← 200 /api/v1/auth/session/refresh"_s);
    // The search goes by prefix and would also find a line that ends in an elapsed time; the exact
    // comparison rules that out.
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.first(), u"← 200 /api/v1/auth/session/refresh"_s);
    EXPECT_FALSE(log.join(u'\n').contains(pair.refreshToken));
    // One request with a token other than the old one shows that the call waited for the refresh,
    // rather than being sent with the old token and repeated.
    const QList<FakeServerRequest> echoes = server.requestsTo("GET", echo);
    ASSERT_EQ(echoes.size(), 1);
    EXPECT_NE(echoes.first().header("Authorization"), (u"Bearer "_s + pair.accessToken).toUtf8()); // the new token
}

TEST_F(NetworkStackTest, DeviceId_CreatedOnceReusedAfterRestartReplacedWhenInvalid)
{
    // Two requests but one read and one write: after the first request the stack keeps the id in
    // memory.
    vevuvi::testing::waitFor(get(u"/api/v1/app-updates/check"_s));
    vevuvi::testing::waitFor(get(u"/api/v1/app-updates/check"_s));
    const QString created = storage->entries.value(kDeviceKey);
    EXPECT_TRUE(ClientDeviceMetadata::isValidDeviceId(created));
    EXPECT_EQ(storage->calls.count(u"write "_s + kDeviceKey), 1);
    EXPECT_EQ(storage->calls.count(u"read "_s + kDeviceKey), 1);

    stack = makeStack(true); // a restart over the same secure storage
    vevuvi::testing::waitFor(get(u"/api/v1/app-updates/check"_s));
    EXPECT_EQ(storage->calls.count(u"write "_s + kDeviceKey), 1);

    // The stored id is spoiled before the new stack is built, because a running stack would go on
    // using the id it already has.
    storage->entries.insert(kDeviceKey, u"not-a-device-id"_s);
    stack = makeStack(true);
    vevuvi::testing::waitFor(get(u"/api/v1/app-updates/check"_s));
    const QString replaced = storage->entries.value(kDeviceKey);
    EXPECT_TRUE(ClientDeviceMetadata::isValidDeviceId(replaced));
    EXPECT_NE(replaced, created);

    ASSERT_EQ(server.log().size(), 4);
    EXPECT_EQ(server.log()[0].header("X-Vevuvi-Device-Id"), created.toUtf8());
    EXPECT_EQ(server.log()[1].header("X-Vevuvi-Device-Id"), created.toUtf8());
    EXPECT_EQ(server.log()[2].header("X-Vevuvi-Device-Id"), created.toUtf8());
    EXPECT_EQ(server.log()[3].header("X-Vevuvi-Device-Id"), replaced.toUtf8());
}

TEST_F(NetworkStackTest, Retry_Get503Twice_SucceedsAfter400And800MsWithThreeRequestsLogged)
{
    server.script("GET", kThings,
                  {FakeServerAnswer::empty(503), FakeServerAnswer::empty(503),
                   FakeServerAnswer::json(200, Value(ValueMap{{u"ok"_s, true}}))});
    // The task starts at once and is kept in a variable, so that the test can move the fake time
    // while the call is pending.
    QCoro::Task<Value> call = get(kThings);

    waitForRetryWait(1, 400ms);
    // Stops 1 ms short of the wait. The event loop is then given a few turns, so that a retry sent
    // too early would show up in the count.
    timers->advance(399ms);
    pumpTurns();
    EXPECT_EQ(server.log().size(), 1);
    timers->advance(1ms);
    waitForRetryWait(2, 800ms);
    timers->advance(800ms);

    EXPECT_EQ(vevuvi::testing::waitFor(call), Value(ValueMap{{u"ok"_s, true}}));
    EXPECT_EQ(server.requestsTo("GET", kThings).size(), 3);
    // Retry comes before logging in the chain, so each attempt writes its own request entry, while
    // only the last one gets an answer entry. The newline and the space that end the prefixes keep
    // longer paths from matching.
    EXPECT_EQ(entriesStartingWith(u"→ GET /api/v1/things\n"_s).size(), 3);
    EXPECT_EQ(entriesStartingWith(u"← 200 /api/v1/things "_s).size(), 1);
}

TEST_F(NetworkStackTest, Retry_Get503ThreeTimes_FailsWithTheThird)
{
    // Each answer has its own request id, which lets the test tell that the reported failure is
    // the third one.
    server.script("GET", kThings,
                  {FakeServerAnswer::empty(503, {{"X-Request-Id", "r-1"}}),
                   FakeServerAnswer::empty(503, {{"X-Request-Id", "r-2"}}),
                   FakeServerAnswer::empty(503, {{"X-Request-Id", "r-3"}})});
    QCoro::Task<Value> call = get(kThings);
    waitForRetryWait(1, 400ms);
    timers->advance(400ms);
    waitForRetryWait(2, 800ms);
    timers->advance(800ms);
    try {
        vevuvi::testing::waitFor(call);
        FAIL() << "succeeded";
    } catch (const NetworkException &failure) {
        EXPECT_EQ(failure.kind(), NetworkFailureKind::server);
        EXPECT_EQ(failure.statusCode(), 503);
        // The flag describes the kind of failure, not the attempts left: it stays true although
        // the client has given up.
        EXPECT_TRUE(failure.isRetryable());
        EXPECT_EQ(failure.metadata().value(Value(u"requestId"_s)), Value(u"r-3"_s));
    }
    EXPECT_EQ(server.log().size(), 3);
}

TEST_F(NetworkStackTest, Retry_WritesAreSentOnce)
{
    for (const QByteArray method : {"POST", "PUT", "PATCH"})
        server.script(method, kThings, {FakeServerAnswer::empty(503)});
    // Mind the argument order below: post takes the decoder before the body, put and patch take
    // the body first.
    const Value body(ValueMap{{u"n"_s, 1}});
    EXPECT_THROW(vevuvi::testing::waitFor(stack.apiClient->post<Value>(kThings, passThrough, body)), NetworkException);
    EXPECT_THROW(vevuvi::testing::waitFor(stack.apiClient->put<Value>(kThings, body, passThrough)), NetworkException);
    EXPECT_THROW(vevuvi::testing::waitFor(stack.apiClient->patch<Value>(kThings, body, passThrough)), NetworkException);
    EXPECT_EQ(server.log().size(), 3);
    // No timer is left, so no repeat is still waiting to be sent after the count above.
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

TEST_F(NetworkStackTest, Retry_RetryAfterWaitsAtMost4s)
{
    // The server asks for 30 s, but the wait is cut to 4 s: nothing is sent at 3999 ms, and the
    // second request goes out at 4000 ms.
    server.script("GET", kThings,
                  {FakeServerAnswer::empty(429, {{"Retry-After", "30"}}), FakeServerAnswer::json(200, Value(1))});
    QCoro::Task<Value> call = get(kThings);
    waitForRetryWait(1, 4s);
    timers->advance(3999ms);
    pumpTurns();
    EXPECT_EQ(server.log().size(), 1);
    timers->advance(1ms);
    EXPECT_EQ(vevuvi::testing::waitFor(call), Value(1));
    EXPECT_EQ(server.log().size(), 2);
}

TEST_F(NetworkStackTest, VerboseLog_RedactsEverySensitiveHeaderKeyAndQueryValueAndNeverABody)
{
    // Signing in gives the request a real bearer token, which the search at the end must not find.
    signIn();
    server.on("POST", kThings, [](const FakeServerRequest &) {
        return FakeServerAnswer::json(200, Value(ValueMap{{u"answerSecret"_s, u"answer-body-text"_s}}));
    });
    ApiRequestOptions options;
    options.headers = {{"Cookie", "sid=cookie-value"},
                       {"X-Api-Key", "api-key-value"},
                       {"X-Vevuvi-File-Name", "private-file.pdf"},
                       {"X-Upload-Token", "upload-token-value"}};
    const QueryParameters query{{u"code"_s, Value(u"otp-value"_s)},
                                {u"password"_s, Value(u"password-value"_s)},
                                {u"tokenType"_s, Value(u"bearer"_s)},
                                {u"blob"_s, Value::bytes("12345")}};
    vevuvi::testing::waitFor(stack.apiClient->post<Value>(
        kThings, passThrough, Value(ValueMap{{u"note"_s, u"request-body-text"_s}}), query, options));

    const QStringList requests = entriesStartingWith(u"→ POST "_s);
    ASSERT_EQ(requests.size(), 1);
    const QString &entry = requests.first();
    EXPECT_TRUE(entry.startsWith(
        u"→ POST /api/v1/things?code=***&password=***&tokenType=bearer&blob=<binary:5 bytes>\nheaders={"_s))
        << entry.toStdString();
    for (const char *shown : {"Authorization: ***", "Cookie: ***", "X-Api-Key: ***", "X-Vevuvi-File-Name: ***",
                              "X-Upload-Token: ***", "X-Vevuvi-Device-Id: ***", "X-Vevuvi-Client: qt"})
        EXPECT_TRUE(entry.contains(QString::fromLatin1(shown))) << shown;
    // The answer entry repeats the query, so it has to be redacted there as well.
    EXPECT_EQ(entriesStartingWith(u"← 200 /api/v1/things?code=***&password=***&tokenType=bearer"_s).size(), 1);

    const QString all = log.join(u'\n');
    // Covers keys as well as values: answerSecret is a key in the answer's body, and no part of a
    // body may be logged.
    for (const QString &secret :
         {pair.accessToken, pair.refreshToken, storage->entries.value(kDeviceKey), u"cookie-value"_s,
          u"api-key-value"_s, u"private-file"_s, u"upload-token-value"_s, u"otp-value"_s, u"password-value"_s,
          u"request-body-text"_s, u"answer-body-text"_s, u"answerSecret"_s})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

TEST_F(NetworkStackTest, NotVerbose_LogsNothing)
{
    // Replaced before signIn, since the session is saved into the token manager of the current
    // stack.
    stack = makeStack(false);
    signIn();
    server.script("GET", kThings, {FakeServerAnswer::empty(404)});
    vevuvi::testing::waitFor(get(QString::fromUtf16(FakeAuthRoutes::echoPath)));
    EXPECT_THROW(vevuvi::testing::waitFor(get(kThings)), NetworkException);
    // Both requests did reach the server, so the empty log is not just a lack of traffic.
    EXPECT_EQ(server.log().size(), 2);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
} // namespace vevuvi::testing
