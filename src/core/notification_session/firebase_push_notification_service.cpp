#include "core/notification_session/firebase_push_notification_service.h"

namespace vevuvi {

FirebasePushNotificationService::FirebasePushNotificationService()
    : SilentPushNotificationService(PushNotificationAvailability::unavailable, Streams::openUntilDisposed)
{
}

void vevuviFirebaseMessagingBackgroundHandler(const ValueMap &messageData)
{
    // Nothing to initialise here; the data is only checked.
    (void)NotificationPayload::fromUntrustedRemoteData(messageData);
}

} // namespace vevuvi
