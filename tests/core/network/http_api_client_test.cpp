/*
 * Checks the configured API client over loopback HTTP: how it builds requests and how failed calls
 * turn into a NetworkException. A typical test scripts the fake server, calls the client with a
 * pass-through decoder, and either waits for the value or gives the task to networkFailureOf,
 * which hands the exception back for inspection. Timers and connectivity are fakes, so a timeout
 * comes from advancing the timers and being offline is a switch. Where nothing may be sent, the
 * event loop is pumped before the server log is read, so that a late request would still show up.
 */
#include "core/network/http_api_client.h"

#include "core/errors/network_exception.h"
#include "core/shared/json.h"
#include "fake_server_client_fixture.h"
#include "support/event_pump.h"
#include "support/network/fake_error_bodies.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QTcpServer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// The client treats a POST to this path differently: it skips the offline check and adds elapsedMs
// to the failure metadata.
const QString googleLogin = u"/api/v1/auth/google/login"_s;

// Turns an expected failure into a value. Only NetworkException is caught; another exception type
// leaves the function and fails the test. If the call succeeds, a non-fatal failure is recorded,
// since the fatal gtest macros cannot be used in a function that returns a value, and a
// placeholder with code "none" lets the caller carry on.
template <typename T>
NetworkException networkFailureOf(QCoro::Task<T> task)
{
    try {
        testing::waitFor(std::move(task));
    } catch (const NetworkException &e) {
        return e;
    }
    ADD_FAILURE() << "the call did not fail with a NetworkException";
    return NetworkException(u"none"_s, u"none"_s, NetworkFailureKind::unknown);
}

// Keeps the iteration order of the map, so comparing with a QStringList checks the order of the
// metadata keys as well as their presence.
QStringList keysOf(const ValueMap &map)
{
    QStringList keys;
    for (const ValueMap::Entry &entry : map)
        keys.append(entry.key.toString());
    return keys;
}

// A missing key gives a default Value, so the test reports a mismatch instead of dereferencing a
// null pointer.
Value valueAt(const ValueMap &map, const QString &key)
{
    const Value *found = map.find(Value(key));
    return found ? *found : Value();
}

// Hands the decoded JSON back untouched, so a failure in a test using it cannot come from the
// decoder.
ApiDecoder<Value> identity()
{
    return [](const Value &value) { return value; };
}

// Accepts the request but leaves it unanswered, so the call ends only through a timeout or a
// cancel.
FakeServerAnswer hang()
{
    FakeServerAnswer answer;
    answer.hang = true;
    return answer;
}

// A type of its own gives these tests their suite name and serves as the base of the parameterised
// status suite.
class HttpApiClientTest : public FakeServerClientTest {};

TEST_F(HttpApiClientTest, EveryRequest_CarriesTheBaseHeaders_AndAGivenHeaderReplacesOneOfThemByName)
{
    // One answer is enough for both requests below, because the last scripted answer repeats.
    server.script("GET", u"/api/v1/me"_s, {FakeServerAnswer::json(200, Value(ValueMap{}))});
    testing::waitFor(client->get<Value>(u"/api/v1/me"_s, identity()));
    const FakeServerRequest &plain = server.log().first();
    EXPECT_EQ(plain.header("accept"), QByteArray("application/json"));
    EXPECT_EQ(plain.header("content-type"), QByteArray("application/json"));
    EXPECT_EQ(plain.header("x-vevuvi-client"), QByteArray("qt"));

    // The header name is given in lower case on purpose: it has to match the default Accept
    // without regard to case.
    auto other = HttpApiClient::configured(server.baseUrl(), {{"accept", "application/problem+json"}}, network, timers);
    testing::waitFor(other->get<Value>(u"/api/v1/me"_s, identity()));
    const FakeServerRequest &replaced = server.log().last();
    EXPECT_EQ(replaced.header("accept"), QByteArray("application/problem+json"));
    // Looking up a header by name would not reveal a duplicate, so the lines are counted. A count
    // of 2 would mean the given header was added beside the default instead of replacing it.
    int acceptLines = 0;
    for (const auto &[name, value] : replaced.headers)
        acceptLines += name.compare("accept", Qt::CaseInsensitive) == 0 ? 1 : 0;
    EXPECT_EQ(acceptLines, 1);
}

