/*
 * Stands between the fitness domain and the local store. Reads check their arguments, fetch stored
 * models, unwrap the entities and put lists in a fixed order. Lookups and deletes by id go through
 * ownedBy, so another user's record behaves like a missing one. Saves store the checked or
 * normalized entity, and where a change is announced the event is built from that same entity.
 * Step saves add a queue, _stepLane, because they merge with what is already stored.
 */
#include "features/fitness/data/repositories/fitness_repository_impl.h"

#include "core/errors/core_error.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/fitness/data/datasources/fitness_local_data_source.h"
#include "features/fitness/data/models/fitness_model_codec.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The trim is for the test only: "  " is refused, while " u1 " passes and is used with its spaces.
void requireUser(const QString &userId)
{
    if (userId.trimmed().isEmpty())
        throw ArgumentError(u"The user id must not be blank."_s, u"userId"_s);
}

void requireId(const QString &id)
{
    if (id.trimmed().isEmpty())
        throw ArgumentError(u"The id must not be blank."_s, u"id"_s);
}

// Either bound may be missing, which leaves that side open. Equal bounds pass; only a "to" earlier
// than "from" is refused.
FitnessRange validRange(const QString &userId, const std::optional<DateTime> &from, const std::optional<DateTime> &to)
{
    requireUser(userId);
    if (from && to && to->isBefore(*from))
        throw ArgumentError(u"to cannot be before from."_s, u"to"_s);
    return FitnessRange{from, to};
}

// Entity has to be named by the caller, as it appears in no parameter; Model and Start are
// deduced.
template <typename Entity, typename Model, typename Start>
QList<Entity> newestFirst(const QList<Model> &models, Start startOf)
{
    QList<Entity> entities;
    entities.reserve(models.size());
    for (const Model &model : models)
        entities.append(model.entity);
    // The comparison asks whether b starts before a, which puts the latest first. The stable sort
    // keeps records with the same start in store order.
    std::stable_sort(entities.begin(), entities.end(),
                     [&](const Entity &a, const Entity &b) { return startOf(b).isBefore(startOf(a)); });
    return entities;
}

// The record when it belongs to the user.
template <typename Model>
auto ownedBy(const std::optional<Model> &model, const QString &userId) -> std::optional<decltype(model->entity)>
{
    // A wrong owner and a missing record give the same empty result, so a caller cannot learn that
    // the id exists for someone else.
    if (!model || model->entity.userId != userId)
        return std::nullopt;
    return model->entity;
}

} // namespace

FitnessRepositoryImpl::FitnessRepositoryImpl(std::shared_ptr<FitnessLocalDataSource> local,
                                             std::shared_ptr<const FitnessDataIntegrityService> rules,
                                             std::shared_ptr<EventDispatcher> dispatcher)
    : _local(std::move(local)), _rules(std::move(rules)), _dispatcher(std::move(dispatcher))
{
    // The members are checked, not the parameters, because the parameters have already been moved
    // from.
    requireNonNull(_local, u"local"_s);
    requireNonNull(_rules, u"rules"_s);
    requireNonNull(_dispatcher, u"dispatcher"_s);
    // The first step save waits on this future. Left open, it would block that save and all that
    // queue behind it.
    _stepLane.complete();
}

// The time of day is dropped, so 08:00 and 21:30 on one local day give the same id and repeated
// saves of a day name one entity.
QString FitnessRepositoryImpl::stepEntityId(const QString &userId, const DateTime &day)
{
    return userId + u"::"_s + FitnessModelCodec::localDay(day).toIso8601String();
}

// The arguments are taken by value because they must live in the coroutine while it waits. Callers
// store first and publish second, so an error thrown from here reaches the saver although the
// record is already written.
QCoro::Task<void> FitnessRepositoryImpl::publish(QString changeType, DateTime effectiveAt, QString entityId) const
{
    QCoro::Task<EventDispatchResult> dispatched = _dispatcher->dispatch(WellnessDataChangedEvent({
        .changeType = std::move(changeType),
        .entityId = std::move(entityId),
        .kind = WellnessDataKind::fitness,
        .effectiveAt = std::move(effectiveAt),
    }));
    // Waits for the dispatch to end; its result is not looked at.
    co_await std::move(dispatched);
}

