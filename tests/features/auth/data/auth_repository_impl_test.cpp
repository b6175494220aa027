/*
 * Runs the auth repository against a fake HTTP server, fake timers and recording collaborators,
 * then checks which tokens, snapshot and scope remain. Two clocks of waiting are kept apart:
 * `repoTimers` carries the repository's own limits and retry delays, `timers` those of the client
 * below it, and neither moves until a test advances it. A typical test seeds tokens or a snapshot,
 * scripts the next server answers, starts a coroutine, pumps until the request has reached the
 * server and then advances a timer. That order matters, because time advanced before the request
 * is out would not count against it. The shared `events` list shows in which order tokens, scope
 * and snapshot changed.
 */
#include "features/auth/auth_repository_fixture.h"
#include "features/auth/domain/auth_use_cases.h"
#include "support/persian_text.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

class AuthRepositoryTest : public AuthRepositoryFixture {
protected:
    // Abandoned steps (hung fakes, hung requests waiting on their retry delays) end before the
    // test does, so no coroutine is left waiting.
    void TearDown() override
    {
        // The hung fakes are released first: a coroutine that resumes from them may go on to a
        // timed wait, which the loop below then runs out.
        cleanup->hang.complete();
        google->hang.complete();
        server.stop();
        // A resumed coroutine can arm a further delay, so one pass is not enough; the bound of 50
        // rounds keeps a delay that is armed again and again from holding up the run.
        for (int i = 0; i < 50 && (timers->nextDueIn() || repoTimers->nextDueIn()); ++i) {
            if (timers->nextDueIn())
                timers->advance(*timers->nextDueIn());
            // Either source may have nothing pending while the other still has, hence a check of
            // its own before each dereference of the optional.
            if (repoTimers->nextDueIn())
                repoTimers->advance(*repoTimers->nextDueIn());
            // The predicate never holds, so this simply turns the event loop for 10 ms and lets
            // the coroutines woken above run on.
            pumpUntil([] { return false; }, 10);
        }
    }

    // The request is still recorded by the server, which is how tests know that it arrived; it
    // ends through a time limit or the teardown rather than through a response.
    FakeServerAnswer hung() const
    {
        FakeServerAnswer answer;
        answer.hang = true;
        return answer;
    }

    // Takes the task by reference because callers await it again for its value. The ASSERT returns
    // from this helper alone, so after a failure the calling test carries on with its next line.
    template <typename T>
    void waitUntilDone(QCoro::Task<T> &task, int limitMs = 5000)
    {
        ASSERT_TRUE(pumpUntil([&] { return task.isReady(); }, limitMs));
    }
};

const QString kSession = u"/api/v1/auth/session"_s;

TEST_F(AuthRepositoryTest, StartUp_NoTokens_GivesNoneAndTheGuestScope)
{
    EXPECT_FALSE(wait(repository->getCurrentSession()));
    // Even with nothing to clear, the empty snapshot is announced before the guest scope is
    // opened.
    EXPECT_EQ(*events, (QStringList{u"snapshot:none"_s, u"scope:guest"_s}));
    EXPECT_EQ(cleanup->invalidations, 1);
}

TEST_F(AuthRepositoryTest, StartUp_RefreshExpiredAnHourAgo_WithoutVerifierAnswer_ClearsEverything)
{
    signIn();
    StoredTokenSession tokens = *storedTokens();
    // Both ends lie in the past, access by two hours and refresh by one, so the tokens cannot be
    // renewed and the verifier's answer decides.
    tokens.accessExpiresAt = clock->utcNow() - 2h;
    tokens.refreshExpiresAt = clock->utcNow() - 1h;
    wait(stack.tokenManager->saveSession(tokens));
    wait(store->write(snapshotOf(auth.userId())));
    // Seeding may record events of its own; clearing here leaves those of the restore.
    events->clear();

    EXPECT_FALSE(wait(repository->getCurrentSession()));
    EXPECT_EQ(verifierCalls, 1);
    EXPECT_FALSE(storedTokens());
    EXPECT_FALSE(storedSnapshot());
    EXPECT_EQ(scopes->active, std::nullopt);
    EXPECT_TRUE(events->contains(u"scope:guest"_s));
}

