/*
 * Sends one HttpRequest through QNetworkAccessManager and turns the reply's many signals into one
 * result for the awaiting caller. send() writes the request, ties an Exchange to the reply and
 * waits on its latch; the Exchange follows the phases from connected to sent to answered and runs
 * the timer of each. The latch opens when a successful stream begins, after which the Exchange
 * feeds that stream, or when the reply ends, after which send() checks, reads and decodes the
 * whole body. The first time-out, cancel or size breach is stored as the abort reason and decides
 * the failure.
 */
#include "core/network/qt_http_transport.h"

#include "core/errors/network_exception.h"
#include "core/network/http_byte_stream.h"
#include "core/shared/json.h"
#include "core/shared/timer_source.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <coroutine>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A jar that keeps nothing: no cookie is stored or sent, so nothing crosses accounts.
class NoCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

// Opens once; a coroutine waiting on it resumes then. Awaited through wait(): awaiters may be
// copied on their way into the coroutine, so the one awaited only points here.
class Latch {
public:
    struct Awaiter {
        Latch *latch;
        // An open latch does not suspend the coroutine, so a signal that came before the wait is
        // not lost.
        bool await_ready() const noexcept { return latch->_open; }
        // There is room for one handle: a second waiter would replace the first, which would then
        // never resume.
        void await_suspend(std::coroutine_handle<> waiter) const noexcept { latch->_waiter = waiter; }
        void await_resume() const noexcept {}
    };

    Awaiter wait() noexcept { return Awaiter{this}; }

    void open()
    {
        if (_open)
            return;
        _open = true;
        // The handle is cleared before the call because resume() runs the waiting coroutine right
        // here, inside open(), until it suspends again or ends. Callers of open() must expect the
        // state around them to have changed when it returns.
        if (auto waiter = std::exchange(_waiter, {}))
            waiter.resume();
    }

private:
    bool _open = false;
    std::coroutine_handle<> _waiter;
};

// The body of a request that must not reach the server twice. Qt 6.4 sends a request again, of
// any method, when the connection closes before an answer; it first rewinds the body, which
// this device refuses, so the request fails instead.
class OneShotBody final : public QIODevice {
public:
    OneShotBody(QByteArray data, QObject *parent) : QIODevice(parent), _data(std::move(data))
    {
        // Unbuffered keeps pos() equal to the offset readData() is asked for; with QIODevice's own
        // read-ahead the two could differ.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return _data.size(); }
    bool reset() override { return false; }
    // Only a seek that stays in place succeeds. After 10 bytes were read, seek(10) is accepted and
    // seek(0) is refused, so the body cannot be rewound this way either.
    bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }

protected:
    qint64 readData(char *out, qint64 maxSize) override
    {
        // With 10 bytes of data at position 8, a read of up to 4 gives 2; at the end the count is
        // 0 and nothing is copied.
        const qint64 count = qMin(maxSize, qint64(_data.size()) - pos());
        if (count <= 0)
            return 0;
        std::memcpy(out, _data.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray _data;
};

bool isIdempotent(const QByteArray &verb)
{
    // The comparison is case-sensitive, so the verb must be in upper case, as send() makes it. An
    // unlisted verb counts as not idempotent and gets the one-shot body.
    return verb == "GET" || verb == "HEAD" || verb == "PUT" || verb == "DELETE" || verb == "OPTIONS" || verb == "TRACE";
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(int(error)));
}

// Errors of the connection itself (and of a proxy): the answer, if any began, is not usable.
bool isConnectionLevel(QNetworkReply::NetworkError error)
{
    // Qt numbers connection and proxy errors below 200 and content errors from 201. A 404 is
    // reported as 203, so it is not a failure here and its body is still read.
    const int code = int(error);
    return code >= 1 && code <= 199;
}

HttpFailureKind kindOf(QNetworkReply::NetworkError error, bool connected)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ContentReSendError: // the connection closed and the body may not go twice
        return HttpFailureKind::connectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        // Qt's time-out error does not name the phase, so the connected flag tells a late answer
        // from a connection that never came up.
        return connected ? HttpFailureKind::receiveTimeout : HttpFailureKind::connectionTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpFailureKind::badCertificate;
    case QNetworkReply::OperationCanceledError:
        return HttpFailureKind::cancel;
    default:
        return HttpFailureKind::unknown;
    }
}

