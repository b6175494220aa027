/*
 * Converts a registration between the server's answer and the JSON kept in secure storage.
 * fromJson reads through JsonFields, which is handed the two message builders below, so that a
 * failing field is reported with its key. toSecureJson adds the user's id, which the record itself
 * does not hold.
 */
#include "core/notification_session/notification_device_registration.h"

#include "core/notification_session/notification_json_fields.h"
#include "core/shared/json_fields.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QString missingText(const QString &key)
{
    return u"Notification response is missing \""_s + key + u"\"."_s;
}

QString invalidText(const QString &key)
{
    return u"Notification response has invalid \""_s + key + u"\"."_s;
}

} // namespace

NotificationDeviceRegistration NotificationDeviceRegistration::fromJson(const ValueMap &json)
{
    const JsonFields fields(json, missingText, invalidText);
    NotificationDeviceRegistration registration;
    registration.registrationId = fields.trimmedText(u"registrationId"_s, notification_json::textForm);
    registration.platform = fields.trimmedText(u"platform"_s, notification_json::textForm);
    registration.provider = fields.trimmedText(u"provider"_s, notification_json::textForm);
    const Value enabled = json.value(u"enabled"_s);
    // The kind is tested first, so the text "true" or the number 1 leaves the registration
    // disabled instead of being converted or rejected.
    registration.enabled = enabled.isBool() && enabled.toBool();
    registration.lastSeenAt = fields.orInvalid(u"lastSeenAt"_s, utcTimeOf);
    (void)fields.orInvalid(u"createdAt"_s, utcTimeOf);
    // "disabledAt" may be absent or unreadable; it is not kept either way.
    return registration;
}

ValueMap NotificationDeviceRegistration::toSecureJson(const QString &userId) const
{
    return ValueMap{
        {u"registrationId"_s, registrationId},
        {u"userId"_s, userId},
        {u"platform"_s, platform},
        {u"provider"_s, provider},
        {u"enabled"_s, enabled},
        {u"lastSeenAt"_s, lastSeenAt.toUtc().toIso8601String()},
    };
}

} // namespace vevuvi
