/*
 * Exercises the desktop Google sign-in over actual loopback connections, with a scripted browser
 * on one side and a fake token server on the other. The client opens an authorisation address; the
 * browser reads the redirect port and state from it and sends its planned requests there; the
 * client then exchanges the code at the fake server and checks the returned token. A script must
 * be in place before the flow starts, because opening the address takes it. Time limits run on
 * fake timers, while sockets need the event loop to be pumped. The last tests cover sharing one
 * flow between callers, loading the client configuration and the rule for acceptable endpoints.
 */
#include "core/errors/app_exception.h"
#include "core/shared/json.h"
#include "features/auth/data/google/google_identity_providers.h"
#include "features/auth/data/google/loopback_google_oauth_client.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_api_server.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

const QString kClientId = u"12345-abc.apps.googleusercontent.com"_s;

// URL-safe alphabet without padding, the form that both the parts of a JWT and a PKCE challenge
// use.
QByteArray b64(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Joins header, payload and signature with dots. The outer two parts are constant, so tokens
// differ by their claims alone.
QString makeIdToken(const ValueMap &claims)
{
    return QString::fromLatin1(b64("{\"alg\":\"RS256\"}") + '.' + b64(toJson(Value(claims)).toUtf8()) + ".signature");
}

// Plays the user's browser: records the authorisation address and sends the scripted requests
// to the redirect address ("{state}" stands for the flow's state).
class ScriptedBrowser final : public BrowserLauncher {
public:
    // Pending sends and open connections end with the browser, before they could reach it.
    ~ScriptedBrowser() override
    {
        // Signals are cut before deletion: closing an open socket could otherwise emit
        // `disconnected`, whose handler writes to `answers` and opens the next connection through
        // a browser that is going away.
        for (QTcpSocket *socket : _context.findChildren<QTcpSocket *>()) {
            socket->disconnect();
            delete socket;
        }
    }

    bool openUrl(const QUrl &url) override
    {
        // The attempt and its address are kept even when opening fails, so a test can still find
        // the redirect port in `lastUrl`.
        ++opens;
        lastUrl = url;
        if (!canOpen)
            return false;
        const QUrlQuery query(url);
        // The redirect address is percent-encoded inside the query and has to be decoded before it
        // parses as a URL with a port.
        const QUrl redirect(query.queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded));
        port = quint16(redirect.port());
        state = query.queryItemValue(u"state"_s, QUrl::FullyDecoded);
        // The script is used once; a second flow without a new script gets no requests.
        QStringList plan = script;
        script.clear();
        // Sent from the event loop, after this call has returned to the flow. Port and state are
        // copied, so a later flow cannot change them for this plan, and the context object drops
        // the pending send if the browser is destroyed first.
        QTimer::singleShot(0, &_context, [this, plan, p = port, s = state] { sendNext(plan, p, s); });
        return true;
    }

    // Sends the first request of the plan, the rest after its answer.
    void sendNext(QStringList plan, quint16 toPort, QString flowState)
    {
        if (plan.isEmpty())
            return;
        QString target = plan.takeFirst();
        target.replace(u"{state}"_s, flowState);
        // One character less than the right state, for checking that a mere prefix is refused.
        target.replace(u"{short}"_s, flowState.chopped(1));
        auto *socket = new QTcpSocket(&_context);
        // Shared by two handlers because an answer may arrive in several pieces; it is complete
        // when the connection closes.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::connected, socket, [socket, target] {
            socket->write("GET " + target.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [socket, buffer] { buffer->append(socket->readAll()); });
        // The listener's closing of the connection ends an answer and triggers the next request,
        // so `answers` follows the order of the plan. A connection closed without a reply leaves
        // an empty entry.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, buffer, plan, toPort, flowState] {
            answers.append(*buffer);
            // Deferred, because the socket is still emitting the signal that runs this handler.
            socket->deleteLater();
            sendNext(plan, toPort, flowState);
        });
        socket->connectToHost(QHostAddress(QHostAddress::LocalHost), toPort);
    }

    bool canOpen = true;
    int opens = 0;
    QUrl lastUrl;
    quint16 port = 0;
    QString state;
    QStringList script;
    QList<QByteArray> answers;

