/*
 * Checks how the repository gathers a day from tasks, habits, focus and check-ins, writes the
 * day's summary and then reads the recent ones back. The order matters to the tests: the summary
 * is written before the recent days are read, so a fresh build finds itself first in the list and
 * a failing read leaves the record in place. Most tests compare the returned dashboard with the
 * raw preference under the day's key. The last ones check the key and the end of the day without a
 * store.
 */
#include "features/dashboard/dashboard_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The key of the day the fixture's clock stands on; the time part is midnight whatever hour the
// build is asked for.
const QString today = u"dashboard:summary:2025-06-15T00:00:00.000"_s;

// A complete stored record for one day. Null completedHabits and energyScore next to a set
// moodScore let tests see how missing numbers are read back.
ValueMap summaryRecord(const QString &day, int completedTasks = 1)
{
    return {{u"date"_s, day},
            {u"completedTasks"_s, completedTasks},
            {u"totalTasks"_s, 2},
            {u"completedHabits"_s, Value::null()},
            {u"totalHabits"_s, 0},
            {u"focusMinutes"_s, 0},
            {u"energyScore"_s, Value::null()},
            {u"moodScore"_s, 4},
            {u"updatedAt"_s, u"2025-06-01T08:00:00.000Z"_s}};
}

// Pads month and day to two digits: dayKey(6, 5) gives the key ending in 2025-06-05T00:00:00.000.
QString dayKey(int month, int day)
{
    return u"dashboard:summary:2025-%1-%2T00:00:00.000"_s.arg(month, 2, 10, QChar(u'0')).arg(day, 2, 10, QChar(u'0'));
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the
// selection.
QList<int> daysOf(const QList<DailySummary> &summaries)
{
    QList<int> days;
    for (const DailySummary &s : summaries)
        days << s.date.day();
    return days;
}

class DashboardRepositoryTest : public DashboardFixture {};

TEST_F(DashboardRepositoryTest, BuildsTheDayAndWritesItsSummary)
{
    TaskFields done = sampleFields(u"t1"_s);
    done.scheduledAt = DateTime::local(2025, 6, 15, 9);
    done.status = TaskStatus::completed;
    done.completedAt = DateTime::local(2025, 6, 15, 9, 30);
    wait(taskStore->createTask(Task(done)));
    TaskFields open = sampleFields(u"t2"_s);
    // Due in the last second of the day, so it still belongs to the 15th; the next task starts at
    // midnight of the 16th and must be left out.
    open.dueAt = DateTime::local(2025, 6, 15, 23, 59, 59);
    wait(taskStore->createTask(Task(open)));
    TaskFields tomorrow = sampleFields(u"t3"_s);
    tomorrow.scheduledAt = DateTime::local(2025, 6, 16);
    wait(taskStore->createTask(Task(tomorrow)));

    // Due and met within 1e-9; due and open; due only on Mondays (the day is a Sunday).
    HabitFields almost = habitFields(u"h1"_s);
    almost.targetValue = 2.0;
    wait(habits->createHabit(Habit(almost)));
    storeHabit(u"h2"_s);
    HabitFields monday = habitFields(u"h3"_s);
    monday.schedule = weekly({1});
    wait(habits->createHabit(Habit(monday)));
    // The amount is 5e-10 short of the target of 2.0, within the tolerance, so h1 counts as
    // completed.
    wait(habits->saveCompletion(completion(u"c1"_s, u"h1"_s, DateTime::local(2025, 6, 15, 8), 2.0 - 5e-10)));
    // Recorded on a day when h3 is not due. It must appear neither among the completions nor in
    // the habit counts.
    wait(habits->saveCompletion(completion(u"c3"_s, u"h3"_s, DateTime::local(2025, 6, 15, 8))));

    // 59 minutes and 59 seconds count as 59 whole minutes; rounding would give 60.
    wait(focus->saveSession(finished(DateTime::local(2025, 6, 15, 7),
                                     std::chrono::minutes(59) + std::chrono::seconds(59), 0, Duration::zero())));
    // Set in UTC after the data is stored, so the summary's updatedAt is the same text in any time
    // zone.
    clock->setNow(DateTime::utc(2025, 6, 15, 12, 0));

    const DailyDashboard d = build(DateTime::local(2025, 6, 15, 10));

    EXPECT_EQ(d.date, DateTime::local(2025, 6, 15));
    QStringList taskIds;
    for (const Task &t : d.tasks)
        taskIds << t.id();
    // Sorted because this test checks which tasks belong to the day and not their order.
    taskIds.sort();
    EXPECT_EQ(taskIds, (QStringList{u"t1"_s, u"t2"_s}));
    QStringList habitIds;
    for (const Habit &h : d.habits)
        habitIds << h.id();
    EXPECT_EQ(habitIds, (QStringList{u"h1"_s, u"h2"_s}));
    EXPECT_EQ(d.completions.keys(), QList<QString>{u"h1"_s});
    EXPECT_EQ(d.progress.completedTasks, 1);
    EXPECT_EQ(d.progress.totalTasks, 2);
    EXPECT_EQ(d.progress.completedHabits, 1);
    EXPECT_EQ(d.progress.totalHabits, 2);
    EXPECT_EQ(d.progress.focusMinutes, 59);
    EXPECT_FALSE(d.morningCheckIn);

    const std::optional<Value> stored = preference(today);
    ASSERT_TRUE(stored && stored->isMap());
    // Starts from the sample record and replaces what differs. One completed task of two and the
    // null energy score already match; comparing whole maps also catches an extra or missing
    // field.
    ValueMap expected = summaryRecord(u"2025-06-15T00:00:00.000"_s);
    expected.insert(u"completedHabits"_s, 1);
    expected.insert(u"totalHabits"_s, 2);
    expected.insert(u"focusMinutes"_s, 59);
    expected.insert(u"moodScore"_s, Value::null());
    expected.insert(u"updatedAt"_s, u"2025-06-15T12:00:00.000Z"_s);
    EXPECT_EQ(stored->toMap(), expected);
    // The summary just written is already in the recent list, which shows that it was saved before
    // the list was read.
    ASSERT_EQ(d.recentSummaries.size(), 1);
    EXPECT_EQ(d.recentSummaries.first().totalHabits, 2);
}

TEST_F(DashboardRepositoryTest, AnEmptyDayStillWritesZeroCounters)
{
    const DailyDashboard d = build(DateTime::local(2025, 6, 15, 10));
    EXPECT_TRUE(d.tasks.isEmpty());
    EXPECT_TRUE(d.habits.isEmpty());
    EXPECT_TRUE(d.completions.isEmpty());
    ASSERT_TRUE(preference(today));
    EXPECT_EQ(preference(today)->toMap().value(u"totalTasks"_s), Value(0));
}

TEST_F(DashboardRepositoryTest, TheCheckInIsLookedUpForTheCallsUser)
{
    storeCheckIn(u"account-7"_s, DateTime::local(2025, 6, 15, 7), 8, 6);

    const DailyDashboard guest = build(DateTime::local(2025, 6, 15, 10));
    // The guest build uses the local user, so the check-in stored for the other account must not
    // show up in it.
    EXPECT_FALSE(guest.morningCheckIn);
    EXPECT_TRUE(preference(today)->toMap().value(u"energyScore"_s).isNull());

    // The key holds no user, so this build overwrites the record the guest build left for the same
    // day; the first recent summary now carries 8 and 6.
    const DailyDashboard account = build(DateTime::local(2025, 6, 15, 10), u"account-7"_s);
    ASSERT_TRUE(account.morningCheckIn);
    EXPECT_EQ(account.recentSummaries.first().energyScore, 8);
    EXPECT_EQ(account.recentSummaries.first().moodScore, 6);
}

TEST_F(DashboardRepositoryTest, RecentDaysAreTheSevenNewestOnOrBeforeTheDay)
{
    // Eleven days on or before the 15th (which the build rewrites) and one after it.
    for (int day : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16})
        putPreference(dayKey(6, day), Value(summaryRecord(dayKey(6, day).mid(18))));
    // This record is not a map and the next one has a number for its date. Neither may stop the
    // build.
    putPreference(dayKey(5, 30), Value(u"not a map"_s));
    putPreference(dayKey(5, 31), Value(ValueMap{{u"date"_s, 7}}));
    // Holds the summary prefix but does not start with it. If it were taken for a summary, the
    // 14th would stand between the 15th and the 10th.
    const QString foreign = u"other:dashboard:summary:2025-06-14T00:00:00.000"_s;
    putPreference(foreign, Value(summaryRecord(u"2025-06-14T00:00:00.000"_s, 99)));

    const DailyDashboard d = build(DateTime::local(2025, 6, 15, 10));
    // The 16th is left out as later than the day asked for, and the 4th and older fall outside the
    // seven.
    EXPECT_EQ(daysOf(d.recentSummaries), (QList<int>{15, 10, 9, 8, 7, 6, 5}));
    EXPECT_EQ(d.recentSummaries.at(1).completedHabits, 0); // null reads as 0
    EXPECT_EQ(d.recentSummaries.at(1).moodScore, 4);
    EXPECT_FALSE(d.recentSummaries.at(1).energyScore);

    // A refresh clears the stored summaries before it builds, so only the 15th comes back.
    // Clearing goes by key, which removes the later day and the malformed record but leaves the
    // foreign key alone.
    const DailyDashboard refreshed =
        wait(repository->refreshDashboard(DateTime::local(2025, 6, 15, 10), u"local-user"_s));
    EXPECT_EQ(daysOf(refreshed.recentSummaries), QList<int>{15});
    EXPECT_FALSE(preference(dayKey(6, 16)));
    EXPECT_FALSE(preference(dayKey(5, 31)));
    EXPECT_TRUE(preference(foreign));
}

