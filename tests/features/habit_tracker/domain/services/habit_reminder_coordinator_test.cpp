/*
 * Runs the reminder coordinator against a real habit store and scheduler, with a fake facility at
 * the end that records what was scheduled. Tests change the store directly, call reconcileAll or
 * reconcileHabit, then read the plan back by decoding the payloads. Settings and the habit list
 * can be made to fail, and the list read can also be held at a gate, which is how overlapping runs
 * are staged. The clock is set by hand because the first expected reminder depends on both the day
 * and the time.
 */
#include "features/habit_tracker/domain/services/habit_reminder_coordinator.h"

#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/shared_future.h"
#include "features/habit_tracker/habit_repository_fixture.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::completion;
using testing::FakeNotificationFacility;
using testing::habitFields;
using testing::jalali;
using testing::wait;

// Settings held in memory, which a test edits through the public field between runs.
class ScriptedSettings final : public SettingsRepository {
public:
    AppSettings settings;
    bool fail = false;
    QCoro::Task<AppSettings> getSettings() override
    {
        // The throw happens inside a coroutine, so the caller meets it when it awaits the task and
        // not at the call itself.
        if (fail)
            throw std::runtime_error("settings unreadable");
        const AppSettings copy = settings;
        co_return copy;
    }
    QCoro::Task<AppSettings> saveSettings(AppSettings next) override
    {
        settings = next;
        co_return next;
    }
};

// The store's repository, whose habit list read can fail or wait for a gate.
class GatedHabits final : public HabitRepository {
public:
    explicit GatedHabits(std::shared_ptr<HabitRepository> inner) : _inner(std::move(inner)) {}
    // Affects getHabits alone. Reading one habit by id still works, and the one-habit test relies
    // on that.
    bool fail = false;
    // Holds back a single list read; that read takes the gate away, so later reads pass freely.
    std::optional<SharedFuture<void>> gate;

    QCoro::Task<QList<Habit>> getHabits(bool includeArchived) override
    {
        // A local copy keeps the inner repository alive across the suspensions below.
        const std::shared_ptr<HabitRepository> inner = _inner;
        // The gate is taken out before the first await, so a second read that starts meanwhile
        // does not stop at it too.
        const std::optional<SharedFuture<void>> held = std::exchange(gate, std::nullopt);
        if (fail)
            throw std::runtime_error("habits unreadable");
        // The list is read before the wait, so a held run goes on with the habits as they were
        // when it asked.
        QList<Habit> habits = co_await inner->getHabits(includeArchived);
        if (held)
            co_await *held;
        co_return habits;
    }
    WatchHandle watchHabits(bool a, HabitsListener b, ErrorListener c) override
    {
        return _inner->watchHabits(a, std::move(b), std::move(c));
    }
    // From here on calls pass straight to the inner repository, untouched by the fail flag and the
    // gate.
    QCoro::Task<std::optional<Habit>> getHabitById(QString id) override { return _inner->getHabitById(id); }
    QCoro::Task<Habit> createHabit(Habit h) override { return _inner->createHabit(h); }
    QCoro::Task<Habit> updateHabit(Habit h) override { return _inner->updateHabit(h); }
    QCoro::Task<void> deleteHabit(QString id) override { return _inner->deleteHabit(id); }
    QCoro::Task<QList<HabitCompletion>> getCompletions(QString id, std::optional<DateTime> f,
                                                       std::optional<DateTime> t) override
    {
        return _inner->getCompletions(id, f, t);
    }
    QCoro::Task<QList<HabitCompletion>> getAllCompletions(std::optional<DateTime> f, std::optional<DateTime> t) override
    {
        return _inner->getAllCompletions(f, t);
    }
    WatchHandle watchCompletions(CompletionsListener a, ErrorListener b) override
    {
        return _inner->watchCompletions(std::move(a), std::move(b));
    }
    QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion c) override { return _inner->saveCompletion(c); }
    QCoro::Task<void> deleteCompletion(QString id) override { return _inner->deleteCompletion(id); }

private:
    std::shared_ptr<HabitRepository> _inner;
};

