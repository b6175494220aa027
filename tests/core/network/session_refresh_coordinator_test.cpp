/*
 * Runs the session refresh coordinator against a scripted transport, a key-value store and a clock
 * that moves on demand, all held by the fixture. A test stores a session, scripts what the wire
 * answers, waits for refresh() and then compares three results: the returned bool, the requests
 * sent and the session left in the store. The script must be in place before the call that needs
 * it. Whatever has to happen while a request is under way, such as time passing or another writer
 * replacing the session, is done inside the transport's handler. The closing table checks the
 * failure classification without the fixture.
 */
#include "auth_fixture.h"

#include "core/shared/json.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

class SessionRefreshCoordinatorTest : public AuthFixture {
protected:
    // Reads the header of the request at index call, counted from 0 over the whole test.
    // QList::at() requires a valid index, so callers first ASSERT the number of requests. A
    // missing header reads as an empty string.
    QString attemptIdOf(qsizetype call) const
    {
        return QString::fromLatin1(
            headerValue(refreshWire->requests().at(call).headers, VevuviSessionRefreshCoordinator::attemptIdHeader)
                .value_or(QByteArray()));
    }
};

TEST_F(SessionRefreshCoordinatorTest, FreshAccessToken_SendsNothingUnlessForced)
{
    // With 121 s left the access token still counts as fresh; other tests use 60 s when a refresh
    // has to be due without force.
    store(session(u"s1"_s, 1, 121s));
    EXPECT_TRUE(wait(coordinator->refresh()));
    EXPECT_TRUE(refreshWire->requests().isEmpty());

    // The first call gave true without needing an answer from the wire. The forced one does need
    // it, and token 2 in the store shows that its answer was used.
    answerRefreshes(u"s1"_s, 2);
    EXPECT_TRUE(wait(coordinator->refresh(true)));
    EXPECT_EQ(refreshWire->requests().size(), 1);
    EXPECT_EQ(stored()->accessToken, token(u"s1"_s, 2));
}

TEST_F(SessionRefreshCoordinatorTest, NoUsableSession_FalseWithoutSending)
{
    // Nothing is stored yet, and force does not help: without a refresh token there is nothing to
    // send.
    EXPECT_FALSE(wait(coordinator->refresh(true)));
    // A refresh token that ends now is expired; the session stays stored.
    const StoredTokenSession ended = session(u"s1"_s, 1, -1h, 0s);
    // Puts the serialised session directly under the manager's key, so the coordinator meets it as
    // an entry already there.
    storage->entries.insert(QString::fromUtf16(TokenManager::storageKey), toJson(Value(ended.toJson())));
    EXPECT_FALSE(wait(coordinator->refresh(true)));
    EXPECT_TRUE(refreshWire->requests().isEmpty());
    EXPECT_EQ(stored(), ended);
}

