#include "core/network/logging_interceptor.h"
#include "core/network/retry_interceptor.h"

#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/network/log_lines.h"
#include "support/network/scripted_http_transport.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

using Answer = ScriptedHttpTransport::Answer;

Answer status(int code, HttpHeaders headers = {})
{
    Answer answer;
    answer.statusCode = code;
    answer.headers = std::move(headers);
    return answer;
}

Answer failure(HttpFailureKind kind)
{
    Answer answer;
    answer.failure = kind;
    return answer;
}

// A client with the retry step and a logging step after it, over a scripted transport whose
// answers are chosen per path.
class RetryInterceptorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        transport = std::make_shared<ScriptedHttpTransport>();
        transport->setHandler([this](const HttpRequest &request) -> std::optional<Answer> {
            QList<Answer> &answers = scripts[request.path];
            if (answers.isEmpty())
                return Answer{};
            return answers.size() > 1 ? answers.takeFirst() : answers.first();
        });
        client = std::make_shared<HttpClient>(HttpClientOptions{.baseUrl = QUrl(u"https://api.test"_s)}, transport);
        client->addInterceptor(std::make_shared<RetryInterceptor>(client, timers));
        client->addInterceptor(std::make_shared<LoggingInterceptor>(
            true, nullptr, [this](const QString &entry, const StackTrace *) { log.append(entry); }));
    }

    HttpRequest request(const QString &path, const QString &method = u"GET"_s)
    {
        HttpRequest r;
        r.method = method;
        r.path = path;
        return r;
    }

    int sentTo(const QString &path) const
    {
        return int(std::count_if(transport->requests().begin(), transport->requests().end(),
                                 [&](const HttpRequest &r) { return r.path == path; }));
    }

    QStringList entriesStartingWith(const QString &prefix) const { return linesStartingWith(log, prefix); }

    // Waits (in real time, for the transport's turns) until `count` requests were sent and the
    // step is waiting on a timer.
    void waitForSent(qsizetype count)
    {
        ASSERT_TRUE(pumpUntil([&] { return transport->requests().size() >= count && timers->nextDueIn(); }))
            << "sent " << transport->requests().size() << " of " << count;
        EXPECT_EQ(transport->requests().size(), count);
    }

    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<ScriptedHttpTransport> transport;
    std::shared_ptr<HttpClient> client;
    QHash<QString, QList<Answer>> scripts;
    QStringList log;
};

TEST_F(RetryInterceptorTest, Get503Twice_SucceedsAfter400And800Ms)
{
    scripts[u"/a"_s] = {status(503), status(503), status(200)};
    QCoro::Task<HttpResponse> call = client->fetch(request(u"/a"_s));

    waitForSent(1);
    EXPECT_EQ(timers->nextDueIn(), Duration(400ms));
    timers->advance(399ms);
    pumpTurns();
    EXPECT_EQ(transport->requests().size(), 1);
    timers->advance(1ms);

    waitForSent(2);
    EXPECT_EQ(timers->nextDueIn(), Duration(800ms));
    timers->advance(800ms);

    const HttpResponse answer = vevuvi::testing::waitFor(call);
    EXPECT_EQ(answer.statusCode, 200);
    EXPECT_EQ(transport->requests().size(), 3);
    EXPECT_EQ(entriesStartingWith(u"→ GET /a"_s).size(), 3);
    EXPECT_EQ(entriesStartingWith(u"← 200 /a"_s).size(), 1);
    EXPECT_EQ(RetryInterceptor::attemptOf(transport->requests().last()), 2);
    EXPECT_EQ(timers.use_count(), 2); // the fixture and the step: nothing leaked or released twice
}

