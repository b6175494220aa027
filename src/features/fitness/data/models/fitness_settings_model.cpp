/*
 * Stores a user's fitness settings as a flat map and restores them with a default for most absent
 * keys. Only the user id and the two timestamps must be present. An unreadable unit or number
 * quietly takes its default, but a flag of the wrong kind throws, and the assembled settings are
 * validated before they are returned.
 */
#include "features/fitness/data/models/fitness_settings_model.h"

#include "features/fitness/data/models/fitness_model_codec.h"

namespace vevuvi {

namespace {
using C = FitnessModelCodec;
} // namespace

ValueMap FitnessSettingsModel::toMap() const
{
    const FitnessSettings &s = entity;
    // The version is written but fromMap does not read it, so a map that lacks some of these keys
    // loads through the defaults for each key.
    return ValueMap{
        {"schemaVersion", 3},
        {"userId", s.userId},
        {"weightUnit", enumName(s.weightUnit)},
        {"distanceUnit", enumName(s.distanceUnit)},
        {"defaultRestSeconds", s.defaultRestSeconds},
        {"showRpe", s.showRpe},
        {"showRir", s.showRir},
        {"showAdvancedSetTypes", s.showAdvancedSetTypes},
        {"personalStepGoal", Value(s.personalStepGoal)},
        {"showStepCountNotification", s.showStepCountNotification},
        {"routineReminderEnabled", s.routineReminderEnabled},
        {"routineReminderMinutesBefore", s.routineReminderMinutesBefore},
        {"hideNotificationContent", s.hideNotificationContent},
        {"includeNotesInExport", s.includeNotesInExport},
        {"createdAt", C::encodeTimestamp(s.createdAt)},
        {"updatedAt", C::encodeTimestamp(s.updatedAt)},
    };
}

FitnessSettingsModel FitnessSettingsModel::fromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    FitnessSettings s;
    s.userId = C::requiredText(at("userId"), "userId");
    s.weightUnit = C::enumValue(at("weightUnit"), FitnessWeightUnit::kilograms);
    s.distanceUnit = C::enumValue(at("distanceUnit"), FitnessDistanceUnit::metric);
    // The default replaces only a value that is no number or does not fit an int. A stored 0 or -5
    // is kept and goes on to validation.
    s.defaultRestSeconds = C::asInt(at("defaultRestSeconds")).value_or(90);
    s.showRpe = C::flag(at("showRpe"), false, "showRpe");
    s.showRir = C::flag(at("showRir"), false, "showRir");
    s.showAdvancedSetTypes = C::flag(at("showAdvancedSetTypes"), false, "showAdvancedSetTypes");
    // No default here: a missing or unreadable goal stays none, which differs from a goal of 0.
    s.personalStepGoal = C::asInt(at("personalStepGoal"));
    s.showStepCountNotification = C::flag(at("showStepCountNotification"), false, "showStepCountNotification");
    s.routineReminderEnabled = C::flag(at("routineReminderEnabled"), false, "routineReminderEnabled");
    s.routineReminderMinutesBefore = C::asInt(at("routineReminderMinutesBefore")).value_or(30);
    // The one flag that defaults to true, so settings stored without this key keep notification
    // content hidden.
    s.hideNotificationContent = C::flag(at("hideNotificationContent"), true, "hideNotificationContent");
    s.includeNotesInExport = C::flag(at("includeNotesInExport"), false, "includeNotesInExport");
    s.createdAt = C::decodeTimestamp(at("createdAt"));
    s.updatedAt = C::decodeTimestamp(at("updatedAt"));
    return {s.validated()};
}

} // namespace vevuvi
