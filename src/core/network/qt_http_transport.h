#pragma once

#include "core/network/http_client.h"

#include <memory>

class QNetworkAccessManager;

namespace vevuvi {

class TimerSource;

// The wire under HttpClient: one QNetworkAccessManager, made on the calling (user-interface)
// thread. Redirects are never followed (a 3xx is an answer like any other), no cookies are
// kept, TLS errors are never ignored.
//
// The time-outs are our own timers, each recording its phase before it aborts the reply:
// - connect: from the hand-over to the manager until the connection shows it is up, that is
//   the first of: the request's headers written, body bytes written, any answer;
// - send: from then until the whole body was written (upload progress at its total), only
//   when there is a body;
// - receive: from the whole request written (or the first answer bytes, if earlier) until the
//   whole answer is in; arriving bytes do not restart it. Streams have none.
// A time-out fails with connectionTimeout, sendTimeout or receiveTimeout; the cancel token with
// cancel; refused or dropped connections and unknown hosts with connectionError; TLS errors
// with badCertificate. Qt sends a request again by itself when its connection closes before an
// answer; a request that is not idempotent (POST, PATCH …) is kept from that and fails instead,
// so the server never receives it twice.
//
// Json answers are decoded strictly: an empty body is null; a 2xx body that is not JSON fails
// (unknown kind, the answer attached, a FormatError as cause); other statuses keep a body that
// is not JSON in rawBody (and as text in data). A large body is decoded on a worker thread
// while the calling thread's loop keeps turning. Stream answers come back once the headers are
// in, with the body as an HttpByteStream; an answer outside 200–299 is read whole first.
//
// A whole answer is taken up to a bound (the request's, else the one of its response type):
// one that announces or reaches more is aborted before it is decoded and fails with kind
// unknown, its cause the "response_too_large" NetworkException (malformedResponse).
class QtHttpTransport final : public HttpTransport {
public:
    static constexpr qint64 maxJsonAnswerBytes = 8LL * 1024 * 1024;
    static constexpr qint64 maxBytesAnswerBytes = 32LL * 1024 * 1024;
    // Bodies from this size on are decoded off the calling thread.
    static constexpr qint64 offThreadDecodeBytes = 256LL * 1024;
    static const QString answerTooLargeMessage;

    // The bound of the answer to `request`.
    static qint64 answerLimitOf(const HttpRequest &request);

    explicit QtHttpTransport(std::shared_ptr<TimerSource> timers);
    ~QtHttpTransport() override;
    QtHttpTransport(const QtHttpTransport &) = delete;
    QtHttpTransport &operator=(const QtHttpTransport &) = delete;

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

    // Fills `data` from `rawBody` of a whole answer to `response.request` as send() does; throws
    // the HttpFailure send() throws for a successful answer whose body is not JSON.
    static void decodeWholeAnswer(HttpResponse &response);

private:
    std::shared_ptr<TimerSource> _timers;
    std::unique_ptr<QNetworkAccessManager> _manager;
};

} // namespace vevuvi
