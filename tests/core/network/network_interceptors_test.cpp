/*
 * Checks which steps NetworkInterceptors puts into a client's chain and in what order they run.
 * Steps that write their names into one shared list are installed on a client over a scripted
 * transport, and the list is then compared with the expected order for one success and one
 * failure.
 */
#include "core/network/network_interceptors.h"
#include "core/network/request_timing_interceptor.h"

#include "support/fake_clock.h"
#include "support/network/scripted_http_transport.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// Writes its name into a shared trace for each request, answer and failure it sees.
class TracingStep : public HttpInterceptor {
public:
    // The trace is borrowed, not owned, so the list must outlive each step that writes to it.
    TracingStep(QString name, QStringList *trace) : _name(std::move(name)), _trace(trace) {}

    QCoro::Task<RequestDecision> onRequest(HttpRequest request) override
    {
        _trace->append(u"request:"_s + _name);
        co_return RequestDecision::next(std::move(request));
    }
    QCoro::Task<ResponseDecision> onResponse(HttpResponse response) override
    {
        _trace->append(u"answer:"_s + _name);
        co_return ResponseDecision::next(std::move(response));
    }
    QCoro::Task<ErrorDecision> onError(HttpFailure failure) override
    {
        _trace->append(u"failure:"_s + _name);
        co_return ErrorDecision::next(std::move(failure));
    }

private:
    QString _name;
    QStringList *_trace;
};

TEST(NetworkInterceptors, Install_ReplacesTheChainWithTimingAuthRetryExtrasLogging)
{
    QStringList trace;
    auto step = [&trace](const char *name) { return std::make_shared<TracingStep>(QString::fromLatin1(name), &trace); };
    auto transport = std::make_shared<ScriptedHttpTransport>();
    transport->pushStatus(200);
    transport->pushStatus(500);
    HttpClient client(HttpClientOptions{.baseUrl = QUrl(u"https://api.test"_s)}, transport);
    // This step must be gone after install: the six steps are timing and the five passed in, and
    // old never shows up in the trace.
    client.addInterceptor(step("old"));
    auto clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30, 0, 0, 250));

    // Logging is passed before retry, yet the chain runs retry second and logging last.
    NetworkInterceptors::install(client, {step("device"), step("extra")}, step("auth"), step("logging"), step("retry"),
                                 clock);

    ASSERT_EQ(client.interceptors().size(), 6);
    EXPECT_NE(dynamic_cast<RequestTimingInterceptor *>(client.interceptors().first().get()), nullptr);
    HttpRequest request;
    request.path = u"/api/v1/x"_s;
    vevuvi::testing::waitFor(client.fetch(request));
    EXPECT_THROW(vevuvi::testing::waitFor(client.fetch(request)), HttpFailure);
    const QStringList order{u"auth"_s, u"retry"_s, u"device"_s, u"extra"_s, u"logging"_s};
    QStringList expected;
    // Answers and failures pass through the steps in the same order as requests, not in reverse.
    // The scripted 500 takes the failure path, so the second fetch leaves no answer entries.
    for (const char *phase : {"request:", "answer:", "request:", "failure:"}) {
        for (const QString &name : order)
            expected.append(QString::fromLatin1(phase) + name);
    }
    EXPECT_EQ(trace, expected);

    // The timing step stamped the send time in microseconds since the epoch.
    const Value stamped = transport->requests().first().extra.value(Value(u"requestStartedAt"_s));
    EXPECT_EQ(stamped, Value(DateTime::utc(2024, 3, 20, 8, 30, 0, 0, 250).microsecondsSinceEpoch()));
}

TEST(NetworkInterceptors, Build_LeavesOutMissingSteps)
{
    // Null steps are skipped, both in the list and as single arguments; the timing step is there
    // regardless.
    const auto steps = NetworkInterceptors::build({nullptr}, nullptr, nullptr, nullptr);
    ASSERT_EQ(steps.size(), 1);
    EXPECT_NE(dynamic_cast<RequestTimingInterceptor *>(steps.first().get()), nullptr);
}

} // namespace
} // namespace vevuvi::testing
