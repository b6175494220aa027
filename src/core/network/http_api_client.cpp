/*
 * Sends requests in a fixed order: origin check, network interface check, fetch. A refusal in the
 * first two steps throws before anything reaches the platform client. Failures of the fetch are
 * sorted by type: app exceptions pass unchanged, transport failures go through
 * mapTransportException(), and the rest become a general network error with the cause attached.
 * The mapping is static and needs no client, so event streams use it too for bodies that break off
 * after the answer has arrived.
 */
#include "core/network/http_api_client.h"

#include "core/errors/network_exception.h"
#include "core/network/api_error_mapper.h"
#include "core/network/network_info.h"
#include "core/network/qt_http_transport.h"
#include "core/shared/timer_source.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString googleLoginPath = u"/api/v1/auth/google/login"_s;
const QString unexpectedMessage = u"در ارتباط با سرور مشکلی پیش آمد. دوباره تلاش کن."_s;

NetworkException unexpectedFailure(std::exception_ptr cause)
{
    AppExceptionDetails details;
    details.cause = std::move(cause);
    return NetworkException(unexpectedMessage, u"network_error"_s, NetworkFailureKind::unknown, std::nullopt, false,
                            std::move(details));
}

// Scheme and host compare without regard to case, and a missing port counts as the scheme's
// default. An https address without a port therefore matches the same host with port 443, but not
// the same host over http.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == u"https"_s ? 443 : scheme == u"http"_s ? 80 : -1;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(defaultPort) == b.port(defaultPort);
}

// Without a status there is nothing to sort by. 507 is listed with the validation codes because
// the default branch would make it a server failure, which the caller marks as retryable; 503 does
// take that branch. Unlisted codes below 500, such as 418, stay unknown.
NetworkFailureKind kindForStatus(std::optional<int> status)
{
    if (!status)
        return NetworkFailureKind::unknown;
    switch (*status) {
    case 400:
    case 410:
    case 413:
    case 422:
    case 507:
        return NetworkFailureKind::validation;
    case 401:
        return NetworkFailureKind::unauthorized;
    case 403:
        return NetworkFailureKind::forbidden;
    case 404:
        return NetworkFailureKind::notFound;
    case 409:
        return NetworkFailureKind::conflict;
    case 429:
        return NetworkFailureKind::rateLimited;
    default:
        return *status >= 500 ? NetworkFailureKind::server : NetworkFailureKind::unknown;
    }
}

