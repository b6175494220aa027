// The fitness repository over a store in a temporary folder: ranges, keyed reads and deletes,
// what the rules refuse or renumber, step days with their summaries and their one lane,
// settings keys, the announcements and what another writer puts into the boxes.
#include "features/fitness/data/repositories/fitness_repository_impl.h"

#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "core/shared/shared_future.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// Runs the repository over a local data source and a store opened by the fixture, and checks its
// effects through later reads, through the raw boxes named here and through the announcements
// gathered in heard. Writing to a box directly lets a test plant a record, a rival summary or a
// damaged value and see what the next read makes of it. wait() runs a task to its end and passes
// on its error, while pumpTurns() lets unfinished tasks move on without waiting for them. Two
// parameterised suites repeat one set of checks over the ranged reads and over the refused writes.
const QString kSettings = u"vevuvi_fitness_settings"_s;
const QString kSummaries = u"vevuvi_fitness_step_summaries"_s;
const QString kStepRecords = u"vevuvi_fitness_step_records"_s;
const QString kActivities = u"vevuvi_fitness_activities"_s;
// Local midnight, so it serves both as a moment for timed records and as the day of a step record.
const DateTime march21 = DateTime::local(2024, 3, 21);

// The user defaults to the one whose records the tests read; naming another user makes a record
// that those reads must leave out.
FitnessActivity activity(const QString &id, const DateTime &start, const QString &user = u"u-1"_s)
{
    return FitnessActivity{.id = id,
                           .userId = user,
                           .type = FitnessActivityType::running,
                           .startedAt = start,
                           .duration = 30min,
                           .createdAt = start,
                           .updatedAt = start};
}

// The order is given to the exercise and to its one set alike. The ids of the set and of the
// catalogue exercise are derived from the exercise's own id, so they differ between exercises.
WorkoutExercise exerciseAt(const QString &id, int order, std::optional<QString> group = std::nullopt)
{
    return WorkoutExercise{.id = id,
                           .exerciseId = u"e-"_s + id,
                           .exerciseNameSnapshot = u"Squat"_s,
                           .orderIndex = order,
                           .sets = {WorkoutSet{.id = id + u"-s"_s, .orderIndex = order}},
                           .supersetGroupId = std::move(group)};
}

WorkoutSession workout(const QString &id, const DateTime &start, QList<WorkoutExercise> exercises = {})
{
    return WorkoutSession{.id = id,
                          .userId = u"u-1"_s,
                          .title = u"Legs"_s,
                          .startedAt = start,
                          .status = WorkoutSessionStatus::inProgress,
                          .exercises = std::move(exercises),
                          .createdAt = start,
                          .updatedAt = start};
}

// The day moves only updatedAt, in steps of 24 hours from 21 March, and so decides the place in a
// list sorted by update. One exercise is included because a routine without any is refused.
Routine routine(const QString &id, int day, bool archived)
{
    return Routine{.id = id,
                   .userId = u"u-1"_s,
                   .title = id,
                   .exercises = {RoutineExerciseTemplate{
                       .id = id + u"-x"_s, .exerciseId = u"e"_s, .exerciseNameSnapshot = u"Squat"_s}},
                   .createdAt = march21,
                   .updatedAt = march21.add(std::chrono::hours(24 * day)),
                   .archivedAt = archived ? std::optional<DateTime>(march21) : std::nullopt};
}

WalkingSession walk(const QString &id, const DateTime &start)
{
    return WalkingSession{.id = id,
                          .userId = u"u-1"_s,
                          .startedAt = start,
                          .endedAt = start.add(20min),
                          .activeDuration = 20min,
                          .steps = 2000,
                          .createdAt = start,
                          .updatedAt = start};
}

// The day is fixed at 21 March; updatedAt tells how recent the count is, which decides between
// rival counts for that day.
StepDailyRecord steps(qint64 count, const DateTime &updatedAt, const QString &user = u"u-1"_s)
{
    return StepDailyRecord{.userId = user, .date = march21, .steps = count, .updatedAt = updatedAt};
}