QString messageOf(HttpFailureKind kind)
{
    switch (kind) {
    case HttpFailureKind::connectionTimeout:
        return u"The connection to the server was not made in time."_s;
    case HttpFailureKind::sendTimeout:
        return u"The request was not sent in time."_s;
    case HttpFailureKind::receiveTimeout:
        return u"The answer did not arrive in time."_s;
    case HttpFailureKind::badCertificate:
        return u"The server's certificate was not accepted."_s;
    case HttpFailureKind::cancel:
        return u"The request was cancelled."_s;
    case HttpFailureKind::connectionError:
        return u"The connection to the server failed."_s;
    case HttpFailureKind::badResponse:
    case HttpFailureKind::unknown:
        break;
    }
    return u"The request failed."_s;
}

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    // decode() alone would put replacement characters in place of invalid bytes and carry on;
    // hasError() is what reports them.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// True for an empty body too, so both "" and "\r\n" are treated as no content and leave the
// answer's data unset.
bool isBlank(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// Why a whole answer over its bound was refused.
std::exception_ptr answerTooLarge(qint64 limit, int status)
{
    AppExceptionDetails details;
    details.metadata.insert(Value(u"limitBytes"_s), Value(limit));
    return std::make_exception_ptr(NetworkException(
        QtHttpTransport::answerTooLargeMessage, u"response_too_large"_s, NetworkFailureKind::malformedResponse,
        status > 0 ? std::optional<int>(status) : std::nullopt, false, std::move(details)));
}

// One request on the wire: its phase, timers and the reply's signals.
struct Exchange {
    HttpRequest request;
    std::shared_ptr<TimerSource> timers;
    // Cleared by Qt when the reply is destroyed, which can happen while the exchange lives on;
    // hence the null checks before each use.
    QPointer<QNetworkReply> reply;
    bool hasBody = false;
    bool connected = false;
    bool sent = false;
    bool done = false;
    // Set once, when a 2xx answer to a stream request begins. From then on failures go to the
    // stream, as send() has already been resumed.
    bool streaming = false;
    bool sslFailed = false;
    // The first reason to abort, kept for good; empty while nothing on this side has ended the
    // request.
    std::optional<HttpFailureKind> abortReason;
    std::exception_ptr abortCause;
    std::unique_ptr<Timer> connectTimer;
    std::unique_ptr<Timer> sendTimer;
    std::unique_ptr<Timer> receiveTimer;
    // Must be set before a timer or a stream is made, since both copy it for their callbacks;
    // unset, it would lock to null and the callbacks would do nothing.
    std::weak_ptr<Exchange> self;
    Latch latch;
    std::shared_ptr<HttpByteStream> pendingStream; // until the waiting coroutine takes it
    // Not an owner: when the reader drops the stream this turns null and later bytes are no longer
    // pushed.
    QPointer<HttpByteStream> stream;

    bool isStreamRequest() const { return request.responseType == HttpResponseType::stream; }

    std::unique_ptr<Timer> startTimer(const std::optional<Duration> &limit, HttpFailureKind kind)
    {
        // No limit, zero or a negative one means no timer, so that phase may last without end.
        if (!limit || limit->count() <= 0)
            return nullptr;
        // The exchange owns its timers, so a callback holding it strongly would form a cycle.
        std::weak_ptr<Exchange> weak = self;
        return timers->startOneShot(*limit, [weak, kind] {
            if (std::shared_ptr<Exchange> exchange = weak.lock())
                exchange->expire(kind);
        });
    }

    void stopTimers()
    {
        connectTimer.reset();
        sendTimer.reset();
        receiveTimer.reset();
    }

    // The phase is recorded first, so the end of the reply knows why it was aborted.
    void expire(HttpFailureKind kind, std::exception_ptr cause = {})
    {
        // The first reason wins: a cancel that comes after a receive time-out changes neither the
        // kind nor the cause.
        if (done || abortReason)
            return;
        abortReason = kind;
        abortCause = std::move(cause);
        stopTimers();
        if (reply)
            reply->abort();
    }

    void onConnected()
    {
        if (connected)
            return;
        connected = true;
        connectTimer.reset();
        // The send phase exists only for a body still on its way; without one, onHeadersWritten()
        // goes straight on to onSent().
        if (hasBody && !sent && !done)
            sendTimer = startTimer(request.sendTimeout, HttpFailureKind::sendTimeout);
    }

    // The request line and headers are out (Qt's requestSent); a body may still be on its way.
    void onHeadersWritten()
    {
        onConnected();
        if (!hasBody)
            onSent();
    }

    void onSent()
    {
        // Being sent implies being connected. An answer can arrive before any upload progress, and
        // this call then ends the connect phase as well.
        onConnected();
        if (sent)
            return;
        sent = true;
        sendTimer.reset();
        if (!isStreamRequest() && !done)
            receiveTimer = startTimer(request.receiveTimeout, HttpFailureKind::receiveTimeout);
    }

    void onUploadProgress(qint64 bytesSent, qint64 bytesTotal)
    {
        if (bytesSent > 0)
            onConnected();
        // For a 1000-byte body, 0 of 1000 proves nothing, 400 of 1000 shows the connection is up
        // and 1000 of 1000 ends the send phase.
        if (bytesTotal > 0 && bytesSent >= bytesTotal)
            onSent();
        if (!request.onSendProgress || bytesTotal <= 0)
            return;
        // The callback is the caller's code and runs inside a Qt signal, which an exception must
        // not leave. It ends the request instead and becomes the failure's cause.
        try {
            request.onSendProgress(bytesSent, bytesTotal);
        } catch (...) {
            expire(HttpFailureKind::unknown, std::current_exception());
        }
    }

    // Gives 0 when the reply is gone or no status line has come, which the callers read as no
    // answer.
    int status() const { return reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0; }

    // Aborts a whole answer that says or shows it is larger than its bound.
    void checkSize(qint64 received, qint64 announced)
    {
        if (done || abortReason || streaming)
            return;
        const qint64 limit = QtHttpTransport::answerLimitOf(request);
        // An answer of exactly the limit passes: at 8 MiB, 8388608 bytes are accepted and an
        // announced 8388609 is refused before the body is in. A whole answer is not read before
        // its end, so bytesAvailable() counts all that has arrived.
        if (received <= limit && announced <= limit)
            return;
        abortReason = HttpFailureKind::unknown;
        abortCause = answerTooLarge(limit, status());
        stopTimers();
        // Not from inside the reply's own signal: Qt would report the end twice.
        if (reply)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    void onHeadersIn()
    {
        // The length is fetched first because onAnswerBytes() may open the latch and run the
        // waiting coroutine before it returns.
        const QVariant length = reply ? reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        onAnswerBytes();
        if (length.isValid())
            checkSize(0, length.toLongLong());
    }

    void onAnswerBytes()
    {
        onSent();
        // Only the first sign of a 2xx answer to a stream request gets past here. A 404 to such a
        // request keeps its body in the reply, and send() reads it whole at the end.
        if (!isStreamRequest() || streaming || done || !reply || !isSuccess(status()))
            return;
        // A successful stream: hand the body over as it comes, without a receive time-out.
        streaming = true;
        stopTimers();
        // While pendingStream is set the exchange owns the stream, so the stream's callback must
        // not own the exchange in turn.
        std::weak_ptr<Exchange> weak = self;
        pendingStream = std::make_shared<HttpByteStream>([weak] {
            if (std::shared_ptr<Exchange> exchange = weak.lock())
                exchange->expire(HttpFailureKind::cancel);
        });
        stream = pendingStream.get();
        latch.open();
    }

    void onReadyRead()
    {
        onAnswerBytes();
        if (!streaming && reply)
            checkSize(reply->bytesAvailable(), 0);
        // Checked afresh, since the coroutine resumed by onAnswerBytes() may already have dropped
        // the stream, and an aborted reply is closed.
        if (streaming && stream && reply && reply->isOpen())
            stream->push(reply->readAll());
    }

    HttpFailure endFailure() const
    {
        // Asked before the reply's own error: abort() makes Qt report a cancelled operation, so a
        // time-out would otherwise look like a cancel.
        if (abortReason)
            return HttpFailure(*abortReason, request, messageOf(*abortReason), std::nullopt, abortCause);
        if (!reply)
            return HttpFailure(HttpFailureKind::cancel, request, u"The request was dropped."_s);
        const QNetworkReply::NetworkError error = reply->error();
        if (sslFailed || error == QNetworkReply::SslHandshakeFailedError)
            return HttpFailure(HttpFailureKind::badCertificate, request, messageOf(HttpFailureKind::badCertificate));
        const HttpFailureKind kind = kindOf(error, connected);
        // The Qt name is added for diagnosis, as in "The connection to the server failed.
        // (ConnectionRefusedError)".
        return HttpFailure(kind, request, messageOf(kind) + u" ("_s + errorName(error) + u")"_s);
    }

    // True when the reply ended without a usable answer.
    bool failedOnTheWire() const
    {
        if (abortReason || !reply || sslFailed)
            return true;
        // The status test catches errors outside the connection range that left no answer, such as
        // ContentReSendError, which Qt numbers 205.
        const QNetworkReply::NetworkError error = reply->error();
        return isConnectionLevel(error) || error == QNetworkReply::SslHandshakeFailedError
               || error == QNetworkReply::OperationCanceledError || status() <= 0;
    }

    void onFinished()
    {
        if (done)
            return;
        done = true;
        stopTimers();
        // Here send() is still waiting: it wakes inside open(), reads the reply and sees to its
        // deletion. A stream has no one waiting, so the rest of this method delivers the last
        // bytes, then the end, and deletes the reply.
        if (!streaming) {
            latch.open();
            return;
        }
        if (stream) {
            if (reply && reply->isOpen())
                stream->push(reply->readAll());
            if (failedOnTheWire())
                stream->fail(endFailure());
            else
                stream->finish();
        }
        if (reply)
            reply->deleteLater();
    }

    // Handles a reply destroyed before it finished, for example with its manager when the
    // transport goes. It counts as a cancel unless another reason was stored, and opening the
    // latch keeps send() from waiting forever.
    void onGone()
    {
        if (done)
            return;
        done = true;
        stopTimers();
        if (!abortReason)
            abortReason = HttpFailureKind::cancel;
        if (streaming && stream)
            stream->fail(endFailure());
        latch.open();
    }
};

// A whole answer decoded on a worker, or why it could not be.
struct DecodedAnswer {
    HttpResponse response;
    std::exception_ptr failure;
};

HttpResponse readAnswer(QNetworkReply *reply, const HttpRequest &request, int status)
{
    HttpResponse response;
    response.statusCode = status;
    response.headers = reply->rawHeaderPairs();
    // readAll() empties the reply's buffer, so the size check in send() has to come before this.
    response.rawBody = reply->readAll();
    response.request = request;
    return response;
}

} // namespace

const QString QtHttpTransport::answerTooLargeMessage =
    u"پاسخ سرور بزرگ‌تر از حد مجاز بود و خوانده نشد. کمی بعد دوباره تلاش کن."_s;

qint64 QtHttpTransport::answerLimitOf(const HttpRequest &request)
{
    if (request.maxAnswerBytes)
        return *request.maxAnswerBytes;
    // A stream request falls under the JSON bound, which matters for its error answers, as these
    // are read whole.
    return request.responseType == HttpResponseType::bytes ? maxBytesAnswerBytes : maxJsonAnswerBytes;
}

void QtHttpTransport::decodeWholeAnswer(HttpResponse &response)
{
    // Bytes are passed through only on success. A 404 to a bytes request goes on to the JSON
    // parser, so an error body can still be understood.
    if (response.request.responseType == HttpResponseType::bytes && isSuccess(response.statusCode)) {
        response.data = Value::bytes(response.rawBody);
    } else if (!isBlank(response.rawBody)) {
        // Read straight from the bytes; the text is made only for a body that is not JSON.
        std::exception_ptr notJson;
        try {
            response.data = parseJsonUtf8(response.rawBody);
            return;
        } catch (...) {
            notJson = std::current_exception();
        }
        const std::optional<QString> text = strictUtf8(response.rawBody);
        if (!text)
            notJson = std::make_exception_ptr(FormatError(u"The answer's body is not valid UTF-8."_s));
        // The status decides: a 200 with "<html>" throws and carries the answer along, while a 500
        // with the same body returns normally with the text as its data.
        if (isSuccess(response.statusCode))
            throw HttpFailure(HttpFailureKind::unknown, response.request, u"The answer's body is not JSON."_s, response,
                              notJson);
        // Kept for the error mapping, which reads a body that is not a map as saying nothing.
        response.data = text ? Value(*text) : Value();
    }
}

QtHttpTransport::QtHttpTransport(std::shared_ptr<TimerSource> timers)
    : _timers(std::move(timers)), _manager(std::make_unique<QNetworkAccessManager>())
{
    _manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    _manager->setCookieJar(new NoCookieJar(_manager.get()));
}

QtHttpTransport::~QtHttpTransport() = default;

QCoro::Task<HttpResponse> QtHttpTransport::send(HttpRequest request)
{
    // The cancel signal is connected only further down, so an earlier cancel is caught here and
    // nothing reaches the network.
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw HttpFailure(HttpFailureKind::cancel, request, u"The request was cancelled before it was sent."_s);

    QByteArray body;
    // A body holding a null Value counts as none: no bytes are written and no send timer runs.
    const bool hasBody = request.body.has_value() && !request.body->isNull();
    if (hasBody) {
        try {
            body = request.body->isBytes() ? request.body->toBytes() : toJson(*request.body).toUtf8();
        } catch (...) {
            throw HttpFailure(HttpFailureKind::unknown, request, u"The request body cannot be written as JSON."_s,
                              std::nullopt, std::current_exception());
        }
    }

    QNetworkRequest wire(request.uri());
    // setRawHeader() replaces a header of the same name, so of two equal names the later value is
    // sent.
    for (const auto &[name, value] : request.headers)
        wire.setRawHeader(name, value);
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    wire.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    wire.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    wire.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    wire.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    auto exchange = std::make_shared<Exchange>();
    exchange->self = exchange;
    exchange->request = request;
    exchange->timers = _timers;
    exchange->hasBody = hasBody;

    const QByteArray verb = request.method.toUpper().toLatin1();
    QNetworkReply *reply = nullptr;
    if (!isIdempotent(verb)) {
        // Set for an absent body as well, so a POST without one announces a length of 0.
        wire.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        // The device is needed to create the reply, so it starts without a parent and is then
        // handed to the reply, which deletes it.
        auto *device = new OneShotBody(body, nullptr);
        reply = _manager->sendCustomRequest(wire, verb, device);
        device->setParent(reply);
    } else if (hasBody) {
        reply = _manager->sendCustomRequest(wire, verb, body);
    } else {
        reply = _manager->sendCustomRequest(wire, verb);
    }
    exchange->reply = reply;

    // The lambdas keep the exchange while the reply lives; the reply goes with deleteLater.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [exchange](qint64 sent, qint64 total) { exchange->onUploadProgress(sent, total); });
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [exchange] { exchange->onHeadersWritten(); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [exchange] { exchange->onHeadersIn(); });
    QObject::connect(reply, &QIODevice::readyRead, reply, [exchange] { exchange->onReadyRead(); });
#if QT_CONFIG(ssl)
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [exchange](const QList<QSslError> &) {
        // Never ignored: the reply then fails its handshake.
        exchange->sslFailed = true;
    });
#endif
    QObject::connect(reply, &QNetworkReply::finished, reply, [exchange] { exchange->onFinished(); });
    QObject::connect(reply, &QObject::destroyed, [exchange] { exchange->onGone(); });
    if (request.cancelToken) {
        // The reply is the context object, so the connection and its hold on the exchange end with
        // the reply even if the token lives longer.
        QObject::connect(request.cancelToken.get(), &CancelToken::cancelled, reply,
                         [exchange] { exchange->expire(HttpFailureKind::cancel); });
    }
    exchange->connectTimer = exchange->startTimer(request.connectTimeout, HttpFailureKind::connectionTimeout);

    // The code below usually runs inside latch.open(), that is within one of the reply's own
    // signals, so the reply must be released with deleteLater() and not deleted directly.
    co_await exchange->latch.wait();

    if (exchange->streaming) {
        HttpResponse response;
        response.statusCode = exchange->status();
        response.headers = reply->rawHeaderPairs();
        response.request = request;
        response.stream = std::move(exchange->pendingStream);
        if (exchange->done) // ended while the answer was handed over
            reply->deleteLater();
        co_return response;
    }

    struct DeleteLater {
        // Runs on every way out from here, throws included; the pointer is null if the reply was
        // destroyed first.
        QPointer<QNetworkReply> reply;
        ~DeleteLater()
        {
            if (reply)
                reply->deleteLater();
        }
    } cleanup{exchange->reply};

    if (exchange->failedOnTheWire())
        throw exchange->endFailure();

    const int status = exchange->status();
    const qint64 limit = answerLimitOf(request);
    // onFinished() does not check the size, so this covers bytes that came in after the last
    // check.
    if (reply->bytesAvailable() > limit) {
        throw HttpFailure(HttpFailureKind::unknown, request, messageOf(HttpFailureKind::unknown), std::nullopt,
                          answerTooLarge(limit, status));
    }
    HttpResponse response = readAnswer(reply, request, status);
    // A body of 262143 bytes is decoded here; one of 262144 goes to the worker.
    if (response.rawBody.size() < offThreadDecodeBytes) {
        decodeWholeAnswer(response);
    } else {
        // A large body is decoded on a worker, so the window's thread keeps turning meanwhile.
        // The future keeps its result until it goes, so it holds a pointer the answer is moved
        // out of: its values are not kept a second time, to be freed later on this thread.
        QFuture<std::shared_ptr<DecodedAnswer>> decoding = QtConcurrent::run([response]() mutable {
            auto decoded = std::make_shared<DecodedAnswer>();
            try {
                decodeWholeAnswer(response);
            } catch (...) {
                // The exception is carried back as a value and thrown again after the wait, so
                // callers see the same failure whichever thread decoded the body.
                decoded->failure = std::current_exception();
            }
            decoded->response = std::move(response);
            return decoded;
        });
        const std::shared_ptr<DecodedAnswer> decoded = co_await decoding;
        if (decoded->failure)
            std::rethrow_exception(decoded->failure);
        response = std::move(decoded->response);
    }
    if (exchange->isStreamRequest() && isSuccess(status)) {
        // A successful stream that ended before its headers were handed over.
        auto stream = std::make_shared<HttpByteStream>();
        stream->push(response.rawBody);
        stream->finish();
        response.stream = std::move(stream);
        response.data = Value();
    }
    co_return response;
}

} // namespace vevuvi
