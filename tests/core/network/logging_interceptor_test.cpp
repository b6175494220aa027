/*
 * Checks what LoggingInterceptor writes about a request, its answer or its failure, and which
 * values it replaces with ***. The fixture puts the logging step behind a RequestTimingInterceptor
 * in a real HttpClient, runs it over a scripted transport and gathers the entries through a sink.
 * Answers are pushed onto the transport before the fetch that uses them. Two tests pass no sink
 * and catch the output with a Qt message handler instead. The last tests call the static redaction
 * functions directly, without a client.
 */
#include "core/network/logging_interceptor.h"
#include "core/network/request_timing_interceptor.h"

#include "core/shared/stack_trace.h"
#include "support/fake_clock.h"
#include "support/network/scripted_http_transport.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

struct Entry {
    QString text;
    bool withStack = false;
};

class LoggingInterceptorTest : public ::testing::Test {
protected:
    // The sink captures the fixture, so the client must not be used after the test ends. Timing is
    // added before logging: it stamps the request on the way out, and the answer line needs that
    // stamp to show an elapsed time.
    std::shared_ptr<HttpClient> makeClient(bool verbose)
    {
        auto client = std::make_shared<HttpClient>(
            HttpClientOptions{.baseUrl = QUrl(u"https://api.test/base"_s),
                              .headers = {{"Accept", "application/json"}, {"X-Vevuvi-Client", "qt"}}},
            transport);
        client->addInterceptor(std::make_shared<RequestTimingInterceptor>(clock));
        client->addInterceptor(
            std::make_shared<LoggingInterceptor>(verbose, clock, [this](const QString &text, const StackTrace *stack) {
                entries.append({text, stack != nullptr});
            }));
        return client;
    }

    // The newline after each entry keeps a search for a secret from matching across the end of one
    // entry and the start of the next.
    QString allText() const
    {
        QString text;
        for (const Entry &entry : entries)
            text += entry.text + u'\n';
        return text;
    }

    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>();
    std::shared_ptr<ScriptedHttpTransport> transport = std::make_shared<ScriptedHttpTransport>();
    QList<Entry> entries;
};

// Mixes values that must be hidden with some that must stay readable, such as tokenType, page and
// the refresh attempt id. Order counts, because the expected text lists headers and parameters in
// the same order. The lower-case method is expected as GET.
HttpRequest sensitiveRequest()
{
    HttpRequest request;
    request.method = u"get"_s;
    request.path = u"/api/v1/search"_s;
    request.headers = {{"Authorization", "Bearer access-secret"},
                       {"X-Vevuvi-Device-Id", "3f2b8c1e-9a4d-4c7e-b1f0-6d5e4c3b2a19"},
                       {"Cookie", "sid=cookie-secret"},
                       {"Set-Cookie", "sid=cookie-secret"},
                       {"X-Api-Key", "key-secret"},
                       {"Proxy-Authorization", "Basic proxy-secret"},
                       {"X-Vevuvi-File-Name", "private.pdf"},
                       {"X-Session-Token", "session-secret"},
                       {"X-Vevuvi-Refresh-Attempt-Id", "attempt-1"}};
    ValueMap filter;
    filter.insert(Value(u"accessToken"_s), Value(u"nested-secret"_s));
    filter.insert(Value(u"page"_s), Value(2));
    // The & inside the value of q is logged as %26, so that it cannot be read as the start of
    // another parameter; the spaces stay as they are.
    request.queryParameters = {{u"q"_s, Value(u"tea & milk"_s)},
                               {u"code"_s, Value(u"123456"_s)},
                               {u"tokenType"_s, Value(u"bearer"_s)},
                               {u"refresh_token"_s, Value(u"refresh-secret"_s)},
                               {u"attachment"_s, Value::bytes("\x01\x02\x03\x04\x05")},
                               {u"ids"_s, Value::intList({7, 8, 9})},
                               {u"filter"_s, Value(filter)},
                               {u"tags"_s, Value::stringList({u"a", u"b"})}};
    request.body = Value(ValueMap{{Value(u"password"_s), Value(u"body-secret"_s)}});
    return request;
}