// Each test gets its own store, dispatcher and repository. The data source and the repository are
// made in SetUp and not as member initialisers, because they need the database that initialize()
// opens.
class FitnessRepositoryImplTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Registered before the repository exists, so no announcement can be missed.
        dispatcher->registerHandler<WellnessDataChangedEvent>(
            EventHandlerKey{this, u"record"_s}, [this](const WellnessDataChangedEvent &event) -> QCoro::Task<void> {
                EXPECT_EQ(event.kind(), WellnessDataKind::fitness);
                // Noted before the wait below, so an announcement that is being held already
                // counts as heard.
                heard.append(event.changeType() + u' ' + event.entityId());
                if (hold) {
                    // The coroutine needs its own copy: a test may reset hold while this handler
                    // is suspended, and a reference into the optional would then dangle.
                    SharedFuture<void> gate = *hold;
                    co_await gate;
                }
            });
        local = std::make_shared<VorrelFitnessLocalDataSource>(database, uuids);
        repository = std::make_shared<FitnessRepositoryImpl>(
            local, std::make_shared<const FitnessDataIntegrityService>(), dispatcher);
    }

    // Writes straight into the box, past the repository: nothing is merged, tidied up or
    // announced. This is how a second writer's summary gets beside the repository's own.
    void putSummary(const QString &id, qint64 count, const DateTime &updatedAt)
    {
        const FitnessStepSummaryModel summary{
            .id = id, .userId = u"u-1"_s, .date = march21, .steps = count, .updatedAt = updatedAt};
        database->put(kSummaries, Value(id), Value(summary.toMap()), true);
    }

    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    // Kept apart from the repository so that a test can look at the stored records while a save is
    // still under way.
    std::shared_ptr<VorrelFitnessLocalDataSource> local;
    std::shared_ptr<FitnessRepositoryImpl> repository;
    // "<change type> <entity id>" of each announcement, in order.
    QStringList heard;
    // While set, each announcement's handler waits for it.
    std::optional<SharedFuture<void>> hold;
};

// The order of the records is kept, so comparing the result checks the sorting as well as the
// selection.
QStringList idsOf(const auto &records)
{
    QStringList ids;
    for (const auto &record : records)
        ids.append(record.id);
    return ids;
}

// Each ranged read by name: the number of records it lists for the bounds.
struct RangedRead {
    const char *name;
    std::function<qsizetype(FitnessRepository &, QString, std::optional<DateTime>, std::optional<DateTime>)> count;
    // Stores one record of the user, exactly at march21.
    std::function<void(FitnessRepository &)> seed;
};

// Joins the fixture with a parameter, so each kind of read runs the test below on a store of its
// own.
class FitnessRangedReadTest : public FitnessRepositoryImplTest, public ::testing::WithParamInterface<RangedRead> {
protected:
    qsizetype count(const QString &user, std::optional<DateTime> from, std::optional<DateTime> to)
    {
        return GetParam().count(*repository, user, from, to);
    }
};

TEST_P(FitnessRangedReadTest, BoundsAreInclusive_OpenWhenMissing_AndChecked)
{
    GetParam().seed(*repository);
    // Both bounds lie exactly on the record, which it has to survive; one microsecond further in
    // on either side, as tested below, loses it.
    EXPECT_EQ(count(u"u-1"_s, march21, march21), 1);
    EXPECT_EQ(count(u"u-1"_s, std::nullopt, march21), 1);
    EXPECT_EQ(count(u"u-1"_s, march21, std::nullopt), 1);
    EXPECT_EQ(count(u"u-1"_s, march21.add(1us), std::nullopt), 0);
    EXPECT_EQ(count(u"u-1"_s, std::nullopt, march21.add(-1us)), 0);
    EXPECT_EQ(count(u"u-2"_s, std::nullopt, std::nullopt), 0);
    // The bounds are in the wrong order by one hour, which is an error and not an empty list.
    EXPECT_EQ(testing::expectThrows<ArgumentError>([&] { count(u"u-1"_s, march21.add(1h), march21); }).message(),
              u"to cannot be before from."_s);
    EXPECT_EQ(testing::expectThrows<ArgumentError>([&] { count(u"  "_s, std::nullopt, std::nullopt); }).name(),
              u"userId"_s);
}

