/*
 * Checks how the today schedule is assembled and read. Tasks, habits, events and completions go in
 * as one set of sources, and buildTodayScheduleItems returns sorted day items, whose order the
 * marker index relies on. Whatever has no clock time goes through the unscheduled functions and is
 * then cut to a number of tiles. The now-and-next tests mostly hand-build their items, so they
 * exercise the choice of current, next and suggested entries apart from the assembly. Every time
 * is relative to 15 June 2025.
 */
#include "features/dashboard/presentation/today_schedule_model.h"

#include "features/dashboard/today_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::todayAt;
using testing::todayCompletion;
using testing::todayEvent;
using testing::todayHabit;
using testing::todayTask;

// Preserves order, so comparing against a QStringList verifies the sorting as well as the
// contents.
QStringList ids(const QList<CalendarDayItem> &items)
{
    QStringList result;
    for (const CalendarDayItem &item : items)
        result << item.id;
    return result;
}

QStringList taskIds(const QList<Task> &tasks)
{
    QStringList result;
    for (const Task &task : tasks)
        result << task.id();
    return result;
}

// Where a task's scheduled time puts it: on the timeline or among the unscheduled tasks.
struct PlacementCase {
    const char *name;
    std::optional<DateTime> scheduledAt;
    bool timed;
    bool unscheduled;
};

class TodayTaskPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// The same task goes to both functions, so a task that is shown twice or lost by a change to only
// one of them fails here.
TEST_P(TodayTaskPlacementTest, ScheduledTime_PutsTheTaskOnOneList)
{
    const PlacementCase &c = GetParam();
    TodayScheduleSources sources;
    sources.tasks = {todayTask({.id = u"a"_s, .scheduledAt = c.scheduledAt})};
    EXPECT_EQ(buildTodayScheduleItems(todayAt(), sources).size(), c.timed ? 1 : 0);
    EXPECT_EQ(todayUnscheduledTasks(sources.tasks, todayAt()).size(), c.unscheduled ? 1 : 0);
}

