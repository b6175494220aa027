/*
 * Checks the authentication step over scripted wires: which requests get a bearer token, when a
 * refresh precedes sending, and whether a 401 leads to a refresh, a replay or a plain failure. A
 * test prepares the store and the wires, sends through the main client and then asserts on the two
 * request logs and on the stored session. The length of the main log shows whether a replay took
 * place, and the length of the refresh log whether a refresh was made. The closing table covers
 * the session id read from a token, which decides whether a replay is allowed.
 */
#include "auth_fixture.h"

#include "core/errors/network_exception.h"

#include "core/shared/json.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

class AuthInterceptorTest : public AuthFixture {
protected:
    // Runs the call to its end; a failed call comes out of wait as a thrown HttpFailure, which
    // fetchFailure relies on.
    HttpResponse fetch(HttpRequest r = request()) { return wait(mainClient->fetch(std::move(r))); }

    HttpFailure fetchFailure(HttpRequest r = request())
    {
        try {
            fetch(std::move(r));
        } catch (const HttpFailure &failure) {
            return failure;
        }
        // ADD_FAILURE marks the test as failed but goes on, because gtest's fatal assertions only
        // compile in functions returning void. The caller then gets a placeholder of kind unknown,
        // so its own checks may fail as well.
        ADD_FAILURE() << "the request succeeded";
        return HttpFailure(HttpFailureKind::unknown, HttpRequest{});
    }

    // A 401 with this code asks the user to sign in again, which a new token pair would not cure,
    // so it has to be passed on without a refresh.
    static Value recentLoginBody()
    {
        return Value(ValueMap{{u"detail"_s, ValueMap{{u"code"_s, u"recent_login_required"_s},
                                                     {u"message"_s, u"Recent authentication required."_s}}}});
    }
};

TEST_F(AuthInterceptorTest, SignedIn_RequestCarriesTheStoredToken)
{
    const StoredTokenSession s = session(u"s1"_s, 1);
    store(s);
    fetch();
    ASSERT_EQ(mainWire->requests().size(), 1);
    const HttpRequest &sent = mainWire->requests().first();
    EXPECT_EQ(bearerOf(sent), bearer(s.accessToken));
    // The token used is also noted in extra, apart from the header. The replay test checks the
    // same key for the renewed token.
    EXPECT_EQ(sent.extra.value(u"vevuviAccessTokenAttempt"_s), Value(s.accessToken));
    EXPECT_TRUE(refreshWire->requests().isEmpty());
}

TEST_F(AuthInterceptorTest, NoTokenOnExcludedPathsSkippedOrOwnAuthorization)
{
    store(session(u"s1"_s, 1, 30s)); // would need a refresh if anything asked for it
    answerRefreshes(u"s1"_s, 2);
    HttpRequest skipped = request();
    skipped.extra.insert(u"skipAuthentication"_s, true);
    HttpRequest own = request();
    // The name is in lower case here while bearerOf asks for "Authorization", so this row also
    // depends on header names being matched regardless of case.
    setHeader(own.headers, "authorization", "Bearer caller");
    const struct {
        const char *what;
        HttpRequest request;
        QByteArray expected;
    } cases[] = {
        {"sign-in path", request(u"/api/v1/auth/password/login"_s, u"POST"_s), {}},
        {"refresh path", request(u"/api/v1/auth/session/refresh"_s, u"POST"_s), {}},
        {"update check", request(u"/api/v1/app-updates/check"_s), {}},
        {"full address of an excluded path", request(u"http://api.test/api/v1/auth/google/login"_s, u"POST"_s), {}},
        {"excluded path with a query", request(u"/api/v1/auth/email/verify?token=x"_s, u"POST"_s), {}},
        {"skipAuthentication", skipped, {}},
        {"caller's own Authorization", own, "Bearer caller"},
    };
    for (const auto &c : cases) {
        // With nothing scripted the main wire answers with success, so the rows differ only in the
        // header that was sent.
        fetch(c.request);
        EXPECT_EQ(bearerOf(mainWire->requests().last()), c.expected) << c.what;
    }
    EXPECT_TRUE(refreshWire->requests().isEmpty());
}

