/*
 * Records each request, then answers it from the handler, the scripts or a default, in that order.
 * send() picks the answer on arrival, waits at the gate if it is marked as held, and only then
 * throws its failure or returns the response.
 */
#include "support/network/fake_api_client.h"

#include "core/errors/network_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

QString pathOnly(const QString &path)
{
    const qsizetype query = path.indexOf(u'?');
    return query < 0 ? path : path.left(query);
}

} // namespace

// Script paths must have no query: requests lose theirs before the comparison, so a route for
// /a?x=1 would never match. Further answers for a known route join its queue.
void FakeApiClient::script(QString method, QString path, Answer answer)
{
    for (Route &route : _routes) {
        if (route.method == method && route.path == path) {
            route.answers.push_back(std::move(answer));
            return;
        }
    }
    _routes.append(Route{std::move(method), std::move(path), {std::move(answer)}});
}

void FakeApiClient::scriptBody(QString method, QString path, Value body, int statusCode)
{
    Answer answer;
    answer.statusCode = statusCode;
    answer.body = std::move(body);
    script(std::move(method), std::move(path), std::move(answer));
}

void FakeApiClient::scriptFailure(QString method, QString path, std::exception_ptr failure)
{
    Answer answer;
    answer.failure = std::move(failure);
    script(std::move(method), std::move(path), std::move(answer));
}

void FakeApiClient::setHandler(std::function<std::optional<Answer>(const HttpRequest &)> handler)
{
    _handler = std::move(handler);
}

QList<HttpRequest> FakeApiClient::requestsTo(const QString &method, const QString &path) const
{
    QList<HttpRequest> found;
    for (const HttpRequest &request : _requests) {
        if (request.method == method && pathOnly(request.path) == path)
            found.append(request);
    }
    return found;
}

std::optional<FakeApiClient::Answer> FakeApiClient::answerFor(const HttpRequest &request)
{
    if (_handler) {
        // An empty result from the handler passes the request on to the scripts.
        if (auto answer = _handler(request))
            return answer;
    }
    const QString path = pathOnly(request.path);
    for (Route &route : _routes) {
        if (route.method != request.method || route.path != path || route.answers.empty())
            continue;
        return nextScripted(route.answers);
    }
    return std::nullopt;
}

QCoro::Task<HttpResponse> FakeApiClient::send(HttpRequest request)
{
    // Recorded before the wait, so a held request already shows in requests().
    _requests.append(request);
    // Chosen before the wait: scripts added while the request is held don't change its answer.
    Answer answer = answerFor(request).value_or(Answer{});
    co_await _gate.pass(answer.hold);
    if (answer.failure)
        std::rethrow_exception(answer.failure);
    co_return scriptedResponse(answer, std::move(request));
}

// The message is the same for all, so failures differ by code, kind, status and retryable.
std::exception_ptr networkFailure(NetworkFailureKind kind, QString code, std::optional<int> statusCode, bool retryable)
{
    return std::make_exception_ptr(
        NetworkException(u"ارتباط با سرور تارنل با مشکل روبهرو شد."_s, std::move(code), kind, statusCode, retryable));
}

} // namespace vevuvi::testing
