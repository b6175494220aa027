/*
 * Pure calculations over workout sessions and routines: nothing here stores or loads data, so
 * callers pass in the sessions and keep the results. Earlier sessions yield the last performance
 * for an exercise, a session's lifted volume, or the unfinished workout to resume along with
 * whether to ask first. The builder goes the other way and turns a routine into a new in-progress
 * session. A set counts as done here only when it has a completion time.
 */
#include "features/fitness/domain/services/workout_services.h"

#include "core/shared/uuid_service.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace vevuvi {

std::vector<std::pair<QString, PreviousExercisePerformance>>
WorkoutHistoryAnalyzer::previousByExercise(const QList<WorkoutSession> &sessions,
                                           const std::optional<QString> &excludeSessionId) const
{
    // Points into `sessions` to avoid copying whole workouts for the sort, so the list must stay
    // unchanged until the loop below ends.
    QList<const WorkoutSession *> completed;
    for (const WorkoutSession &session : sessions) {
        if (session.status == WorkoutSessionStatus::completed && (!excludeSessionId || session.id != *excludeSessionId))
            completed.append(&session);
    }
    // Newest start first, which lets the first hit for an exercise be the final one. Being stable,
    // the sort leaves workouts with the same start in the caller's order.
    std::stable_sort(completed.begin(), completed.end(), [](const WorkoutSession *a, const WorkoutSession *b) {
        return a->startedAt.isAfter(b->startedAt);
    });
    std::vector<std::pair<QString, PreviousExercisePerformance>> found;
    QSet<QString> seen;
    for (const WorkoutSession *session : std::as_const(completed)) {
        for (const WorkoutExercise &exercise : session->exercises) {
            if (seen.contains(exercise.exerciseId))
                continue;
            PreviousExercisePerformance done;
            for (const WorkoutSet &set : exercise.sets) {
                if (set.completedAt)
                    done.sets.append(set);
            }
            // Leaves the exercise unseen when none of its sets were done, so a later entry or an
            // older workout can still supply it.
            if (done.sets.isEmpty())
                continue;
            seen.insert(exercise.exerciseId);
            found.emplace_back(exercise.exerciseId, std::move(done));
        }
    }
    return found;
}

double WorkoutMetricsCalculator::completedVolumeKg(const WorkoutSession &session) const
{
    double volume = 0.0;
    for (const WorkoutExercise &exercise : session.exercises) {
        for (const WorkoutSet &set : exercise.sets) {
            // A set lacking weight or repetitions adds nothing: 60 kg × 10 and 62.5 kg × 8 give
            // 1100, and a done set with repetitions alone leaves that unchanged.
            if (set.completedAt && set.weightKg && set.reps)
                volume += *set.weightKg * *set.reps;
        }
    }
    return volume;
}

std::optional<WorkoutSession>
FitnessWorkoutRecoveryService::mostRecentInProgress(const QList<WorkoutSession> &sessions) const
{
    const WorkoutSession *latest = nullptr;
    for (const WorkoutSession &session : sessions) {
        // The strict comparison keeps the first of several sessions with the same update time.
        if (session.status == WorkoutSessionStatus::inProgress
            && (!latest || session.updatedAt.isAfter(latest->updatedAt)))
            latest = &session;
    }
    return latest ? std::optional<WorkoutSession>(*latest) : std::nullopt;
}

bool FitnessWorkoutRecoveryService::requiresConfirmation(const WorkoutSession &session, const DateTime &now) const
{
    // Both times become local before their dates are compared, because the day boundary meant here
    // is the user's midnight.
    const DateTime started = session.startedAt.toLocal();
    const DateTime today = now.toLocal();
    const bool sameDay =
        started.year() == today.year() && started.month() == today.month() && started.day() == today.day();
    // Negative when the session was updated after `now`, which passes as recent. A workout begun
    // at 23:50 needs confirmation at 00:10 however short the idle time, since the dates differ.
    const Duration idle{now.microsecondsSinceEpoch() - session.updatedAt.microsecondsSinceEpoch()};
    return !(sameDay && idle < _inactivityThreshold);
}

WorkoutSession RoutineWorkoutBuilder::build(const Routine &routine, const DateTime &now, const UuidService &uuids) const
{
    QHash<QString, QString> groups;
    QList<WorkoutExercise> exercises;
    for (qsizetype i = 0; i < routine.exercises.size(); ++i) {
        const RoutineExerciseTemplate &planned = routine.exercises[i];
        WorkoutExercise exercise{.id = uuids.generateSortable(),
                                 .exerciseId = planned.exerciseId,
                                 .exerciseNameSnapshot = planned.exerciseNameSnapshot,
                                 .measurementTypeSnapshot = planned.measurementTypeSnapshot,
                                 .orderIndex = int(i),
                                 .restSeconds = planned.restSeconds,
                                 .note = planned.note};
        if (planned.supersetGroupId) {
            // The first exercise of a planned group draws a new id and later ones reuse it, so a
            // superset stays together without sharing its id with the routine or with other
            // workouts built from it.
            auto group = groups.find(*planned.supersetGroupId);
            if (group == groups.end())
                group = groups.insert(*planned.supersetGroupId, uuids.generateSortable());
            exercise.supersetGroupId = *group;
        }
        for (qsizetype j = 0; j < planned.sets.size(); ++j)
            exercise.sets.append(
                WorkoutSet{.id = uuids.generateSortable(), .orderIndex = int(j), .type = planned.sets[j].type});
        exercises.append(std::move(exercise));
    }
    return WorkoutSession{.id = uuids.generateSortable(),
                          .userId = routine.userId,
                          .title = routine.title,
                          .startedAt = now,
                          .status = WorkoutSessionStatus::inProgress,
                          .origin = WorkoutSessionOrigin::routine,
                          .sourceRoutineId = routine.id,
                          .exercises = std::move(exercises),
                          .note = routine.note,
                          .createdAt = now,
                          .updatedAt = now};
}

} // namespace vevuvi