TEST_F(AuthRepositoryTest, StartUp_RefreshExpired_VerifierGrantsALaterEnd_KeepsTheSessionOffline)
{
    signIn();
    StoredTokenSession tokens = *storedTokens();
    tokens.accessExpiresAt = clock->utcNow() - 2h;
    tokens.refreshExpiresAt = clock->utcNow() - 1h;
    wait(stack.tokenManager->saveSession(tokens));
    wait(store->write(snapshotOf(auth.userId())));
    // The granted end, three hours ahead, is later than the refresh end an hour ago, so the
    // session lives on without the server being asked to renew it.
    offlineUntil = clock->utcNow() + 3h;

    const std::optional<AuthSession> session = wait(repository->getCurrentSession());
    ASSERT_TRUE(session);
    EXPECT_EQ(session->localRouteExtendedUntil, offlineUntil);
    EXPECT_EQ(scopes->active, auth.userId());
    // The extension is set on the returned session alone; the stored snapshot is left without it.
    EXPECT_FALSE(storedSnapshot()->localRouteExtendedUntil);
}

TEST_F(AuthRepositoryTest, StartUp_ValidTokensAndSnapshot_ReturnsTheSnapshotAtOnceAndRefreshesBehind)
{
    signIn();
    wait(store->write(snapshotOf(auth.userId())));
    // One hung answer is queued, so the first session call stalls and the next one gets the
    // server's normal reply. The second half of the test relies on this.
    account.failNext("GET", kSession, {hung()});

    // No timer is advanced here, so a restore that waited for its hung refresh could not finish at
    // this point.
    const std::optional<AuthSession> session = wait(repository->getCurrentSession());
    ASSERT_TRUE(session);
    // The snapshot's id differs from the server's `pair.sessionId`, which makes the id tell where
    // a session came from.
    EXPECT_EQ(session->id, u"session-stored"_s);
    EXPECT_EQ(scopes->active, auth.userId());
    // The background refresh waits on the server; once it answers the snapshot is the server's.
    ASSERT_TRUE(pumpUntil([&] { return !server.requestsTo("GET", kSession).isEmpty(); }));
    repoTimers->advance(7s); // the hung refresh is given up quietly
    EXPECT_EQ(storedSnapshot()->id, u"session-stored"_s);

    // The hung answer is used up, so this restore's background refresh succeeds. It may end after
    // the call has returned, hence the pumping until the stored id changes from "session-stored"
    // to the server's.
    wait(repository->getCurrentSession());
    ASSERT_TRUE(pumpUntil([&] { return storedSnapshot()->id == pair.sessionId; }));
}

// The restored snapshot is shown at once; what the server then says of it decides whether it
// stays: a session it no longer knows ends (tokens and snapshot, announced), a server that
// cannot be reached or fails keeps it.
struct BackgroundRefreshCase {
    const char *name;
    // Ends the session on the server itself instead of queueing a failing answer; `status` is then
    // not read.
    bool revoked;
    int status; // of the session call when not revoked; 0: the server never answers
    bool sessionEnds;
};

// Joins the fixture with the case parameter, so each row starts with its own server, stores and
// timers.
class StartUpBackgroundRefreshTest : public AuthRepositoryTest,
                                     public ::testing::WithParamInterface<BackgroundRefreshCase> {};

