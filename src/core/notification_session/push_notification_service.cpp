/*
 * Builds the envelope of a foreground message: the data map passes through the payload reader for
 * untrusted input, while the three texts are moved in unchanged.
 */
#include "core/notification_session/push_notification_service.h"

namespace vevuvi {

PushMessageEnvelope PushMessageEnvelope::fromMessageData(const ValueMap &data, std::optional<QString> title,
                                                         std::optional<QString> body, std::optional<QString> messageId)
{
    return PushMessageEnvelope{NotificationPayload::fromUntrustedRemoteData(data), std::move(title), std::move(body),
                               std::move(messageId)};
}

} // namespace vevuvi
