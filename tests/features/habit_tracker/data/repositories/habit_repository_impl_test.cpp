/*
 * Runs the habit repository over the fixture's local store and checks three things: what a read
 * returns, what stays stored, and which events are published. Tests write through the repository,
 * or through putRaw, which puts a map straight into a box to stand for a change from elsewhere.
 * Repository calls are passed to wait, which hands back their result or lets their exception
 * through. The fixture collects published events in a shared list, so tests clear it after setup
 * when only the later events matter. Tests of reads that must keep up with changes compare against
 * worked-out numbers, a filter over the full list, or a second repository on the same store.
 */
#include "features/habit_tracker/habit_repository_fixture.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vevuvi {
namespace {

using testing::completion;
using testing::habitFields;
using testing::wait;

// These two names have to match the boxes the repository's data source uses. With another name a
// putRaw would land where no read looks, and the tests of changes from elsewhere would fail.
const QString kHabits = u"vevuvi_habits"_s;
const QString kCompletions = u"vevuvi_habit_completions"_s;

// Adds to the shared fixture a habit builder with a target and a raw count of the completions box.
class HabitRepositoryTest : public testing::HabitRepositoryFixture {
protected:
    // The target decides when a day counts as met: with target 3, a record of value 2 leaves the
    // day open and one of value 3 completes it. Without a goal argument the habit is unlinked, so
    // no goal events join the expected lists.
    HabitFields targeted(const QString &id, double target, std::optional<QString> goal = std::nullopt)
    {
        HabitFields f = habitFields(id);
        f.targetValue = target;
        f.goalId = goal;
        return f;
    }
    // Counts raw box entries without mapping them, so it shows what is really stored, whatever the
    // repository's reads would filter out.
    qsizetype storedCompletions() { return database->values(kCompletions).size(); }
};

// Habits are written as b, c, a to show that the order read back comes from the ids and not from
// the writes.
TEST_F(HabitRepositoryTest, CreateThenRead_InIdOrder_ArchivedOnlyWhenAsked)
{
    addHabit(habitFields(u"b"_s));
    HabitFields archived = habitFields(u"c"_s);
    archived.isArchived = true;
    // The archived habit bypasses createHabit, which is why only two created events are expected
    // further down for three stored habits.
    putRaw(kHabits, u"c"_s, Value(HabitMapper::toModel(Habit(archived)).map()));
    addHabit(habitFields(u"a"_s));
    // A value that is not a map at all. List reads pass over it, so the count with archived habits
    // is 3 and not 4, while asking for it by id throws CacheException.
    putRaw(kHabits, u"z"_s, Value(u"not a record"_s));
    QStringList ids;
    for (const Habit &h : wait(repository->getHabits()))
        ids << h.id();
    EXPECT_EQ(ids, (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(wait(repository->getHabits(true)).size(), 3);
    EXPECT_EQ(eventNames(), (QStringList{u"data:created"_s, u"data:created"_s}));
    EXPECT_THROW(wait(repository->getHabitById(u"z"_s)), CacheException);
}

// A refused write throws a typed exception with a user-facing message, whereas reading an unknown
// id is no error and gives an empty optional.
TEST_F(HabitRepositoryTest, RefusedWrites_NameTheirReason)
{
    addHabit(habitFields(u"a"_s));
    try {
        wait(repository->createHabit(Habit(habitFields(u"a"_s))));
        // Reached only if the call did not throw. An exception of another type is not caught here
        // and fails the test by itself.
        ADD_FAILURE();
    } catch (const ConflictException &e) {
        EXPECT_PERSIAN_EQ(e.message(), u"این عادت قبلاً ساخته شده است."_s);
    }
    try {
        wait(repository->updateHabit(Habit(habitFields(u"missing"_s))));
        ADD_FAILURE();
    } catch (const NotFoundException &e) {
        EXPECT_PERSIAN_EQ(e.message(), u"عادت پیدا نشد."_s);
    }
    EXPECT_THROW(wait(repository->saveCompletion(completion(u"c"_s, u"missing"_s, DateTime::local(2024, 3, 20)))),
                 NotFoundException);
    EXPECT_FALSE(wait(repository->getHabitById(u"missing"_s)).has_value());
    // The completion for the unknown habit must be refused before anything is stored, otherwise an
    // orphan record would remain.
    EXPECT_EQ(storedCompletions(), 0);
}

// A habit keeps one record per day, so c2 takes the place of c1. The day was already complete at
// 9:00, so the save at 18:00 publishes its data event but no second habit.completed.
TEST_F(HabitRepositoryTest, SecondFullRecordOfADay_ReplacesTheFirst_WithoutASecondCompletedEvent)
{
    addHabit(targeted(u"h"_s, 1));
    events.clear();
    wait(repository->saveCompletion(completion(u"c1"_s, u"h"_s, DateTime::local(2024, 3, 20, 9))));
    wait(repository->saveCompletion(completion(u"c2"_s, u"h"_s, DateTime::local(2024, 3, 20, 18))));
    const QList<HabitCompletion> stored = wait(repository->getCompletions(u"h"_s));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().id, u"c2"_s);
    EXPECT_EQ(eventNames(),
              (QStringList{u"data:completion_saved"_s, u"habit.completed"_s, u"data:completion_saved"_s}));
}

// With target 3, the saves of 20 March go 2, 3, 5. The first leaves the day short, the second
// crosses the target and announces, the third finds the day already met.
TEST_F(HabitRepositoryTest, TheDayThatBecomesComplete_AnnouncesOnce_WithTheCalendarDayRun)
{
    addHabit(targeted(u"h"_s, 3));
    for (int day : {15, 18, 19})
        wait(repository->saveCompletion(
            completion(u"d"_s + QString::number(day), u"h"_s, DateTime::local(2024, 3, day), 3)));
    events.clear();
    wait(repository->saveCompletion(completion(u"a"_s, u"h"_s, DateTime::local(2024, 3, 20, 8), 2)));
    wait(repository->saveCompletion(completion(u"b"_s, u"h"_s, DateTime::local(2024, 3, 20, 9), 3)));
    wait(repository->saveCompletion(completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 20, 10), 5)));
    const auto completed = eventsOf<HabitCompletedEvent>();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed.front()->completionId(), u"b"_s);
    // Days 18, 19 and 20 make the run of 3. Day 15 is full too but cut off by the empty days 16
    // and 17.
    EXPECT_EQ(completed.front()->streakAfterCompletion(), 3);
    // Reads the whole of 20 March, from its midnight to its last moment, to show that the three
    // saves left one record, holding the last value.
    const QList<HabitCompletion> today =
        wait(repository->getCompletions(u"h"_s, DateTime::local(2024, 3, 20), HabitDay({2024, 3, 20}).lastMoment()));
    ASSERT_EQ(today.size(), 1);
    EXPECT_EQ(today.first().value, 5);
}

