// The calendar's fitness machine: the month's occurrences, activities and finished workouts, the
// range before the lists, a superseded or closed load left out, a failed load emptied, a burst of
// stored changes loaded once.
#include "features/fitness/presentation/fitness_routine_calendar_bloc.h"

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"
#include "support/event_pump.h"
#include "support/fitness_repository_stub.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Routines, activities and workouts of one user; the lists read back are those within the
// asked range. The first routine read waits for the gate once one is set.
class Records final : public testing::FitnessRepositoryStub {
public:
    QList<Routine> routines;
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
    std::optional<SharedFuture<void>> routinesGate;
    bool failActivities = false;
    int routineReads = 0;

    QCoro::Task<QList<Routine>> getRoutines(QString, bool) override
    {
        // Counted before the wait, so a test can pump until the count rises and know that the read
        // has begun and is held.
        ++routineReads;
        // Takes the gate out before waiting on it, so one read is held and later reads pass
        // straight through. That lets a newer load overtake an older one.
        const std::optional<SharedFuture<void>> held = std::exchange(routinesGate, std::nullopt);
        if (held)
            co_await *held;
        // Copied after the wait, so a held read returns the routines as they are when the gate
        // opens.
        QList<Routine> copy = routines;
        co_return copy;
    }
    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime> from,
                                                      std::optional<DateTime> to) override
    {
        // Thrown in the coroutine and so met where the load awaits this read. The routine and
        // workout reads still succeed.
        if (failActivities)
            throw StateError(u"store closed"_s);
        QList<FitnessActivity> within;
        for (const FitnessActivity &a : activities) {
            if (inRange(a.startedAt, from, to))
                within.append(a);
        }
        co_return within;
    }
    // Does not look at the status, so leaving out unfinished and cancelled workouts is up to the
    // bloc.
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override
    {
        QList<WorkoutSession> within;
        for (const WorkoutSession &w : workouts) {
            if (inRange(w.startedAt, from, to))
                within.append(w);
        }
        co_return within;
    }

private:
    static bool inRange(const DateTime &at, const std::optional<DateTime> &from, const std::optional<DateTime> &to)
    {
        // The start is included and the end is not, so midnight on 1 April belongs to April and
        // not to March, and adjoining months share no entry. A missing bound leaves that side
        // open.
        return (!from || !at.isBefore(*from)) && (!to || at.isBefore(*to));
    }
};

// Repeats each Monday from 09:00 (minute 540) for an hour. It starts on 1 January 2024, itself a
// Monday and before the ranges used below, so the start date cuts nothing off the counts.
Routine mondays()
{
    return Routine{.id = u"r-1"_s,
                   .userId = u"u-1"_s,
                   .title = u"Legs"_s,
                   .schedule = RoutineSchedule{.weekdays = {RoutineWeekday::monday},
                                               .startMinuteOfDay = 9 * 60,
                                               .plannedDurationMinutes = 60,
                                               .startsOn = DateTime::local(2024, 1, 1)},
                   .createdAt = DateTime::local(2024, 1, 1),
                   .updatedAt = DateTime::local(2024, 1, 1)};
}

FitnessActivity activity(const QString &id, const DateTime &at)
{
    return FitnessActivity{.id = id,
                           .userId = u"u-1"_s,
                           .type = FitnessActivityType::walking,
                           .startedAt = at,
                           .duration = 30min,
                           .createdAt = at,
                           .updatedAt = at};
}

// The status is a parameter so that the fixture can put a completed, an open and a cancelled
// workout into the same month.
WorkoutSession workout(const QString &id, const DateTime &at, WorkoutSessionStatus status)
{
    return WorkoutSession{.id = id,
                          .userId = u"u-1"_s,
                          .title = u"Push"_s,
                          .startedAt = at,
                          .status = status,
                          .createdAt = at,
                          .updatedAt = at};
}

// Month starts used as range bounds: march to april covers March, and april to may covers April.
const DateTime march = DateTime::local(2024, 3, 1);
const DateTime april = DateTime::local(2024, 4, 1);
const DateTime may = DateTime::local(2024, 5, 1);

class FitnessRoutineCalendarBlocTest : public ::testing::Test {
protected:
    FitnessRoutineCalendarBlocTest()
    {
        // One activity in each month tells the lists of the two ranges apart by id, and the three
        // workouts, all in March, differ in status.
        records->routines = {mondays()};
        records->activities = {activity(u"a-march"_s, DateTime::local(2024, 3, 12, 7)),
                               activity(u"a-april"_s, DateTime::local(2024, 4, 9, 7))};
        records->workouts = {workout(u"w-done"_s, DateTime::local(2024, 3, 5, 18), WorkoutSessionStatus::completed),
                             workout(u"w-open"_s, DateTime::local(2024, 3, 6, 18), WorkoutSessionStatus::inProgress),
                             workout(u"w-off"_s, DateTime::local(2024, 3, 7, 18), WorkoutSessionStatus::cancelled)};
        // Counts each change of state, so a test can show that something caused none, which
        // comparing the final state alone would not.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { ++changes; });
    }
    ~FitnessRoutineCalendarBlocTest() override { bloc->close(); }

