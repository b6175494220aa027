/*
 * Tests how NotificationScheduler turns tasks, habits, education entries and daily check-ins into
 * one-off platform notifications. The static parts (ids, keys, occurrence rules) are checked as
 * pure functions of their arguments. The rest runs through the real LocalNotificationService into
 * a fake facility, whose list of scheduled entries stands for the platform's state. Ids come from
 * hashed keys or are fixed, and the payload stored with each entry is what later pending checks
 * and type-wide cancels are judged by. Dates are local times, and the fixture's clock starts at
 * 21:30 on 2024-03-20, so 21:00 that day is past and 22:00 is still ahead.
 */
#include "core/notifications/notification_scheduler.h"

#include "core/errors/core_error.h"
#include "core/notifications/local_notification_service.h"

#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeClockService;
using testing::FakeNotificationFacility;

TEST(NotificationScheduler_StableId, KnownKeysAndRange)
{
    // Exact values are pinned because ids outlive the run: a reminder already handed to the
    // platform can be replaced or cancelled only by the same id.
    EXPECT_EQ(NotificationScheduler::stableId(u"task:abc"), 1994244102);
    // The empty key's value lies above 2147483647, outside the range the loop checks for other
    // keys. It would not fit a signed 32-bit id, and notificationId() below refuses an empty key.
    EXPECT_EQ(NotificationScheduler::stableId(u""), 2166136261LL);
    EXPECT_EQ(NotificationScheduler::stableId(u"education:agenda:a1"), 234912423);
    // Includes a Persian letter and a character outside the basic plane, so range and stability
    // are not just checked for ASCII keys.
    for (const QString &key : {u"a"_s, u"task:"_s, u"habit:h:once:2024-3-21-8-0"_s, u"ک"_s, u"\U0001F33F"_s}) {
        const qint64 id = NotificationScheduler::stableId(key);
        EXPECT_GE(id, 0);
        EXPECT_LT(id, qint64(1) << 31);
        EXPECT_EQ(NotificationScheduler::stableId(QString(key)), id);
    }
    EXPECT_THROW(NotificationScheduler::notificationId(u""), ArgumentError);
}

TEST(NotificationScheduler_Keys, HabitOccurrenceKeyUsesLocalFieldsWithoutPadding)
{
    EXPECT_EQ(NotificationScheduler::habitOccurrenceKey(u"h1"_s, DateTime::local(2024, 3, 5, 8, 0)),
              u"habit:h1:once:2024-3-5-8-0"_s);
    // The time is passed in UTC and must come back as the local 21:07, so one moment gives one key
    // whichever form it arrives in. The id "%2" has to survive as it stands; filling a template
    // with chained arg() calls would take it for a placeholder.
    EXPECT_EQ(NotificationScheduler::habitOccurrenceKey(u"%2"_s, DateTime::local(2024, 12, 25, 21, 7).toUtc()),
              u"habit:%2:once:2024-12-25-21-7"_s);
}

// A scheduler over the real service and a fake facility, at 21:30 local on 2024-03-20
// (a Wednesday).
class NotificationSchedulerTest : public ::testing::Test {
protected:
    // The members depend on each other in this order: the service is built from facility and
    // clock, and the scheduler from service and clock. The test shares facility and clock with
    // them, so it can move time and see what reached the platform.
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::local(2024, 3, 20, 21, 30));
    std::shared_ptr<LocalNotificationService> service = std::make_shared<LocalNotificationService>(facility, clock);
    NotificationScheduler scheduler{service, clock};

    void SetUp() override { testing::waitFor(service->initialize()); }

    // Gives the times in the facility's own order, without sorting, so comparisons also cover the
    // order of scheduling.
    QList<DateTime> scheduledTimes() const
    {
        QList<DateTime> times;
        for (const auto &s : facility->scheduled)
            times.append(s.at);
        return times;
    }

    // Empty both when no notification has this id and when its payload cannot be decoded.
    std::optional<NotificationPayload> payloadOf(int id) const
    {
        const FakeNotificationFacility::Scheduled *s = facility->findScheduled(id);
        return s ? NotificationPayload::tryDecode(s->notification.payload) : std::nullopt;
    }

    static int taskId(const QString &id) { return NotificationScheduler::notificationId(u"task:"_s + id); }
};