// The run a newly met day announces follows the saves and deletions made since the last count,
// and a change from elsewhere or of the habit's target is counted again.
TEST_F(HabitRepositoryTest, TheAnnouncedRun_FollowsEachChange_AsACountOfTheStoreWould)
{
    // The habit is kept because the last case builds its raised target from these fields.
    const Habit habit = addHabit(habitFields(u"h"_s));
    const auto on = [](int day) { return DateTime::local(2024, 3, day, 9); };
    // Saving again under a used id overwrites that record, which is how a later case lowers day 15
    // to 0.5.
    const auto tick = [&](const QString &id, int day, double value = 1.0) {
        wait(repository->saveCompletion(completion(id, u"h"_s, on(day), value)));
    };
    // The cases share one store and depend on their order, since a change builds on the days left
    // by those before it. For example, days 10, 11 and 13 are stored when 12 is ticked, so the run
    // becomes 10 to 13, which is 4. Deleting d13 then leaves 12 as the newest day, and ticking 14
    // starts again at 1. In the last case, target 2 makes the earlier records of value 1 fall
    // short, so day 22 stands alone.
    const struct {
        const char *name;
        std::function<void()> change;
        // The run the tick of `probe` (with `value`) announces after the change.
        int probe;
        int run;
        double value = 1.0;
    } cases[] = {
        {"a first day", [] {}, 10, 1},
        {"the next day", [] {}, 11, 2},
        {"a day after a gap", [] {}, 13, 1},
        {"the gap filled", [] {}, 12, 4},
        {"the newest day deleted", [&] { wait(repository->deleteCompletion(u"d13"_s)); }, 14, 1},
        {"a day before the run deleted", [&] { wait(repository->deleteCompletion(u"d11"_s)); }, 15, 2},
        {"the newest day stepped below the target", [&] { tick(u"d15"_s, 15, 0.5); }, 16, 1},
        {"a day's record moved to another day",
         [&] {
             wait(repository->saveCompletion(completion(u"d16"_s, u"h"_s, on(17))));
             events.clear();
         },
         18, 2},
        {"a day stored from elsewhere",
         [&] {
             putRaw(kCompletions, u"x19"_s,
                    Value(HabitMapper::completionToModel(completion(u"x19"_s, u"h"_s, on(19))).map()));
             // The write above went past the repository, so the event loop gets some turns before
             // the probe for the change to be noticed. The run of 4 is then 17, 18, 19 and 20.
             testing::pumpTurns();
         },
         20, 4},
        {"a record inside the run deleted", [&] { wait(repository->deleteCompletion(u"x19"_s)); }, 21, 2},
        {"the target raised",
         [&] {
             HabitFields raised = habit.fields();
             raised.targetValue = 2;
             wait(repository->updateHabit(Habit(raised)));
         },
         22, 1, 2.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // A change may announce a completed day of its own, as moving d16 onto day 17 does.
        // Clearing here leaves the probe's event as the only one counted.
        events.clear();
        tick(u"d"_s + QString::number(c.probe), c.probe, c.value);
        const auto completed = eventsOf<HabitCompletedEvent>();
        ASSERT_EQ(completed.size(), 1u);
        EXPECT_EQ(completed.front()->streakAfterCompletion(), c.run);
    }
}

// Records are saved newest first, so the expected order cannot come from the order of writing.
TEST_F(HabitRepositoryTest, CompletionRange_BothBoundsInclusive_OldestFirst)
{
    addHabit(targeted(u"h"_s, 1));
    addHabit(targeted(u"other"_s, 1));
    wait(repository->saveCompletion(completion(u"ten"_s, u"h"_s, DateTime::local(2024, 3, 20, 10))));
    wait(repository->saveCompletion(completion(u"mid"_s, u"h"_s, DateTime::local(2024, 3, 19))));
    wait(repository->saveCompletion(completion(u"x"_s, u"other"_s, DateTime::local(2024, 3, 19))));
    const DateTime midnight = DateTime::local(2024, 3, 19);
    // Both bounds are the same instant, so the record made exactly at midnight is found only if
    // neither bound is exclusive. The other habit's record at that instant must stay out.
    const QList<HabitCompletion> exact = wait(repository->getCompletions(u"h"_s, midnight, midnight));
    ASSERT_EQ(exact.size(), 1);
    EXPECT_EQ(exact.first().id, u"mid"_s);
    QStringList all;
    for (const HabitCompletion &c : wait(repository->getAllCompletions()))
        all << c.id;
    EXPECT_EQ(all.size(), 3);
    // Only the last id is checked, because mid and x share one instant and their order between
    // themselves is left open.
    EXPECT_EQ(all.last(), u"ten"_s);
}

TEST_F(HabitRepositoryTest, AllCompletionsBetweenInstants_KeepTheInstantBounds_AndTheUndatedAtNow)
{
    // One habit per record, so that no day's record replaces another.
    const std::vector<std::pair<QString, DateTime>> stored{
        {u"before"_s, DateTime::local(2024, 3, 18, 23)},  {u"early"_s, DateTime::local(2024, 3, 19, 11, 59)},
        {u"first"_s, DateTime::local(2024, 3, 19, 12)},   {u"last"_s, DateTime::local(2024, 3, 20, 22)},
        {u"late"_s, DateTime::local(2024, 3, 20, 22, 1)}, {u"next"_s, DateTime::local(2024, 3, 21, 0, 30)},
    };
    for (const auto &[id, date] : stored) {
        addHabit(targeted(u"habit-"_s + id, 1));
        wait(repository->saveCompletion(completion(id, u"habit-"_s + id, date)));
    }
    // A record without a date reads as one made now (the clock stands on 20 March).
    putRaw(kCompletions, u"undated"_s,
           Value(ValueMap{{Value(u"id"_s), Value(u"undated"_s)}, {Value(u"habitId"_s), Value(u"habit-first"_s)}}));
    QStringList ids;
    // The lower bound is given in UTC and the upper one in local time. They must be compared as
    // instants: this one is local noon on 19 March, so first, made at that very moment, belongs to
    // the result while early, a minute before, does not.
    const DateTime from = DateTime::local(2024, 3, 19, 12).toUtc();
    for (const HabitCompletion &c : wait(repository->getAllCompletions(from, DateTime::local(2024, 3, 20, 22))))
        ids << c.id;
    // The undated record sorts by the clock's time on 20 March, which falls between first and
    // last. The record one minute past the upper bound is dropped.
    EXPECT_EQ(ids, (QStringList{u"first"_s, u"undated"_s, u"last"_s}));
    ids.clear();
    for (const HabitCompletion &c : wait(repository->getAllCompletions(std::nullopt, DateTime::local(2024, 3, 19, 12))))
        ids << c.id;
    // Without a lower bound the range reaches back to the oldest record. The undated one is
    // missing because the clock's day lies after the upper bound.
    EXPECT_EQ(ids, (QStringList{u"before"_s, u"early"_s, u"first"_s}));
}

// Repeats one range read between writes, so a result remembered from an earlier read would show up
// as a stale list after a save, a deletion or a write from elsewhere.
TEST_F(HabitRepositoryTest, AllCompletionsBetweenInstants_FollowTheWritesBetweenTwoReads)
{
    addHabit(targeted(u"a"_s, 1));
    addHabit(targeted(u"b"_s, 1));
    const DateTime from = DateTime::local(2024, 3, 19);
    const DateTime to = DateTime::local(2024, 3, 20, 23);
    const auto idsBetween = [&] {
        QStringList ids;
        for (const HabitCompletion &c : wait(repository->getAllCompletions(from, to)))
            ids << c.id;
        return ids;
    };
    wait(repository->saveCompletion(completion(u"one"_s, u"a"_s, DateTime::local(2024, 3, 20, 9))));
    EXPECT_EQ(idsBetween(), QStringList{u"one"_s});
    wait(repository->saveCompletion(completion(u"two"_s, u"b"_s, DateTime::local(2024, 3, 19, 9))));
    EXPECT_EQ(idsBetween(), (QStringList{u"two"_s, u"one"_s}));
    wait(repository->deleteCompletion(u"one"_s));
    EXPECT_EQ(idsBetween(), QStringList{u"two"_s});
    // Written past the repository, straight into the box.
    putRaw(
        kCompletions, u"three"_s,
        Value(HabitMapper::completionToModel(completion(u"three"_s, u"a"_s, DateTime::local(2024, 3, 20, 10))).map()));
    // No turn of the event loop is pumped by the test between the raw write and this read, so the
    // read itself has to reflect the change and cannot wait for a later notification.
    EXPECT_EQ(idsBetween(), (QStringList{u"two"_s, u"three"_s}));
}

// The records sit on the edges of 19 March: eve is a minute before it and next is the first
// instant after it, so both stay out. The record out falls on the day but belongs to a habit that
// is not named.
TEST_F(HabitRepositoryTest, CompletionsOnADay_MatchTheDaysRangeOfTheNamedHabits)
{
    addHabit(targeted(u"h"_s, 1));
    addHabit(targeted(u"other"_s, 1));
    addHabit(targeted(u"night"_s, 1));
    addHabit(targeted(u"left"_s, 1));
    wait(repository->saveCompletion(completion(u"eve"_s, u"h"_s, DateTime::local(2024, 3, 18, 23, 59))));
    wait(repository->saveCompletion(completion(u"dawn"_s, u"h"_s, DateTime::local(2024, 3, 19))));
    wait(repository->saveCompletion(completion(u"late"_s, u"night"_s, DateTime::local(2024, 3, 19, 23, 59, 59))));
    wait(repository->saveCompletion(completion(u"noon"_s, u"other"_s, DateTime::local(2024, 3, 19, 12))));
    wait(repository->saveCompletion(completion(u"out"_s, u"left"_s, DateTime::local(2024, 3, 19, 9))));
    wait(repository->saveCompletion(completion(u"next"_s, u"h"_s, DateTime::local(2024, 3, 20))));

    const auto ids = [](const QList<HabitCompletion> &completions) {
        QStringList list;
        for (const HabitCompletion &c : completions)
            list << c.id;
        return list;
    };
    // Any instant of the day names it, a UTC one by its local day.
    for (const DateTime &day : {DateTime::local(2024, 3, 19, 15), DateTime::local(2024, 3, 19, 0, 30).toUtc()}) {
        // For the second instant the UTC date is a day behind: 00:30 on 19 March in Tehran is
        // 21:00 UTC on 18 March. Taking the UTC date would return eve in place of the three
        // expected records.
        const QList<HabitCompletion> onDay =
            wait(repository->getCompletionsOnDay({u"h"_s, u"other"_s, u"night"_s}, day));
        EXPECT_EQ(ids(onDay), (QStringList{u"dawn"_s, u"noon"_s, u"late"_s}));
        // What the default over every completion gives.
        const QList<HabitCompletion> ranged =
            wait(repository->HabitRepository::getCompletionsOnDay({u"h"_s, u"other"_s, u"night"_s}, day));
        // The HabitRepository:: qualifier in the call above skips virtual dispatch and runs the
        // base class's version, so the override is held to the same ids in the same order.
        EXPECT_EQ(ids(onDay), ids(ranged));
    }
}

// A read between two instants a few days apart goes through the day index; a longer one walks
// the records by date. Both give what a filter of every completion gives, in the same order.
TEST_F(HabitRepositoryTest, CompletionsBetweenInstants_ByDayOrByDate_EqualAFilterOfEveryCompletion)
{
    // Three records a day from January to June 2021 (Tehran's clocks moved at midnight on
    // 22 March and 22 September then), one habit per hour so that no record replaces another.
    const std::vector<std::pair<int, int>> hours{{0, 0}, {12, 0}, {23, 59}};
    for (const auto &[hour, minute] : hours) {
        const QString habitId = u"h"_s + QString::number(hour);
        addHabit(targeted(habitId, 1));
        // The day number runs past the end of January and relies on DateTime::local carrying it
        // into later months: day 31 gives 1 February, and day 180 gives 30 June.
        for (int day = 0; day < 181; ++day) {
            const HabitCompletion c = completion(habitId + u"-"_s + QString::number(day), habitId,
                                                 DateTime::local(2021, 1, 1 + day, hour, minute));
            putRaw(kCompletions, c.id, Value(HabitMapper::completionToModel(c).map()));
        }
    }
    putRaw(kCompletions, u"undated"_s,
           Value(ValueMap{{Value(u"id"_s), Value(u"undated"_s)}, {Value(u"habitId"_s), Value(u"h12"_s)}}));
    const QList<HabitCompletion> every = wait(repository->getAllCompletions());
    // 181 days with three records give 543, and the undated record makes 544.
    ASSERT_EQ(every.size(), 3 * 181 + 1);

    // A named pair of instants. Both ends belong to the window, as the filter further down drops
    // only dates strictly before from or strictly after to.
    struct Window {
        const char *name;
        DateTime from, to;
    };
    const DateTime march21 = DateTime::local(2021, 3, 21);
    // The windows cover the edges where a read by day could differ from one by instant. In the UTC
    // case the offset changes inside the window: 20:30 UTC on 20 March is midnight at +3:30, but
    // 20:29 UTC on 22 March is 00:59 on the 23rd at +4:30, so that day's midnight record belongs
    // to it. The windows of 62 and 63 days count both end days: 31 in March, 30 in April, then one
    // or two in May. The window in 2024 holds just the undated record.
    const std::vector<Window> windows{
        {"one day", march21, DateTime::local(2021, 3, 22).subtract(Duration(1))},
        {"over the spring change", march21, DateTime::local(2021, 3, 23, 0, 30)},
        {"a month to the next midnight", DateTime::local(2021, 2, 20), march21},
        {"utc bounds", DateTime::utc(2021, 3, 20, 20, 30), DateTime::utc(2021, 3, 22, 20, 29)},
        {"one instant", DateTime::local(2021, 3, 10, 12), DateTime::local(2021, 3, 10, 12)},
        {"inverted", DateTime::local(2021, 3, 12), DateTime::local(2021, 3, 10)},
        {"62 days", DateTime::local(2021, 3, 1, 6), DateTime::local(2021, 5, 1, 23)},
        {"63 days", DateTime::local(2021, 3, 1, 6), DateTime::local(2021, 5, 2, 23)},
        {"half a year", DateTime::local(2020, 12, 31), DateTime::local(2021, 7, 1)},
        {"the clock's day", DateTime::local(2024, 3, 20), DateTime::local(2024, 3, 21)},
    };
    const auto ids = [](const QList<HabitCompletion> &completions) {
        QStringList list;
        for (const HabitCompletion &c : completions)
            list << c.id;
        return list;
    };
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        QList<HabitCompletion> expected = every;
        // Removing from the full list keeps the order of what remains, so the comparison checks
        // order as well as membership. For the inverted window each date is before from or after
        // to, which leaves nothing expected.
        expected.removeIf([&](const HabitCompletion &c) { return c.date.isBefore(w.from) || c.date.isAfter(w.to); });
        EXPECT_EQ(ids(wait(repository->getAllCompletions(w.from, w.to))), ids(expected));
    }
    // The day's read maps only the named habits' records of the day.
    const QList<HabitCompletion> onDay = wait(repository->getCompletionsOnDay({u"h0"_s, u"h23"_s}, march21));
    // Index 79 is 21 March: 31 days of January, 28 of February and 20 of March come before it. The
    // record of h12 on that day is left out because its habit is not named.
    EXPECT_EQ(ids(onDay), (QStringList{u"h0-79"_s, u"h23-79"_s}));
}