// Midnight stands for "no clock time" and is judged by hour and minute: 00:00:45 is still
// unscheduled, while 00:01 is on the timeline. UTC values must be converted to local time before
// the day is compared. In a zone ahead of UTC, the next local midnight still carries today's date
// in UTC, so comparing raw dates would wrongly place it on today.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodayTaskPlacementTest,
    ::testing::Values(PlacementCase{"Midnight", todayAt(0, 0), false, true},
                      PlacementCase{"MidnightWithSeconds", todayAt(0, 0, 45), false, true},
                      PlacementCase{"OneMinutePast", todayAt(0, 1), true, false},
                      PlacementCase{"LastSecondOfTheDay", todayAt(23, 59, 59), true, false},
                      PlacementCase{"TheDayAsAUtcTime", todayAt(9, 30).toUtc(), true, false},
                      PlacementCase{"NextMidnightAsAUtcTime", todayAt().add(std::chrono::hours(24)).toUtc(), false,
                                    false},
                      PlacementCase{"NoDate", std::nullopt, false, true},
                      PlacementCase{"MidnightOfAnotherDay", DateTime::local(2025, 6, 16), false, false},
                      PlacementCase{"TimedOnAnotherDay", DateTime::local(2025, 6, 14, 9), false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Covers default lengths, the estimate that replaces them, and what is left out: the cancelled
// task and the habit without a reminder.
TEST(TodayScheduleItemsTest, TaskAndHabit_LastThirtyAndTwentyMinutesAndCarryTheirTexts)
{
    TodayScheduleSources sources;
    sources.tasks = {todayTask({.id = u"plain"_s, .scheduledAt = todayAt(9)}),
                     todayTask({.id = u"long"_s,
                                .status = TaskStatus::inProgress,
                                .scheduledAt = todayAt(11),
                                .estimate = Duration(45min)}),
                     todayTask({.id = u"gone"_s, .status = TaskStatus::cancelled, .scheduledAt = todayAt(12)})};
    // The reminder is given in minutes after midnight, so 8 * 60 + 30 = 510 means 08:30.
    sources.habits = {todayHabit(u"h"_s, 8 * 60 + 30), todayHabit(u"free"_s)};
    const QList<CalendarDayItem> items = buildTodayScheduleItems(todayAt(), sources);
    // Stops the test on a mismatch, because the lines below index into the list. A habit's id also
    // carries the start of the day, unlike a task's id.
    ASSERT_EQ(ids(items), (QStringList{u"habit:h:2025-06-15T00:00:00.000"_s, u"task:plain"_s, u"task:long"_s}));
    EXPECT_EQ(items[0].start, todayAt(8, 30));
    // A habit lasts 20 minutes: 08:30 to 08:50.
    EXPECT_EQ(items[0].end, todayAt(8, 50));
    EXPECT_PERSIAN_EQ(items[0].subtitle, u"عادت روزانه"_s);
    EXPECT_EQ(items[1].end, todayAt(9, 30));
    EXPECT_PERSIAN_EQ(items[1].subtitle, u"کار برنامه‌ریزی‌شده"_s);
    // The 45-minute estimate replaces the default 30, so 11:00 ends at 11:45 and not 11:30.
    EXPECT_EQ(items[2].end, todayAt(11, 45));
    EXPECT_PERSIAN_EQ(items[2].subtitle, u"در حال انجام"_s);
}

TEST(TodayScheduleItemsTest, Order_OpenBeforeDone_TimedBeforeAllDay_ThenStart)
{
    TodayScheduleSources sources;
    // The event whose source is a task must not appear in the result at all.
    sources.events = {todayEvent(u"allday"_s, todayAt(), DateTime::local(2025, 6, 16), true),
                      todayEvent(u"late"_s, todayAt(18), todayAt(19)),
                      todayEvent(u"fromTask"_s, todayAt(7), todayAt(8), false, CalendarEventSource::task)};
    sources.tasks = {todayTask({.id = u"done"_s, .status = TaskStatus::completed, .scheduledAt = todayAt(6)}),
                     todayTask({.id = u"early"_s, .scheduledAt = todayAt(9)})};
    sources.habits = {todayHabit(u"h"_s, 7 * 60)};
    sources.completions = {todayCompletion(u"h"_s, 1)};
    const QList<CalendarDayItem> items = buildTodayScheduleItems(todayAt(), sources);
    // By start time alone the all-day event (00:00), the done task (06:00) and the habit (07:00)
    // would lead. Completion is compared first, then all-day, and start only breaks the remaining
    // ties, so 09:00 and 18:00 come first and the done items last.
    EXPECT_EQ(ids(items), (QStringList{u"task:early"_s, u"event:late"_s, u"event:allday"_s, u"task:done"_s,
                                       u"habit:h:2025-06-15T00:00:00.000"_s}));
    EXPECT_TRUE(items[3].isCompleted);
    // A completed task's subtitle states that it is done instead of the planned-task wording.
    EXPECT_PERSIAN_EQ(items[3].subtitle, u"انجام‌شده"_s);
    EXPECT_TRUE(items[4].isCompleted);
}

TEST(TodayScheduleItemsTest, EventSubtitle_IsTheLocationWhenSetEvenEmpty)
{
    CalendarEventFields withLocation = todayEvent(u"a"_s, todayAt(9), todayAt(10)).fields();
    // An empty location still counts as set, so the description must not take its place. The
    // second event sets no location and therefore shows its description.
    withLocation.location = QString();
    withLocation.description = u"notes"_s;
    CalendarEventFields described = todayEvent(u"b"_s, todayAt(11), todayAt(12)).fields();
    described.description = u"notes"_s;
    TodayScheduleSources sources;
    sources.events = {CalendarEvent(withLocation), CalendarEvent(described)};
    const QList<CalendarDayItem> items = buildTodayScheduleItems(todayAt(), sources);
    ASSERT_EQ(items.size(), 2);
    // QString compares null and empty strings as equal, so either one passes here.
    EXPECT_EQ(items[0].subtitle, QString());
    EXPECT_EQ(items[1].subtitle, u"notes"_s);
}

// The now marker: before the first timed item not yet started, after the last otherwise,
// never before an all-day item, and only on today.
struct MarkerCase {
    const char *name;
    DateTime now;
    // Position in the item list before which the marker is drawn. The list size puts it after
    // everything, and -1 means no marker.
    int index;
};

class TodayMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(TodayMarkerTest, Now_PlacesTheMarker)
{
    TodayScheduleSources sources;
    sources.events = {todayEvent(u"a"_s, todayAt(9), todayAt(10)), todayEvent(u"b"_s, todayAt(12), todayAt(13)),
                      todayEvent(u"all"_s, todayAt(), DateTime::local(2025, 6, 16), true)};
    const QList<CalendarDayItem> items = buildTodayScheduleItems(todayAt(), sources);
    // The expected indexes assume a at 0, b at 1 and the all-day event at 2, so the order is
    // confirmed before the marker is.
    ASSERT_EQ(items.last().id, u"event:all"_s);
    EXPECT_EQ(todayMarkerIndex(items, todayAt(), GetParam().now), GetParam().index);
}

// At exactly 12:00 the item starting at 12:00 still has the marker before it, so a start equal to
// now counts as not yet started. At 14:00 both timed items have begun, and the marker goes to 3,
// past the all-day event, rather than to 2.
INSTANTIATE_TEST_SUITE_P(Cases, TodayMarkerTest,
                         ::testing::Values(MarkerCase{"BeforeAll", todayAt(8), 0},
                                           MarkerCase{"AtAStart", todayAt(12), 1},
                                           MarkerCase{"Between", todayAt(10, 30), 1},
                                           MarkerCase{"AllStarted", todayAt(14), 3},
                                           MarkerCase{"AnotherDay", DateTime::local(2025, 6, 16, 8), -1}),
                         [](const auto &info) { return std::string(info.param.name); });

// An empty day still gets a marker at 0; -1 is kept for days other than today.
TEST(TodayMarkerTest, NoItems_MarkerAfterNothing)
{
    EXPECT_EQ(todayMarkerIndex({}, todayAt(), todayAt(9)), 0);
}

// The done task has the latest update, 12 June, yet comes last, because open tasks are grouped
// ahead of done ones before sorting by update time. A task scheduled at today's midnight counts as
// unscheduled. One completed on 14 June is dropped, as is the archived one.
TEST(TodayUnscheduledTest, Tasks_OpenFirstThenDoneToday_NewestFirst)
{
    const QList<Task> tasks = {
        todayTask({.id = u"old"_s, .updatedAt = DateTime::local(2025, 6, 1)}),
        todayTask({.id = u"new"_s, .scheduledAt = todayAt(), .updatedAt = DateTime::local(2025, 6, 10)}),
        todayTask({.id = u"done"_s, .status = TaskStatus::completed, .updatedAt = DateTime::local(2025, 6, 12)}),
        todayTask(
            {.id = u"doneBefore"_s, .status = TaskStatus::completed, .completedAt = DateTime::local(2025, 6, 14)}),
        todayTask({.id = u"archived"_s, .status = TaskStatus::archived})};
    EXPECT_EQ(taskIds(todayUnscheduledTasks(tasks, todayAt())), (QStringList{u"new"_s, u"old"_s, u"done"_s}));
}

// The June habit precedes the May one, and the habit with a reminder is excluded because it
// belongs on the timeline.
TEST(TodayUnscheduledTest, HabitsWithoutReminder_NewestFirst_CompletedIdsMeetTheTarget)
{
    const QList<Habit> habits = {todayHabit(u"a"_s, std::nullopt, 1, DateTime::local(2025, 5, 1)),
                                 todayHabit(u"b"_s, std::nullopt, 3, DateTime::local(2025, 6, 1)),
                                 todayHabit(u"timed"_s, 9 * 60)};
    const QList<Habit> unscheduled = todayUnscheduledHabits(habits, todayAt());
    ASSERT_EQ(unscheduled.size(), 2);
    EXPECT_EQ(unscheduled[0].id(), u"b"_s);
    // One completion meets the target of 1 for the first habit, while 2 falls short of 3 for the
    // second. An id with no matching habit counts as completed with a value of 1. The last
    // completion is from 14 June, so it has no effect today.
    const QList<HabitCompletion> completions = {todayCompletion(u"a"_s, 1), todayCompletion(u"b"_s, 2),
                                                todayCompletion(u"unknown"_s, 1),
                                                todayCompletion(u"timed"_s, 1, DateTime::local(2025, 6, 14, 9))};
    EXPECT_EQ(todayCompletedHabitIds(completions, habits, todayAt()), (QSet<QString>{u"a"_s, u"unknown"_s}));
}

struct SliceCase {
    int tasks;
    int habits;
    bool expanded;
    // Expected result: tasks shown, habits shown, and whether the expand control is offered.
    TodayUnscheduledSlice slice;
};

class TodayUnscheduledSliceTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(TodayUnscheduledSliceTest, Counts_GiveTheShownTiles)
{
    const SliceCase &c = GetParam();
    const TodayUnscheduledSlice slice = todayUnscheduledSlice(c.tasks, c.habits, c.expanded);
    EXPECT_EQ(slice.tasks, c.slice.tasks);
    EXPECT_EQ(slice.habits, c.slice.habits);
    EXPECT_EQ(slice.toggle, c.slice.toggle);
}

// Collapsed, at most six tiles show and tasks take them first: 4 tasks leave room for 2 of 5
// habits, and 8 tasks leave none. Exactly six (3 + 3) fit, so no control is needed. Expanding
// shows all nine but keeps the control, so the list can be collapsed again.
INSTANTIATE_TEST_SUITE_P(Cases, TodayUnscheduledSliceTest,
                         ::testing::Values(SliceCase{4, 5, false, {4, 2, true}}, SliceCase{4, 5, true, {4, 5, true}},
                                           SliceCase{8, 3, false, {6, 0, true}}, SliceCase{3, 3, false, {3, 3, false}},
                                           SliceCase{0, 0, false, {0, 0, false}}));

// Uses the id as source id and title too. The remaining fields keep the defaults of the type, and
// tests that need all-day, completed or subtitle values set them afterwards.
CalendarDayItem item(const QString &id, const DateTime &start, const DateTime &end,
                     CalendarDayItemType type = CalendarDayItemType::calendarEvent)
{
    CalendarDayItem result;
    result.id = id;
    result.sourceId = id;
    result.title = id;
    result.start = start;
    result.end = end;
    result.type = type;
    return result;
}

// An item covers its start but not its end. At 10:00 the item ending at 10:00 is over and the one
// starting then is running, so back-to-back items never both count as current.
TEST(TodayNowAndNextTest, AtTen_TheItemStartingNowIsCurrent_TheEndedOneIsNeither)
{
    const QList<CalendarDayItem> items = {item(u"a"_s, todayAt(9), todayAt(10)),
                                          item(u"b"_s, todayAt(10), todayAt(10, 30)),
                                          item(u"c"_s, todayAt(11), todayAt(12))};
    const TodayNowAndNext value = todayNowAndNext(items, {}, {}, todayAt(10));
    // Guards the dereferences below, since either value may be empty.
    ASSERT_TRUE(value.current && value.next);
    EXPECT_EQ(value.current->id, u"b"_s);
    EXPECT_EQ(value.next->id, u"c"_s);
}

// Of the two running items, the one that began at 09:30 beats the one from 09:00. The done item
// began later still, at 09:50, so it would win if completed items were not skipped. Nothing starts
// after 10:00, which leaves next empty.
TEST(TodayNowAndNextTest, TwoRunning_TheLaterIsCurrent_AllDayAndDoneNeverCount)
{
    CalendarDayItem allDay = item(u"all"_s, todayAt(), DateTime::local(2025, 6, 16));
    allDay.isAllDay = true;
    CalendarDayItem done = item(u"done"_s, todayAt(9, 50), todayAt(11));
    done.isCompleted = true;
    const QList<CalendarDayItem> items = {item(u"a"_s, todayAt(9), todayAt(11)),
                                          item(u"b"_s, todayAt(9, 30), todayAt(11)), allDay, done};
    const TodayNowAndNext value = todayNowAndNext(items, {}, {}, todayAt(10));
    ASSERT_TRUE(value.current);
    EXPECT_EQ(value.current->id, u"b"_s);
    EXPECT_FALSE(value.next);
}

// The now row's ladder: current item, education suggestion, unscheduled task, free time or
// an unscheduled habit.
struct LadderCase {
    const char *name;
    bool running;
    bool review;
    bool plan;
    bool openTask;
    bool doneTask;
    bool habit;
    TodayNowRowKind kind;
    // Type of the suggested education item. It is filled in even when a running item takes the
    // row, as the first case expects a review alongside the current kind.
    std::optional<CalendarDayItemType> education;
    // The habit is done today.
    bool habitDone = false;
};

class TodayNowLadderTest : public ::testing::TestWithParam<LadderCase> {};

TEST_P(TodayNowLadderTest, Sources_PickTheNowRow)
{
    const LadderCase &c = GetParam();
    QList<CalendarDayItem> items;
    if (c.running)
        items << item(u"run"_s, todayAt(9), todayAt(11), CalendarDayItemType::task);
    // The plan starts at 12:00 and is added before the 15:00 review, so a review can only win by
    // its type, not by its start or list position.
    if (c.plan)
        items << item(u"plan"_s, todayAt(12), todayAt(13), CalendarDayItemType::educationStudyPlan);
    if (c.review)
        items << item(u"review"_s, todayAt(15), todayAt(16), CalendarDayItemType::educationReview);
    QList<Task> tasks;
    // The done task goes in ahead of the open one, so simply taking the first task in the list
    // would fail.
    if (c.doneTask)
        tasks << todayTask({.id = u"done"_s, .status = TaskStatus::completed});
    if (c.openTask)
        tasks << todayTask({.id = u"open"_s});
    QList<Habit> habits;
    if (c.habit)
        habits << todayHabit(u"h"_s);
    const QSet<QString> doneHabits = c.habitDone ? QSet<QString>{u"h"_s} : QSet<QString>{};
    const TodayNowAndNext value = todayNowAndNext(items, tasks, habits, todayAt(10), doneHabits);
    EXPECT_EQ(todayNowRowKind(value), c.kind);
    EXPECT_EQ(value.education ? std::optional(value.education->type) : std::nullopt, c.education);
    // The task is read only for this kind, as it may be empty for the others.
    if (c.kind == TodayNowRowKind::task)
        EXPECT_EQ(value.task->id(), u"open"_s);
}

// Each case removes the rung above it to reveal the next: running item, review, plan, open task,
// habit, free time. A done task does not hold the row, so the habit is offered. In the last case
// that habit is done as well, which leaves free time.
INSTANTIATE_TEST_SUITE_P(Cases, TodayNowLadderTest,
                         ::testing::Values(LadderCase{"Running", true, true, false, true, false, true,
                                                      TodayNowRowKind::current, CalendarDayItemType::educationReview},
                                           LadderCase{"ReviewBeforePlanAndTask", false, true, true, true, false, false,
                                                      TodayNowRowKind::education, CalendarDayItemType::educationReview},
                                           LadderCase{"PlanWithoutReview", false, false, true, true, false, false,
                                                      TodayNowRowKind::education,
                                                      CalendarDayItemType::educationStudyPlan},
                                           LadderCase{"TaskSkipsDone", false, false, false, true, true, true,
                                                      TodayNowRowKind::task, std::nullopt},
                                           LadderCase{"OnlyDoneTask_Habit", false, false, false, false, true, true,
                                                      TodayNowRowKind::habit, std::nullopt},
                                           LadderCase{"Nothing_FreeTime", false, false, false, false, false, false,
                                                      TodayNowRowKind::freeTime, std::nullopt},
                                           LadderCase{"DoneHabit_FreeTime", false, false, false, false, true, true,
                                                      TodayNowRowKind::freeTime, std::nullopt, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The subtitle is trimmed before it is judged, so two spaces count as blank and add no trailing
// separator. A real subtitle follows the type word, without its outer spaces.
TEST(TodayTimeRangeTest, BlankSubtitle_EndsWithTheTypeWord)
{
    // Each clock reads left to right inside the Persian line.
    CalendarDayItem timed = item(u"a"_s, todayAt(9), todayAt(9, 30), CalendarDayItemType::task);
    timed.subtitle = u"  "_s;
    EXPECT_PERSIAN_EQ(todayTimeRange(timed), u"\u2066۰۹:۰۰\u2069 تا \u2066۰۹:۳۰\u2069 • کار"_s);
    timed.subtitle = u" اتاق ۲ "_s;
    EXPECT_PERSIAN_EQ(todayTimeRange(timed), u"\u2066۰۹:۰۰\u2069 تا \u2066۰۹:۳۰\u2069 • کار • اتاق ۲"_s);
}

struct ClockCase {
    int hour;
    int minute;
    const char16_t *clock;
};

class TodayClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TodayClockTest, LocalTime_TwoPersianDigitsEach)
{
    const ClockCase c = GetParam();
    EXPECT_EQ(todayClock(todayAt(c.hour, c.minute)), QString::fromUtf16(c.clock));
    // A UTC time is shown at its local clock.
    EXPECT_EQ(todayClock(todayAt(c.hour, c.minute).toUtc()), QString::fromUtf16(c.clock));
}

// Hours and minutes are both padded to two digits, so 0:05 becomes ۰۰:۰۵. Unlike the time range,
// the bare clock carries no direction marks.
INSTANTIATE_TEST_SUITE_P(Clocks, TodayClockTest,
                         ::testing::Values(ClockCase{9, 30, u"۰۹:۳۰"}, ClockCase{0, 5, u"۰۰:۰۵"},
                                           ClockCase{23, 57, u"۲۳:۵۷"}, ClockCase{12, 0, u"۱۲:۰۰"}));

// Any scheduled time leads back to planned, even midnight, which elsewhere means no clock time.
// Toggling a task that is in progress completes it.
TEST(TodayToggleTest, Reopening_GoesToInboxWithoutScheduleElsePlanned)
{
    EXPECT_EQ(todayToggledStatus(todayTask({.status = TaskStatus::completed})), TaskStatus::inbox);
    EXPECT_EQ(todayToggledStatus(todayTask({.status = TaskStatus::completed, .scheduledAt = todayAt()})),
              TaskStatus::planned);
    EXPECT_EQ(todayToggledStatus(todayTask({.status = TaskStatus::inProgress})), TaskStatus::completed);
}

} // namespace
} // namespace vevuvi
