/*
 * Drives the remote auth data source against a fake HTTP server and checks the requests it sends,
 * the answers it accepts and the exceptions it raises for the rest. A table scripts an answer per
 * row, makes the call, and compares either a flattened result or the cause text of the
 * malformed-response error. Separate tests cover turning verified OTP answers into token bundles,
 * exact request bodies, path encoding, cancelling session loads, and the sign-up and Google paths.
 * The fixture signs in before a test body runs, and later checks rely on that user id.
 */
#include "features/auth/data/vevuvi_auth_remote_data_source.h"

#include "auth_api_fixture.h"
#include "core/errors/app_exception.h"
#include "core/shared/json.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

class AuthRemoteTest : public AuthApiFixture {
protected:
    // The base set-up goes first because the data source is built on the API client from its
    // stack.
    void SetUp() override
    {
        AuthApiFixture::SetUp();
        remote = std::make_shared<VevuviAuthRemoteDataSource>(stack.apiClient);
        signIn();
    }

    std::shared_ptr<VevuviAuthRemoteDataSource> remote;
};

// Builds a complete, verified answer for challenge c-1 and then applies the overrides. A null
// override removes its key, so `{accessToken: Value()}` gives an answer without a token. This
// helper therefore cannot produce a key that is present with a null value; a row needing that must
// build its map by hand.
ValueMap verifyAnswer(ValueMap extra = {})
{
    ValueMap answer{{u"attemptsRemaining"_s, 4},
                    {u"verified"_s, true},
                    {u"challengeId"_s, u"c-1"_s},
                    {u"userId"_s, u"user-1"_s},
                    {u"isNewUser"_s, false},
                    {u"profileCompleted"_s, true},
                    {u"accessToken"_s, u"a"_s},
                    {u"refreshToken"_s, u"r"_s},
                    {u"tokenType"_s, u"bearer"_s},
                    {u"accessTokenExpiresIn"_s, 900},
                    {u"refreshTokenExpiresIn"_s, 86400}};
    for (const auto &entry : extra) {
        if (entry.value.isNull())
            answer.remove(entry.key);
        else
            answer.insert(entry.key, entry.value);
    }
    return answer;
}

// Follows the same rule for a single key: null removes it, anything else replaces or adds it. The
// two base keys are enough for an account to be read.
ValueMap accountAnswer(const QString &key, Value value)
{
    ValueMap answer{{u"avatarPresent"_s, false}, {u"createdAt"_s, u"2024-01-01T00:00:00Z"_s}};
    if (value.isNull())
        answer.remove(key);
    else
        answer.insert(key, value);
    return answer;
}

// A reader case: the route's scripted body, the call, and the cause text the malformed
// answer must carry (empty: the call succeeds and `check` looks at the result).
struct ReaderCase {
    // Becomes part of the generated test name, so it must be unique in the table.
    const char *name;
    QByteArray method;
    QString path;
    // Sent with status 200, so a failure comes from reading the body and not from the HTTP status.
    Value body;
    // Returns a plain Value so that calls with different result types can share one table and one
    // comparison.
    std::function<QCoro::Task<Value>(VevuviAuthRemoteDataSource &)> call;
    QString cause;
    // Compared only when the cause is empty; rows that expect a failure leave it null.
    Value expected;
};

// Flattens the challenge into id, expiry and resend delay, and the expected lists in the table
// must keep this order. The coroutine holds a reference, so the data source has to outlive the
// task; the test does this by waiting for it in its own body.
QCoro::Task<Value> phoneRequest(VevuviAuthRemoteDataSource &remote)
{
    const OtpChallenge challenge = co_await remote.requestPhoneOtp(u"+989121234567"_s);
    co_return Value(ValueList{challenge.challengeId, challenge.expiresIn, challenge.resendAfter});
}

// Returns the same list as the sign-in request, so rows can show where the two routes differ: a
// resend delay of -1 is refused there and passed through here.
QCoro::Task<Value> phoneLinkRequest(VevuviAuthRemoteDataSource &remote)
{
    const OtpChallenge challenge = co_await remote.requestPhoneLinkOtp(u"+989121234567"_s);
    co_return Value(ValueList{challenge.challengeId, challenge.expiresIn, challenge.resendAfter});
}