// One update of a habit: its goal and milestone before and after, and the exact event names
// expected in order.
struct LinkCase {
    const char *name;
    std::optional<QString> goalBefore, milestoneBefore, goalAfter, milestoneAfter;
    QStringList events;
};

// Runs the same update once per LinkCase, with a new fixture and so a new store setup for each.
class HabitRepositoryLinkTest : public testing::HabitRepositoryFixture,
                                public ::testing::WithParamInterface<LinkCase> {};

TEST_P(HabitRepositoryLinkTest, UpdateNamesTheGoalChange)
{
    const LinkCase &c = GetParam();
    HabitFields before = habitFields(u"h"_s);
    before.goalId = c.goalBefore;
    before.milestoneId = c.milestoneBefore;
    const Habit stored = addHabit(before);
    events.clear();
    HabitPatch patch;
    // The title changes in every case, so the update is never empty. That is what makes a linked
    // habit with unchanged links report goal:itemUpdated, and an unlinked one only data:updated.
    patch.title = u"Renamed"_s;
    // An empty goalAfter has to clear the goal and not mean "leave it as it is": the unlinked case
    // expects goal:unlinked from it.
    patch.goalId = c.goalAfter;
    patch.milestoneId = c.milestoneAfter;
    patch.revision = 2;
    wait(repository->updateHabit(stored.copyWith(patch)));
    EXPECT_EQ(eventNames(), c.events);
    const auto goal = eventsOf<GoalConnectionChangedEvent>();
    // A goal event is also published when only the milestone or the title changed. The previous
    // and current goals are compared only where the goal itself differs.
    if (!goal.empty() && c.goalBefore != c.goalAfter) {
        EXPECT_EQ(goal.front()->previousGoalId(), c.goalBefore);
        EXPECT_EQ(goal.front()->currentGoalId(), c.goalAfter);
    }
}

