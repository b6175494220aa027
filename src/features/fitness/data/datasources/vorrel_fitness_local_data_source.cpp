/*
 * Keeps the fitness records in named boxes of the app database and answers reads by user, by id
 * and by time range. Activities, exercises, routines, workouts, walks and steps go through model
 * boxes with indexes set up in the constructor; settings are read and written on the database
 * directly. A day's steps live twice, as a full record and as a small summary, and reads merge the
 * two by their update time. Step and settings reads can also write: they remove surplus summaries
 * and bring the two settings keys into line. A write through a model box is followed by a flush of
 * that same box's name.
 */
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"

#include "core/database/app_database.h"
#include "core/shared/uuid_service.h"
#include "core/sync/sync_entity_registry.h"
#include "features/fitness/data/models/fitness_model_codec.h"

#include <QHash>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A box name serves both to build the model box and to flush it, so the two uses must stay the
// same constant. The settings have no model box.
const QString kActivities = u"vevuvi_fitness_activities"_s;
const QString kExercises = u"vevuvi_fitness_exercises"_s;
const QString kRoutines = u"vevuvi_fitness_routines"_s;
const QString kWorkouts = u"vevuvi_fitness_workout_sessions"_s;
const QString kSettings = u"vevuvi_fitness_settings"_s;
const QString kStepRecords = u"vevuvi_fitness_step_records"_s;
const QString kStepSummaries = u"vevuvi_fitness_step_summaries"_s;
const QString kWalks = u"vevuvi_fitness_walking_sessions"_s;

// A stored map read by the model's reader; a value that is not a map is no record, a map the
// reader refuses is left out by the box.
template <typename Model>
std::optional<Model> decoded(const Value &stored)
{
    // A value that is no map ends here as nullopt; what fromMap throws is passed on to whoever
    // called.
    const std::optional<ValueMap> map = FitnessModelCodec::safeMap(&stored);
    if (!map)
        return std::nullopt;
    return Model::fromMap(*map);
}

// [from, to] as the half-open places of a range index.
std::pair<qint64, qint64> places(const FitnessRange &range)
{
    const qint64 from = range.from ? range.from->microsecondsSinceEpoch() : std::numeric_limits<qint64>::min();
    qint64 to = std::numeric_limits<qint64>::max();
    // Adding one turns the included end into an excluded one: 1000 to 2000 becomes [1000, 2001),
    // which still holds 2000. An end already at the largest value is left as it is, since adding
    // one would overflow.
    if (range.to && range.to->microsecondsSinceEpoch() < to)
        to = range.to->microsecondsSinceEpoch() + 1;
    return {from, to};
}

// The time index holds the records of the whole box, so the user is compared while walking. byTime
// must be the number that addRangeIndex gave for this very box.
template <typename Model, typename Moment>
QList<Model> userRange(const ModelBox<Model> &box, int byTime, const QString &userId, const FitnessRange &range,
                       Moment userOf)
{
    QList<Model> models;
    const auto [from, to] = places(range);
    box.forEachInRange(byTime, from, to, [&](const QString &, const Model &model) {
        if (userOf(model) == userId)
            models.append(model);
    });
    return models;
}

bool newerSummaryFirst(const FitnessStepSummaryModel &a, const FitnessStepSummaryModel &b)
{
    // The id settles equal times, so the choice does not depend on the order in which summaries
    // are met and the step methods agree on which one to keep.
    if (!a.updatedAt.isAtSameMomentAs(b.updatedAt))
        return a.updatedAt.isAfter(b.updatedAt);
    return a.id < b.id;
}

// The stored record, or the day's summary where it is newer or the record is missing.
std::optional<StepDailyRecordModel> merged(std::optional<StepDailyRecordModel> record,
                                           const std::optional<FitnessStepSummaryModel> &summary)
{
    // The comparison is strict, so a tie keeps the record: with both at 10:00 the record stays,
    // with the summary at 10:01 the summary replaces it whole. The result is empty only when both
    // are missing.
    if (summary && (!record || record->entity.updatedAt.isBefore(summary->updatedAt)))
        return StepDailyRecordModel{summary->toRecord()};
    return record;
}

} // namespace

