/*
 * Runs the whole network stack against a fake server over loopback, so that refreshing, replaying,
 * storing and error mapping are tested together. Traffic needs the real event loop, which wait and
 * pumpUntil drive, while token expiry and time-outs follow a fake clock and fake timers that the
 * test moves. Tests expire or revoke tokens on the server side or script its refresh answers, then
 * send through the API client. They compare the server's counters and request log with the session
 * the client has stored. A second token manager over the same storage stands for a restart of the
 * application.
 */
#include "core/errors/network_exception.h"
#include "core/network/auth_interceptor.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/network/session_refresh_coordinator.h"
#include "core/security/token_manager.h"
#include "core/shared/json.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// A task run to its end in the background, so the test can move fake time meanwhile.
struct Background {
    // Set last, so once it is true either answer or error has been filled in.
    bool done = false;
    std::optional<HttpResponse> answer;
    std::exception_ptr error;
};

// Both parameters are taken by value so that the coroutine frame owns the task and a share of the
// result. Its own task can then be dropped, as start does, and QCoro still runs the coroutine to
// its end.
QCoro::Task<void> runInBackground(QCoro::Task<HttpResponse> task, std::shared_ptr<Background> into)
{
    try {
        into->answer = co_await task;
    } catch (...) {
        // The exception is kept instead of passed on because nobody awaits this coroutine; a test
        // looks at error once done is set.
        into->error = std::current_exception();
    }
    into->done = true;
}

// The whole server client as the shell builds it, against the fake server over loopback.
class AuthLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base address is read after the server has started, which is why the stack is built
        // here and not in a member initialiser. If the start fails, ASSERT_TRUE leaves SetUp and
        // gtest does not run the test body.
        ASSERT_TRUE(server.start());
        stack =
            buildNetworkStack({server.baseUrl(), u"1.0.0+1"_s, false}, storage, clock, timers, networkInfo, {}, uuids);
    }

    // Declared first because routes is bound to it, and so destroyed last, after the stack that
    // talks to it.
    FakeApiServer server;
    FakeAuthRoutes routes{server};
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeNetworkInfo> networkInfo = std::make_shared<FakeNetworkInfo>();
    std::shared_ptr<FakeUuidService> uuids = std::make_shared<FakeUuidService>();
    NetworkStack stack;

    TokenManager &tokens() { return *stack.tokenManager; }

    // Signs in on the server and stores the pair; its access token then ends in `accessLeft`.
    FakeAuthRoutes::IssuedPair signIn(Duration accessLeft = 10min)
    {
        const FakeAuthRoutes::IssuedPair pair = routes.signIn();
        const Duration lifetime = std::chrono::seconds(pair.accessTokenExpiresIn);
        // The session is saved as if it had been received earlier. With a lifetime of 900 s and
        // 100 s to be left, that moment is 800 s before now, and 900 s after it is 100 s from now.
        // Only the client's record is shifted, so the server does not treat the token as expired
        // on this account.
        wait(tokens().saveSession(routes.sessionOf(pair, clock->peek().subtract(lifetime - accessLeft))));
        return pair;
    }

    QCoro::Task<HttpResponse> send(const QString &path, const QString &method = u"GET"_s)
    {
        // This function is not a coroutine: it reads its reference parameters before it returns
        // the client's task. With a co_await in here they could dangle, since echo passes a
        // temporary string as the path.
        HttpRequest request;
        request.method = method;
        request.path = path;
        return stack.apiClient->send(std::move(request));
    }

    QCoro::Task<HttpResponse> echo() { return send(QString::fromUtf16(FakeAuthRoutes::echoPath)); }

    QList<FakeServerRequest> echoes() const
    {
        return server.requestsTo("GET", QString::fromUtf16(FakeAuthRoutes::echoPath));
    }

    static QByteArray bearerOf(const FakeServerRequest &request)
    {
        return request.header("Authorization").value_or(QByteArray());
    }

    QByteArray storedBearer()
    {
        const std::optional<StoredTokenSession> session = wait(tokens().readSession());
        // Gives the header value the stored session stands for, or an empty array when nobody is
        // signed in.
        return session ? "Bearer " + session->accessToken.toUtf8() : QByteArray();
    }

    std::shared_ptr<Background> start(QCoro::Task<HttpResponse> task)
    {
        auto outcome = std::make_shared<Background>();
        runInBackground(std::move(task), outcome);
        return outcome;
    }
};