QCoro::Task<QList<FitnessActivity>> FitnessRepositoryImpl::getActivities(QString userId, std::optional<DateTime> from,
                                                                         std::optional<DateTime> to)
{
    // This runs inside a coroutine, so an ArgumentError is held in the task and comes out when the
    // task is awaited.
    const FitnessRange range = validRange(userId, from, to);
    co_return newestFirst<FitnessActivity>(_local->getActivities(userId, range),
                                           [](const FitnessActivity &a) { return a.startedAt; });
}

QCoro::Task<std::optional<FitnessActivity>> FitnessRepositoryImpl::getActivityById(QString userId, QString id)
{
    requireUser(userId);
    requireId(id);
    // The store is asked by id alone; the owner is compared afterwards in ownedBy.
    co_return ownedBy(_local->getActivity(id), userId);
}

QCoro::Task<void> FitnessRepositoryImpl::saveActivity(FitnessActivity activity)
{
    // The entity checks itself first, then the rules see it. What the rules return is both stored
    // and announced.
    const FitnessActivity checked = _rules->validateActivity(activity.validated());
    _local->saveActivity(FitnessActivityModel{checked});
    co_await publish(u"activity_saved"_s, checked.startedAt, checked.id);
}

QCoro::Task<void> FitnessRepositoryImpl::deleteActivity(QString userId, QString id)
{
    requireUser(userId);
    requireId(id);
    // Read before deleting for two reasons: to check the owner, and to keep the start time, which
    // the event needs once the record is gone.
    const std::optional<FitnessActivity> stored = ownedBy(_local->getActivity(id), userId);
    // A missing or foreign record ends quietly, with no delete and no event.
    if (!stored)
        co_return;
    _local->deleteActivity(id);
    co_await publish(u"activity_deleted"_s, stored->startedAt, id);
}

QCoro::Task<QList<Exercise>> FitnessRepositoryImpl::getExercises(QString userId, bool includeArchived)
{
    requireUser(userId);
    QList<Exercise> exercises;
    for (const ExerciseModel &model : _local->getExercises(userId)) {
        if (includeArchived || !model.entity.archivedAt)
            exercises.append(model.entity);
    }
    // Lower case on both sides puts "bench" between "Arm" and "Curl". Names that differ only in
    // case keep store order.
    std::stable_sort(exercises.begin(), exercises.end(),
                     [](const Exercise &a, const Exercise &b) { return a.name.toLower() < b.name.toLower(); });
    co_return exercises;
}

// Deliberately free of co_await and co_return: either would make this a coroutine and move a
// validation error from the call into the task.
QCoro::Task<void> FitnessRepositoryImpl::saveExercise(Exercise exercise)
{
    // The rules throw from the call itself.
    return storeExercise(_rules->validateExercise(exercise.validated()));
}

// The coroutine half of saveExercise: a store error raised here lands in the task. No event is
// published.
QCoro::Task<void> FitnessRepositoryImpl::storeExercise(Exercise exercise)
{
    _local->saveExercise(ExerciseModel{std::move(exercise)});
    co_return;
}

QCoro::Task<QList<Routine>> FitnessRepositoryImpl::getRoutines(QString userId, bool includeArchived)
{
    requireUser(userId);
    QList<Routine> routines;
    for (const RoutineModel &model : _local->getRoutines(userId)) {
        if (includeArchived || !model.entity.archivedAt)
            routines.append(model.entity);
    }
    // Routines are ordered by last change, newest first, not by name as exercises are.
    std::stable_sort(routines.begin(), routines.end(),
                     [](const Routine &a, const Routine &b) { return b.updatedAt.isBefore(a.updatedAt); });
    co_return routines;
}