TEST_F(RetryInterceptorTest, Get503ThreeTimes_FailsWithTheThirdAnswer)
{
    scripts[u"/a"_s] = {status(503, {{"X-Try", "1"}}), status(503, {{"X-Try", "2"}}), status(503, {{"X-Try", "3"}})};
    QCoro::Task<HttpResponse> call = client->fetch(request(u"/a"_s));
    waitForSent(1);
    timers->advance(400ms);
    waitForSent(2);
    timers->advance(800ms);
    try {
        vevuvi::testing::waitFor(call);
        FAIL() << "succeeded";
    } catch (const HttpFailure &failed) {
        EXPECT_EQ(failed.kind(), HttpFailureKind::badResponse);
        ASSERT_TRUE(failed.response());
        EXPECT_EQ(headerValue(failed.response()->headers, "x-try"), QByteArray("3"));
        EXPECT_EQ(RetryInterceptor::attemptOf(failed.request()), 2);
    }
    EXPECT_EQ(transport->requests().size(), 3);
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

// The program's exit: a request waiting for its re-send and one queued behind it both end inside
// the close, nothing is sent again, and no call's frame is left holding the chain (the steps go
// with the client once the calls are done).
TEST_F(RetryInterceptorTest, Close_EndsWaitingRetriesAndLeavesNoCallSuspended)
{
    scripts[u"/a"_s] = {status(503), status(200)};
    scripts[u"/b"_s] = {status(503), status(200)};
    const std::weak_ptr<HttpInterceptor> retryStep = client->interceptors().first();
    std::optional<QCoro::Task<HttpResponse>> waiting(client->fetch(request(u"/a"_s)));
    std::optional<QCoro::Task<HttpResponse>> queued(client->fetch(request(u"/b"_s)));
    waitForSent(2);
    pumpTurns();
    ASSERT_FALSE(waiting->isReady());
    ASSERT_FALSE(queued->isReady());

    closeRetries(*client);
    ASSERT_TRUE(waiting->isReady());
    ASSERT_TRUE(queued->isReady());
    try {
        vevuvi::testing::waitFor(*waiting);
        ADD_FAILURE() << "the waiting call succeeded";
    } catch (const HttpFailure &failed) {
        EXPECT_EQ(failed.kind(), HttpFailureKind::cancel);
    }
    try {
        vevuvi::testing::waitFor(*queued);
        ADD_FAILURE() << "the queued call succeeded";
    } catch (const HttpFailure &failed) {
        EXPECT_EQ(failed.kind(), HttpFailureKind::badResponse);
        EXPECT_EQ(RetryInterceptor::attemptOf(failed.request()), 0);
    }
    EXPECT_EQ(timers->activeTimerCount(), 0);

    // Closed for good: a later failure passes on at once.
    scripts[u"/c"_s] = {status(503), status(200)};
    QCoro::Task<HttpResponse> later = client->fetch(request(u"/c"_s));
    EXPECT_THROW(vevuvi::testing::waitFor(later), HttpFailure);
    EXPECT_EQ(sentTo(u"/a"_s), 1);
    EXPECT_EQ(sentTo(u"/b"_s), 1);
    EXPECT_EQ(sentTo(u"/c"_s), 1);
    EXPECT_EQ(timers->activeTimerCount(), 0);

    waiting.reset();
    queued.reset();
    client.reset();
    EXPECT_TRUE(retryStep.expired()) << "a call's frame still holds the chain";
    EXPECT_EQ(timers.use_count(), 1);
}

struct MethodCase {
    const char *method;
    bool resent;
};

void PrintTo(const MethodCase &c, std::ostream *os)
{
    *os << c.method;
}

class RetryMethodTest : public RetryInterceptorTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(RetryMethodTest, OnlyIdempotentMethodsAreResent)
{
    scripts[u"/m"_s] = {status(503), status(200)};
    QCoro::Task<HttpResponse> call = client->fetch(request(u"/m"_s, QString::fromLatin1(GetParam().method)));
    if (GetParam().resent) {
        waitForSent(1);
        timers->advance(400ms);
        EXPECT_EQ(vevuvi::testing::waitFor(call).statusCode, 200);
        EXPECT_EQ(transport->requests().size(), 2);
    } else {
        EXPECT_THROW(vevuvi::testing::waitFor(call), HttpFailure);
        EXPECT_EQ(transport->requests().size(), 1);
        EXPECT_EQ(timers->activeTimerCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, RetryMethodTest,
                         ::testing::Values(MethodCase{"GET", true}, MethodCase{"head", true},
                                           MethodCase{"OPTIONS", true}, MethodCase{"DELETE", true},
                                           MethodCase{"POST", false}, MethodCase{"PUT", false},
                                           MethodCase{"PATCH", false}),
                         [](const auto &info) { return std::string(info.param.method); });

TEST_F(RetryInterceptorTest, DeleteTimingOutOnConnect_IsResent)
{
    scripts[u"/d"_s] = {failure(HttpFailureKind::connectionTimeout), status(204)};
    QCoro::Task<HttpResponse> call = client->fetch(request(u"/d"_s, u"DELETE"_s));
    waitForSent(1);
    timers->advance(400ms);
    EXPECT_EQ(vevuvi::testing::waitFor(call).statusCode, 204);
}

TEST_F(RetryInterceptorTest, RetryAfter_IsCappedAt4sAndZeroResendsAtOnce)
{
    scripts[u"/slow"_s] = {status(429, {{"Retry-After", "30"}}), status(200)};
    scripts[u"/now"_s] = {status(503, {{"retry-after", "0"}}), status(200)};

    QCoro::Task<HttpResponse> slow = client->fetch(request(u"/slow"_s));
    waitForSent(1);
    EXPECT_EQ(timers->nextDueIn(), Duration(4s));
    timers->advance(4s);
    EXPECT_EQ(vevuvi::testing::waitFor(slow).statusCode, 200);

    QCoro::Task<HttpResponse> now = client->fetch(request(u"/now"_s));
    waitForSent(3);
    EXPECT_EQ(timers->nextDueIn(), Duration(0));
    timers->advance(0ms);
    EXPECT_EQ(vevuvi::testing::waitFor(now).statusCode, 200);
}

TEST_F(RetryInterceptorTest, FailuresAreDecidedInArrivalOrder_AResentFailureAtOnce)
{
    // "/first" needs both re-sends; "/second" fails meanwhile and waits its turn.
    scripts[u"/first"_s] = {status(503), status(503), status(200)};
    scripts[u"/second"_s] = {status(503), status(200)};
    QCoro::Task<HttpResponse> first = client->fetch(request(u"/first"_s));
    waitForSent(1);
    QCoro::Task<HttpResponse> second = client->fetch(request(u"/second"_s));
    ASSERT_TRUE(pumpUntil([&] { return sentTo(u"/second"_s) == 1; }));
    pumpTurns();
    EXPECT_EQ(timers->activeTimerCount(), 1); // only the first one's wait

    timers->advance(400ms);
    ASSERT_TRUE(pumpUntil([&] { return sentTo(u"/first"_s) == 2 && timers->nextDueIn(); }));
    EXPECT_EQ(timers->nextDueIn(), Duration(800ms)); // decided at once, ahead of "/second"
    EXPECT_EQ(sentTo(u"/second"_s), 1);
    timers->advance(800ms);
    ASSERT_TRUE(pumpUntil([&] { return first.isReady(); }));
    EXPECT_EQ(sentTo(u"/first"_s), 3);

    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn().has_value(); }));
    EXPECT_EQ(timers->nextDueIn(), Duration(400ms)); // now "/second" has its turn
    EXPECT_EQ(sentTo(u"/second"_s), 1);
    timers->advance(400ms);
    EXPECT_EQ(vevuvi::testing::waitFor(second).statusCode, 200);
    EXPECT_EQ(vevuvi::testing::waitFor(first).statusCode, 200);
}