// Wires the coordinator to the fake facility. The coordinator reads through the gated wrapper
// while tests write to the plain repository, so a scripted failure or a gate never blocks a test's
// own writes.
class HabitReminderCoordinatorTest : public testing::HabitRepositoryFixture {
protected:
    void SetUp() override
    {
        HabitRepositoryFixture::SetUp();
        // The expected times are counted from fixed moments, so the clock must not move on by
        // itself.
        clock->setAutoAdvance(Duration(0));
        // A Wednesday.
        clock->setNow(DateTime::local(2024, 3, 20, 8, 0));
        wait(service->initialize());
        gated = std::make_shared<GatedHabits>(repository);
        coordinator = std::make_unique<HabitReminderCoordinator>(gated, settings, scheduler, clock);
    }

    // The title is built from the id, which lets the route test predict the text of the
    // notification.
    Habit add(const QString &id, HabitSchedule schedule, bool archived = false)
    {
        HabitFields f = habitFields(id, u"Title "_s + id);
        f.schedule = std::move(schedule);
        f.isArchived = archived;
        return addHabit(f);
    }

    // The planned reminders of a habit, in time order.
    QList<DateTime> planned(const QString &habitId) const
    {
        QList<DateTime> times;
        for (const FakeNotificationFacility::Scheduled &s : facility->scheduled) {
            // A payload that cannot be decoded is passed over, as is one that belongs to another
            // habit.
            const auto payload = NotificationPayload::tryDecode(s.notification.payload);
            if (payload && payload->entityId() == habitId)
                times.append(s.at);
        }
        // The facility's list is not assumed to be in time order, and the tests rely on first()
        // being the earliest.
        std::sort(times.begin(), times.end(), [](const DateTime &a, const DateTime &b) { return a.isBefore(b); });
        return times;
    }

    // These initializers run before SetUp and in the order of declaration: the service needs the
    // facility, and the scheduler needs the service.
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> service = std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<NotificationScheduler> scheduler = std::make_shared<NotificationScheduler>(service, clock);
    std::shared_ptr<ScriptedSettings> settings = std::make_shared<ScriptedSettings>();
    std::shared_ptr<GatedHabits> gated;
    std::unique_ptr<HabitReminderCoordinator> coordinator;
};

TEST_F(HabitReminderCoordinatorTest, DailyHabit_StartsTomorrowWhenDoneToday)
{
    add(u"h"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 20h));
    wait(coordinator->reconcileAll());
    ASSERT_FALSE(planned(u"h"_s).isEmpty());
    // It is 08:00 on the 20th, so 20:00 is still ahead and today counts.
    EXPECT_EQ(planned(u"h"_s).first(), DateTime::local(2024, 3, 20, 20, 0));
    EXPECT_EQ(planned(u"h"_s).size(), NotificationScheduler::dailyHabitOccurrenceCount);

    // Only a completion is added. The second run must drop today's reminder, which the first run
    // had already planned, and start on the 21st.
    wait(repository->saveCompletion(completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 20, 9))));
    wait(coordinator->reconcileAll());
    EXPECT_EQ(planned(u"h"_s).first(), DateTime::local(2024, 3, 21, 20, 0));
}

TEST_F(HabitReminderCoordinatorTest, WeeklyHabit_KeepsItsWeekdays_DoneTodayMovesToTheNextOne)
{
    // Tuesday and Saturday; 2024-03-19 is a Tuesday.
    add(u"h"_s, testing::weekly({6, 2}, 20h));
    // At 09:30 the 20:00 reminder would still be ahead, so it is the completion and not the hour
    // that rules out the 19th. Saturday the 23rd comes next, then Tuesday the 26th.
    clock->setNow(DateTime::local(2024, 3, 19, 9, 30));
    wait(repository->saveCompletion(completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 19, 9))));
    wait(coordinator->reconcileAll());
    const QList<DateTime> times = planned(u"h"_s);
    ASSERT_GE(times.size(), 2);
    EXPECT_EQ(times.at(0), DateTime::local(2024, 3, 23, 20, 0));
    EXPECT_EQ(times.at(1), DateTime::local(2024, 3, 26, 20, 0));
}

TEST_F(HabitReminderCoordinatorTest, MonthlyHabit_PlansItsOwnOccurrences)
{
    add(u"last"_s, testing::monthly({31}, 7h + 15min));
    // Due on each day of each month, to see how far ahead a dense monthly habit is planned.
    QList<int> everyDay;
    for (int day = 1; day <= 31; ++day)
        everyDay.append(day);
    add(u"all"_s, testing::monthly(everyDay, 7h));
    // Month 8 of 1403 has 30 days, so today is the fallback day for 31. Its 07:15 has already
    // passed at 08:00, which leaves the 30th of month 9 as the first one.
    clock->setNow(jalali(1403, 8, 30, 8, 0));
    wait(coordinator->reconcileAll());
    const QList<DateTime> last = planned(u"last"_s);
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(last.first(), jalali(1403, 9, 30, 7, 15));
    // That is more reminders than a 30-day month has days, so the plan reaches into a further
    // month.
    EXPECT_EQ(planned(u"all"_s).size(), 32);
}

