#pragma once

#include "core/notification_session/notification_remote_data_source.h"

#include <memory>

namespace vevuvi {

class ApiClient;

// NotificationRemoteDataSource over the server client. Arguments are checked before any
// request (ArgumentValueError); an answer that is not a JSON object, or a registration that
// lacks a required field, fails as the client's "malformed_response" NetworkException.
class VevuviNotificationRemoteDataSource final : public NotificationRemoteDataSource {
public:
    explicit VevuviNotificationRemoteDataSource(std::shared_ptr<ApiClient> client);

    // The trimmed token needs at least 20 characters ("token", "FCM token is invalid."); the
    // platform, trimmed and lower-cased, must be "android" or "web" ("platform", "FCM platform
    // must be android or web."). POST "/api/v1/notifications/devices".
    QCoro::Task<NotificationDeviceRegistration> registerFcmToken(QString token, QString platform) override;
    // The trimmed id must not be blank ("registrationId", "Must not be blank."). DELETE on the
    // device's path.
    QCoro::Task<void> unregisterDevice(QString registrationId) override;
    // The trimmed zone name must not be blank ("timezoneName", "Must not be blank."). PUT
    // "/api/v1/notifications/preferences".
    QCoro::Task<NotificationServerPreferences> updatePreferences(QMap<QString, bool> categories, bool pushEnabled,
                                                                 bool quietHoursEnabled,
                                                                 std::optional<QString> quietStartLocal,
                                                                 std::optional<QString> quietEndLocal,
                                                                 QString timezoneName) override;

private:
    std::shared_ptr<ApiClient> _client;
};

} // namespace vevuvi