TEST_F(NotificationSchedulerTest, TaskReminder_SameKeySameIdWithTaskPayload)
{
    const DateTime at = DateTime::local(2024, 3, 21, 9, 0);
    testing::waitFor(scheduler.scheduleTaskReminder(u"abc"_s, u"Pay rent"_s, u"body"_s, at));
    testing::waitFor(scheduler.scheduleTaskReminder(u"abc"_s, u"Pay rent"_s, u"later"_s, at.add(1h)));

    // Both calls hash the key task:abc to the same id. The platform is asked twice, but the second
    // request replaces the first, which leaves one entry with the body "later". Rescheduling
    // therefore needs no cancel beforehand.
    EXPECT_EQ(facility->calls, (QStringList{u"zonedSchedule:1994244102"_s, u"zonedSchedule:1994244102"_s}));
    ASSERT_EQ(facility->scheduled.size(), 1);
    const PlatformNotification &n = facility->scheduled[0].notification;
    EXPECT_EQ(n.body, u"later"_s);
    EXPECT_EQ(n.details.channel.id, u"vevuvi_tasks_v2"_s);
    EXPECT_EQ(n.details.priority, AppNotificationPriority::high);
    EXPECT_EQ(payloadOf(1994244102),
              NotificationPayload(u"/tasks/abc"_s, {.entityType = u"task"_s, .entityId = u"abc"_s}));
    EXPECT_TRUE(testing::waitFor(scheduler.isTaskReminderPending(u"abc"_s)));
    // Another task's id is not pending even though a task reminder is in the list.
    EXPECT_FALSE(testing::waitFor(scheduler.isTaskReminderPending(u"other"_s)));

    testing::waitFor(scheduler.cancelTaskReminder(u"abc"_s));
    EXPECT_FALSE(testing::waitFor(scheduler.isTaskReminderPending(u"abc"_s)));
}

TEST_F(NotificationSchedulerTest, TaskReminderPending_NeedsMatchingPayload)
{
    // Same id, but the stored payload names another task or none.
    facility->scheduled.append({PlatformNotification{taskId(u"abc"_s), u"T"_s, u""_s,
                                                     NotificationPayload(u"/x"_s, {.entityId = u"zzz"_s}).encode()},
                                clock->now().add(1h)});
    // An id is a 31-bit hash, so two keys can share one. Finding the id is therefore not enough,
    // and the entity id in the payload has to match as well.
    EXPECT_FALSE(testing::waitFor(scheduler.isTaskReminderPending(u"abc"_s)));
    facility->scheduled[0].notification.payload = std::nullopt;
    EXPECT_FALSE(testing::waitFor(scheduler.isTaskReminderPending(u"abc"_s)));
}

TEST(NotificationScheduler_DailyRule, PassedTimeToday_StartsTomorrowFor14Days)
{
    const DateTime now = DateTime::local(2024, 3, 20, 21, 30);
    const QList<DateTime> occurrences =
        NotificationScheduler::habitOccurrences(DateTime::local(2024, 3, 20, 21, 0), {}, std::nullopt, now);
    ASSERT_EQ(occurrences.size(), 14);
    // The 21:00 of 20 March has passed by 21:30, so i = 0 is 21 March. Day numbers beyond the
    // month roll over: i = 13 asks for 34 March, which is 3 April.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(occurrences[i], DateTime::local(2024, 3, 21 + i, 21, 0)) << i;
}