TEST_F(HabitReminderCoordinatorTest, NoReminder_ForArchivedUntimedOrWeekdaylessHabits)
{
    // Each of the first three habits lacks one thing: it is archived, has no time, or has no
    // weekday. The other conditions for a reminder are met.
    add(u"archived"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 20h), true);
    add(u"untimed"_s, testing::weekly({1, 2, 3}));
    add(u"never"_s, testing::weekly({}, 20h));
    // A time past 24 hours still gets a reminder. 25 h 10 min from midnight of the 20th is 01:10
    // on the 21st.
    add(u"late"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 25h + 10min));
    wait(coordinator->reconcileAll());
    EXPECT_TRUE(planned(u"archived"_s).isEmpty());
    EXPECT_TRUE(planned(u"untimed"_s).isEmpty());
    EXPECT_TRUE(planned(u"never"_s).isEmpty());
    ASSERT_FALSE(planned(u"late"_s).isEmpty());
    EXPECT_EQ(planned(u"late"_s).first(), DateTime::local(2024, 3, 21, 1, 10));
}

TEST_F(HabitReminderCoordinatorTest, SwitchedOffOrUnreadable_CancelOrKeep)
{
    add(u"h"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 20h));
    wait(coordinator->reconcileAll());
    const qsizetype planned14 = planned(u"h"_s).size();
    ASSERT_GT(planned14, 0);

    // When the habits or the settings cannot be read, the run must end without an error and leave
    // the earlier plan standing. An unreadable store is not taken for an empty one.
    gated->fail = true;
    wait(coordinator->reconcileAll());
    EXPECT_EQ(planned(u"h"_s).size(), planned14);
    gated->fail = false;
    settings->fail = true;
    wait(coordinator->reconcileAll());
    EXPECT_EQ(planned(u"h"_s).size(), planned14);
    settings->fail = false;

    // A switch that was read as off does cancel, unlike a failed read.
    settings->settings.notificationPreferences.habitReminders = false;
    wait(coordinator->reconcileAll());
    EXPECT_TRUE(planned(u"h"_s).isEmpty());
    // The general switch wins over the habit switch, which is on here. The new habit makes sure
    // there is something that could be planned.
    settings->settings.notificationPreferences = {.enabled = false, .taskReminders = true, .habitReminders = true};
    add(u"other"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 21h));
    wait(coordinator->reconcileAll());
    EXPECT_TRUE(facility->scheduled.isEmpty());
}

TEST_F(HabitReminderCoordinatorTest, ARunAskedForDuringOne_RunsAfterIt_AndSeesTheCompletion)
{
    add(u"h"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 20h));
    SharedFuture<void> gate;
    // The copy shares its state with the local gate, so completing the local one releases the held
    // read.
    gated->gate = gate;
    bool firstDone = false;
    bool secondDone = false;
    // The first run starts here and stops at the gate inside its habit list read.
    SharedFuture<void> first = SharedFuture<void>::fromTask(coordinator->reconcileAll());
    // Saved while the first run is held. Only a run that starts after this is sure to see it, so
    // the second request must not simply be merged into the first.
    wait(repository->saveCompletion(completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 20, 9))));
    SharedFuture<void> second = SharedFuture<void>::fromTask(coordinator->reconcileAll());
    firstDone = first.isCompleted();
    secondDone = second.isCompleted();
    // Neither may finish while the gate is closed; the second has to wait its turn.
    EXPECT_FALSE(firstDone);
    EXPECT_FALSE(secondDone);
    gate.complete();
    ASSERT_TRUE(testing::pumpUntil([&] { return second.isCompleted(); }));
    // The second run comes after the first, so its completion implies the first one's.
    EXPECT_TRUE(first.isCompleted());
    ASSERT_FALSE(planned(u"h"_s).isEmpty());
    EXPECT_EQ(planned(u"h"_s).first(), DateTime::local(2024, 3, 21, 20, 0));
}