// Asks for c-1, the challenge id that verifyAnswer() carries by default. The row using this call
// expects it to throw before a count is returned.
QCoro::Task<Value> phoneVerify(VevuviAuthRemoteDataSource &remote)
{
    const PhoneOtpVerifyResponseModel model = co_await remote.verifyPhoneOtp(u"c-1"_s, u"123456"_s);
    co_return Value(model.attemptsRemaining);
}

// Providers are turned into names so they can be compared as a Value. The second item tells
// whether a birth date was read at all, which is how a dropped bad date becomes visible.
QCoro::Task<Value> accountRead(VevuviAuthRemoteDataSource &remote)
{
    const AccountMeModel model = co_await remote.getAccount();
    QStringList providers;
    for (LinkedAuthProvider p : model.linkedProviders)
        providers.append(enumName(p));
    co_return Value(ValueList{Value::stringList(providers), model.birthDate.has_value()});
}

// The count is enough to show skipped entries: a list of session, 5, session gives 2, which also
// shows that equal entries are not merged.
QCoro::Task<Value> sessionsRead(VevuviAuthRemoteDataSource &remote)
{
    const QList<AccountSessionModel> sessions = co_await remote.listSessions();
    co_return Value(qint64(sessions.size()));
}

// Gives no email, so an answer that demands verification without naming a target cannot be turned
// into a pending verification. False means that nothing is pending.
QCoro::Task<Value> passwordLinkWithoutEmail(VevuviAuthRemoteDataSource &remote)
{
    const std::optional<PendingEmailVerification> pending =
        co_await remote.linkPassword(std::nullopt, u"a-long-password-123"_s, u"sara"_s);
    co_return Value(pending.has_value());
}

const ValueMap session1{{u"sessionKey"_s, u"k1"_s},
                        {u"createdAt"_s, u"2024-01-01T00:00:00Z"_s},
                        {u"expiresAt"_s, u"2025-01-01T00:00:00Z"_s}};

// The base is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ReaderEdgeCases : public AuthRemoteTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderEdgeCases, ReadsOrFailsAsMalformed)
{
    const ReaderCase &c = GetParam();
    // Must be scripted before the call. Despite the name failNext, the answer here is a 200, and
    // what is tested is how its body is read.
    account.failNext(c.method, c.path, {FakeServerAnswer::json(200, c.body)});
    if (c.cause.isEmpty()) {
        EXPECT_EQ(wait(c.call(*remote)), c.expected);
        return;
    }
    try {
        wait(c.call(*remote));
        // FAIL records the failure and returns; by default it does not throw, so the catch below
        // does not swallow it.
        FAIL() << "the answer was accepted";
    } catch (const NetworkException &error) {
        // The malformed rows share one code and one kind, so the cause text is what tells which
        // rule refused the answer.
        EXPECT_EQ(error.code(), u"malformed_response"_s);
        EXPECT_EQ(error.kind(), NetworkFailureKind::malformedResponse);
        EXPECT_EQ(causeMessage(error), c.cause);
    }
}

const QString kPhoneRequest = u"/api/v1/auth/phone/request-otp"_s;
const QString kPhoneVerify = u"/api/v1/auth/phone/verify-otp"_s;
const QString kAccount = u"/api/v1/account/me"_s;

