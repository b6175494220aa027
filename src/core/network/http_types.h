#pragma once

#include "core/datetime/date_time.h"
#include "core/errors/core_error.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

// Header lines in the order they were set; names compare case-insensitively.
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

std::optional<QByteArray> headerValue(const HttpHeaders &headers, QByteArrayView name);
bool hasHeader(const HttpHeaders &headers, QByteArrayView name);
// Replaces every line of that name (case-insensitive) with one line, kept at the first one's place.
void setHeader(HttpHeaders &headers, const QByteArray &name, const QByteArray &value);
void removeHeader(HttpHeaders &headers, QByteArrayView name);

// Query parameters in order; values are any value (text, numbers, lists, bytes …).
using QueryParameters = QList<QPair<QString, Value>>;

// Cancels the requests it is handed to. Shared by the caller and the running request.
class CancelToken : public QObject {
    Q_OBJECT
public:
    CancelToken() = default;
    void cancel();
    bool isCancelled() const noexcept { return _cancelled; }

Q_SIGNALS:
    void cancelled();

private:
    bool _cancelled = false;
};

enum class HttpResponseType {
    json,   // the whole body, decoded as JSON into HttpResponse::data
    stream, // the body as it arrives, through HttpResponse::stream
    bytes,  // the whole body unread, as bytes in HttpResponse::data (and rawBody)
};

using SendProgress = std::function<void(qint64 sent, qint64 total)>;

class HttpByteStream;

// One request on its way through the interceptor chain.
struct HttpRequest {
    QString method = QStringLiteral("GET");
    // A path below the base address ("/api/v1/…"), or a full address.
    QString path;
    QUrl baseUrl;
    HttpHeaders headers;
    QueryParameters queryParameters;
    // JSON, or sent as they are when the value is bytes (the caller sets the content type).
    std::optional<Value> body;
    // Values that travel with the request through the chain and into a re-send.
    ValueMap extra;
    std::optional<Duration> connectTimeout;
    std::optional<Duration> sendTimeout;
    // None on a stream means no receive time-out at all.
    std::optional<Duration> receiveTimeout;
    HttpResponseType responseType = HttpResponseType::json;
    // The largest whole answer body taken, in bytes; none means the transport's bound for the
    // response type. A successful stream, read as it arrives, has none.
    std::optional<qint64> maxAnswerBytes;
    std::shared_ptr<CancelToken> cancelToken;
    SendProgress onSendProgress;

    // The full address: the base address joined with the path (the base may carry a path of
    // its own), then the query parameters. A path that is a full address stands alone.
    QUrl uri() const;
};

// An answer of the server, whatever its status.
struct HttpResponse {
    int statusCode = 0;
    HttpHeaders headers;
    // The body decoded as JSON (null for an empty body) on json requests.
    Value data;
    QByteArray rawBody;
    // The body as it arrives, on stream requests.
    std::shared_ptr<HttpByteStream> stream;
    HttpRequest request;
};

enum class HttpFailureKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse, // an answer came with a status outside the success range
    cancel,
    connectionError,
    unknown,
};

// A failure of the platform HTTP client: what went wrong, the request, and the answer when one
// came. Never carries header values or bodies in its message.
class HttpFailure : public core::Error {
public:
    HttpFailure(HttpFailureKind kind, HttpRequest request, QString message = {},
                std::optional<HttpResponse> response = std::nullopt, std::exception_ptr cause = {});

    HttpFailureKind kind() const noexcept { return _kind; }
    const HttpRequest &request() const noexcept { return _request; }
    HttpRequest &request() noexcept { return _request; }
    const std::optional<HttpResponse> &response() const noexcept { return _response; }
    const std::exception_ptr &cause() const noexcept { return _cause; }

    QString typeName() const override { return QStringLiteral("HttpFailure"); }

private:
    HttpFailureKind _kind;
    HttpRequest _request;
    std::optional<HttpResponse> _response;
    std::exception_ptr _cause;
};

constexpr auto enumNameTable(HttpFailureKind)
{
    return enumNames(u"connectionTimeout", u"sendTimeout", u"receiveTimeout", u"badCertificate", u"badResponse",
                     u"cancel", u"connectionError", u"unknown");
}

// A time-out or a failed connection: the request may or may not have reached the server.
constexpr bool isConnectionFailure(HttpFailureKind kind) noexcept
{
    switch (kind) {
    case HttpFailureKind::connectionTimeout:
    case HttpFailureKind::sendTimeout:
    case HttpFailureKind::receiveTimeout:
    case HttpFailureKind::connectionError:
        return true;
    default:
        return false;
    }
}

} // namespace vevuvi