TEST_F(HabitReminderCoordinatorTest, OneHabit_PlansThatHabitAlone_AndCancelsItWhenGone)
{
    add(u"h"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 20h));
    add(u"other"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 21h));
    wait(coordinator->reconcileAll());
    const QList<DateTime> other = planned(u"other"_s);
    ASSERT_FALSE(other.isEmpty());

    // A tick today moves this habit's first reminder to tomorrow; the other one is not read.
    wait(repository->saveCompletion(completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 20, 9))));
    // The other habit is done today as well, but its plan must stay as it was. Had it been planned
    // again, its first reminder would have moved to the 21st.
    wait(repository->saveCompletion(completion(u"d"_s, u"other"_s, DateTime::local(2024, 3, 20, 9))));
    gated->fail = true; // a full run would read the habit list
    wait(coordinator->reconcileHabit(u"h"_s));
    ASSERT_FALSE(planned(u"h"_s).isEmpty());
    EXPECT_EQ(planned(u"h"_s).first(), DateTime::local(2024, 3, 21, 20, 0));
    // The count is full again, so the day lost today is made up at the far end.
    EXPECT_EQ(planned(u"h"_s).size(), NotificationScheduler::dailyHabitOccurrenceCount);
    EXPECT_EQ(planned(u"other"_s), other);

    // With the habit gone from the store, planning it comes down to cancelling what it had.
    wait(repository->deleteHabit(u"h"_s));
    wait(coordinator->reconcileHabit(u"h"_s));
    EXPECT_TRUE(planned(u"h"_s).isEmpty());
    EXPECT_EQ(planned(u"other"_s), other);

    // The switch is honoured for a single habit too. The facility ends up empty because the first
    // habit's reminders were already cancelled.
    settings->settings.notificationPreferences.habitReminders = false;
    wait(coordinator->reconcileHabit(u"other"_s));
    EXPECT_TRUE(facility->scheduled.isEmpty());
}

// One change to the store, and the id of the habit to plan afterwards. The name becomes part of
// the test name.
struct OneHabitChange {
    const char *name;
    QString habitId;
    std::function<void(HabitRepository &)> change;
};

// Reuses the whole coordinator fixture and adds the change as the parameter.
class HabitReminderOneHabitTest : public HabitReminderCoordinatorTest,
                                  public ::testing::WithParamInterface<OneHabitChange> {};

// After a change of one habit or its completions, planning that habit alone leaves what a
// full re-plan leaves.
TEST_P(HabitReminderOneHabitTest, PlansWhatAFullReplanPlans)
{
    // The four habits cover daily, weekly, monthly and untimed schedules, so the cases have
    // neighbours whose reminders must not be disturbed.
    add(u"daily"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 20h));
    add(u"weekly"_s, testing::weekly({3, 5}, 7h));
    add(u"monthly"_s, testing::monthly({1, 10, 20}, 9h));
    add(u"untimed"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}));
    // The undo case deletes this completion again, so it has to exist before the first full run.
    wait(repository->saveCompletion(completion(u"w"_s, u"weekly"_s, DateTime::local(2024, 3, 20, 6))));
    wait(coordinator->reconcileAll());
    ASSERT_FALSE(facility->scheduled.isEmpty());

    GetParam().change(*repository);
    wait(coordinator->reconcileHabit(GetParam().habitId));
    // Taken as text before the full run below, which plans everything again and would hide a
    // difference.
    const QStringList alone = facility->scheduledAsText();
    wait(coordinator->reconcileAll());
    EXPECT_EQ(alone, facility->scheduledAsText());
}