TEST(NotificationScheduler_DailyRule, NotBeforeEndOfToday_StartsTomorrowMorning)
{
    const DateTime now = DateTime::local(2024, 3, 20, 6, 0);
    // At 06:00 today's 08:00 is still ahead, so only the bound at the last millisecond of the day
    // can push the first occurrence to 21 March. The count stays at 14 from there, which puts the
    // last one on 3 April and not a day earlier.
    const QList<DateTime> occurrences = NotificationScheduler::habitOccurrences(
        DateTime::local(2024, 3, 20, 8, 0), {}, DateTime::local(2024, 3, 20, 23, 59, 59, 999), now);
    ASSERT_EQ(occurrences.size(), 14);
    EXPECT_EQ(occurrences.front(), DateTime::local(2024, 3, 21, 8, 0));
    EXPECT_EQ(occurrences.back(), DateTime::local(2024, 4, 3, 8, 0));

    // A notBefore in the past does not hold today's later time back.
    const QList<DateTime> today = NotificationScheduler::habitOccurrences(DateTime::local(2024, 3, 20, 8, 0), {},
                                                                          DateTime::local(2024, 3, 19, 12, 0), now);
    EXPECT_EQ(today.front(), DateTime::local(2024, 3, 20, 8, 0));
}

TEST(NotificationScheduler_DailyRule, FirstTimeLongAgo_JumpsToNextOccurrence)
{
    const DateTime now = DateTime::local(2024, 3, 20, 12, 0);
    // More than a year is skipped while 07:15 is kept. Today's 07:15 is behind noon, so the answer
    // is tomorrow.
    EXPECT_EQ(NotificationScheduler::nextFutureOccurrence(DateTime::local(2023, 1, 1, 7, 15), now),
              DateTime::local(2024, 3, 21, 7, 15));
    // A time equal to now does not count as future and moves on by a day.
    EXPECT_EQ(NotificationScheduler::nextFutureOccurrence(DateTime::local(2024, 3, 20, 12, 0), now),
              DateTime::local(2024, 3, 21, 12, 0));
    // A first time that is already ahead is returned unchanged. It is not pulled forward to 07:00
    // on 21 March, although that would also be in the future.
    EXPECT_EQ(NotificationScheduler::nextFutureOccurrence(DateTime::local(2024, 3, 25, 7, 0), now),
              DateTime::local(2024, 3, 25, 7, 0));
}

// Iran kept daylight saving time until 2022: clocks went 00:00 → 01:00 on 2021-03-22
// and 00:00 → 23:00 on 2021-09-22. Under UTC the same walks simply have no change.
TEST(NotificationScheduler_DailyRule, AcrossDaylightSavingChanges_KeepsLocalTimeOfDay)
{
    // Stepping by 24 hours would drift here: from 08:00 on 21 March it would land on 09:00 the
    // next day, as that night is an hour shorter. Occurrences have to be built from calendar days
    // and the time of day.
    const QList<DateTime> spring = NotificationScheduler::habitOccurrences(
        DateTime::local(2021, 3, 19, 8, 0), {}, std::nullopt, DateTime::local(2021, 3, 19, 9, 0));
    ASSERT_EQ(spring.size(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(spring[i], DateTime::local(2021, 3, 20 + i, 8, 0)) << i;
        EXPECT_EQ(spring[i].hour(), 8) << i;
    }

    // 00:30 does not exist on the day of the spring change; the other days keep 00:30.
    const QList<DateTime> gap = NotificationScheduler::habitOccurrences(
        DateTime::local(2021, 3, 20, 0, 30), {}, std::nullopt, DateTime::local(2021, 3, 20, 12, 0));
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(gap[i], DateTime::local(2021, 3, 21 + i, 0, 30)) << i;
    // Index 2 is 23 March, the day after the change. Whatever 22 March makes of its missing 00:30,
    // that shift must not carry over, as it would if each occurrence were derived from the one
    // before it.
    EXPECT_EQ(gap[2].hour(), 0);
    EXPECT_EQ(gap[2].minute(), 30);

    const QList<DateTime> autumn = NotificationScheduler::habitOccurrences(
        DateTime::local(2021, 9, 20, 23, 30), {}, std::nullopt, DateTime::local(2021, 9, 20, 12, 0));
    // The clock going back makes 23:30 come twice in one night, so two instants fit the same local
    // time. Day, hour and minute are compared instead of the moment, which leaves either one
    // acceptable. The walk starts on 20 September itself, as 23:30 is still ahead at noon.
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(autumn[i].day(), DateTime::local(2021, 9, 20 + i).day()) << i;
        EXPECT_EQ(autumn[i].hour(), 23) << i;
        EXPECT_EQ(autumn[i].minute(), 30) << i;
    }
}