TEST_F(HttpApiClientTest, BaseWithAPath_IsJoinedWithThePath_AndQueryValuesAreEncoded)
{
    // The base ends with a slash and the path starts with one; the join must leave a single slash,
    // giving /edge/api/v1/items.
    auto prefixed = HttpApiClient::configured(QUrl(server.baseUrl().toString() + u"/edge/"_s), {}, network, timers);
    server.script("GET", u"/edge/api/v1/items"_s, {FakeServerAnswer::json(200, Value(1))});
    const Value answer = testing::waitFor(
        prefixed->get<Value>(u"/api/v1/items"_s, identity(), {{u"q"_s, Value(u"a b&c"_s)}, {u"n"_s, Value(3)}}));
    EXPECT_EQ(answer, Value(1));
    ASSERT_EQ(server.log().size(), 1);
    const FakeServerRequest &logged = server.log().first();
    EXPECT_EQ(logged.path, u"/edge/api/v1/items"_s);
    // An unencoded "&" would have split the first value into q="a b" and a second parameter c. The
    // number 3 arrives as the text "3", and the parameters keep the order in which they were
    // given.
    EXPECT_EQ(logged.query, (QList<QPair<QString, QString>>{{u"q"_s, u"a b&c"_s}, {u"n"_s, u"3"_s}}));
}

TEST_F(HttpApiClientTest, NoNetworkInterface_FailsAtOnceWithoutSending_ExceptTheGoogleSignIn)
{
    // Only the reported state changes; the loopback server stays reachable. A request sent despite
    // the offline state would therefore appear in its log.
    network->setOnline(false);
    const NetworkException e = networkFailureOf(client->get<Value>(u"/api/v1/me"_s, identity()));
    EXPECT_EQ(e.kind(), NetworkFailureKind::noConnection);
    EXPECT_EQ(e.code(), u"network_unavailable"_s);
    EXPECT_PERSIAN_EQ(e.message(), u"اینترنت در دسترس نیست."_s);
    EXPECT_TRUE(e.isRetryable());
    EXPECT_FALSE(e.statusCode().has_value());
    // Gives a request that was wrongly started the event loop turns it would need to reach the
    // server before the log is checked.
    pumpTurns(30);
    EXPECT_TRUE(server.log().isEmpty());

    // Only the exact sign-in post skips the check (the method in any case).
    EXPECT_EQ(networkFailureOf(client->get<Value>(googleLogin, identity())).code(), u"network_unavailable"_s);
    server.script("POST", googleLogin, {FakeServerAnswer::json(200, Value(u"signed-in"_s))});
    // Built by hand so that the method can be passed in lower case, which the get and post helpers
    // leave no room for.
    HttpRequest post = ApiClient::makeRequest(u"post"_s, googleLogin, Value(ValueMap{}), {}, {}, {}, {});
    EXPECT_EQ(testing::waitFor(client->request<Value>(post, identity())), Value(u"signed-in"_s));
    // The client is still offline here, so this entry proves that the sign-in post really went
    // out.
    EXPECT_EQ(server.requestsTo("POST", googleLogin).size(), 1);
}

TEST_F(HttpApiClientTest, ClosedPort_IsConnectionError)
{
    // Binding to port 0 lets the system pick a free port. Once the probe is closed nothing listens
    // there, so a connection to that port is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    auto closed = HttpApiClient::configured(QUrl(u"http://127.0.0.1:%1"_s.arg(port)), {}, network, timers);

    const NetworkException e = networkFailureOf(closed->get<Value>(u"/api/v1/me"_s, identity()));
    EXPECT_EQ(e.kind(), NetworkFailureKind::noConnection);
    // The kind is the same as for a missing network; only the code and the phase in the metadata
    // tell the two apart.
    EXPECT_EQ(e.code(), u"connection_error"_s);
    EXPECT_PERSIAN_EQ(e.message(), u"اتصال به سرور تارنل برقرار نشد."_s);
    EXPECT_TRUE(e.isRetryable());
    EXPECT_EQ(e.metadata(), (ValueMap{{Value(u"phase"_s), Value(u"connection"_s)}}));
}