TEST_F(AuthLoopbackTest, TwoConcurrentRequestsNearExpiry_OneRefreshAndBothCarryTheNewToken)
{
    // With 100 s left a refresh is due before sending; with the default of 10 minutes it is not.
    const FakeAuthRoutes::IssuedPair pair = signIn(100s);
    auto first = echo();
    auto second = echo();
    const HttpResponse a = wait(std::move(first));
    const HttpResponse b = wait(std::move(second));

    EXPECT_EQ(routes.refreshCalls(), 1);
    // Read after both calls have ended, so this is the renewed token. The next check makes sure it
    // really changed, without which the comparison of the headers would prove nothing.
    const QByteArray fresh = storedBearer();
    EXPECT_NE(fresh, "Bearer " + pair.accessToken.toUtf8());
    ASSERT_EQ(echoes().size(), 2);
    for (const FakeServerRequest &request : echoes())
        EXPECT_EQ(bearerOf(request), fresh);
    // The server names the session it saw in the token, so equal ids show that the refresh stayed
    // within the session that was signed in.
    EXPECT_EQ(a.data.get(u"sessionId"_s), Value(pair.sessionId));
    EXPECT_EQ(b.data.get(u"sessionId"_s), Value(pair.sessionId));
}

TEST_F(AuthLoopbackTest, Unauthorized_OneForcedRefreshAndOneReplayInTheSameServerSession)
{
    const FakeAuthRoutes::IssuedPair pair = signIn();
    // The server ends the token early while the client still counts 10 minutes, so only the 401
    // can cause the refresh.
    routes.expireAccessToken(pair.accessToken);

    const HttpResponse answer = wait(echo());
    EXPECT_EQ(answer.statusCode, 200);
    EXPECT_EQ(answer.data.get(u"sessionId"_s), Value(pair.sessionId));
    EXPECT_EQ(routes.refreshCalls(), 1);
    ASSERT_EQ(echoes().size(), 2);
    EXPECT_EQ(bearerOf(echoes().at(0)), "Bearer " + pair.accessToken.toUtf8());
    EXPECT_EQ(bearerOf(echoes().at(1)), storedBearer());
    const StoredTokenSession stored = *wait(tokens().readSession());
    EXPECT_EQ(AuthInterceptor::sessionIdOf(stored.accessToken), pair.sessionId);
}

TEST_F(AuthLoopbackTest, RecentLoginRequired_PassedOnWithoutRefreshing)
{
    signIn();
    const std::optional<StoredTokenSession> before = wait(tokens().readSession());
    routes.setRequireRecentLogin(true);
    try {
        wait(echo());
        FAIL() << "the request succeeded";
    } catch (const NetworkException &error) {
        // Calls through the API client fail with a NetworkException, where the interceptor tests
        // see an HttpFailure. The code from the response body is kept, so a caller can tell this
        // 401 from a session that has ended.
        EXPECT_EQ(error.kind(), NetworkFailureKind::unauthorized);
        EXPECT_EQ(error.code(), u"recent_login_required"_s);
        EXPECT_EQ(error.statusCode(), 401);
    }
    EXPECT_EQ(routes.refreshCalls(), 0);
    EXPECT_EQ(echoes().size(), 1);
    EXPECT_EQ(wait(tokens().readSession()), before);
}

TEST_F(AuthLoopbackTest, LostRefreshAnswer_ResentUnderTheSameAttemptIdAndAnsweredOnce)
{
    signIn(100s);
    // The server carries out the refresh, but the client receives an empty 503 instead of the new
    // pair and so cannot tell whether its refresh token has been used up.
    routes.loseNextRefreshAnswer(FakeServerAnswer::empty(503));

    const HttpResponse answer = wait(echo());
    EXPECT_EQ(answer.statusCode, 200);
    // Two calls under one id and a single rotation: the second call is treated as a repeat of the
    // first, not as a new refresh.
    const QStringList ids = routes.refreshAttemptIds();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids.at(0), ids.at(1));
    // Two empty ids would pass the comparison above, so emptiness is ruled out separately.
    EXPECT_FALSE(ids.at(0).isEmpty());
    // The server rotated once and gave the remembered pair again.
    EXPECT_EQ(routes.rotations(), 1);
    EXPECT_EQ(bearerOf(echoes().last()), storedBearer());
}