private:
    QObject _context;
};

class GoogleSignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        // Queued answers go first, one per exchange. With none left the server issues a valid
        // token, so a test that scripts nothing gets a successful flow.
        server.on("POST", u"/token"_s, [this](const FakeServerRequest &request) {
            tokenRequests.append(request);
            if (!tokenAnswers.isEmpty())
                return tokenAnswers.takeFirst();
            return FakeServerAnswer::json(
                200, Value(ValueMap{{u"id_token"_s, tokenFor(request)}, {u"access_token"_s, u"google-access"_s}}));
        });
        // Both addresses lead to the fake server, whose base address is needed here, so this
        // follows its start. The issuer keeps Google's name because the claims are compared with
        // it.
        endpoints = GoogleOAuthEndpoints{QUrl(server.baseUrl().toString() + u"/o/oauth2/v2/auth"_s),
                                         QUrl(server.baseUrl().toString() + u"/token"_s), u"accounts.google.com"_s,
                                         u".apps.googleusercontent.com"_s};
        client = std::make_shared<LoopbackGoogleOAuthClient>(browser, clock, timers, endpoints);
    }

    // A valid token for the flow whose redirect the browser saw.
    QString tokenFor(const FakeServerRequest &)
    {
        // Each flow has its own nonce, so it is read back from the address that the browser was
        // given.
        const QString nonce = QUrlQuery(browser->lastUrl).queryItemValue(u"nonce"_s, QUrl::FullyDecoded);
        return makeIdToken(claims(nonce));
    }
    ValueMap claims(const QString &nonce) const
    {
        // The end is in whole seconds, an hour ahead of the fake clock; microseconds since the
        // epoch are divided by 1000000 to get there.
        return ValueMap{{u"iss"_s, u"https://accounts.google.com"_s},
                        {u"aud"_s, kClientId},
                        {u"nonce"_s, nonce},
                        {u"exp"_s, clock->utcNow().microsecondsSinceEpoch() / 1000000 + 3600}};
    }

    QCoro::Task<QString> flow() { return client->requestIdToken(kClientId, u"secret"_s, 120s); }

    // Lets other exception types through, which then fail the test. ADD_FAILURE stands in for FAIL
    // because FAIL returns without a value and this function must return one.
    AuthenticationException flowFailure()
    {
        QCoro::Task<QString> task = flow();
        try {
            wait(task);
        } catch (const AuthenticationException &error) {
            return error;
        }
        ADD_FAILURE() << "the flow succeeded or failed otherwise";
        return AuthenticationException(u""_s, u""_s);
    }

    // Tries an actual connection to the port last seen by the browser. The system accepts it for a
    // listening socket even while the event loop stands still, so success means that the listener
    // exists.
    bool portStillOpen()
    {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress(QHostAddress::LocalHost), browser->port);
        return probe.waitForConnected(1000);
    }

    FakeApiServer server;
    QList<FakeServerRequest> tokenRequests;
    QList<FakeServerAnswer> tokenAnswers;
    std::shared_ptr<ScriptedBrowser> browser = std::make_shared<ScriptedBrowser>();
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>();
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    GoogleOAuthEndpoints endpoints;
    std::shared_ptr<LoopbackGoogleOAuthClient> client;
};