TEST_F(DashboardRepositoryTest, TheSummaryWrittenStaysWhenTheRecentReadFails)
{
    summaries->failRecent = true;
    // The error reaches the caller, yet the day's record was written before the failing read and
    // is kept.
    EXPECT_THROW(build(DateTime::local(2025, 6, 15, 10)), std::runtime_error);
    EXPECT_TRUE(preference(today));
}

TEST_F(DashboardRepositoryTest, ClearingWithoutSummariesWritesNothing)
{
    putPreference(u"theme"_s, Value(u"dark"_s));
    store->clearCache();
    // The unrelated preference is still the only key, so clearing neither removed it nor added one
    // of its own.
    EXPECT_EQ(database->keys(preferences()).size(), 1);
}

// The day is taken from the date fields, whatever the zone does at midnight.
TEST(DashboardDayTest, KeysAndLimitsFollowTheCalendarDay)
{
    // An hour late in the evening still gives the key of the same day.
    EXPECT_EQ(VorrelDashboardLocalDataSource::keyOf(DateTime::local(2025, 6, 15, 23, 30)), today);
    // Tehran's clocks skipped this midnight.
    EXPECT_EQ(VorrelDashboardLocalDataSource::keyOf(DateTime::local(2021, 3, 22, 12)),
              u"dashboard:summary:2021-03-22T00:00:00.000"_s);
    // The limit is the last microsecond of the day. A limit worked out from the following day has
    // to cross a month's end here and a year's end in the next case.
    EXPECT_EQ(DashboardRepositoryImpl::dayEnd(DateTime::local(2025, 1, 31, 15)),
              DateTime::local(2025, 1, 31, 23, 59, 59, 999, 999));
    EXPECT_EQ(DashboardRepositoryImpl::dayEnd(DateTime::local(2024, 12, 31, 1)),
              DateTime::local(2024, 12, 31, 23, 59, 59, 999, 999));
}

} // namespace
} // namespace vevuvi::testing
