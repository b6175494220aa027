#pragma once

#include "core/network/http_types.h"
#include "core/shared/value.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

namespace vevuvi::testing {

// One request as the fake server received it.
struct FakeServerRequest {
    QByteArray method;
    QString path;       // decoded ("%2F" becomes "/")
    QByteArray rawPath; // as sent, percent-encoding kept
    QList<QPair<QString, QString>> query;
    HttpHeaders headers;
    QByteArray body;

    // The body parsed as JSON; null when there is no body. Throws FormatError for a body that
    // is not JSON.
    Value json() const;
    std::optional<QByteArray> header(QByteArrayView name) const;
    // The first value of a query key.
    std::optional<QString> queryValue(const QString &key) const;
};

// A streamed answer the test keeps writing to after it was opened (chunked, open until ended).
class FakeLiveStream {
public:
    bool isOpen() const;
    // Sends these bytes as they are.
    void send(const QByteArray &piece);
    // Ends the body properly.
    void end();
    // Breaks the connection off, mid-body.
    void cut();

private:
    friend class FakeApiServer;
    QPointer<QTcpSocket> _socket;
};

// How the fake server answers one request.
struct FakeServerAnswer {
    int status = 200;
    HttpHeaders headers;
    QByteArray body;
    // Waits this long (a Qt timer) before answering.
    std::chrono::milliseconds delay{0};
    // Never answers; the connection stays open until the server stops.
    bool hang = false;
    // Closes the connection without any answer.
    bool dropConnection = false;
    // Sends the head with the whole body's length but only this many bytes of the body, then
    // closes the connection (a body cut off part-way).
    std::optional<qsizetype> cutBodyAfter;
    // A streamed body: sent chunked, one piece after another, `chunkInterval` apart. The pieces
    // are sent as given, so a piece may end in the middle of a line or of a character.
    QList<QByteArray> chunks;
    std::chrono::milliseconds chunkInterval{0};
    // Leaves the stream open after the last piece (until the server stops).
    bool keepStreamOpen = false;
    // A streamed body the test writes to later; `chunks` are sent first.
    std::shared_ptr<FakeLiveStream> live;

    // A JSON body with "Content-Type: application/json" unless the headers name one.
    static FakeServerAnswer json(int status, const Value &body, HttpHeaders headers = {});
    static FakeServerAnswer empty(int status, HttpHeaders headers = {});
    // A body of raw bytes with the given content type.
    static FakeServerAnswer text(int status, QByteArray body, QByteArray contentType = "text/plain; charset=utf-8",
                                 HttpHeaders headers = {});
    // A "text/event-stream" body sent in the given pieces.
    static FakeServerAnswer stream(QList<QByteArray> chunks, std::chrono::milliseconds interval = {},
                                   bool keepOpen = false, HttpHeaders headers = {});
};

using FakeServerHandler = std::function<FakeServerAnswer(const FakeServerRequest &)>;

class FakeHttpServerCore;

// A small HTTP/1.1 server on 127.0.0.1 for tests. Every request is logged first, then
// answered by its route (method and decoded path); unscripted routes answer 404 with an
// empty body. Each answer closes its connection ("Connection: close"), so every request
// comes on a fresh connection.
class FakeApiServer : public QObject {
    Q_OBJECT
public:
    explicit FakeApiServer(QObject *parent = nullptr);
    ~FakeApiServer() override;

    // Listens on 127.0.0.1 (never another address) on `port`, or on a free one when it is 0.
    // False when it cannot (the port is taken).
    bool start(quint16 port = 0);
    // Closes the listening socket and every open connection (hung requests, open streams).
    void stop();
    bool isListening() const;

    QUrl baseUrl() const; // http://127.0.0.1:<port>
    quint16 port() const;

    // Replaces the route of that method and path (also a script of it).
    void on(QByteArray method, QString path, FakeServerHandler handler);
    // Answers the route with these answers in order; the last one repeats.
    void script(QByteArray method, QString path, QList<FakeServerAnswer> answers);
    // The next requests to that method and path get these answers in order, ahead of its route
    // (or the fallback); then the route serves again. For faults on any route set's path.
    void queueFaults(QByteArray method, QString path, QList<FakeServerAnswer> answers);
    // Answers requests that no route takes (before the 404).
    void setFallback(FakeServerHandler handler);
    // The handler set by setFallback (null when none), so a later route set can chain it.
    FakeServerHandler fallback() const { return _fallback; }

    const QList<FakeServerRequest> &log() const { return _log; }
    QList<FakeServerRequest> requestsTo(QByteArrayView method, const QString &path) const;
    void clearLog();
    // Off: requests are not kept (a long-running server keeps no bodies in memory).
    void setKeepLog(bool keep) { _keepLog = keep; }

    // Connections kept open right now (hung requests and open streams).
    int openConnectionCount() const;

Q_SIGNALS:
    // After a request was logged, before it is answered.
    void requestReceived();
    // After a request's handler ran, before its answer is sent.
    void requestAnswered();

private:
    friend class FakeHttpServerCore;

    struct Route {
        QByteArray method;
        QString path;
        FakeServerHandler handler;
        std::shared_ptr<std::deque<FakeServerAnswer>> answers;
    };

    void handle(FakeServerRequest request, QTcpSocket *socket);
    FakeServerAnswer answerFor(const FakeServerRequest &request);
    void deliver(FakeServerAnswer answer, QPointer<QTcpSocket> socket);
    void sendChunks(QPointer<QTcpSocket> socket, QList<QByteArray> chunks, std::chrono::milliseconds interval,
                    bool keepOpen);
    void keepOpen(QTcpSocket *socket);

    std::unique_ptr<FakeHttpServerCore> _server;
    quint16 _port = 0;
    QList<Route> _routes;
    QList<Route> _faults;
    FakeServerHandler _fallback;
    QList<FakeServerRequest> _log;
    bool _keepLog = true;
    QList<QPointer<QTcpSocket>> _open;
};

} // namespace vevuvi::testing
