/*
 * Checks fitness records and returns the form to be stored, throwing at the first broken rule.
 * Workouts and routines are rebuilt from the inside out: sets are renumbered and validated, then
 * the exercises that hold them, then superset groups are cleaned up and the whole record is
 * validated last. Exercises, activities and step records are checked and returned unchanged. No
 * state is kept between calls, and the record passed in is not modified.
 */
#include "features/fitness/domain/services/fitness_data_integrity_service.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/fitness_range_error.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The limits are inclusive and count UTF-16 units, as QString::size does, so a character outside
// the basic plane, such as many emoji, takes two.
constexpr qsizetype kTitleLimit = 120;
constexpr qsizetype kNoteLimit = 4000;
constexpr qsizetype kNameLimit = 100;
constexpr Duration kLongestActivity = std::chrono::hours(24);

// An absent, empty or whitespace-only value counts as missing: it throws unless `optional` is set,
// in which case it passes without a length check. Spaces around the text do not count, so a padded
// title of 120 characters still meets a limit of 120.
void requireText(const std::optional<QString> &value, const QString &name, qsizetype maxLength, bool optional)
{
    const QString trimmed = value ? value->trimmed() : QString();
    if (trimmed.isEmpty()) {
        if (!optional)
            throw ArgumentError(u"Value is required."_s, name);
        return;
    }
    if (trimmed.size() > maxLength)
        throw ArgumentError(u"Value is too long."_s, name);
}

// Equal stamps pass, as on a record that has not been updated since it was created.
void requireOrderedStamps(const DateTime &createdAt, const DateTime &updatedAt)
{
    if (updatedAt.isBefore(createdAt))
        throw ArgumentError(u"updatedAt cannot be before createdAt."_s);
}

// Clears the group of every item whose group is not exactly two neighbours.
template <typename Item, typename Patch>
QList<Item> sanitizeSupersets(const QList<Item> &items)
{
    // Positions are appended in ascending order, which is why the neighbour test below needs to
    // look only at the first two.
    QHash<QString, QList<qsizetype>> positions;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].supersetGroupId)
            positions[*items[i].supersetGroupId].append(i);
    }
    QSet<qsizetype> broken;
    for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
        const QList<qsizetype> &at = it.value();
        // A group at positions 0 and 1 stays; groups at 0 and 2, at 3 alone, or at 0, 1 and 2 are
        // cleared. The size is tested first, so at[1] is read only when it exists.
        if (at.size() != 2 || at[1] != at[0] + 1) {
            for (qsizetype i : at)
                broken.insert(i);
        }
    }
    if (broken.isEmpty())
        return items;
    QList<Item> sanitized = items;
    // The set has no fixed order, but each pass replaces just its own element, so the result does
    // not depend on it.
    for (qsizetype i : broken)
        sanitized[i] = items[i].copyWith(Patch{.clearSupersetGroup = true});
    return sanitized;
}

} // namespace

// The session's own texts, stamps and status are checked before its exercises, so when several
// rules are broken the error names the outer one.
WorkoutSession FitnessDataIntegrityService::normalizeWorkout(const WorkoutSession &session) const
{
    requireText(session.title, u"title"_s, kTitleLimit, false);
    requireText(session.note, u"note"_s, kNoteLimit, true);
    requireOrderedStamps(session.createdAt, session.updatedAt);
    switch (session.status) {
    case WorkoutSessionStatus::draft:
    case WorkoutSessionStatus::inProgress:
        // A present end would contradict the status; elapsedDuration also takes a session without
        // an end as still running.
        if (session.endedAt)
            throw ArgumentError(u"Active workout cannot contain endedAt."_s);
        break;
    case WorkoutSessionStatus::completed:
        if (!session.endedAt)
            throw ArgumentError(u"Completed workout requires endedAt."_s);
        // One set with a completion time anywhere in the session is enough; other exercises may
        // have none.
        if (session.completedSetCount() < 1)
            throw ArgumentError(u"Completed workout requires a completed set."_s);
        break;
    // A cancelled workout may have an end or lack one, and needs no completed set.
    case WorkoutSessionStatus::cancelled:
        break;
    }
    QSet<QString> exerciseIds;
    // Shared by all exercises of the session, so a set id may not come back under another exercise
    // either.
    QSet<QString> setIds;
    QList<WorkoutExercise> exercises;
    exercises.reserve(session.exercises.size());
    for (qsizetype i = 0; i < session.exercises.size(); ++i) {
        const WorkoutExercise &exercise = session.exercises[i];
        if (exerciseIds.contains(exercise.id))
            throw ArgumentError(u"Duplicate workout exercise id: "_s + exercise.id);
        exerciseIds.insert(exercise.id);
        requireText(exercise.exerciseNameSnapshot, u"exerciseNameSnapshot"_s, kNameLimit, false);
        requireText(exercise.note, u"exerciseNote"_s, kNoteLimit, true);
        QList<WorkoutSet> sets;
        sets.reserve(exercise.sets.size());
        for (qsizetype j = 0; j < exercise.sets.size(); ++j) {
            const WorkoutSet &set = exercise.sets[j];
            if (setIds.contains(set.id))
                throw ArgumentError(u"Duplicate workout set id: "_s + set.id);
            setIds.insert(set.id);
            requireText(set.note, u"setNote"_s, kNoteLimit, true);
            WorkoutSet renumbered = set;
            // The list position decides the stored order, whatever index came in: sets numbered 5,
            // 2, 9 become 0, 1, 2. This happens before validated(), so the check sees the new
            // index.
            renumbered.orderIndex = int(j);
            sets.append(renumbered.validated());
        }
        WorkoutExercise renumbered = exercise;
        renumbered.orderIndex = int(i);
        // The rebuilt sets must be in place before validated() runs, so that the exercise is
        // checked in the form that is stored.
        renumbered.sets = std::move(sets);
        exercises.append(renumbered.validated());
    }
    // Supersets are judged on the finished list, where position and orderIndex agree. copyWith
    // then validates the session itself, which covers rules not checked above, such as blank ids
    // or an end before the start.
    return session.copyWith({.exercises = sanitizeSupersets<WorkoutExercise, WorkoutExercisePatch>(exercises)});
}