TEST_F(LoggingInterceptorTest, Verbose_WritesRedactedRequestAndAnswerWithoutBodies)
{
    clock->setAutoAdvance(std::chrono::microseconds(1500));
    ScriptedHttpTransport::Answer answer;
    answer.body = Value(ValueMap{{Value(u"accessToken"_s), Value(u"answer-secret"_s)}});
    answer.headers = {{"Set-Cookie", "sid=answer-cookie"}};
    transport->push(answer);

    vevuvi::testing::waitFor(makeClient(true)->fetch(sensitiveRequest()));

    ASSERT_EQ(entries.size(), 2);
    // The base path /base is joined in front and the host is left out. The client's own headers
    // come first, then those of the request. A list of integers is logged by its length, like
    // bytes, so ids with 7, 8 and 9 shows as 3 bytes.
    EXPECT_EQ(entries[0].text,
              u"→ GET /base/api/v1/search?q=tea %26 milk&code=***&tokenType=bearer&refresh_token=***"
              "&attachment=<binary:5 bytes>&ids=<binary:3 bytes>&filter={accessToken: ***, page: 2}&tags=[a, b]\n"
              "headers={Accept: application/json, X-Vevuvi-Client: qt, Authorization: ***, X-Vevuvi-Device-Id: ***, "
              "Cookie: ***, Set-Cookie: ***, X-Api-Key: ***, Proxy-Authorization: ***, X-Vevuvi-File-Name: ***, "
              "X-Session-Token: ***, X-Vevuvi-Refresh-Attempt-Id: attempt-1}"_s);
    EXPECT_EQ(entries[1].text, u"← 200 /base/api/v1/search?q=tea %26 milk&code=***&tokenType=bearer&refresh_token=***"
                               "&attachment=<binary:5 bytes>&ids=<binary:3 bytes>&filter={accessToken: ***, page: 2}"
                               "&tags=[a, b] 1500µs"_s);
    EXPECT_FALSE(entries[0].withStack);
    // The word password is a key in the request body, so not even the key names of a body may
    // show.
    for (const char *secret :
         {"access-secret", "cookie-secret", "key-secret", "proxy-secret", "private.pdf", "session-secret", "3f2b8c1e",
          "123456", "refresh-secret", "nested-secret", "body-secret", "answer-secret", "answer-cookie", "password"}) {
        EXPECT_FALSE(allText().contains(QString::fromLatin1(secret))) << secret;
    }
}

TEST_F(LoggingInterceptorTest, Failures_NameKindAndStatusAndCarryTheStack)
{
    // Each fetch adds two entries, the request and then its failure, so the failures are at index
    // 1 and 3.
    ScriptedHttpTransport::Answer refused;
    refused.statusCode = 401;
    refused.body = Value(ValueMap{{Value(u"message"_s), Value(u"bad password body-secret"_s)}});
    transport->push(refused);
    // No answer arrives here, so there is no status code and the line must say status=null.
    transport->pushFailure(HttpFailureKind::connectionError);
    auto client = makeClient(true);

    HttpRequest login;
    login.method = u"post"_s;
    // An absolute URL is not joined to the base path, so /base appears once in the log, and scheme
    // and host are left out.
    login.path = u"https://api.test/base/api/v1/auth/password/login?next=/home"_s;
    login.body = Value(ValueMap{{Value(u"password"_s), Value(u"body-secret"_s)}});
    EXPECT_THROW(vevuvi::testing::waitFor(client->fetch(login)), HttpFailure);
    HttpRequest get;
    get.path = u"/api/v1/x"_s;
    EXPECT_THROW(vevuvi::testing::waitFor(client->fetch(get)), HttpFailure);

    ASSERT_EQ(entries.size(), 4);
    // A query written into the path is never shown; only the request's parameters are.
    EXPECT_EQ(entries[0].text.section(u'\n', 0, 0), u"→ POST /base/api/v1/auth/password/login"_s);
    // The message of the answer is left out of the line, since a server's text can repeat what was
    // sent, as body-secret does here.
    EXPECT_EQ(entries[1].text, u"× POST /base/api/v1/auth/password/login type=badResponse status=401"_s);
    EXPECT_TRUE(entries[1].withStack);
    EXPECT_EQ(entries[3].text, u"× GET /base/api/v1/x type=connectionError status=null"_s);
    EXPECT_TRUE(entries[3].withStack);
    EXPECT_FALSE(allText().contains(u"body-secret"_s));
    EXPECT_FALSE(allText().contains(u"home"_s));
}