// Reads the habit as it is stored now, so that a patch changes only the named field. The id must
// exist, because the result is dereferenced without a test.
Habit storedHabit(HabitRepository &habits, const QString &id)
{
    return *wait(habits.getHabitById(id));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HabitReminderOneHabitTest,
    ::testing::Values(
        OneHabitChange{"add", u"new"_s,
                       [](HabitRepository &habits) {
                           // This id has no reminders from the first full run, so planning it
                           // alone must add them from nothing.
                           HabitFields f = habitFields(u"new"_s, u"New"_s);
                           f.schedule = testing::weekly({1, 3}, 18h);
                           wait(habits.createHabit(Habit(f)));
                       }},
        OneHabitChange{"edit time", u"daily"_s,
                       [](HabitRepository &habits) {
                           // 06:00 has passed at 08:00, so today drops out and the old 20:00
                           // reminders must all be replaced.
                           wait(habits.updateHabit(
                               storedHabit(habits, u"daily"_s)
                                   .copyWith(HabitPatch{.schedule = testing::weekly({1, 2, 3, 4, 5, 6, 7}, 6h)})));
                       }},
        OneHabitChange{"complete today", u"daily"_s,
                       [](HabitRepository &habits) {
                           wait(habits.saveCompletion(completion(u"d"_s, u"daily"_s, DateTime::local(2024, 3, 20, 8))));
                       }},
        OneHabitChange{"complete a monthly day", u"monthly"_s,
                       [](HabitRepository &habits) {
                           // 2024-03-20 is the first day of Jalali 1403, so it is one of this
                           // habit's due days, and its 09:00 reminder is still ahead at 08:00.
                           wait(habits.saveCompletion(
                               completion(u"m"_s, u"monthly"_s, DateTime::local(2024, 3, 20, 8))));
                       }},
        OneHabitChange{"undo today", u"weekly"_s,
                       [](HabitRepository &habits) { wait(habits.deleteCompletion(u"w"_s)); }},
        OneHabitChange{"delete", u"weekly"_s, [](HabitRepository &habits) { wait(habits.deleteHabit(u"weekly"_s)); }},
        OneHabitChange{"disable reminder", u"daily"_s,
                       [](HabitRepository &habits) {
                           // The new schedule has the same weekdays but no time, so the reminders
                           // must go although the habit stays.
                           wait(habits.updateHabit(
                               storedHabit(habits, u"daily"_s)
                                   .copyWith(HabitPatch{.schedule = testing::weekly({1, 2, 3, 4, 5, 6, 7})})));
                       }},
        OneHabitChange{
            "give a reminder", u"untimed"_s,
            [](HabitRepository &habits) {
                // The reverse case: a habit that had no reminders gets a time and must gain them.
                wait(habits.updateHabit(
                    storedHabit(habits, u"untimed"_s).copyWith(HabitPatch{.schedule = testing::weekly({2, 4}, 21h)})));
            }},
        OneHabitChange{"retitle", u"monthly"_s,
                       [](HabitRepository &habits) {
                           // The times stay the same, but the notification carries the title, so
                           // the reminders still have to be renewed.
                           wait(habits.updateHabit(
                               storedHabit(habits, u"monthly"_s).copyWith(HabitPatch{.title = u"Renamed"_s})));
                       }}),
    [](const ::testing::TestParamInfo<OneHabitChange> &info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "edit
        // time" becomes "edit_time".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(HabitReminderCoordinatorTest, OneHabitAskedForDuringAFullRun_RunsAfterIt)
{
    add(u"h"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 20h));
    SharedFuture<void> gate;
    gated->gate = gate;
    // Held at the gate, so the full run is still under way when the single habit is asked for.
    SharedFuture<void> full = SharedFuture<void>::fromTask(coordinator->reconcileAll());
    wait(repository->saveCompletion(completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 20, 9))));
    SharedFuture<void> one = SharedFuture<void>::fromTask(coordinator->reconcileHabit(u"h"_s));
    // A single-habit run needs no list read and could slip past the gate, so this shows that it
    // waits for the full run.
    EXPECT_FALSE(one.isCompleted());
    gate.complete();
    ASSERT_TRUE(testing::pumpUntil([&] { return one.isCompleted(); }));
    EXPECT_TRUE(full.isCompleted());
    ASSERT_FALSE(planned(u"h"_s).isEmpty());
    // The completion was saved after the full run had begun, and the later run makes sure that it
    // counts.
    EXPECT_EQ(planned(u"h"_s).first(), DateTime::local(2024, 3, 21, 20, 0));
}

TEST_F(HabitReminderCoordinatorTest, TheRoute_CarriesTheIdAsOneSegment)
{
    // The slash in the id would split the route into two segments if it were not escaped.
    add(u"a/b"_s, testing::weekly({1, 2, 3, 4, 5, 6, 7}, 20h));
    wait(coordinator->reconcileAll());
    ASSERT_FALSE(facility->scheduled.isEmpty());
    // This is the only habit, so whichever entry comes first belongs to it.
    const auto payload = NotificationPayload::tryDecode(facility->scheduled.first().notification.payload);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->route(), u"/habits/a%2Fb"_s);
    // Only the route is escaped; the entity id keeps its raw form, which planned() compares with.
    EXPECT_EQ(payload->entityId(), u"a/b"_s);
    EXPECT_EQ(facility->scheduled.first().notification.title, u"Title a/b"_s);
}

} // namespace
} // namespace vevuvi