TEST_F(RetryInterceptorTest, CancelDuringTheWait_EndsItAndFailsAsCancelled)
{
    scripts[u"/c"_s] = {status(503), status(200)};
    HttpRequest cancellable = request(u"/c"_s);
    cancellable.cancelToken = std::make_shared<CancelToken>();
    QCoro::Task<HttpResponse> call = client->fetch(cancellable);
    waitForSent(1);
    EXPECT_EQ(timers->nextDueIn(), Duration(400ms));
    cancellable.cancelToken->cancel();
    timers->advance(0ms); // the wait ends on the next turn, not after 400 ms
    try {
        vevuvi::testing::waitFor(call);
        FAIL() << "succeeded";
    } catch (const HttpFailure &failed) {
        EXPECT_EQ(failed.kind(), HttpFailureKind::cancel);
    }
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

TEST_F(RetryInterceptorTest, ResendThroughAGoneClient_FailsAsUnexpected)
{
    auto orphan = std::make_shared<HttpClient>(HttpClientOptions{.baseUrl = QUrl(u"https://api.test"_s)}, transport);
    std::weak_ptr<HttpClient> gone;
    {
        auto temporary = std::make_shared<HttpClient>(HttpClientOptions{}, transport);
        gone = temporary;
    }
    orphan->addInterceptor(std::make_shared<RetryInterceptor>(gone, timers));
    scripts[u"/o"_s] = {status(503)};
    QCoro::Task<HttpResponse> call = orphan->fetch(request(u"/o"_s));
    waitForSent(1);
    timers->advance(400ms);
    try {
        vevuvi::testing::waitFor(call);
        FAIL() << "succeeded";
    } catch (const HttpFailure &failed) {
        EXPECT_EQ(failed.kind(), HttpFailureKind::unknown);
        EXPECT_EQ(failed.message(), u"Retry attempt failed unexpectedly."_s);
        EXPECT_TRUE(failed.cause());
    }
}

// The decision rules on their own.
struct DecisionCase {
    const char *name;
    std::optional<int> status; // an answer with this status, or none
    HttpFailureKind kind;
    int attempt;
    bool cancelledToken;
    bool retried;
};

void PrintTo(const DecisionCase &c, std::ostream *os)
{
    *os << c.name;
}

class RetryDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(RetryDecisionTest, ShouldRetry)
{
    const DecisionCase &c = GetParam();
    HttpRequest request;
    request.method = u"get"_s;
    request.path = u"/x"_s;
    request.extra.insert(Value(u"vevuviRetryAttempt"_s), Value(c.attempt));
    if (c.cancelledToken) {
        request.cancelToken = std::make_shared<CancelToken>();
        request.cancelToken->cancel();
    }
    std::optional<HttpResponse> response;
    if (c.status) {
        response.emplace();
        response->statusCode = *c.status;
    }
    const HttpFailure failure(c.kind, request, {}, response);
    EXPECT_EQ(RetryInterceptor::shouldRetry(failure, RetryInterceptor::attemptOf(request)), c.retried);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetryDecisionTest,
    ::testing::Values(DecisionCase{"status408", 408, HttpFailureKind::badResponse, 0, false, true},
                      DecisionCase{"status425", 425, HttpFailureKind::badResponse, 0, false, true},
                      DecisionCase{"status429", 429, HttpFailureKind::badResponse, 1, false, true},
                      DecisionCase{"status500", 500, HttpFailureKind::badResponse, 0, false, true},
                      DecisionCase{"status502", 502, HttpFailureKind::badResponse, 0, false, true},
                      DecisionCase{"status504", 504, HttpFailureKind::badResponse, 0, false, true},
                      DecisionCase{"status501", 501, HttpFailureKind::badResponse, 0, false, false},
                      DecisionCase{"status404", 404, HttpFailureKind::badResponse, 0, false, false},
                      DecisionCase{"status401", 401, HttpFailureKind::badResponse, 0, false, false},
                      DecisionCase{"thirdAttempt", 503, HttpFailureKind::badResponse, 2, false, false},
                      DecisionCase{"connectTimeout", std::nullopt, HttpFailureKind::connectionTimeout, 0, false, true},
                      DecisionCase{"sendTimeout", std::nullopt, HttpFailureKind::sendTimeout, 0, false, true},
                      DecisionCase{"receiveTimeout", std::nullopt, HttpFailureKind::receiveTimeout, 1, false, true},
                      DecisionCase{"connectionError", std::nullopt, HttpFailureKind::connectionError, 0, false, true},
                      DecisionCase{"badCertificate", std::nullopt, HttpFailureKind::badCertificate, 0, false, false},
                      DecisionCase{"unknown", std::nullopt, HttpFailureKind::unknown, 0, false, false},
                      DecisionCase{"cancel", std::nullopt, HttpFailureKind::cancel, 0, false, false},
                      DecisionCase{"cancelledToken", 503, HttpFailureKind::badResponse, 0, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct DelayCase {
    const char *name;
    const char *retryAfter; // nullptr: no header
    int attempt;
    Duration expected;
};

void PrintTo(const DelayCase &c, std::ostream *os)
{
    *os << c.name;
}

class RetryDelayTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(RetryDelayTest, DelayFor)
{
    const DelayCase &c = GetParam();
    HttpResponse response;
    response.statusCode = 503;
    if (c.retryAfter)
        response.headers.append({QByteArray("Retry-After"), QByteArray(c.retryAfter)});
    const HttpFailure failure(HttpFailureKind::badResponse, HttpRequest{}, {}, response);
    EXPECT_EQ(RetryInterceptor::delayFor(failure, c.attempt), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RetryDelayTest,
                         ::testing::Values(DelayCase{"first", nullptr, 1, 400ms},
                                           DelayCase{"second", nullptr, 2, 800ms}, DelayCase{"capped", nullptr, 5, 4s},
                                           DelayCase{"seconds", "2", 1, 2s}, DelayCase{"padded", " 3 ", 2, 3s},
                                           DelayCase{"zero", "0", 1, 0ms}, DelayCase{"overCap", "30", 1, 4s},
                                           DelayCase{"huge", "99999999999999999999", 1, 4s},
                                           DelayCase{"date", "Wed, 21 Oct 2015 07:28:00 GMT", 1, 400ms},
                                           DelayCase{"negative", "-1", 2, 800ms},
                                           DelayCase{"fraction", "1.5", 1, 400ms},
                                           DelayCase{"plusSign", "+2", 1, 400ms}, DelayCase{"empty", "", 1, 400ms}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi::testing
