#pragma once

#include "core/errors/network_exception.h"
#include "core/network/api_client.h"
#include "support/network/scripted_answer.h"

#include <QList>

#include <deque>
#include <exception>
#include <functional>
#include <optional>

namespace vevuvi::testing {

// An ApiClient that sends nothing: it records each request and answers from a script.
// Unscripted requests get 200 with a null body.
class FakeApiClient : public ApiClient {
public:
    struct Answer {
        int statusCode = 200;
        Value body;
        HttpHeaders headers;
        // Thrown instead of answering when set (a NetworkException, say).
        std::exception_ptr failure;
        // Held until release() when true.
        bool hold = false;
    };

    // Answers requests whose method and path match (path compared without the query), in
    // order; the last answer of a route repeats once the others are used.
    void script(QString method, QString path, Answer answer);
    void scriptBody(QString method, QString path, Value body, int statusCode = 200);
    void scriptFailure(QString method, QString path, std::exception_ptr failure);
    // A custom answer for every request (checked before the scripts).
    void setHandler(std::function<std::optional<Answer>(const HttpRequest &)> handler);

    const QList<HttpRequest> &requests() const noexcept { return _requests; }
    QList<HttpRequest> requestsTo(const QString &method, const QString &path) const;
    void clearRequests() { _requests.clear(); }
    int heldCount() const { return _gate.heldCount(); }
    // Lets the oldest held request go on.
    void release() { _gate.release(); }

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    struct Route {
        QString method;
        QString path;
        std::deque<Answer> answers;
    };

    std::optional<Answer> answerFor(const HttpRequest &request);

    QList<Route> _routes;
    std::function<std::optional<Answer>(const HttpRequest &)> _handler;
    QList<HttpRequest> _requests;
    AnswerGate _gate;
};

// A NetworkException of the given kind, code and status, ready to script.
std::exception_ptr networkFailure(NetworkFailureKind kind, QString code = QStringLiteral("network_error"),
                                  std::optional<int> statusCode = std::nullopt, bool retryable = false);

} // namespace vevuvi::testing
