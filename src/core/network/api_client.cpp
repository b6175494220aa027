/*
 * Builds HttpRequest values for the client's verb templates and handles what follows once an
 * answer has arrived. The request template in the header awaits send, runs the decoder, hands the
 * answer to letGo and, if the decoder threw, passes the kept exception to rethrowDecoderFailure.
 */
#include "core/network/api_client.h"

#include "core/errors/network_exception.h"
#include "core/network/qt_http_transport.h"

#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace vevuvi {

ApiClient::~ApiClient() = default;

// The parameters are taken by value, so their contents move into the request without a copy. No
// body stays std::nullopt, which differs from a body holding a null Value.
HttpRequest ApiClient::makeRequest(QString method, QString path, std::optional<Value> body, QueryParameters query,
                                   ApiRequestOptions options, std::shared_ptr<CancelToken> cancelToken,
                                   SendProgress onSendProgress)
{
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.body = std::move(body);
    request.queryParameters = std::move(query);
    request.headers = std::move(options.headers);
    request.extra = std::move(options.extra);
    request.connectTimeout = options.connectTimeout;
    request.sendTimeout = options.sendTimeout;
    request.receiveTimeout = options.receiveTimeout;
    request.responseType = options.responseType;
    request.cancelToken = std::move(cancelToken);
    request.onSendProgress = std::move(onSendProgress);
    return request;
}

namespace api_client_detail {

// The stored exception is thrown again so that the handlers can sort it by type.
void rethrowDecoderFailure(std::exception_ptr failure, int statusCode)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AppException &) {
        // A bare throw keeps the dynamic type and contents of the decoder's own AppException.
        throw;
    } catch (const core::Error &error) {
        AppExceptionDetails details;
        details.cause = std::current_exception();
        // Only this branch can copy a stack trace; the catch-all below has just the cause.
        details.stackTrace = error.stackTrace();
        throw NetworkException(u"پاسخ سرور قابل پردازش نبود. دوباره تلاش کن."_s, u"malformed_response"_s,
                               NetworkFailureKind::malformedResponse, statusCode, false, std::move(details));
    } catch (...) {
        AppExceptionDetails details;
        details.cause = std::current_exception();
        throw NetworkException(u"پاسخ سرور قابل پردازش نبود. دوباره تلاش کن."_s, u"malformed_response"_s,
                               NetworkFailureKind::malformedResponse, statusCode, false, std::move(details));
    }
}

// Taking ownership in a local ends the answer's life here, even for a small one that is not sent
// to a worker.
void letGo(HttpResponse &&answer)
{
    HttpResponse gone = std::move(answer);
    if (gone.rawBody.size() < QtHttpTransport::offThreadDecodeBytes)
        return;
    // Only the decoded values go to the worker, which holds them last unless the caller kept a
    // part of them; the request and its callbacks stay on this thread.
    auto values = std::make_shared<Value>(std::move(gone.data));
    // A moved-from Value may still hold something, so it is overwritten before the local is
    // destroyed on this thread.
    gone.data = Value();
    QThreadPool::globalInstance()->start([values = std::move(values)]() mutable { values.reset(); });
}

} // namespace api_client_detail

} // namespace vevuvi