// Numbers are read leniently: the text "120" gives 120 and 119.9 is cut to 119, while " c-9 " is
// trimmed. A null expiresIn and an avatarPresent of the wrong type are both reported as missing,
// but an absent createdAt is reported as invalid. Optional data falls back without an error:
// providers given as text give an empty list, month 13 drops the birth date, null sessions count
// as 0, and "yes" does not count as true.
INSTANTIATE_TEST_SUITE_P(
    Api, ReaderEdgeCases,
    ::testing::Values(
        ReaderCase{
            "ListBody", "POST", kPhoneRequest, ValueList{1}, phoneRequest, u"Expected a JSON object response."_s, {}},
        ReaderCase{
            "StringBody", "POST", kPhoneRequest, u"ok"_s, phoneRequest, u"Expected a JSON object response."_s, {}},
        ReaderCase{"ExpiresInText",
                   "POST",
                   kPhoneRequest,
                   ValueMap{{u"expiresIn"_s, u"120"_s}, {u"resendAfter"_s, 119.9}, {u"challengeId"_s, u" c-9 "_s}},
                   phoneRequest,
                   {},
                   ValueList{u"c-9"_s, 120, 119}},
        ReaderCase{"ExpiresInNull",
                   "POST",
                   kPhoneRequest,
                   ValueMap{{u"expiresIn"_s, Value()}, {u"resendAfter"_s, 1}, {u"challengeId"_s, u"c"_s}},
                   phoneRequest,
                   u"Missing response field: expiresIn"_s,
                   {}},
        ReaderCase{"NegativeResend",
                   "POST",
                   kPhoneRequest,
                   ValueMap{{u"expiresIn"_s, 120}, {u"resendAfter"_s, -1}, {u"challengeId"_s, u"c"_s}},
                   phoneRequest,
                   u"OTP durations cannot be negative."_s,
                   {}},
        ReaderCase{"NegativeResendOnLink",
                   "POST",
                   u"/api/v1/account/auth-methods/phone/request-otp"_s,
                   ValueMap{{u"expiresIn"_s, 120}, {u"resendAfter"_s, -1}, {u"challengeId"_s, u"c"_s}},
                   phoneLinkRequest,
                   {},
                   ValueList{u"c"_s, 120, -1}},
        ReaderCase{"AttemptsSix",
                   "POST",
                   kPhoneVerify,
                   verifyAnswer({{u"attemptsRemaining"_s, 6}}),
                   phoneVerify,
                   u"Invalid OTP attemptsRemaining value."_s,
                   {}},
        ReaderCase{"ProvidersDuplicated",
                   "GET",
                   kAccount,
                   accountAnswer(u"linkedProviders"_s, ValueList{u"google"_s, u"google"_s, u"fax"_s}),
                   accountRead,
                   {},
                   ValueList{Value::stringList({u"google"}), false}},
        ReaderCase{"ProvidersText",
                   "GET",
                   kAccount,
                   accountAnswer(u"linkedProviders"_s, u"google"_s),
                   accountRead,
                   {},
                   ValueList{Value::stringList(QStringList()), false}},
        ReaderCase{"AvatarPresentText",
                   "GET",
                   kAccount,
                   accountAnswer(u"avatarPresent"_s, u"true"_s),
                   accountRead,
                   u"Missing response field: avatarPresent"_s,
                   {}},
        ReaderCase{"BadBirthDate",
                   "GET",
                   kAccount,
                   accountAnswer(u"birthDate"_s, u"1990-13-45"_s),
                   accountRead,
                   {},
                   ValueList{Value::stringList(QStringList()), false}},
        ReaderCase{"NoCreatedAt",
                   "GET",
                   kAccount,
                   accountAnswer(u"createdAt"_s, Value()),
                   accountRead,
                   u"Invalid response field: createdAt"_s,
                   {}},
        ReaderCase{"SessionsSkipNonObjects",
                   "GET",
                   u"/api/v1/auth/sessions"_s,
                   ValueMap{{u"sessions"_s, ValueList{session1, 5, session1}}},
                   sessionsRead,
                   {},
                   2},
        ReaderCase{
            "SessionsNull", "GET", u"/api/v1/auth/sessions"_s, ValueMap{{u"sessions"_s, Value()}}, sessionsRead, {}, 0},
        ReaderCase{"PasswordLinkNeedsTarget",
                   "POST",
                   u"/api/v1/account/auth-methods/password"_s,
                   ValueMap{{u"emailVerificationRequired"_s, true}},
                   passwordLinkWithoutEmail,
                   u"Password-link response requires an email verification target."_s,
                   {}},
        ReaderCase{"PasswordLinkYesText",
                   "POST",
                   u"/api/v1/account/auth-methods/password"_s,
                   ValueMap{{u"emailVerificationRequired"_s, u"yes"_s}},
                   passwordLinkWithoutEmail,
                   {},
                   false}),
    [](const ::testing::TestParamInfo<ReaderCase> &info) { return std::string(info.param.name); });

// A row fills one of the two expected columns, and that choice also says which exception type it
// should meet. The rows are written as bare brace lists, so the order of the fields matters.
struct BundleCase {
    const char *name;
    ValueMap answer;
    QString expectedCode;   // an AuthenticationException's code
    QString expectedFormat; // a FormatError's message
};