// A set of weekdays and how many occurrences it should give, counted from the fixed Wednesday in
// the test body.
struct WeeklyCase {
    const char *name;
    QSet<int> weekdays;
    int expectedCount;
};

class NotificationSchedulerWeeklyTest : public ::testing::TestWithParam<WeeklyCase> {};

TEST_P(NotificationSchedulerWeeklyTest, CollectsChosenWeekdaysAfterBoundUpTo18)
{
    const DateTime now = DateTime::local(2024, 3, 20, 6, 0); // a Wednesday
    // Odd minutes and seconds, so that a rule which rounds or drops the seconds is caught.
    const DateTime firstTime = DateTime::local(2024, 3, 20, 7, 45, 10);
    const QList<DateTime> occurrences =
        NotificationScheduler::habitOccurrences(firstTime, GetParam().weekdays, std::nullopt, now);
    ASSERT_EQ(occurrences.size(), GetParam().expectedCount);
    // Starting from now makes the first comparison check that nothing lies in the past. The later
    // ones then demand strictly rising times, which also excludes duplicates.
    DateTime previous = now;
    for (const DateTime &occurrence : occurrences) {
        EXPECT_TRUE(GetParam().weekdays.contains(occurrence.weekday())) << occurrence.toString().toStdString();
        EXPECT_TRUE(occurrence.isAfter(previous));
        EXPECT_EQ(occurrence.hour(), 7);
        EXPECT_EQ(occurrence.minute(), 45);
        EXPECT_EQ(occurrence.second(), 10);
        EXPECT_LT(occurrence.difference(now), std::chrono::hours(24 * 120));
        previous = occurrence;
    }
}

// Two limits apply. Mondays run out of time: the first is 5 days on and the 17th is day 117, while
// the next would be day 124, beyond the 120 days checked above. The busier sets stop at 18
// entries. Days 0 and 8 match no weekday and give an empty list; they do not fall back to the
// daily rule, which is what an empty set selects.
INSTANTIATE_TEST_SUITE_P(
    Weekdays, NotificationSchedulerWeeklyTest,
    ::testing::Values(WeeklyCase{"mondays", {DateTime::monday}, 17},
                      WeeklyCase{"mondaysAndThursdays", {DateTime::monday, DateTime::thursday}, 18},
                      WeeklyCase{"everyDay", {1, 2, 3, 4, 5, 6, 7}, 18}, WeeklyCase{"outOfRangeOnly", {0, 8}, 0}),
    [](const ::testing::TestParamInfo<WeeklyCase> &info) { return info.param.name; });

TEST(NotificationScheduler_WeeklyRule, StopsEarlyAndSkipsTodayBeforeBound)
{
    const DateTime now = DateTime::local(2024, 3, 20, 6, 0);
    const QSet<int> all = {1, 2, 3, 4, 5, 6, 7};
    const QList<DateTime> everyDay =
        NotificationScheduler::habitOccurrences(DateTime::local(2024, 3, 20, 8, 0), all, std::nullopt, now);
    ASSERT_EQ(everyDay.size(), 18);
    EXPECT_EQ(everyDay.front(), DateTime::local(2024, 3, 20, 8, 0));
    // The cap counts today, so 18 entries from 20 March end on 6 April.
    EXPECT_EQ(everyDay.back(), DateTime::local(2024, 4, 6, 8, 0));

    // The bound works as in the daily rule: today's 08:00 is ahead of now but not of the bound, so
    // the walk starts a day later.
    const QList<DateTime> notToday = NotificationScheduler::habitOccurrences(
        DateTime::local(2024, 3, 20, 8, 0), all, DateTime::local(2024, 3, 20, 23, 59, 59, 999), now);
    EXPECT_EQ(notToday.front(), DateTime::local(2024, 3, 21, 8, 0));

    const QList<DateTime> mondaysThursdays =
        NotificationScheduler::habitOccurrences(DateTime::local(2024, 3, 20, 8, 0), {1, 4}, std::nullopt, now);
    // The first match is Thursday 21 March, as the walk goes by date and not by the order of days
    // in the set.
    EXPECT_EQ(mondaysThursdays.front(), DateTime::local(2024, 3, 21, 8, 0));
    EXPECT_EQ(mondaysThursdays.back(), DateTime::local(2024, 5, 20, 8, 0)); // nine weeks on
}