TEST_F(HttpApiClientTest, ConnectTimeout_CarriesItsPhase_AndElapsedOnlyForTheGoogleSignIn)
{
    // One row for an ordinary call and one for the sign-in, with the metadata keys expected in
    // that order. No route is scripted, because neither call gets as far as an answer.
    struct Case {
        QString method;
        QString path;
        QStringList keys;
    };
    for (const Case &c :
         {Case{u"GET"_s, u"/api/v1/me"_s, {u"phase"_s}}, Case{u"POST"_s, googleLogin, {u"phase"_s, u"elapsedMs"_s}}}) {
        SCOPED_TRACE(c.path.toStdString());
        auto task =
            client->request<Value>(ApiClient::makeRequest(c.method, c.path, std::nullopt, {}, {}, {}, {}), identity());
        // A QCoro task starts running when it is called, so the request is already under way, yet
        // the event loop has not turned since and the connection cannot have been reported. Moving
        // the fake clock by the full 12 s connect limit therefore hits the connect phase without
        // real waiting.
        timers->advance(12s);
        const NetworkException e = networkFailureOf(std::move(task));
        EXPECT_EQ(e.kind(), NetworkFailureKind::timeout);
        EXPECT_EQ(e.code(), u"network_timeout"_s);
        EXPECT_PERSIAN_EQ(e.message(), u"زمان ارتباط با سرور به پایان رسید."_s);
        EXPECT_TRUE(e.isRetryable());
        EXPECT_EQ(keysOf(e.metadata()), c.keys);
        EXPECT_EQ(valueAt(e.metadata(), u"phase"_s), Value(u"connect"_s));
    }
}

TEST_F(HttpApiClientTest, HungServer_IsReceiveTimeout)
{
    server.script("GET", u"/api/v1/slow"_s, {hang()});
    auto task = client->get<Value>(u"/api/v1/slow"_s, identity());
    // The logged request proves that connecting is over; advancing the timers before that could
    // end the call in an earlier phase.
    ASSERT_TRUE(pumpUntil([&] { return server.log().size() == 1; }));
    // Lets the client take in that its request has been sent. The 25 s below also exceed the 12 s
    // connect and 20 s send limits, so a timer left over from those phases would show up as a
    // different phase.
    pumpTurns(20);
    timers->advance(25s);
    const NetworkException e = networkFailureOf(std::move(task));
    EXPECT_EQ(e.code(), u"network_timeout"_s);
    EXPECT_EQ(e.metadata(), (ValueMap{{Value(u"phase"_s), Value(u"receive"_s)}}));
}

TEST_F(HttpApiClientTest, Cancelled_BeforeOrWhileRunning_IsRequestCancelledAndNotRetryable)
{
    server.script("GET", u"/api/v1/slow"_s, {hang()});
    auto early = std::make_shared<CancelToken>();
    // Cancelled before the call is made: the request has to fail without reaching the server,
    // although a route for it exists.
    early->cancel();
    const NetworkException before = networkFailureOf(client->get<Value>(u"/api/v1/slow"_s, identity(), {}, {}, early));
    EXPECT_EQ(before.code(), u"request_cancelled"_s);
    pumpTurns(30);
    EXPECT_TRUE(server.log().isEmpty());

    auto token = std::make_shared<CancelToken>();
    auto task = client->get<Value>(u"/api/v1/slow"_s, identity(), {}, {}, token);
    // Waiting for the log entry makes sure that the cancel hits a request in flight and not one
    // that has yet to start. The hanging route keeps it open until then.
    ASSERT_TRUE(pumpUntil([&] { return server.log().size() == 1; }));
    token->cancel();
    const NetworkException during = networkFailureOf(std::move(task));
    EXPECT_EQ(during.kind(), NetworkFailureKind::cancelled);
    EXPECT_EQ(during.code(), u"request_cancelled"_s);
    EXPECT_PERSIAN_EQ(during.message(), u"درخواست لغو شد."_s);
    EXPECT_FALSE(during.isRetryable());
}