// The step record was last updated at 20:00 and is still found by a range that is the single
// instant of midnight, so it is placed by its day and not by its update. The names also become
// part of the test names, where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(
    Reads, FitnessRangedReadTest,
    ::testing::Values(RangedRead{"activities",
                                 [](FitnessRepository &r, QString u, auto f, auto t) {
                                     return wait(r.getActivities(u, f, t)).size();
                                 },
                                 [](FitnessRepository &r) { wait(r.saveActivity(activity(u"a"_s, march21))); }},
                      RangedRead{"workouts",
                                 [](FitnessRepository &r, QString u, auto f, auto t) {
                                     return wait(r.getWorkoutSessions(u, f, t)).size();
                                 },
                                 [](FitnessRepository &r) { wait(r.saveWorkoutSession(workout(u"w"_s, march21))); }},
                      RangedRead{"walks",
                                 [](FitnessRepository &r, QString u, auto f, auto t) {
                                     return wait(r.getWalkingSessions(u, f, t)).size();
                                 },
                                 [](FitnessRepository &r) { wait(r.saveWalkingSession(walk(u"k"_s, march21))); }},
                      RangedRead{"steps",
                                 [](FitnessRepository &r, QString u, auto f, auto t) {
                                     return wait(r.getStepRecords(u, f, t)).size();
                                 },
                                 [](FitnessRepository &r) { wait(r.saveStepRecord(steps(5000, march21.add(20h)))); }}),
    [](const ::testing::TestParamInfo<RangedRead> &info) { return std::string(info.param.name); });

TEST_F(FitnessRepositoryImplTest, ListsAreTheUsersNewestFirst)
{
    // Saved out of time order on purpose. The ids sort as text to a10, a12, a8, so neither the
    // order of saving nor the order of keys yields the expected newest-first list.
    for (int hour : {12, 8, 10})
        wait(repository->saveActivity(activity(u"a"_s + QString::number(hour), march21.add(std::chrono::hours(hour)))));
    // This one lies inside the range asked for below, so only its user keeps it out.
    wait(repository->saveActivity(activity(u"other"_s, march21.add(10h), u"u-2"_s)));
    EXPECT_EQ(idsOf(wait(repository->getActivities(u"u-1"_s, march21.add(10h), march21.add(12h)))),
              (QStringList{u"a12"_s, u"a10"_s}));
    EXPECT_EQ(idsOf(wait(repository->getActivities(u"u-1"_s, std::nullopt, std::nullopt))),
              (QStringList{u"a12"_s, u"a10"_s, u"a8"_s}));

    // A range from 10:00 leaves that day's step record out: a record belongs to its day's midnight.
    wait(repository->saveStepRecord(steps(5000, march21.add(20h))));
    EXPECT_TRUE(wait(repository->getStepRecords(u"u-1"_s, march21.add(10h), march21.add(23h))).isEmpty());
}