    void settle()
    {
        // ASSERT needs a function returning void, and on a failure it leaves settle alone; the
        // calling test goes on.
        ASSERT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));
    }

    // The order of these members matters: the initialiser of the bloc uses records and resolver,
    // so both must be declared before it.
    std::shared_ptr<Records> records = std::make_shared<Records>();
    std::shared_ptr<RoutineScheduleResolver> resolver = std::make_shared<RoutineScheduleResolver>();
    // No watchChanges is given here, so loads come from the events a test adds and not from stored
    // changes.
    std::shared_ptr<FitnessRoutineCalendarBloc> bloc = std::make_shared<FitnessRoutineCalendarBloc>(
        FitnessRoutineCalendarBloc::Dependencies{.getRoutines = std::make_shared<GetRoutines>(records),
                                                 .getActivities = std::make_shared<GetActivities>(records),
                                                 .getWorkoutSessions = std::make_shared<GetWorkoutSessions>(records),
                                                 .resolver = resolver});
    int changes = 0;
};

QStringList activityIds(const FitnessRoutineCalendarState &state)
{
    QStringList ids;
    for (const FitnessActivity &a : state.activities)
        ids.append(a.id);
    return ids;
}

TEST_F(FitnessRoutineCalendarBlocTest, LoadsTheMonthsOccurrencesActivitiesAndFinishedWorkouts)
{
    bloc->add(FitnessRoutineCalendarStarted{u"u-1"_s, march, april});
    settle();
    const FitnessRoutineCalendarState &s = bloc->state();
    EXPECT_EQ(s.userId, u"u-1"_s);
    EXPECT_EQ(s.from, march);
    EXPECT_EQ(s.to, april);
    // March 2024 has four Mondays, each at 09:00 for an hour.
    EXPECT_EQ(s.occurrences, resolver->occurrences(march, records->routines, april));
    // The Mondays of March 2024 are the 4th, 11th, 18th and 25th.
    ASSERT_EQ(s.occurrences.size(), 4);
    EXPECT_EQ(s.occurrences.at(0).startsAt, DateTime::local(2024, 3, 4, 9));
    EXPECT_EQ(activityIds(s), QStringList{u"a-march"_s});
    // Three workouts lie within March; the one in progress and the cancelled one are left out.
    ASSERT_EQ(s.workouts.size(), 1);
    EXPECT_EQ(s.workouts.at(0).id, u"w-done"_s);

    // The next month: its range at once with March's lists, then April's lists.
    QList<FitnessRoutineCalendarState> seen;
    // Keeps a copy of each state as it is emitted, since the step between the new range and its
    // lists is gone once the load ends.
    QObject::connect(bloc.get(), &StateMachineBase::changed, [&] { seen.append(bloc->state()); });
    bloc->add(FitnessRoutineCalendarRangeChanged{april, may});
    settle();
    // Two changes and no more: the range first, with the old lists still shown, then the new
    // lists.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.at(0).from, april);
    EXPECT_EQ(activityIds(seen.at(0)), QStringList{u"a-march"_s});
    EXPECT_EQ(activityIds(seen.at(1)), QStringList{u"a-april"_s});
    EXPECT_TRUE(seen.at(1).workouts.isEmpty());
    // The Mondays of April 2024 are the 1st, 8th, 15th, 22nd and 29th. The 1st counts because the
    // start of the range is included.
    EXPECT_EQ(seen.at(1).occurrences.size(), 5);
}

TEST_F(FitnessRoutineCalendarBlocTest, RangeChangeBeforeAnyStartChangesNothing)
{
    bloc->add(FitnessRoutineCalendarRangeChanged{march, april});
    settle();
    EXPECT_EQ(changes, 0);
    // Without a user there is nothing to load for, so the store is not even read.
    EXPECT_EQ(records->routineReads, 0);
    EXPECT_FALSE(bloc->state().from.has_value());
}

TEST_F(FitnessRoutineCalendarBlocTest, SupersededLoadIsDropped)
{
    SharedFuture<void> gate;
    // The store holds its own copy of the future; completing the local one below releases the read
    // that waits on it.
    records->routinesGate = gate;
    bloc->add(FitnessRoutineCalendarStarted{u"u-1"_s, march, april});
    // The March read must have taken the gate before the range changes, or the April read could be
    // the one held.
    ASSERT_TRUE(testing::pumpUntil([&] { return records->routineReads == 1; }));
    bloc->add(FitnessRoutineCalendarRangeChanged{april, may});
    // Settling would not do here: the March load still waits at the gate, so its event stays
    // pending. The test waits for the April lists instead.
    ASSERT_TRUE(testing::pumpUntil([&] { return activityIds(bloc->state()) == QStringList{u"a-april"_s}; }));
    const int before = changes;
    gate.complete();
    settle();
    // The March result arrives last and must be thrown away without any change, even one that
    // would leave the state equal.
    EXPECT_EQ(changes, before);
    EXPECT_EQ(bloc->state().from, april);
    EXPECT_EQ(activityIds(bloc->state()), QStringList{u"a-april"_s});
}

