/*
 * Answers HTTP requests in tests with prepared replies and records what was asked. The core copies
 * a parsed request into a FakeServerRequest and hands it to handle(), which logs it, picks an
 * answer and sets a timer. When that fires, deliver() writes the raw bytes to the socket, or
 * leaves them out for a hang or a drop. Sockets that stay open are tracked in `_open`, so that
 * stop() can cut them. Everything runs on Qt's event loop without locks, so sockets are held
 * through QPointer and checked again after each wait.
 */
#include "support/network/fake_api_server.h"

#include "core/shared/json.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

// QAbstractHttpServer parses the requests; the answers are written straight to the socket,
// which lets the fake hang, drop the connection or stream a chunked body piece by piece.
class FakeHttpServerCore final : public QAbstractHttpServer {
public:
    explicit FakeHttpServerCore(FakeApiServer *owner) : _owner(owner) {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        FakeServerRequest logged;
        // The enum key is a name such as "Get"; upper-casing gives "GET", the form in which on(),
        // script() and queueFaults() store their methods.
        logged.method =
            QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()))).toUpper();
        const QUrl url = request.url();
        // Routes match on this decoded form. A request for "/a%2Fb" has the path "/a/b" and the
        // rawPath "/a%2Fb", so a test that cares about the encoding must look at rawPath.
        logged.path = url.path(QUrl::FullyDecoded);
        logged.rawPath = url.path(QUrl::FullyEncoded).toLatin1();
        for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            logged.query.append({key, value});
        for (const auto &[name, value] : request.headers())
            logged.headers.append({name, value});
        logged.body = request.body();
        _owner->handle(std::move(logged), socket);
        // True tells the base class that the request is taken, although nothing has been written
        // yet.
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *socket) override { socket->disconnectFromHost(); }

private:
    // Not owned. The owner holds this object in `_server`, so the pointer stays good for as long
    // as the core lives.
    FakeApiServer *_owner;
};

namespace {

// Clients go by the number, so an unlisted status still works: 418 is sent as "HTTP/1.1 418
// Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool sameName(const QByteArray &a, QByteArrayView b)
{
    return QByteArrayView(a).compare(b, Qt::CaseInsensitive) == 0;
}

// The status line and headers; the server's own framing headers replace any the answer names.
QByteArray head(const FakeServerAnswer &answer, bool chunked)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    for (const auto &[name, value] : answer.headers) {
        // Two different lengths, or a length next to chunked framing, would leave the client
        // unsure where the body ends. An answer that names "Content-Length: 5" for a 12-byte body
        // is therefore sent with 12.
        if (sameName(name, "content-length") || sameName(name, "transfer-encoding") || sameName(name, "connection"))
            continue;
        out += name + ": " + value + "\r\n";
    }
    if (chunked)
        out += "Transfer-Encoding: chunked\r\n";
    else
        out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    return out;
}

// The size is in hexadecimal: a 26-byte piece goes out as "1a", a line break, the bytes and
// another line break. An empty piece would become the frame that ends the body, so callers filter
// those out.
QByteArray chunkFrame(const QByteArray &piece)
{
    return QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
}

} // namespace

Value FakeServerRequest::json() const
{
    if (body.isEmpty())
        return Value();
    return parseJson(QString::fromUtf8(body));
}

std::optional<QByteArray> FakeServerRequest::header(QByteArrayView name) const
{
    return headerValue(headers, name);
}