// One row of the status table: the answer the server gives, then what the exception must report
// for it.
struct StatusCase {
    int status;
    // Sent as application/json whatever it holds, so the HTML row stands for a gateway page with a
    // misleading content type.
    QByteArray body;
    NetworkFailureKind kind;
    QString code;
    QString message;
    bool retryable;
};

// TEST_P needs the fixture and the parameter source in one class, hence the two bases.
class HttpApiClientStatusTest : public HttpApiClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpApiClientStatusTest, FailureStatus_GivesKindCodeMessageAndRetryable)
{
    const StatusCase &c = GetParam();
    server.script("GET", u"/api/v1/thing"_s, {FakeServerAnswer::text(c.status, c.body, "application/json")});
    const NetworkException e = networkFailureOf(client->get<Value>(u"/api/v1/thing"_s, identity()));
    EXPECT_EQ(e.kind(), c.kind);
    EXPECT_EQ(e.code(), c.code);
    EXPECT_PERSIAN_EQ(e.message(), c.message);
    EXPECT_EQ(e.isRetryable(), c.retryable);
    // The status has to be carried for each row, also where the kind is unknown.
    EXPECT_EQ(e.statusCode(), c.status);
}

// An empty body means the code comes from the status alone. Not all 5xx answers behave alike: 500,
// 502 and 503 are retryable, while 507 counts as validation and is not. Outside that range only
// 429 is retryable. A body can refine the result: 401 alone gives authentication_required, but
// with the flat error text it gives invalid_credentials. In the 429 row the code " RATE_LIMITED "
// is trimmed and lowered to rate_limited, and the server's own "slow down" is not shown to the
// user.
INSTANTIATE_TEST_SUITE_P(
    Table, HttpApiClientStatusTest,
    ::testing::Values(
        StatusCase{
            503, {}, NetworkFailureKind::server, u"service_unavailable"_s, u"این سرویس فعلاً در دسترس نیست."_s, true},
        StatusCase{500,
                   {},
                   NetworkFailureKind::server,
                   u"network_error"_s,
                   u"ارتباط با سرور تارنل با مشکل روبهرو شد."_s,
                   true},
        StatusCase{502, "<html>gateway</html>", NetworkFailureKind::server, u"network_error"_s,
                   u"ارتباط با سرور تارنل با مشکل روبهرو شد."_s, true},
        StatusCase{507,
                   {},
                   NetworkFailureKind::validation,
                   u"storage_quota_exceeded"_s,
                   u"سهمیهٔ فضای حساب پر شده است؛ ابتدا بخشی از دادهها یا فایلها را مدیریت کنید."_s,
                   false},
        StatusCase{418,
                   {},
                   NetworkFailureKind::unknown,
                   u"network_error"_s,
                   u"ارتباط با سرور تارنل با مشکل روبهرو شد."_s,
                   false},
        StatusCase{400, {}, NetworkFailureKind::validation, u"bad_request"_s, u"اطلاعات واردشده معتبر نیست."_s, false},
        StatusCase{
            410, {}, NetworkFailureKind::validation, u"expired"_s, u"اعتبار این درخواست به پایان رسیده است."_s, false},
        StatusCase{413,
                   {},
                   NetworkFailureKind::validation,
                   u"payload_too_large"_s,
                   u"حجم داده بیشتر از حد مجاز است."_s,
                   false},
        StatusCase{
            422, {}, NetworkFailureKind::validation, u"validation_error"_s, u"اطلاعات واردشده معتبر نیست."_s, false},
        StatusCase{401,
                   {},
                   NetworkFailureKind::unauthorized,
                   u"authentication_required"_s,
                   u"نشست شما معتبر نیست. لطفاً دوباره وارد شوید."_s,
                   false},
        StatusCase{403,
                   {},
                   NetworkFailureKind::forbidden,
                   u"forbidden"_s,
                   u"دسترسی به این حساب در حال حاضر امکانپذیر نیست."_s,
                   false},
        StatusCase{404, {}, NetworkFailureKind::notFound, u"not_found"_s, u"اطلاعات موردنظر پیدا نشد."_s, false},
        StatusCase{409,
                   {},
                   NetworkFailureKind::conflict,
                   u"conflict"_s,
                   u"این عملیات با وضعیت فعلی حساب سازگار نیست."_s,
                   false},
        StatusCase{429, envelopeErrorBody(u" RATE_LIMITED "_s, u"slow down"_s), NetworkFailureKind::rateLimited,
                   u"rate_limited"_s, u"تعداد درخواستها زیاد بوده است؛ کمی بعد دوباره تلاش کنید."_s, true},
        StatusCase{401, flatErrorBody(u"Invalid email or password"_s), NetworkFailureKind::unauthorized,
                   u"invalid_credentials"_s, u"ایمیل، نام کاربری یا رمز عبور صحیح نیست."_s, false},
        StatusCase{302,
                   {},
                   NetworkFailureKind::unknown,
                   u"network_error"_s,
                   u"ارتباط با سرور تارنل با مشکل روبهرو شد."_s,
                   false}));

