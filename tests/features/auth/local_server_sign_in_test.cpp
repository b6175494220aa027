#include "auth_fakes.h"
#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/network/session_refresh_coordinator.h"
#include "core/security/token_manager.h"
#include "core/shared/json.h"
#include "features/auth/data/auth_repository_impl.h"
#include "features/auth/data/google/google_identity_providers.h"
#include "features/auth/data/google/loopback_google_oauth_client.h"
#include "features/auth/data/secure_auth_session_store.h"
#include "features/auth/data/vevuvi_auth_remote_data_source.h"
#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_timer_source.h"
#include "support/local_server/fake_google_routes.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/sqlite_sync_store.h"
#include "support/local_server/stateful_account_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/wait_for.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The suffix goes to both the OAuth endpoints and the configuration loader, and the client id has
// to end with it. The issuer is given to the server and to the client, and comes back as the "iss"
// claim of the id token.
const QString kIssuer = u"accounts.vevuvi.test"_s;
const QString kSuffix = u".apps.vevuvi.test"_s;
const QString kClientId = u"vevuvi-local-test.apps.vevuvi.test"_s;

// A status of 0 means that no HTTP status came back, for instance when the connection failed or
// the wait ran out.
struct HttpResult {
    int status = 0;
    QByteArray body;
};

// One request, waited for in a nested loop.
HttpResult send(QNetworkAccessManager &network, const QUrl &url, const QByteArray &form = {})
{
    QNetworkRequest request(url);
    // Keeps a 3xx answer as the result, so a test sees the status of the route it called and not
    // that of a redirect's target.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = nullptr;
    // A null form selects GET. An empty form that is not null would still be posted.
    if (form.isNull()) {
        reply = network.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        reply = network.post(request, form);
    }
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context object, so a reply that finishes early leaves no timer that
    // could call a loop already destroyed. Without this limit, a request that never finishes would
    // hang the whole test run.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    HttpResult result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    // The body and status are copied out first, as the reply is destroyed on a later turn of the
    // event loop.
    reply->deleteLater();
    return result;
}

QString htmlUnescape(QString text)
{
    text.replace(u"&quot;"_s, u"\""_s)
        .replace(u"&#39;"_s, u"'"_s)
        .replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s);
    // The ampersand has to come last. The text "&amp;lt;" stands for a literal "&lt;"; with the
    // ampersand replaced first it would turn into "&lt;" and then wrongly into "<".
    return text.replace(u"&amp;"_s, u"&"_s);
}

// The page's one form: where it sends the browser and its hidden fields, as a browser reads them.
struct ContinueForm {
    QString action;
    QString state;
    QString code;
};