// Stands for a habit without a goal or without a milestone in the cases below.
const std::optional<QString> kNone;

// At most one goal event follows data:updated, and a change of goal wins over a change of
// milestone: the unlinked case loses both A and M but expects goal:unlinked alone. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HabitRepositoryLinkTest,
    ::testing::Values(
        LinkCase{"transferred", u"A"_s, kNone, u"B"_s, kNone, {u"data:updated"_s, u"goal:transferred"_s}},
        LinkCase{"milestone", u"A"_s, u"M1"_s, u"A"_s, u"M2"_s, {u"data:updated"_s, u"goal:milestoneChanged"_s}},
        LinkCase{"titleOnLinked", u"A"_s, kNone, u"A"_s, kNone, {u"data:updated"_s, u"goal:itemUpdated"_s}},
        LinkCase{"titleOnUnlinked", kNone, kNone, kNone, kNone, {u"data:updated"_s}},
        LinkCase{"linked", kNone, kNone, u"A"_s, kNone, {u"data:updated"_s, u"goal:linked"_s}},
        LinkCase{"unlinked", u"A"_s, u"M"_s, kNone, kNone, {u"data:updated"_s, u"goal:unlinked"_s}}),
    [](const auto &info) { return std::string(info.param.name); });

// Deleting h takes c1 and c2 with it and leaves only k. The removed completions publish no events
// of their own.
TEST_F(HabitRepositoryTest, DeleteHabit_RemovesItsCompletions_TwiceIsHarmless)
{
    addHabit(targeted(u"h"_s, 1, u"G"_s));
    addHabit(targeted(u"keep"_s, 1));
    wait(repository->saveCompletion(completion(u"c1"_s, u"h"_s, DateTime::local(2024, 3, 19))));
    wait(repository->saveCompletion(completion(u"c2"_s, u"h"_s, DateTime::local(2024, 3, 20))));
    wait(repository->saveCompletion(completion(u"k"_s, u"keep"_s, DateTime::local(2024, 3, 20))));
    events.clear();
    wait(repository->deleteHabit(u"h"_s));
    EXPECT_EQ(storedCompletions(), 1);
    EXPECT_EQ(eventNames(), (QStringList{u"data:deleted"_s, u"goal:unlinked"_s}));
    EXPECT_TRUE(eventsOf<FeatureDataChangedEvent>().front()->effectiveAt().has_value());
    events.clear();
    wait(repository->deleteHabit(u"h"_s));
    // A repeated delete still announces data:deleted, but with no stored habit left there is no
    // goal to unlink and no effective time to give.
    EXPECT_EQ(eventNames(), QStringList{u"data:deleted"_s});
    EXPECT_FALSE(eventsOf<FeatureDataChangedEvent>().front()->effectiveAt().has_value());
}

