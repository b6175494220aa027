#pragma once

#include "core/network/event_stream_reader.h"
#include "core/network/http_types.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

class ApiClient;
class HttpByteStream;

// A server-sent event stream opened through the client's request pipeline, read data line by
// data line.
class EventStream {
public:
    // GET `path` with "Accept" "text/event-stream" and "Cache-Control" "no-cache", the body asked
    // for as a byte stream and no receive time-out.
    static HttpRequest request(QString path, std::shared_ptr<CancelToken> cancelToken = {});

    // Sends that request through the client (headers, authorization and refresh apply). Failures
    // of the request arrive as the client's AppException; an answer without a body is a
    // FormatError `noBodyMessage` (by default "Sync event stream had no body.").
    static QCoro::Task<EventStream> open(std::shared_ptr<ApiClient> client, QString path,
                                         std::shared_ptr<CancelToken> cancelToken = {},
                                         QString noBodyMessage = QString::fromUtf16(defaultNoBodyMessage));

    static constexpr const char16_t *defaultNoBodyMessage = u"Sync event stream had no body.";

    // Takes the streamed answer; FormatError as above when it has no body.
    explicit EventStream(HttpResponse response, QString noBodyMessage = QString::fromUtf16(defaultNoBodyMessage));
    EventStream(EventStream &&) noexcept;
    EventStream &operator=(EventStream &&) noexcept;
    ~EventStream();

    // The answer's status, headers and request (its body is read through next()).
    const HttpResponse &response() const noexcept;

    // The next data line; none once the server has ended the stream. Throws FormatError for a
    // body that is not UTF-8 and the NetworkException of a transfer that broke off (a closed
    // stream fails as "request_cancelled").
    QCoro::Task<std::optional<EventStreamData>> next();

    // A comment, "event:" or "data:" line has arrived (also when next() failed later).
    bool hasReadEventLine() const noexcept;

    // Ends the transfer; a waiting next() fails as cancelled.
    void close();

private:
    struct State;
    // Shared with a running next(), so the stream may be moved meanwhile.
    std::shared_ptr<State> _state;
};

} // namespace vevuvi