TEST_F(LoggingInterceptorTest, NotVerbose_WritesNothing)
{
    // One success and one failure, because they reach the interceptor through different methods
    // and both must stay silent.
    transport->pushStatus(200);
    transport->pushFailure(HttpFailureKind::receiveTimeout);
    auto client = makeClient(false);
    vevuvi::testing::waitFor(client->fetch(sensitiveRequest()));
    EXPECT_THROW(vevuvi::testing::waitFor(client->fetch(sensitiveRequest())), HttpFailure);
    EXPECT_TRUE(entries.isEmpty());
}

// The default sink: debug messages of the "Vevuvi.Network" category.
struct CapturedMessage {
    QtMsgType type;
    QString category;
    QString text;
};

// Global because a Qt message handler is a plain function and cannot carry a pointer of its own.
// While this is null, messages are dropped.
QList<CapturedMessage> *capturedMessages = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (capturedMessages)
        capturedMessages->append({type, QString::fromLatin1(context.category), text});
}

TEST_F(LoggingInterceptorTest, DefaultSink_WritesDebugMessagesOfTheNetworkCategory)
{
    // The list is set before the handler goes in and cleared after the former handler is back, so
    // messages written in between land in it.
    QList<CapturedMessage> messages;
    capturedMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    HttpRequest request;
    request.path = u"/api/v1/ping"_s;
    request.baseUrl = QUrl(u"https://api.test"_s);
    // No sink is passed, so the default one writes. The step is called without a client: nothing
    // adds default headers, which gives headers={}, and the base URL has to come from the request.
    LoggingInterceptor logging(true, clock);
    vevuvi::testing::waitFor(logging.onRequest(request));
    qInstallMessageHandler(previous);
    capturedMessages = nullptr;

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].type, QtDebugMsg);
    EXPECT_EQ(messages[0].category, u"Vevuvi.Network"_s);
    EXPECT_EQ(messages[0].text, u"→ GET /api/v1/ping\nheaders={}"_s);
}

// A failed request writes one line to the terminal: method, path, kind and status, and no stack.
TEST_F(LoggingInterceptorTest, DefaultSink_AFailureIsOneLineWithoutItsStack)
{
    QList<CapturedMessage> messages;
    capturedMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    auto client = std::make_shared<HttpClient>(HttpClientOptions{.baseUrl = QUrl(u"https://api.test"_s)}, transport);
    client->addInterceptor(std::make_shared<LoggingInterceptor>(true, clock));
    transport->pushStatus(503);
    HttpRequest request;
    request.method = u"post"_s;
    request.path = u"/api/v1/sync/push"_s;
    EXPECT_THROW(vevuvi::testing::waitFor(client->fetch(request)), HttpFailure);
    qInstallMessageHandler(previous);
    capturedMessages = nullptr;

    // The request's own entry is captured too, so failures are picked out by their leading sign
    // before counting.
    QStringList failures;
    for (const CapturedMessage &message : messages) {
        if (message.text.startsWith(u"×"_s))
            failures.append(message.text);
    }
    ASSERT_EQ(failures.size(), 1) << messages.size();
    EXPECT_FALSE(failures[0].contains(u'\n')) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains(u"POST /api/v1/sync/push"_s)) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains(u"status=503"_s)) << failures[0].toStdString();
}

struct KeyCase {
    const char *key;
    bool sensitive;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// It makes a failing case show its key.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << '"' << c.key << '"';
}

class SensitiveKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SensitiveKeyTest, IsSensitiveKey)
{
    EXPECT_EQ(LoggingInterceptor::isSensitiveKey(QString::fromUtf8(GetParam().key)), GetParam().sensitive);
}

// Case, separators and outer spaces do not count: PASS_CODE and Refresh-Token are sensitive. A
// plain search for a word inside the key would not do: fcmToken is sensitive but tokens and
// tokenType are not, and code is but countryCode is not. Changed matching has to keep both sides
// of these pairs.
INSTANTIATE_TEST_SUITE_P(
    Keys, SensitiveKeyTest,
    ::testing::Values(KeyCase{"password", true}, KeyCase{"newPassword", true}, KeyCase{"PASS_CODE", true},
                      KeyCase{"Authorization", true}, KeyCase{"credentials", true}, KeyCase{"client-secret", true},
                      KeyCase{"set_cookie", true}, KeyCase{"otp", true}, KeyCase{"verification code", true},
                      KeyCase{"access_token", true}, KeyCase{"Refresh-Token", true}, KeyCase{"fcmToken", true},
                      KeyCase{"id_token", true}, KeyCase{"code", true}, KeyCase{" Code\t", true},
                      KeyCase{"token", true}, KeyCase{"csrf token", true}, KeyCase{"X-Session-Token", true},
                      KeyCase{"tokenType", false}, KeyCase{"token_type", false}, KeyCase{" TOKEN-TYPE ", false},
                      KeyCase{"tokens", false}, KeyCase{"countryCode", false}, KeyCase{"page", false},
                      KeyCase{"email", false}, KeyCase{"x-vevuvi-device-id", false}),
    [](const auto &info) {
        // GoogleTest needs unique names made of letters, digits and underscores. Other characters
        // become underscores and the index is added, so client-secret at index 5 becomes
        // client_secret_5. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name;
        for (const char c : std::string(info.param.key))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name + "_" + std::to_string(info.index);
    });

TEST(LoggingRedaction, ValuesAndMaps)
{
    // This map is used twice below, inside another map and inside a list, so both ways down are
    // covered.
    ValueMap inner;
    inner.insert(Value(u"otpCode"_s), Value(u"111"_s));
    inner.insert(Value(u"bytes"_s), Value::bytes(QByteArray(3, 'x')));
    ValueMap outer;
    outer.insert(Value(7), Value(u"seven"_s));
    outer.insert(Value(u"nested"_s), Value(inner));
    outer.insert(Value(u"list"_s), Value(ValueList{Value(inner), Value::intList({1, 2})}));
    // A sensitive key hides its whole value: the list becomes a single ***, not a list of hidden
    // elements.
    outer.insert(Value(u"secretKey"_s), Value(ValueList{Value(1)}));

    const ValueMap redacted = LoggingInterceptor::redactMap(outer);
    ValueMap innerRedacted;
    innerRedacted.insert(Value(u"otpCode"_s), Value(u"***"_s));
    innerRedacted.insert(Value(u"bytes"_s), Value(u"<binary:3 bytes>"_s));
    ValueMap expected;
    expected.insert(Value(u"7"_s), Value(u"seven"_s)); // keys become text
    expected.insert(Value(u"nested"_s), Value(innerRedacted));
    expected.insert(Value(u"list"_s), Value(ValueList{Value(innerRedacted), Value(u"<binary:2 bytes>"_s)}));
    expected.insert(Value(u"secretKey"_s), Value(u"***"_s));
    EXPECT_TRUE(redacted.equalsInOrder(expected)) << Value(redacted).debugString().toStdString();

    // Without a key nothing marks a value as sensitive, so numbers and text come back unchanged.
    EXPECT_EQ(LoggingInterceptor::redactValue(Value(3.5)), Value(3.5));
    EXPECT_EQ(LoggingInterceptor::redactValue(Value(u"plain"_s)), Value(u"plain"_s));
}

} // namespace
} // namespace vevuvi::testing
