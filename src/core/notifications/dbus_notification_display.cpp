/*
 * Shows desktop notifications through the D-Bus notification service and translates between the
 * application's ids and those the service assigns. Each application id has a slot; while a Notify
 * reply is outstanding, show() and close() only note the latest wish there, and onNotifyFinished()
 * carries it out. _idsByServerId is the reverse map that turns the service's signals back into
 * application ids, so it must be kept in step with the slots.
 */
#include "core/notifications/dbus_notification_display.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The notification specification gives this key to activating the notification itself, usually by
// a click.
const QString defaultActionKey = u"default"_s;

} // namespace

const QString DbusNotificationDisplay::serviceName = u"org.freedesktop.Notifications"_s;
const QString DbusNotificationDisplay::objectPath = u"/org/freedesktop/Notifications"_s;
const QString DbusNotificationDisplay::interfaceName = u"org.freedesktop.Notifications"_s;

DbusNotificationDisplay::DbusNotificationDisplay(QString appName, QObject *parent)
    : DbusNotificationDisplay(std::move(appName), QDBusConnection::sessionBus(), parent)
{
}

DbusNotificationDisplay::DbusNotificationDisplay(QString appName, const QDBusConnection &connection, QObject *parent)
    : QObject(parent), _appName(std::move(appName)), _connection(std::make_unique<QDBusConnection>(connection))
{
    if (!_connection->isConnected())
        return;
    // SLOT() signatures are matched as text at run time, so changing a slot's parameters breaks
    // the connection without a compile error.
    _connection->connect(serviceName, objectPath, interfaceName, u"ActionInvoked"_s, this,
                         SLOT(onActionInvoked(uint, QString)));
    _connection->connect(serviceName, objectPath, interfaceName, u"NotificationClosed"_s, this,
                         SLOT(onNotificationClosed(uint, uint)));
}

DbusNotificationDisplay::~DbusNotificationDisplay() = default;

void DbusNotificationDisplay::setHandlers(IdHandler onActivated, IdHandler onClosed)
{
    _onActivated = std::move(onActivated);
    _onClosed = std::move(onClosed);
}

QList<int> DbusNotificationDisplay::shownIds() const
{
    QList<int> ids;
    for (auto it = _slots.cbegin(); it != _slots.cend(); ++it) {
        // A first notification whose reply is pending has server id 0 but already counts as shown.
        if (it->serverId != 0 || it->awaitingReply)
            ids.append(it.key());
    }
    return ids;
}

void DbusNotificationDisplay::show(const DisplayedNotification &notification)
{
    if (!_connection->isConnected()) {
        if (!_reportedUnavailable)
            // Never the title: it may carry what the user wrote.
            qDebug("Desktop notifications unavailable: no session bus; notification %d not shown", notification.id);
        _reportedUnavailable = true;
        return;
    }
    Slot &slot = _slots[notification.id];
    if (slot.awaitingReply) {
        // The service has not told us its id yet: replace once it has.
        slot.queued = notification;
        // The later call wins: show, close, show before the reply ends with the last notification
        // on screen.
        slot.closeRequested = false;
        return;
    }
    send(notification, slot.serverId);
}

void DbusNotificationDisplay::send(const DisplayedNotification &notification, uint replacesId)
{
    QVariantMap hints;
    // A replacement updates what is on screen and never sounds again.
    if (notification.silent || replacesId != 0)
        hints.insert(u"suppress-sound"_s, true);
    // The specification types this hint as a byte, which QtDBus sends for a uchar but not for an
    // int.
    hints.insert(u"urgency"_s, QVariant::fromValue(uchar(notification.priority)));
    if (notification.ongoing)
        hints.insert(u"resident"_s, true);
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, u"Notify"_s);
    // Argument order and types follow the Notify signature. A replaced id of 0 asks for a new
    // notification, actions come as key and label pairs, and a timeout of 0 means no expiry while
    // -1 leaves it to the service.
    call << _appName << replacesId << QString() << notification.title << notification.body
         << QStringList{defaultActionKey, QString()} << hints << qint32(notification.ongoing ? 0 : -1);

    Slot &slot = _slots[notification.id];
    slot.awaitingReply = true;
    slot.closeRequested = false;
    slot.queued.reset();
    auto *watcher = new QDBusPendingCallWatcher(_connection->asyncCall(call), this);
    // The lambda captures the id, not the slot, because the container may move or drop the slot
    // before the reply.
    const int id = notification.id;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     [this, id](QDBusPendingCallWatcher *finished) { onNotifyFinished(id, finished); });
}