TEST_F(HttpApiClientTest, FailureDetails_FollowTheirOrder_AndNameNoBodyOrHeaderValue)
{
    // Envelope with metadata and a request id; the path keeps its encoded segment.
    server.script("GET", u"/api/v1/things/a/b"_s,
                  {FakeServerAnswer::text(409,
                                          envelopeErrorBody(u"conflict"_s, u"x"_s, ValueMap{{Value(u"a"_s), Value(1)}},
                                                            ValueMap{{Value(u"b"_s), Value(2)}}),
                                          "application/json", {{"X-Request-Id", "req-9"}})});
    // The route is scripted under the decoded path, which the fake server matches, while the
    // client is asked for a%2Fb. The metadata below must show what was asked for.
    const NetworkException envelope = networkFailureOf(client->get<Value>(u"/api/v1/things/a%2Fb"_s, identity()));
    EXPECT_EQ(keysOf(envelope.metadata()), (QStringList{u"method"_s, u"path"_s, u"details"_s, u"requestId"_s}));
    EXPECT_EQ(valueAt(envelope.metadata(), u"method"_s), Value(u"GET"_s));
    EXPECT_EQ(valueAt(envelope.metadata(), u"path"_s), Value(u"/api/v1/things/a%2Fb"_s));
    // The envelope carries two separate maps, {a: 1} and {b: 2}; both end up merged in the single
    // details entry.
    EXPECT_EQ(valueAt(envelope.metadata(), u"details"_s),
              Value(ValueMap{{Value(u"a"_s), Value(1)}, {Value(u"b"_s), Value(2)}}));
    EXPECT_EQ(valueAt(envelope.metadata(), u"requestId"_s), Value(u"req-9"_s));

    // Validation list: field errors; an empty request id adds nothing.
    server.script("POST", u"/api/v1/profile"_s,
                  {FakeServerAnswer::text(422, validationErrorBody({{{u"body"_s, u"email"_s}, u"Field required"_s}}),
                                          "application/json", {{"X-Request-Id", ""}})});
    const NetworkException validation =
        networkFailureOf(client->post<Value>(u"/api/v1/profile"_s, identity(), Value(ValueMap{})));
    EXPECT_EQ(keysOf(validation.metadata()), (QStringList{u"method"_s, u"path"_s, u"fieldErrors"_s}));
    // The location ["body", "email"] is reduced to the field name email, and the English "Field
    // required" is replaced by the Persian text.
    EXPECT_EQ(valueAt(validation.metadata(), u"fieldErrors"_s),
              Value(ValueMap{{Value(u"email"_s), Value(u"این فیلد الزامی است."_s)}}));

    // The Google sign-in adds the elapsed time after the path.
    server.script("POST", googleLogin, {FakeServerAnswer::empty(401)});
    const NetworkException signIn = networkFailureOf(
        client->post<Value>(googleLogin, identity(), Value(ValueMap{{Value(u"idToken"_s), Value(u"t"_s)}})));
    // This answer has neither a body nor a request id, so there is no details and no requestId
    // key.
    EXPECT_EQ(keysOf(signIn.metadata()), (QStringList{u"method"_s, u"path"_s, u"elapsedMs"_s}));
    // Only the type is checked, not how much time was measured.
    EXPECT_TRUE(valueAt(signIn.metadata(), u"elapsedMs"_s).isInt());

    // Error texts can end up on screen or in logs, so neither the request id nor the key of the
    // sign-in body may appear in them. The loop goes over pointers to avoid copying the
    // exceptions.
    for (const NetworkException *e : {&envelope, &validation, &signIn}) {
        EXPECT_FALSE(e->message().contains(u"req-9"_s));
        EXPECT_FALSE(e->toString().contains(u"idToken"_s));
    }
}

