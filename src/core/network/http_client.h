#pragma once

#include "core/network/http_types.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <variant>

namespace vevuvi {

// What a request step decided: go on with the (possibly changed) request, or end the call with
// an answer or a failure. A request that is ended here reaches no later step and no error step.
struct RequestDecision {
    std::variant<HttpRequest, HttpResponse, HttpFailure> value;

    static RequestDecision next(HttpRequest request) { return {std::move(request)}; }
    static RequestDecision resolve(HttpResponse response) { return {std::move(response)}; }
    static RequestDecision reject(HttpFailure failure) { return {std::move(failure)}; }
};

// What an answer step decided: go on, end with this answer, or end with a failure.
struct ResponseDecision {
    enum class Action { next, resolve, reject };
    Action action = Action::next;
    std::variant<HttpResponse, HttpFailure> value;

    static ResponseDecision next(HttpResponse response) { return {Action::next, std::move(response)}; }
    static ResponseDecision resolve(HttpResponse response) { return {Action::resolve, std::move(response)}; }
    static ResponseDecision reject(HttpFailure failure) { return {Action::reject, std::move(failure)}; }
};

// What a failure step decided: pass the failure on, end the call with an answer, or end it with
// this failure (no later step sees it).
struct ErrorDecision {
    enum class Action { next, resolve, reject };
    Action action = Action::next;
    std::variant<HttpFailure, HttpResponse> value;

    static ErrorDecision next(HttpFailure failure) { return {Action::next, std::move(failure)}; }
    static ErrorDecision resolve(HttpResponse response) { return {Action::resolve, std::move(response)}; }
    static ErrorDecision reject(HttpFailure failure) { return {Action::reject, std::move(failure)}; }
};

// One step of the chain. Requests pass the steps in order, then answers and failures do.
class HttpInterceptor {
public:
    virtual ~HttpInterceptor();
    virtual QCoro::Task<RequestDecision> onRequest(HttpRequest request);
    virtual QCoro::Task<ResponseDecision> onResponse(HttpResponse response);
    virtual QCoro::Task<ErrorDecision> onError(HttpFailure failure);
};

// Sends one request over the wire. Gives the answer whatever its status; throws HttpFailure for
// a transport failure (time-out, refused connection, cancel …).
class HttpTransport {
public:
    virtual ~HttpTransport();
    virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;
};

struct HttpClientOptions {
    QUrl baseUrl;
    // Sent on every request unless the request sets a header of the same name.
    HttpHeaders headers;
    Duration connectTimeout = std::chrono::seconds(12);
    Duration sendTimeout = std::chrono::seconds(20);
    Duration receiveTimeout = std::chrono::seconds(25);
    // Which statuses count as success; the others fail as badResponse.
    std::function<bool(int)> validateStatus = [](int status) { return status >= 200 && status <= 299; };
};

// The platform HTTP client: base options, the interceptor chain, and a transport.
class HttpClient {
public:
    HttpClient(HttpClientOptions options, std::shared_ptr<HttpTransport> transport);
    ~HttpClient();

    const HttpClientOptions &options() const noexcept { return _options; }
    HttpClientOptions &options() noexcept { return _options; }

    const QList<std::shared_ptr<HttpInterceptor>> &interceptors() const noexcept { return _interceptors; }
    void setInterceptors(QList<std::shared_ptr<HttpInterceptor>> interceptors);
    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    void clearInterceptors();

    // Fills in the base address, default headers and time-outs the request leaves open, runs the
    // chain around the transport, and gives the successful answer or throws HttpFailure.
    // Re-sends made by steps go through here again, so through the whole chain.
    QCoro::Task<HttpResponse> fetch(HttpRequest request);

private:
    HttpRequest withDefaults(HttpRequest request) const;

    HttpClientOptions _options;
    std::shared_ptr<HttpTransport> _transport;
    QList<std::shared_ptr<HttpInterceptor>> _interceptors;
};

} // namespace vevuvi
