#pragma once

#include "core/network/http_client.h"
#include "support/network/scripted_answer.h"

#include <QList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi::testing {

// An HttpTransport that sends nothing: it records each request (as the chain left it) and
// answers from a script, on a later turn of the event loop.
class ScriptedHttpTransport : public HttpTransport {
public:
    struct Answer {
        int statusCode = 200;
        Value body;
        HttpHeaders headers;
        // Thrown instead of answering when set.
        std::optional<HttpFailureKind> failure;
        // Held until release() when true.
        bool hold = false;
    };

    // Answers in order; the last one repeats. Unscripted requests get 200 with a null body.
    void push(Answer answer) { _answers.push_back(std::move(answer)); }
    void pushStatus(int statusCode, Value body = {}, HttpHeaders headers = {});
    void pushFailure(HttpFailureKind kind);
    // Decides every answer when set (before the queue).
    void setHandler(std::function<std::optional<Answer>(const HttpRequest &)> handler);

    const QList<HttpRequest> &requests() const noexcept { return _requests; }
    int heldCount() const { return _gate.heldCount(); }
    void release() { _gate.release(); }

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    std::deque<Answer> _answers;
    std::function<std::optional<Answer>(const HttpRequest &)> _handler;
    QList<HttpRequest> _requests;
    AnswerGate _gate;
};

} // namespace vevuvi::testing