TEST_F(AuthInterceptorTest, IsExcluded_ExactPathPartOnly)
{
    // Scheme, host and query do not count, and what is left must match exactly, including case. A
    // trailing slash or a shorter path such as /api/v1/auth/session is therefore not excluded and
    // is treated like any protected path.
    const struct {
        QString path;
        bool excluded;
    } cases[] = {
        {u"/api/v1/auth/google/login"_s, true},
        {u"https://api.example/api/v1/auth/username/register"_s, true},
        {u"/api/v1/auth/session/refresh?x=1"_s, true},
        {u"/api/v1/auth/google/login/"_s, false},
        {u"/API/v1/auth/google/login"_s, false},
        {u"/api/v1/auth/session"_s, false},
        {u"/api/v1/tasks"_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AuthInterceptor::isExcluded(c.path), c.excluded) << qPrintable(c.path);
}

TEST_F(AuthInterceptorTest, TwoRequestsNearExpiry_OneRefreshAndBothCarryTheNewToken)
{
    store(session(u"s1"_s, 1, 90s));
    ScriptedHttpTransport::Answer held;
    held.body = pairBody(token(u"s1"_s, 2), token(u"s1"_s, 2, u"refresh"_s));
    // Holding the answer keeps the refresh unfinished until release is called, so the second
    // request arrives while the first is still waiting for it. Answered at once, the refresh could
    // be over before the second request began, and sharing it would go untested.
    held.hold = true;
    refreshWire->push(held);

    // QCoro tasks start running when they are called, so both requests are under way before
    // release and the waits below only collect their results.
    auto first = mainClient->fetch(request());
    auto second = mainClient->fetch(request(u"/api/v1/habits"_s));
    refreshWire->release();
    wait(std::move(first));
    wait(std::move(second));

    EXPECT_EQ(refreshWire->requests().size(), 1);
    ASSERT_EQ(mainWire->requests().size(), 2);
    for (const HttpRequest &sent : mainWire->requests())
        EXPECT_EQ(bearerOf(sent), bearer(token(u"s1"_s, 2)));
}

TEST_F(AuthInterceptorTest, FailedRefreshBeforeSending_GoesOnWithTheTokenWhileItLasts)
{
    const StoredTokenSession s = session(u"s1"_s, 1, 90s);
    store(s);
    // A refresh that fails ahead of sending does not stop the request: the old token still has 90
    // s left and goes out with it.
    refreshWire->pushFailure(HttpFailureKind::badCertificate);
    fetch();
    EXPECT_EQ(bearerOf(mainWire->requests().last()), bearer(s.accessToken));

    // Advancing by exactly the 90 s that were left puts the clock on the moment of expiry, which
    // already counts as expired. The request is still sent, but without an Authorization header.
    clock->advance(90s);
    fetch();
    EXPECT_FALSE(hasHeader(mainWire->requests().last().headers, "Authorization"));
}

TEST_F(AuthInterceptorTest, UnreadableStore_RefusesTheRequestBeforeSending)
{
    // The entry is written past the token manager, so it is the read that fails. Sending without a
    // token would hide the broken store, so the request is refused: there is no response, because
    // nothing was sent, and the read error is kept as the cause.
    storage->entries.insert(QString::fromUtf16(TokenManager::storageKey), u"not json"_s);
    const HttpFailure failure = fetchFailure();
    EXPECT_EQ(failure.kind(), HttpFailureKind::unknown);
    EXPECT_EQ(failure.message(), u"Unable to prepare authenticated request."_s);
    EXPECT_FALSE(failure.response());
    EXPECT_TRUE(failure.cause());
    EXPECT_TRUE(mainWire->requests().isEmpty());
}

TEST_F(AuthInterceptorTest, Unauthorized_OneForcedRefreshAndOneReplayInTheSameSession)
{
    const StoredTokenSession s = session(u"s1"_s, 1);
    store(s);
    // The answers are used in order: 401 for the first attempt, 200 for the replay. The token
    // still has 15 minutes, so the only refresh counted below is the one forced by the 401.
    mainWire->push(status(401));
    mainWire->push(status(200, Value(ValueMap{{u"ok"_s, true}})));
    answerRefreshes(u"s1"_s, 2);

    const HttpResponse answer = fetch();
    EXPECT_EQ(answer.data.get(u"ok"_s), Value(true));
    EXPECT_EQ(refreshWire->requests().size(), 1);
    ASSERT_EQ(mainWire->requests().size(), 2);
    const HttpRequest &replay = mainWire->requests().at(1);
    EXPECT_EQ(bearerOf(replay), bearer(token(u"s1"_s, 2)));
    // The mark is found on the replay, and later tests use it to answer a replay differently from
    // a first attempt.
    EXPECT_EQ(replay.extra.value(u"vevuviAuthRetry"_s), Value(true));
    EXPECT_EQ(replay.extra.value(u"vevuviAccessTokenAttempt"_s), Value(token(u"s1"_s, 2)));
    EXPECT_EQ(AuthInterceptor::sessionIdOf(token(u"s1"_s, 2)), u"s1"_s);
}

TEST_F(AuthInterceptorTest, UnauthorizedWhileTokenChangedInTheSameSession_ReplaysWithoutRefreshing)
{
    store(session(u"s1"_s, 1));
    const StoredTokenSession rotated = session(u"s1"_s, 2);
    const StoredTokenSession foreign = session(u"s2"_s, 3);
    // The first round puts serial 2 of the same session in the store, the second serial 3 of
    // session s2. Only the first may lead to a replay, since repeating a request under another
    // session could carry it out for a different user.
    for (const StoredTokenSession *meanwhile : {&rotated, &foreign}) {
        store(session(u"s1"_s, 1));
        mainWire->setHandler([&, meanwhile](const HttpRequest &sent) -> std::optional<ScriptedHttpTransport::Answer> {
            // Just the token of serial 1 is rejected, and the store is changed at that moment, so
            // the pair differs by the time the 401 is handled. Writing to the entries directly
            // means the change does not pass through the token manager.
            if (bearerOf(sent) == bearer(token(u"s1"_s, 1))) {
                // Another request rotated the pair while this one was under way.
                storage->entries.insert(QString::fromUtf16(TokenManager::storageKey),
                                        toJson(Value(meanwhile->toJson())));
                return status(401);
            }
            return status(200);
        });
        // The wire's log grows over both rounds, so requests are counted from here.
        const qsizetype before = mainWire->requests().size();
        if (meanwhile == &rotated) {
            // The request went out with serial 1 and serial 2 is now stored for the same session,
            // so the stored token is used at once and a refresh would only rotate the pair
            // needlessly.
            fetch();
            ASSERT_EQ(mainWire->requests().size(), before + 2);
            EXPECT_EQ(bearerOf(mainWire->requests().last()), bearer(rotated.accessToken));
        } else {
            // The stored token belongs to another server session now: no replay.
            EXPECT_EQ(fetchFailure().response()->statusCode, 401);
            EXPECT_EQ(mainWire->requests().size(), before + 1);
        }
    }
    EXPECT_TRUE(refreshWire->requests().isEmpty());
}

TEST_F(AuthInterceptorTest, UnauthorizedPassedOnWithoutRefreshing)
{
    HttpRequest skipped = request();
    skipped.extra.insert(u"skipAuthentication"_s, true);
    const struct {
        const char *what;
        bool signedIn;
        HttpRequest request;
        Value body;
    } cases[] = {
        {"request without a token", false, request(), {}},
        {"recent login required", true, request(), recentLoginBody()},
        {"excluded path", true, request(u"/api/v1/auth/password/login"_s, u"POST"_s), {}},
        {"skipAuthentication", true, skipped, {}},
    };
    for (const auto &c : cases) {
        // Rows start from an empty store; otherwise the session of an earlier row would sign in a
        // row that is meant to have no token.
        storage->entries.clear();
        const StoredTokenSession s = session(u"s1"_s, 1);
        if (c.signedIn)
            store(s);
        // The handler refers to the current row and is replaced in the next round before another
        // request is sent, so it is not called with a row that is gone.
        mainWire->setHandler([&c](const HttpRequest &) { return std::optional(status(401, c.body)); });
        const qsizetype before = mainWire->requests().size();
        const HttpFailure failure = fetchFailure(c.request);
        ASSERT_TRUE(failure.response()) << c.what;
        EXPECT_EQ(failure.response()->statusCode, 401) << c.what;
        EXPECT_EQ(mainWire->requests().size(), before + 1) << c.what;
        // The store is compared as well: a 401 that is passed on neither renews the session nor
        // clears it.
        EXPECT_EQ(stored(), c.signedIn ? std::optional(s) : std::nullopt) << c.what;
    }
    EXPECT_TRUE(refreshWire->requests().isEmpty());
}

TEST_F(AuthInterceptorTest, TokenWithoutSessionId_ForcedRefreshButNoReplay)
{
    StoredTokenSession s = session(u"s1"_s, 1);
    // The refresh goes ahead and its new token does carry s1, but the rejected token has no id to
    // compare it with. The two cannot be shown to belong to one session, so the request is not
    // repeated and its own 401 is returned.
    s.accessToken = FakeAuthRoutes::makeToken(std::nullopt, u"access"_s, 1);
    store(s);
    mainWire->pushStatus(401);
    answerRefreshes(u"s1"_s, 2);
    EXPECT_EQ(fetchFailure().response()->statusCode, 401);
    EXPECT_EQ(refreshWire->requests().size(), 1);
    EXPECT_EQ(mainWire->requests().size(), 1);
}

TEST_F(AuthInterceptorTest, FailedForcedRefresh_PassesTheRefreshFaultOnAndKeepsTheSession)
{
    const StoredTokenSession s = session(u"s1"_s, 1);
    store(s);
    mainWire->pushStatus(401);
    refreshWire->pushStatus(500);
    const HttpFailure failure = fetchFailure();
    // The caller does not get the original 401 here: the failure has no response and holds the
    // fault of the refresh as its cause, so a server error is not mistaken for a rejected sign-in.
    EXPECT_FALSE(failure.response());
    ASSERT_TRUE(failure.cause());
    try {
        // An exception_ptr can be examined only by rethrowing it, and the catch-all turns a fault
        // of another type into a test failure.
        std::rethrow_exception(failure.cause());
    } catch (const NetworkException &fault) {
        EXPECT_EQ(fault.kind(), NetworkFailureKind::server);
        EXPECT_EQ(fault.statusCode(), 500);
    } catch (...) {
        ADD_FAILURE() << "the cause is not the refresh's fault";
    }
    EXPECT_EQ(mainWire->requests().size(), 1);
    // A 500 says nothing about whether the refresh token is still good, so the session stays for a
    // later try.
    EXPECT_EQ(stored(), s);
}

TEST_F(AuthInterceptorTest, ReplayRejectedAgain_FailsTheCallAndKeepsTheRenewedSession)
{
    // The renewed token is still stored: kept, the call fails with the replay's 401.
    store(session(u"s1"_s, 1));
    mainWire->pushStatus(401);
    answerRefreshes(u"s1"_s, 2);
    EXPECT_EQ(fetchFailure().response()->statusCode, 401);
    EXPECT_EQ(mainWire->requests().size(), 2);
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->accessToken, token(u"s1"_s, 2));

    // Another writer replaced it meanwhile: kept.
    store(session(u"s1"_s, 10));
    const StoredTokenSession other = session(u"s3"_s, 30);
    answerRefreshes(u"s1"_s, 11);
    // The store is switched to s3 when the replay arrives, that is, after the refresh has saved
    // serial 11. Clearing the store on the second 401 would then delete a session that the
    // rejected token does not belong to.
    mainWire->setHandler([&](const HttpRequest &sent) -> std::optional<ScriptedHttpTransport::Answer> {
        if (sent.extra.value(u"vevuviAuthRetry"_s) == Value(true))
            storage->entries.insert(QString::fromUtf16(TokenManager::storageKey), toJson(Value(other.toJson())));
        return status(401);
    });
    EXPECT_EQ(fetchFailure().response()->statusCode, 401);
    EXPECT_EQ(stored(), other);

    // A replay answered "recent_login_required" clears nothing.
    store(session(u"s1"_s, 20));
    // Serials 20 and 21 are used nowhere earlier in this test, so the final comparison cannot be
    // met by a token left over from the parts above.
    answerRefreshes(u"s1"_s, 21);
    mainWire->setHandler([&](const HttpRequest &sent) -> std::optional<ScriptedHttpTransport::Answer> {
        if (sent.extra.value(u"vevuviAuthRetry"_s) == Value(true))
            return status(401, recentLoginBody());
        return status(401);
    });
    EXPECT_EQ(fetchFailure().response()->statusCode, 401);
    EXPECT_EQ(stored()->accessToken, token(u"s1"_s, 21));
}