void DbusNotificationDisplay::onNotifyFinished(int id, QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    auto found = _slots.find(id);
    if (found == _slots.end())
        return;
    Slot &slot = *found;
    slot.awaitingReply = false;

    if (reply.isError()) {
        if (!_reportedUnavailable)
            qDebug("Desktop notifications unavailable: %s", qPrintable(reply.error().message()));
        _reportedUnavailable = true;
        // A failed replacement can leave the earlier notification on screen, so the requested
        // close goes to its old server id.
        if (slot.closeRequested) {
            const uint oldServerId = slot.serverId;
            _slots.erase(found);
            if (oldServerId != 0) {
                _idsByServerId.remove(oldServerId);
                closeOnServer(oldServerId);
            }
            return;
        }
        if (slot.queued) {
            // Copied because send() resets slot.queued and would otherwise destroy the
            // notification it was given.
            const DisplayedNotification next = *slot.queued;
            send(next, slot.serverId);
            return;
        }
        // A slot with a server id is kept, since its earlier notification may still be showing.
        if (slot.serverId == 0)
            _slots.erase(found);
        return;
    }
    _reportedUnavailable = false;

    const uint serverId = reply.value();
    // The service may answer a replacement of 7 with 9; dropping 7 keeps a late signal for it from
    // reaching this id.
    if (slot.serverId != 0 && slot.serverId != serverId)
        _idsByServerId.remove(slot.serverId);
    slot.serverId = serverId;
    _idsByServerId.insert(serverId, id);

    // The close had to wait for this reply, which brings the id to close.
    if (slot.closeRequested) {
        _idsByServerId.remove(serverId);
        _slots.erase(found);
        closeOnServer(serverId);
        return;
    }
    if (slot.queued) {
        const DisplayedNotification next = *slot.queued;
        send(next, serverId);
    }
}

void DbusNotificationDisplay::close(int id)
{
    auto found = _slots.find(id);
    if (found == _slots.end())
        return;
    // The slot must survive until the reply arrives, so the close is only noted, and it overrides
    // any queued notification.
    if (found->awaitingReply) {
        found->closeRequested = true;
        found->queued.reset();
        return;
    }
    const uint serverId = found->serverId;
    _slots.erase(found);
    if (serverId != 0) {
        // With the mapping gone, the service's closing signal finds no entry, so _onClosed is not
        // called for closes made here.
        _idsByServerId.remove(serverId);
        closeOnServer(serverId);
    }
}

void DbusNotificationDisplay::closeOnServer(uint serverId)
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, u"CloseNotification"_s);
    call << serverId;
    _connection->call(call, QDBus::NoBlock);
}

void DbusNotificationDisplay::onActionInvoked(uint serverId, const QString &actionKey)
{
    if (actionKey != defaultActionKey)
        return;
    // The service's signals can also concern other applications' notifications; ids not in the map
    // are ignored.
    const auto found = _idsByServerId.constFind(serverId);
    if (found == _idsByServerId.cend())
        return;
    if (_onActivated)
        _onActivated(*found);
}

void DbusNotificationDisplay::onNotificationClosed(uint serverId, uint reason)
{
    Q_UNUSED(reason);
    const auto found = _idsByServerId.constFind(serverId);
    if (found == _idsByServerId.cend())
        return;
    const int id = *found;
    _idsByServerId.erase(found);
    auto slot = _slots.find(id);
    if (slot != _slots.end() && slot->serverId == serverId) {
        // A replacement is under way, so the slot stays for its reply; 0 records that the old
        // notification is gone.
        if (slot->awaitingReply)
            slot->serverId = 0;
        else
            _slots.erase(slot);
    }
    // Called last, when both maps are up to date, so the handler may show or close the same id
    // again.
    if (_onClosed)
        _onClosed(id);
}

} // namespace vevuvi
