/*
 * Checks how HttpClient leads a request through its interceptors and a scripted transport. The
 * fixture installs two steps, a and b, that write their name and phase into one shared journal, so
 * the course of a whole call can be compared with a single list. A request step may pass on,
 * resolve or reject; what the transport returns then goes through the response steps or, for a
 * failure or a status outside success, through the error steps. A rule set on a step replaces its
 * default of passing things on.
 */
#include "core/network/http_client.h"

#include "support/network/scripted_http_transport.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// A step that writes what it saw into a shared journal and can be told to decide otherwise.
class JournalStep : public HttpInterceptor {
public:
    // The journal is borrowed, not owned, so the list has to outlive every call that runs through
    // this step.
    JournalStep(QString name, QStringList *journal) : _name(std::move(name)), _journal(journal) {}

    // An empty rule means pass on unchanged, apart from the marker header in the request phase.
    // The journal entry is written before a rule is consulted, so a step that resolves or rejects
    // still shows up.
    std::function<RequestDecision(HttpRequest)> requestRule;
    std::function<ResponseDecision(HttpResponse)> responseRule;
    std::function<ErrorDecision(HttpFailure)> errorRule;

    QCoro::Task<RequestDecision> onRequest(HttpRequest request) override
    {
        _journal->append(_name + u":request"_s);
        if (requestRule)
            co_return requestRule(std::move(request));
        // Leaves a trace in the request itself, which shows that the next step and the transport
        // receive the changed request and not the original.
        setHeader(request.headers, "X-Step-" + _name.toLatin1(), "seen");
        co_return RequestDecision::next(std::move(request));
    }
    QCoro::Task<ResponseDecision> onResponse(HttpResponse response) override
    {
        _journal->append(_name + u":response"_s);
        if (responseRule)
            co_return responseRule(std::move(response));
        co_return ResponseDecision::next(std::move(response));
    }
    QCoro::Task<ErrorDecision> onError(HttpFailure failure) override
    {
        _journal->append(_name + u":error"_s);
        if (errorRule)
            co_return errorRule(std::move(failure));
        co_return ErrorDecision::next(std::move(failure));
    }

private:
    QString _name;
    QStringList *_journal;
};

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest()
    {
        HttpClientOptions options;
        // The base has a path of its own, so a join that dropped it would be noticed in the
        // resulting address.
        options.baseUrl = QUrl(u"http://server.test/base"_s);
        options.headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
        transport = std::make_shared<ScriptedHttpTransport>();
        client = std::make_shared<HttpClient>(options, transport);
        first = std::make_shared<JournalStep>(u"a"_s, &journal);
        second = std::make_shared<JournalStep>(u"b"_s, &journal);
        // The order of this list is the order in which the steps run in each phase.
        client->setInterceptors({first, second});
    }

    static HttpRequest get(QString path)
    {
        HttpRequest request;
        request.path = std::move(path);
        return request;
    }

    std::shared_ptr<ScriptedHttpTransport> transport;
    std::shared_ptr<HttpClient> client;
    QStringList journal;
    std::shared_ptr<JournalStep> first;
    std::shared_ptr<JournalStep> second;
};

TEST_F(HttpClientTest, Fetch_FillsDefaults_RequestHeaderReplacesDefaultInPlace_StreamHasNoReceiveTimeout)
{
    HttpRequest request = get(u"/api/v1/x"_s);
    request.headers = {{"accept", "text/event-stream"}, {"X-Own", "1"}};
    request.responseType = HttpResponseType::stream;
    // Nothing was pushed to the transport, so this relies on its default answer being a success; a
    // failure would be thrown out of waitFor.
    testing::waitFor(client->fetch(request));

    ASSERT_EQ(transport->requests().size(), 1);
    const HttpRequest &sent = transport->requests().first();
    EXPECT_EQ(sent.baseUrl, QUrl(u"http://server.test/base"_s));
    EXPECT_EQ(sent.uri(), QUrl(u"http://server.test/base/api/v1/x"_s));
    // The request's "accept" takes over the slot and the spelling of the default "Accept". Headers
    // without a default follow after the defaults, and those set by the steps come last, a before
    // b.
    const HttpHeaders expected = {{"accept", "text/event-stream"},
                                  {"Content-Type", "application/json"},
                                  {"X-Own", "1"},
                                  {"X-Step-a", "seen"},
                                  {"X-Step-b", "seen"}};
    EXPECT_EQ(sent.headers, expected);
    EXPECT_EQ(sent.connectTimeout, Duration(12s));
    EXPECT_EQ(sent.sendTimeout, Duration(20s));
    // A stream may be silent for long stretches, so no receive limit is filled in for it; the
    // ordinary request below gets 25 s.
    EXPECT_FALSE(sent.receiveTimeout.has_value());

    testing::waitFor(client->fetch(get(u"/api/v1/y"_s)));
    EXPECT_EQ(transport->requests().last().receiveTimeout, Duration(25s));
}

TEST_F(HttpClientTest, Success_PassesRequestStepsThenAnswerStepsInOrder)
{
    transport->pushStatus(201, Value(u"ok"_s));
    const HttpResponse response = testing::waitFor(client->fetch(get(u"/x"_s)));
    EXPECT_EQ(response.statusCode, 201);
    // The answer passes a before b as well; the order is not reversed on the way back.
    EXPECT_EQ(journal, (QStringList{u"a:request"_s, u"b:request"_s, u"a:response"_s, u"b:response"_s}));
}

