#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/fitness_enums.h"

#include <QString>

#include <optional>

namespace vevuvi {

struct FitnessSettingsPatch;

// One user's fitness preferences.
struct FitnessSettings {
    QString userId;
    FitnessWeightUnit weightUnit = FitnessWeightUnit::kilograms;
    FitnessDistanceUnit distanceUnit = FitnessDistanceUnit::metric;
    int defaultRestSeconds = 90;
    bool showRpe = false;
    bool showRir = false;
    bool showAdvancedSetTypes = false;
    // Steps a day; none when the user set no goal of their own.
    std::optional<int> personalStepGoal;
    bool showStepCountNotification = false;
    bool routineReminderEnabled = false;
    int routineReminderMinutesBefore = 30;
    bool hideNotificationContent = true;
    bool includeNotesInExport = false;
    DateTime createdAt;
    DateTime updatedAt;

    // These settings, or the first failed check: a blank user id (ArgumentError), negative rest,
    // a step goal below 1, a reminder lead outside 0..1440 (RangeError naming the field).
    FitnessSettings validated() const;
    // A changed, again validated copy; user, units, rest, export option and creation stay.
    FitnessSettings copyWith(DateTime updatedAt, const FitnessSettingsPatch &patch) const;

    friend bool operator==(const FitnessSettings &, const FitnessSettings &) = default;
};

struct FitnessSettingsPatch {
    std::optional<bool> showRpe;
    std::optional<bool> showRir;
    std::optional<bool> showAdvancedSetTypes;
    std::optional<int> personalStepGoal;
    std::optional<bool> showStepCountNotification;
    std::optional<bool> routineReminderEnabled;
    std::optional<int> routineReminderMinutesBefore;
    std::optional<bool> hideNotificationContent;
    bool clearPersonalStepGoal = false;
};

} // namespace vevuvi