TEST_F(FitnessRoutineCalendarBlocTest, ClosedMachineIsLeftAsItWas)
{
    SharedFuture<void> gate;
    records->routinesGate = gate;
    bloc->add(FitnessRoutineCalendarStarted{u"u-1"_s, march, april});
    ASSERT_TRUE(testing::pumpUntil([&] { return records->routineReads == 1; }));
    // Closed while the first read is still held, so the result arrives at a machine that no longer
    // accepts it.
    bloc->close();
    const int before = changes;
    gate.complete();
    // Gives the released read some turns of the loop, so that a late change would have time to
    // show.
    testing::pumpTurns();
    EXPECT_EQ(changes, before);
    // The held load was the first one, so the lists are still empty if its result was dropped.
    EXPECT_TRUE(bloc->state().occurrences.isEmpty());
    EXPECT_TRUE(bloc->state().activities.isEmpty());
}

TEST_F(FitnessRoutineCalendarBlocTest, FailedReadEmptiesTheListsAndKeepsUserAndRange)
{
    bloc->add(FitnessRoutineCalendarStarted{u"u-1"_s, march, april});
    settle();
    // The lists must hold something first, or finding them empty after the failure would prove
    // nothing.
    ASSERT_FALSE(bloc->state().occurrences.isEmpty());
    records->failActivities = true;
    bloc->add(FitnessRoutineCalendarRangeChanged{april, may});
    settle();
    const FitnessRoutineCalendarState &s = bloc->state();
    // The activity read fails, yet the occurrences and workouts are emptied too: lists of March
    // must not stay under the April range.
    EXPECT_TRUE(s.occurrences.isEmpty());
    EXPECT_TRUE(s.activities.isEmpty());
    EXPECT_TRUE(s.workouts.isEmpty());
    EXPECT_EQ(s.userId, u"u-1"_s);
    EXPECT_EQ(s.from, april);
    EXPECT_EQ(s.to, may);
}

} // namespace
} // namespace vevuvi

namespace vevuvi {
namespace {

TEST_F(FitnessRoutineCalendarBlocTest, StoredChangesLoadTheRangeAgainOnceForABurst)
{
    // Holds the callback through which the test reports a stored change. Declared before the
    // machine because the lambdas below capture it by reference and it has to outlive them.
    std::function<void()> tell;
    auto watched = std::make_shared<FitnessRoutineCalendarBloc>(
        FitnessRoutineCalendarBloc::Dependencies{.getRoutines = std::make_shared<GetRoutines>(records),
                                                 .getActivities = std::make_shared<GetActivities>(records),
                                                 .getWorkoutSessions = std::make_shared<GetWorkoutSessions>(records),
                                                 .resolver = resolver,
                                                 .watchChanges = [&tell](std::function<void()> onChange) {
                                                     tell = std::move(onChange);
                                                     // Releasing the handle empties the callback, which
                                                     // is how the test can tell at the end that the watch
                                                     // was given up.
                                                     return WatchHandle([&tell] { tell = {}; });
                                                 }});
    // The watch is set up when the machine is constructed, before any event is added.
    ASSERT_TRUE(tell);
    // Before a user is set a change loads nothing.
    tell();
    testing::pumpTurns();
    EXPECT_EQ(records->routineReads, 0);

    watched->add(FitnessRoutineCalendarStarted{u"u-1"_s, march, april});
    // Both conditions are needed: nothing pending says the work is done, and one read says that
    // the load took place.
    ASSERT_TRUE(testing::pumpUntil([&] { return watched->pendingEvents() == 0 && records->routineReads == 1; }));
    // Added to the store behind the machine's back and dated within March, so it can only appear
    // through another load.
    records->activities.append(activity(u"a-pulled"_s, DateTime::local(2024, 3, 20, 7)));
    // Three changes with no turn of the loop between them make up the burst.
    tell();
    tell();
    tell();
    ASSERT_TRUE(testing::pumpUntil([&] { return activityIds(watched->state()).contains(u"a-pulled"_s); }));
    // Extra turns after the new lists have arrived, so that a second or third load would be seen
    // in the count.
    testing::pumpTurns();
    // One read for the start and one for the whole burst. The load that the change before the
    // start might have caused would have made it more.
    EXPECT_EQ(records->routineReads, 2);
    EXPECT_EQ(watched->state().from, march);

    watched->close();
    // Drops the test's reference to the machine; after that its watch must be released, and the
    // callback is empty.
    watched.reset();
    EXPECT_FALSE(tell);
}

} // namespace
} // namespace vevuvi
