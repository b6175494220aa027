/*
 * Builds a request that holds a non-negative id and a title that is not blank, or throws before
 * the object exists. The channel definition is not stored but worked out from the channel and the
 * options when asked for.
 */
#include "core/notifications/app_notification_request.h"

#include "core/errors/argument_value_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

AppNotificationRequest::AppNotificationRequest(int id, QString title, QString body, NotificationPayload payload,
                                               AppNotificationChannel channel, AppNotificationPriority priority,
                                               AppNotificationRequestOptions options)
    : _id(id),
      _title(std::move(title)),
      _body(std::move(body)),
      _payload(std::move(payload)),
      _channel(channel),
      _priority(priority),
      _options(options)
{
    // The checks read the members because the title parameter has already been moved from. An id
    // of 0 is accepted.
    if (_id < 0)
        throw ArgumentValueError(_id, u"id"_s, u"Must not be negative."_s);
    // Only the test trims; the stored title keeps its outer spaces.
    if (_title.trimmed().isEmpty())
        throw ArgumentValueError(_title, u"title"_s, u"Must not be blank."_s);
}

AppNotificationChannelDefinition AppNotificationRequest::channelDefinition() const
{
    return notificationChannelDefinition(_channel, _options.playSound, _options.enableVibration);
}

} // namespace vevuvi