// Matches the exact markup and attribute order of the page, so a change to the server's template
// has to be made here too. A page without the form gives nullopt, while a missing hidden field
// just leaves its member empty.
std::optional<ContinueForm> formOf(const QByteArray &page)
{
    const QString html = QString::fromUtf8(page);
    // The capture stops at the first double quote, which works because the server writes quotes
    // inside a value as entities.
    const QRegularExpression action(uR"re(<form method="get" action="([^"]*)">)re"_s);
    const QRegularExpression field(uR"re(<input type="hidden" name="(state|code)" value="([^"]*)">)re"_s);
    const QRegularExpressionMatch actionMatch = action.match(html);
    if (!actionMatch.hasMatch())
        return std::nullopt;
    ContinueForm form;
    form.action = htmlUnescape(actionMatch.captured(1));
    // Goes over both hidden inputs in whatever order they appear, and the captured name decides
    // which member takes the value.
    for (auto it = field.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        (match.captured(1) == u"state"_s ? form.state : form.code) = htmlUnescape(match.captured(2));
    }
    return form;
}

// The S256 challenge of PKCE: the SHA-256 of the verifier in URL-safe base64 without padding, so
// the 32 bytes always give 43 characters.
QString challengeOf(const QString &verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Plays the person at the browser: opens the authorisation page, presses its one button
// (a GET of the form to the loopback address) and keeps the pages it saw.
class PageFollowingBrowser final : public BrowserLauncher {
public:
    // Returns true before anything has been requested. The page is fetched on a later turn of the
    // event loop, so the sign-in code is back from this call and waiting when the redirect reaches
    // it.
    bool openUrl(const QUrl &url) override
    {
        ++opens;
        // The deferred call uses this object, so the browser has to stay alive until the event
        // loop has run it.
        QTimer::singleShot(0, [this, url] {
            QNetworkReply *reply = _network.get(QNetworkRequest(url));
            QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
                reply->deleteLater();
                pages.append(reply->readAll());
                // An error page has no form, so the walk ends there with that page kept as the
                // last one.
                const std::optional<ContinueForm> form = formOf(pages.last());
                if (!form)
                    return;
                QUrl target(form->action);
                QUrlQuery query;
                // Values are encoded before they are added because QUrlQuery takes its input as
                // already encoded: a raw "%41" would be read as "A", and a raw "+" could reach the
                // server as a space.
                query.addQueryItem(u"state"_s, QString::fromLatin1(QUrl::toPercentEncoding(form->state)));
                query.addQueryItem(u"code"_s, QString::fromLatin1(QUrl::toPercentEncoding(form->code)));
                // Replaces any query the action already had, which is also what a browser does
                // when it submits a GET form.
                target.setQuery(query);
                QNetworkReply *redirect = _network.get(QNetworkRequest(target));
                QObject::connect(redirect, &QNetworkReply::finished, redirect, [this, redirect] {
                    redirect->deleteLater();
                    pages.append(redirect->readAll());
                });
            });
        });
        return true;
    }

    int opens = 0;
    // In the order they arrived: the authorisation page first, then the answer of the loopback
    // address once the form has been submitted.
    QList<QByteArray> pages;

private:
    QNetworkAccessManager _network;
};

// The configuration asset of a test build: the fixed test client.
class TestClientAsset final : public AssetBundle {
public:
    QString loadString(const QString &) override
    {
        // Gives the same JSON for whatever path is asked. The secret matches the one that
        // exchange() sends by hand.
        return u"{\"installed\": {\"client_id\": \""_s + kClientId
               + u"\", \"client_secret\": \"local-test-secret\"}}"_s;
    }
};

// The local server's routes as the program mounts them, and the real server client and auth
// repository (with the real Google flow) against them.
class LocalServerSignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the address and the password are set here. The tests also count on the seeded
        // user's name "Test User" and phone +989120000000, which come from the defaults.
        VevuviTestAccount account;
        account.email = u"test@vevuvi.test"_s;
        account.password = u"246810"_s;
        // The print callback collects the server's lines in the fixture, which is how
        // printedCodeFor() gets at the codes.
        routes = mountAllRoutes(server, {.seededUser = account,
                                         .googleIssuer = kIssuer,
                                         .print = [this](const QString &line) { printed.append(line); }});
        // Everything below reads the server's base URL, so the server has to be running by now. If
        // it fails to start, the fatal assertion ends SetUp and the test body is not run.
        ASSERT_TRUE(server.start());
        stack = buildNetworkStack({.baseUrl = server.baseUrl(), .fullVersion = u"1.0.0+1"_s}, storage, clock, timers,
                                  networkInfo, [](const QString &, const StackTrace *) {});
        // Points the Google endpoints at the local server, while the rest of the loopback flow is
        // the app's own client.
        auto client = std::make_shared<LoopbackGoogleOAuthClient>(
            browser, clock, timers, GoogleOAuthEndpoints::localTestServer(server.baseUrl(), kIssuer, kSuffix));
        auto loader = std::make_shared<AssetGoogleOAuthConfigurationLoader>(std::make_shared<TestClientAsset>(),
                                                                            QString(), kSuffix);
        google = std::make_shared<AdaptiveGoogleIdentityProvider>(
            std::make_shared<DesktopGoogleIdentityProvider>(client, loader));
        // The repository works on the same storage, clock, token manager and refresher as the
        // network stack, so tokens saved by a sign-in are the ones later requests use. Its timers
        // are a separate fake source, so they can be driven apart from those of the stack.
        repository = std::make_shared<AuthRepositoryImpl>(
            AuthRepositoryDependencies{.remote = std::make_shared<VevuviAuthRemoteDataSource>(stack.apiClient),
                                       .store = std::make_shared<SecureAuthSessionStore>(storage),
                                       .tokens = stack.tokenManager,
                                       .refresher = stack.sessionRefreshCoordinator,
                                       .clock = clock,
                                       .scopes = std::make_shared<FakeScopeSwitcher>(events),
                                       .notifications = std::make_shared<FakeSignOutCleanup>(),
                                       .google = google,
                                       .timers = repoTimers,
                                       .offlineVerifier = {}});
    }

    // The code the server printed last for that phone or address.
    QString printedCodeFor(const QString &target) const
    {
        // The target is escaped because "+" in a phone number and "." in an address have a meaning
        // in a pattern. The anchors keep one target from matching inside a longer line.
        const QRegularExpression line(u"^code for "_s + QRegularExpression::escape(target) + u": (\\d{6})$"_s);
        // Searches from the newest line back, since a second sign-in prints another code for the
        // same target and the older one is of no use by then. With no match the result is a null
        // string.
        for (qsizetype i = printed.size() - 1; i >= 0; --i) {
            const QRegularExpressionMatch match = line.match(printed[i]);
            if (match.hasMatch())
                return match.captured(1);
        }
        return {};
    }

    // Types the number in its local form and looks the code up under the international form the
    // server prints: "0912 000 0000" becomes "+98 912 000 0000". The checks are not fatal, so a
    // missing code also shows up as a failed verification.
    AuthSession signInByPhone()
    {
        const OtpChallenge challenge = wait(repository->requestPhoneOtp(u"0912 000 0000"_s));
        EXPECT_EQ(challenge.expiresIn, 120);
        EXPECT_EQ(challenge.resendAfter, 60);
        const QString code = printedCodeFor(u"+98 912 000 0000"_s);
        EXPECT_EQ(code.size(), 6);
        return wait(repository->verifyPhoneOtp(challenge.challengeId, code));
    }

    // An authorisation page for a request of our own.
    HttpResult authorizationPage(const QString &state, const QString &verifier,
                                 const QString &redirect = u"http://127.0.0.1:5555/"_s)
    {
        // Builds the request by hand, which lets a test choose the state, verifier and redirect
        // that the app's own client would pick for itself.
        QUrl url(server.baseUrl().toString() + QString::fromUtf16(FakeGoogleRoutes::authPath));
        QUrlQuery query;
        const auto add = [&](const QString &key, const QString &value) {
            query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        };
        add(u"client_id"_s, kClientId);
        add(u"redirect_uri"_s, redirect);
        add(u"response_type"_s, u"code"_s);
        // Only the hash of the verifier is sent here. The verifier itself goes out in exchange(),
        // where the server can compare the two.
        add(u"code_challenge"_s, challengeOf(verifier));
        add(u"code_challenge_method"_s, u"S256"_s);
        add(u"state"_s, state);
        add(u"nonce"_s, u"nonce-1"_s);
        url.setQuery(query);
        return send(network, url);
    }

    // The default redirect equals that of authorizationPage(), so two calls with defaults belong
    // together, and a test changes one argument to provoke a refusal.
    HttpResult exchange(const QString &code, const QString &verifier,
                        const QString &redirect = u"http://127.0.0.1:5555/"_s)
    {
        QUrlQuery form;
        const auto add = [&](const QString &key, const QString &value) {
            form.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        };
        add(u"client_id"_s, kClientId);
        add(u"client_secret"_s, u"local-test-secret"_s);
        add(u"code"_s, code);
        add(u"code_verifier"_s, verifier);
        add(u"grant_type"_s, u"authorization_code"_s);
        add(u"redirect_uri"_s, redirect);
        // The encoded form is not null, so send() posts it.
        return send(network, QUrl(server.baseUrl().toString() + QString::fromUtf16(FakeGoogleRoutes::tokenPath)),
                    form.query(QUrl::FullyEncoded).toUtf8());
    }

    // Members are destroyed in reverse order, so the fixture lets go of its repository and network
    // stack before the server they talk to.
    FakeApiServer server;
    LocalServerRoutes routes;
    QStringList printed;
    QNetworkAccessManager network;
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>();
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeTimerSource> repoTimers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeNetworkInfo> networkInfo = std::make_shared<FakeNetworkInfo>();
    std::shared_ptr<QStringList> events = std::make_shared<QStringList>();
    // Held by its concrete type so that tests can read the number of opens and the pages seen.
    std::shared_ptr<PageFollowingBrowser> browser = std::make_shared<PageFollowingBrowser>();
    std::shared_ptr<GoogleIdentityProvider> google;
    NetworkStack stack;
    std::shared_ptr<AuthRepositoryImpl> repository;
};

TEST_F(LocalServerSignInTest, PhoneSignIn_WithThePrintedCode_GivesTheSeededUser_AndASecondSignInTheSameUser)
{
    const AuthSession first = signInByPhone();
    EXPECT_EQ(first.user.id, routes.accounts->seededUserId());
    EXPECT_EQ(first.user.displayName, u"Test User"_s);
    EXPECT_FALSE(first.user.profileCompleted);
    EXPECT_EQ(first.user.phone, u"+989120000000"_s);

    // Signing out first makes the second sign-in start from nothing. It asks for a new code at
    // once and expects no resend refusal, as the first code has already been used.
    wait(repository->signOut());
    const AuthSession second = signInByPhone();
    EXPECT_EQ(second.user.id, first.user.id);
    EXPECT_NE(second.id, first.id);
    // Signing in by phone adds no account. Two is the count right after the routes are mounted,
    // and the later counts build on it.
    EXPECT_EQ(routes.accounts->userCount(), 2);
    // Only the codes are printed, never a token.
    for (const QString &line : printed)
        EXPECT_TRUE(line.startsWith(u"code for "_s)) << line.toStdString();
}

TEST_F(LocalServerSignInTest, PhoneCode_ResendWithinAMinuteIsRefused_WrongCodesCountDown_FiveUseItUp)
{
    const OtpChallenge challenge = wait(repository->requestPhoneOtp(u"09120000000"_s));
    // The code is read before the second request, and is tried at the end to show that it has been
    // used up.
    const QString code = printedCodeFor(u"+98 912 000 0000"_s);
    // The same number in another spelling is refused as well, so the resend limit applies to the
    // normalised number and not to the typed text.
    EXPECT_EQ(expectThrows<NetworkException>([&] { wait(repository->requestPhoneOtp(u"+98 912 000 0000"_s)); }).code(),
              u"resend_too_soon"_s);

    // The server's code is random to this test, so the wrong one is chosen to differ from it. If
    // the code happens to be 000000, then 111111 is sent.
    const QString wrong = code == u"000000"_s ? u"111111"_s : u"000000"_s;
    // Five wrong tries: the first four leave 4, 3, 2 and 1 attempts and report invalid_otp, and
    // the fifth leaves 0 and reports otp_attempts_exceeded.
    for (int remaining = 4; remaining >= 0; --remaining) {
        try {
            wait(repository->verifyPhoneOtp(challenge.challengeId, wrong));
            // Reached only if the call did not throw. It records the failure and lets the loop go
            // on.
            ADD_FAILURE() << "a wrong code signed in";
        } catch (const AuthenticationException &error) {
            EXPECT_EQ(error.code(), remaining > 0 ? u"invalid_otp"_s : u"otp_attempts_exceeded"_s);
            EXPECT_EQ(error.metadata().value(u"attemptsRemaining"_s).asInt(), std::optional<qint64>(remaining));
        }
    }
    // Used up: the right code no longer signs in.
    EXPECT_THROW(wait(repository->verifyPhoneOtp(challenge.challengeId, code)), AuthenticationException);
}

TEST_F(LocalServerSignInTest, GoogleFlow_ThroughTheStandIn_SignsInTheSeededUser)
{
    // Waiting here also runs the event loop that the browser's deferred requests need.
    const AuthSession session = wait(repository->signInWithGoogle());
    EXPECT_EQ(session.user.id, routes.accounts->seededUserId());
    EXPECT_EQ(session.user.displayName, u"Test User"_s);
    EXPECT_EQ(browser->opens, 1);
    // Fatal, because the next checks index into the list. Two pages mean that the loopback address
    // has answered too.
    ASSERT_EQ(browser->pages.size(), 2);
    // The button reads "Continue with the test account" in Persian. It is compared as UTF-8 bytes
    // because the pages are kept undecoded.
    EXPECT_TRUE(browser->pages[0].contains(u"ادامه با حساب آزمایشی"_s.toUtf8()));
    EXPECT_TRUE(browser->pages[0].contains("dir=\"rtl\""));
}

TEST_F(LocalServerSignInTest, TokenRoute_RefusesAWrongVerifierAndAnotherRedirect_TakesACodeOnce_IssuesTheClaims)
{
    // 52 characters long, within the 43 to 128 that PKCE allows.
    const QString verifier = u"verifier-0123456789-0123456789-0123456789-0123456789"_s;
    const std::optional<ContinueForm> first = formOf(authorizationPage(u"s1"_s, verifier).body);
    ASSERT_TRUE(first);
    // One extra character gives a different hash, so it no longer fits the challenge sent with the
    // page.
    HttpResult refused = exchange(first->code, verifier + u'x');
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(parseJson(QString::fromUtf8(refused.body)).get(u"error"_s), Value(u"invalid_grant"_s));
    // The code was taken by that attempt.
    EXPECT_EQ(exchange(first->code, verifier).status, 400);

    // Each case needs a page of its own, because an exchange attempt takes the code even when it
    // is refused.
    const std::optional<ContinueForm> second = formOf(authorizationPage(u"s2"_s, verifier).body);
    ASSERT_TRUE(second);
    // Only the port differs, 5556 against 5555: a code is tied to the exact redirect it was issued
    // for.
    EXPECT_EQ(exchange(second->code, verifier, u"http://127.0.0.1:5556/"_s).status, 400);

    const std::optional<ContinueForm> third = formOf(authorizationPage(u"s3"_s, verifier).body);
    ASSERT_TRUE(third);
    const HttpResult issued = exchange(third->code, verifier);
    ASSERT_EQ(issued.status, 200);
    // An id token is a JWT of three parts joined by dots, with the claims in the middle one. A
    // missing token falls back to an empty string, which splits into one part and fails the size
    // check.
    const QStringList parts =
        parseJson(QString::fromUtf8(issued.body)).get(u"id_token"_s).asString().value_or(QString()).split(u'.');
    ASSERT_EQ(parts.size(), 3);
    const ValueMap claims =
        parseJson(QString::fromUtf8(QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding)))
            .asMap()
            .value_or(ValueMap());
    EXPECT_EQ(claims.value(u"iss"_s), Value(kIssuer));
    EXPECT_EQ(claims.value(u"aud"_s), Value(kClientId));
    EXPECT_EQ(claims.value(u"nonce"_s), Value(u"nonce-1"_s));
    // Measured against the real clock, not the fixture's fake one. A token valid for 600 seconds
    // and checked 3 seconds after issue gives 597, and the lower bound leaves ten seconds for a
    // slow run.
    const qint64 ahead = claims.value(u"exp"_s).asInt().value_or(0) - QDateTime::currentSecsSinceEpoch();
    EXPECT_GE(ahead, 590);
    EXPECT_LE(ahead, 600);
}

