/*
 * Checks how tasks, events, habits, partner records and fitness records become one sorted list of
 * day items, and how those items are compared and matched to days. Most tests fill a
 * CalendarItemSources, pass it through merge over June 2025 or a range of their own, and look
 * items up by an id made of the kind and the source's id. The others call the partner projection
 * readers, the two orderings or occursOn directly. Times are local, so results at day edges depend
 * on the process zone.
 */
#include "features/calendar/presentation/models/calendar_day_items.h"

#include "core/shared/value.h"
#include "features/calendar/calendar_samples.h"
#include "support/persian_text.h"

#include <QSet>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::event;

// Gives completedAt a value only for a completed task, so that status and completion date agree in
// each test.
Task task(const QString &id, std::optional<DateTime> scheduledAt, std::optional<DateTime> dueAt = std::nullopt,
          TaskStatus status = TaskStatus::planned)
{
    return Task(TaskFields{.id = id,
                           .title = u"Task "_s + id,
                           .status = status,
                           .scheduledAt = scheduledAt,
                           .dueAt = dueAt,
                           .completedAt = status == TaskStatus::completed
                                              ? std::optional<DateTime>(DateTime::local(2025, 6, 1))
                                              : std::nullopt,
                           .createdAt = DateTime::local(2025, 1, 1),
                           .updatedAt = DateTime::local(2025, 1, 1)});
}

// The default schedule has no reminder and recurs daily, which yields one all-day item per day.
// Creation in January 2025 lies before the ranges that habits are merged over here.
Habit habit(const QString &id, HabitSchedule schedule = HabitSchedule(), double target = 1.0)
{
    return Habit(HabitFields{.id = id,
                             .title = u"Habit "_s + id,
                             .schedule = std::move(schedule),
                             .targetValue = target,
                             .createdAt = DateTime::local(2025, 1, 1),
                             .updatedAt = DateTime::local(2025, 1, 1)});
}

// The id joins habit and day, so completions of one habit on different days stay distinct.
HabitCompletion completion(const QString &habitId, const DateTime &day, double value)
{
    return HabitCompletion{.id = habitId + day.toIso8601String(), .habitId = habitId, .date = day, .value = value};
}

// June 2025, local.
const CalendarItemRange june{DateTime::local(2025, 6, 1), DateTime::local(2025, 7, 1)};

// The range is half-open: its start belongs to it and its end does not.
QList<CalendarDayItem> merge(const CalendarItemSources &sources, const CalendarItemRange &range = june)
{
    return buildCalendarDayItems(range, sources);
}

// Returns a pointer into the caller's list, so that list must outlive it and stay unchanged. Null
// means no such item; tests assert on it first where a missing item is a likely failure.
const CalendarDayItem *findItem(const QList<CalendarDayItem> &items, const QString &id)
{
    for (const CalendarDayItem &item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

TEST(CalendarDayItemsTest, Task_MidnightIsAllDay_OtherTimesLastTheirEstimate)
{
    CalendarItemSources s;
    // Only exact midnight counts as having no time of day. Task b, one minute later, is already a
    // timed item.
    s.tasks = {task(u"a"_s, DateTime::local(2025, 6, 10)), task(u"b"_s, DateTime::local(2025, 6, 10, 0, 1)),
               Task(TaskFields{.id = u"c"_s,
                               .title = u"c"_s,
                               .status = TaskStatus::planned,
                               .estimatedDuration = Duration(90min),
                               .scheduledAt = DateTime::local(2025, 6, 10, 9),
                               .createdAt = DateTime::local(2025, 1, 1),
                               .updatedAt = DateTime::local(2025, 1, 1)})};
    const QList<CalendarDayItem> items = merge(s);
    ASSERT_EQ(items.size(), 3);
    const CalendarDayItem *a = findItem(items, u"task:a"_s);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isAllDay);
    EXPECT_EQ(a->end, DateTime::local(2025, 6, 11));
    // Without an estimate a timed task lasts 30 minutes, so 00:01 ends at 00:31. Task c has an
    // estimate of 90 minutes and runs from 9:00 to 10:30.
    EXPECT_EQ(findItem(items, u"task:b"_s)->end, DateTime::local(2025, 6, 10, 0, 31));
    EXPECT_EQ(findItem(items, u"task:c"_s)->end, DateTime::local(2025, 6, 10, 10, 30));
    EXPECT_EQ(items.front().id, u"task:a"_s) << "all-day first";
}

TEST(CalendarDayItemsTest, Task_RangeStartKept_RangeEndLeftOut_ClosedSkipped)
{
    CalendarItemSources s;
    // The first two tasks sit exactly on the range's edges, and only the one at the start stays.
    // The next two are inside the range but dropped for their status, and the last has no date to
    // place it by.
    s.tasks = {task(u"start"_s, june.start), task(u"end"_s, june.end),
               task(u"cancelled"_s, DateTime::local(2025, 6, 3, 9), std::nullopt, TaskStatus::cancelled),
               task(u"archived"_s, DateTime::local(2025, 6, 3, 9), std::nullopt, TaskStatus::archived),
               task(u"none"_s, std::nullopt)};
    const QList<CalendarDayItem> items = merge(s);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front().id, u"task:start"_s);
}