TEST_F(FitnessRepositoryImplTest, KeyedDeletesAnnounceOnlyWhatTheyRemove)
{
    wait(repository->saveActivity(activity(u"a1"_s, march21.add(9h))));
    wait(repository->saveWorkoutSession(workout(u"w1"_s, march21.add(7h))));
    // Three deletes that match nothing: another user's activity, an unknown id and another user's
    // workout. They end without an error, without removing the record and, as the list below
    // shows, without an announcement.
    wait(repository->deleteActivity(u"u-2"_s, u"a1"_s));
    wait(repository->deleteActivity(u"u-1"_s, u"missing"_s));
    wait(repository->deleteWorkoutSession(u"u-2"_s, u"w1"_s));
    EXPECT_TRUE(wait(repository->getActivityById(u"u-1"_s, u"a1"_s)).has_value());
    EXPECT_FALSE(wait(repository->getActivityById(u"u-2"_s, u"a1"_s)).has_value());
    wait(repository->deleteActivity(u"u-1"_s, u"a1"_s));
    wait(repository->deleteWorkoutSession(u"u-1"_s, u"w1"_s));
    EXPECT_FALSE(wait(repository->getActivityById(u"u-1"_s, u"a1"_s)).has_value());
    EXPECT_FALSE(wait(repository->getWorkoutSessionById(u"u-1"_s, u"w1"_s)).has_value());
    EXPECT_EQ(heard, (QStringList{u"activity_saved a1"_s, u"workout_saved w1"_s, u"activity_deleted a1"_s,
                                  u"workout_deleted w1"_s}));
    // An unknown id is passed over silently, but a blank one is an error, in a read as well as in
    // a delete.
    EXPECT_EQ(testing::expectThrows<ArgumentError>([&] { wait(repository->deleteActivity(u"u-1"_s, u""_s)); }).name(),
              u"id"_s);
    EXPECT_EQ(testing::expectThrows<ArgumentError>([&] { wait(repository->getRoutineById(u"u-1"_s, u" "_s)); }).name(),
              u"id"_s);
}

// A write the rules refuse, with the error's message or field.
struct RefusedWrite {
    const char *name;
    std::function<QCoro::Task<void>(FitnessRepository &)> write;
    // Empty when the case does not check the message; the same goes for the field below.
    QString message;
    QString field;
};

class FitnessRefusedWriteTest : public FitnessRepositoryImplTest, public ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(FitnessRefusedWriteTest, StoresAndAnnouncesNothing)
{
    const auto error = testing::expectThrows<ArgumentError>([&] { wait(GetParam().write(*repository)); });
    if (!GetParam().message.isEmpty())
        EXPECT_EQ(error.message(), GetParam().message);
    if (!GetParam().field.isEmpty())
        EXPECT_EQ(error.name(), GetParam().field);
    // Both bounds are left open, so a record stored at any time would show up.
    EXPECT_TRUE(wait(repository->getActivities(u"u-1"_s, {}, {})).isEmpty());
    EXPECT_TRUE(wait(repository->getWorkoutSessions(u"u-1"_s, {}, {})).isEmpty());
    // Archived routines are asked for as well, so that one cannot hide from the check.
    EXPECT_TRUE(wait(repository->getRoutines(u"u-1"_s, true)).isEmpty());
    // Gives an announcement that is merely late its chance to arrive; an empty list right after
    // the error would prove less.
    testing::pumpTurns();
    EXPECT_TRUE(heard.isEmpty());
}

// The activity is sound apart from the given duration, so the duration decides whether it is
// stored.
FitnessActivity lasting(Duration duration)
{
    FitnessActivity a = activity(u"a"_s, march21);
    a.duration = duration;
    return a;
}

// The two durations enclose the allowed span from outside: zero is too short, and a day plus one
// microsecond is too long.
INSTANTIATE_TEST_SUITE_P(
    Rules, FitnessRefusedWriteTest,
    ::testing::Values(
        RefusedWrite{"LongTitle",
                     [](FitnessRepository &r) {
                         WorkoutSession w = workout(u"w"_s, march21);
                         w.title = QString(121, u'a');
                         return r.saveWorkoutSession(w);
                     },
                     u"Value is too long."_s, u"title"_s},
        RefusedWrite{"RoutineWithoutExercises",
                     [](FitnessRepository &r) {
                         // The sample comes with one exercise, which has to be taken out to break
                         // the rule.
                         Routine empty = routine(u"r"_s, 1, false);
                         empty.exercises.clear();
                         return r.saveRoutine(empty);
                     },
                     u"Routine must contain at least one exercise."_s,
                     {}},
        RefusedWrite{"NoDuration", [](FitnessRepository &r) { return r.saveActivity(lasting(0s)); }, {}, u"duration"_s},
        RefusedWrite{
            "OverADay", [](FitnessRepository &r) { return r.saveActivity(lasting(24h + 1us)); }, {}, u"duration"_s}),
    [](const ::testing::TestParamInfo<RefusedWrite> &info) { return std::string(info.param.name); });