TEST_F(AuthLoopbackTest, AmbiguousFailureAfter20Seconds_NotResentAndTheNextRefreshGetsANewAttemptId)
{
    const FakeAuthRoutes::IssuedPair pair = signIn(100s);
    FakeServerAnswer hang;
    hang.hang = true;
    routes.interruptRefreshes({hang});

    // Started in the background because the call cannot end until fake time moves, and a plain
    // wait would block the lines that move it.
    const auto outcome = start(echo());
    ASSERT_TRUE(pumpUntil([&] { return routes.refreshCalls() == 1; }));
    pumpTurns();
    // The refresh call hangs until its 9 s receive time-out, by then 20 s after its attempt began.
    clock->advance(20s);
    // Clock and timers are separate fakes. The clock goes first, so that when the time-out fires
    // the attempt is already seen to be 20 s old, too old to be sent again. Of the token's 100 s,
    // 80 s are left, which is why the request can still go out with it.
    timers->advance(9s);
    ASSERT_TRUE(pumpUntil([&] { return outcome->done; }));
    ASSERT_FALSE(outcome->error);
    EXPECT_EQ(routes.refreshCalls(), 1);
    // The request went on with the token it still had.
    EXPECT_EQ(bearerOf(echoes().last()), "Bearer " + pair.accessToken.toUtf8());

    // With 80 s left a refresh is due again. The hung call rotated nothing, so this one accounts
    // for the single rotation, under an id of its own.
    wait(echo());
    const QStringList ids = routes.refreshAttemptIds();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(ids.at(0), ids.at(1));
    EXPECT_EQ(routes.rotations(), 1);
    EXPECT_EQ(bearerOf(echoes().last()), storedBearer());
}

TEST_F(AuthLoopbackTest, RejectedRefresh_ClearsTheSessionItWasFor)
{
    const FakeAuthRoutes::IssuedPair pair = signIn(100s);
    // Both tokens are ended on the server. If only the refresh token were revoked, the request
    // could still succeed with the access token, which has 100 s left.
    routes.revokeRefreshToken(pair.refreshToken);
    routes.expireAccessToken(pair.accessToken);
    try {
        wait(echo());
        FAIL() << "the request succeeded";
    } catch (const NetworkException &error) {
        EXPECT_EQ(error.kind(), NetworkFailureKind::unauthorized);
        // The text and the metadata are checked separately, since either could end up in a log.
        for (const QString &secret : {pair.accessToken, pair.refreshToken}) {
            EXPECT_FALSE(error.toString().contains(secret));
            EXPECT_FALSE(toJson(Value(error.metadata())).contains(secret));
        }
    }
    EXPECT_FALSE(wait(tokens().readSession()));
    // The refresh is not tried a second time after its rejection.
    EXPECT_EQ(routes.refreshCalls(), 1);
}

TEST_F(AuthLoopbackTest, RejectedRefresh_KeepsASessionStoredMeanwhile)
{
    signIn(100s);
    FakeServerAnswer rejected =
        FakeServerAnswer::json(401, Value(ValueMap{{u"detail"_s, ValueMap{{u"code"_s, u"invalid_refresh_token"_s}}}}));
    // The delay leaves time for the other sign-in to be stored before the rejection reaches the
    // client.
    rejected.delay = 100ms;
    routes.interruptRefreshes({rejected});

    const auto outcome = start(echo());
    ASSERT_TRUE(pumpUntil([&] { return routes.refreshCalls() == 1; }));
    // Another sign-in lands while the refresh call is under way.
    const FakeAuthRoutes::IssuedPair other = routes.signIn();
    const StoredTokenSession otherSession = routes.sessionOf(other, clock->peek());
    wait(tokens().saveSession(otherSession));

    ASSERT_TRUE(pumpUntil([&] { return outcome->done; }));
    ASSERT_FALSE(outcome->error);
    // The request goes on with the token found in the store after the rejection, so the server
    // sees the other session. Clearing the store without comparing sessions would have signed that
    // user out.
    EXPECT_EQ(outcome->answer->data.get(u"sessionId"_s), Value(other.sessionId));
    EXPECT_EQ(wait(tokens().readSession()), otherSession);
}

