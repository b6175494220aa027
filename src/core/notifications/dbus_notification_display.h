#pragma once

#include "core/notifications/notification_display.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <optional>

class QDBusConnection;
class QDBusPendingCallWatcher;

namespace vevuvi {

// Notifications through the desktop's notification service (org.freedesktop.Notifications
// on the session bus). Ids of the application are mapped to the service's ids, so a later
// show replaces and close removes the right one; the service's "default" action comes back
// as an activation. Without a bus or a service, showing does nothing but a debug line.
class DbusNotificationDisplay final : public QObject, public NotificationDisplay {
    Q_OBJECT

public:
    static const QString serviceName;
    static const QString objectPath;
    static const QString interfaceName;

    // On the session bus.
    explicit DbusNotificationDisplay(QString appName, QObject *parent = nullptr);
    DbusNotificationDisplay(QString appName, const QDBusConnection &connection, QObject *parent = nullptr);
    ~DbusNotificationDisplay() override;

    void setHandlers(IdHandler onActivated, IdHandler onClosed) override;
    void show(const DisplayedNotification &notification) override;
    void close(int id) override;

    // Ids currently on screen as far as this display knows.
    QList<int> shownIds() const;

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString &actionKey);
    void onNotificationClosed(uint serverId, uint reason);

private:
    struct Slot {
        uint serverId = 0;
        bool awaitingReply = false;
        bool closeRequested = false;
        std::optional<DisplayedNotification> queued;
    };

    void send(const DisplayedNotification &notification, uint replacesId);
    void onNotifyFinished(int id, QDBusPendingCallWatcher *watcher);
    void closeOnServer(uint serverId);

    QString _appName;
    std::unique_ptr<QDBusConnection> _connection;
    IdHandler _onActivated;
    IdHandler _onClosed;
    QHash<int, Slot> _slots;
    QHash<uint, int> _idsByServerId;
    bool _reportedUnavailable = false;
};

} // namespace vevuvi
