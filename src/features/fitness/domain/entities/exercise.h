#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class ExerciseMeasurementType {
    weightAndReps,
    repsOnly,
    duration,
    distanceAndDuration,
    weightAndDuration,
    distance,
    custom
};
constexpr auto enumNameTable(ExerciseMeasurementType)
{
    return enumNames(u"weightAndReps", u"repsOnly", u"duration", u"distanceAndDuration", u"weightAndDuration",
                     u"distance", u"custom");
}

enum class ExerciseCategory { strength, cardio, mobility, flexibility, balance, conditioning, other };
constexpr auto enumNameTable(ExerciseCategory)
{
    return enumNames(u"strength", u"cardio", u"mobility", u"flexibility", u"balance", u"conditioning", u"other");
}

enum class ExerciseEquipment {
    none,
    barbell,
    dumbbell,
    machine,
    cable,
    kettlebell,
    resistanceBand,
    bodyweight,
    cardioMachine,
    other
};
constexpr auto enumNameTable(ExerciseEquipment)
{
    return enumNames(u"none", u"barbell", u"dumbbell", u"machine", u"cable", u"kettlebell", u"resistanceBand",
                     u"bodyweight", u"cardioMachine", u"other");
}

enum class MuscleGroup {
    chest,
    back,
    shoulders,
    biceps,
    triceps,
    forearms,
    core,
    quadriceps,
    hamstrings,
    glutes,
    calves,
    fullBody,
    other
};
constexpr auto enumNameTable(MuscleGroup)
{
    return enumNames(u"chest", u"back", u"shoulders", u"biceps", u"triceps", u"forearms", u"core", u"quadriceps",
                     u"hamstrings", u"glutes", u"calves", u"fullBody", u"other");
}

// One exercise of a user's library. `secondaryMuscleGroups` is a set in insertion order.
struct Exercise {
    QString id;
    QString userId;
    // Kept exactly as given.
    QString name;
    ExerciseMeasurementType measurementType = ExerciseMeasurementType::custom;
    ExerciseCategory category = ExerciseCategory::other;
    std::optional<MuscleGroup> primaryMuscleGroup;
    QList<MuscleGroup> secondaryMuscleGroups;
    ExerciseEquipment equipment = ExerciseEquipment::none;
    // Required when the equipment is other.
    std::optional<QString> customEquipmentLabel;
    bool isCustom = true;
    DateTime createdAt;
    DateTime updatedAt;
    // Set when archived; an archived exercise is hidden from the library.
    std::optional<DateTime> archivedAt;

    // This exercise with its secondary groups made a set, or ArgumentError: a blank id, user id
    // or name (naming it), equipment other without a label.
    Exercise validated() const;

    friend bool operator==(const Exercise &, const Exercise &) = default;
};

} // namespace vevuvi
