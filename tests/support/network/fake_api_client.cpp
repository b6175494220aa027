#include "support/network/fake_api_client.h"

#include "core/network/network_exception.h"

#include <QCoreApplication>
#include <QTimer>

#include <QCoro/QCoroTimer>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

QString pathOnly(const QString &path)
{
    const qsizetype query = path.indexOf(u'?');
    return query < 0 ? path : path.left(query);
}

} // namespace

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

void FakeApiClient::release()
{
    if (_held.empty())
        return;
    *_held.front() = true;
    _held.pop_front();
}

std::optional<FakeApiClient::Answer> FakeApiClient::answerFor(const HttpRequest &request)
{
    if (_handler) {
        if (auto answer = _handler(request))
            return answer;
    }
    const QString path = pathOnly(request.path);
    for (Route &route : _routes) {
        if (route.method != request.method || route.path != path || route.answers.empty())
            continue;
        Answer answer = route.answers.front();
        if (route.answers.size() > 1)
            route.answers.pop_front();
        return answer;
    }
    return std::nullopt;
}

QCoro::Task<HttpResponse> FakeApiClient::send(HttpRequest request)
{
    _requests.append(request);
    Answer answer = answerFor(request).value_or(Answer{});
    if (answer.hold) {
        auto released = std::make_shared<bool>(false);
        _held.push_back(released);
        while (!*released) {
            QTimer tick;
            tick.setSingleShot(true);
            tick.start(1);
            co_await tick;
        }
    } else {
        // Answer on a later turn of the loop, as a real client would.
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
    }
    if (answer.failure)
        std::rethrow_exception(answer.failure);
    HttpResponse response;
    response.statusCode = answer.statusCode;
    response.headers = answer.headers;
    response.data = answer.body;
    response.request = std::move(request);
    co_return response;
}

std::exception_ptr networkFailure(NetworkFailureKind kind, QString code, std::optional<int> statusCode,
                                  bool retryable)
{
    return std::make_exception_ptr(
        NetworkException(u"ارتباط با سرور تارنل با مشکل روبهرو شد."_s, std::move(code), kind, statusCode, retryable));
}

} // namespace vevuvi::testing