TEST(PhoneOtpTokenBundle, VerifiedAnswersBecomeBundles_RefusedOnesRaise)
{
    // For an unverified answer the attempts left select the code: 0 gives otp_attempts_exceeded
    // and 2 gives invalid_otp. The other rows are verified answers that fail for a different
    // reason.
    const QList<BundleCase> cases{
        {"Exhausted",
         verifyAnswer({{u"verified"_s, false}, {u"attemptsRemaining"_s, 0}}),
         u"otp_attempts_exceeded"_s,
         {}},
        {"Wrong", verifyAnswer({{u"verified"_s, false}, {u"attemptsRemaining"_s, 2}}), u"invalid_otp"_s, {}},
        {"OtherChallenge", verifyAnswer({{u"challengeId"_s, u"c-2"_s}}), {}, u"OTP challenge mismatch in response."_s},
        {"NoRouting",
         verifyAnswer({{u"profileCompleted"_s, Value()}}),
         {},
         u"Verified OTP response is missing account routing fields."_s},
        {"NoToken", verifyAnswer({{u"accessToken"_s, Value()}}), {}, u"Missing response field: accessToken"_s},
    };
    for (const BundleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Reading stays outside the try block because it is expected to succeed even without a
        // token or a profile flag. Those gaps raise an error when a bundle is demanded.
        const PhoneOtpVerifyResponseModel model = PhoneOtpVerifyResponseModel::fromJson(c.answer);
        try {
            // The argument is the challenge the caller asked about; an answer carrying c-2 is
            // refused as a mismatch.
            model.requireTokenBundle(u"c-1"_s);
            // ADD_FAILURE lets the loop go on to the remaining rows, where FAIL would leave the
            // test.
            ADD_FAILURE() << "accepted";
        } catch (const AuthenticationException &error) {
            EXPECT_EQ(error.code(), c.expectedCode);
            EXPECT_EQ(error.metadata().keys(), (ValueList{u"challengeId"_s, u"attemptsRemaining"_s}));
            EXPECT_EQ(error.metadata().value(u"attemptsRemaining"_s), c.answer.value(u"attemptsRemaining"_s));
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), c.expectedFormat);
        }
    }
    // With tokenType removed the bundle falls back to bearer. The answer says nothing about the
    // email, and emailVerified then reads false.
    const TokenBundleModel bundle =
        PhoneOtpVerifyResponseModel::fromJson(verifyAnswer({{u"tokenType"_s, Value()}})).requireTokenBundle(u"c-1"_s);
    EXPECT_EQ(bundle.tokenType, u"bearer"_s);
    EXPECT_EQ(bundle.userId, u"user-1"_s);
    EXPECT_TRUE(bundle.profileCompleted);
    EXPECT_FALSE(bundle.emailVerified);
}

TEST_F(AuthRemoteTest, ProfileBodiesAreExact)
{
    // The PATCH body lists all five keys and writes null for those not given; the surrounding
    // spaces of the display name are trimmed.
    wait(remote->updateProfile(ProfileInput{.displayName = u"  Sara  "_s}));
    // The PUT body leaves out fields that were not given, so here it holds the display name alone.
    wait(remote->completeProfile(ProfileInput{.displayName = u"Sara"_s}));
    // A first name of spaces was given, so it is sent as null and not left out. The birth date
    // loses its hour, and the year 824 is padded to four digits, as 0824-03-07.
    wait(remote->completeProfile(ProfileInput{.birthDate = DateTime::local(824, 3, 7, 12),
                                              .displayName = u"Sara"_s,
                                              .firstName = u"   "_s,
                                              .gender = u"female"_s,
                                              .lastName = u" Jamali "_s}));
    // Filtering by method separates the two calls although they share a path; the two PUT bodies
    // are then told apart by the order in which they were sent.
    const QList<FakeServerRequest> patches = server.requestsTo("PATCH", u"/api/v1/account/profile"_s);
    const QList<FakeServerRequest> puts = server.requestsTo("PUT", u"/api/v1/account/profile"_s);
    ASSERT_EQ(patches.size(), 1);
    ASSERT_EQ(puts.size(), 2);
    EXPECT_EQ(QString::fromUtf8(patches[0].body),
              u"{\"displayName\":\"Sara\",\"firstName\":null,\"lastName\":null,\"birthDate\":null,\"gender\":null}"_s);
    EXPECT_EQ(QString::fromUtf8(puts[0].body), u"{\"displayName\":\"Sara\"}"_s);
    EXPECT_EQ(QString::fromUtf8(puts[1].body),
              u"{\"displayName\":\"Sara\",\"firstName\":null,\"lastName\":\"Jamali\",\"birthDate\":\"0824-03-07\","
              u"\"gender\":\"female\"}"_s);
}

