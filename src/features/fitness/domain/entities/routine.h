#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/fitness/domain/entities/exercise.h"
#include "features/fitness/domain/entities/workout_session.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class RoutineOrigin { userEntered, trainerProvided, imported };
constexpr auto enumNameTable(RoutineOrigin)
{
    return enumNames(u"userEntered", u"trainerProvided", u"imported");
}

// Saturday to Friday, as the week runs here.
enum class RoutineWeekday { saturday, sunday, monday, tuesday, wednesday, thursday, friday };
constexpr auto enumNameTable(RoutineWeekday)
{
    return enumNames(u"saturday", u"sunday", u"monday", u"tuesday", u"wednesday", u"thursday", u"friday");
}
// The ISO weekday (1 Monday … 7 Sunday) of a routine weekday, and back.
int isoWeekday(RoutineWeekday day);
RoutineWeekday routineWeekday(int isoWeekday);

struct RoutineSchedulePatch;
struct RoutineExerciseTemplatePatch;
struct RoutineSetTemplatePatch;
struct RoutinePatch;

// When a routine recurs: weekdays, a start time and a planned length, from a first day on.
struct RoutineSchedule {
    // A set in insertion order; at least one.
    QList<RoutineWeekday> weekdays;
    int startMinuteOfDay = 0;
    int plannedDurationMinutes = 60;
    // Calendar days: local midnight.
    DateTime startsOn;
    std::optional<DateTime> endsOn;

    // This schedule with its days reduced to local midnight and its weekdays made a set, or the
    // first failed check.
    RoutineSchedule validated() const;
    RoutineSchedule copyWith(const RoutineSchedulePatch &patch) const;
    // The schedule applies to the local calendar day of `day`: within startsOn..endsOn (both
    // included) and on one of its weekdays.
    bool isActiveOn(const DateTime &day) const;

    friend bool operator==(const RoutineSchedule &, const RoutineSchedule &) = default;
};

struct RoutineSchedulePatch {
    std::optional<QList<RoutineWeekday>> weekdays;
    std::optional<int> startMinuteOfDay;
    std::optional<int> plannedDurationMinutes;
    std::optional<DateTime> startsOn;
    std::optional<DateTime> endsOn;
    bool clearEndsOn = false;
};

// One planned set.
struct RoutineSetTemplate {
    QString id;
    int orderIndex = 0;
    WorkoutSetType type = WorkoutSetType::working;
    std::optional<double> targetWeightKg;
    std::optional<int> minReps;
    std::optional<int> maxReps;
    std::optional<Duration> targetDuration;
    std::optional<double> targetDistanceMeters;
    QString note;

    RoutineSetTemplate validated() const;
    // A changed, again validated copy; id and note stay.
    RoutineSetTemplate copyWith(const RoutineSetTemplatePatch &patch) const;

    friend bool operator==(const RoutineSetTemplate &, const RoutineSetTemplate &) = default;
};

struct RoutineSetTemplatePatch {
    std::optional<int> orderIndex;
    std::optional<WorkoutSetType> type;
    std::optional<double> targetWeightKg;
    std::optional<int> minReps;
    std::optional<int> maxReps;
    std::optional<Duration> targetDuration;
    std::optional<double> targetDistanceMeters;
    bool clearTargetWeight = false;
    bool clearMinReps = false;
    bool clearMaxReps = false;
    bool clearTargetDuration = false;
    bool clearTargetDistance = false;
};

// One planned exercise of a routine.
struct RoutineExerciseTemplate {
    QString id;
    QString exerciseId;
    QString exerciseNameSnapshot;
    ExerciseMeasurementType measurementTypeSnapshot = ExerciseMeasurementType::weightAndReps;
    int orderIndex = 0;
    QList<RoutineSetTemplate> sets;
    std::optional<QString> supersetGroupId;
    std::optional<int> restSeconds;
    QString note;

    RoutineExerciseTemplate validated() const;
    RoutineExerciseTemplate copyWith(const RoutineExerciseTemplatePatch &patch) const;

    friend bool operator==(const RoutineExerciseTemplate &, const RoutineExerciseTemplate &) = default;
};

struct RoutineExerciseTemplatePatch {
    std::optional<int> orderIndex;
    std::optional<QList<RoutineSetTemplate>> sets;
    std::optional<QString> supersetGroupId;
    std::optional<int> restSeconds;
    std::optional<QString> note;
    bool clearSupersetGroup = false;
    bool clearRestSeconds = false;
};

// A training plan; hidden and never scheduled once archived.
struct Routine {
    QString id;
    QString userId;
    // Not checked here; a save requires it.
    QString title;
    RoutineOrigin origin = RoutineOrigin::userEntered;
    QList<RoutineExerciseTemplate> exercises;
    QString note;
    std::optional<RoutineSchedule> schedule;
    DateTime createdAt;
    DateTime updatedAt;
    std::optional<DateTime> archivedAt;

    // This routine (its schedule normalised), or ArgumentError for a blank id or user id.
    Routine validated() const;
    Routine copyWith(const RoutinePatch &patch) const;

    friend bool operator==(const Routine &, const Routine &) = default;
};

struct RoutinePatch {
    std::optional<QString> title;
    std::optional<RoutineOrigin> origin;
    std::optional<QList<RoutineExerciseTemplate>> exercises;
    std::optional<QString> note;
    std::optional<RoutineSchedule> schedule;
    std::optional<DateTime> updatedAt;
    bool clearSchedule = false;
};

} // namespace vevuvi