std::optional<QString> FakeServerRequest::queryValue(const QString &key) const
{
    // A key without a value, as in "?a", gives an empty string, while a missing key gives nullopt.
    for (const auto &[name, value] : query) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

FakeServerAnswer FakeServerAnswer::json(int status, const Value &body, HttpHeaders headers)
{
    FakeServerAnswer answer;
    answer.status = status;
    answer.headers = std::move(headers);
    if (!hasHeader(answer.headers, "content-type"))
        setHeader(answer.headers, "Content-Type", "application/json");
    answer.body = toJson(body).toUtf8();
    return answer;
}

FakeServerAnswer FakeServerAnswer::empty(int status, HttpHeaders headers)
{
    FakeServerAnswer answer;
    answer.status = status;
    answer.headers = std::move(headers);
    return answer;
}

FakeServerAnswer FakeServerAnswer::text(int status, QByteArray body, QByteArray contentType, HttpHeaders headers)
{
    FakeServerAnswer answer;
    answer.status = status;
    answer.headers = std::move(headers);
    // Unlike json() and stream(), this sets the type from its argument without asking whether
    // `headers` already has one.
    setHeader(answer.headers, "Content-Type", contentType);
    answer.body = std::move(body);
    return answer;
}

FakeServerAnswer FakeServerAnswer::stream(QList<QByteArray> chunks, std::chrono::milliseconds interval, bool keepOpen,
                                          HttpHeaders headers)
{
    FakeServerAnswer answer;
    answer.status = 200;
    answer.headers = std::move(headers);
    if (!hasHeader(answer.headers, "content-type"))
        setHeader(answer.headers, "Content-Type", "text/event-stream");
    answer.chunks = std::move(chunks);
    answer.chunkInterval = interval;
    answer.keepStreamOpen = keepOpen;
    return answer;
}

bool FakeLiveStream::isOpen() const
{
    // The socket is null until deliver() opens the stream and again once Qt has deleted it. A
    // send() before the request has been answered is thus dropped, not queued.
    return _socket && _socket->state() == QAbstractSocket::ConnectedState;
}

void FakeLiveStream::send(const QByteArray &piece)
{
    if (!isOpen() || piece.isEmpty())
        return;
    _socket->write(chunkFrame(piece));
    // Pushes the piece out now instead of at the next turn of the event loop, so the client can
    // see it while the test goes on.
    _socket->flush();
}

void FakeLiveStream::end()
{
    if (!isOpen())
        return;
    // The zero-length chunk marks a complete body. disconnectFromHost() then waits for pending
    // bytes to be written, which abort() would throw away.
    _socket->write("0\r\n\r\n");
    _socket->disconnectFromHost();
}

void FakeLiveStream::cut()
{
    if (isOpen())
        _socket->abort();
}

FakeApiServer::FakeApiServer(QObject *parent) : QObject(parent) {}

FakeApiServer::~FakeApiServer()
{
    stop();
}

bool FakeApiServer::start(quint16 port)
{
    if (_server && _port != 0)
        return true;
    // `_port` stays 0 after a failed listen, so a further call gets here again and tries with a
    // fresh core.
    _server = std::make_unique<FakeHttpServerCore>(this);
    _port = _server->listen(QHostAddress::LocalHost, port);
    return _port != 0;
}

void FakeApiServer::stop()
{
    // Listeners first: a client that re-sends after its connection is cut must find no one.
    if (_server) {
        for (QTcpServer *listener : _server->servers())
            listener->close();
    }
    // The list is taken out before the loop because abort() emits signals at once, and a slot that
    // runs then must not change the list being walked.
    const QList<QPointer<QTcpSocket>> open = std::exchange(_open, {});
    for (const QPointer<QTcpSocket> &socket : open) {
        if (socket)
            socket->abort();
    }
}

bool FakeApiServer::isListening() const
{
    if (!_server)
        return false;
    for (QTcpServer *listener : _server->servers()) {
        if (listener->isListening())
            return true;
    }
    return false;
}

QUrl FakeApiServer::baseUrl() const
{
    return QUrl(u"http://127.0.0.1:%1"_s.arg(_port));
}

quint16 FakeApiServer::port() const
{
    return _port;
}

void FakeApiServer::on(QByteArray method, QString path, FakeServerHandler handler)
{
    method = method.toUpper();
    // Keeps at most one route per method and path. This has to come before the append, which moves
    // `path` away while the lambda still refers to it.
    _routes.removeIf([&](const Route &route) { return route.method == method && route.path == path; });
    _routes.append(Route{method, std::move(path), std::move(handler), nullptr});
}

void FakeApiServer::script(QByteArray method, QString path, QList<FakeServerAnswer> answers)
{
    method = method.toUpper();
    _routes.removeIf([&](const Route &route) { return route.method == method && route.path == path; });
    // The queue is shared, so copies of the Route use up the same answers and answerFor() can pop
    // through a const Route.
    auto queue = std::make_shared<std::deque<FakeServerAnswer>>(answers.begin(), answers.end());
    // answerFor() reads front() unchecked, so a script must hold at least one answer.
    if (queue->empty())
        queue->push_back(FakeServerAnswer::empty(404));
    _routes.append(Route{method, std::move(path), {}, std::move(queue)});
}

void FakeApiServer::queueFaults(QByteArray method, QString path, QList<FakeServerAnswer> answers)
{
    method = method.toUpper();
    // Faults for one route collect in a single entry: queueing 503 and later 500 and 429 gives
    // 503, 500, 429.
    for (Route &route : _faults) {
        if (route.method == method && route.path == path) {
            route.answers->insert(route.answers->end(), answers.begin(), answers.end());
            return;
        }
    }
    _faults.append(Route{
        method, std::move(path), {}, std::make_shared<std::deque<FakeServerAnswer>>(answers.begin(), answers.end())});
}

void FakeApiServer::setFallback(FakeServerHandler handler)
{
    _fallback = std::move(handler);
}

QList<FakeServerRequest> FakeApiServer::requestsTo(QByteArrayView method, const QString &path) const
{
    QList<FakeServerRequest> found;
    for (const FakeServerRequest &request : _log) {
        if (QByteArrayView(request.method).compare(method, Qt::CaseInsensitive) == 0 && request.path == path)
            found.append(request);
    }
    return found;
}

void FakeApiServer::clearLog()
{
    _log.clear();
}

int FakeApiServer::openConnectionCount() const
{
    int count = 0;
    for (const QPointer<QTcpSocket> &socket : _open) {
        // A socket the client has closed may still be in the list, so the state is checked too.
        // Ordinary answers on their way out are not in it.
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            ++count;
    }
    return count;
}

// The first match wins: a queued fault, then the route, then the fallback, then 404. Methods are
// compared exactly here, which is why they are upper-cased when stored.
FakeServerAnswer FakeApiServer::answerFor(const FakeServerRequest &request)
{
    for (qsizetype i = 0; i < _faults.size(); ++i) {
        Route &fault = _faults[i];
        if (fault.method != request.method || fault.path != request.path)
            continue;
        FakeServerAnswer answer = fault.answers->front();
        fault.answers->pop_front();
        // With the entry gone, the next request falls through to the route. `fault` refers into
        // the list and must not be used after this; the answer was copied out before.
        if (fault.answers->empty())
            _faults.removeAt(i);
        return answer;
    }
    for (const Route &route : _routes) {
        if (route.method != request.method || route.path != request.path)
            continue;
        if (route.answers) {
            FakeServerAnswer answer = route.answers->front();
            // The last answer stays in the queue: a script of 500 and 200 answers 500, 200, 200
            // and so on.
            if (route.answers->size() > 1)
                route.answers->pop_front();
            return answer;
        }
        // A copy: the handler may change the routes.
        const FakeServerHandler handler = route.handler;
        return handler(request);
    }
    if (_fallback) {
        const FakeServerHandler fallback = _fallback;
        return fallback(request);
    }
    return FakeServerAnswer::empty(404);
}

void FakeApiServer::handle(FakeServerRequest request, QTcpSocket *socket)
{
    if (_keepLog)
        _log.append(request);
    Q_EMIT requestReceived();
    // The handler runs when the request arrives, not after the delay. Its side effects stand even
    // if the client gives up while waiting.
    FakeServerAnswer answer = answerFor(request);
    Q_EMIT requestAnswered();
    QPointer<QTcpSocket> guard(socket);
    // Even without a delay, answer on the next turn, outside the server's read handler.
    const std::chrono::milliseconds delay = answer.delay;
    // The socket is the timer's context, so the call is dropped if the socket is deleted first.
    // The delay was read out beforehand because `answer` is moved in this same call.
    QTimer::singleShot(delay, socket,
                       [this, answer = std::move(answer), guard]() mutable { deliver(std::move(answer), guard); });
}

void FakeApiServer::keepOpen(QTcpSocket *socket)
{
    // Drops entries of deleted sockets, so the list does not grow with each held connection.
    _open.removeIf([](const QPointer<QTcpSocket> &entry) { return entry.isNull(); });
    _open.append(QPointer<QTcpSocket>(socket));
}

// The order of the checks decides when several fields are set: hang beats dropConnection, then
// come `live`, `chunks` and last the plain body.
void FakeApiServer::deliver(FakeServerAnswer answer, QPointer<QTcpSocket> socket)
{
    if (!socket)
        return;
    if (answer.hang) {
        keepOpen(socket);
        return;
    }
    if (answer.dropConnection) {
        socket->abort();
        return;
    }
    if (answer.live) {
        socket->write(head(answer, true));
        keepOpen(socket);
        // From here the test's handle can send, and the head is already queued ahead of it. Copies
        // of an answer share one handle, so a repeated answer moves it to the newest connection.
        answer.live->_socket = socket;
        for (const QByteArray &piece : answer.chunks) {
            if (!piece.isEmpty())
                socket->write(chunkFrame(piece));
        }
        socket->flush();
        return;
    }
    if (!answer.chunks.isEmpty()) {
        socket->write(head(answer, true));
        // Lets the client see the headers before the first piece is written.
        socket->flush();
        if (answer.keepStreamOpen)
            keepOpen(socket);
        sendChunks(socket, std::move(answer.chunks), answer.chunkInterval, answer.keepStreamOpen);
        return;
    }
    socket->write(head(answer, false));
    if (answer.cutBodyAfter) {
        // left() returns the whole body when the number is larger than its size.
        socket->write(answer.body.left(*answer.cutBodyAfter));
        socket->disconnectFromHost();
        return;
    }
    socket->write(answer.body);
    socket->disconnectFromHost();
}

// Sends one piece, then calls itself through a timer with the rest. Three pieces 50 ms apart go
// out at about 0, 50 and 100 ms, and the end of the body follows at 150 ms.
void FakeApiServer::sendChunks(QPointer<QTcpSocket> socket, QList<QByteArray> chunks,
                               std::chrono::milliseconds interval, bool keepOpen)
{
    // The client may have left between two pieces; returning here also ends the chain of timers.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (chunks.isEmpty()) {
        if (!keepOpen) {
            socket->write("0\r\n\r\n");
            socket->disconnectFromHost();
        }
        return;
    }
    const QByteArray piece = chunks.takeFirst();
    if (!piece.isEmpty()) // an empty frame would end the body
        socket->write(chunkFrame(piece));
    socket->flush();
    QTimer::singleShot(interval, socket, [this, socket, chunks = std::move(chunks), interval, keepOpen]() mutable {
        sendChunks(socket, std::move(chunks), interval, keepOpen);
    });
}

} // namespace vevuvi::testing