TEST_F(AuthRemoteTest, RevokeSendsTheKeyAsOneEncodedSegment)
{
    // The key contains a slash and a space. Left as it is, the slash would split the key into two
    // path segments.
    wait(remote->revokeSession(u"a/b c"_s));
    ASSERT_FALSE(server.log().isEmpty());
    EXPECT_EQ(server.log().last().method, QByteArray("DELETE"));
    // The raw path is compared because a decoded one would not show whether the slash had been
    // encoded.
    EXPECT_EQ(server.log().last().rawPath, QByteArray("/api/v1/auth/sessions/a%2Fb%20c"));
}

TEST_F(AuthRemoteTest, HydrationCancellationFailsTheRunningLoadsOnce)
{
    remote->cancelSessionHydrationRequests(); // nothing running: nothing happens
    FakeServerAnswer hang;
    // The server holds this answer back, so the load is still running when it is cancelled.
    hang.hang = true;
    account.failNext("GET", u"/api/v1/auth/session"_s, {hang});
    // The task is kept so that its outcome can be awaited after the cancellation.
    QCoro::Task<SessionStatusModel> status = remote->sessionStatus();
    // Waits until the server has seen the request, so the cancellation below hits a load that is
    // really on its way.
    ASSERT_TRUE(pumpUntil([&] { return !server.requestsTo("GET", u"/api/v1/auth/session"_s).isEmpty(); }));
    EXPECT_EQ(remote->runningHydrationRequests(), 1);
    remote->cancelSessionHydrationRequests();
    try {
        wait(status);
        FAIL() << "the cancelled load completed";
    } catch (const NetworkException &error) {
        EXPECT_EQ(error.code(), u"request_cancelled"_s);
    }
    // A cancelled load also leaves the count of running requests, so it cannot be cancelled a
    // second time.
    EXPECT_EQ(remote->runningHydrationRequests(), 0);
    // The next load is a new request, unaffected.
    EXPECT_EQ(wait(remote->sessionStatus()).userId, auth.userId());
}

TEST_F(AuthRemoteTest, RequestBodiesAndRecordsOfTheSignUpAndGooglePaths)
{
    const PendingEmailVerification pending = wait(remote->registerEmail(u"Sara"_s, u"sara@x.test"_s, u"pw"_s));
    // The email and display name come back in the record, yet the body checked below has no
    // display name, so it is taken from the argument and not sent.
    EXPECT_EQ(pending.email, u"sara@x.test"_s);
    EXPECT_EQ(pending.displayName, u"Sara"_s);
    EXPECT_EQ(pending.challengeId, account.lastChallengeId());
    // Reads the latest request in the log, so this check must come before the next call.
    EXPECT_EQ(QString::fromUtf8(server.log().last().body), u"{\"email\":\"sara@x.test\",\"password\":\"pw\"}"_s);

    const GoogleLoginResponseModel google = wait(remote->loginGoogle(u"  id-token  "_s));
    EXPECT_EQ(QString::fromUtf8(server.log().last().body), u"{\"idToken\":\"id-token\"}"_s);
    // The fixture is signed in, and the Google login still goes out without an Authorization
    // header.
    EXPECT_FALSE(server.log().last().header("Authorization"));
    EXPECT_EQ(google.toTokenBundle().userId, auth.userId());

    // The log size is noted first to show that a blank token is refused locally, without a request
    // being sent.
    const qsizetype before = server.log().size();
    try {
        wait(remote->loginGoogle(u"   "_s));
        FAIL();
    } catch (const AuthenticationException &error) {
        EXPECT_EQ(error.code(), u"google_id_token_missing"_s);
    }
    EXPECT_EQ(server.log().size(), before);
}

} // namespace
} // namespace vevuvi::testing