TEST_P(StartUpBackgroundRefreshTest, ARefusedSessionEnds_AnUnreachableServerKeepsIt)
{
    const BackgroundRefreshCase c = GetParam();
    signIn();
    wait(store->write(snapshotOf(auth.userId())));
    if (c.revoked) {
        auth.revokeSession(pair.sessionId);
    } else {
        // Three copies of the failing status cover the client's re-sends too. With a single one, a
        // re-send would get the normal answer and the refresh would replace the snapshot that has
        // to stay.
        account.failNext("GET", kSession,
                         c.status == 0 ? QList<FakeServerAnswer>{hung()}
                                       : QList<FakeServerAnswer>(3, FakeServerAnswer::empty(c.status)));
    }
    events->clear();

    const std::optional<AuthSession> session = wait(repository->getCurrentSession());
    ASSERT_TRUE(session);
    EXPECT_EQ(session->id, u"session-stored"_s);
    ASSERT_TRUE(pumpUntil([&] { return !server.requestsTo("GET", kSession).isEmpty(); }));
    if (c.sessionEnds) {
        ASSERT_TRUE(pumpUntil([&] { return events->contains(u"snapshot:none"_s); }));
        EXPECT_FALSE(storedTokens());
        EXPECT_FALSE(storedSnapshot());
        // Awaited on its own because the guest scope opens after the empty snapshot has been
        // announced.
        ASSERT_TRUE(pumpUntil([&] { return events->contains(u"scope:guest"_s); }));
    } else {
        if (c.status == 0)
            repoTimers->advance(7s); // the refresh gives up
        // The refresh has ended once its 7 s limit is gone; the client's re-sends wait on its
        // own timers, which move on as they fall due.
        ASSERT_TRUE(pumpUntil([&] {
            if (const std::optional<Duration> due = timers->nextDueIn())
                timers->advance(*due);
            return !repoTimers->nextDueIn();
        }));
        EXPECT_FALSE(events->contains(u"snapshot:none"_s)) << events->join(u' ').toStdString();
        EXPECT_TRUE(storedTokens());
        ASSERT_TRUE(storedSnapshot());
        // The unchanged id shows that the failed refresh did not write over the snapshot.
        EXPECT_EQ(storedSnapshot()->id, u"session-stored"_s);
    }
}