TEST(CalendarDayItemsTest, Task_SubtitleNamesDueDateOrCompletion)
{
    CalendarItemSources s;
    // The first two have no scheduled time, so their due date places them on the calendar. Being
    // completed takes precedence over the due date in the subtitle.
    s.tasks = {task(u"due"_s, std::nullopt, DateTime::local(2025, 6, 5, 9)),
               task(u"done"_s, std::nullopt, DateTime::local(2025, 6, 5, 9), TaskStatus::completed),
               task(u"planned"_s, DateTime::local(2025, 6, 5, 9))};
    const QList<CalendarDayItem> items = merge(s);
    EXPECT_PERSIAN_EQ(findItem(items, u"task:due"_s)->subtitle, u"موعد انجام"_s);
    EXPECT_PERSIAN_EQ(findItem(items, u"task:done"_s)->subtitle, u"انجامشده"_s);
    EXPECT_TRUE(findItem(items, u"task:done"_s)->isCompleted);
    EXPECT_PERSIAN_EQ(findItem(items, u"task:planned"_s)->subtitle, u"کار برنامهریزیشده"_s);
}

TEST(CalendarDayItemsTest, AllDayTaskOnShortDay_EndsAtNextMidnight)
{
    // The short day exists only in zones that changed their clocks on that date, so elsewhere the
    // test would pass without proving anything.
    if (qgetenv("TZ") != "Europe/Berlin")
        GTEST_SKIP() << "needs the Europe/Berlin zone";
    CalendarItemSources s;
    s.tasks = {task(u"dst"_s, DateTime::local(2021, 3, 28))};
    const QList<CalendarDayItem> items = merge(s, {DateTime::local(2021, 3, 1), DateTime::local(2021, 4, 1)});
    ASSERT_EQ(items.size(), 1);
    // 28 March 2021 has 23 hours in Berlin. Adding 24 hours to its midnight would give 01:00 on
    // the 29th, and the item would then also occur on that day; the end has to come from the
    // calendar date instead.
    EXPECT_EQ(items.front().end, DateTime::local(2021, 3, 29));
    EXPECT_FALSE(items.front().occursOn(DateTime::local(2021, 3, 29)));
}

TEST(CalendarDayItemsTest, EventMirroringATask_ShowsOnlyTheTask)
{
    CalendarItemSources s;
    CalendarEventFields mirrored =
        event(u"m"_s, DateTime::local(2025, 6, 2, 9), DateTime::local(2025, 6, 2, 10)).fields();
    // The source alone marks the event as a mirror; the test sets no link from it to task t.
    // Without this rule the same work would show twice at 9:00.
    mirrored.source = CalendarEventSource::task;
    CalendarEventFields located =
        event(u"e"_s, DateTime::local(2025, 6, 2, 11), DateTime::local(2025, 6, 2, 12)).fields();
    located.location = u""_s;
    located.description = u"desc"_s;
    s.events = {CalendarEvent(mirrored), CalendarEvent(located)};
    s.tasks = {task(u"t"_s, DateTime::local(2025, 6, 2, 9))};
    const QList<CalendarDayItem> items = merge(s);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(findItem(items, u"event:m"_s), nullptr);
    EXPECT_EQ(findItem(items, u"event:e"_s)->subtitle, u""_s) << "an empty location is kept";
}