// A successful answer whose body was not JSON (the transport's FormatError).
bool isUnreadableSuccess(const HttpFailure &failure)
{
    // All three are needed: the kind the transport uses here, an answer to take the status from,
    // and a cause whose type can be tested.
    if (failure.kind() != HttpFailureKind::unknown || !failure.response() || !failure.cause())
        return false;
    const int status = failure.response()->statusCode;
    if (status < 200 || status > 299)
        return false;
    // The type of a stored exception can only be learned by throwing it again.
    try {
        std::rethrow_exception(failure.cause());
    } catch (const FormatError &) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace

HttpApiClient::HttpApiClient(std::shared_ptr<HttpClient> client, std::shared_ptr<NetworkInfo> networkInfo)
    : _client(std::move(client)), _networkInfo(std::move(networkInfo))
{
}

HttpApiClient::~HttpApiClient() = default;

std::shared_ptr<HttpApiClient> HttpApiClient::configured(QUrl baseUrl, HttpHeaders extraHeaders,
                                                         std::shared_ptr<NetworkInfo> networkInfo,
                                                         std::shared_ptr<TimerSource> timers)
{
    HttpClientOptions options;
    options.baseUrl = std::move(baseUrl);
    options.headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    for (const auto &[name, value] : extraHeaders)
        setHeader(options.headers, name, value);
    options.connectTimeout = std::chrono::seconds(12);
    options.sendTimeout = std::chrono::seconds(20);
    options.receiveTimeout = std::chrono::seconds(25);
    options.validateStatus = [](int status) { return status >= 200 && status <= 299; };
    auto transport = std::make_shared<QtHttpTransport>(std::move(timers));
    auto client = std::make_shared<HttpClient>(std::move(options), std::move(transport));
    return std::make_shared<HttpApiClient>(std::move(client), std::move(networkInfo));
}

QCoro::Task<void> HttpApiClient::ensureNetworkInterface()
{
    // The lookup may outlast this client, so the coroutine holds its own reference.
    const std::shared_ptr<NetworkInfo> networkInfo = _networkInfo;
    bool available = false;
    std::exception_ptr failure;
    try {
        // A client built without a NetworkInfo counts as offline, because the lookup is skipped
        // and the flag stays false.
        available = networkInfo && co_await networkInfo->hasNetworkInterface();
    } catch (...) {
        failure = std::current_exception();
    }
    // A lookup that itself fails says nothing about the network, so it is reported as an
    // unexpected error and not as a missing connection.
    if (failure)
        throw unexpectedFailure(failure);
    if (!available) {
        throw NetworkException(u"اینترنت در دسترس نیست."_s, u"network_unavailable"_s, NetworkFailureKind::noConnection,
                               std::nullopt, true);
    }
}

QCoro::Task<HttpResponse> HttpApiClient::send(HttpRequest request)
{
    // Taken before the first suspension, so the fetch does not depend on this object still being
    // there.
    const std::shared_ptr<HttpClient> client = _client;

    // The bearer token and the device headers belong to the base address alone. A path below
    // the base address itself (one that starts with "/") cannot leave it; others are resolved.
    {
        const QUrl &base = client->options().baseUrl;
        const bool belowBase = request.path.startsWith(u'/') && (request.baseUrl.isEmpty() || request.baseUrl == base);
        if (!belowBase) {
            HttpRequest resolved = request;
            if (resolved.baseUrl.isEmpty())
                resolved.baseUrl = base;
            // Checked on a resolved copy, so the request itself goes on unchanged. A mismatch is
            // not retryable, as the same address would be refused again.
            if (!sameOrigin(resolved.uri(), base)) {
                throw NetworkException(unexpectedMessage, u"network_error"_s, NetworkFailureKind::unknown, std::nullopt,
                                       false);
            }
        }
    }

    // The method may be in either case, but the path must match exactly; with a query appended to
    // it, the request would go through the interface check like the others.
    const bool isGoogleLogin = request.method.toUpper() == u"POST"_s && request.path == googleLoginPath;
    if (!isGoogleLogin)
        co_await ensureNetworkInterface();

    // Started after the interface check, so the elapsed time covers the fetch alone.
    QElapsedTimer stopwatch;
    stopwatch.start();
    std::exception_ptr failure;
    try {
        co_return co_await client->fetch(std::move(request));
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        // The app exception handler comes first, so an error that already has its final form is
        // not wrapped a second time.
        std::rethrow_exception(failure);
    } catch (const AppException &) {
        throw;
    } catch (const HttpFailure &transportFailure) {
        // Only the Google sign-in post reports how long it ran; for other requests the metadata
        // has no "elapsedMs".
        throw mapTransportException(transportFailure,
                                    isGoogleLogin ? std::optional<qint64>(stopwatch.elapsed()) : std::nullopt);
    } catch (...) {
        throw unexpectedFailure(std::current_exception());
    }
}

NetworkException HttpApiClient::mapTransportException(const HttpFailure &failure, std::optional<qint64> elapsedMs)
{
    AppExceptionDetails details;
    // The whole failure is the default cause; the malformed response case below replaces it with
    // the parse error.
    details.cause = std::make_exception_ptr(failure);

    switch (failure.kind()) {
    case HttpFailureKind::cancel:
        // A step that refused the request with a reason of its own keeps that reason.
        if (failure.cause()) {
            try {
                std::rethrow_exception(failure.cause());
            } catch (const NetworkException &reason) {
                // A reason of another kind is not passed on, so a cancelled request is reported as
                // cancelled whatever its cause was.
                if (reason.kind() == NetworkFailureKind::cancelled)
                    return reason;
            } catch (...) {
            }
        }
        details.stackTrace = failure.stackTrace();
        return NetworkException(u"درخواست لغو شد."_s, u"request_cancelled"_s, NetworkFailureKind::cancelled,
                                std::nullopt, false, std::move(details));
    // The three time-outs share one code and differ only in the "phase" entry. They are retryable
    // and carry no status.
    case HttpFailureKind::connectionTimeout:
    case HttpFailureKind::sendTimeout:
    case HttpFailureKind::receiveTimeout: {
        const QString phase = failure.kind() == HttpFailureKind::connectionTimeout ? u"connect"_s
                              : failure.kind() == HttpFailureKind::sendTimeout     ? u"send"_s
                                                                                   : u"receive"_s;
        details.metadata.insert(Value(u"phase"_s), Value(phase));
        if (elapsedMs)
            details.metadata.insert(Value(u"elapsedMs"_s), Value(*elapsedMs));
        return NetworkException(u"زمان ارتباط با سرور به پایان رسید."_s, u"network_timeout"_s,
                                NetworkFailureKind::timeout, std::nullopt, true, std::move(details));
    }
    case HttpFailureKind::connectionError:
        details.metadata.insert(Value(u"phase"_s), Value(u"connection"_s));
        if (elapsedMs)
            details.metadata.insert(Value(u"elapsedMs"_s), Value(*elapsedMs));
        return NetworkException(u"اتصال به سرور تارنل برقرار نشد."_s, u"connection_error"_s,
                                NetworkFailureKind::noConnection, std::nullopt, true, std::move(details));
    // With a response present the status tells more than the cause, so that case leaves the switch
    // and is mapped below.
    case HttpFailureKind::unknown:
        // A step that failed the request with a server failure of its own (a session refresh
        // that could not be done) hands that failure on as it is.
        if (!failure.response() && failure.cause()) {
            try {
                std::rethrow_exception(failure.cause());
            } catch (const NetworkException &reason) {
                return reason;
            } catch (...) {
            }
        }
        break;
    case HttpFailureKind::badCertificate:
    case HttpFailureKind::badResponse:
        break;
    }

    // Reached by bad certificates, bad responses and the unknown failures not returned above, so
    // the response may be absent from here on.
    const std::optional<HttpResponse> &response = failure.response();
    if (isUnreadableSuccess(failure)) {
        details.cause = failure.cause();
        return NetworkException(u"پاسخ سرور قابل پردازش نبود. دوباره تلاش کن."_s, u"malformed_response"_s,
                                NetworkFailureKind::malformedResponse, response->statusCode, false, std::move(details));
    }

    const std::optional<int> status = response ? std::optional<int>(response->statusCode) : std::nullopt;
    // Message and code come from the decoder, which gets an empty value and no status when there
    // was no answer. Kind and retry flag depend on the status alone: 429 gives rateLimited and
    // retryable, 404 gives notFound and not retryable, no status gives unknown and not retryable.
    const ApiErrorDetails decoded = ApiErrorMapper::decode(response ? response->data : Value(), status);
    const NetworkFailureKind kind = kindForStatus(status);
    const bool retryable = kind == NetworkFailureKind::server || kind == NetworkFailureKind::rateLimited;

    ValueMap &metadata = details.metadata;
    metadata.insert(Value(u"method"_s), Value(failure.request().method));
    // Only the path is recorded; the query stays out of the metadata.
    metadata.insert(Value(u"path"_s), Value(failure.request().uri().path(QUrl::FullyEncoded)));
    if (elapsedMs)
        metadata.insert(Value(u"elapsedMs"_s), Value(*elapsedMs));
    // Optional entries are added only when they hold something, so a reader of the metadata must
    // expect the key to be missing, not empty.
    if (!decoded.fieldErrors.isEmpty()) {
        ValueMap fieldErrors;
        for (const auto &[field, message] : decoded.fieldErrors)
            fieldErrors.insert(Value(field), Value(message));
        metadata.insert(Value(u"fieldErrors"_s), Value(std::move(fieldErrors)));
    }
    if (!decoded.details.isEmpty())
        metadata.insert(Value(u"details"_s), Value(decoded.details));
    if (response) {
        const std::optional<QByteArray> requestId = headerValue(response->headers, "x-request-id");
        if (requestId && !requestId->isEmpty())
            metadata.insert(Value(u"requestId"_s), Value(QString::fromUtf8(*requestId)));
    }
    return NetworkException(decoded.message, decoded.code, kind, status, retryable, std::move(details));
}

} // namespace vevuvi
