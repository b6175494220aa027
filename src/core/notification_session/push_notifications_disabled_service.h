#pragma once

#include "core/notification_session/silent_push_notification_service.h"

namespace vevuvi {

// The push client used when the real one failed to start: disabled, and silent in every other
// way; its streams end at once.
class PushNotificationsDisabledService final : public SilentPushNotificationService {
public:
    PushNotificationsDisabledService();
};

} // namespace vevuvi
