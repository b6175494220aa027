#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace vevuvi {

// One request the browser sent to the loopback listener.
struct LoopbackRequest {
    QByteArray method;
    // The path as sent, without the query.
    QString path;
    QUrlQuery query;
    QPointer<QTcpSocket> socket;
};

// A one-shot HTTP listener on 127.0.0.1 for the OAuth redirect: reads each request's head,
// hands it on, and writes the answer the handler chooses. Closing drops every connection.
class LoopbackCallbackListener : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxHeadSize = 16 * 1024;

    LoopbackCallbackListener();
    ~LoopbackCallbackListener() override;

    // On a port the system picks; false when it cannot listen.
    bool listen();
    quint16 port() const;
    bool isListening() const;
    void close();

    std::function<void(const LoopbackRequest &)> onRequest;

    // Writes a complete answer and closes the connection.
    static void respond(QTcpSocket *socket, int status, const QByteArray &reason, const QByteArray &contentType,
                        const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &headers = {});

private:
    void accept();
    void read(QTcpSocket *socket);

    std::unique_ptr<QTcpServer> _server;
    QList<QPointer<QTcpSocket>> _sockets;
};

} // namespace vevuvi