// A 401 on the session call alone does not end the session: the tokens were not revoked, so that
// row expects the same result as a 503 or silence. The row names become part of the test names,
// which must be unique and may hold no spaces.
INSTANTIATE_TEST_SUITE_P(Answers, StartUpBackgroundRefreshTest,
                         ::testing::Values(BackgroundRefreshCase{"Revoked", true, 0, true},
                                           BackgroundRefreshCase{"ServerError", false, 503, false},
                                           BackgroundRefreshCase{"SessionCallUnauthorized", false, 401, false},
                                           BackgroundRefreshCase{"NoAnswer", false, 0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthRepositoryTest, StartUp_SnapshotOfAnotherUser_ClearsEverything)
{
    signIn();
    // The tokens belong to `auth.userId()` and the snapshot to "user-A". On such a mismatch
    // neither side is believed, and both are removed.
    wait(store->write(snapshotOf(u"user-A"_s)));
    EXPECT_FALSE(wait(repository->getCurrentSession()));
    EXPECT_FALSE(storedTokens());
    EXPECT_FALSE(storedSnapshot());
}

TEST_F(AuthRepositoryTest, StartUp_NoSnapshot_ServerSilentForSevenSeconds_TimesOutAndKeepsTokens)
{
    signIn();
    account.failNext("GET", kSession, {hung()});
    QCoro::Task<std::optional<AuthSession>> restore = repository->getCurrentSession();
    ASSERT_TRUE(pumpUntil([&] { return !server.requestsTo("GET", kSession).isEmpty(); }));
    // Without a snapshot the caller has to wait for the server. The limit is checked at its edge:
    // still pending at 6.999 s, failed at 7.000 s.
    repoTimers->advance(7s - 1ms);
    EXPECT_FALSE(restore.isReady());
    repoTimers->advance(1ms);
    try {
        wait(restore);
        FAIL();
    } catch (const NetworkException &error) {
        EXPECT_EQ(error.code(), u"session_restore_timeout"_s);
        EXPECT_EQ(error.kind(), NetworkFailureKind::timeout);
        EXPECT_TRUE(error.isRetryable());
    }
    // A timeout says nothing about the session itself, so the tokens stay and a later attempt can
    // still restore it.
    EXPECT_TRUE(storedTokens());
}

TEST_F(AuthRepositoryTest, StartUp_NoSnapshot_LoadsTheSessionInOrder_TokensScopeUserIdSnapshot)
{
    signIn();
    events->clear();
    const std::optional<AuthSession> session = wait(repository->getCurrentSession());
    ASSERT_TRUE(session);
    EXPECT_EQ(session->id, pair.sessionId);
    // A session rebuilt from tokens has no known sign-in method, unlike those of the sign-in
    // tests, which expect phone or password.
    EXPECT_EQ(session->provider, AuthProvider::unknown);
    // The scope is switched before the snapshot is announced, so whoever reacts to the snapshot
    // already finds the user's scope active.
    EXPECT_EQ(*events, (QStringList{u"scope:user-1"_s, u"snapshot:"_s + pair.sessionId}));
}

TEST_F(AuthRepositoryTest, PhoneSignIn_EstablishesInOrder_AndTheUserIdReachesTheTokens)
{
    // The spaces around the number are deliberate; the pending code read back below holds the
    // trimmed form.
    wait(repository->requestPhoneOtp(u" +989121234567 "_s));
    EXPECT_EQ(wait(repository->getPendingPhoneOtp())->phone, u"+989121234567"_s);
    events->clear();
    const AuthSession session = wait(repository->verifyPhoneOtp(account.lastChallengeId(), account.lastCode()));
    EXPECT_EQ(session.provider, AuthProvider::phone);
    // Tokens come first, already with their user id, then the scope, then the snapshot.
    EXPECT_EQ(*events, (QStringList{u"tokens:user-1"_s, u"scope:user-1"_s, u"snapshot:"_s + session.id}));
    EXPECT_EQ(storedTokens()->userId, session.user.id);
    EXPECT_FALSE(wait(repository->getPendingPhoneOtp()));
}

TEST_F(AuthRepositoryTest, PhoneSignIn_SessionLoadKeepsFailing_ThreeRetriesThenAProvisionalSession)
{
    wait(repository->requestPhoneOtp(u"+989121234567"_s));
    const FakeServerAnswer down = FakeServerAnswer::json(501, Value(ValueMap{{u"code"_s, u"server_error"_s}}));
    // Four failures match the first attempt plus three retries. With status 501 each attempt makes
    // one request, as the counts below confirm, so the client's own re-sends do not blur them.
    account.failNext("GET", kSession, {down, down, down, down});
    QCoro::Task<AuthSession> signIn = repository->verifyPhoneOtp(account.lastChallengeId(), account.lastCode());
    // Each round expects one more request and the next delay pending: request 1 then 250 ms,
    // request 2 then 650 ms, request 3 then 1200 ms. The fourth request follows the last delay,
    // and its failure brings no further wait.
    for (const auto &[count, delay] : QList<std::pair<int, Duration>>{{1, 250ms}, {2, 650ms}, {3, 1200ms}}) {
        ASSERT_TRUE(pumpUntil([&, count = count, delay = delay] {
            return server.requestsTo("GET", kSession).size() == count && repoTimers->nextDueIn() == delay;
        })) << count;
        repoTimers->advance(delay);
    }
    waitUntilDone(signIn);
    const AuthSession session = wait(signIn);
    EXPECT_EQ(server.requestsTo("GET", kSession).size(), 4);
    // The provisional id is put together from the sign-in method and the user id, since the
    // server's session id could not be loaded.
    EXPECT_EQ(session.id, u"bootstrap:phone:user-1"_s);
    EXPECT_TRUE(session.user.isPhoneVerified);
    EXPECT_EQ(session.user.accountStatus, AccountStatus::active);
    EXPECT_EQ(session.user.linkedProviders, QList<LinkedAuthProvider>{LinkedAuthProvider::phone});
    EXPECT_EQ(storedSnapshot()->id, session.id);
    EXPECT_EQ(session.expiresAt, clock->now() + 900s);
}

TEST_F(AuthRepositoryTest, GoogleSignIn_LoadHangs_TwelveSecondsGiveAProvisionalSessionAndTheLateLoadIsDropped)
{
    // The session call is answered and the account call after it hangs, so the overall limit of 12
    // s ends the load, not a failed attempt.
    account.failNext("GET", u"/api/v1/account/me"_s, {hung()});
    QCoro::Task<AuthSession> signIn = repository->signInWithGoogle();
    ASSERT_TRUE(pumpUntil([&] { return !server.requestsTo("GET", u"/api/v1/account/me"_s).isEmpty(); }));
    // Read while the load is still running; giving up raises the epoch by exactly one, which
    // leaves the abandoned load with an outdated number.
    const quint64 epoch = repository->sessionEpoch();
    repoTimers->advance(12s);
    waitUntilDone(signIn);
    const AuthSession session = wait(signIn);
    EXPECT_EQ(session.id, u"bootstrap:google:user-1"_s);
    EXPECT_EQ(repository->sessionEpoch(), epoch + 1);
    EXPECT_EQ(remote->runningHydrationRequests(), 0);
    // Gives a late result 100 ms in which it could overwrite the provisional snapshot before the
    // id is compared.
    pumpUntil([] { return false; }, 100);
    EXPECT_EQ(storedSnapshot()->id, session.id);
    EXPECT_EQ(google->requests, 1);
}

TEST_F(AuthRepositoryTest, SignOutDuringARestore_SupersedesItAndNothingIsStored)
{
    signIn();
    FakeServerAnswer slow =
        FakeServerAnswer::json(200, Value(ValueMap{{u"userId"_s, u"user-1"_s},
                                                   {u"sessionKey"_s, pair.sessionId},
                                                   {u"sessionExpiresAt"_s, u"2099-01-01T00:00:00Z"_s}}));
    // The delay keeps the session call under way while the sign-out below runs from start to end.
    slow.delay = 300ms;
    account.failNext("GET", kSession, {slow});
    QCoro::Task<std::optional<AuthSession>> restore = repository->getCurrentSession();
    ASSERT_TRUE(pumpUntil([&] { return !server.requestsTo("GET", kSession).isEmpty(); }));
    wait(repository->signOut());
    waitUntilDone(restore);
    // The superseded restore ends quietly with no session instead of throwing.
    EXPECT_FALSE(wait(restore));
    EXPECT_FALSE(storedSnapshot());
    EXPECT_FALSE(storedTokens());
    // A load asks for the session first and the account second; the sign-out stopped it before the
    // second call.
    EXPECT_TRUE(server.requestsTo("GET", u"/api/v1/account/me"_s).isEmpty());
}

TEST_F(AuthRepositoryTest, SignOutWithTheServerDown_WaitsTwoSecondsThenAtMostTwoMoreForGoogle)
{
    signIn();
    wait(store->write(snapshotOf(auth.userId())));
    account.failNext("POST", u"/api/v1/auth/session/logout"_s, {hung()});
    // The logout call and the unregistration both hang yet share the first two seconds. Google's
    // sign-out has two more of its own, so the whole takes at most four.
    cleanup->hangUnregister = true;
    google->hangSignOut = true;
    QCoro::Task<void> signOut = repository->signOut();
    ASSERT_TRUE(pumpUntil([&] { return !server.requestsTo("POST", u"/api/v1/auth/session/logout"_s).isEmpty(); }));
    repoTimers->advance(2s - 1ms);
    // Lets any step that came too early show itself: at 1.999 s the tokens must still be there.
    pumpUntil([] { return false; }, 50);
    EXPECT_TRUE(storedTokens());
    repoTimers->advance(1ms);
    ASSERT_TRUE(pumpUntil([&] { return google->signOuts == 1; }));
    EXPECT_FALSE(storedTokens());
    EXPECT_FALSE(storedSnapshot());
    // Local data is gone by now although Google's sign-out still hangs, so a slow provider does
    // not delay the clearing.
    EXPECT_FALSE(signOut.isReady());
    repoTimers->advance(2s);
    waitUntilDone(signOut);
    EXPECT_EQ(cleanup->unregistrations, 1);
    EXPECT_EQ(cleanup->invalidations, 0);
}

TEST_F(AuthRepositoryTest, GoogleConflict_AccountLinkRequiredGetsItsMessage_OtherCodesStayTheServers)
{
    const auto conflict = [](const QString &code) {
        return FakeServerAnswer::json(409, Value(ValueMap{{u"code"_s, code}, {u"message"_s, u"x"_s}}));
    };
    // The two answers are used in order, one per attempt. The first code becomes a
    // ConflictException whose own text replaces the server's "x"; the second stays a
    // NetworkException with the server's code.
    account.failNext("POST", u"/api/v1/auth/google/login"_s,
                     {conflict(u"account_link_required"_s), conflict(u"duplicate"_s)});
    try {
        wait(repository->signInWithGoogleIdToken(u"token"_s));
        FAIL();
    } catch (const ConflictException &error) {
        EXPECT_EQ(error.code(), u"account_link_required"_s);
        EXPECT_PERSIAN_EQ(
            error.message(),
            u"قبلاً حسابی با این ایمیل در تارنل ساخته شده است. لطفاً ابتدا با روش قبلی وارد حساب خود شوید."_s);
    }
    try {
        wait(repository->signInWithGoogleIdToken(u"token"_s));
        FAIL();
    } catch (const NetworkException &error) {
        EXPECT_EQ(error.kind(), NetworkFailureKind::conflict);
        EXPECT_EQ(error.code(), u"duplicate"_s);
    }
}

TEST_F(AuthRepositoryTest, PendingCodeOneSecondAfterExpiryIsClearedAndNone)
{
    wait(repository->requestPhoneOtp(u"+989121234567"_s));
    // The code lives 120 s, so 121 s puts the clock one second past its end.
    clock->advance(121s);
    EXPECT_FALSE(wait(repository->getPendingPhoneOtp()));
    // Reading an expired code also deletes its entry, so it is not merely hidden from the caller.
    EXPECT_FALSE(storage->entries.contains(u"pending_phone_otp_v1"_s));
}

TEST_F(AuthRepositoryTest, SignUpWithAOneLetterNameFailsOnlyOnTheName)
{
    const SignUp signUp(repository, std::make_shared<EmailValidator>(), std::make_shared<PasswordValidator>());
    try {
        // Trimmed, the name is a single letter. Email and password are valid, so a second field in
        // the error would mean that a check is too strict.
        wait(signUp(u" S "_s, u"sara@x.test"_s, u"a-long-enough-password"_s));
        FAIL();
    } catch (const ValidationException &error) {
        EXPECT_EQ(error.code(), u"validation_error"_s);
        EXPECT_EQ(error.fieldErrors().fields(), QStringList{u"displayName"_s});
    }
    EXPECT_TRUE(server.requestsTo("POST", u"/api/v1/auth/password/register"_s).isEmpty());
    const PendingEmailVerification pending = wait(signUp(u" Sara "_s, u" Sara@X.test "_s, u"a-long-enough-password"_s));
    EXPECT_EQ(pending.email, u"sara@x.test"_s);
    EXPECT_EQ(pending.displayName, u"Sara"_s);
}

TEST_F(AuthRepositoryTest, EmailSignUpVerifiesAndEstablishesAPasswordSession)
{
    // Called on the repository directly, so the validators of the use case never see this
    // password.
    const PendingEmailVerification pending = wait(repository->signUp(u"Sara"_s, u"sara@x.test"_s, u"pw"_s));
    const AuthSession session = wait(repository->verifyEmailRegistration(pending.challengeId, account.lastCode()));
    EXPECT_EQ(session.provider, AuthProvider::password);
    EXPECT_EQ(storedSnapshot()->id, session.id);
    EXPECT_EQ(scopes->active, auth.userId());
}

} // namespace
} // namespace vevuvi::testing