TEST_F(LocalServerSignInTest, AuthorizationPage_CarriesTheStateUnchanged_AndEscapesEveryEchoedValue)
{
    // Holds each character that htmlUnescape() restores: both quotes, both angle brackets and the
    // ampersand.
    const QString hostile = u"<script>alert(\"x\")</script>&'s"_s;
    const HttpResult page = authorizationPage(hostile, u"v"_s, u"http://127.0.0.1:5555/?a=1&b='x'"_s);
    ASSERT_EQ(page.status, 200);
    EXPECT_FALSE(page.body.contains("<script>"));
    // Checks the raw bytes first, then the values read back through formOf(): escaping has to hide
    // the markup without changing what the browser sends on.
    EXPECT_TRUE(page.body.contains("action=\"http://127.0.0.1:5555/?a=1&amp;b=&#39;x&#39;\""));
    EXPECT_TRUE(page.body.contains("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;&#39;s"));
    const std::optional<ContinueForm> form = formOf(page.body);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->state, hostile);
    EXPECT_EQ(form->action, u"http://127.0.0.1:5555/?a=1&b='x'"_s);
    EXPECT_FALSE(form->code.isEmpty());
    // The same request made again gets another code.
    EXPECT_NE(formOf(authorizationPage(hostile, u"v"_s).body)->code, form->code);

    // Only a loopback address is a redirect target; the refusal escapes what it echoes too.
    for (const QString &redirect :
         {u"https://example.com/<i>"_s, u"http://localhost:5555/"_s, u"http://127.0.0.1/"_s}) {
        // The cases are a foreign host, the name localhost in place of the literal address, and
        // the right address without a port. The first also carries markup for the check on the
        // echoed text.
        const HttpResult refused = authorizationPage(u"s"_s, u"v"_s, redirect);
        EXPECT_EQ(refused.status, 400) << redirect.toStdString();
        EXPECT_FALSE(refused.body.contains("<form")) << redirect.toStdString();
        EXPECT_FALSE(refused.body.contains("<i>"));
    }
}