TEST_F(FitnessRepositoryImplTest, ADayLongActivityIsStored)
{
    // Exactly 24 hours is the longest duration that passes, since one microsecond more is refused
    // above.
    wait(repository->saveActivity(lasting(24h)));
    EXPECT_EQ(wait(repository->getActivities(u"u-1"_s, {}, {})).size(), 1);
}

TEST_F(FitnessRepositoryImplTest, AWorkoutIsStoredRenumbered_ItsBrokenSupersetCleared)
{
    const QString group = u"g"_s;
    // The three exercises share a group but hold the positions 5, 2 and 9, neither in ascending
    // order nor adjacent. They are stored at 0, 1 and 2 with the group removed from each.
    wait(repository->saveWorkoutSession(workout(
        u"w"_s, march21, {exerciseAt(u"a"_s, 5, group), exerciseAt(u"b"_s, 2, group), exerciseAt(u"c"_s, 9, group)})));
    // Read back through a second data source: what the store holds, not what was kept.
    const std::optional<WorkoutSessionModel> stored =
        VorrelFitnessLocalDataSource(database, uuids).getWorkoutSession(u"w"_s);
    // Stops the test here if nothing was stored, since the optional is dereferenced next.
    ASSERT_TRUE(stored.has_value());
    QList<int> orders;
    for (const WorkoutExercise &exercise : stored->entity.exercises) {
        orders.append(exercise.orderIndex);
        EXPECT_FALSE(exercise.supersetGroupId.has_value()) << exercise.id.toStdString();
    }
    EXPECT_EQ(orders, (QList<int>{0, 1, 2}));
}

TEST_F(FitnessRepositoryImplTest, ARecordWrittenBehindTheRepositoryIsReadNextTime)
{
    // This empty read has to come first: a repository that kept its answer would still show an
    // empty list after the writes below.
    EXPECT_TRUE(wait(repository->getActivities(u"u-1"_s, {}, {})).isEmpty());
    database->put(kActivities, Value(u"synced"_s), Value(FitnessActivityModel{activity(u"synced"_s, march21)}.toMap()));
    // The id is a number, so the record cannot be read. It is left out, and the sound record
    // beside it is still listed.
    database->put(kActivities, Value(u"broken"_s), Value(ValueMap{{Value(u"id"_s), Value(3)}}));
    EXPECT_EQ(idsOf(wait(repository->getActivities(u"u-1"_s, {}, {}))), QStringList{u"synced"_s});
    // The same holds for a removal: a record deleted behind the repository is gone at the next
    // read.
    database->deleteKey(kActivities, Value(u"synced"_s));
    EXPECT_TRUE(wait(repository->getActivities(u"u-1"_s, {}, {})).isEmpty());
}

TEST_F(FitnessRepositoryImplTest, TheNewestSummaryOfADayStandsInAndTheOthersGo)
{
    // Saving also writes a summary of its own, so three compete for the day: 5000 at 20:00, 6000
    // at 21:00 and 7000 at 22:00. The last stands in for the record.
    wait(repository->saveStepRecord(steps(5000, march21.add(20h))));
    putSummary(u"b"_s, 7000, march21.add(22h));
    putSummary(u"a"_s, 6000, march21.add(21h));
    const QList<StepDailyRecord> read = wait(repository->getStepRecords(u"u-1"_s, march21, march21));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first().steps, 7000);
    EXPECT_EQ(read.first().source, FitnessRecordSource::imported);
    // The stored record's sensor values do not carry over to a day taken from a summary.
    EXPECT_FALSE(read.first().sensorTotal.has_value());
    EXPECT_FALSE(read.first().bootSessionId.has_value());
    // The read itself removes the two summaries that lost, including the one written by the save.
    EXPECT_EQ(database->keys(kSummaries), (QList<Value>{Value(u"b"_s)}));
}