TEST(NotificationScheduler_WeeklyRule, AcrossDaylightSavingChange_KeepsLocalTimeOfDay)
{
    const QList<DateTime> mondays = NotificationScheduler::habitOccurrences(
        DateTime::local(2021, 3, 10, 8, 0), {DateTime::monday}, std::nullopt, DateTime::local(2021, 3, 10, 9, 0));
    ASSERT_EQ(mondays.size(), 17);
    // The second Monday is 22 March, the very day of the change, and the remaining ones follow it.
    // The last, i = 16, asks for 127 March, which rolls over to 5 July.
    for (int i = 0; i < mondays.size(); ++i)
        EXPECT_EQ(mondays[i], DateTime::local(2021, 3, 15 + 7 * i, 8, 0)) << i;
}

TEST_F(NotificationSchedulerTest, HabitReminders_OneOffsWithOccurrenceIdsAndPayloads)
{
    testing::waitFor(
        scheduler.scheduleHabitReminders(u"h1"_s, u"Water"_s, u"Drink"_s, DateTime::local(2024, 3, 20, 21, 0), {}));
    // The empty weekday set selects the daily rule, and 21:00 is half an hour past, so the 14
    // reminders begin tomorrow. Each key carries its own date and time; with a key per habit they
    // would share one id and replace each other.
    ASSERT_EQ(facility->scheduled.size(), 14);
    const DateTime first = DateTime::local(2024, 3, 21, 21, 0);
    const int id = NotificationScheduler::notificationId(u"habit:h1:once:2024-3-21-21-0");
    EXPECT_EQ(facility->scheduled[0].notification.id, id);
    EXPECT_TRUE(facility->scheduled[0].at.isAtSameMomentAs(first));
    EXPECT_EQ(facility->scheduled[0].notification.details.channel.id, u"vevuvi_habits_v2"_s);
    // The occurrence time is stored in the payload as local ISO text with milliseconds and no zone
    // mark.
    EXPECT_EQ(payloadOf(id),
              NotificationPayload(u"/habits/h1"_s, {.entityType = u"habit"_s,
                                                    .entityId = u"h1"_s,
                                                    .data = {{u"scheduledAt"_s, u"2024-03-21T21:00:00.000"_s}}}));
    EXPECT_EQ(testing::waitFor(scheduler.pendingHabitReminderCount(u"h1"_s)), 14);
    EXPECT_EQ(testing::waitFor(scheduler.pendingHabitReminderCount(u"h2"_s)), 0);
}

