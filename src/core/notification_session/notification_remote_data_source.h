#pragma once

#include "core/notification_session/notification_device_registration.h"
#include "core/notification_session/notification_server_preferences.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace vevuvi {

// The server's notification endpoints: device registrations and preferences.
class NotificationRemoteDataSource {
public:
    virtual ~NotificationRemoteDataSource() = default;

    // Registers a Firebase Cloud Messaging token for the platform ("android" or "web").
    virtual QCoro::Task<NotificationDeviceRegistration> registerFcmToken(QString token, QString platform) = 0;
    // Removes the registration at the server; the answer is not read.
    virtual QCoro::Task<void> unregisterDevice(QString registrationId) = 0;
    virtual QCoro::Task<NotificationServerPreferences> updatePreferences(QMap<QString, bool> categories,
                                                                         bool pushEnabled, bool quietHoursEnabled,
                                                                         std::optional<QString> quietStartLocal,
                                                                         std::optional<QString> quietEndLocal,
                                                                         QString timezoneName) = 0;
};

} // namespace vevuvi