TEST(CalendarDayItemsTest, Habit_LateReminderSpillsIntoNextDay_IdNamesItsDay)
{
    CalendarItemSources s;
    s.habits = {habit(u"h"_s, HabitSchedule(HabitSchedule::Fields{.weekdays = {1, 2, 3, 4, 5, 6, 7},
                                                                  .reminderTime = Duration(23h + 50min)}))};
    const QList<CalendarDayItem> items = merge(s);
    // One item for each day of June. The occurrence of 31 May also reaches ten minutes into 1
    // June, but it starts before the range and is not counted.
    ASSERT_EQ(items.size(), 30);
    const CalendarDayItem *first = findItem(items, u"habit:h:2025-06-01T00:00:00.000"_s);
    ASSERT_NE(first, nullptr);
    // A reminder gives a 20-minute item, so 23:50 ends at 00:10 on the next day. The id still
    // names 1 June, the day the habit is for, though the item occurs on both days.
    EXPECT_EQ(first->end, DateTime::local(2025, 6, 2, 0, 10));
    EXPECT_TRUE(first->occursOn(DateTime::local(2025, 6, 1)));
    EXPECT_TRUE(first->occursOn(DateTime::local(2025, 6, 2)));
}

TEST(CalendarDayItemsTest, Habit_EveryDayOfLongMonth_GivesDistinctIds)
{
    CalendarItemSources s;
    s.habits = {habit(u"h"_s)};
    const QList<CalendarDayItem> items = merge(s, {DateTime::local(2025, 7, 1), DateTime::local(2025, 8, 1)});
    // July has 31 days, so an id that left out the day or shortened it carelessly would collide,
    // and the set below would hold fewer than 31.
    ASSERT_EQ(items.size(), 31);
    QSet<QString> ids;
    for (const CalendarDayItem &item : items) {
        ids.insert(item.id);
        EXPECT_TRUE(item.isAllDay);
    }
    EXPECT_EQ(ids.size(), 31);
}

TEST(CalendarDayItemsTest, Habit_CompleteOnlyWhenValueReachesTarget)
{
    CalendarItemSources s;
    s.habits = {habit(u"h"_s, HabitSchedule(), 3.0)};
    // The first value falls short of 3.0 by 1e-10 and still counts as met, so the comparison has
    // to allow for rounding in summed fractions. It is also dated 8:00, which shows that
    // completions match by day and not by exact instant.
    s.completions = {completion(u"h"_s, DateTime::local(2025, 6, 3, 8), 3.0 - 1e-10),
                     completion(u"h"_s, DateTime::local(2025, 6, 4), 2.0)};
    const QList<CalendarDayItem> items = merge(s);
    const CalendarDayItem *met = findItem(items, u"habit:h:2025-06-03T00:00:00.000"_s);
    const CalendarDayItem *below = findItem(items, u"habit:h:2025-06-04T00:00:00.000"_s);
    ASSERT_TRUE(met && below);
    EXPECT_TRUE(met->isCompleted);
    EXPECT_PERSIAN_EQ(met->subtitle, u"انجامشده"_s);
    EXPECT_FALSE(below->isCompleted);
    // A completion below the target leaves the habit's ordinary subtitle, as though nothing had
    // been recorded.
    EXPECT_PERSIAN_EQ(below->subtitle, u"عادت روزانه"_s);
}

TEST(CalendarDayItemsTest, Habit_MonthlyScheduleFollowsJalaliDays)
{
    // Jalali day 31 of Khordad 1404 is 2025-06-21; Tir has 31 days, so the 31st is 2025-07-22.
    CalendarItemSources s;
    // June has no 31st, so reading the day in the Gregorian calendar would give no item at all.
    s.habits = {habit(u"m"_s, HabitSchedule(HabitSchedule::Fields{.recurrenceType = HabitRecurrenceType::monthly,
                                                                  .monthlyDays = {31}}))};
    const QList<CalendarDayItem> items = merge(s);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front().start, DateTime::local(2025, 6, 21));
}