// Deleting an unknown id is silent. For a stored completion of a habit with a goal, the goal side
// is told as well, through goal:completionChanged.
TEST_F(HabitRepositoryTest, DeleteCompletion_PublishesOnlyForAStoredOne)
{
    addHabit(targeted(u"h"_s, 1, u"G"_s));
    wait(repository->saveCompletion(completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 20))));
    events.clear();
    wait(repository->deleteCompletion(u"nothing"_s));
    EXPECT_TRUE(events.empty());
    wait(repository->deleteCompletion(u"c"_s));
    EXPECT_EQ(eventNames(), (QStringList{u"data:completion_deleted"_s, u"goal:completionChanged"_s}));
    EXPECT_EQ(storedCompletions(), 0);
}

// Unlike the plain string that list reads skip in an earlier test, this record is a map whose
// schedule cannot be read, as its weekdays hold a text next to a number. Such a record makes the
// whole read throw, so the list is never returned with a habit silently left out.
TEST_F(HabitRepositoryTest, ABrokenRecord_FailsTheWholeListRead_AndItsWatch)
{
    addHabit(habitFields(u"a"_s));
    int deliveries = 0;
    int failures = 0;
    const WatchHandle watch = repository->watchHabits(
        false, [&](const QList<Habit> &) { ++deliveries; }, [&](std::exception_ptr) { ++failures; });
    // The first delivery comes while subscribing, before the test pumps the event loop.
    EXPECT_EQ(deliveries, 1);
    putRaw(kHabits, u"b"_s,
           Value(ValueMap{{Value(u"id"_s), Value(u"b"_s)},
                          {Value(u"title"_s), Value(u"B"_s)},
                          {Value(u"schedule"_s),
                           Value(ValueMap{{Value(u"weekdays"_s), Value::list({Value(1), Value(u"x"_s)})}})}}));
    EXPECT_THROW(wait(repository->getHabits()), ArgumentError);
    // The watch reports through the event loop, so the test pumps until the error callback has
    // run. The delivery count must still be 1 afterwards: no partial list is handed out alongside
    // the failure.
    ASSERT_TRUE(testing::pumpUntil([&] { return failures > 0; }));
    EXPECT_EQ(deliveries, 1);
}