QString VorrelFitnessLocalDataSource::settingsRecordKey()
{
    return QString::fromUtf16(SyncRecordIds::fitnessSettings);
}

QString VorrelFitnessLocalDataSource::legacySettingsKey(const QString &userId)
{
    // For the user id u1 this gives fitness_settings::u1.
    return u"fitness_settings::"_s + userId;
}

VorrelFitnessLocalDataSource::VorrelFitnessLocalDataSource(std::shared_ptr<AppDatabase> database,
                                                           std::shared_ptr<UuidService> uuids)
    : _database(std::move(database)), _uuids(std::move(uuids))
{
    // Captured by copy in the index functions below, because the boxes keep using those after the
    // constructor has returned.
    const auto at = [](const DateTime &moment) { return std::optional<qint64>(moment.microsecondsSinceEpoch()); };
    _activities.box =
        std::make_unique<ModelBox<FitnessActivityModel>>(_database, kActivities, &decoded<FitnessActivityModel>);
    _activities.byTime =
        _activities.box->addRangeIndex([at](const FitnessActivityModel &m) { return at(m.entity.startedAt); });
    _exercises.box = std::make_unique<ModelBox<ExerciseModel>>(_database, kExercises, &decoded<ExerciseModel>);
    _exercises.byUser =
        _exercises.box->addIndex([](const ExerciseModel &m) { return std::optional<QString>(m.entity.userId); });
    _routines.box = std::make_unique<ModelBox<RoutineModel>>(_database, kRoutines, &decoded<RoutineModel>);
    _routines.byUser =
        _routines.box->addIndex([](const RoutineModel &m) { return std::optional<QString>(m.entity.userId); });
    _workouts.box =
        std::make_unique<ModelBox<WorkoutSessionModel>>(_database, kWorkouts, &decoded<WorkoutSessionModel>);
    _workouts.byTime =
        _workouts.box->addRangeIndex([at](const WorkoutSessionModel &m) { return at(m.entity.startedAt); });
    _walks.box = std::make_unique<ModelBox<WalkingSessionModel>>(_database, kWalks, &decoded<WalkingSessionModel>);
    _walks.byTime = _walks.box->addRangeIndex([at](const WalkingSessionModel &m) { return at(m.entity.startedAt); });
    _steps.box =
        std::make_unique<ModelBox<StepDailyRecordModel>>(_database, kStepRecords, &decoded<StepDailyRecordModel>);
    // Steps and summaries are indexed by their day, not by when they were updated; the merge in
    // getStepRecords relies on both indexes using the same instant for a day.
    _steps.byTime = _steps.box->addRangeIndex([at](const StepDailyRecordModel &m) { return at(m.entity.date); });
    _summaries.box = std::make_unique<ModelBox<FitnessStepSummaryModel>>(_database, kStepSummaries,
                                                                         &decoded<FitnessStepSummaryModel>);
    _summaries.byTime = _summaries.box->addRangeIndex([at](const FitnessStepSummaryModel &m) { return at(m.date); });
}

VorrelFitnessLocalDataSource::~VorrelFitnessLocalDataSource() = default;

QList<FitnessActivityModel> VorrelFitnessLocalDataSource::getActivities(const QString &userId,
                                                                        const FitnessRange &range) const
{
    return userRange(*_activities.box, _activities.byTime, userId, range,
                     [](const FitnessActivityModel &m) { return m.entity.userId; });
}

std::optional<FitnessActivityModel> VorrelFitnessLocalDataSource::getActivity(const QString &id) const
{
    return _activities.box->get(id);
}

void VorrelFitnessLocalDataSource::saveActivity(const FitnessActivityModel &model)
{
    // The entity's id is the key, so saving an activity again under its id lands on the same
    // record. The flush has to follow the put, or this write would not be covered by it.
    _activities.box->put(model.entity.id, Value(model.toMap()));
    _database->flush(kActivities);
}

void VorrelFitnessLocalDataSource::deleteActivity(const QString &id)
{
    _activities.box->remove(id);
    _database->flush(kActivities);
}

QList<ExerciseModel> VorrelFitnessLocalDataSource::getExercises(const QString &userId) const
{
    // The index by user hands over the user's own exercises without a walk through the box.
    return _exercises.box->slice(_exercises.byUser, userId);
}

