/*
 * Settles the two choices its base class leaves open: disabled availability and already closed
 * streams.
 */
#include "core/notification_session/push_notifications_disabled_service.h"

namespace vevuvi {

PushNotificationsDisabledService::PushNotificationsDisabledService()
    : SilentPushNotificationService(PushNotificationAvailability::disabled, Streams::endedAtOnce)
{
}

} // namespace vevuvi
