#include "core/notification_session/notification_device_registration.h"

#include "core/errors/core_error.h"
#include "core/notification_session/notification_json_fields.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QString requiredText(const ValueMap &json, const QString &key)
{
    const std::optional<QString> text = notification_json::textForm(json.value(key));
    const QString trimmed = text ? text->trimmed() : QString();
    if (trimmed.isEmpty())
        throw FormatError(u"Notification response is missing \""_s + key + u"\"."_s);
    return trimmed;
}

DateTime requiredTime(const ValueMap &json, const QString &key)
{
    const std::optional<DateTime> time = notification_json::utcTime(json.value(key));
    if (!time)
        throw FormatError(u"Notification response has invalid \""_s + key + u"\"."_s);
    return *time;
}

} // namespace

NotificationDeviceRegistration NotificationDeviceRegistration::fromJson(const ValueMap &json)
{
    NotificationDeviceRegistration registration;
    registration.registrationId = requiredText(json, u"registrationId"_s);
    registration.platform = requiredText(json, u"platform"_s);
    registration.provider = requiredText(json, u"provider"_s);
    const Value enabled = json.value(u"enabled"_s);
    registration.enabled = enabled.isBool() && enabled.toBool();
    registration.lastSeenAt = requiredTime(json, u"lastSeenAt"_s);
    (void)requiredTime(json, u"createdAt"_s);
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
