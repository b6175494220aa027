#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/fitness/domain/entities/exercise.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class WorkoutSetType { warmUp, working, drop, failure, amrap, custom };
constexpr auto enumNameTable(WorkoutSetType)
{
    return enumNames(u"warmUp", u"working", u"drop", u"failure", u"amrap", u"custom");
}

enum class WorkoutSessionStatus { draft, inProgress, completed, cancelled };
constexpr auto enumNameTable(WorkoutSessionStatus)
{
    return enumNames(u"draft", u"inProgress", u"completed", u"cancelled");
}

enum class WorkoutSessionOrigin { freeWorkout, routine, copiedPrevious, imported };
constexpr auto enumNameTable(WorkoutSessionOrigin)
{
    return enumNames(u"freeWorkout", u"routine", u"copiedPrevious", u"imported");
}

struct WorkoutSetPatch;
struct WorkoutExercisePatch;
struct WorkoutSessionPatch;

// One set of a workout exercise; not done while `completedAt` is absent.
struct WorkoutSet {
    QString id;
    int orderIndex = 0;
    WorkoutSetType type = WorkoutSetType::working;
    std::optional<double> weightKg;
    std::optional<int> reps;
    std::optional<Duration> duration;
    std::optional<double> distanceMeters;
    // Rate of perceived exertion, 0 to 10.
    std::optional<double> rpe;
    // Repetitions in reserve.
    std::optional<int> rir;
    std::optional<DateTime> completedAt;
    QString note;

    // This set, or the first failed check (ArgumentError or RangeError naming the field).
    WorkoutSet validated() const;
    // A changed, again validated copy; id and note stay.
    WorkoutSet copyWith(const WorkoutSetPatch &patch) const;

    friend bool operator==(const WorkoutSet &, const WorkoutSet &) = default;
};

struct WorkoutSetPatch {
    std::optional<int> orderIndex;
    std::optional<WorkoutSetType> type;
    std::optional<double> weightKg;
    std::optional<int> reps;
    std::optional<Duration> duration;
    std::optional<double> distanceMeters;
    std::optional<double> rpe;
    std::optional<int> rir;
    std::optional<DateTime> completedAt;
    bool clearWeight = false;
    bool clearReps = false;
    bool clearDuration = false;
    bool clearDistance = false;
    bool clearRpe = false;
    bool clearRir = false;
    bool clearCompletedAt = false;
};

// One exercise done in a workout, with the library exercise's name and measurement at the time.
struct WorkoutExercise {
    QString id;
    QString exerciseId;
    QString exerciseNameSnapshot;
    ExerciseMeasurementType measurementTypeSnapshot = ExerciseMeasurementType::weightAndReps;
    int orderIndex = 0;
    QList<WorkoutSet> sets;
    // Entries sharing a value form a superset.
    std::optional<QString> supersetGroupId;
    std::optional<int> restSeconds;
    QString note;

    WorkoutExercise validated() const;
    // A changed, again validated copy; id and snapshots stay.
    WorkoutExercise copyWith(const WorkoutExercisePatch &patch) const;

    friend bool operator==(const WorkoutExercise &, const WorkoutExercise &) = default;
};

struct WorkoutExercisePatch {
    std::optional<int> orderIndex;
    std::optional<QList<WorkoutSet>> sets;
    std::optional<QString> supersetGroupId;
    std::optional<int> restSeconds;
    std::optional<QString> note;
    bool clearSupersetGroup = false;
    bool clearRestSeconds = false;
};

// One logged training.
struct WorkoutSession {
    QString id;
    QString userId;
    QString title;
    DateTime startedAt;
    // Absent while the session runs.
    std::optional<DateTime> endedAt;
    WorkoutSessionStatus status = WorkoutSessionStatus::draft;
    WorkoutSessionOrigin origin = WorkoutSessionOrigin::freeWorkout;
    std::optional<QString> sourceRoutineId;
    QList<WorkoutExercise> exercises;
    QString note;
    DateTime createdAt;
    DateTime updatedAt;

    // This session, or the first failed check: a blank id, user id or title, an end before the
    // start, a blank source routine id. Its items are not checked again here.
    WorkoutSession validated() const;
    // A changed, again validated copy; a present end cannot be removed.
    WorkoutSession copyWith(const WorkoutSessionPatch &patch) const;

    // The end (or the last update while running) minus the start; never negative.
    Duration elapsedDuration() const;
    // The sets over all exercises that have a completion time.
    int completedSetCount() const;

    friend bool operator==(const WorkoutSession &, const WorkoutSession &) = default;
};

struct WorkoutSessionPatch {
    std::optional<QString> title;
    std::optional<DateTime> startedAt;
    std::optional<DateTime> endedAt;
    std::optional<WorkoutSessionStatus> status;
    std::optional<QList<WorkoutExercise>> exercises;
    std::optional<DateTime> updatedAt;
};

} // namespace vevuvi