TEST_F(FitnessRepositoryImplTest, ARangeOfDaysTakesEachDaysNewestSummary_OtherUsersSummariesStay)
{
    const DateTime march20 = DateTime::local(2024, 3, 20);
    const DateTime march22 = DateTime::local(2024, 3, 22);
    wait(repository->saveStepRecord(
        StepDailyRecord{.userId = u"u-1"_s, .date = march20, .steps = 4000, .updatedAt = march20.add(23h)}));
    wait(repository->saveStepRecord(steps(5000, march21.add(20h))));
    // The two saves left summaries of their own. They are cleared so that only the ones planted
    // below take part.
    database->deleteAll(kSummaries, database->keys(kSummaries), true);
    // Like putSummary(), but with a free choice of user and day.
    const auto put = [&](const QString &id, const QString &user, const DateTime &day, qint64 count,
                         const DateTime &updatedAt) {
        const FitnessStepSummaryModel summary{
            .id = id, .userId = user, .date = day, .steps = count, .updatedAt = updatedAt};
        database->put(kSummaries, Value(id), Value(summary.toMap()), true);
    };
    // The 20th: an older summary leaves the record. The 21st: the newest of u-1's two stands in,
    // u-2's (between them by key) is not u-1's. The 22nd: a summary alone makes the day.
    put(u"s20"_s, u"u-1"_s, march20, 100, march20.add(12h));
    put(u"a"_s, u"u-1"_s, march21, 6000, march21.add(21h));
    put(u"a2"_s, u"u-2"_s, march21, 9999, march21.add(23h));
    put(u"b"_s, u"u-1"_s, march21, 7000, march21.add(22h));
    put(u"d"_s, u"u-1"_s, march22, 3000, march22.add(10h));

    // The upper bound is 1:00 on the 22nd. That day still counts, because its midnight lies inside
    // the range.
    const QList<StepDailyRecord> read = wait(repository->getStepRecords(u"u-1"_s, march20, march22.add(1h)));
    ASSERT_EQ(read.size(), 3);
    // The days come newest first, and the source tells whether a day was taken from a summary or
    // from its record.
    const struct {
        DateTime date;
        qint64 steps;
        FitnessRecordSource source;
    } expected[] = {{march22, 3000, FitnessRecordSource::imported},
                    {march21, 7000, FitnessRecordSource::imported},
                    {march20, 4000, FitnessRecordSource::androidStepCounter}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].date, expected[i].date);
        EXPECT_EQ(read[i].steps, expected[i].steps);
        EXPECT_EQ(read[i].source, expected[i].source);
    }
    // Only "a" is gone, beaten by another summary of the same user and day. "s20" lost to the step
    // record but stays, since it is its day's only summary.
    QStringList left;
    for (const Value &key : database->keys(kSummaries))
        left.append(key.toString());
    // Sorted so that the check does not depend on the order in which the store lists its keys.
    left.sort();
    EXPECT_EQ(left, (QStringList{u"a2"_s, u"b"_s, u"d"_s, u"s20"_s}));
    // The other user's summary was spared by the read above and makes a day for that user, who has
    // no step record at all.
    const QList<StepDailyRecord> others = wait(repository->getStepRecords(u"u-2"_s, {}, {}));
    ASSERT_EQ(others.size(), 1);
    EXPECT_EQ(others.first().steps, 9999);
}