QCoro::Task<std::optional<Routine>> FitnessRepositoryImpl::getRoutineById(QString userId, QString id)
{
    requireUser(userId);
    requireId(id);
    co_return ownedBy(_local->getRoutine(id), userId);
}

QCoro::Task<void> FitnessRepositoryImpl::saveRoutine(Routine routine)
{
    // The rules throw from the call itself.
    return storeRoutine(_rules->normalizeRoutine(routine.validated()));
}

QCoro::Task<void> FitnessRepositoryImpl::storeRoutine(Routine routine)
{
    _local->saveRoutine(RoutineModel{std::move(routine)});
    co_return;
}

QCoro::Task<void> FitnessRepositoryImpl::deleteRoutine(QString userId, QString id)
{
    requireUser(userId);
    requireId(id);
    // The owner check is all that is needed from the stored routine; no event follows, so nothing
    // of it is kept.
    if (ownedBy(_local->getRoutine(id), userId))
        _local->deleteRoutine(id);
    co_return;
}

QCoro::Task<QList<WorkoutSession>>
FitnessRepositoryImpl::getWorkoutSessions(QString userId, std::optional<DateTime> from, std::optional<DateTime> to)
{
    const FitnessRange range = validRange(userId, from, to);
    co_return newestFirst<WorkoutSession>(_local->getWorkoutSessions(userId, range),
                                          [](const WorkoutSession &w) { return w.startedAt; });
}

QCoro::Task<std::optional<WorkoutSession>> FitnessRepositoryImpl::getWorkoutSessionById(QString userId, QString id)
{
    requireUser(userId);
    requireId(id);
    co_return ownedBy(_local->getWorkoutSession(id), userId);
}

QCoro::Task<void> FitnessRepositoryImpl::saveWorkoutSession(WorkoutSession session)
{
    // Normalizing may change the session, so the store and the event both use the result and not
    // the argument.
    const WorkoutSession normalized = _rules->normalizeWorkout(session.validated());
    _local->saveWorkoutSession(WorkoutSessionModel{normalized});
    co_await publish(u"workout_saved"_s, normalized.startedAt, normalized.id);
}

QCoro::Task<void> FitnessRepositoryImpl::deleteWorkoutSession(QString userId, QString id)
{
    requireUser(userId);
    requireId(id);
    const std::optional<WorkoutSession> stored = ownedBy(_local->getWorkoutSession(id), userId);
    if (!stored)
        co_return;
    _local->deleteWorkoutSession(id);
    co_await publish(u"workout_deleted"_s, stored->startedAt, id);
}

QCoro::Task<QList<StepDailyRecord>> FitnessRepositoryImpl::getStepRecords(QString userId, std::optional<DateTime> from,
                                                                          std::optional<DateTime> to)
{
    const FitnessRange range = validRange(userId, from, to);
    co_return newestFirst<StepDailyRecord>(_local->getStepRecords(userId, range),
                                           [](const StepDailyRecord &r) { return r.date; });
}

QCoro::Task<std::optional<StepDailyRecord>> FitnessRepositoryImpl::getStepRecordForDay(QString userId, DateTime day)
{
    requireUser(userId);
    // The lookup already names the user and the day, so ownedBy is not needed.
    const std::optional<StepDailyRecordModel> model = _local->getStepRecordForDay(userId, day);
    co_return model ? std::optional<StepDailyRecord>(model->entity) : std::nullopt;
}