void VorrelFitnessLocalDataSource::saveExercise(const ExerciseModel &model)
{
    _exercises.box->put(model.entity.id, Value(model.toMap()));
    _database->flush(kExercises);
}

QList<RoutineModel> VorrelFitnessLocalDataSource::getRoutines(const QString &userId) const
{
    return _routines.box->slice(_routines.byUser, userId);
}

std::optional<RoutineModel> VorrelFitnessLocalDataSource::getRoutine(const QString &id) const
{
    return _routines.box->get(id);
}

void VorrelFitnessLocalDataSource::saveRoutine(const RoutineModel &model)
{
    _routines.box->put(model.entity.id, Value(model.toMap()));
    _database->flush(kRoutines);
}

void VorrelFitnessLocalDataSource::deleteRoutine(const QString &id)
{
    _routines.box->remove(id);
    _database->flush(kRoutines);
}

QList<WorkoutSessionModel> VorrelFitnessLocalDataSource::getWorkoutSessions(const QString &userId,
                                                                            const FitnessRange &range) const
{
    return userRange(*_workouts.box, _workouts.byTime, userId, range,
                     [](const WorkoutSessionModel &m) { return m.entity.userId; });
}

std::optional<WorkoutSessionModel> VorrelFitnessLocalDataSource::getWorkoutSession(const QString &id) const
{
    return _workouts.box->get(id);
}

void VorrelFitnessLocalDataSource::saveWorkoutSession(const WorkoutSessionModel &model)
{
    _workouts.box->put(model.entity.id, Value(model.toMap()));
    _database->flush(kWorkouts);
}

void VorrelFitnessLocalDataSource::deleteWorkoutSession(const QString &id)
{
    _workouts.box->remove(id);
    _database->flush(kWorkouts);
}

QList<FitnessStepSummaryModel> VorrelFitnessLocalDataSource::summariesOf(const QString &userId,
                                                                         const DateTime &day) const
{
    // A kept summary holds its day as the instant of its local midnight: the day's summaries are
    // the one place of the time index.
    const qint64 midnight = FitnessModelCodec::localDay(day).microsecondsSinceEpoch();
    // The range [midnight, midnight + 1) is one microsecond wide, so it holds exactly the
    // summaries stored at that instant, of whichever user; the callback then picks the asked one.
    // What is collected are copies, which stay usable after the box changes.
    QList<FitnessStepSummaryModel> summaries;
    _summaries.box->forEachInRange(_summaries.byTime, midnight, midnight + 1,
                                   [&](const QString &, const FitnessStepSummaryModel &summary) {
                                       if (summary.userId == userId)
                                           summaries.append(summary);
                                   });
    std::sort(summaries.begin(), summaries.end(), &newerSummaryFirst);
    return summaries;
}