TEST_F(NotificationSchedulerTest, OneOffReminders_SkipPastOnesAndStopAtFirstFailure)
{
    // The past entry must be skipped before it reaches the platform. Were it sent, it would count
    // as the first call and the failure below would strike on 21 March instead of on 22 March.
    const QList<DateTime> occurrences = {DateTime::local(2024, 3, 20, 21, 0), // already past
                                         DateTime::local(2024, 3, 21, 8, 0), DateTime::local(2024, 3, 22, 8, 0),
                                         DateTime::local(2024, 3, 23, 8, 0)};
    int schedules = 0;
    facility->beforeEach = [&](const QString &operation, int) {
        // Counts scheduling calls alone, because the second half of the condition is evaluated
        // only when the operation matches.
        if (operation == u"zonedSchedule" && ++schedules == 2)
            throw StateError(u"platform full"_s);
    };
    EXPECT_THROW(testing::waitFor(scheduler.scheduleHabitOneOffReminders(u"h1"_s, u"T"_s, u"B"_s, occurrences)),
                 StateError);
    // What was scheduled before the failure stays in place and is not rolled back. The entry for
    // 23 March is missing although the hook would have let a third call through, so the walk ended
    // at the error.
    EXPECT_EQ(scheduledTimes(), QList<DateTime>{DateTime::local(2024, 3, 21, 8, 0)});

    // Removes the hook and the entry left over from the first half, so the empty list below speaks
    // for the second call alone. A list with nothing but past times is no error.
    facility->beforeEach = {};
    facility->scheduled.clear();
    testing::waitFor(
        scheduler.scheduleHabitOneOffReminders(u"h1"_s, u"T"_s, u"B"_s, {DateTime::local(2024, 3, 19, 8, 0)}));
    EXPECT_TRUE(facility->scheduled.isEmpty());
}

TEST_F(NotificationSchedulerTest, OneOffReminders_OccurrencePassingDuringWalk_IsSkipped)
{
    // Every clock read moves time on by 10 minutes: the walk's "now" is 21:30, the
    // service sees later times, and 21:35 has passed by the time it is scheduled.
    clock->setAutoAdvance(10min);
    // The first time is 5 minutes after the walk's own "now", so a single filter at the start
    // would let it through. Ending the walk with an error when it turns out to have passed would
    // lose the reminder for 21 March.
    const QList<DateTime> occurrences = {DateTime::local(2024, 3, 20, 21, 35), DateTime::local(2024, 3, 21, 8, 0)};
    testing::waitFor(scheduler.scheduleHabitOneOffReminders(u"h1"_s, u"T"_s, u"B"_s, occurrences));
    EXPECT_EQ(scheduledTimes(), QList<DateTime>{DateTime::local(2024, 3, 21, 8, 0)});
}

TEST_F(NotificationSchedulerTest, EducationWeekly_FallsBackToOneReminderAtFirstTime)
{
    const DateTime at = DateTime::local(2024, 3, 25, 9, 30);
    // The caller supplies the whole key, which is hashed as it is into the id. Entity type and
    // entity id are passed separately and go into the payload.
    testing::waitFor(scheduler.scheduleEducationReminder(u"education:agenda:a1:1"_s, u"education_agenda"_s, u"a1"_s,
                                                         u"Class"_s, u"Soon"_s, at, NotificationRecurrence::weekly));
    // Asking for a weekly repeat still leaves exactly one entry, at the first time. Later weeks
    // have to be scheduled by further calls.
    ASSERT_EQ(facility->scheduled.size(), 1);
    EXPECT_EQ(facility->scheduled[0].notification.id, NotificationScheduler::notificationId(u"education:agenda:a1:1"));
    EXPECT_TRUE(facility->scheduled[0].at.isAtSameMomentAs(at));
    EXPECT_EQ(facility->scheduled[0].notification.details.channel.id, u"vevuvi_education"_s);
    EXPECT_EQ(payloadOf(facility->scheduled[0].notification.id),
              NotificationPayload(u"/life/education"_s, {.entityType = u"education_agenda"_s, .entityId = u"a1"_s}));

    // Without a recurrence there is no second attempt: the error reaches the caller.
    EXPECT_THROW(testing::waitFor(scheduler.scheduleEducationReminder(u"education:plan:p"_s, u"education_study_plan"_s,
                                                                      u"p"_s, u"Plan"_s, u""_s, clock->now().add(-1h))),
                 ArgumentError);
    // The fallback's own failure reaches the caller too.
    EXPECT_THROW(testing::waitFor(scheduler.scheduleEducationReminder(u"education:plan:p"_s, u"education_study_plan"_s,
                                                                      u"p"_s, u"Plan"_s, u""_s, clock->now().add(-1h),
                                                                      NotificationRecurrence::weekly)),
                 ArgumentError);
    // Neither of the two failed calls left an entry behind, so the list still holds just the first
    // reminder.
    EXPECT_EQ(facility->scheduled.size(), 1);
}

