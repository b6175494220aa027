#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace vevuvi::testing {

// A private session bus (its own dbus-daemon) with a desktop notification service on it that
// records every Notify call and answers with the replaced id or a fresh one.
class FakeNotificationServer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        // What the service answered.
        uint id = 0;
    };

    FakeNotificationServer();
    ~FakeNotificationServer() override;

    // Whether the bus runs and the service is registered on it.
    bool isRunning() const noexcept { return _running; }
    // A client connection to the private bus.
    QDBusConnection clientConnection() const;

    const QList<Call> &calls() const noexcept { return _calls; }
    QList<uint> closed() const { return _closed; }
    // The user chose the notification of the service's `id` (its default action).
    bool invokeAction(uint id, const QString &actionKey = QStringLiteral("default"));

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout);
    void CloseNotification(uint id);

private:
    std::unique_ptr<QProcess> _daemon;
    QString _address;
    QString _serverName;
    QString _clientName;
    bool _running = false;
    QList<Call> _calls;
    QList<uint> _closed;
    uint _next = 1;
};

} // namespace vevuvi::testing