// A QCoro task runs at once up to its first wait, so a save takes its place in the lane during the
// call itself.
QCoro::Task<void> FitnessRepositoryImpl::saveStepRecord(StepDailyRecord record)
{
    // Joins the lane: this write starts once the one before it has ended, however it ended.
    SharedFuture<void> previous = _stepLane;
    SharedFuture<void> done;
    // Reading the old lane and putting in the new one must happen without a wait between them.
    // With saves A, B and C, B waits on A's future and C on B's; a wait in between could let two
    // saves follow the same one.
    _stepLane = done;
    co_await previous;
    // The error is held back until the lane is released, and only then passed on to this caller.
    std::exception_ptr failure;
    try {
        co_await writeSteps(std::move(record));
    } catch (...) {
        failure = std::current_exception();
    }
    // Has to be reached on success and on failure alike, or later step saves would wait forever.
    done.complete();
    if (failure)
        std::rethrow_exception(failure);
}

// Call only while holding the lane: the stored record read here must still be current when the
// merged one is written. The announcement is awaited inside the lane too, so the next save starts
// after it.
QCoro::Task<void> FitnessRepositoryImpl::writeSteps(StepDailyRecord record)
{
    requireUser(record.userId);
    const StepDailyRecord incoming = record.validated();
    const std::optional<StepDailyRecordModel> stored = _local->getStepRecordForDay(incoming.userId, incoming.date);
    // With no record for the day the rules get an empty first argument, so they also handle the
    // first save of a day.
    const StepDailyRecord merged =
        _rules->mergeStepRecord(stored ? std::optional<StepDailyRecord>(stored->entity) : std::nullopt, incoming);
    _local->saveStepRecord(StepDailyRecordModel{merged});
    co_await publish(u"steps_saved"_s, merged.date, stepEntityId(merged.userId, merged.date));
}

QCoro::Task<QList<WalkingSession>>
FitnessRepositoryImpl::getWalkingSessions(QString userId, std::optional<DateTime> from, std::optional<DateTime> to)
{
    const FitnessRange range = validRange(userId, from, to);
    co_return newestFirst<WalkingSession>(_local->getWalkingSessions(userId, range),
                                          [](const WalkingSession &w) { return w.startedAt; });
}

QCoro::Task<std::optional<WalkingSession>> FitnessRepositoryImpl::getWalkingSessionById(QString userId, QString id)
{
    requireUser(userId);
    requireId(id);
    co_return ownedBy(_local->getWalkingSession(id), userId);
}

QCoro::Task<void> FitnessRepositoryImpl::saveWalkingSession(WalkingSession session)
{
    // For a walk the checks are this one and the entity's own validated(), both done before the
    // store is touched.
    requireUser(session.userId);
    const WalkingSession checked = session.validated();
    _local->saveWalkingSession(WalkingSessionModel{checked});
    co_await publish(u"walking_session_saved"_s, checked.startedAt, checked.id);
}

QCoro::Task<void> FitnessRepositoryImpl::deleteWalkingSession(QString userId, QString id)
{
    requireUser(userId);
    requireId(id);
    const std::optional<WalkingSession> stored = ownedBy(_local->getWalkingSession(id), userId);
    if (!stored)
        co_return;
    _local->deleteWalkingSession(id);
    co_await publish(u"walking_session_deleted"_s, stored->startedAt, id);
}

QCoro::Task<std::optional<FitnessSettings>> FitnessRepositoryImpl::getSettings(QString userId)
{
    requireUser(userId);
    const std::optional<FitnessSettingsModel> model = _local->getSettings(userId);
    // No stored settings give an empty result, not defaults; the caller decides what to use then.
    co_return model ? std::optional<FitnessSettings>(model->entity) : std::nullopt;
}

QCoro::Task<void> FitnessRepositoryImpl::saveSettings(FitnessSettings settings)
{
    // A failed check is held in the task, unlike in saveExercise. No event is published.
    _local->saveSettings(FitnessSettingsModel{settings.validated()});
    co_return;
}

WatchHandle FitnessRepositoryImpl::watchCalendarChanges(std::function<void()> onChange)
{
    // The callback moves on to the data source and the handle goes straight to the caller; the
    // repository keeps neither.
    return _local->watchCalendarChanges(std::move(onChange));
}

} // namespace vevuvi