TEST_F(LocalServerSignInTest, EmailAndUserNameSignUp_PrintTheCode_AndTheSeededAddressNeedsItsPassword)
{
    // Signing up with the address of an existing account and a wrong password does not touch that
    // account. With its own password, the sign-up goes on to a code and ends in the seeded user.
    EXPECT_EQ(expectThrows<NetworkException>([&] {
                  wait(repository->signUp(u"X"_s, u"test@vevuvi.test"_s, u"999999"_s));
              }).code(),
              u"account_link_required"_s);
    const PendingEmailVerification pending = wait(repository->signUp(u"X"_s, u"test@vevuvi.test"_s, u"246810"_s));
    const AuthSession seeded =
        wait(repository->verifyEmailRegistration(pending.challengeId, printedCodeFor(u"test@vevuvi.test"_s)));
    EXPECT_EQ(seeded.user.id, routes.accounts->seededUserId());
    wait(repository->signOut());

    const PendingEmailVerification fresh = wait(repository->signUp(u"New"_s, u"new@vevuvi.test"_s, u"135790"_s));
    const AuthSession created =
        wait(repository->verifyEmailRegistration(fresh.challengeId, printedCodeFor(u"new@vevuvi.test"_s)));
    EXPECT_NE(created.user.id, seeded.user.id);
    EXPECT_FALSE(created.user.profileCompleted);
    wait(repository->signOut());

    // Signing up by user name gives a session at once, with no code to confirm.
    const AuthSession named = wait(repository->signUpWithUsername(u"sara_test"_s, u"135790"_s));
    EXPECT_EQ(named.user.username, u"sara_test"_s);
    EXPECT_EQ(routes.accounts->userCount(), 4);
}