// The watched completions follow each change in place and equal what a fresh repository over
// the same store delivers.
TEST_F(HabitRepositoryTest, WatchedCompletions_AfterEachChange_EqualAFreshRead)
{
    addHabit(habitFields(u"h"_s));
    addHabit(habitFields(u"k"_s));
    // Puts id, date and value into one string per record, so a comparison of lists also catches a
    // wrong order, a stale date or an old value under a kept id.
    const auto idsAndDays = [](const QList<HabitCompletion> &list) {
        QStringList result;
        for (const HabitCompletion &c : list)
            result.append(c.id + u'@' + c.date.toIso8601String() + u'=' + QString::number(c.value));
        return result;
    };
    // Holds the latest delivery only. The subscription stays open over all the cases, so an error
    // made in following one change would carry on into the later comparisons.
    QStringList watched;
    const WatchHandle watch =
        repository->watchCompletions([&](const QList<HabitCompletion> &list) { watched = idsAndDays(list); });
    const auto save = [&](const QString &id, const QString &habit, int day) {
        wait(repository->saveCompletion(completion(id, habit, DateTime::local(2024, 3, day, 9))));
    };
    // Writing under a used id overwrites the record without the repository's rule of one record
    // per day, as when c3 goes from day 20 to day 17.
    const auto storeElsewhere = [&](const QString &id, const QString &habit, int day) {
        putRaw(kCompletions, id,
               Value(HabitMapper::completionToModel(completion(id, habit, DateTime::local(2024, 3, day, 9))).map()));
    };
    // Order matters here too. The fortnight adds w11 to w24 on days 1 to 14. Moving w11 to day 23
    // takes it from the oldest place to the newest, and w12 on day 2 is then the oldest record
    // when it is deleted.
    const struct {
        const char *name;
        std::function<void()> change;
    } cases[] = {
        {"a first completion", [&] { save(u"c1"_s, u"h"_s, 20); }},
        {"an older day", [&] { save(u"c2"_s, u"h"_s, 19); }},
        {"another habit on the same day", [&] { save(u"c0"_s, u"k"_s, 20); }},
        {"the day's record replaced", [&] { save(u"c3"_s, u"h"_s, 20); }},
        {"the day's record stepped, its id kept",
         [&] { wait(repository->saveCompletion(completion(u"c3"_s, u"h"_s, DateTime::local(2024, 3, 20, 9), 4))); }},
        {"a record moved to a later day", [&] { save(u"c2"_s, u"h"_s, 22); }},
        {"a record from elsewhere", [&] { storeElsewhere(u"c4"_s, u"k"_s, 18); }},
        {"a record overwritten elsewhere", [&] { storeElsewhere(u"c3"_s, u"h"_s, 17); }},
        {"a record deleted", [&] { wait(repository->deleteCompletion(u"c0"_s)); }},
        {"a fortnight of another habit",
         [&] {
             for (int day = 1; day <= 14; ++day)
                 save(u"w"_s + QString::number(day + 10), u"k"_s, day);
         }},
        {"the oldest of them overwritten elsewhere", [&] { storeElsewhere(u"w11"_s, u"k"_s, 23); }},
        {"one far from the newest deleted", [&] { wait(repository->deleteCompletion(u"w12"_s)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Lets pending change notifications reach the open watch before its list is compared.
        testing::pumpTurns();
        // The new repository gets a data source of its own, so it shares the database with the
        // watched one but none of what that one has built up in memory.
        const auto fresh =
            std::make_shared<HabitRepositoryImpl>(std::make_shared<VorrelHabitLocalDataSource>(database),
                                                  std::make_shared<DisabledHabitRemoteDataSource>(), dispatcher, clock);
        QStringList read;
        const WatchHandle once =
            fresh->watchCompletions([&](const QList<HabitCompletion> &list) { read = idsAndDays(list); });
        // Guards the comparison below, which would also hold if both lists were empty. The first
        // case stores a record, and no later one empties the box.
        EXPECT_FALSE(read.isEmpty());
        EXPECT_EQ(watched, read);
    }
}

// Calls the static count directly, without a store. The run ends on the newest day present and not
// on today, and no records give 0.
TEST(HabitRepositoryStreakTest, CurrentStreak_CountsCalendarDaysEndingOnTheNewest)
{
    using testing::completion;
    const auto at = [](int month, int day) { return completion(u"c"_s, u"h"_s, DateTime::local(2024, month, day, 9)); };
    EXPECT_EQ(HabitRepositoryImpl::currentStreak({}), 0);
    EXPECT_EQ(HabitRepositoryImpl::currentStreak({at(3, 20), at(3, 19), at(3, 18), at(3, 13)}), 3);
    // 2024 is a leap year, so 29 February and 1 March are neighbours. The doubled 1 March counts
    // once, giving 2, and the oldest-first order of the input does not matter.
    EXPECT_EQ(HabitRepositoryImpl::currentStreak({at(2, 29), at(3, 1), at(3, 1)}), 2);
    // Monday, Wednesday, Friday.
    EXPECT_EQ(HabitRepositoryImpl::currentStreak({at(3, 18), at(3, 20), at(3, 22)}), 1);
}

} // namespace
} // namespace vevuvi
