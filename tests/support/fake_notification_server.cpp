/*
 * Starts a private dbus-daemon, reads the address it prints, and registers this object there as
 * the notification service. Clients connect through clientConnection(), their Notify and
 * CloseNotification calls arrive at the slots and are logged, and invokeAction() sends a signal
 * back over the service's own connection.
 */
#include "support/fake_notification_server.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

FakeNotificationServer::FakeNotificationServer() : _daemon(std::make_unique<QProcess>())
{
    // Qt looks connections up by name across the process, so a fresh tag keeps two servers from
    // sharing one.
    const QString tag = QUuid::createUuid().toString(QUuid::WithoutBraces);
    _serverName = u"fake-notification-server-"_s + tag;
    _clientName = u"fake-notification-client-"_s + tag;
    _daemon->start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
    if (!_daemon->waitForStarted(5000))
        return;
    // Waits for a whole line, since the address may arrive in pieces; the loop also ends when the
    // daemon exits or stays silent for five seconds.
    while (!_daemon->canReadLine() && _daemon->waitForReadyRead(5000)) {
    }
    _address = QString::fromUtf8(_daemon->readLine()).trimmed();
    if (_address.isEmpty())
        return;
    QDBusConnection server = QDBusConnection::connectToBus(_address, _serverName);
    if (!server.isConnected())
        return;
    // The object is exported before the name is claimed, so whoever sees the name can already call
    // it.
    _running = server.registerObject(u"/org/freedesktop/Notifications"_s, this, QDBusConnection::ExportAllSlots)
               && server.registerService(u"org.freedesktop.Notifications"_s);
}

FakeNotificationServer::~FakeNotificationServer()
{
    QDBusConnection::disconnectFromBus(_clientName);
    QDBusConnection::disconnectFromBus(_serverName);
    if (_daemon->state() != QProcess::NotRunning) {
        _daemon->terminate();
        if (!_daemon->waitForFinished(3000))
            _daemon->kill();
        _daemon->waitForFinished(1000);
    }
}

QDBusConnection FakeNotificationServer::clientConnection() const
{
    return QDBusConnection::connectToBus(_address, _clientName);
}

uint FakeNotificationServer::Notify(const QString &appName, uint replacesId, const QString &, const QString &summary,
                                    const QString &body, const QStringList &actions, const QVariantMap &hints,
                                    int expireTimeout)
{
    // Zero means "replaces nothing", so fresh ids start at 1. A first call gets 1; replacing 1
    // answers 1 again and leaves 2 as the next fresh id.
    const uint id = replacesId != 0 ? replacesId : _next++;
    _calls.append(Call{appName, replacesId, summary, body, actions, hints, expireTimeout, id});
    return id;
}

bool FakeNotificationServer::invokeAction(uint id, const QString &actionKey)
{
    QDBusMessage signal = QDBusMessage::createSignal(u"/org/freedesktop/Notifications"_s,
                                                     u"org.freedesktop.Notifications"_s, u"ActionInvoked"_s);
    signal << id << actionKey;
    // Reuses the open connection of that name. True means the signal was queued, not that a client
    // has received it.
    return QDBusConnection::connectToBus(_address, _serverName).send(signal);
}

void FakeNotificationServer::CloseNotification(uint id)
{
    _closed.append(id);
}

} // namespace vevuvi::testing