QList<StepDailyRecordModel> VorrelFitnessLocalDataSource::getStepRecords(const QString &userId,
                                                                         const FitnessRange &range)
{
    // Kept records and summaries hold their day as the local midnight it was read as, so the
    // instant names the day; both indexes walk by it.
    const auto [from, to] = places(range);
    QList<StepDailyRecordModel> records;
    // Maps the instant of a day to the position of its record in the list, so that a summary finds
    // its record without a search. The position is taken before the append: the first record gets
    // 0.
    QHash<qint64, qsizetype> slotOf;
    _steps.box->forEachInRange(_steps.byTime, from, to, [&](const QString &, const StepDailyRecordModel &m) {
        if (m.entity.userId != userId)
            return;
        slotOf.insert(m.entity.date.microsecondsSinceEpoch(), records.size());
        records.append(m);
    });

    // The summaries of a day come one after another: the newest stays, the others go.
    QStringList duplicates;
    // Points at a model handed out by the box, not at a copy, so the box must not be changed until
    // the last settle() has run.
    const FitnessStepSummaryModel *best = nullptr;
    // Closes a finished day by merging its newest summary into the result, then clears best, so a
    // second call does nothing.
    const auto settle = [&] {
        if (!best)
            return;
        const auto found = slotOf.constFind(best->date.microsecondsSinceEpoch());
        // A day known only from its summary goes to the end of the list: records for days 1 and 3
        // with a summary for day 2 come out as 1, 3, 2. Both merges may be dereferenced, since a
        // summary is present in each.
        if (found == slotOf.cend())
            records.append(*merged(std::nullopt, *best));
        else
            records[*found] = *merged(records[*found], *best);
        best = nullptr;
    };
    _summaries.box->forEachInRange(_summaries.byTime, from, to,
                                   [&](const QString &, const FitnessStepSummaryModel &summary) {
                                       if (summary.userId != userId)
                                           return;
                                       // Summaries of other users have been skipped by now, so
                                       // they do not split a run of the same day. With updates at
                                       // 9:00, 11:00 and 10:00, the second displaces the first and
                                       // the third is dropped, leaving 11:00 as best.
                                       if (best && best->date.isAtSameMomentAs(summary.date)) {
                                           if (newerSummaryFirst(summary, *best)) {
                                               duplicates.append(best->id);
                                               best = &summary;
                                           } else {
                                               duplicates.append(summary.id);
                                           }
                                           return;
                                       }
                                       settle();
                                       best = &summary;
                                   });
    // The walk settles a day only when the next one begins, so the last day is still open here.
    settle();
    if (!duplicates.isEmpty()) {
        // Removed after the walk, as the walk and best both depend on the box staying unchanged.
        // With no duplicates the read writes nothing.
        _summaries.box->removeAll(duplicates);
        _database->flush(kStepSummaries);
    }
    return records;
}

std::optional<StepDailyRecordModel> VorrelFitnessLocalDataSource::getStepRecordForDay(const QString &userId,
                                                                                      const DateTime &day)
{
    const QString key = StepDailyRecordModel::storageKey(userId, FitnessModelCodec::localDay(day));
    std::optional<StepDailyRecordModel> record = _steps.box->get(key);
    // The key is built from the user and the day, yet the stored record names its own user, and
    // that one decides.
    if (record && record->entity.userId != userId)
        record = std::nullopt;
    const QList<FitnessStepSummaryModel> summaries = summariesOf(userId, day);
    if (summaries.size() > 1) {
        QStringList duplicates;
        // Starts at 1 because the list is sorted newest first and entry 0 is the one to keep.
        for (qsizetype i = 1; i < summaries.size(); ++i)
            duplicates.append(summaries[i].id);
        _summaries.box->removeAll(duplicates);
        _database->flush(kStepSummaries);
    }
    return merged(std::move(record),
                  summaries.isEmpty() ? std::nullopt : std::optional<FitnessStepSummaryModel>(summaries.first()));
}

void VorrelFitnessLocalDataSource::saveStepRecord(const StepDailyRecordModel &model)
{
    const QString key = model.storageKey();
    _steps.box->put(key, Value(model.toMap()));
    // The record is flushed before the summary is touched. If the work stops in between, a later
    // read still compares the two update times and takes the newer side.
    _database->flush(kStepRecords);

    const StepDailyRecord &record = model.entity;
    const QList<FitnessStepSummaryModel> summaries = summariesOf(record.userId, record.date);
    // An equal time counts for the record, in line with merged(). A record of 5000 steps from
    // 10:00 against a summary of 6000 from 10:05 leaves the summary at 6000 and 10:05; a record
    // from 10:05 would set it to 5000.
    const bool recordWins = summaries.isEmpty() || !record.updatedAt.isBefore(summaries.first().updatedAt);
    // The newest summary's id is reused, and a new one is generated only for a day without any.
    // With no summaries recordWins is true, so first() is never asked of an empty list.
    FitnessStepSummaryModel next{.id = summaries.isEmpty() ? _uuids->generate() : summaries.first().id,
                                 .userId = record.userId,
                                 .date = record.date,
                                 .steps = recordWins ? record.steps : summaries.first().steps,
                                 .updatedAt = recordWins ? record.updatedAt : summaries.first().updatedAt};
    QStringList others;
    for (const FitnessStepSummaryModel &summary : summaries) {
        if (summary.id != next.id)
            others.append(summary.id);
    }
    // The day's one summary and the removal of any other in one store call.
    _summaries.box->write({{next.id, Value(next.toMap())}}, others);
    _database->flush(kStepSummaries);
}