TEST_F(AuthLoopbackTest, PublicPaths_NeverCarryTheToken)
{
    // A session is stored first, so there is a token that could be sent by mistake.
    signIn();
    const QList<QPair<QString, QString>> publicCalls = {
        {u"POST"_s, u"/api/v1/auth/phone/request-otp"_s},
        {u"POST"_s, u"/api/v1/auth/phone/verify-otp"_s},
        {u"POST"_s, u"/api/v1/auth/password/register"_s},
        {u"POST"_s, u"/api/v1/auth/password/login"_s},
        {u"POST"_s, u"/api/v1/auth/email/resend-verification"_s},
        {u"POST"_s, u"/api/v1/auth/email/verify"_s},
        {u"POST"_s, u"/api/v1/auth/username/register"_s},
        {u"POST"_s, u"/api/v1/auth/username/login"_s},
        {u"POST"_s, u"/api/v1/auth/google/login"_s},
        {u"GET"_s, u"/api/v1/app-updates/check"_s},
    };
    for (const auto &[method, path] : publicCalls)
        EXPECT_EQ(wait(send(path, method)).statusCode, 200) << qPrintable(path);
    wait(echo());

    // The log must hold the public calls and the one echo, nothing more. The echo is the
    // counter-check: it does carry the header, so its absence elsewhere is not due to a missing
    // session.
    ASSERT_EQ(server.log().size(), publicCalls.size() + 1);
    for (const FakeServerRequest &request : server.log()) {
        const bool isPublic = request.path != QString::fromUtf16(FakeAuthRoutes::echoPath);
        EXPECT_EQ(request.header("Authorization").has_value(), !isPublic) << qPrintable(request.path);
    }
    EXPECT_EQ(routes.refreshCalls(), 0);
}

// ---- the session survives faults that are not the server ending it ----

bool isPersian(const QString &text)
{
    // One character between U+0600 and U+06FF, the Arabic block that holds the Persian letters, is
    // enough. A message left in English has none.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06ff; });
}

// The stored session as the next start reads it: a new token store over the same storage.
std::optional<StoredTokenSession> readAtNextStart(std::shared_ptr<FakeClockService> clock,
                                                  std::shared_ptr<FakeSecureStorage> storage)
{
    // A new manager shares no memory with the one in the stack, so the result shows what was
    // really written to storage.
    TokenManager nextStart(clock, storage);
    return wait(nextStart.readSession());
}

NetworkException waitForNetworkFailure(QCoro::Task<HttpResponse> task)
{
    try {
        wait(std::move(task));
    } catch (const NetworkException &error) {
        return error;
    }
    // A call that succeeds ends here, and gtest reports the exception as a failure of the test. A
    // failure of another type is not caught above and does the same.
    throw std::runtime_error("the request did not fail with a NetworkException");
}

TEST_F(AuthLoopbackTest, ManyCallsUnauthorizedAtOnce_OneRefreshEveryCallReplayedAndTheSessionKept)
{
    const FakeAuthRoutes::IssuedPair pair = signIn();
    routes.expireAccessToken(pair.accessToken);

    QList<std::shared_ptr<Background>> calls;
    for (int i = 0; i < 6; ++i)
        calls.append(start(echo()));
    // All six calls are started before the loop is pumped, so they go out with the same expired
    // token and their 401 answers have to share one refresh.
    ASSERT_TRUE(pumpUntil([&] { return std::all_of(calls.begin(), calls.end(), [](auto &c) { return c->done; }); }));

    for (const std::shared_ptr<Background> &call : calls) {
        ASSERT_FALSE(call->error);
        EXPECT_EQ(call->answer->statusCode, 200);
    }
    EXPECT_EQ(routes.refreshCalls(), 1);
    // Six first attempts and six replays make 12.
    EXPECT_EQ(echoes().size(), 12);
    const std::optional<StoredTokenSession> stored = wait(tokens().readSession());
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->accessToken, pair.accessToken);
    EXPECT_EQ(readAtNextStart(clock, storage), stored);
}

