#pragma once

#include "core/network/http_types.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>

namespace vevuvi {

class NetworkInfo;

// Turns the decoded JSON body of a successful answer into the caller's result.
template <typename T>
using ApiDecoder = std::function<T(const Value &)>;

// Per-request options: headers, extra values and time-outs of the platform client.
struct ApiRequestOptions {
    HttpHeaders headers;
    ValueMap extra;
    std::optional<Duration> connectTimeout;
    std::optional<Duration> sendTimeout;
    std::optional<Duration> receiveTimeout;
    HttpResponseType responseType = HttpResponseType::json;
};

namespace api_client_detail {
// Rethrows a decoder's AppException unchanged and turns anything else into the
// "malformed_response" NetworkException with the answer's status.
[[noreturn]] void rethrowDecoderFailure(std::exception_ptr failure, int statusCode);
// Lets go of a decoded answer; a large one is freed on a worker thread, so the calling thread
// does not stand still while its many values go.
void letGo(HttpResponse &&answer);
} // namespace api_client_detail

// The one client of the server API. Every call takes a path below "/api/v1/" (or one built by
// ApiEndpoints) and a decoder; every failure reaches the caller as an AppException, as a rule a
// NetworkException.
class ApiClient {
public:
    virtual ~ApiClient();

    // Sends one request and gives its successful answer; every failure is thrown as an
    // AppException. The seam that fakes replace.
    virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;

    template <typename T>
    QCoro::Task<T> request(HttpRequest request, ApiDecoder<T> decode)
    {
        HttpResponse answer = co_await send(std::move(request));
        std::exception_ptr failure;
        try {
            T result = decode(answer.data);
            api_client_detail::letGo(std::move(answer));
            co_return result;
        } catch (...) {
            failure = std::current_exception();
        }
        const int status = answer.statusCode;
        api_client_detail::letGo(std::move(answer));
        api_client_detail::rethrowDecoderFailure(failure, status);
    }

    template <typename T>
    QCoro::Task<T> get(QString path, ApiDecoder<T> decode, QueryParameters query = {}, ApiRequestOptions options = {},
                       std::shared_ptr<CancelToken> cancelToken = {})
    {
        return request<T>(makeRequest(QStringLiteral("GET"), std::move(path), std::nullopt, std::move(query),
                                      std::move(options), std::move(cancelToken), {}),
                          std::move(decode));
    }

    template <typename T>
    QCoro::Task<T> post(QString path, ApiDecoder<T> decode, std::optional<Value> body = std::nullopt,
                        QueryParameters query = {}, ApiRequestOptions options = {},
                        std::shared_ptr<CancelToken> cancelToken = {})
    {
        return request<T>(makeRequest(QStringLiteral("POST"), std::move(path), std::move(body), std::move(query),
                                      std::move(options), std::move(cancelToken), {}),
                          std::move(decode));
    }

    template <typename T>
    QCoro::Task<T> put(QString path, Value body, ApiDecoder<T> decode, ApiRequestOptions options = {},
                       SendProgress onSendProgress = {})
    {
        return request<T>(makeRequest(QStringLiteral("PUT"), std::move(path), std::move(body), {}, std::move(options),
                                      {}, std::move(onSendProgress)),
                          std::move(decode));
    }

    template <typename T>
    QCoro::Task<T> delete_(QString path, ApiDecoder<T> decode, QueryParameters query = {},
                           ApiRequestOptions options = {})
    {
        return request<T>(makeRequest(QStringLiteral("DELETE"), std::move(path), std::nullopt, std::move(query),
                                      std::move(options), {}, {}),
                          std::move(decode));
    }

    template <typename T>
    QCoro::Task<T> patch(QString path, Value body, ApiDecoder<T> decode)
    {
        return request<T>(makeRequest(QStringLiteral("PATCH"), std::move(path), std::move(body), {}, {}, {}, {}),
                          std::move(decode));
    }

    static HttpRequest makeRequest(QString method, QString path, std::optional<Value> body, QueryParameters query,
                                   ApiRequestOptions options, std::shared_ptr<CancelToken> cancelToken,
                                   SendProgress onSendProgress);
};

} // namespace vevuvi
