#include "support/network/scripted_http_transport.h"

#include <QTimer>

#include <QCoro/QCoroTimer>

namespace vevuvi::testing {

void ScriptedHttpTransport::pushStatus(int statusCode, Value body, HttpHeaders headers)
{
    Answer answer;
    answer.statusCode = statusCode;
    answer.body = std::move(body);
    answer.headers = std::move(headers);
    push(std::move(answer));
}

void ScriptedHttpTransport::pushFailure(HttpFailureKind kind)
{
    Answer answer;
    answer.failure = kind;
    push(std::move(answer));
}

void ScriptedHttpTransport::setHandler(std::function<std::optional<Answer>(const HttpRequest &)> handler)
{
    _handler = std::move(handler);
}

void ScriptedHttpTransport::release()
{
    if (_held.empty())
        return;
    *_held.front() = true;
    _held.pop_front();
}

QCoro::Task<HttpResponse> ScriptedHttpTransport::send(HttpRequest request)
{
    _requests.append(request);
    std::optional<Answer> scripted;
    if (_handler)
        scripted = _handler(request);
    if (!scripted && !_answers.empty()) {
        scripted = _answers.front();
        if (_answers.size() > 1)
            _answers.pop_front();
    }
    Answer answer = scripted.value_or(Answer{});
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
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
    }
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw HttpFailure(HttpFailureKind::cancel, request);
    if (answer.failure)
        throw HttpFailure(*answer.failure, request);
    HttpResponse response;
    response.statusCode = answer.statusCode;
    response.headers = answer.headers;
    response.data = answer.body;
    response.request = std::move(request);
    co_return response;
}

} // namespace vevuvi::testing