TEST_F(NotificationSchedulerTest, DailyCheckIns_OneOffAtNextOccurrenceWithFixedIds)
{
    // Seen from 21:30, 07:30 has passed and moves to tomorrow, while 22:00 is still ahead and
    // stays today. Both calls name the same date, so the scheduler and not the caller picks the
    // day.
    testing::waitFor(scheduler.scheduleMorningCheckIn(DateTime::local(2024, 3, 20, 7, 30)));
    testing::waitFor(scheduler.scheduleNightlyReview(DateTime::local(2024, 3, 20, 22, 0)));

    ASSERT_EQ(facility->scheduled.size(), 2);
    // These ids are fixed numbers and not hashed from a key, so there is one morning and one
    // evening entry at a time, and planning again replaces it.
    const auto *morning = facility->findScheduled(11001);
    const auto *night = facility->findScheduled(11002);
    ASSERT_TRUE(morning && night);
    EXPECT_EQ(morning->at, DateTime::local(2024, 3, 21, 7, 30));
    EXPECT_EQ(night->at, DateTime::local(2024, 3, 20, 22, 0));
    EXPECT_PERSIAN_EQ(morning->notification.title, u"صبح بخیر"_s);
    EXPECT_PERSIAN_EQ(morning->notification.body, u"خواب، حال و انرژی امروزت را ثبت کن."_s);
    EXPECT_PERSIAN_EQ(night->notification.title, u"مرور آرامِ روز"_s);
    EXPECT_PERSIAN_EQ(night->notification.body, u"بدون قضاوت ببین امروز چه گذشت و فردا را سبکتر کن."_s);
    EXPECT_EQ(morning->notification.details.channel.id, u"vevuvi_check_ins"_s);
    // Check-in payloads carry a route but no entity, which keeps them out of the cancels by entity
    // type.
    EXPECT_EQ(payloadOf(11001), NotificationPayload(u"/morning-check-in"_s));
    EXPECT_EQ(payloadOf(11002), NotificationPayload(u"/nightly-review"_s));

    // The next plan (after the evening one has fired) moves it to the following day.
    clock->setNow(DateTime::local(2024, 3, 20, 22, 5));
    testing::waitFor(scheduler.scheduleNightlyReview(DateTime::local(2024, 3, 20, 22, 0)));
    EXPECT_EQ(facility->findScheduled(11002)->at, DateTime::local(2024, 3, 21, 22, 0));

    // Drops the log of the scheduling calls, so the comparison sees only what cancelling does.
    facility->calls.clear();
    testing::waitFor(scheduler.cancelDailyCheckIns());
    EXPECT_EQ(facility->calls, (QStringList{u"cancel:11001"_s, u"cancel:11002"_s}));
    EXPECT_TRUE(facility->scheduled.isEmpty());
}