TEST_F(FitnessRepositoryImplTest, EqualSummariesKeepTheSmallerId_AndTheRecordWinsATie)
{
    wait(repository->saveStepRecord(steps(5000, march21.add(20h))));
    // Removes the summary written by the save, which has the same time and would take part in the
    // tie.
    database->deleteAll(kSummaries, database->keys(kSummaries), true);
    // The update times are equal, so the id decides: "m" beats "z" in spite of its smaller count.
    // It then ties with the record at 20:00, and the record's 5000 is the answer.
    putSummary(u"z"_s, 9000, march21.add(20h));
    putSummary(u"m"_s, 8000, march21.add(20h));
    // Asked for at 15:00, the day is still found, so the time of day does not matter.
    const std::optional<StepDailyRecord> day = wait(repository->getStepRecordForDay(u"u-1"_s, march21.add(15h)));
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(day->steps, 5000);
    EXPECT_EQ(day->source, FitnessRecordSource::androidStepCounter);
    EXPECT_EQ(database->keys(kSummaries), (QList<Value>{Value(u"m"_s)}));
}

TEST_F(FitnessRepositoryImplTest, StepSavesMergeWithTheDay_KeepOneSummary_AndAnnounceTheDay)
{
    wait(repository->saveStepRecord(steps(5000, march21.add(20h))));
    // An older count keeps the stored one; it is still announced.
    wait(repository->saveStepRecord(steps(100, march21.add(19h))));
    EXPECT_EQ(wait(repository->getStepRecordForDay(u"u-1"_s, march21))->steps, 5000);
    // Both saves went to one key, so the second did not add a record for the day.
    EXPECT_EQ(database->keys(kStepRecords), (QList<Value>{Value(u"u-1::2024-03-21"_s)}));
    // The second save did not leave a summary beside the first one's, and the count in it follows
    // the stored record, not the older 100.
    ASSERT_EQ(database->keys(kSummaries).size(), 1);
    const Value summary = *database->get(kSummaries, database->keys(kSummaries).first());
    EXPECT_EQ(summary.toMap().value(Value(u"steps"_s)), Value(5000));
    // The announced id carries the day with its midnight time, unlike the key in the box, which
    // ends with the day.
    EXPECT_EQ(heard, (QStringList{u"steps_saved u-1::2024-03-21T00:00:00.000"_s,
                                  u"steps_saved u-1::2024-03-21T00:00:00.000"_s}));
}

TEST_F(FitnessRepositoryImplTest, StepSavesRunOneAtATime_AFailedOneHoldsUpNone)
{
    SharedFuture<void> gate;
    // Both names refer to the same future, so completing the gate later also releases a handler
    // waiting on the copy.
    hold = gate;
    QCoro::Task<void> first = repository->saveStepRecord(steps(6000, march21.add(21h)));
    // A blank user makes this save fail. It sits in the middle of the queue to show that the saves
    // behind it still get their turn.
    QCoro::Task<void> blank = repository->saveStepRecord(steps(1, march21.add(23h), u" "_s));
    QCoro::Task<void> newer = repository->saveStepRecord(steps(7000, march21.add(22h)));
    QCoro::Task<void> older = repository->saveStepRecord(steps(5500, march21.add(20h)));
    // The first waits in its announcement; the others have not begun.
    testing::pumpTurns();
    EXPECT_EQ(heard.size(), 1);
    // The count is in the store although its save has not finished: the record is written first
    // and announced afterwards, and the save waits for the announcement's handler.
    EXPECT_EQ(local->getStepRecordForDay(u"u-1"_s, march21)->entity.steps, 6000);
    // Cleared before the gate opens, so the handlers of the later saves have nothing to wait for.
    // The suspended handler goes on with its own copy.
    hold.reset();
    gate.complete();
    wait(std::move(first));
    // The error reaches the caller of this save only; the two waits after it end normally.
    EXPECT_EQ(testing::expectThrows<ArgumentError>([&] { wait(std::move(blank)); }).name(), u"userId"_s);
    wait(std::move(newer));
    wait(std::move(older));
    // The save of 5500 ran last but dates from 20:00, so it does not replace the 7000 of 22:00.
    EXPECT_EQ(wait(repository->getStepRecordForDay(u"u-1"_s, march21))->steps, 7000);
    // The refused save announced nothing. The older count was announced even though it did not
    // change the day.
    EXPECT_EQ(heard.size(), 3);
}

