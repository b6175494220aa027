/*
 * Checks and copies a workout at its three levels (session, exercise, set) and sums up its length
 * and finished sets. Each copy overlays its patch on the current values and ends in the
 * validated() of its own level, so a failing change throws and leaves the original as it was. A
 * level does not check the ones below it: sets and exercises placed in a patch are taken as they
 * are and need their own validated() call.
 */
#include "features/fitness/domain/entities/workout_session.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/fitness_range_error.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

void requireText(const QString &value, const QString &name)
{
    if (value.trimmed().isEmpty())
        throw ArgumentError(QString(), name);
}

// An empty optional passes, so a set may leave out reps or rir; orderIndex is a plain int and is
// always tested.
void requireNotNegative(const std::optional<int> &value, const QString &name)
{
    if (value && *value < 0)
        throwFitnessRangeError(*value, name, 0, std::nullopt);
}

void requireFiniteNonNegative(const std::optional<double> &value, const QString &name)
{
    if (value && (!std::isfinite(*value) || *value < 0.0))
        throw ArgumentError(u"Must be finite and non-negative."_s, name);
}

} // namespace

WorkoutSet WorkoutSet::validated() const
{
    requireText(id, u"id"_s);
    requireNotNegative(orderIndex, u"orderIndex"_s);
    requireFiniteNonNegative(weightKg, u"weightKg"_s);
    requireNotNegative(reps, u"reps"_s);
    if (duration && *duration < Duration{0})
        throw ArgumentError(u"Cannot be negative."_s, u"duration"_s);
    requireFiniteNonNegative(distanceMeters, u"distanceMeters"_s);
    // Both 0 and 10 pass. The finite test is needed for NaN, which compares false with either
    // bound and would slip through.
    if (rpe && (!std::isfinite(*rpe) || *rpe < 0.0 || *rpe > 10.0))
        throw ArgumentError(u"Must be finite and between 0 and 10."_s, u"rpe"_s);
    requireNotNegative(rir, u"rir"_s);
    return *this;
}

WorkoutSet WorkoutSet::copyWith(const WorkoutSetPatch &p) const
{
    WorkoutSet next = *this;
    if (p.orderIndex)
        next.orderIndex = *p.orderIndex;
    if (p.type)
        next.type = *p.type;
    if (p.weightKg)
        next.weightKg = p.weightKg;
    if (p.reps)
        next.reps = p.reps;
    if (p.duration)
        next.duration = p.duration;
    if (p.distanceMeters)
        next.distanceMeters = p.distanceMeters;
    if (p.rpe)
        next.rpe = p.rpe;
    if (p.rir)
        next.rir = p.rir;
    if (p.completedAt)
        next.completedAt = p.completedAt;
    // Clearing follows the assignments, so a flag wins over a value given with it. Without a flag,
    // an empty patch field means no change rather than removal.
    if (p.clearWeight)
        next.weightKg = std::nullopt;
    if (p.clearReps)
        next.reps = std::nullopt;
    if (p.clearDuration)
        next.duration = std::nullopt;
    if (p.clearDistance)
        next.distanceMeters = std::nullopt;
    if (p.clearRpe)
        next.rpe = std::nullopt;
    if (p.clearRir)
        next.rir = std::nullopt;
    if (p.clearCompletedAt)
        next.completedAt = std::nullopt;
    return next.validated();
}

WorkoutExercise WorkoutExercise::validated() const
{
    requireText(id, u"id"_s);
    requireText(exerciseId, u"exerciseId"_s);
    requireText(exerciseNameSnapshot, u"exerciseNameSnapshot"_s);
    requireNotNegative(orderIndex, u"orderIndex"_s);
    // No group is an empty optional; a blank id is rejected so that it cannot stand for a group.
    if (supersetGroupId && supersetGroupId->trimmed().isEmpty())
        throw ArgumentError(QString(), u"supersetGroupId"_s);
    requireNotNegative(restSeconds, u"restSeconds"_s);
    return *this;
}

WorkoutExercise WorkoutExercise::copyWith(const WorkoutExercisePatch &p) const
{
    WorkoutExercise next = *this;
    if (p.orderIndex)
        next.orderIndex = *p.orderIndex;
    if (p.sets)
        next.sets = *p.sets;
    if (p.supersetGroupId)
        next.supersetGroupId = p.supersetGroupId;
    if (p.restSeconds)
        next.restSeconds = p.restSeconds;
    if (p.note)
        next.note = *p.note;
    if (p.clearSupersetGroup)
        next.supersetGroupId = std::nullopt;
    if (p.clearRestSeconds)
        next.restSeconds = std::nullopt;
    return next.validated();
}

WorkoutSession WorkoutSession::validated() const
{
    requireText(id, u"id"_s);
    requireText(userId, u"userId"_s);
    requireText(title, u"title"_s);
    // A session without an end passes, and so does one that ends at the moment it starts.
    if (endedAt && endedAt->isBefore(startedAt))
        throw ArgumentError(u"endedAt cannot be before startedAt."_s);
    if (sourceRoutineId && sourceRoutineId->trimmed().isEmpty())
        throw ArgumentError(QString(), u"sourceRoutineId"_s);
    return *this;
}

WorkoutSession WorkoutSession::copyWith(const WorkoutSessionPatch &p) const
{
    WorkoutSession next = *this;
    if (p.title)
        next.title = *p.title;
    if (p.startedAt)
        next.startedAt = *p.startedAt;
    // Replaces the end but cannot remove it: an empty field keeps the present one.
    if (p.endedAt)
        next.endedAt = p.endedAt;
    if (p.status)
        next.status = *p.status;
    if (p.exercises)
        next.exercises = *p.exercises;
    if (p.updatedAt)
        next.updatedAt = *p.updatedAt;
    // Start and end are checked as a pair after both changes, so 10:00 to 11:00 can move to 12:00
    // to 13:00 in one patch. Changing only the start to 12:00 fails against the old end.
    return next.validated();
}

Duration WorkoutSession::elapsedDuration() const
{
    // Without an end, the last update stands in for it: started 10:00 and updated 10:25 gives 25
    // minutes, and the figure grows only when updatedAt moves on.
    const Duration length = endedAt.value_or(updatedAt) - startedAt;
    // validated() does not compare updatedAt with startedAt, so the difference can be negative
    // here; it is then reported as zero.
    return length < Duration{0} ? Duration{0} : length;
}

int WorkoutSession::completedSetCount() const
{
    int count = 0;
    for (const WorkoutExercise &exercise : exercises) {
        for (const WorkoutSet &set : exercise.sets) {
            // A completion time alone makes a set count; its type and the session's status play no
            // part.
            if (set.completedAt)
                ++count;
        }
    }
    return count;
}

} // namespace vevuvi