TEST_F(GoogleSignInTest, FullFlow_GivesTheIdToken_WithPkceAndParametersInOrder_IconRequestGets404)
{
    // The icon request comes first to show that an unrelated path gets its 404 without ending the
    // flow. The code is sent encoded as "4%2Fauth-code" and must reach the exchange as
    // "4/auth-code".
    browser->script = {u"/favicon.ico"_s, u"/?state={state}&code=4%2Fauth-code&scope=email"_s};
    const QString token = wait(flow());
    EXPECT_FALSE(token.isEmpty());

    QStringList names;
    for (const auto &item : QUrlQuery(browser->lastUrl).queryItems())
        names.append(item.first);
    // Compared as a list, so the order of the parameters counts as well as their presence.
    EXPECT_EQ(names,
              (QStringList{u"client_id"_s, u"redirect_uri"_s, u"response_type"_s, u"scope"_s, u"code_challenge"_s,
                           u"code_challenge_method"_s, u"state"_s, u"nonce"_s, u"prompt"_s}));
    const QUrlQuery authorization(browser->lastUrl);
    const auto param = [&](const QString &key) { return authorization.queryItemValue(key, QUrl::FullyDecoded); };
    EXPECT_EQ(browser->lastUrl.path(), u"/o/oauth2/v2/auth"_s);
    EXPECT_EQ(param(u"scope"_s), u"openid email profile"_s);
    EXPECT_EQ(param(u"redirect_uri"_s), u"http://127.0.0.1:%1/"_s.arg(browser->port));
    // 43 characters are what 32 bytes give in unpadded base64: 256 bits at 6 per character,
    // rounded up.
    EXPECT_EQ(param(u"state"_s).size(), 43);
    EXPECT_EQ(param(u"prompt"_s), u"select_account"_s);

    // The flow can finish before the browser has read the last page and seen the connection close,
    // so the answers are awaited separately.
    ASSERT_TRUE(pumpUntil([&] { return browser->answers.size() == 2; }));
    EXPECT_TRUE(browser->answers[0].startsWith("HTTP/1.1 404"));
    EXPECT_TRUE(browser->answers[0].endsWith("Not found."));
    EXPECT_TRUE(browser->answers[1].startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(browser->answers[1].contains("Cache-Control: no-store"));

    ASSERT_EQ(tokenRequests.size(), 1);
    const QUrlQuery form(QString::fromUtf8(tokenRequests[0].body));
    QStringList fields;
    for (const auto &item : form.queryItems())
        fields.append(item.first);
    EXPECT_EQ(fields, (QStringList{u"client_id"_s, u"client_secret"_s, u"code"_s, u"code_verifier"_s, u"grant_type"_s,
                                   u"redirect_uri"_s}));
    const QString verifier = form.queryItemValue(u"code_verifier"_s, QUrl::FullyDecoded);
    // 64 bytes encode to 86 characters (512 bits at 6 each, rounded up), within the 43 to 128 that
    // PKCE allows.
    EXPECT_EQ(verifier.size(), 86);
    EXPECT_EQ(form.queryItemValue(u"code"_s, QUrl::FullyDecoded), u"4/auth-code"_s);
    // Ties the two halves of PKCE together: the challenge sent to the browser must be the encoded
    // SHA-256 of the verifier sent with the code.
    EXPECT_EQ(QString::fromLatin1(b64(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256))),
              param(u"code_challenge"_s));
    EXPECT_EQ(tokenRequests[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_FALSE(portStillOpen());
}

TEST_F(GoogleSignInTest, AfterTheSuccessPageLaterRequestsGetNoAnswer_AndTheListenerIsGoneAfterTheExchange)
{
    FakeServerAnswer slow = FakeServerAnswer::json(200, Value(ValueMap{{u"id_token"_s, u"pending"_s}}));
    // Holds the exchange open for 300 ms, so the second redirect arrives while the code of the
    // first is still being exchanged.
    slow.delay = std::chrono::milliseconds(300);
    server.on("POST", u"/token"_s, [this, slow](const FakeServerRequest &request) {
        // The body is filled in per request because the nonce is not known until the flow has
        // opened the browser; the copy leaves the captured answer untouched.
        FakeServerAnswer answer = slow;
        answer.body = toJson(Value(ValueMap{{u"id_token"_s, tokenFor(request)}})).toUtf8();
        return answer;
    });
    browser->script = {u"/?state={state}&code=abc"_s, u"/?state={state}&code=again"_s};
    QCoro::Task<QString> task = flow();
    EXPECT_FALSE(wait(task).isEmpty());
    ASSERT_TRUE(pumpUntil([&] { return browser->answers.size() == 2; }));
    EXPECT_TRUE(browser->answers[0].startsWith("HTTP/1.1 200"));
    // An empty entry means that the connection was closed without a response; the repeated
    // redirect neither gets a page nor disturbs the running exchange.
    EXPECT_TRUE(browser->answers[1].isEmpty());
    EXPECT_FALSE(portStillOpen());
}

// One redirect and its outcome: `query` may hold the browser's placeholders, and `page` is a UTF-8
// piece searched for in the raw answer.
struct CallbackCase {
    const char *name;
    QString query;
    QString code;
    QByteArray page;
};

TEST_F(GoogleSignInTest, RedirectsThatFail_SendTheFailurePageAndRaiseTheirCode)
{
    // The first row pairs a denial with a wrong state and still expects "cancelled", so the error
    // parameter is judged before the state. In the last row the code decodes to three spaces and
    // counts as missing.
    const QList<CallbackCase> cases{
        {"DeniedWithWrongState", u"/?error=access_denied&state=wrong"_s, u"google_sign_in_cancelled"_s,
         u"ورود با گوگل لغو شد."_s.toUtf8()},
        {"OtherError", u"/?error=server_error&state={state}"_s, u"google_sign_in_failed"_s, "!"},
        {"NoState", u"/?code=abc"_s, u"google_oauth_state_mismatch"_s, u"درخواست ورود معتبر نبود"_s.toUtf8()},
        {"ShorterState", u"/?state={short}&code=abc"_s, u"google_oauth_state_mismatch"_s, "!"},
        {"SpacesCode", u"/?state={state}&code=%20%20%20"_s, u"google_authorization_code_missing"_s,
         u"کد ورود دریافت نشد"_s.toUtf8()},
    };
    for (const CallbackCase &c : cases) {
        SCOPED_TRACE(c.name);
        // One browser serves all rows, so the answers of the previous row must go before the count
        // below can mean anything.
        browser->answers.clear();
        browser->script = {c.query};
        QCoro::Task<QString> task = flow();
        try {
            wait(task);
            ADD_FAILURE() << "accepted";
        } catch (const AuthenticationException &error) {
            EXPECT_EQ(error.code(), c.code);
            if (c.code == u"google_sign_in_cancelled"_s || c.code == u"google_sign_in_failed"_s)
                EXPECT_TRUE(error.metadata().contains(u"providerError"_s));
        }
        ASSERT_TRUE(pumpUntil([&] { return browser->answers.size() == 1; }));
        // The failure pages also go out with status 200; the outcome is told by the text and by
        // the exception.
        EXPECT_TRUE(browser->answers[0].startsWith("HTTP/1.1 200"));
        EXPECT_TRUE(browser->answers[0].contains(c.page));
        // The list is never emptied between rows, so this also shows that none of the earlier
        // refused redirects led to an exchange.
        EXPECT_TRUE(tokenRequests.isEmpty());
    }
}

// `details` is compared with the whole metadata, so an extra entry fails a row just as a lost one
// does.
struct TokenCase {
    const char *name;
    FakeServerAnswer answer;
    QString code;
    QString message;
    ValueMap details;
};

TEST_F(GoogleSignInTest, TokenAnswersThatFail_AreMappedByStatusAndError)
{
    // Points back to the same server, so a client that followed the redirect would leave a request
    // there for the checks at the end.
    FakeServerAnswer redirect =
        FakeServerAnswer::empty(302, {{"Location", (server.baseUrl().toString() + u"/stolen"_s).toUtf8()}});
    // A 503 and a 404 share a code but not a message: the 503 counts as a passing failure and
    // carries no metadata, the 404 as an invalid answer with its status. The description "  Bad
    // code. " is expected back trimmed as "Bad code.".
    const QList<TokenCase> cases{
        {"InvalidGrant",
         FakeServerAnswer::json(
             400, Value(ValueMap{{u"error"_s, u"invalid_grant"_s}, {u"error_description"_s, u"  Bad code. "_s}})),
         u"google_oauth_invalid_grant"_s, u"پاسخ ورود گوگل منقضی یا نامعتبر شد؛ دوباره تلاش کنید."_s,
         ValueMap{{u"statusCode"_s, 400},
                  {u"providerError"_s, u"invalid_grant"_s},
                  {u"providerDescription"_s, u"Bad code."_s}}},
        {"InvalidClient", FakeServerAnswer::json(401, Value(ValueMap{{u"error"_s, u"invalid_client"_s}})),
         u"google_oauth_invalid_client"_s, u"تنظیمات ورود گوگل در این نسخه معتبر نیست؛ لطفاً دوباره بررسی شود."_s,
         ValueMap{{u"statusCode"_s, 401}, {u"providerError"_s, u"invalid_client"_s}}},
        {"Unavailable",
         FakeServerAnswer::empty(503),
         u"google_token_exchange_failed"_s,
         u"دریافت پاسخ ورود گوگل انجام نشد؛ دوباره تلاش کنید."_s,
         {}},
        {"NotFound", FakeServerAnswer::empty(404), u"google_token_exchange_failed"_s,
         u"گوگل پاسخ معتبری برای ورود برنگرداند؛ دوباره تلاش کنید."_s, ValueMap{{u"statusCode"_s, 404}}},
        {"RedirectNotFollowed", redirect, u"google_token_exchange_failed"_s,
         u"گوگل پاسخ معتبری برای ورود برنگرداند؛ دوباره تلاش کنید."_s, ValueMap{{u"statusCode"_s, 302}}},
        {"NotJson", FakeServerAnswer::text(200, "hello"), u"google_token_exchange_invalid_response"_s,
         u"پاسخ سرویس ورود گوگل قابل پردازش نبود؛ دوباره تلاش کنید."_s, ValueMap{{u"statusCode"_s, 200}}},
        {"NoIdToken",
         FakeServerAnswer::json(200, Value(ValueMap{{u"access_token"_s, u"a"_s}})),
         u"google_id_token_missing"_s,
         u"توکن معتبر ورود گوگل دریافت نشد؛ لطفاً دوباره تلاش کنید."_s,
         {}},
    };
    for (const TokenCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A single answer per row: a second exchange request would receive the valid default
        // token, and `flowFailure` would then report the unexpected success.
        tokenAnswers = {c.answer};
        browser->script = {u"/?state={state}&code=abc"_s};
        const AuthenticationException error = flowFailure();
        EXPECT_EQ(error.code(), c.code);
        EXPECT_PERSIAN_EQ(error.message(), c.message);
        EXPECT_EQ(error.metadata(), c.details);
        EXPECT_FALSE(portStillOpen());
    }
    // Both methods are checked because following a 302 commonly turns a POST into a GET.
    EXPECT_TRUE(server.requestsTo("POST", u"/stolen"_s).isEmpty());
    EXPECT_TRUE(server.requestsTo("GET", u"/stolen"_s).isEmpty());
}

TEST_F(GoogleSignInTest, IdTokenClaimsAreCheckedStrictly)
{
    const QString nonce = u"n-1"_s;
    // Turns the validator's exception into a yes or no, and checks on the way that each refusal
    // carries the same code.
    const auto accepted = [&](const ValueMap &c) {
        try {
            client->validateIdTokenClaims(kClientId, nonce, makeIdToken(c));
            return true;
        } catch (const AuthenticationException &error) {
            EXPECT_EQ(error.code(), u"google_id_token_invalid"_s);
            return false;
        }
    };
    const ValueMap base = claims(nonce);
    const qint64 now = clock->utcNow().microsecondsSinceEpoch() / 1000000;
    // Works on a copy of the valid claims so that one claim changes at a time; a null value
    // removes the claim altogether.
    const auto with = [&](const QString &key, Value value) {
        ValueMap c = base;
        if (value.isNull())
            c.remove(key);
        else
            c.insert(key, value);
        return c;
    };
    EXPECT_TRUE(accepted(base));
    EXPECT_TRUE(accepted(with(u"iss"_s, u"accounts.google.com"_s)));
    EXPECT_FALSE(accepted(with(u"iss"_s, u"evil.example"_s)));
    // The audience may be a list, as long as this client is in it.
    EXPECT_TRUE(accepted(with(u"aud"_s, ValueList{u"other"_s, kClientId})));
    EXPECT_FALSE(accepted(with(u"aud"_s, ValueList{u"other"_s})));
    // The end may come as a number, a fractional number or a string of digits.
    EXPECT_TRUE(accepted(with(u"exp"_s, QString::number(now + 10))));
    EXPECT_TRUE(accepted(with(u"exp"_s, double(now) + 10.7)));
    // The end must lie after the present second: now + 10 passes, now itself is already too late.
    EXPECT_FALSE(accepted(with(u"exp"_s, now)));
    EXPECT_FALSE(accepted(with(u"exp"_s, u"soon"_s)));
    EXPECT_FALSE(accepted(with(u"nonce"_s, Value())));
    EXPECT_FALSE(accepted(with(u"nonce"_s, u"n-2"_s)));
    const QString token = makeIdToken(base);
    // Three broken shapes: two parts instead of three, four parts, and a middle part that is not
    // base64.
    for (const QString &bad : {token.section(u'.', 0, 1), token + u".extra"_s, u"a.%%%.c"_s}) {
        EXPECT_THROW(client->validateIdTokenClaims(kClientId, nonce, bad), AuthenticationException);
    }
}

TEST_F(GoogleSignInTest, NoRedirectWithin120Seconds_TimesOutAndClosesTheListener)
{
    QCoro::Task<QString> task = flow();
    // The browser has to be open before time moves, so that the 120 s limit is already running. No
    // script is set, hence no redirect arrives.
    ASSERT_TRUE(pumpUntil([&] { return browser->opens == 1; }));
    // The probe connects and leaves without sending a request; the flow has to survive that and
    // still end by its time limit.
    EXPECT_TRUE(portStillOpen());
    timers->advance(120s);
    try {
        wait(task);
        FAIL();
    } catch (const AuthenticationException &error) {
        EXPECT_EQ(error.code(), u"google_sign_in_timeout"_s);
    }
    EXPECT_FALSE(portStillOpen());
}

TEST_F(GoogleSignInTest, BrowserThatCannotOpen_FailsAtOnceAndClosesTheListener)
{
    browser->canOpen = false;
    try {
        wait(flow());
        FAIL();
    } catch (const PermissionException &error) {
        // A different exception type from the other flow failures, which is why `flowFailure` is
        // not used here.
        EXPECT_EQ(error.code(), u"google_auth_ui_unavailable"_s);
        EXPECT_PERSIAN_EQ(error.message(),
                          u"مرورگر پیش‌فرض برای ورود با گوگل باز نشد."_s);
    }
    // `openUrl` gave up before storing the port, so it is taken from the recorded address for the
    // probe below.
    const QUrl redirect(QUrlQuery(browser->lastUrl).queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded));
    browser->port = quint16(redirect.port());
    EXPECT_FALSE(portStillOpen());
}

class MapAssetBundle final : public AssetBundle {
public:
    QString loadString(const QString &key) override
    {
        // Counted before the lookup, so failed reads count too; the tests on caching depend on
        // that.
        ++reads;
        if (!assets.contains(key))
            throw FormatError(u"missing"_s);
        return assets.value(key);
    }
    QMap<QString, QString> assets;
    int reads = 0;
};

// Builds the "installed" section that the loader looks for; the client id and secret can be varied
// to make it invalid.
QString configText(const QString &clientId, const QString &secret = u"s3"_s)
{
    return toJson(
        Value(ValueMap{{u"installed"_s, ValueMap{{u"client_id"_s, clientId}, {u"client_secret"_s, secret}}}}));
}

TEST_F(GoogleSignInTest, TwoPressesShareOneFlow_ALaterPressStartsANewOne)
{
    auto assets = std::make_shared<MapAssetBundle>();
    assets->assets.insert(u"assets/config/google_oauth_windows.json"_s, configText(kClientId));
    auto loader = std::make_shared<AssetGoogleOAuthConfigurationLoader>(assets, QString(), endpoints.clientIdSuffix);
    AdaptiveGoogleIdentityProvider provider(std::make_shared<DesktopGoogleIdentityProvider>(client, loader));
    browser->script = {u"/?state={state}&code=abc"_s};
    // Both requests are started before either is awaited, so the second finds the first still
    // running and joins it.
    QCoro::Task<QString> first = provider.requestIdToken();
    QCoro::Task<QString> second = provider.requestIdToken();
    const QString a = wait(first);
    const QString b = wait(second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(browser->opens, 1);
    // The first flow emptied the script. A finished flow is not handed out again, so this press
    // opens the browser a second time.
    browser->script = {u"/?state={state}&code=abc"_s};
    wait(provider.requestIdToken());
    EXPECT_EQ(browser->opens, 2);
    // Two flows needed the configuration and the asset was read once, so the loaded result is kept
    // between them.
    EXPECT_EQ(assets->reads, 1);
}

TEST(GoogleConfiguration, MissingAssetIsReadAgain_WrongClientRefusedOnlyWhenExpected_SuccessIsKept)
{
    auto assets = std::make_shared<MapAssetBundle>();
    AssetGoogleOAuthConfigurationLoader loader(assets, u"expected.apps.googleusercontent.com"_s,
                                               u".apps.googleusercontent.com"_s);
    // A failed load is not remembered: two attempts lead to two reads, so an asset that turns up
    // later can still be found.
    for (int i = 0; i < 2; ++i) {
        try {
            loader.load();
            FAIL();
        } catch (const PermissionException &error) {
            EXPECT_EQ(error.code(), u"google_auth_configuration_missing"_s);
        }
    }
    EXPECT_EQ(assets->reads, 2);
    const QString key = u"assets/config/google_oauth_windows.json"_s;
    // In turn: another client than expected, an id with a space, a blank secret, a list instead of
    // an object, a "web" section instead of "installed", and cut-off JSON. Each is present but
    // unusable, which gives a different code from a missing asset.
    for (const QString &text :
         {configText(u"other.apps.googleusercontent.com"_s), configText(u"bad id.apps.googleusercontent.com"_s),
          configText(u"expected.apps.googleusercontent.com"_s, u" "_s), u"[1]"_s, u"{\"web\": {}}"_s, u"{"_s}) {
        assets->assets.insert(key, text);
        try {
            loader.load();
            ADD_FAILURE() << text.toStdString();
        } catch (const PermissionException &error) {
            EXPECT_EQ(error.code(), u"google_auth_configuration_error"_s);
        }
    }
    AssetGoogleOAuthConfigurationLoader open(assets, u""_s, u".apps.googleusercontent.com"_s);
    assets->assets.insert(key, configText(u"other.apps.googleusercontent.com"_s));
    EXPECT_EQ(open.load().clientId, u"other.apps.googleusercontent.com"_s);
    // The asset changes after a successful load, yet the same loader must go on returning the
    // first client id.
    assets->assets.insert(key, configText(u"changed.apps.googleusercontent.com"_s));
    EXPECT_EQ(open.load().clientId, u"other.apps.googleusercontent.com"_s);
}

TEST(GoogleEndpoints, PublishedAreHttps_PlainHttpOnlyToLoopback)
{
    EXPECT_TRUE(GoogleOAuthEndpoints::published().isAcceptable());
    // Starts from the published set and alters the token address alone, so the result depends on
    // that one URL.
    GoogleOAuthEndpoints local = GoogleOAuthEndpoints::published();
    local.tokenEndpoint = QUrl(u"http://127.0.0.1:8080/token"_s);
    EXPECT_TRUE(local.isAcceptable());
    // The same scheme as the accepted loopback address; the host makes the difference, since this
    // traffic would leave the machine unencrypted.
    local.tokenEndpoint = QUrl(u"http://example.com/token"_s);
    EXPECT_FALSE(local.isAcceptable());
}

} // namespace
} // namespace vevuvi::testing