// A JSON call to the server, waited for in a nested loop.
std::pair<int, ValueMap> callJson(QNetworkAccessManager &network, const QUrl &base, const QByteArray &method,
                                  const QString &path, const ValueMap &body = {}, const QString &bearer = {})
{
    // Goes round the repository, so a test holds the raw tokens itself and can send one a second
    // time.
    QNetworkRequest request(QUrl(base.toString() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    QNetworkReply *reply = network.sendCustomRequest(request, method, toJson(Value(body)).toUtf8());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    ValueMap map;
    // An answer that is not JSON gives an empty map, so the caller can still check the status.
    try {
        map = parseJson(QString::fromUtf8(bytes)).asMap().value_or(ValueMap());
    } catch (...) {
    }
    return {status, map};
}

// A restarted server over the same state file takes up the accounts and the refresh tokens it
// issued, and the file holds neither a token nor a password.
TEST(LocalServerKeptState, ARestartedServerKeepsTheAccountsAndSessions_WithoutATokenOrPasswordInTheClear)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"state.sqlite"_s);
    // Each call opens a new store on the same path, so nothing but the file carries state from one
    // server to the next.
    const auto settings = [&] {
        return LocalServerSettings{.seededUser = {.email = u"test@vevuvi.test"_s, .password = u"246810"_s},
                                   .googleIssuer = kIssuer,
                                   .syncStore = std::make_shared<SqliteSyncStore>(file)};
    };
    QNetworkAccessManager network;
    QString refreshToken;
    QString userId;
    {
        FakeApiServer server;
        LocalServerRoutes routes = mountAllRoutes(server, settings());
        ASSERT_TRUE(server.start());
        const auto [status, bundle] = callJson(network, server.baseUrl(), "POST", u"/api/v1/auth/username/register"_s,
                                               {{u"username"_s, u"sara_test"_s}, {u"password"_s, u"135790"_s}});
        ASSERT_EQ(status, 200);
        refreshToken = bundle.value(u"refreshToken"_s).asString().value_or(QString());
        userId = bundle.value(u"userId"_s).asString().value_or(QString());
        ASSERT_FALSE(refreshToken.isEmpty());
        // The block ends right after this, which lets go of the first server and its store before
        // the file is read again.
        server.stop();
    }
    {
        const std::optional<QString> kept = SqliteSyncStore(file).kept(u"accounts"_s);
        ASSERT_TRUE(kept);
        // Shows that the account really was written, without which the checks for absent secrets
        // below would prove nothing.
        EXPECT_TRUE(kept->contains(u"sara_test"_s));
        EXPECT_FALSE(kept->contains(refreshToken));
        EXPECT_FALSE(kept->contains(u"135790"_s));
        EXPECT_FALSE(kept->contains(u"246810"_s));
    }

    FakeApiServer server;
    LocalServerRoutes routes = mountAllRoutes(server, settings());
    ASSERT_TRUE(server.start());
    // The two initial accounts plus sara_test: seeding again over a kept state adds no duplicates.
    EXPECT_EQ(routes.accounts->userCount(), 3);
    const auto [refreshed, pair] =
        callJson(network, server.baseUrl(), "POST", QString::fromUtf16(FakeAuthRoutes::refreshPath),
                 {{u"refreshToken"_s, refreshToken}});
    ASSERT_EQ(refreshed, 200);
    const QString access = pair.value(u"accessToken"_s).asString().value_or(QString());
    // The access token got from the old refresh token has to lead to the user registered before
    // the restart.
    const auto [sessionStatus, session] =
        callJson(network, server.baseUrl(), "GET", u"/api/v1/auth/session"_s, {}, access);
    EXPECT_EQ(sessionStatus, 200);
    EXPECT_EQ(session.value(u"userId"_s), Value(userId));
    // A refresh token is used up by its rotation, also across the restart.
    EXPECT_EQ(callJson(network, server.baseUrl(), "POST", QString::fromUtf16(FakeAuthRoutes::refreshPath),
                       {{u"refreshToken"_s, refreshToken}})
                  .first,
              401);
    const auto login = [&](const QString &password) {
        return callJson(network, server.baseUrl(), "POST", u"/api/v1/auth/username/login"_s,
                        {{u"username"_s, u"sara_test"_s}, {u"password"_s, password}})
            .first;
    };
    // The right password still works although the file does not hold it in the clear, and one that
    // differs in its last digit is refused.
    EXPECT_EQ(login(u"135790"_s), 200);
    EXPECT_EQ(login(u"135791"_s), 401);
    // A new user after the restart gets a new id.
    const auto [created, fresh] = callJson(network, server.baseUrl(), "POST", u"/api/v1/auth/username/register"_s,
                                           {{u"username"_s, u"nima_test"_s}, {u"password"_s, u"24680"_s}});
    ASSERT_EQ(created, 200);
    // A server that began numbering afresh after a restart could hand out an id that is already
    // taken.
    EXPECT_NE(fresh.value(u"userId"_s), Value(userId));
    EXPECT_EQ(routes.accounts->userCount(), 4);
    server.stop();
}

} // namespace
} // namespace vevuvi::testing
