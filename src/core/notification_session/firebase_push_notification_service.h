#pragma once

#include "core/notification_session/silent_push_notification_service.h"

namespace vevuvi {

// The push client of this platform, which has no push messaging: unavailable, and silent in
// every other way; its streams stay open until dispose().
class FirebasePushNotificationService final : public SilentPushNotificationService {
public:
    FirebasePushNotificationService();
};

// The entry point for push messages that arrive while the application is not in the
// foreground, on platforms where push runs then: it only validates the message's data.
void vevuviFirebaseMessagingBackgroundHandler(const ValueMap &messageData);

} // namespace vevuvi