// Follows the same inside-out rebuild as normalizeWorkout, without status rules. An empty exercise
// list is refused here, whereas a draft workout may have one.
Routine FitnessDataIntegrityService::normalizeRoutine(const Routine &routine) const
{
    requireText(routine.title, u"title"_s, kTitleLimit, false);
    requireText(routine.note, u"note"_s, kNoteLimit, true);
    if (routine.exercises.isEmpty())
        throw ArgumentError(u"Routine must contain at least one exercise."_s);
    requireOrderedStamps(routine.createdAt, routine.updatedAt);
    QSet<QString> exerciseIds;
    // As with workouts, set ids must be unique across the whole routine, not just within one
    // exercise.
    QSet<QString> setIds;
    QList<RoutineExerciseTemplate> exercises;
    exercises.reserve(routine.exercises.size());
    for (qsizetype i = 0; i < routine.exercises.size(); ++i) {
        const RoutineExerciseTemplate &exercise = routine.exercises[i];
        if (exerciseIds.contains(exercise.id))
            throw ArgumentError(u"Duplicate routine exercise id: "_s + exercise.id);
        exerciseIds.insert(exercise.id);
        requireText(exercise.exerciseNameSnapshot, u"exerciseNameSnapshot"_s, kNameLimit, false);
        requireText(exercise.note, u"exerciseNote"_s, kNoteLimit, true);
        QList<RoutineSetTemplate> sets;
        sets.reserve(exercise.sets.size());
        for (qsizetype j = 0; j < exercise.sets.size(); ++j) {
            const RoutineSetTemplate &set = exercise.sets[j];
            if (setIds.contains(set.id))
                throw ArgumentError(u"Duplicate routine set id: "_s + set.id);
            setIds.insert(set.id);
            requireText(set.note, u"setNote"_s, kNoteLimit, true);
            RoutineSetTemplate renumbered = set;
            renumbered.orderIndex = int(j);
            sets.append(renumbered.validated());
        }
        RoutineExerciseTemplate renumbered = exercise;
        renumbered.orderIndex = int(i);
        renumbered.sets = std::move(sets);
        exercises.append(renumbered.validated());
    }
    Routine normalized = routine;
    // The list is assigned directly and not through a patch, so the finished routine has to be
    // validated explicitly before it is returned.
    normalized.exercises = sanitizeSupersets<RoutineExerciseTemplate, RoutineExerciseTemplatePatch>(exercises);
    return normalized.validated();
}

Exercise FitnessDataIntegrityService::validateExercise(const Exercise &exercise) const
{
    requireText(exercise.name, u"name"_s, kNameLimit, false);
    // A blank label passes; only an overlong one fails.
    requireText(exercise.customEquipmentLabel, u"customEquipmentLabel"_s, kNameLimit, true);
    requireOrderedStamps(exercise.createdAt, exercise.updatedAt);
    return exercise;
}

FitnessActivity FitnessDataIntegrityService::validateActivity(const FitnessActivity &activity) const
{
    requireText(activity.title, u"title"_s, kTitleLimit, true);
    requireText(activity.customTypeLabel, u"customTypeLabel"_s, kNameLimit, true);
    requireText(activity.note, u"note"_s, kNoteLimit, true);
    // Zero is refused, while exactly 24 hours is accepted.
    if (activity.duration <= Duration{0} || activity.duration > kLongestActivity)
        throw ArgumentError(QString(), u"duration"_s);
    requireOrderedStamps(activity.createdAt, activity.updatedAt);
    return activity;
}

StepDailyRecord FitnessDataIntegrityService::validateStepRecord(const StepDailyRecord &record) const
{
    if (record.steps < 0)
        throwFitnessRangeError(record.steps, u"steps"_s, 0, std::nullopt);
    // The sensor values are optional and checked only when present; zero is valid for them as it
    // is for the steps.
    if (record.sensorBaseline && *record.sensorBaseline < 0)
        throwFitnessRangeError(*record.sensorBaseline, u"sensorBaseline"_s, 0, std::nullopt);
    if (record.sensorTotal && *record.sensorTotal < 0)
        throwFitnessRangeError(*record.sensorTotal, u"sensorTotal"_s, 0, std::nullopt);
    return record;
}

StepDailyRecord FitnessDataIntegrityService::mergeStepRecord(const std::optional<StepDailyRecord> &stored,
                                                             const StepDailyRecord &incoming) const
{
    // Runs before the early return, so a day's first record is checked as well.
    validateStepRecord(incoming);
    if (!stored)
        return incoming;
    // Comparing updatedAt means something only between two versions of the same record, so a
    // mismatch is an error and not a choice between them.
    if (stored->userId != incoming.userId || stored->date != incoming.date)
        throw ArgumentError(u"Step records must belong to the same user and day."_s);
    validateStepRecord(*stored);
    // The later update wins whole; counts are neither added nor compared. With 5000 steps stored
    // at 10:00 and 4200 incoming from 10:05, the result is 4200. On equal stamps the incoming
    // record wins.
    if (incoming.updatedAt.isBefore(stored->updatedAt))
        return *stored;
    return incoming;
}

} // namespace vevuvi