TEST_F(HttpApiClientTest, RefusedByAStep_IsUnknownNetworkError)
{
    // Overrides the request phase alone; rejecting there ends the call before the transport is
    // reached.
    class Refuse : public HttpInterceptor {
        QCoro::Task<RequestDecision> onRequest(HttpRequest request) override
        {
            co_return RequestDecision::reject(HttpFailure(HttpFailureKind::unknown, std::move(request), u"no"_s));
        }
    };
    client->httpClient()->addInterceptor(std::make_shared<Refuse>());
    const NetworkException e = networkFailureOf(client->get<Value>(u"/api/v1/me"_s, identity()));
    EXPECT_EQ(e.kind(), NetworkFailureKind::unknown);
    EXPECT_EQ(e.code(), u"network_error"_s);
    EXPECT_PERSIAN_EQ(e.message(), u"ارتباط با سرور تارنل با مشکل روبهرو شد."_s);
    EXPECT_FALSE(e.isRetryable());
    // No answer ever existed, so there is no status to report.
    EXPECT_FALSE(e.statusCode().has_value());
    EXPECT_TRUE(server.log().isEmpty());
}

TEST_F(HttpApiClientTest, Decoder_AppExceptionPassesUnchanged_OtherFailuresAndNonJsonAreMalformed)
{
    server.script("GET", u"/api/v1/me"_s, {FakeServerAnswer::json(200, Value(ValueMap{}))});
    try {
        // The decoder's own exception must come out with its type and code intact.
        // networkFailureOf would not catch this type, so the call is wrapped by hand.
        testing::waitFor(client->get<int>(
            u"/api/v1/me"_s, [](const Value &) -> int { throw ValidationException(u"bad"_s, u"missing_me_id"_s); }));
        FAIL() << "expected a failure";
    } catch (const ValidationException &e) {
        EXPECT_EQ(e.code(), u"missing_me_id"_s);
    }

    // An exception that is not part of the app's own family, here a TypeError, is turned into
    // malformedResponse. The status stays 200 because the HTTP exchange itself succeeded.
    const NetworkException typed = networkFailureOf(
        client->get<int>(u"/api/v1/me"_s, [](const Value &) -> int { throw TypeError(u"not an int"_s); }));
    EXPECT_EQ(typed.kind(), NetworkFailureKind::malformedResponse);
    EXPECT_EQ(typed.code(), u"malformed_response"_s);
    EXPECT_PERSIAN_EQ(typed.message(), u"پاسخ سرور قابل پردازش نبود. دوباره تلاش کن."_s);
    EXPECT_EQ(typed.statusCode(), 200);
    EXPECT_FALSE(typed.isRetryable());

    // Set only if the decoder runs, which shows that a non-JSON body is refused before the decoder
    // is called.
    bool decoded = false;
    server.script("GET", u"/api/v1/html"_s, {FakeServerAnswer::text(200, "<html></html>", "text/html")});
    const NetworkException notJson = networkFailureOf(client->get<int>(u"/api/v1/html"_s, [&decoded](const Value &) {
        decoded = true;
        return 0;
    }));
    EXPECT_FALSE(decoded);
    EXPECT_EQ(notJson.code(), u"malformed_response"_s);
    EXPECT_EQ(notJson.statusCode(), 200);
    EXPECT_FALSE(notJson.isRetryable());
}