TEST_F(FitnessRepositoryImplTest, SettingsUnderTheUsersKeyReachTheFixedKey)
{
    const FitnessSettings settings{
        .userId = u"u-1"_s, .personalStepGoal = 9000, .createdAt = march21, .updatedAt = march21};
    // Only the key with the user in it is filled, so the read has to look there, and it then
    // leaves a copy under the fixed key.
    database->put(kSettings, Value(u"fitness_settings::u-1"_s), Value(FitnessSettingsModel{settings}.toMap()));
    EXPECT_EQ(wait(repository->getSettings(u"u-1"_s)), settings);
    EXPECT_TRUE(database->get(kSettings, Value(VorrelFitnessLocalDataSource::settingsRecordKey())).has_value());

    // Another user of the scope reads them as theirs, kept under both keys.
    const std::optional<FitnessSettings> asked = wait(repository->getSettings(u"u-2"_s));
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->userId, u"u-2"_s);
    EXPECT_EQ(asked->personalStepGoal, 9000);
    const std::optional<Value> underFixed =
        database->get(kSettings, Value(VorrelFitnessLocalDataSource::settingsRecordKey()));
    // The record under the fixed key has been rewritten for the user who asked last, with the goal
    // taken over unchanged.
    EXPECT_EQ(underFixed->toMap().value(Value(u"userId"_s)), Value(u"u-2"_s));
    EXPECT_TRUE(database->get(kSettings, Value(u"fitness_settings::u-2"_s)).has_value());

    database->put(kSettings, Value(VorrelFitnessLocalDataSource::settingsRecordKey()), Value(u"damaged"_s));
    // A damaged value under the fixed key gives no settings, and the read does not fall back to
    // the ones put under the user's own key at the beginning.
    EXPECT_FALSE(wait(repository->getSettings(u"u-1"_s)).has_value());

    FitnessSettings mine = settings;
    mine.personalStepGoal = 12000;
    // Saving replaces the damaged value, so reads work again afterwards.
    wait(repository->saveSettings(mine));
    EXPECT_EQ(wait(repository->getSettings(u"u-1"_s))->personalStepGoal, 12000);
    // Neither reading nor saving settings is announced, unlike saves of activities, workouts and
    // steps.
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(FitnessRepositoryImplTest, RoutinesHideArchivedAndSortByUpdate)
{
    wait(repository->saveRoutine(routine(u"old"_s, 1, false)));
    wait(repository->saveRoutine(routine(u"new"_s, 3, false)));
    // Archived and updated last of the three. If only the sorting were at work it would lead the
    // first list; instead it is absent there and leads the second.
    wait(repository->saveRoutine(routine(u"gone"_s, 5, true)));
    EXPECT_EQ(idsOf(wait(repository->getRoutines(u"u-1"_s))), (QStringList{u"new"_s, u"old"_s}));
    EXPECT_EQ(idsOf(wait(repository->getRoutines(u"u-1"_s, true))), (QStringList{u"gone"_s, u"new"_s, u"old"_s}));
    // The deletion is checked by id, a read of its own beside the lists.
    wait(repository->deleteRoutine(u"u-1"_s, u"old"_s));
    EXPECT_FALSE(wait(repository->getRoutineById(u"u-1"_s, u"old"_s)).has_value());
    // Lets late announcements arrive before the list is found empty: neither the saves nor the
    // deletion of a routine is announced.
    testing::pumpTurns();
    EXPECT_TRUE(heard.isEmpty());
}

} // namespace
} // namespace vevuvi