QList<WalkingSessionModel> VorrelFitnessLocalDataSource::getWalkingSessions(const QString &userId,
                                                                            const FitnessRange &range) const
{
    return userRange(*_walks.box, _walks.byTime, userId, range,
                     [](const WalkingSessionModel &m) { return m.entity.userId; });
}

std::optional<WalkingSessionModel> VorrelFitnessLocalDataSource::getWalkingSession(const QString &id) const
{
    return _walks.box->get(id);
}

void VorrelFitnessLocalDataSource::saveWalkingSession(const WalkingSessionModel &model)
{
    _walks.box->put(model.entity.id, Value(model.toMap()));
    _database->flush(kWalks);
}

void VorrelFitnessLocalDataSource::deleteWalkingSession(const QString &id)
{
    _walks.box->remove(id);
    _database->flush(kWalks);
}

std::optional<FitnessSettingsModel> VorrelFitnessLocalDataSource::getSettings(const QString &userId)
{
    const Value recordKey(settingsRecordKey());
    const Value legacyKey(legacySettingsKey(userId));
    // The fixed key goes before the per-user one, which is read only when the fixed key holds
    // nothing.
    const std::optional<Value> atRecordKey = _database->get(kSettings, recordKey);
    const std::optional<Value> stored = atRecordKey ? atRecordKey : _database->get(kSettings, legacyKey);
    if (!stored)
        return std::nullopt;
    std::optional<FitnessSettingsModel> model;
    // A stored value that cannot be read counts as no settings. The return comes before the writes
    // below, so that value stays as it was. Failures of the database reads above are outside the
    // try and reach the caller.
    try {
        if (std::optional<FitnessSettingsModel> read = decoded<FitnessSettingsModel>(*stored))
            model = std::move(read);
    } catch (...) {
        return std::nullopt;
    }
    if (!model)
        return std::nullopt;
    // One person's settings per scope: read by another user they become that user's.
    model->entity.userId = userId;
    // Built after the user id is set, so the comparisons below also notice a change of user.
    const Value wanted(model->toMap());
    bool wrote = false;
    // Written only where the stored value differs, so repeated reads by one user settle into no
    // writes. When only the per-user key held settings, this adds them under the fixed key.
    if (!atRecordKey || !(*atRecordKey == wanted)) {
        _database->put(kSettings, recordKey, wanted);
        wrote = true;
    }
    // Read anew, as the lookup above skips this key when the fixed one has a value.
    const std::optional<Value> atLegacyKey = _database->get(kSettings, legacyKey);
    if (!atLegacyKey || !(*atLegacyKey == wanted)) {
        _database->put(kSettings, legacyKey, wanted);
        wrote = true;
    }
    if (wrote)
        _database->flush(kSettings);
    return model;
}

void VorrelFitnessLocalDataSource::saveSettings(const FitnessSettingsModel &model)
{
    // Both keys get the same map, which is what getSettings compares them against on the next
    // read.
    const Value map(model.toMap());
    _database->put(kSettings, Value(settingsRecordKey()), map, true);
    _database->put(kSettings, Value(legacySettingsKey(model.entity.userId)), map, true);
}

WatchHandle VorrelFitnessLocalDataSource::watchCalendarChanges(std::function<void()> onChange)
{
    // The three watchers share one callback, which must hold a function: calling an empty
    // std::function throws.
    auto told = std::make_shared<std::function<void()>>(std::move(onChange));
    auto routines = std::make_shared<WatchHandle>(_routines.box->watchChanges([told](const auto &) { (*told)(); }));
    auto activities = std::make_shared<WatchHandle>(_activities.box->watchChanges([told](const auto &) { (*told)(); }));
    auto workouts = std::make_shared<WatchHandle>(_workouts.box->watchChanges([told](const auto &) { (*told)(); }));
    // The lambda owns the three watch handles jointly, so they live as long as it does, and
    // cancelling ends the watch on the three boxes together.
    return WatchHandle([routines, activities, workouts] {
        routines->cancel();
        activities->cancel();
        workouts->cancel();
    });
}

} // namespace vevuvi