TEST_F(AuthLoopbackTest, CallsStillUnauthorizedAfterTheRefresh_FailAloneWithAPersianErrorAndTheSessionStays)
{
    const QString storiesPath = u"/api/v1/stories"_s;
    // This route rejects any token, the renewed one included, so a refresh succeeds but the replay
    // fails as well.
    server.on("GET", storiesPath, [](const FakeServerRequest &) {
        return FakeServerAnswer::json(
            401, Value(ValueMap{{u"detail"_s, ValueMap{{u"code"_s, u"authentication_required"_s}}}}));
    });
    const FakeAuthRoutes::IssuedPair pair = signIn();

    // A QCoro task can be moved but not copied, and std::vector accepts such elements. All three
    // calls are started before the first is waited for.
    std::vector<QCoro::Task<HttpResponse>> stories;
    for (int i = 0; i < 3; ++i)
        stories.push_back(send(storiesPath));
    for (QCoro::Task<HttpResponse> &call : stories) {
        const NetworkException error = waitForNetworkFailure(std::move(call));
        EXPECT_EQ(error.kind(), NetworkFailureKind::unauthorized);
        EXPECT_TRUE(isPersian(error.message())) << qPrintable(error.message());
    }
    // The three rejected replays cause no further refresh; otherwise one route that keeps
    // answering 401 would rotate the pair again and again.
    EXPECT_EQ(routes.refreshCalls(), 1);
    const std::optional<StoredTokenSession> stored = wait(tokens().readSession());
    ASSERT_TRUE(stored);
    EXPECT_EQ(AuthInterceptor::sessionIdOf(stored->accessToken), pair.sessionId);

    // Other calls go on with the renewed session, now and at the next start.
    EXPECT_EQ(wait(echo()).statusCode, 200);
    // The count has not moved, so the echo was accepted with the token the first refresh brought.
    EXPECT_EQ(routes.refreshCalls(), 1);
    EXPECT_EQ(readAtNextStart(clock, storage), stored);
}

TEST_F(AuthLoopbackTest, RefreshFaults_TheCallGetsTheFaultAndOnlyTheServerEndingTheSessionClearsIt)
{
    const auto drop = [] {
        FakeServerAnswer answer;
        answer.dropConnection = true;
        return answer;
    };
    // This is valid JSON with an empty access token, so it is turned down for its content, unlike
    // the "<html>" row, which cannot be parsed at all.
    const Value noPair(ValueMap{{u"accessToken"_s, u""_s}, {u"refreshToken"_s, u"r"_s}});
    const Value sessionOver(ValueMap{{u"detail"_s, ValueMap{{u"code"_s, u"invalid_refresh_token"_s}}}});
    struct Case {
        const char *what;
        QList<FakeServerAnswer> refreshAnswers;
        NetworkFailureKind kind;
        bool signedOut;
    };
    // The number of answers in a row is also the number of refresh calls expected. "offline" lists
    // two drops because a lost connection is tried once more, while the 500 and 429 rows allow a
    // single call. Only the last row has the server state that the session is over, so it alone
    // expects a sign-out.
    const QList<Case> cases = {
        {"server error", {FakeServerAnswer::empty(500)}, NetworkFailureKind::server, false},
        {"too many requests", {FakeServerAnswer::empty(429)}, NetworkFailureKind::rateLimited, false},
        {"offline", {drop(), drop()}, NetworkFailureKind::noConnection, false},
        {"answer without a pair", {FakeServerAnswer::json(200, noPair)}, NetworkFailureKind::malformedResponse, false},
        {"answer that is not JSON",
         {FakeServerAnswer::text(200, "<html>", "application/json")},
         NetworkFailureKind::malformedResponse,
         false},
        {"session over", {FakeServerAnswer::json(401, sessionOver)}, NetworkFailureKind::unauthorized, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row signs in anew, because the row before has left an access token that the server
        // no longer accepts.
        const FakeAuthRoutes::IssuedPair pair = signIn();
        const std::optional<StoredTokenSession> before = wait(tokens().readSession());
        routes.expireAccessToken(pair.accessToken);
        routes.interruptRefreshes(c.refreshAnswers);
        // The counter runs on over the rows, so the calls of this row are found by subtraction.
        const int refreshesBefore = routes.refreshCalls();

        // The token has 10 minutes left, so the refresh is forced by the 401. The error that comes
        // back describes the fault of that refresh, not the 401 that led to it.
        const NetworkException error = waitForNetworkFailure(echo());
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_TRUE(isPersian(error.message())) << qPrintable(error.message());
        EXPECT_EQ(routes.refreshCalls() - refreshesBefore, c.refreshAnswers.size());
        if (c.signedOut) {
            EXPECT_FALSE(wait(tokens().readSession()));
            EXPECT_FALSE(readAtNextStart(clock, storage));
        } else {
            // The whole session is compared, refresh token included, so the user can still renew
            // it once the fault has passed, even after a restart.
            EXPECT_EQ(wait(tokens().readSession()), before);
            EXPECT_EQ(readAtNextStart(clock, storage), before);
        }
        // The next attempt starts a new refresh attempt.
        clock->advance(30s);
    }
}

} // namespace
} // namespace vevuvi::testing