TEST_F(AuthInterceptorTest, Failures_NeverCarryTokens)
{
    const StoredTokenSession s = session(u"s1"_s, 1);
    store(s);
    mainWire->pushStatus(401);
    answerRefreshes(u"s1"_s, 2);
    const HttpFailure failure = fetchFailure();
    // A failure is built around the request, whose header held a token, so its text is a place
    // where one could slip out. The list has the rejected access token, its refresh token and the
    // renewed access token sent with the replay.
    for (const QString &secret : {s.accessToken, s.refreshToken, token(u"s1"_s, 2)})
        EXPECT_FALSE(failure.toString().contains(secret));
}

TEST(AuthInterceptorSessionId, Table)
{
    // Encodes one part of a token in the form JWTs use: URL-safe Base64 without the trailing "="
    // signs.
    const auto part = [](const QByteArray &json) {
        return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    const QString head = part(R"({"alg":"none"})");
    // The third part is filler, since only the number of parts matters to the result.
    // {"sid":"abc"} has 13 bytes, so its padded form ends in "==" and must read like the unpadded
    // one. A number is taken as text, 42 giving "42", while an empty sid counts as none. The
    // payload containing "+" is written out because the helper emits the URL-safe alphabet, which
    // uses "-" instead.
    const struct {
        const char *what;
        QString token;
        std::optional<QString> sessionId;
    } cases[] = {
        {"unpadded", head + u'.' + part(R"({"sid":"abc"})") + u".sig"_s, u"abc"_s},
        {"padded",
         head + u'.' + QString::fromLatin1(QByteArray(R"({"sid":"abc"})").toBase64(QByteArray::Base64UrlEncoding))
             + u".sig"_s,
         u"abc"_s},
        {"url-safe characters", head + u'.' + part(R"({"sid":"~~~>>>"})") + u".s"_s, u"~~~>>>"_s},
        {"number sid", head + u'.' + part(R"({"sid":42})") + u".s"_s, u"42"_s},
        {"Persian sid", head + u'.' + part(u"{\"sid\":\"نشست\"}"_s.toUtf8()) + u".s"_s, u"نشست"_s},
        {"empty sid", head + u'.' + part(R"({"sid":""})") + u".s"_s, std::nullopt},
        {"no sid", head + u'.' + part(R"({"sub":"u"})") + u".s"_s, std::nullopt},
        {"two parts", head + u'.' + part(R"({"sid":"abc"})"), std::nullopt},
        {"four parts", head + u'.' + part(R"({"sid":"abc"})") + u".s.t"_s, std::nullopt},
        {"standard Base64 alphabet", head + u".eyJzaWQiOiJ+fn4+Pj4ifQ.s"_s, std::nullopt},
        {"not Base64", head + u".!!!.s"_s, std::nullopt},
        {"not UTF-8", head + u'.' + part(QByteArray("{\"sid\":\"\xff\"}")) + u".s"_s, std::nullopt},
        {"not JSON", head + u'.' + part("sid=abc") + u".s"_s, std::nullopt},
        {"JSON list", head + u'.' + part(R"(["abc"])") + u".s"_s, std::nullopt},
        {"empty", QString(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AuthInterceptor::sessionIdOf(c.token), c.sessionId) << c.what;

    // These two differ in n and so are different tokens, as before and after a rotation, but they
    // share one sid.
    const QString a = head + u'.' + part(R"({"sid":"x","n":1})") + u".s"_s;
    const QString b = head + u'.' + part(R"({"sid":"x","n":2})") + u".s"_s;
    const QString none = head + u'.' + part(R"({"n":3})") + u".s"_s;
    EXPECT_TRUE(AuthInterceptor::sameServerSession(a, b));
    // Two missing ids would be equal as empty optionals, yet they must not count as the same
    // session, or tokens without an id would allow a replay.
    EXPECT_FALSE(AuthInterceptor::sameServerSession(none, none));
    EXPECT_FALSE(AuthInterceptor::sameServerSession(a, none));
}

} // namespace
} // namespace vevuvi::testing
