/*
 * Runs a small HTTP server on the loopback address that receives the browser's redirect. accept()
 * takes in connections, read() collects each request head and passes the parsed request to
 * onRequest, and the handler can answer with respond(). The state of a connection, its partial
 * head and whether it was answered, lives in properties on the socket. close() uses the answered
 * mark to let finished answers go out while it drops the other connections.
 */
#include "features/auth/data/google/loopback_callback_listener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace vevuvi {

LoopbackCallbackListener::LoopbackCallbackListener() : _server(std::make_unique<QTcpServer>()) {}

LoopbackCallbackListener::~LoopbackCallbackListener()
{
    // Needed because the sockets have no parent: unanswered ones would otherwise outlive the
    // listener.
    close();
}

bool LoopbackCallbackListener::listen()
{
    connect(_server.get(), &QTcpServer::newConnection, this, &LoopbackCallbackListener::accept);
    // Port 0 lets the system choose a free port, so port() is meaningful only after this has
    // returned true.
    return _server->listen(QHostAddress(QHostAddress::LocalHost), 0);
}

quint16 LoopbackCallbackListener::port() const
{
    return _server->serverPort();
}

bool LoopbackCallbackListener::isListening() const
{
    return _server->isListening();
}

void LoopbackCallbackListener::close()
{
    // Cleared first, so no request reaches the handler from here on and whatever it captured is
    // released.
    onRequest = {};
    if (_server->isListening())
        _server->close();
    // The loop walks a copy, so signals sent during abort() cannot disturb the list. Sockets
    // deleted earlier show up as null and are skipped.
    const QList<QPointer<QTcpSocket>> sockets = _sockets;
    _sockets.clear();
    for (const QPointer<QTcpSocket> &socket : sockets) {
        if (socket && socket->property("vevuviAnswered").toBool()) {
            // An answer on its way out: the socket closes itself once it is written.
            socket->disconnect(this);
        } else if (socket) {
            // Cut off before abort(), so that read() cannot run for a socket that is being
            // dropped.
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
    }
}

void LoopbackCallbackListener::accept()
{
    // Several connections may be waiting behind one signal, so the queue is emptied each time.
    while (QTcpSocket *socket = _server->nextPendingConnection()) {
        // Not the server's child: an answer on its way out outlives the listener.
        socket->setParent(nullptr);
        _sockets.append(socket);
        socket->setProperty("vevuviHead", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackCallbackListener::read(QTcpSocket *socket)
{
    QByteArray head = socket->property("vevuviHead").toByteArray() + socket->readAll();
    // Counts everything received so far, including bytes after the head, and drops the connection
    // without an answer.
    if (head.size() > maxHeadSize) {
        socket->abort();
        return;
    }
    // A head may arrive in pieces: "GET /cb?code=a HT" is kept in the property, and "TP/1.1" with
    // the blank line completes it on a later call.
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("vevuviHead", head);
        return;
    }
    socket->setProperty("vevuviHead", QByteArray());
    // One request per connection: later bytes, such as a body, are not read.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    const QByteArray line = head.left(head.indexOf("\r\n"));
    const QList<QByteArray> parts = line.split(' ');
    // "GET /cb?code=a HTTP/1.1" splits into exactly three parts; an additional space makes four
    // and is answered with 400. The method itself is left for the handler to judge.
    if (parts.size() != 3 || !parts[1].startsWith('/') || !parts[2].startsWith("HTTP/")) {
        respond(socket, 400, "Bad Request", "text/plain; charset=utf-8", "Bad request.");
        return;
    }
    const QByteArray target = parts[1];
    // For "/cb?code=a" the path becomes "/cb" and the query "code=a"; without a question mark the
    // query stays empty.
    const qsizetype question = target.indexOf('?');
    LoopbackRequest request;
    request.method = parts[0];
    request.path = QString::fromLatin1(question < 0 ? target : target.left(question));
    if (question >= 0)
        request.query = QUrlQuery(QString::fromLatin1(target.mid(question + 1)));
    request.socket = socket;
    // A copy: the handler may replace itself or close the listener.
    if (const std::function<void(const LoopbackRequest &)> handler = onRequest)
        handler(request);
}

void LoopbackCallbackListener::respond(QTcpSocket *socket, int status, const QByteArray &reason,
                                       const QByteArray &contentType, const QByteArray &body,
                                       const QList<QPair<QByteArray, QByteArray>> &headers)
{
    if (!socket)
        return;
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    answer += "Content-Type: " + contentType + "\r\n";
    // The size is in bytes, not characters, which matters for UTF-8 text outside ASCII.
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto &[name, value] : headers)
        answer += name + ": " + value + "\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += body;
    // Marked before writing, so a close() straight after this call lets the answer finish instead
    // of aborting it.
    socket->setProperty("vevuviAnswered", true);
    socket->write(answer);
    // Closes only after the pending bytes are written; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromHost();
}

} // namespace vevuvi
