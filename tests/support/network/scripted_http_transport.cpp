/*
 * Plays scripted answers back through the HTTP transport interface: the push helpers queue them,
 * and send picks one, waits at the gate, then throws or responds.
 */
#include "support/network/scripted_http_transport.h"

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

QCoro::Task<HttpResponse> ScriptedHttpTransport::send(HttpRequest request)
{
    _requests.append(request);
    std::optional<Answer> scripted;
    if (_handler)
        scripted = _handler(request);
    // Also reached when the handler returns nullopt, so a handler may cover some requests and
    // leave the rest to the queue.
    if (!scripted)
        scripted = nextScripted(_answers);
    Answer answer = scripted.value_or(Answer{});
    co_await _gate.pass(answer.hold);
    // Looked at after the wait, so a request cancelled while held ends as cancelled even when its
    // script says 200 or another failure.
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw HttpFailure(HttpFailureKind::cancel, request);
    if (answer.failure)
        throw HttpFailure(*answer.failure, request);
    co_return scriptedResponse(answer, std::move(request));
}

} // namespace vevuvi::testing