TEST_F(NotificationSchedulerTest, CancelAlls_RemoveOnlyTheirOwnEntityType)
{
    const DateTime at = DateTime::local(2024, 3, 22, 9, 0);
    testing::waitFor(scheduler.scheduleTaskReminder(u"t1"_s, u"Task"_s, u""_s, at));
    testing::waitFor(scheduler.scheduleTaskReminder(u"t2"_s, u"Task"_s, u""_s, at));
    // The two times give h1 two entries, because the time is part of the key. The entry for h2
    // shares its time with one of them and still gets an id of its own through the habit's id.
    testing::waitFor(scheduler.scheduleHabitOneOffReminders(u"h1"_s, u"Habit"_s, u""_s, {at, at.add(24h)}));
    testing::waitFor(scheduler.scheduleHabitOneOffReminders(u"h2"_s, u"Habit"_s, u""_s, {at}));
    testing::waitFor(
        scheduler.scheduleEducationReminder(u"education:agenda:a"_s, u"education_agenda"_s, u"a"_s, u"E"_s, u""_s, at));
    testing::waitFor(scheduler.scheduleEducationReminder(u"education:plan:p"_s, u"education_study_plan"_s, u"p"_s,
                                                         u"E"_s, u""_s, at));
    testing::waitFor(
        scheduler.scheduleEducationReminder(u"education:review:r"_s, u"education_review"_s, u"r"_s, u"E"_s, u""_s, at));
    // The type starts with education_ like the three before it but is not one that the education
    // cancel covers. A match by prefix would remove it and fail the first check.
    testing::waitFor(
        scheduler.scheduleEducationReminder(u"education:other"_s, u"education_other"_s, u"o"_s, u"E"_s, u""_s, at));
    testing::waitFor(scheduler.scheduleMorningCheckIn(at));
    // Placed in the facility directly, past the service, to stand for an entry whose payload
    // cannot be decoded. The cancels have to step over it without failing and leave it alone.
    facility->scheduled.append({PlatformNotification{5, u"Foreign"_s, u""_s, u"not json"_s, {}}, at});

    // Names what is left, in list order: "-" is a payload without an entity type, here the morning
    // check-in, and "?" is one that cannot be decoded.
    const auto remainingTypes = [&] {
        QStringList types;
        for (const auto &s : facility->scheduled) {
            const auto payload = NotificationPayload::tryDecode(s.notification.payload);
            types.append(payload ? payload->entityType().value_or(u"-"_s) : u"?"_s);
        }
        return types;
    };

    testing::waitFor(scheduler.cancelAllEducationReminders());
    EXPECT_EQ(remainingTypes(), (QStringList{u"task"_s, u"task"_s, u"habit"_s, u"habit"_s, u"habit"_s,
                                             u"education_other"_s, u"-"_s, u"?"_s}));

    // Cancelling one habit removes both entries of h1 and leaves h2 for the wider cancel that
    // follows.
    testing::waitFor(scheduler.cancelHabitReminders(u"h1"_s));
    EXPECT_EQ(testing::waitFor(scheduler.pendingHabitReminderCount(u"h1"_s)), 0);
    EXPECT_EQ(testing::waitFor(scheduler.pendingHabitReminderCount(u"h2"_s)), 1);

    testing::waitFor(scheduler.cancelAllHabitReminders());
    EXPECT_EQ(remainingTypes(), (QStringList{u"task"_s, u"task"_s, u"education_other"_s, u"-"_s, u"?"_s}));

    testing::waitFor(scheduler.cancelAllTaskReminders());
    // What remains after all three cancels is exactly what belongs to none of them.
    EXPECT_EQ(remainingTypes(), (QStringList{u"education_other"_s, u"-"_s, u"?"_s}));
}

TEST_F(NotificationSchedulerTest, ServiceFailures_ReachTheCaller)
{
    // Fails the listing of pending notifications, which both the type-wide cancel and the pending
    // check depend on. Other operations go through as usual.
    facility->beforeEach = [](const QString &operation, int) {
        if (operation == u"pendingNotificationRequests")
            throw StateError(u"no list"_s);
    };
    EXPECT_THROW(testing::waitFor(scheduler.cancelAllTaskReminders()), StateError);
    // The error must not turn into false: a caller told "not pending" could not tell an absent
    // reminder from a list that could not be read.
    EXPECT_THROW(testing::waitFor(scheduler.isTaskReminderPending(u"t"_s)), StateError);
    // The time lies an hour ahead and empty bodies are accepted elsewhere in these tests, so the
    // blank title is what gets refused here.
    EXPECT_THROW(testing::waitFor(scheduler.scheduleTaskReminder(u"t"_s, u"  "_s, u""_s, clock->now().add(1h))),
                 ArgumentError);
}

} // namespace
} // namespace vevuvi