TEST_F(HttpApiClientTest, AnswerOverTheBound_IsRefusedBeforeDecoding_AsATooLargeMalformedAnswer)
{
    // Valid JSON of 9 * 1024 * 1024 + 4 = 9437188 bytes, so the refusal can only be due to its
    // size and not to a parse error.
    const QByteArray huge = "[\"" + QByteArray(9 * 1024 * 1024, 'x') + "\"]";
    server.on("GET", u"/api/v1/stories"_s,
              [huge](const FakeServerRequest &) { return FakeServerAnswer::text(200, huge, "application/json"); });
    bool decoded = false;
    const NetworkException refused = networkFailureOf(client->get<int>(u"/api/v1/stories"_s, [&decoded](const Value &) {
        decoded = true;
        return 0;
    }));
    EXPECT_FALSE(decoded);
    EXPECT_EQ(refused.kind(), NetworkFailureKind::malformedResponse);
    // The kind is shared with unreadable answers; this code and its message are what set the size
    // refusal apart.
    EXPECT_EQ(refused.code(), u"response_too_large"_s);
    EXPECT_PERSIAN_EQ(
        refused.message(),
        u"پاسخ سرور بزرگ‌تر از حد مجاز بود و خوانده نشد. کمی بعد دوباره تلاش کن."_s);
    EXPECT_EQ(refused.statusCode(), 200);
    EXPECT_FALSE(refused.isRetryable());
}

TEST_F(HttpApiClientTest, RedirectToAnotherServer_FailsAndThatServerReceivesNothing)
{
    FakeApiServer other;
    ASSERT_TRUE(other.start());
    // The other server would answer with success, so a client that followed the redirect would
    // return a value and networkFailureOf would report it.
    other.script("GET", u"/api/v1/me"_s, {FakeServerAnswer::json(200, Value(u"other"_s))});
    server.script(
        "GET", u"/api/v1/me"_s,
        {FakeServerAnswer::empty(302, {{"Location", (other.baseUrl().toString() + u"/api/v1/me"_s).toLatin1()}})});
    const NetworkException e = networkFailureOf(client->get<Value>(u"/api/v1/me"_s, identity()));
    // The redirect surfaces as an ordinary failed status instead of being followed.
    EXPECT_EQ(e.statusCode(), 302);
    EXPECT_EQ(e.kind(), NetworkFailureKind::unknown);
    EXPECT_FALSE(e.isRetryable());
    // Leaves time for a redirect request started in the background to arrive before the other log
    // is checked.
    pumpTurns(50);
    EXPECT_TRUE(other.log().isEmpty());
}

TEST_F(HttpApiClientTest, AddressOfAnotherOrigin_IsRefusedBeforeAnythingIsSent)
{
    FakeApiServer other;
    ASSERT_TRUE(other.start());
    const QString base = server.baseUrl().toString();
    // Each address differs from the base in one part of the origin: the port, the scheme, then the
    // host name. localhost counts as foreign even though it can lead to the same machine, since
    // origins are compared by name.
    for (const QString &address :
         {other.baseUrl().toString() + u"/api/v1/me"_s, u"https://127.0.0.1:%1/api/v1/me"_s.arg(server.port()),
          u"http://localhost:%1/api/v1/me"_s.arg(server.port())}) {
        SCOPED_TRACE(address.toStdString());
        const NetworkException e = networkFailureOf(client->get<Value>(address, identity()));
        EXPECT_EQ(e.kind(), NetworkFailureKind::unknown);
        EXPECT_EQ(e.code(), u"network_error"_s);
        // The code is the generic network_error, but the text differs from the one used for failed
        // statuses under that code.
        EXPECT_PERSIAN_EQ(e.message(), u"در ارتباط با سرور مشکلی پیش آمد. دوباره تلاش کن."_s);
        EXPECT_FALSE(e.isRetryable());
        // The refused address must not leak into the text shown to the user.
        EXPECT_FALSE(e.message().contains(u"127.0.0.1"_s));
    }
    pumpTurns(50);
    EXPECT_TRUE(other.log().isEmpty());
    // Checked for the base server too: the localhost address uses its port, so a request let
    // through would be logged here.
    EXPECT_TRUE(server.log().isEmpty());

    // A full address of the base's own origin is fine.
    server.script("GET", u"/api/v1/me"_s, {FakeServerAnswer::json(200, Value(u"me"_s))});
    EXPECT_EQ(testing::waitFor(client->get<Value>(base + u"/api/v1/me"_s, identity())), Value(u"me"_s));
}

} // namespace
} // namespace vevuvi::testing