TEST(CalendarDayItemsTest, PartnerProjection_ReadsTheFirstUsableKeys)
{
    // A key that is present but cannot be parsed as a date does not end the search; the reader
    // goes on to the next key it knows.
    const ValueMap fallbackStart{{Value(u"startsAt"_s), Value(u"soon"_s)},
                                 {Value(u"date"_s), Value(u"2025-06-10T09:00:00.000"_s)}};
    EXPECT_EQ(partnerProjectionDate(fallbackStart), DateTime::local(2025, 6, 10, 9));

    const DateTime start = DateTime::local(2025, 6, 10, 9);
    // The first end is 08:00, an hour before the start, so it is passed over and the later key
    // supplies 11:00. An end is usable only if it does not precede the start.
    const ValueMap laterEnd{{Value(u"endsAt"_s), Value(u"2025-06-10T08:00:00.000"_s)},
                            {Value(u"end"_s), Value(u"2025-06-10T11:00:00.000"_s)}};
    EXPECT_EQ(partnerProjectionEnd(laterEnd, start), DateTime::local(2025, 6, 10, 11));

    // The flag may arrive as text, and its letter case does not matter.
    const ValueMap allDay{{Value(u"allDay"_s), Value(u"TRUE"_s)}};
    EXPECT_TRUE(partnerProjectionAllDay(allDay));
    // With no end given, an all-day projection runs to the next midnight, and a timed one lasts an
    // hour, from 9:00 to 10:00.
    EXPECT_EQ(partnerProjectionEnd(allDay, start), DateTime::local(2025, 6, 11));
    EXPECT_EQ(partnerProjectionEnd(ValueMap{}, start), DateTime::local(2025, 6, 10, 10));
    // For the flag, the first key that holds a usable value decides, even when that value is
    // false. Falling through on false would let the second key turn the item into an all-day one.
    EXPECT_FALSE(
        partnerProjectionAllDay(ValueMap{{Value(u"isAllDay"_s), Value(false)}, {Value(u"allDay"_s), Value(true)}}));

    const ValueMap utc{{Value(u"start"_s), Value(u"2025-06-10T09:00:00.000Z"_s)}};
    // A UTC text keeps its instant but is returned as local time, so that later comparisons with
    // day edges use the user's own day.
    EXPECT_TRUE(partnerProjectionDate(utc)->isAtSameMomentAs(DateTime::utc(2025, 6, 10, 9)));
    EXPECT_FALSE(partnerProjectionDate(utc)->isUtc());
}

TEST(CalendarDayItemsTest, PartnerItems_TitleAndSubtitleFallBack)
{
    // The blank title gives way to the feature's label, and the missing end to one hour after the
    // start. The shared event's location is trimmed before it joins the subtitle, and the event of
    // 2 July is outside the range, leaving two items.
    CalendarItemSources s;
    s.partner.receivedEvents = {
        PartnerShareItem{.featureId = u"calendar"_s,
                         .featureLabel = u"تقویم"_s,
                         .recordId = u"r1"_s,
                         .projection = ValueMap{{Value(u"title"_s), Value(u"  "_s)},
                                                {Value(u"start"_s), Value(u"2025-06-10T09:00:00"_s)}}}};
    s.partner.sharedEvents = {PartnerSharedEvent{.id = u"s1"_s,
                                                 .title = u"Dinner"_s,
                                                 .startsAt = DateTime::local(2025, 6, 12, 19),
                                                 .endsAt = DateTime::local(2025, 6, 12, 21),
                                                 .location = u" Home "_s},
                              PartnerSharedEvent{.id = u"out"_s,
                                                 .title = u"Out"_s,
                                                 .startsAt = DateTime::local(2025, 7, 2, 19),
                                                 .endsAt = DateTime::local(2025, 7, 2, 21)}};
    const QList<CalendarDayItem> items = merge(s);
    ASSERT_EQ(items.size(), 2);
    const CalendarDayItem *partner = findItem(items, u"partner-personal-event:r1"_s);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->title, u"تقویم"_s);
    EXPECT_PERSIAN_EQ(partner->subtitle, u"از همراهت • فقط مشاهده"_s);
    EXPECT_EQ(partner->end, DateTime::local(2025, 6, 10, 10));
    EXPECT_PERSIAN_EQ(findItem(items, u"partner-shared-event:s1"_s)->subtitle, u"برنامه مشترک • Home"_s);
}