TEST_F(SessionRefreshCoordinatorTest, RefreshCall_ShapeAndStoredPair)
{
    // 60 s left makes the refresh due, so the plain refresh() below is enough to send it.
    StoredTokenSession old = session(u"s1"_s, 1, 60s);
    store(old);
    // The two lifetimes come in different forms on purpose: whole seconds as text and a number
    // with a fraction. Both must be accepted.
    refreshWire->pushStatus(200, Value(ValueMap{{u"accessToken"_s, token(u"s1"_s, 2)},
                                                {u"refreshToken"_s, u"r-2"_s},
                                                {u"accessTokenExpiresIn"_s, u"900"_s},
                                                {u"refreshTokenExpiresIn"_s, 86400.9},
                                                {u"tokenType"_s, u"Bearer"_s}}));
    EXPECT_TRUE(wait(coordinator->refresh()));

    // ASSERT rather than EXPECT, because first() on an empty list is undefined.
    ASSERT_EQ(refreshWire->requests().size(), 1);
    const HttpRequest &sent = refreshWire->requests().first();
    EXPECT_EQ(sent.method, u"POST"_s);
    EXPECT_EQ(sent.uri().toString(), u"http://api.test/api/v1/auth/session/refresh"_s);
    EXPECT_EQ(sent.body, Value(ValueMap{{u"refreshToken"_s, old.refreshToken}}));
    EXPECT_EQ(headerValue(sent.headers, "Accept"), QByteArray("application/json"));
    EXPECT_EQ(headerValue(sent.headers, "Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(headerValue(sent.headers, "X-Vevuvi-Client"), QByteArray("qt"));
    // The refresh token travels in the body alone. The call carries no access token and is marked
    // skipAuthentication.
    EXPECT_FALSE(hasHeader(sent.headers, "Authorization"));
    EXPECT_EQ(attemptIdOf(0), uuids->generated().first());
    EXPECT_EQ(sent.extra.value(u"skipAuthentication"_s), Value(true));
    // Sending and receiving may take 9 s each, 18 s together, which stays below the 20 s during
    // which an attempt id is reused.
    EXPECT_EQ(sent.sendTimeout, Duration(9s));
    EXPECT_EQ(sent.receiveTimeout, Duration(9s));

    const StoredTokenSession now = *stored();
    EXPECT_EQ(now.accessToken, token(u"s1"_s, 2));
    EXPECT_EQ(now.refreshToken, u"r-2"_s);
    EXPECT_EQ(now.accessExpiresAt, clock->peek() + 900s);
    // The fraction is dropped, not rounded: 86400.9 becomes 86400 s from the clock's present time.
    EXPECT_EQ(now.refreshExpiresAt, clock->peek() + 86400s);
    EXPECT_EQ(now.tokenType, u"Bearer"_s);
    // The answer has no field for the user, yet the new session must still belong to the same one.
    EXPECT_EQ(now.userId, old.userId);
}

TEST_F(SessionRefreshCoordinatorTest, UnacceptableAnswer_StoresNothingAndReportsFalse)
{
    // An answer is accepted only as a whole. Both tokens must be non-blank, both lifetimes
    // present, and the access lifetime above zero and strictly below the refresh lifetime, so 900
    // against 900 is already refused. Text must be a whole number: "900.5" fails here, although
    // the JSON number 86400.9 passes in the test above.
    const struct {
        const char *what;
        Value body;
    } cases[] = {
        {"equal lifetimes", pairBody(u"a2"_s, u"r2"_s, 900, 900)},
        {"access outlives refresh", pairBody(u"a2"_s, u"r2"_s, 1000, 900)},
        {"zero access lifetime", pairBody(u"a2"_s, u"r2"_s, 0, 900)},
        {"no refresh lifetime", pairBody(u"a2"_s, u"r2"_s, 900, Value())},
        {"fractional text lifetime", pairBody(u"a2"_s, u"r2"_s, u"900.5"_s, 86400)},
        {"empty access token", pairBody(u""_s, u"r2"_s)},
        {"blank refresh token", pairBody(u"a2"_s, u"  "_s)},
        {"not a map", Value(ValueList{Value(1)})},
        {"no body", Value()},
    };
    for (const auto &c : cases) {
        const StoredTokenSession old = session(u"s1"_s, 1, 60s);
        store(old);
        // Capturing c by reference is sound because the array outlives the loop and the call ends
        // within its own round.
        refreshWire->setHandler([&c](const HttpRequest &) {
            ScriptedHttpTransport::Answer answer;
            answer.body = c.body;
            return std::optional(answer);
        });
        EXPECT_FALSE(wait(coordinator->refresh())) << c.what;
        // A bad answer must not cost the user the session: the old pair stays exactly as it was.
        EXPECT_EQ(stored(), old) << c.what;
    }
}

TEST_F(SessionRefreshCoordinatorTest, ConcurrentCallers_ShareOneRefresh)
{
    store(session(u"s1"_s, 1, 60s));
    ScriptedHttpTransport::Answer held;
    held.body = pairBody(token(u"s1"_s, 2), token(u"s1"_s, 2, u"refresh"_s));
    // Holding the answer keeps the first refresh running while the other two callers arrive.
    held.hold = true;
    refreshWire->push(held);

    auto first = coordinator->refresh();
    // A forced caller may join here because the running refresh is really sending, which is all
    // that force asks for.
    auto second = coordinator->refresh(true);
    auto third = coordinator->refresh();
    // Checked before any wait: the first call has already reached the wire and the other two have
    // added nothing.
    ASSERT_EQ(refreshWire->heldCount(), 1);
    // Must come before the waits, which could not finish while the answer is held.
    refreshWire->release();
    EXPECT_TRUE(wait(std::move(first)));
    EXPECT_TRUE(wait(std::move(second)));
    EXPECT_TRUE(wait(std::move(third)));
    EXPECT_EQ(refreshWire->requests().size(), 1);

    // Once it has ended, the next caller starts afresh.
    answerRefreshes(u"s1"_s, 3);
    // Forced, so the outcome does not depend on how long the token just stored remains fresh.
    EXPECT_TRUE(wait(coordinator->refresh(true)));
    EXPECT_EQ(refreshWire->requests().size(), 2);
}

TEST_F(SessionRefreshCoordinatorTest, ForcedCallerJoiningAnUnneededRefresh_RunsOneForcedRefreshAfterIt)
{
    // With 10 minutes left the unforced refresh ends without sending, so joining it cannot satisfy
    // a forced caller.
    store(session(u"s1"_s, 1, 10min));
    answerRefreshes(u"s1"_s, 2);
    // Slow reads keep the unforced refresh busy with the store, so that both forced callers find
    // it still running.
    storage->slowReads = true;

    auto unforced = coordinator->refresh();
    auto forcedA = coordinator->refresh(true);
    auto forcedB = coordinator->refresh(true);
    EXPECT_TRUE(wait(std::move(unforced)));
    EXPECT_TRUE(wait(std::move(forcedA)));
    EXPECT_TRUE(wait(std::move(forcedB)));
    // The forced callers share one forced refresh; their rejected token is gone.
    EXPECT_EQ(refreshWire->requests().size(), 1);
    EXPECT_EQ(stored()->accessToken, token(u"s1"_s, 2));
}

// A receive timeout leaves open whether the server has already used up the refresh token. The
// coordinator therefore repeats the send under the same attempt id: the failure comes at 5 s,
// inside the 20 s window, and the second send succeeds.
TEST_F(SessionRefreshCoordinatorTest, AmbiguousFailureWithinTheWindow_ResentOnceWithTheSameAttemptId)
{
    store(session(u"s1"_s, 1, 60s));
    int calls = 0;
    refreshWire->setHandler([&](const HttpRequest &) {
        ++calls;
        if (calls == 1) {
            clock->advance(5s); // the call timed out 5 s after the attempt began
            return std::optional(failure(HttpFailureKind::receiveTimeout));
        }
        ScriptedHttpTransport::Answer answer;
        answer.body = pairBody(token(u"s1"_s, 2), token(u"s1"_s, 2, u"refresh"_s));
        return std::optional(answer);
    });
    EXPECT_TRUE(wait(coordinator->refresh()));
    ASSERT_EQ(refreshWire->requests().size(), 2);
    EXPECT_EQ(attemptIdOf(0), attemptIdOf(1));
    EXPECT_EQ(stored()->accessToken, token(u"s1"_s, 2));
}

// The window runs from the start of the attempt and later sends do not extend it. Sends 0 and 1 go
// out at 0 s and sends 2 and 3 at 19 s, all with one id; at 20 s, only 1 s after the latest
// failure, send 4 gets a new id.
TEST_F(SessionRefreshCoordinatorTest, AttemptIdIsReusedOnlyWithin20Seconds)
{
    store(session(u"s1"_s, 1, 60s));
    // Pushed once, though four sends fail before answerRefreshes() scripts a success.
    refreshWire->pushFailure(HttpFailureKind::connectionError);

    // Failed twice (the send and its one re-send), same id; the session stays.
    EXPECT_FALSE(wait(coordinator->refresh()));
    ASSERT_EQ(refreshWire->requests().size(), 2);
    EXPECT_EQ(attemptIdOf(0), attemptIdOf(1));
    EXPECT_TRUE(stored());

    // A later refresh inside the window offers the token under the same id.
    clock->advance(19s);
    EXPECT_FALSE(wait(coordinator->refresh()));
    ASSERT_EQ(refreshWire->requests().size(), 4);
    EXPECT_EQ(attemptIdOf(2), attemptIdOf(0));
    EXPECT_EQ(attemptIdOf(3), attemptIdOf(0));

    // From 20 s on the failed attempt no longer blocks: a new attempt, a new id.
    clock->advance(1s);
    answerRefreshes(u"s1"_s, 2);
    EXPECT_TRUE(wait(coordinator->refresh()));
    ASSERT_EQ(refreshWire->requests().size(), 5);
    EXPECT_NE(attemptIdOf(4), attemptIdOf(0));
    EXPECT_EQ(attemptIdOf(4), uuids->generated().last());
}

TEST_F(SessionRefreshCoordinatorTest, AmbiguousFailureAfterTheWindow_IsNotResent)
{
    store(session(u"s1"_s, 1, 60s));
    refreshWire->setHandler([&](const HttpRequest &) {
        // Moves time before the failure is reported, so the coordinator sees exactly 20 s gone.
        // The limit is exclusive: 19 s still allows the old id, 20 s no longer allows a re-send.
        clock->advance(20s);
        return std::optional(failure(HttpFailureKind::sendTimeout));
    });
    EXPECT_FALSE(wait(coordinator->refresh()));
    EXPECT_EQ(refreshWire->requests().size(), 1);
}

// Before repeating an ambiguous send the coordinator looks at the store again. A session that
// differs from the one it sent means somebody else has renewed it, so the call succeeds with that
// one and spends no second request.
TEST_F(SessionRefreshCoordinatorTest, AmbiguousFailureWithANewerSessionStored_TakesItWithoutResending)
{
    store(session(u"s1"_s, 1, 60s));
    const StoredTokenSession newer = session(u"s1"_s, 5);
    refreshWire->setHandler([&](const HttpRequest &) {
        // Writes past the coordinator while its request is under way, as a second writer on the
        // same storage would.
        storage->entries.insert(QString::fromUtf16(TokenManager::storageKey), toJson(Value(newer.toJson())));
        return std::optional(status(503));
    });
    EXPECT_TRUE(wait(coordinator->refresh()));
    EXPECT_EQ(refreshWire->requests().size(), 1);
    EXPECT_EQ(stored(), newer);
}

TEST_F(SessionRefreshCoordinatorTest, RejectedRefreshToken_ClearsOnlyTheMatchingSession)
{
    // Still the rejected one: cleared, false.
    store(session(u"s1"_s, 1, 60s));
    // A 401 is a clear refusal of the refresh token, so there is no re-send and the session that
    // holds this token is removed.
    refreshWire->pushStatus(401);
    EXPECT_FALSE(wait(coordinator->refresh()));
    EXPECT_FALSE(stored());

    // Replaced while the call ran: kept, and the newer session counts.
    store(session(u"s1"_s, 1, 60s));
    const StoredTokenSession other = session(u"s9"_s, 9);
    refreshWire->setHandler([&](const HttpRequest &) {
        storage->entries.insert(QString::fromUtf16(TokenManager::storageKey), toJson(Value(other.toJson())));
        return std::optional(status(401));
    });
    // True although this call's own token was refused: the caller asked for a usable session, and
    // one is now stored.
    EXPECT_TRUE(wait(coordinator->refresh()));
    EXPECT_EQ(stored(), other);
}

// Only 401 clears the session and only ambiguous failures are sent again. A 500 or 400, a
// cancelled call and a bad certificate do neither, so one request goes out and the old session
// survives.
TEST_F(SessionRefreshCoordinatorTest, OtherFailures_NeitherResentNorClearing)
{
    for (const ScriptedHttpTransport::Answer &answer :
         {status(500), status(400), failure(HttpFailureKind::cancel), failure(HttpFailureKind::badCertificate)}) {
        const StoredTokenSession old = session(u"s1"_s, 1, 60s);
        store(old);
        // Requests pile up over the rounds, so each round counts from its own starting point.
        const qsizetype before = refreshWire->requests().size();
        refreshWire->setHandler([answer](const HttpRequest &) { return std::optional(answer); });
        EXPECT_FALSE(wait(coordinator->refresh()));
        EXPECT_EQ(refreshWire->requests().size(), before + 1);
        EXPECT_EQ(stored(), old);
    }
}

// Here the refresh itself succeeds, but the store changed in the meantime. The new pair may be
// written only over the session that was sent; since session 7 has taken its place, pair 2 is
// dropped and the result is still true.
TEST_F(SessionRefreshCoordinatorTest, RotationLostToAnotherWriter_ReportsTheNewerSession)
{
    store(session(u"s1"_s, 1, 60s));
    const StoredTokenSession other = session(u"s1"_s, 7);
    refreshWire->setHandler([&](const HttpRequest &) {
        storage->entries.insert(QString::fromUtf16(TokenManager::storageKey), toJson(Value(other.toJson())));
        ScriptedHttpTransport::Answer answer;
        answer.body = pairBody(token(u"s1"_s, 2), token(u"s1"_s, 2, u"refresh"_s));
        return std::optional(answer);
    });
    EXPECT_TRUE(wait(coordinator->refresh()));
    EXPECT_EQ(stored(), other);
}

TEST_F(SessionRefreshCoordinatorTest, UnreadableStore_RefreshReportsFalseInsteadOfThrowing)
{
    // Valid JSON, but a list where a session map is expected, so reading the entry fails.
    storage->entries.insert(QString::fromUtf16(TokenManager::storageKey), u"[]"_s);
    EXPECT_FALSE(wait(coordinator->refresh(true)));
    EXPECT_TRUE(refreshWire->requests().isEmpty());
}

TEST(SessionRefreshCoordinatorAmbiguity, Table)
{
    HttpRequest request;
    // Builds a failure that carries a response; the kind is the same for every status, so the
    // status alone must decide.
    const auto answered = [&](int status) {
        HttpResponse response;
        response.statusCode = status;
        return HttpFailure(HttpFailureKind::badResponse, request, {}, response);
    };
    // A gateway status (502, 503, 504), a timeout or a lost connection does not tell whether the
    // refresh took effect. A 500, 401 or 429 counts as a definite answer, and the remaining kinds
    // are not ambiguous either.
    const struct {
        HttpFailure failure;
        bool ambiguous;
    } cases[] = {
        {answered(502), true},
        {answered(503), true},
        {answered(504), true},
        {answered(500), false},
        {answered(401), false},
        {answered(429), false},
        {HttpFailure(HttpFailureKind::connectionTimeout, request), true},
        {HttpFailure(HttpFailureKind::sendTimeout, request), true},
        {HttpFailure(HttpFailureKind::receiveTimeout, request), true},
        {HttpFailure(HttpFailureKind::connectionError, request), true},
        {HttpFailure(HttpFailureKind::cancel, request), false},
        {HttpFailure(HttpFailureKind::badCertificate, request), false},
        {HttpFailure(HttpFailureKind::unknown, request), false},
    };
    for (const auto &c : cases) {
        // The kind alone would not identify a failing row, as six rows share badResponse; the
        // status is printed too, or 0 where there is no response.
        EXPECT_EQ(VevuviSessionRefreshCoordinator::isAmbiguousFailure(c.failure), c.ambiguous)
            << qPrintable(enumName(c.failure.kind())) << " "
            << (c.failure.response() ? c.failure.response()->statusCode : 0);
    }
}

} // namespace
} // namespace vevuvi::testing
