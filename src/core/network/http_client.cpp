/*
 * Runs one HTTP call through a list of steps and a transport. fetch copies what it needs from the
 * client, fills open request fields through withDefaults, then lets the request steps change the
 * request or end the call. The transport's result becomes either an answer for the response steps
 * or a failure for the error steps, both walked in list order. A call never crosses from the
 * response steps to the error steps. The base class methods pass on what they get, so a step
 * overrides just the stages it needs.
 */
#include "core/network/http_client.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Turns what a step threw into the HttpFailure that fetch throws. An HttpFailure keeps its own
// kind and request; anything else becomes unknown, with the original as its cause. The pointer
// must not be null, so callers test it first.
HttpFailure stepFailure(const HttpRequest &request, std::exception_ptr cause)
{
    try {
        std::rethrow_exception(cause);
    } catch (const HttpFailure &failure) {
        return failure;
    } catch (...) {
        return HttpFailure(HttpFailureKind::unknown, request, u"An interceptor step failed."_s, std::nullopt,
                           std::current_exception());
    }
}

} // namespace

HttpInterceptor::~HttpInterceptor() = default;

QCoro::Task<RequestDecision> HttpInterceptor::onRequest(HttpRequest request)
{
    co_return RequestDecision::next(std::move(request));
}

QCoro::Task<ResponseDecision> HttpInterceptor::onResponse(HttpResponse response)
{
    co_return ResponseDecision::next(std::move(response));
}

QCoro::Task<ErrorDecision> HttpInterceptor::onError(HttpFailure failure)
{
    co_return ErrorDecision::next(std::move(failure));
}

HttpTransport::~HttpTransport() = default;

HttpClient::HttpClient(HttpClientOptions options, std::shared_ptr<HttpTransport> transport)
    : _options(std::move(options)), _transport(std::move(transport))
{
}

HttpClient::~HttpClient() = default;

void HttpClient::setInterceptors(QList<std::shared_ptr<HttpInterceptor>> interceptors)
{
    _interceptors = std::move(interceptors);
}

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    _interceptors.append(std::move(interceptor));
}

void HttpClient::clearInterceptors()
{
    _interceptors.clear();
}

HttpRequest HttpClient::withDefaults(HttpRequest request) const
{
    if (request.baseUrl.isEmpty())
        request.baseUrl = _options.baseUrl;
    // Starts from the default lines and lets the request's lines replace them by name. When the
    // request repeats a name, its last value stands.
    HttpHeaders headers = _options.headers;
    for (const auto &[name, value] : request.headers)
        setHeader(headers, name, value);
    request.headers = std::move(headers);
    if (!request.connectTimeout)
        request.connectTimeout = _options.connectTimeout;
    if (!request.sendTimeout)
        request.sendTimeout = _options.sendTimeout;
    // A stream that sets no receive time-out keeps none; the other types take the default.
    if (!request.receiveTimeout && request.responseType != HttpResponseType::stream)
        request.receiveTimeout = _options.receiveTimeout;
    return request;
}

QCoro::Task<HttpResponse> HttpClient::fetch(HttpRequest request)
{
    // The steps can outlive a change of the list (a re-install); run over a copy.
    const QList<std::shared_ptr<HttpInterceptor>> steps = _interceptors;
    const std::shared_ptr<HttpTransport> transport = _transport;
    // Copied too, as options() lets a caller change it while the call is suspended. No member is
    // read after the first co_await.
    const std::function<bool(int)> validateStatus = _options.validateStatus;
    request = withDefaults(std::move(request));

    for (const auto &step : steps) {
        std::optional<RequestDecision> decision;
        std::exception_ptr thrown;
        try {
            // The step gets a copy, so the request is still whole for stepFailure if the step
            // throws.
            decision = co_await step->onRequest(request);
        } catch (...) {
            thrown = std::current_exception();
        }
        if (thrown)
            throw stepFailure(request, thrown);
        if (auto *next = std::get_if<HttpRequest>(&decision->value))
            request = std::move(*next);
        else if (auto *answer = std::get_if<HttpResponse>(&decision->value))
            co_return std::move(*answer);
        else
            throw std::get<HttpFailure>(std::move(decision->value));
    }

    std::optional<HttpResponse> response;
    // One of the two is set after the try. The error steps run below it because co_await is not
    // allowed inside a catch block.
    std::optional<HttpFailure> failure;
    try {
        HttpResponse answer = co_await transport->send(request);
        // An empty validateStatus accepts every status. With the default range, 404 becomes a
        // badResponse failure that carries the answer for the error steps to read.
        if (validateStatus && !validateStatus(answer.statusCode)) {
            const QString message = u"The server answered with status %1."_s.arg(answer.statusCode);
            failure.emplace(HttpFailureKind::badResponse, request, message, std::move(answer));
        } else {
            response = std::move(answer);
        }
    } catch (const HttpFailure &transportFailure) {
        failure = transportFailure;
    } catch (...) {
        failure.emplace(HttpFailureKind::unknown, request, u"The request failed."_s, std::nullopt,
                        std::current_exception());
    }

    if (response) {
        for (const auto &step : steps) {
            std::optional<ResponseDecision> decision;
            std::exception_ptr thrown;
            try {
                decision = co_await step->onResponse(std::move(*response));
            } catch (...) {
                thrown = std::current_exception();
            }
            if (thrown)
                throw stepFailure(request, thrown);
            // A reject, like a throw, leaves fetch at once.
            if (decision->action == ResponseDecision::Action::reject)
                throw std::get<HttpFailure>(std::move(decision->value));
            response = std::get<HttpResponse>(std::move(decision->value));
            if (decision->action == ResponseDecision::Action::resolve)
                break;
        }
        co_return std::move(*response);
    }

    for (const auto &step : steps) {
        std::optional<ErrorDecision> decision;
        std::exception_ptr thrown;
        try {
            decision = co_await step->onError(*failure);
        } catch (...) {
            thrown = std::current_exception();
        }
        if (thrown)
            throw stepFailure(request, thrown);
        // The response steps do not run on an answer given here.
        if (decision->action == ErrorDecision::Action::resolve)
            co_return std::get<HttpResponse>(std::move(decision->value));
        failure = std::get<HttpFailure>(std::move(decision->value));
        if (decision->action == ErrorDecision::Action::reject)
            break;
    }
    throw std::move(*failure);
}

} // namespace vevuvi