TEST(CalendarDayItemsTest, Fitness_ShortRecordsLastOneMinute)
{
    CalendarItemSources s;
    // The activity has only a start time, so its end falls back to one minute later, 07:01. Its
    // title is blank, which lets the trimmed custom label take its place.
    s.fitness.activities = {FitnessActivity{.id = u"a"_s,
                                            .type = FitnessActivityType::other,
                                            .title = u" "_s,
                                            .customTypeLabel = u" Climbing "_s,
                                            .startedAt = DateTime::local(2025, 6, 5, 7)}};
    // updatedAt is an hour before the start, yet the item must not end before it begins: it gets
    // the one-minute minimum and ends at 18:01.
    s.fitness.workouts = {WorkoutSession{.id = u"w"_s,
                                         .title = u"Legs"_s,
                                         .startedAt = DateTime::local(2025, 6, 5, 18),
                                         .updatedAt = DateTime::local(2025, 6, 5, 17)}};
    const QList<CalendarDayItem> items = merge(s);
    const CalendarDayItem *activity = findItem(items, u"fitness-activity:a"_s);
    const CalendarDayItem *workout = findItem(items, u"fitness-workout:w"_s);
    ASSERT_TRUE(activity && workout);
    EXPECT_EQ(activity->title, u"Climbing"_s);
    EXPECT_EQ(activity->end, DateTime::local(2025, 6, 5, 7, 1));
    EXPECT_EQ(workout->end, DateTime::local(2025, 6, 5, 18, 1));
    EXPECT_TRUE(activity->isCompleted && workout->isCompleted);
}

TEST(CalendarDayItemsTest, Sort_AllDayFirst_PlannerPutsTimedFirstThenTitle)
{
    CalendarItemSources s;
    s.tasks = {task(u"eight"_s, DateTime::local(2025, 6, 5, 8)), task(u"day1"_s, DateTime::local(2025, 6, 5)),
               task(u"day2"_s, DateTime::local(2025, 6, 5))};
    QList<CalendarDayItem> items = merge(s);
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[0].isAllDay && items[1].isAllDay);
    EXPECT_EQ(items[2].id, u"task:eight"_s);
    EXPECT_LT(calendarItemSort(items[0], items[2]), 0);
    // The titles differ and the result is still 0: this ordering does not break ties by title, so
    // equal items keep their places only under a stable sort.
    EXPECT_EQ(calendarItemSort(items[0], items[1]), 0);

    // All three copies start at 23:00, so a and b differ in title alone and the comparison has
    // nothing else to decide by.
    CalendarDayItem late = items[2];
    late.start = DateTime::local(2025, 6, 5, 23);
    CalendarDayItem b = late;
    b.title = u"b"_s;
    CalendarDayItem a = late;
    a.title = u"a"_s;
    // The timed item comes first although 23:00 is later than the all-day item's midnight start,
    // so the kind of item is compared before the time.
    EXPECT_TRUE(scheduleItemLess(late, items[0])) << "timed before all-day in the planner";
    EXPECT_TRUE(scheduleItemLess(a, b));
    EXPECT_FALSE(scheduleItemLess(b, a));
}

TEST(CalendarDayItemsTest, OccursOn_EndAtMidnightStaysOnItsDay)
{
    CalendarDayItem item;
    item.start = DateTime::local(2025, 6, 5, 22);
    item.end = DateTime::local(2025, 6, 6);
    // The argument may be any instant of the day; 15:00 is long before the item starts, and the
    // day still matches.
    EXPECT_TRUE(item.occursOn(DateTime::local(2025, 6, 5, 15)));
    // The end is exclusive, so an item ending at 00:00 does not touch the day that begins then.
    // One minute more, as below, and it occurs on both days.
    EXPECT_FALSE(item.occursOn(DateTime::local(2025, 6, 6, 15)));
    item.end = DateTime::local(2025, 6, 6, 0, 1);
    EXPECT_TRUE(item.occursOn(DateTime::local(2025, 6, 6)));
}

} // namespace
} // namespace vevuvi
