/*
 * Reads the server's preferences field by field, each with its own fallback, so that one bad field
 * does not cost the others.
 */
#include "core/notification_session/notification_server_preferences.h"

#include "core/notification_session/notification_json_fields.h"
#include "core/shared/json_fields.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

bool isTrue(const Value &value)
{
    return value.isBool() && value.toBool();
}

} // namespace

NotificationServerPreferences NotificationServerPreferences::fromJson(const ValueMap &json)
{
    NotificationServerPreferences preferences;
    if (const Value categories = json.value(u"categories"_s); categories.isMap()) {
        for (const ValueMap::Entry &entry : categories.toMap()) {
            // An entry whose key has no text form is skipped, while one whose value is not a
            // boolean is kept as false. When two keys share a text form, such as 1 and "1", the
            // later entry replaces the earlier.
            if (const std::optional<QString> key = notification_json::textForm(entry.key))
                preferences.categories.insert(*key, isTrue(entry.value));
        }
    }
    preferences.pushEnabled = isTrue(json.value(u"pushEnabled"_s));
    preferences.quietHoursEnabled = isTrue(json.value(u"quietHoursEnabled"_s));
    preferences.timezone = notification_json::textForm(json.value(u"timezone"_s));
    preferences.quietStartLocal = notification_json::textForm(json.value(u"quietStartLocal"_s));
    preferences.quietEndLocal = notification_json::textForm(json.value(u"quietEndLocal"_s));
    preferences.updatedAt =
        utcTimeOf(json.value(u"updatedAt"_s)).value_or(DateTime::fromMicrosecondsSinceEpoch(0, true));
    return preferences;
}

} // namespace vevuvi
