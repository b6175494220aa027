#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/fitness_enums.h"

#include <QString>

#include <optional>

namespace vevuvi {

struct FitnessActivityPatch;

// One manually logged activity. Built as a plain value; `validated()` runs the checks every
// reader and copy goes through.
struct FitnessActivity {
    QString id;
    QString userId;
    FitnessActivityType type = FitnessActivityType::other;
    std::optional<QString> title;
    // The user's own name for the type; required when the type is other.
    std::optional<QString> customTypeLabel;
    DateTime startedAt;
    Duration duration{0};
    std::optional<double> distanceMeters;
    FitnessActivityIntensity intensity = FitnessActivityIntensity::notTracked;
    // Kilocalories, when the activity carries an estimate.
    std::optional<double> estimatedCalories;
    FitnessRecordSource source = FitnessRecordSource::manual;
    QString note;
    DateTime createdAt;
    DateTime updatedAt;

    // This activity, or ArgumentError naming the first field that fails: a blank id or user id,
    // a negative duration, a distance or calorie estimate that is not finite and non-negative,
    // type other without a custom label.
    FitnessActivity validated() const;
    // A changed, again validated copy; id, user, calorie estimate and creation stay.
    FitnessActivity copyWith(const FitnessActivityPatch &patch) const;

    friend bool operator==(const FitnessActivity &, const FitnessActivity &) = default;
};

// What FitnessActivity::copyWith changes; a clear flag wins over a value given with it.
struct FitnessActivityPatch {
    std::optional<FitnessActivityType> type;
    std::optional<QString> title;
    std::optional<QString> customTypeLabel;
    std::optional<DateTime> startedAt;
    std::optional<Duration> duration;
    std::optional<double> distanceMeters;
    std::optional<FitnessActivityIntensity> intensity;
    std::optional<QString> note;
    std::optional<FitnessRecordSource> source;
    std::optional<DateTime> updatedAt;
    bool clearTitle = false;
    bool clearCustomTypeLabel = false;
    bool clearDistanceMeters = false;
};

} // namespace vevuvi