TEST_F(HttpClientTest, RequestStepThatResolves_SkipsTheWireAndEveryLaterStep)
{
    // Resolving in step a means that b never sees the request and that no response step runs, not
    // even the one of a.
    first->requestRule = [](HttpRequest request) {
        HttpResponse cached;
        cached.statusCode = 200;
        cached.data = Value(u"cached"_s);
        cached.request = std::move(request);
        return RequestDecision::resolve(std::move(cached));
    };
    EXPECT_EQ(testing::waitFor(client->fetch(get(u"/x"_s))).data, Value(u"cached"_s));
    EXPECT_TRUE(transport->requests().isEmpty());
    EXPECT_EQ(journal, QStringList{u"a:request"_s});
}

TEST_F(HttpClientTest, RequestStepThatRejects_GoesStraightToTheCaller)
{
    // Step b refuses after a has already passed the request on. The journal has no error entry, so
    // error steps do not get to see a rejection made in the request phase.
    second->requestRule = [](HttpRequest request) {
        return RequestDecision::reject(HttpFailure(HttpFailureKind::unknown, std::move(request), u"refused"_s));
    };
    try {
        testing::waitFor(client->fetch(get(u"/x"_s)));
        FAIL() << "expected a failure";
    } catch (const HttpFailure &failure) {
        EXPECT_EQ(failure.kind(), HttpFailureKind::unknown);
        EXPECT_FALSE(failure.response().has_value());
    }
    EXPECT_TRUE(transport->requests().isEmpty());
    EXPECT_EQ(journal, (QStringList{u"a:request"_s, u"b:request"_s}));
}

TEST_F(HttpClientTest, StatusOutsideSuccess_IsBadResponseWithTheAnswer_ThroughErrorStepsInOrder)
{
    // The redirect target is not followed: 302 is treated as a failure that carries its answer,
    // and the response steps are skipped.
    transport->pushStatus(302, Value(), {{"Location", "http://elsewhere.test/"}});
    try {
        testing::waitFor(client->fetch(get(u"/x"_s)));
        FAIL() << "expected a failure";
    } catch (const HttpFailure &failure) {
        EXPECT_EQ(failure.kind(), HttpFailureKind::badResponse);
        ASSERT_TRUE(failure.response().has_value());
        EXPECT_EQ(failure.response()->statusCode, 302);
    }
    EXPECT_EQ(journal, (QStringList{u"a:request"_s, u"b:request"_s, u"a:error"_s, u"b:error"_s}));
}

TEST_F(HttpClientTest, ErrorStep_ResolvesWithAReSendThroughTheWholeChain)
{
    transport->pushStatus(503);
    transport->pushStatus(200, Value(u"second"_s));
    // The re-send runs through the same chain, so a second failure would come back to this step;
    // without the flag it could go on sending without end.
    bool resent = false;
    // The client holds its steps by shared pointer. A strong pointer back from the step would form
    // a cycle, and neither would be freed.
    std::weak_ptr<HttpClient> weakClient = client;
    // The re-send is made by an error step, as a retry step would.
    class ReSend : public HttpInterceptor {
    public:
        std::weak_ptr<HttpClient> client;
        bool *resent = nullptr;
        QCoro::Task<ErrorDecision> onError(HttpFailure failure) override
        {
            if (*resent)
                co_return ErrorDecision::next(std::move(failure));
            *resent = true;
            // The shared pointer from lock() is a temporary that lives until the whole co_await
            // expression ends, so the client stays alive during the re-send.
            HttpResponse again = co_await client.lock()->fetch(failure.request());
            co_return ErrorDecision::resolve(std::move(again));
        }
    };
    auto resend = std::make_shared<ReSend>();
    resend->client = weakClient;
    resend->resent = &resent;
    // Replaces the list set by the fixture. The re-sending step sits between a and b, which is why
    // b never logs the first failure.
    client->setInterceptors({first, resend, second});

    const HttpResponse response = testing::waitFor(client->fetch(get(u"/x"_s)));
    EXPECT_EQ(response.data, Value(u"second"_s));
    EXPECT_EQ(transport->requests().size(), 2);
    // The first failure stops at the re-sending step; the re-send passes every request and
    // answer step again.
    EXPECT_EQ(journal, (QStringList{u"a:request"_s, u"b:request"_s, u"a:error"_s, u"a:request"_s, u"b:request"_s,
                                    u"a:response"_s, u"b:response"_s}));
}

TEST_F(HttpClientTest, ErrorStepThatRejects_StopsLaterErrorSteps)
{
    transport->pushFailure(HttpFailureKind::connectionError);
    // Rejecting replaces the failure: the transport reported connectionError, but the caller
    // receives cancel, and b has no error entry in the journal.
    first->errorRule = [](HttpFailure failure) {
        return ErrorDecision::reject(HttpFailure(HttpFailureKind::cancel, failure.request()));
    };
    try {
        testing::waitFor(client->fetch(get(u"/x"_s)));
        FAIL() << "expected a failure";
    } catch (const HttpFailure &failure) {
        EXPECT_EQ(failure.kind(), HttpFailureKind::cancel);
    }
    EXPECT_EQ(journal, (QStringList{u"a:request"_s, u"b:request"_s, u"a:error"_s}));
}

} // namespace
} // namespace vevuvi::testing
